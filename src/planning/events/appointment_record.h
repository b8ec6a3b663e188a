// planning/events/appointment_record.h: the data of one appointment, timeline event or Gantt task.
#pragma once

#include "abi/planning/working_calendar.h"
#include "planning/events/recurrence_rule.h"
#include "planning/index_witness.h"

namespace zo {

/// The largest number of a priority that a calendar's file holds, which is the lowest priority; 0 is none.
inline constexpr int32_t kPrioriteMax = 9;

/// The fields that `Copie` takes as they stand.
struct STChampsRendezVous {
    CXString titre;
    CXString commentaire;
    CXString organisateur;  ///< A name, a tab, an address.
    CXString participants;  ///< Entries like the organizer's, joined by CR LF.
    CXString lieu;
    CXString categories;
    CXString description;
    CCleIndexee uid;
    CXString texte2;
    CXString ressource;  ///< The resource's text; for a task, its index in decimal.
    CXString texteGantt;

    STDateHeurePlanning debut, fin;  ///< As they were set.
    int64_t duree = 0;               ///< Milliseconds.
    EUniteDuree uniteDuree = EUniteDuree::Aucune;

    CCouleur couleur = kCouleurAutomatique;
    CCouleur couleur2 = kCouleurAutomatique;
    int32_t priorite = 0;  ///< 0 for none, else from 1, the highest, to `kPrioriteMax`.
    int32_t nombreGantt = 0;
    int32_t nombre2 = 0;
    bool journeeEntiere = false;
    bool jalon = false;
    bool drapeauGantt = false;

    /// What the last `pGetDebutNormalise` or overlap test found; nothing else keeps them current.
    mutable STDateHeurePlanning debutNormalise, finNormalisee;
};

/// Shared by a model's list, search results and language objects. The rule and the image are made on first need.
///
/// A control reads the fields, and calls the inline and virtual operations.
class CEnregistrementRendezVous : public CObjetRefCompte<>, public STChampsRendezVous {
public:
    /// Set by the Gantt scheduling pass: an end that comes from a duration is never earlier. It is not copied.
    STDateHeurePlanning finAuPlusTot;

    CEnregistrementRendezVous();
    CEnregistrementRendezVous(const CEnregistrementRendezVous&) = delete;
    CEnregistrementRendezVous& operator=(const CEnregistrementRendezVous&) = delete;
    ~CEnregistrementRendezVous() override;

    /// Takes the fields, the image and the content of the rule. After `PrepareCopie` of the same source, it cannot
    /// fail; otherwise, when memory runs out, it has changed nothing.
    void Copie(const CEnregistrementRendezVous& source);
    /// Makes what `Copie` needs of memory.
    void PrepareCopie(const CEnregistrementRendezVous& source);
    /// Takes the values of a new record, but keeps its serial number, which ties an occurrence to its series, and its
    /// rule object.
    void Reinitialise();
    /// A plain record with a serial number of its own.
    virtual Ref<CEnregistrementRendezVous> pclClone() const;
    /// Copies with other bounds, which hold this record as their source and bear its serial number.
    Ref<CEnregistrementRendezVous> pclCreeCopieOccurrence(const STDateHeurePlanning& debutCopie,
                                                          const STDateHeurePlanning& finCopie);
    Ref<CEnregistrementRendezVous> pclCreeMorceau(const STDateHeurePlanning& debutCopie,
                                                  const STDateHeurePlanning& finCopie);

    bool bEstOccurrence() const { return m_variante == EVariante::Occurrence; }
    bool bEstMorceau() const { return m_variante == EVariante::Morceau; }
    /// What an occurrence or a day piece was made from; null for a plain record.
    CEnregistrementRendezVous* pclGetSource() const { return m_source.get(); }
    uint32_t nGetNumeroSerie() const { return m_nNumeroSerie; }

    /// Null while nothing has asked for the rule, which is then a default, inactive one.
    const CRegleRepetition* pclGetRegle() const { return m_regle.get(); }
    CRegleRepetition& Regle();
    bool bEstRepete() const { return m_regle && m_regle->active; }

    /// Null for no image.
    const CImage* pclGetImage() const { return m_image.get(); }
    void SetImage(const CImage* image);

    /// The resource text as a number: 0 when it is empty, -1 when it does not begin with a digit.
    virtual int32_t nGetNumeroTexte() const;
    virtual void SetNumeroTexte(int32_t numero);
    /// Compares the names in both texts ignoring case alone, as the model's search does: "Elise" is not "Élise".
    /// A backslash and a 0 end a name here as they do where the model makes a resource from a text.
    bool bEstDeRessource(std::u16string_view texte) const;

    /// Whether normalisation works the end out rather than reading it.
    bool bFinCalculee() const { return jalon || uniteDuree != EUniteDuree::Aucune; }
    /// The bounds that a control draws. Without a calendar, working time is elapsed time.
    virtual void Normalise(STDateHeurePlanning& debutEffectif, STDateHeurePlanning& finEffective,
                           const ICalendrierTravail* calendrier = nullptr) const;
    /// Normalises into `debutNormalise` and `finNormalisee`.
    const STDateHeurePlanning* pGetDebutNormalise(const ICalendrierTravail* calendrier = nullptr) const {
        Normalise(debutNormalise, finNormalisee, calendrier);
        return &debutNormalise;
    }
    /// Both ends are included; a period with an empty bound overlaps nothing. Of the flags of a range search,
    /// `kRechercheOccurrencePropre` tests the bounds as they were set, and `kRechercheFinNormalisee` excepts the end.
    bool bChevauchePeriode(const STDateHeurePlanning& debutPeriode, const STDateHeurePlanning& finPeriode,
                           uint32_t drapeaux, const ICalendrierTravail* calendrier = nullptr) const;
    /// Adds the time from `debut` to `fin`; nothing when they are the wrong way round.
    void AjouteDuree(STDateHeurePlanning& moment) const;

    /// The occurrence of rank `rang`, from 1, that follows `precedente` (or this record) and is not before `curseur`;
    /// null when there is none before `finPeriode`.
    Ref<CEnregistrementRendezVous> pclCreeOccurrence(const CEnregistrementRendezVous* precedente,
                                                     const STDateHeurePlanning& curseur,
                                                     const STDateHeurePlanning& finPeriode, int32_t rang);
    /// Whether the record repeats, and it or an occurrence starts in the period, whose end is excluded.
    bool bOccurrenceDansPeriode(const STDateHeurePlanning& debutPeriode, const STDateHeurePlanning& finPeriode) const;

private:
    enum class EVariante : uint8_t { Simple, Occurrence, Morceau };

    Ref<CEnregistrementRendezVous> pclCreeVariante(EVariante variante, const STDateHeurePlanning& debutCopie,
                                                   const STDateHeurePlanning& finCopie);
    STDateHeurePlanning FinSelonDuree(const ICalendrierTravail* calendrier) const;

    uint32_t m_nNumeroSerie;
    EVariante m_variante = EVariante::Simple;
    Ref<CEnregistrementRendezVous> m_source;
    Ref<CRegleRepetition> m_regle;
    Ref<const CImage> m_image;  ///< Never changed in place, so copies share it.
};

}  // namespace zo
