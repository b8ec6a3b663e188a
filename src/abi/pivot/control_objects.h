// abi/pivot/control_objects.h: what the pivot control lends to its model. What is not counted must outlive its use.
#pragma once

#include <string>
#include <string_view>

#include "abi/ref.h"

namespace zo {

class CValeurVM;
class CXBuffer;
class CXError;
class IAccesDonneesHote;
class IChampTCD;
class IContexteHote;
class IPositionTCD;
class ISourcesLangage;
struct STDateHeure;

/// Where the facts come from. A model needs only what its source calls for.
struct STContexteTCD {
    IAccesDonneesHote* acces = nullptr;
    IContexteHote* hote = nullptr;
    ISourcesLangage* langage = nullptr;
};

enum class ENiveauDate : int32_t {
    Aucun = -2,
    Annee = 0,
    Semestre = 1,
    Trimestre = 2,
    Mois = 3,
    Quinzaine = 4,
    Jour = 5,
    Semaine = 6,
    Personnalise = 7,
};

class IServiceFormat {
public:
    /// `date` is YYYYMMDD, which a time may follow.
    virtual std::u16string vsFormateDate(std::u16string_view date, std::u16string_view masque) = 0;      // 0
    virtual IAccesDonneesHote* vpiGetAcces() = 0;                                                        // 1
    virtual std::u16string vsFormateNombre(std::u16string_view nombre, std::u16string_view masque) = 0;  // 2

protected:
    ~IServiceFormat() = default;
};

class IProgressionTCD {
public:
    /// False cancels the computation.
    virtual bool vbSignale(int32_t pourcentage) = 0;

protected:
    ~IProgressionTCD() = default;
};

class IRecepteurLigneTCD {
public:
    virtual bool vbAffecte(const CValeurVM& valeur, CXError& erreur) = 0;

protected:
    ~IRecepteurLigneTCD() = default;
};

/// Sees the mapped columns of each fact, and decides on it. A refusal that raises an error ends the computation.
class IRappelLigneTCD {
public:
    /// Null accepts the fact unseen.
    virtual IRecepteurLigneTCD* vpiGetRecepteur() = 0;                    // 0
    virtual bool vbAccepte(uint32_t nombreValeurs, CXError& erreur) = 0;  // 1

protected:
    ~IRappelLigneTCD() = default;
};

/// Restricts the dates of the facts, and names the periods that must show even without one.
class IFiltreDatesTCD {
public:
    virtual STDateHeure vGetDebut() const = 0;                  // 0
    virtual STDateHeure vGetFin() const = 0;                    // 1
    virtual bool vbAccepte(const STDateHeure& date) const = 0;  // 2
    virtual ENiveauDate veGetNiveau() const = 0;
    /// False past the last one.
    virtual bool vbGetDate(uint32_t rang, STDateHeure& date) const = 0;
    virtual CXBuffer vEnregistre() const = 0;

protected:
    ~IFiltreDatesTCD() = default;
};

class IRegroupementPersonnalise : public IObjetRefCompte {
public:
    virtual int32_t vnGroupe(const CValeurVM& date) = 0;   // 0
    virtual std::u16string vsLibelle(int32_t groupe) = 0;  // 1

protected:
    ~IRegroupementPersonnalise() = default;
};

/// The control's own object for a field; the library only passes it back.
using ElementMembre = const void*;

class IRechercheMembre {
public:
    virtual ElementMembre vpChercheElement(IChampTCD& champ) = 0;

protected:
    ~IRechercheMembre() = default;
};

class ILecteurValeurMembre {
public:
    /// Null stands for the total over that field.
    virtual const CValeurVM* vpGetValeur(ElementMembre element) = 0;

protected:
    ~ILecteurValeurMembre() = default;
};

class IValidateurNoms : public IObjetRefCompte {
public:
    /// Null for a name that the control does not know.
    virtual ElementMembre vpChercheNom(std::u16string_view nom) = 0;

protected:
    ~IValidateurNoms() = default;
};

class INommeurChamps : public IValidateurNoms {
public:
    virtual std::u16string vsGetNom(IChampTCD& champ) = 0;

protected:
    ~INommeurChamps() = default;
};

class IRecepteurPositions {
public:
    virtual void vRecoit(IPositionTCD& position, uint32_t secondeCle, uint32_t supplement) = 0;

protected:
    ~IRecepteurPositions() = default;
};

class IRecepteurTextes {
public:
    /// False stops the enumeration.
    virtual bool vbRecoit(std::u16string_view texte) = 0;

protected:
    ~IRecepteurTextes() = default;
};

}  // namespace zo
