// abi/pivot/fields.h: a pivot's dimensions and measures, and the lists that hold them.
#pragma once

#include <span>

#include "abi/pivot/control_objects.h"

namespace zo {

class CAppelProcedure;
class CChampTCD;
class CHierarchieTCD;
class CMesureTCD;
class ILecteurParametres;

/// The levels that a definition text gives: one path "source.item.link.key.caption" each, separated by tabs, from the
/// coarsest source to that of the facts. A date is followed by its groupings.
class IHierarchieTCD : public IObjetRefCompte {
public:
    /// Refused once there are levels.
    virtual bool bDefinit(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) = 0;  // 2
    virtual uint32_t nGetNbNiveaux() const = 0;                                                       // 3
    virtual Ref<IChampTCD> pclCreeChamp(uint32_t indice) = 0;                                         // 4
    virtual bool bEstPrefixeDe(IHierarchieTCD& autre) const = 0;                                      // 5
    virtual CHierarchieTCD& pGetObjet() = 0;                                                          // 6
    virtual Ref<IHierarchieTCD> pClone() const = 0;                                                   // 7
    /// Adds the grouping when it is missing. Nothing unless the first level is a date.
    virtual Ref<IChampTCD> pclCreeChampNiveauDate(ENiveauDate niveau) = 0;  // 8

protected:
    ~IHierarchieTCD() = default;
};

enum class EJointure : uint32_t { Automatique = 0, Externe = 1, Interne = 2 };
/// The host may pass any word but 0 for the lower bound.
enum class EBorne : uint32_t { Superieure = 0, Inferieure = 1 };

enum class EModeComparaison : uint32_t {
    Arbre = 1,      ///< Dates always ascend, so that a refresh works at the end of the tree.
    Affichage = 2,  ///< In the field's own direction.
};

/// One level of a hierarchy, as used in one pivot. Once its level is removed it answers zeros and empty texts.
class IChampTCD : public IObjetRefCompte {
public:
    using Texte = std::u16string_view;

    /// The item of the hierarchy's first level.
    virtual Texte pszGetNomDimension() const = 0;  // 2
    /// Its value in the database's current record; the empty text when it cannot be read.
    virtual void CalculeValeur(CValeurVM& valeur) const = 0;                                                   // 3
    virtual Texte pszGetNom() const = 0;                                                                       // 4
    virtual void SetNom(Texte nom) = 0;                                                                        // 5
    virtual Ref<IHierarchieTCD> pGetHierarchie() const = 0;                                                    // 6
    virtual bool bValeursEgales(const CValeurVM& a, const CValeurVM& b) const = 0;                             // 7
    virtual int32_t nCompareValeurs(const CValeurVM& a, const CValeurVM& b, EModeComparaison mode) const = 0;  // 8
    virtual CChampTCD& pGetObjet() = 0;                                                                        // 9
    virtual bool bANiveauSuivant() const = 0;                                                                  // 10
    virtual bool bEstNiveauSuivantDe(IChampTCD& autre) const = 0;                                              // 11
    virtual Texte pszGetSource() const = 0;                                                                    // 12
    virtual void SetSource(Texte source) = 0;                                                                  // 13
    virtual void SetRubriqueLiaison(Texte rubrique) = 0;                                                       // 14
    virtual void SetRubrique(Texte rubrique) = 0;                                                              // 15
    virtual ENiveauDate nGetNiveauDate() const = 0;                                                            // 16
    virtual Texte pszGetLibelle() const = 0;                                                                   // 17
    virtual void SetLibelle(Texte libelle) = 0;                                                                // 18
    /// Turns a value into its member: its date group, then, given a reader, what the key procedure makes of the fact.
    virtual bool bCalculeCle(ILecteurParametres* lecteur, CValeurVM& valeur, CXError& erreur) const = 0;  // 19
    /// Remembered for each value until the mask changes.
    virtual std::u16string FormateValeur(const CValeurVM& valeur, IServiceFormat* format) = 0;  // 20
    virtual Texte pszGetRubrique() const = 0;                                                   // 21
    virtual Texte pszGetRubriqueLiaison() const = 0;                                            // 22
    virtual Texte pszGetRubriqueCle() const = 0;                                                // 23
    virtual Texte pszGetMasque() const = 0;                                                     // 24
    virtual void SetMasque(Texte masque) = 0;                                                   // 25
    virtual bool bMemeChamp(IChampTCD& autre) const = 0;                                        // 26
    virtual CValeurVM GetBorne(EBorne borne) const = 0;                                         // 27
    /// The bound that restricts the facts: the date filter's, else the stored one.
    virtual bool bGetBorneFiltre(CValeurVM& valeur, EBorne borne) const = 0;  // 28
    /// A procedure without parameters receives the field's item.
    virtual void InitProcedureSelection(Texte nom) = 0;           // 29
    virtual Texte pszGetProcedureSelection() const = 0;           // 30
    virtual void CopieNiveau(IChampTCD& source) = 0;              // 31
    virtual void SetRubriqueCle(Texte rubrique) = 0;              // 32
    virtual CAppelProcedure* pGetProcedureSelection() const = 0;  // 33
    virtual CAppelProcedure* pGetProcedureCle() const = 0;        // 34
    /// Whether it ascends.
    virtual bool nGetOrdre() const = 0;                           // 35
    virtual void SetOrdre(bool bCroissant) = 0;                   // 36
    virtual EJointure nGetJointure() const = 0;                   // 37
    virtual void SetJointure(EJointure jointure) = 0;             // 38
    virtual CAppelProcedure* pGetProcedureAffichage() const = 0;  // 39
    /// Whether it is restricted to one member, which `valeur` receives.
    virtual bool bGetValeurEtat(CValeurVM* valeur) const = 0;  // 40
    // The members that results hide, and those whose facts computations leave out.
    virtual bool bAEtatsAutres() const = 0;    // 41
    virtual void VideEtatsAutres() = 0;        // 42
    virtual bool bAFiltreMembres() const = 0;  // 43
    virtual void VideFiltreMembres() = 0;      // 44
    /// Anything but 0 makes results list every member of the level.
    virtual uint32_t nGetOptionNiveau() const = 0;      // 45
    virtual void SetOptionNiveau(uint32_t option) = 0;  // 46
    virtual Ref<IChampTCD> pClone() const = 0;          // 47
    /// The member of `autre` in which this field's group `cle` starts.
    virtual CValeurVM ConvertitCle(IChampTCD& autre, Texte cle) const = 0;  // 48
    virtual bool bEstRegroupementDate() const = 0;                          // 49
    virtual void LibereEtatMembres() = 0;                                   // 50

protected:
    ~IChampTCD() = default;
};

enum class EAgregation : uint32_t {
    Somme = 0,
    Moyenne = 1,  ///< Over all the facts, nulls included.
    Compte = 2,
    Minimum = 3,
    Maximum = 4,
    Procedure = 5,
    CompteNonNuls = 6,
    MoyenneNonNuls = 7,
};

class IAgregationTCD {
public:
    virtual EAgregation eGetGenre() const = 0;
    virtual void SetGenre(EAgregation genre) = 0;
    /// Called with the accumulator and a value; its result is the next accumulator.
    virtual CAppelProcedure& GetProcedure() = 0;

protected:
    ~IAgregationTCD() = default;
};

class IMesureTCD : public IObjetRefCompte {
public:
    using Texte = std::u16string_view;

