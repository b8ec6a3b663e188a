// abi/pivot/database.h: the host's database as a pivot reads it: a keyed cursor on each file and each named query.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

class CValeurVM;

/// The database's types of item. It may have others; only these mean something to the library or the stand-in.
enum class ETypeRubrique : uint32_t {
    Inconnu = 0,
    Texte = 2,
    Entier = 5,
    DateCourte = 10,
    Date = 14,
    Reel = 25,
    DateHeure = 34
};

constexpr bool bEstTypeDate(ETypeRubrique type) {
    return type == ETypeRubrique::DateCourte || type == ETypeRubrique::Date || type == ETypeRubrique::DateHeure;
}

/// How the file that holds a key sorts it. With none of the three, the order is that of plain values.
class IFichierHote : public IObjetRefCompte {
public:
    virtual bool vbIgnoreCasse() const = 0;        // 34
    virtual bool vbIgnoreAccents() const = 0;      // 35
    virtual bool vbIgnorePonctuation() const = 0;  // 36

protected:
    ~IFichierHote() = default;
};

/// Where an item of a query or a view comes from.
enum class EProprieteRubrique : uint32_t { RubriqueOrigine = 71, SourceOrigine = 72 };

/// One item of a source. A null is the empty value of the item's type, flagged `kDrapeauValeurNulle`.
class IRubriqueHote : public IObjetRefCompte {
public:
    static constexpr int32_t kSansIndice = -1;

    /// Its value in the source's current record.
    virtual bool vbLitValeur(CValeurVM& valeur, int32_t indice = kSansIndice) const = 0;  // 6, 27
    virtual bool vbCompareElleMeme() const = 0;                                           // 13
    virtual bool vbEstCle() const = 0;                                                    // 16
    /// Empty when it has none.
    virtual std::u16string vsGetPropriete(EProprieteRubrique propriete) const = 0;  // 19
    virtual Ref<IFichierHote> vpiGetFichier() const = 0;                            // 22
    virtual ETypeRubrique veGetType() const = 0;                                    // 24
    virtual int32_t vnCompare(const CValeurVM& a, const CValeurVM& b) const = 0;    // 26

protected:
    ~IRubriqueHote() = default;
};

/// What a link service knows of the link from a record of one source to its record in another.
enum class ELiaison : uint32_t {
    NonDeclaree = 0,
    Facultative = 1,  ///< A record may lack its record.
    Obligatoire = 2,  ///< Every record has its record.
    /// The question could not be answered: the reason is in the database access's `GetErreur`.
    Echec = 3,
};

class IServiceLiaisons {
public:
    /// The link from a record of `source` to its record in `precedente`.
    virtual ELiaison veDecritLiaison(std::u16string_view source, std::u16string_view cle,
                                     std::u16string_view precedente,
                                     std::u16string_view rubriqueLiaison) = 0;  // 17

protected:
    ~IServiceLiaisons() = default;
};

/// A source as the application declares it.
class IDescriptionFichier : public IObjetRefCompte {
public:
    /// The name under which the database knows it; empty when that is the declared one.
    virtual std::u16string vsGetNomResolu() const = 0;  // 1

protected:
    ~IDescriptionFichier() = default;
};

class IContexteHote {
public:
    virtual Ref<IDescriptionFichier> vpiChercheFichier(std::u16string_view nom) = 0;  // 309

protected:
    ~IContexteHote() = default;
};

enum class EOptionLecture : uint32_t { Simple = 128, CleSuivante = 2048 /* skips the rest of the current key */ };
enum class ERetourPosition : uint32_t { Restaure = 4, Libere = 12 /* also lifts the filters set since */ };
enum class EProprieteSource : uint32_t { Genre = 12, Connexion = 93, Base = 107 };

/// An operation that answers false leaves its reason in `GetErreur`. An empty key reads in the records' own order.
/// Browsing, searching, comparing and SQL's "=" must agree on which values are equal.
class IAccesDonneesHote {
public:
    using Nom = std::u16string_view;

    virtual void vLibereRequete(Nom requete) = 0;  // 19
    /// Whether the last read found no record.
    virtual bool vbEstEnDehors(Nom source) = 0;  // 45
    /// The result is then read as a source of that name.
    virtual bool vbExecuteRequete(Nom requete, std::u16string_view sql) = 0;       // 74
    virtual bool vbLitDernier(Nom source, Nom cle) = 0;                            // 90
    virtual bool vbLitPremier(Nom source, Nom cle) = 0;                            // 92
    virtual bool vbLitSuivant(Nom source, Nom cle, EOptionLecture option) = 0;     // 95
    virtual bool vbOuvre(Nom source) = 0;                                          // 101
    virtual void vRetourPosition(int32_t position, ERetourPosition retour) = 0;    // 118
    virtual std::optional<int32_t> vnSauvePosition(Nom source, Nom rubrique) = 0;  // 119
    virtual std::u16string vsGetTexteCle(Nom source, Nom rubrique) = 0;            // 121
    /// Whether the last search found a record.
    virtual bool vbEstTrouve(Nom source) = 0;      // 130
    virtual bool vbExisteAutreObjet(Nom nom) = 0;  // 243
    /// Restricts the reads on that key, both bounds included. The empty text and U+FFFF leave an end open.
    virtual bool vbFiltre(Nom source, Nom cle, const CValeurVM& min, const CValeurVM& max) = 0;  // 247
    /// Moves to the record that a link's value names, and may refresh the value from it.
    virtual bool vbSuitLiaison(Nom source, Nom rubrique, CValeurVM& valeur) = 0;              // 250
    virtual Ref<IRubriqueHote> vpiDecritRubrique(Nom source, Nom rubrique) = 0;               // 260
    virtual const CXError& GetErreur() const = 0;                                             // 264
    virtual bool vbRubriqueExiste(Nom source, Nom rubrique) = 0;                              // 288
    virtual bool vbLitPropriete(Nom nom, EProprieteSource propriete, CValeurVM& valeur) = 0;  // 291
    virtual bool vbCherche(Nom source, Nom rubrique, const CValeurVM& valeur) = 0;            // 374
    virtual IServiceLiaisons* vpiGetServiceLiaisons() = 0;                                    // 395
    virtual std::optional<int32_t> vnCompare(Nom source, Nom rubrique, const CValeurVM& a,
                                             const CValeurVM& b) = 0;  // 501
    virtual bool vbAccepteSource(Nom source) = 0;                      // 577
    /// The item by which a source is naturally sorted; empty when there is none.
    virtual std::u16string vsGetPremiereCle(Nom source) = 0;  // 598

    /// A data file is a source that stands alone: it has no links, and is declared before it is read.
    virtual bool vbEstFichierDonnees(Nom nom) = 0;
    virtual bool vbDeclareFichier(Nom nom, IDescriptionFichier* description) = 0;

protected:
    ~IAccesDonneesHote() = default;
};

enum class EGenreNomSql { Table, Colonne };

class ISqlAnalyse : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{5, 28, u"SqlAnalyse"};

    virtual bool vbExigeGuillemets(std::u16string_view nom, EGenreNomSql genre) const = 0;  // 20

protected:
    ~ISqlAnalyse() = default;
};

}  // namespace zo
