// abi/planning/events.h: the items of a scheduler, a timeline or a Gantt chart, and the objects that hang off them.
//
// A text that a getter answers is never null, and is lent until the next change.
#pragma once

#include <string_view>

#include "abi/painting/colour.h"
#include "abi/vm_element.h"

namespace zo {

class CEnregistrementLien;
class CEnregistrementRendezVous;
class CImage;
class CValeurVM;
class CXString;
class ICollectionVM;
class IModelePlanning;
struct STDateHeure;

/// The index of an event that does not stand for a place in a model's list.
inline constexpr int32_t kSansIndice = -1;

/// An appointment, a timeline event or a task: the face of one record. Setters tell the model that it is attached to.
class IEvenement : public IModeleVM {
public:
    virtual uint32_t nGetVersion() const { return 2; }      // 7
    virtual void AjouteRefEvenement() const { vAddRef(); }  // 8
    virtual void LibereEvenement() const { vRelease(); }    // 9
    /// Takes the other's content or, when the other is shared (`SetPartage`), its very record and its model.
    virtual void CopieEvenement(const IEvenement& autre) = 0;         // 10
    virtual bool bMemeRendezVous(const IEvenement& autre) const = 0;  // 11
    /// With an index, the event takes the model's record at that place; else it keeps its own. The model may be null.
    virtual void Attache(IModelePlanning* modele, int32_t indice) = 0;        // 12
    virtual CEnregistrementRendezVous* pGetEnregistrement() = 0;              // 13
    virtual const CEnregistrementRendezVous* pGetEnregistrement() const = 0;  // 14
    /// Copies the record, then has `modele` place on its axis the bounds that were given as numbers.
    virtual void RemplitEnregistrement(IModelePlanning& modele,
                                       CEnregistrementRendezVous& destination) const = 0;  // 15
    virtual int32_t nGetIndice() const = 0;                                                // 16

    virtual const char16_t* pszGetTitre() const = 0;   // 17
    virtual void SetTitre(const CXString& texte) = 0;  // 18
    virtual CCouleur nGetCouleur() const = 0;          // 19
    virtual void SetCouleur(CCouleur couleur) = 0;     // 20
    /// The bounds as values of the model's axis. Without a model, a number is kept as it was given.
    virtual CValeurVM GetDebutValeur() const = 0;                               // 21
    virtual void SetDebutValeur(const CValeurVM& valeur, CXError* erreur) = 0;  // 22
    virtual CValeurVM GetFinValeur() const = 0;                                 // 23
    virtual void SetFinValeur(const CValeurVM& valeur, CXError* erreur) = 0;    // 24
    virtual const char16_t* pszGetDescription() const = 0;                      // 25
    virtual void SetDescription(const CXString& texte) = 0;                     // 26
    virtual const char16_t* pszGetOrganisateur() const = 0;                     // 27
    virtual void SetOrganisateur(const CXString& texte) = 0;                    // 28
    virtual const char16_t* pszGetLieu() const = 0;                             // 29
    virtual void SetLieu(const CXString& texte) = 0;                            // 30
    virtual const char16_t* pszGetParticipants() const = 0;                     // 31
    virtual void SetParticipants(const CXString& texte) = 0;                    // 32
    virtual const char16_t* pszGetCategories() const = 0;                       // 33
    virtual void SetCategories(const CXString& texte) = 0;                      // 34
    virtual int32_t nGetPriorite() const = 0;                                   // 35
    virtual void SetPriorite(int32_t priorite) = 0;                             // 36
    virtual const char16_t* pszGetCommentaire() const = 0;                      // 37
    virtual void SetCommentaire(const CXString& texte) = 0;                     // 38
    /// A copy.
    virtual Ref<CImage> pclGetImage() const = 0;  // 39
    /// Null empties the image.
    virtual void SetImage(const CImage* image) = 0;  // 40
    virtual bool bGetRepetee() const = 0;            // 41
    virtual void SetRepetee(bool bRepetee) = 0;      // 42
    /// A new Répétition over the record's own rule.
    virtual Ref<IElementVM> pclGetRepetition() = 0;  // 43
    /// Copies a Répétition's rule, but not whether it is active. Any other object changes nothing.
    virtual void SetRepetition(IElementVM* repetition) = 0;  // 44
    /// The identifier, while the record has no UID.
    virtual const char16_t* pszGetUID() const = 0;         // 45
    virtual void SetUID(const CXString& texte) = 0;        // 46
    virtual const char16_t* pszGetTexte2() const = 0;      // 47
    virtual void SetTexte2(const CXString& texte) = 0;     // 48
    virtual const char16_t* pszGetRessource() const = 0;   // 49
    virtual void SetRessource(const CXString& texte) = 0;  // 50
    virtual bool bGetJourneeEntiere() const = 0;           // 51
    virtual void SetJourneeEntiere(bool bEntiere) = 0;     // 52