    /// The item that is measured.
    virtual Texte pszGetNom() const = 0;                 // 2
    virtual void SetNom(Texte nom) = 0;                  // 3
    virtual Texte pszGetLibelle() const = 0;             // 4
    virtual void SetLibelle(Texte libelle) = 0;          // 5
    virtual IAgregationTCD& pGetAgregation() = 0;        // 6
    virtual CMesureTCD& pGetObjet() = 0;                 // 7, 8
    virtual IAgregationTCD& pGetAgregationBase() = 0;    // 9
    virtual CAppelProcedure& pGetProcedureValeur() = 0;  // 10
    // The captions of its totals, among the columns and among the rows.
    virtual Texte pszGetTexte1() const = 0;   // 11
    virtual void SetTexte1(Texte texte) = 0;  // 12
    virtual Texte pszGetTexte2() const = 0;   // 13
    virtual void SetTexte2(Texte texte) = 0;  // 14
    /// 0 keeps it out of results.
    virtual uint32_t nGetOption() const = 0;      // 15
    virtual void SetOption(uint32_t option) = 0;  // 16

protected:
    ~IMesureTCD() = default;
};

// In both lists an index past the end names nothing, and inserts at the end.

class IListeChampsTCD : public IObjetRefCompte {
public:
    virtual uint32_t nNbChamps() const = 0;                      // 2
    virtual Ref<IChampTCD> pclChamp(uint32_t indice) const = 0;  // 3
    /// Appends a field for each level of a new hierarchy.
    virtual bool bAjouteChemin(IAccesDonneesHote* acces, std::u16string_view texte, CXError& erreur) = 0;  // 4
    virtual void Vide() = 0;                                                                               // 5
    virtual void Supprime(uint32_t indice) = 0;                                                            // 6
    virtual void InsereApres(uint32_t indice, IChampTCD& champ) = 0;                                       // 7
    virtual void Insere(uint32_t indice, IChampTCD& champ) = 0;                                            // 8
    /// Refuses a name that the stored form would cut, leaving `octets` as it was.
    virtual bool bEnregistre(CXBuffer& octets, CXError& erreur) const = 0;  // 9
    virtual bool bCharge(std::span<const uint8_t> octets) = 0;              // 10
    /// Puts a date level among the others, coarsest first, unless it is there.
    virtual void AjouteALaPlace(IChampTCD& champ) = 0;  // 11
    /// Appends the hierarchies' definition texts, joined by ";".
    virtual void Texte(std::u16string& texte) const = 0;  // 12

protected:
    ~IListeChampsTCD() = default;
};

class IListeMesuresTCD : public IObjetRefCompte {
public:
    virtual uint32_t nNbMesures() const = 0;                       // 2
    virtual Ref<IMesureTCD> pclMesure(uint32_t indice) const = 0;  // 3
    virtual Ref<IMesureTCD> pclNouvelleMesure() = 0;               // 4
    virtual void Vide() = 0;                                       // 5
    virtual void Supprime(uint32_t indice) = 0;                    // 6
    virtual void Ajoute(IMesureTCD& mesure) = 0;                   // 7
    virtual void Insere(uint32_t indice, IMesureTCD& mesure) = 0;  // 8

protected:
    ~IListeMesuresTCD() = default;
};

}  // namespace zo
