// widgets/maps/shape.h: what every overlay has, and what the three vector overlays add to it.
//
// The fields are public and unchecked: the language reads back what it stored. The control's interfaces bring them into
// range.
#pragma once

#include <algorithm>

#include "module/boundary.h"
#include "module/language_object.h"
#include "widgets/maps/lazy_members.h"
#include "widgets/maps/resolved_value.h"

namespace zo {

class CFormeCarte : public CAvecInterfacesVM<CObjetModule, IFormeCarte> {
public:
    CXString identifiant, texteB;
    int32_t compte = 0;
    CValeurResolueVM valeur;

    const CXString& vsGetIdentifiant() const final { return identifiant; }
    void vSetIdentifiant(const CXString& texte) final { identifiant = texte; }
    const CXString& vsGetTexteB() const final { return texteB; }
    void vSetTexteB(const CXString& texte) final { texteB = texte; }
    int32_t vnGetCompte() const final { return std::max(compte, 0); }
    void vSetCompte(int32_t n) final { compte = n; }
    IObjetRefCompte* vpiGetObjet(CXError* erreur) const final { return valeur.pclGetObjetPourHote(erreur); }
    CValeurResolueVM& vGetValeur() final { return valeur; }
    void vAffecteValeur(IVMHote* vm, const CValeurVM& nouvelle) final;

protected:
    /// The kind's name, "#" and a number that all overlays of the process draw from.
    static CXString sNouvelIdentifiant(std::u16string_view genre);
    static double dPositifOuZero(double d) { return d > 0 ? d : 0; }

    /// `source` is another shape of this one's class. An override calls its base's first. False, with the call's
    /// error, when the copy could not be made: the shape is then left as it was.
    virtual bool vbCopieDepuis(const CFormeCarte& source, const STAppel& appel);
    /// Takes the source's identifier, texts, count and value. The value is what takes memory, so the caller copies it
    /// first, before any part changes; this then cannot fail, and comes once every part that may be refused has been
    /// copied.
    void PrendChamps(const CFormeCarte& source, CValeurResolueVM copieValeur) noexcept;

    template <class Forme>
    Ref<IFormeCarte> piCloneEn(const STAppel& appel) const {
        return SansException(
            [&]() -> Ref<IFormeCarte> {
                const Ref<CFormeCarte> clone = Cree<Forme>();
                if (!clone->vbCopieDepuis(*this, appel)) return nullptr;
                return clone;
            },
            &appel.erreur);
    }

private:
    bool vbCopieObjet(CObjetVM& source, const STAppel& appel) final;
};

class CFormeVectorielleCarte : public CFormeCarte, public IFormeVectorielleCarte {
public:
    CCouleurDifferee couleurTrait{{kCouleurDefaut}};
    CCouleurDifferee couleurFond{{kCouleurDefaut, 35}};
    int32_t genreTrait = kGenreTraitDefaut;
    int32_t epaisseurTrait = 2;

    IFormeVectorielleCarte* vpiCommeVectorielle() final { return this; }

    STCouleurTranslucide vGetCouleurTrait() const final { return couleurTrait.Get(); }
    // A colour object that memory runs out for is not made, and the host is told.
    void vSetCouleurTrait(IVMHote* vm, STCouleurTranslucide couleur) final {
        SansException([&] { couleurTrait.Set(vm, couleur); });
    }
    STCouleurTranslucide vGetCouleurFond() const final { return couleurFond.Get(); }
    void vSetCouleurFond(IVMHote* vm, STCouleurTranslucide couleur) final {
        SansException([&] { couleurFond.Set(vm, couleur); });
    }
    int32_t vnGetGenreTrait() const final;
    void vSetGenreTrait(int32_t genre) final { genreTrait = genre; }
    int32_t vnGetEpaisseurTrait() const final { return std::max(epaisseurTrait, 0); }
    void vSetEpaisseurTrait(int32_t epaisseur) final { epaisseurTrait = epaisseur; }

protected:
    explicit CFormeVectorielleCarte(std::u16string_view genre) { identifiant = sNouvelIdentifiant(genre); }

    bool vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) override;
    /// The copy of a vector overlay, with those members of the derived class that the language may hold
    /// (`bCopieVectorielle(source, appel, centre, source.centre)`): all of them are copied, or none.
    template <class... Membres>
    bool bCopieVectorielle(const CFormeVectorielleCarte& source, const STAppel& appel, Membres&... membres) {
        CValeurResolueVM copieValeur = source.valeur;
        if (!bCopieEnBloc(appel, couleurTrait, source.couleurTrait, couleurFond, source.couleurFond, membres...))
            return false;
        CopieChamps(source, std::move(copieValeur));
        return true;
    }

private:
    static constexpr uint32_t kCouleurDefaut = 0x1A73E8;
    static constexpr int32_t kGenreTraitDefaut = 1;
    static constexpr int32_t kGenreTraitMax = 4;

    /// What cannot fail: the fields, with the value copied beforehand (see `PrendChamps`).
    void CopieChamps(const CFormeVectorielleCarte& source, CValeurResolueVM copieValeur) noexcept;
};

}  // namespace zo
