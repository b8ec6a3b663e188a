// ooxml/wordml/properties/shading.h: the background of a run, a paragraph, a table or a cell.
#pragma once

#include "abi/painting/colour.h"
#include "ooxml/tree/element.h"
#include "ooxml/values/color.h"

namespace zo {

enum class EMotifTrame : uint8_t {
    Nul,
    Transparent,
    Plein,
    RayuresH,
    RayuresV,
    DiagonalesInversees,
    Diagonales,
    Quadrillage,
    Croisillons,
    RayuresHFines,
    RayuresVFines,
    DiagonalesInverseesFines,
    DiagonalesFines,
    QuadrillageFin,
    CroisillonsFins,
    Pct5,
    Pct10,
    Pct12,
    Pct15,
    Pct20,
    Pct25,
    Pct30,
    Pct35,
    Pct37,
    Pct40,
    Pct45,
    Pct50,
    Pct55,
    Pct60,
    Pct62,
    Pct65,
    Pct70,
    Pct75,
    Pct80,
    Pct85,
    Pct87,
    Pct90,
    Pct95,
};

/// A pattern in one colour over a fill in another.
class ITrame {
public:
    uint32_t nGetGenre() const { return 3; }
    virtual EMotifTrame nGetMotif() const = 0;
    virtual CCouleur GetCouleur() const = 0;
    virtual CCouleur GetRemplissage() const = 0;
    virtual void SetRemplissage(CCouleur couleur) = 0;
    virtual void SetMotif(EMotifTrame motif) = 0;
    virtual void SetCouleur(CCouleur couleur) = 0;
    /// Null for a shading that is in no document.
    virtual CElementOOXML* pclGetElement() { return nullptr; }

    /// Does nothing without a source.
    void CopieDe(const ITrame* source);
    bool bEgal(const ITrame* autre) const;

protected:
    ~ITrame() = default;
};

/// Two missing shadings are equal.
inline bool bTramesEgales(const ITrame* a, const ITrame* b) {
    return b ? b->bEgal(a) : !a;
}

class CElementW_shd final : public CElementDecrit<CElementW_shd, ETypeElement::W_shd, CElementOOXML, ITrame> {
public:
    static const STSchema kSchema;

    EMotifTrame motif = EMotifTrame::Nul;
    STCouleurOOXML couleur;
    STCouleurOOXML remplissage;

    void vApresLecture() override;
    void vApresCopie(const CElementOOXML& source) override;
    void vApresChargement() override;

    EMotifTrame nGetMotif() const override { return motif; }
    CCouleur GetCouleur() const override { return couleur.nAffichee(); }
    CCouleur GetRemplissage() const override { return remplissage.nAffichee(); }
    void SetRemplissage(CCouleur valeur) override { remplissage.SetExplicite(valeur); }
    void SetMotif(EMotifTrame valeur) override { motif = valeur; }
    void SetCouleur(CCouleur valeur) override { couleur.SetExplicite(valeur); }
};

}  // namespace zo
