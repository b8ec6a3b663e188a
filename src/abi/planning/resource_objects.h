// abi/planning/resource_objects.h: the rows of a resource planning, and their list, as objects of the language.
//
// A value designates a row by its number, from 1, when it is an integer, and by its name otherwise. One that designates
// none raises an error.
#pragma once

#include "abi/vm_collections.h"

namespace zo {

class IRessourcesPlanning;

/// A free-standing resource, or whichever one is at a row of a list; there may be none.
class IRessource : public IInterfaceVM {
public:
    ZO_CONSTANTES(6, 1, 1)
    virtual void ViderRessource() = 0;  // 7
    /// Takes the other's three texts.
    virtual void CopieRessource(const IRessource& autre) = 0;           // 8
    virtual bool bMemeTexteComplet(const IRessource& autre) const = 0;  // 9
    virtual CXString pszGetNomRessource() const = 0;                    // 10
    /// The text that is shown.
    virtual CXString pszGetTexte2Ressource() const = 0;  // 11
    /// Renames the resource too, unless it had a name apart from the text shown.
    virtual void SetTexte2Ressource(const CXString& texte) = 0;  // 12

protected:
    ~IRessource() = default;
};

/// A model's resources. Until it is given a list, it is empty and refuses every change.
class IPlanningRessources : public IInterfaceVM {
public:
    ZO_CONSTANTES(6, 1, 1)
    virtual void SetListeRessources(IRessourcesPlanning* liste) = 0;                                   // 7
    virtual void ViderListe() = 0;                                                                     // 8
    virtual bool bMemeListe(const IPlanningRessources& autre) const = 0;                               // 9
    virtual int32_t nGetNbRessourcesListe() const = 0;                                                 // 10
    virtual Ref<IRessource> pclGetRessourceValeur(const CValeurVM& ligne, CXError& erreur) const = 0;  // 11
    virtual Ref<IRessource> pclGetRessourceIndice(int32_t indice) const = 0;                           // 12
    /// At the end for -1. Answers the row, or -1.
    virtual int32_t nInsereCopieRessource(const IRessource& ressource, int32_t position) = 0;             // 13
    virtual bool bSupprimeRessource(const CValeurVM& ligne, CXError& erreur) = 0;                         // 14
    virtual bool bViderRessources() = 0;                                                                  // 15
    virtual bool bEchangeRessources(const CValeurVM& a, const CValeurVM& b, CXError& erreur) = 0;         // 16
    virtual bool bDeplaceRessource(const CValeurVM& depuis, const CValeurVM& vers, CXError& erreur) = 0;  // 17

protected:
    ~IPlanningRessources() = default;
};

/// Changes an `ICollectionNommeeVM`. Items are copied in.
class IModificationNommeeVM : public IObjetRefCompte {
public:
    /// `position` and `nom` receive those of the new row.
    virtual EStatutVM veAjoute(IElementVM& objet, int32_t& position, CValeurVM& nom) = 0;  // 2
    ZO_CONSTANTES(3, 2, uint32_t(EStatutVM::Indisponible))
    virtual EStatutVM veInsere(int32_t position, IElementVM& objet) = 0;  // 5
    ZO_CONSTANTES(6, 2, uint32_t(EStatutVM::Indisponible))
    virtual EStatutVM veSupprime(const CValeurVM& ligne, const STAppel& appel) = 0;                         // 8
    virtual EStatutVM veSupprimeTout() = 0;                                                                 // 9
    virtual EStatutVM veEchange(const CValeurVM& a, const CValeurVM& b, const STAppel& appel) = 0;          // 10
    virtual EStatutVM veDeplace(const CValeurVM& depuis, const CValeurVM& vers, const STAppel& appel) = 0;  // 11

protected:
    ~IModificationNommeeVM() = default;
};

/// An ordered collection whose items also have names.
class ICollectionNommeeVM : public ICollectionBaseVM {
public:
    static constexpr EGenreCollection kGenre{6};

    EGenreCollection veGetGenre() const final { return kGenre; }
    virtual int64_t vnGetNombre() = 0;                                                         // 7
    virtual Ref<IBaseVM> vpiGetItemDesigne(const CValeurVM& ligne, const STAppel& appel) = 0;  // 8
    /// Positions start at 0.
    virtual Ref<IBaseVM> vpiGetItem(int32_t position) = 0;             // 9
    virtual bool vbGetNom(int32_t position, CValeurVM& nom) = 0;       // 10
    virtual Ref<IModificationNommeeVM> vpiGetModification() = 0;       // 11
    virtual EStatutVM veGetNom(int32_t position, CValeurVM& nom) = 0;  // 12
    ZO_CONSTANTES(13, 1, 0)
    ZO_CONSTANTES(14, 1, 1)
    ZO_CONSTANTES(15, 3, 0)

protected:
    ~ICollectionNommeeVM() = default;
};

}  // namespace zo
