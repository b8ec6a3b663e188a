// abi/business_rules.h: how the platform's controls ask which business rules concern a screen element, and show one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/constant_slots.h"
#include "abi/ref.h"

namespace zo {

class CXError;
class IFournisseurContexte;
class IImagePNT;

enum class EGenreBaseRegles : uint32_t { Aucune = 0, Bibliotheque = 1, ISAM = 2, QBSQL = 3 };

/// Where the rules are stored. The host makes it.
struct CConfigurationRegles final : CObjetRefCompte<> {
    EGenreBaseRegles genre = EGenreBaseRegles::Aucune;
    std::u16string chemin;  ///< Of an ISAM database.
    /// Of a QBSQL database. They hold its credentials, and go to the rules library and nowhere else.
    std::u16string textesConnexion[5];
    uint32_t nombresConnexion[2] = {};
};

/// The fields that an element's rules concern: three lists of one length.
struct STChampsRegles {
    std::vector<std::u16string> noms;
    std::vector<int32_t> premiers, seconds;
};

/// What the rules library needs to show a rule, in the order of its arguments.
struct STAffichageRegle {
    const char16_t* textes[2] = {u"", u""};
    const IObjetRefCompte* objet = nullptr;
    const IObjetRefCompte* secondObjet = nullptr;  ///< Null stands for `objet`.
    int32_t premierEntier = 0;
    uint32_t mots[3] = {};
    int32_t dernierEntier = 0;
};

/// For one thread at a time.
class IReglesMetier : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    /// Appends to `champs`; false when no rule applies to the element.
    virtual bool vbGetChampsRegles(const char16_t* element, STChampsRegles& champs) = 0;  // 3
    /// Does nothing unless the rules are initialised.
    virtual void vAfficheRegle(const STAffichageRegle& regle) = 0;  // 4
    /// Numbers and scales as in `IIconesModule`.
    virtual Ref<IImagePNT> vpiGetIcone(int32_t numero) = 0;  // 5
    /// What is added here lives as long as this object.
    virtual std::vector<Ref<IObjetRefCompte>>& vtabObjetsPossedes() = 0;  // 6
    /// Nothing unless the rules are initialised.
    virtual Ref<IImagePNT> vpiGetIconeEchelle(int32_t numero, int32_t echelle) = 0;  // 7

protected:
    ~IReglesMetier() = default;
};

/// Keeps the callers of one VM: the one that has a configuration, and the editor's, which has none.
class IObjetModuleFamille : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 2)
    /// Replaces the current caller; after a failure there is none. Without a store of rules it succeeds and does
    /// nothing.
    virtual bool vbInitialiseRegles(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration,
                                    CXError& erreur) = 0;                          // 3
    virtual Ref<IReglesMetier> vpiGetRegles() { return vpiGetReglesCourantes(); }  // 4
    virtual Ref<IReglesMetier> vpiGetReglesCourantes() = 0;                        // 5
    /// Initialises a caller without configuration. The first that succeeds is the one that is kept.
    virtual bool vbInitialiseEditeur(IFournisseurContexte* objetHote, CXError& erreur) = 0;  // 6
    virtual Ref<IReglesMetier> vpiGetReglesEditeur() = 0;                                    // 7

protected:
    ~IObjetModuleFamille() = default;
};

}  // namespace zo
