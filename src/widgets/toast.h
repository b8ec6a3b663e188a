// widgets/toast.h: the description of a short notification, with its buttons.
#pragma once

#include "abi/widgets/toast.h"
#include "module/indexed_collection.h"
#include "module/language_object.h"
#include "runtime/text/host_string.h"

namespace zo {

class CBoutonToastVM final : public CObjetLangage<CBoutonToastVM, ETypeModele::BoutonToast> {
public:
    std::u16string texte;
    Ref<IObjetRefCompte> action;  ///< A procedure of the host, which a copy shares.

    void vCopieDepuis(const CBoutonToastVM& source, const STAppel&) override { *this = source; }
    void vReinitialise(const STAppel&) override { *this = CBoutonToastVM(); }
};

/// The language adds a button by reading the place just past the last one. Removing one is the only other change.
class CListeBoutonsToast final : public CCollectionIndexeeVM {
public:
    std::vector<Ref<CBoutonToastVM>> boutons;

    int64_t vnGetNombre() override { return std::ssize(boutons); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override;
    EStatutVM veSupprime(uint32_t position, const STAppel&) override;

    // The one constant in which this list differs from the other collections.
    using ICollectionVM::vnConstante13;
    uint32_t vnConstante13(STRangConstante<2>) const override { return 2; }  // 14
};

class CTableauBoutonToastVM final : public CObjetLangage<CTableauBoutonToastVM, ETypeModele::TableauToastBouton> {
public:
    static constexpr uint32_t kNombreDefaut = 1;

    uint32_t nombre = kNombreDefaut;
    Ref<CListeBoutonsToast> liste = Cree<CListeBoutonsToast>();

    void vCopieDepuis(const CTableauBoutonToastVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override { *this = CTableauBoutonToastVM(); }
};

class CToastVM final : public CObjetLangage<CToastVM, ETypeModele::Toast, IToast> {
public:
    CXString texte1, texte2;
    uint32_t nombreA = 2, nombreB = 1;
    int32_t nombreC = -1;
    int32_t drapeauA = 1;
    bool drapeauB = true;
    uint32_t pourcentage = 0;

    void vCopieDepuis(const CToastVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override { *this = CToastVM(); }

    /// The language's one number for the duration: 0 and 1 are the predefined ones, 100 and more an explicit one.
    int32_t nGetDuree() const;
    void SetDuree(int32_t duree, CXError& erreur);
    /// Created on first use.
    CTableauBoutonToastVM& GetBoutons();

    const char16_t* vpszGetTexte1() const override { return texte1.c_str(); }
    const char16_t* vpszGetTexte2() const override { return texte2.c_str(); }
    EDureeToast veGetModeDuree() const override { return m_eModeDuree; }
    uint32_t vnGetDuree() const override { return m_nDuree; }
    uint32_t vnGetNombreA() const override { return nombreA; }
    uint32_t vnGetNombreB() const override { return nombreB; }
    int32_t vnGetNombreC() const override { return nombreC; }
    int32_t vnGetDrapeauA() const override { return drapeauA; }
    bool vbGetDrapeauB() const override { return drapeauB; }
    uint32_t vnGetPourcentage() const override { return pourcentage; }

    uint32_t vnGetNombreDuTableau() const override;
    uint32_t vnCompteBoutons() const override { return m_boutons ? m_boutons->liste->boutons.size() : 0; }
    IElementVM* vpiGetBouton(uint32_t indice) const override { return pclBouton(indice); }
    const char16_t* vpszGetTexteBouton(uint32_t indice) const override;
    IObjetRefCompte* vpiGetActionBouton(uint32_t indice) const override;

private:
    CBoutonToastVM* pclBouton(uint32_t indice) const;

    EDureeToast m_eModeDuree = EDureeToast::Predefinie0;
    uint32_t m_nDuree = 0;
    Ref<CTableauBoutonToastVM> m_boutons;
};

}  // namespace zo