    /// Keeps the identifier, the model and the record's serial number, and tells nobody.
    virtual void Reinitialise() = 0;                                                // 53
    virtual void CopieEnregistrement(const CEnregistrementRendezVous& source) = 0;  // 54
    /// Shares the record.
    virtual void SetEnregistrement(CEnregistrementRendezVous& enregistrement) = 0;  // 55
    virtual void SetPartage(bool bPartage) = 0;                                     // 56
    virtual STDateHeure GetDebut() const = 0;                                       // 57
    virtual void SetDebut(const STDateHeure& debut) = 0;                            // 58
    /// For a task, the end that its duration and its model's calendar give.
    virtual STDateHeure GetFin() const = 0;           // 59
    virtual void SetFin(const STDateHeure& fin) = 0;  // 60
    /// A text that the language offers and that nothing stores.
    virtual const char16_t* pszGetTexteReserve() const { return u""; }  // 61
    virtual void SetTexteReserve(const CXString&) {}                    // 62
    virtual Ref<IElementVM> pclGetObjetCalendrier() = 0;                // 63
    virtual void SetObjetCalendrier(IElementVM* calendrier) = 0;        // 64
    virtual Ref<ICollectionVM> pclGetRappels() = 0;                     // 65
    virtual const char16_t* pszGetIdentifiant() const = 0;              // 66
    virtual void SetIdentifiant(const CXString& texte) = 0;             // 67
    virtual int32_t nGetNombre2() const = 0;                            // 68
    virtual void SetNombre2(int32_t nombre) = 0;                        // 69

protected:
    ~IEvenement() = default;
};

/// Which member of a task has changed, as the model's listeners are told.
enum class EChampTache : uint32_t {
    NombreGantt = 700,
    TexteGantt = 701,
    Duree = 703,
    Ressource = 704,
    Jalon = 705,
    DrapeauGantt = 706,
    Couleur2 = 707,
};

/// What the Gantt model asks of a task besides `IEvenement`.
class ITacheGantt {
public:
    ZO_CONSTANTES(0, 1, 1)
    virtual void vAddRef() const = 0;                                          // 1
    virtual void vRelease() const = 0;                                         // 2
    virtual CEnregistrementRendezVous* pGetEnregistrement() = 0;               // 3
    virtual const CEnregistrementRendezVous* pGetEnregistrement() const = 0;   // 4
    virtual void CopieVers(CEnregistrementRendezVous& destination) const = 0;  // 5
    virtual void SetProprietaire(IModelePlanning* modele) = 0;                 // 6

protected:
    ~ITacheGantt() = default;
};

/// Leads from a LienGantt to its record.
class ILienGantt : public IObjetRefCompte {
public:
    virtual CEnregistrementLien* pGetEnregistrement() const = 0;  // 2

protected:
    ~ILienGantt() = default;
};

enum class EGenreRepetition : uint32_t { Quotidienne = 0, Hebdomadaire = 1, Mensuelle = 2, Annuelle = 3, Motif = 4 };
enum class EFinRepetition : uint32_t { Aucune = 0, ApresNombre = 1, JusquALaDate = 2 };

/// The face of a recurrence rule. While the rule is that of a model's appointment, setters tell the model.
class IRepetition {
public:
    ZO_CONSTANTES(0, 1, 1)
    virtual void vAddRef() const = 0;                             // 1
    virtual void vRelease() const = 0;                            // 2
    virtual void CopieRepetition(const IRepetition& autre) = 0;   // 3
    virtual bool bMemeRegle(const IRepetition& autre) const = 0;  // 4
    /// The place in the model of the appointment that holds the rule, or -1.
    virtual int32_t nGetIndiceRendezVous() const = 0;    // 5
    virtual EGenreRepetition nGetFrequence() const = 0;  // 6
    /// Refuses all but the four fixed steps: a rule becomes a pattern through its texts.
    virtual bool SetFrequence(EGenreRepetition genre, CXError* erreur) = 0;  // 7
    virtual int32_t nGetIntervalle() const = 0;                              // 8
    virtual void SetIntervalle(int32_t intervalle) = 0;                      // 9
    /// YYYYMMDD. The last day is included whole.
    virtual CXString sGetDateFin() const = 0;                // 10
    virtual void SetDateFin(std::u16string_view texte) = 0;  // 11
    virtual EFinRepetition nGetModeFin() const = 0;          // 12
    virtual void SetModeFin(EFinRepetition mode) = 0;        // 13
    virtual int32_t nGetNbOccurrences() const = 0;           // 14
    virtual void SetNbOccurrences(int32_t nombre) = 0;       // 15

