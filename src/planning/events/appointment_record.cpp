// planning/events/appointment_record.cpp: the data of one appointment, timeline event or Gantt task.
#include "planning/events/appointment_record.h"

#include <algorithm>

#include "abi/planning/model.h"
#include "graphics/images/image_holder.h"
#include "planning/resources/resource_text.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

// Numbers start at 1 and are handed out across all records. Relaxed order is enough, because only
// the uniqueness of the number matters and no other data is published with it.
uint32_t nProchainNumeroSerie() {
    static std::atomic<uint32_t> dernier{0};
    return dernier.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

CEnregistrementRendezVous::CEnregistrementRendezVous() : m_nNumeroSerie(nProchainNumeroSerie()) {}

CEnregistrementRendezVous::~CEnregistrementRendezVous() = default;

// Makes the rule object before Copie changes a field, so that failing to allocate it leaves the
// record as it was.
void CEnregistrementRendezVous::PrepareCopie(const CEnregistrementRendezVous& source) {
    if (source.m_regle) Regle();
}

// Neither `m_variante` nor `m_source` is taken from the source: a record stays the kind that it
// was made as.
void CEnregistrementRendezVous::Copie(const CEnregistrementRendezVous& source) {
    if (&source == this) return;
    PrepareCopie(source);
    STChampsRendezVous::operator=(source);
    m_image = source.m_image;
    // An existing rule is overwritten in place, and set back to a default one when the source has
    // none. A non-null `m_regle` therefore does not mean that the record repeats, which is why
    // Normalise also asks for an active pattern.
    if (source.m_regle)
        Regle().CopieRegle(*source.m_regle);
    else if (m_regle)
        m_regle->CopieRegle({});
    // An occurrence or a piece carries the number of the record that it comes from, while a simple
    // record keeps its own.
    if (m_variante != EVariante::Simple) m_nNumeroSerie = source.m_nNumeroSerie;
}

void CEnregistrementRendezVous::Reinitialise() {
    // Copying from the temporary record would give a variant that record's fresh number, so the
    // present one is kept aside and put back.
    const uint32_t numeroSerie = m_nNumeroSerie;
    Copie({});
    m_nNumeroSerie = numeroSerie;
    // A copy leaves it alone, but a new record has none: a task's earliest end from the last scheduling would hold
    // back the end of what the record now is.
    finAuPlusTot = {};
}

Ref<CEnregistrementRendezVous> CEnregistrementRendezVous::pclClone() const {
    auto clone = Cree<CEnregistrementRendezVous>();
    clone->Copie(*this);
    return clone;
}

// `m_variante` must be set before Copie, which reads it to decide whether the serial number is
// shared. The dates must come after, or Copie would overwrite them with those of the whole record.
// The reference in `m_source` keeps this record alive as long as the variant.
Ref<CEnregistrementRendezVous> CEnregistrementRendezVous::pclCreeVariante(EVariante variante,
                                                                          const STDateHeurePlanning& debutCopie,
                                                                          const STDateHeurePlanning& finCopie) {
    auto copie = Cree<CEnregistrementRendezVous>();
    copie->m_variante = variante;
    copie->m_source = Ref(this);
    copie->Copie(*this);
    copie->debut = debutCopie;
    copie->fin = finCopie;
    return copie;
}

Ref<CEnregistrementRendezVous> CEnregistrementRendezVous::pclCreeCopieOccurrence(const STDateHeurePlanning& debutCopie,
                                                                                 const STDateHeurePlanning& finCopie) {
    return pclCreeVariante(EVariante::Occurrence, debutCopie, finCopie);
}

Ref<CEnregistrementRendezVous> CEnregistrementRendezVous::pclCreeMorceau(const STDateHeurePlanning& debutCopie,
                                                                         const STDateHeurePlanning& finCopie) {
    return pclCreeVariante(EVariante::Morceau, debutCopie, finCopie);
}

// Creates the rule on first use, so code that only reads tests `m_regle` instead of calling this.
CRegleRepetition& CEnregistrementRendezVous::Regle() {
    if (!m_regle) m_regle = Cree<CRegleRepetition>();
    return *m_regle;
}

// The record gets an image object of its own, made from the one given; null removes it. Copie
// shares that object between records, and setting a new one here leaves the other records with the
// old.
void CEnregistrementRendezVous::SetImage(const CImage* image) {
    m_image = image ? Cree<CImage>(*image) : nullptr;
}

// Gives 0 for an empty text and -1 for one that does not start with an ASCII digit, so "A1" and
// "-3" both give -1.
int32_t CEnregistrementRendezVous::nGetNumeroTexte() const {
    const std::u16string_view texte = ressource;
    if (texte.empty()) return 0;
    return texte.front() >= u'0' && texte.front() <= u'9' ? nTexteVersEntier(texte) : -1;
}

void CEnregistrementRendezVous::SetNumeroTexte(int32_t numero) {
    ressource.DepuisEntier(numero);
}

bool CEnregistrementRendezVous::bEstDeRessource(std::u16string_view texte) const {
    if (ressource.Vue() == texte) return true;
    const auto demandee = DecoupeTexteRessource(texte), sienne = DecoupeTexteRessource(ressource);
    // A text that does not split into parts is compared whole, so a bare name can match the name
    // part of a fuller text.
    return bMemeTexteRessource(demandee ? demandee->nom : texte, sienne ? sienne->nom : ressource.Vue());
}

STDateHeurePlanning CEnregistrementRendezVous::FinSelonDuree(const ICalendrierTravail* calendrier) const {
    // A length that would take the end past the calendar ends it on the calendar's last day, not at its start.
    STDateHeurePlanning resultat = debut;
    resultat.AjouteMillisecondesDansCalendrier(duree);
    // The plain sum above stands when there is no calendar, when the unit is elapsed time, or for
    // a piece.
    if (calendrier && uniteDuree != EUniteDuree::TempsEcoule && !bEstMorceau())
        calendrier->CalculeFin(debut, duree, uniteDuree, nGetNumeroTexte(), resultat);
    // An earliest end only pushes the end later: a computed 10th with an earliest end on the 12th
    // gives the 12th, while a computed 14th stays.
    return finAuPlusTot.DateHeure().bEstVide() ? resultat : std::max(resultat, finAuPlusTot);
}

void CEnregistrementRendezVous::Normalise(STDateHeurePlanning& debutEffectif, STDateHeurePlanning& finEffective,
                                          const ICalendrierTravail* calendrier) const {
    STIntervalleDateHeure bornes{debut, debut};
    // A milestone skips all of this and ends where it starts, even when it is marked as all-day.
    if (!jalon) {
        bornes.fin = uniteDuree == EUniteDuree::Aucune ? std::max(debut, fin) : FinSelonDuree(calendrier);
        // A series is placed at its first occurrence, found from `debut`, and its length is then
        // `fin` less `debut` rather than `duree`. An occurrence carries a copy of the rule too,
        // but its dates are already its own, so it must not be searched again.
        if (m_regle && m_regle->bEstMotifActif() && !bEstOccurrence() &&
            m_regle->bChercheOccurrence(debut, debut, 0, bornes.debut)) {
            bornes.fin = bornes.debut;
            AjouteDuree(bornes.fin);
        }
        if (journeeEntiere) bornes = {bornes.debut.AvecHeure(0), bornes.fin.AvecHeure(kHeureFinJournee)};
    }
    debutEffectif = bornes.debut;
    finEffective = bornes.fin;
}

bool CEnregistrementRendezVous::bChevauchePeriode(const STDateHeurePlanning& debutPeriode,
                                                  const STDateHeurePlanning& finPeriode, uint32_t drapeaux,
                                                  const ICalendrierTravail* calendrier) const {
    if (debutPeriode.bEstVide() || finPeriode.bEstVide()) return false;
    const bool bDebutBrut = (drapeaux & kRechercheOccurrencePropre) != 0;
    const bool bFinBrute = bDebutBrut && !(drapeaux & kRechercheFinNormalisee);
    // Called for its effect: it brings `debutNormalise` and `finNormalisee`, read below, up to
    // date. With both bounds raw neither is read, and the work is spared.
    if (!bFinBrute) pGetDebutNormalise(calendrier);
    // An item that was given no end, as imported ones often are, still lies where it starts.
    const STDateHeurePlanning& finDonnee = fin.bEstVide() ? debut : fin;
    // Both bounds are inclusive: an item that ends at the very moment the period starts overlaps
    // it.
    return finPeriode >= (bDebutBrut ? debut : debutNormalise) &&
           debutPeriode <= (bFinBrute ? finDonnee : finNormalisee);
}

void CEnregistrementRendezVous::AjouteDuree(STDateHeurePlanning& moment) const {
    if (fin <= debut) return;
    const STEcartDateHeure longueur = DifferenceDateHeure(fin, debut);
    // One millisecond is borrowed, so that the sum is never negative.
    const int64_t nanosecondes = int64_t{moment.nanosecondes} + longueur.nanosecondes + kNsParMs;
    // For example, 200 ns plus a length of -300 ns gives kNsParMs - 100: that remainder is kept,
    // the quotient is 0, and the final -1 takes the borrowed millisecond back, 100 ns earlier in
    // all.
    moment.nanosecondes = static_cast<uint32_t>(nanosecondes % kNsParMs);
    // One that would end past the calendar ends on its last day: it is not made one of no length.
    moment.AjouteMillisecondesDansCalendrier(longueur.millisecondes + nanosecondes / kNsParMs - 1);
}

Ref<CEnregistrementRendezVous> CEnregistrementRendezVous::pclCreeOccurrence(const CEnregistrementRendezVous* precedente,
                                                                            const STDateHeurePlanning& curseur,
                                                                            const STDateHeurePlanning& finPeriode,
                                                                            int32_t rang) {
    // The last test also refreshes `debutNormalise`, which the next line reads directly, so it
    // cannot be dropped or moved below.
    if (!bEstRepete() || debut.nMotDate() == 0 || finPeriode < *pGetDebutNormalise()) return nullptr;
    const STDateHeurePlanning depuis = precedente ? *precedente->pGetDebutNormalise() : debutNormalise;
    STDateHeurePlanning debutOccurrence;
    // The period's end is exclusive here, unlike in bChevauchePeriode: an occurrence starting
    // exactly at `finPeriode` is not created.
    if (finPeriode <= depuis || !m_regle->bChercheOccurrence(depuis, curseur, rang, debutOccurrence) ||
        debutOccurrence >= finPeriode)
        return nullptr;
    STDateHeurePlanning finOccurrence = debutOccurrence;
    AjouteDuree(finOccurrence);
    return pclCreeCopieOccurrence(debutOccurrence, finOccurrence);
}

bool CEnregistrementRendezVous::bOccurrenceDansPeriode(const STDateHeurePlanning& debutPeriode,
                                                       const STDateHeurePlanning& finPeriode) const {
    // bEstRepete() has to come first, since `m_regle` may be null.
    return bEstRepete() && m_regle->bOccurrenceDansPeriode(*pGetDebutNormalise(), debutPeriode, finPeriode);
}

}  // namespace zo
