// planning/resources/resource.h: Ressource, the language's view of a resource record.
#pragma once

#include "abi/planning/resource_objects.h"
#include "module/language_object.h"
#include "planning/resources/resource_record.h"

namespace zo {

class CRessourceBase : public CObjetLangage<CRessourceBase, ETypeModele::Ressource, IRessource> {
public:
    /// Null for a row that the list does not have; the object then reads as empty, and ignores changes.
    virtual CEnregistrementRessource* vpclEnregistrement() const = 0;
    /// Null for a free-standing resource.
    virtual IRessourcesPlanning* vpiListe() const { return nullptr; }

    void vCopieDepuis(const CRessourceBase& source, const STAppel&) override { CopieRessource(source); }
    void vReinitialise(const STAppel&) override { ViderRessource(); }

    /// Whether the object stands for a resource.
    uint32_t vnConstante3(STRangConstante<1>) const override { return vpclEnregistrement() != nullptr; }
    void ViderRessource() override;
    void CopieRessource(const IRessource& autre) override;
    bool bMemeTexteComplet(const IRessource& autre) const override;
    CXString pszGetNomRessource() const override;
    CXString pszGetTexte2Ressource() const override;
    /// The host's form stops a shortage, which leaves the resource as it was, and the host is told; the language's
    /// throws it, so that it is the call's error.
    void SetTexte2Ressource(const CXString& texte) override;
    void AffecteTexte2Ressource(const CXString& texte);
};

/// Owns its record.
class CRessource final : public CRessourceBase {
public:
    CEnregistrementRessource* vpclEnregistrement() const override { return m_enregistrement.get(); }

private:
    const Ref<CEnregistrementRessource> m_enregistrement = Cree<CEnregistrementRessource>();
};

/// Sees whichever record is at its row when it is used.
class CRessourceLiee final : public CRessourceBase {
public:
    CRessourceLiee(IRessourcesPlanning& liste, int32_t ligne);
    ~CRessourceLiee() override;

    CEnregistrementRessource* vpclEnregistrement() const override;
    IRessourcesPlanning* vpiListe() const override { return m_liste.get(); }

private:
    const Ref<IRessourcesPlanning> m_liste;
    const int32_t m_nLigne;
};

}  // namespace zo