    // A text that is not empty makes the rule a pattern; one that does not parse changes nothing. An empty text takes
    // its values out of the pattern, and leaves the kind alone.
    virtual const char16_t* pszGetHeures() const = 0;                          // 16
    virtual bool SetHeures(const CXString& texte, CXError* erreur) = 0;        // 17
    virtual const char16_t* pszGetJoursSemaine() const = 0;                    // 18
    virtual bool SetJoursSemaine(const CXString& texte, CXError* erreur) = 0;  // 19
    /// True when a day needs only one of its day of the month and its weekday to be in the pattern.
    virtual bool bGetModeJours() const = 0;                                 // 20
    virtual void SetModeJours(bool bUnSuffit) = 0;                          // 21
    virtual const char16_t* pszGetJoursMois() const = 0;                    // 22
    virtual bool SetJoursMois(const CXString& texte, CXError* erreur) = 0;  // 23
    virtual const char16_t* pszGetMinutes() const = 0;                      // 24
    virtual bool SetMinutes(const CXString& texte, CXError* erreur) = 0;    // 25
    virtual const char16_t* pszGetMois() const = 0;                         // 26
    virtual bool SetMois(const CXString& texte, CXError* erreur) = 0;       // 27
    virtual void ReinitialiseRegle() = 0;                                   // 28

protected:
    ~IRepetition() = default;
};

/// The calendar that an event belongs to. Its values mean something to the controls only.
class ICalendrier : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 1)
    virtual const char16_t* pszGetTexte1() const = 0;   // 8
    virtual void SetTexte1(const CXString& texte) = 0;  // 9
    virtual uint32_t nGetNombre() const = 0;            // 10
    virtual void SetNombre(uint32_t nombre) = 0;        // 11
    virtual const char16_t* pszGetTexte2() const = 0;   // 12
    virtual void SetTexte2(const CXString& texte) = 0;  // 13
    virtual const char16_t* pszGetTexte3() const = 0;   // 14
    virtual void SetTexte3(const CXString& texte) = 0;  // 15
    virtual const char16_t* pszGetTexte4() const = 0;   // 16
    virtual void SetTexte4(const CXString& texte) = 0;  // 17

protected:
    ~ICalendrier() = default;
};

/// One reminder of an event. Its values mean something to the controls only.
class IRappel : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 1)
    virtual int32_t nGetValeur1() const = 0;      // 8
    virtual void SetValeur1(int32_t valeur) = 0;  // 9
    virtual int32_t nGetValeur2() const = 0;      // 10
    virtual void SetValeur2(int32_t valeur) = 0;  // 11

protected:
    ~IRappel() = default;
};

}  // namespace zo
