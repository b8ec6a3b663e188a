// bindings/types/events.cpp: RendezVous, EvénementTimeline and TâcheGantt, and the types that hang off them.
#include <limits>

#include "abi/vm_collections.h"
#include "bindings/frame.h"
#include "graphics/images/image_holder.h"
#include "planning/events/calendar.h"
#include "planning/events/gantt_task.h"
#include "planning/events/reminder.h"
#include "planning/events/repetition.h"
#include "planning/links/link.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Evenement = CRendezVousBase;

// Shared by the tables of tasks and of their links, so a change affects both types.
constexpr uint64_t kDrapeauxGantt = 0x48081EB206498;
// Shared by the calendar and reminder tables. The literal 0x806900649C on two appointment entries
// looks alike but lacks the bit 0x200000, so the two are not interchangeable.
constexpr uint64_t kDrapeauxCalendrier = 0x806920649C;
// Second number of the one Lien that appointments have, paired with id 300 in kTypes.
constexpr uint32_t kFonctionICalendar = 47;

// The members that several kinds of event have.

template <MotType Mot = kTexte>
consteval auto Titre(uint32_t id) {
    // The hash is fixed here and the id comes from the caller, so 301, 350 and 382 are one member
    // name on three types. Mot varies as well, since tasks take kTexteUnicode where the other two
    // keep kTexte.
    return Propriete<Mot, &Evenement::pszGetTitre, &Evenement::SetTitre>(id, 0x0E18824D);
}
template <MotType Mot = kTexte>
consteval auto UID(uint32_t id) {
    // Appointments and timeline events use the default text kind, tasks use kTexteUnicode. The
    // calendar's entry 370 carries the same hash but reads another class.
    return Propriete<Mot, &Evenement::pszGetUID, &Evenement::SetUID>(id, 0x005973F2);
}
template <MotType Mot = kTexte>
consteval auto Texte2(uint32_t id) {
    // Tasks ask for kTexteSysteme here, unlike their title and UID.
    return Propriete<Mot, &Evenement::pszGetTexte2, &Evenement::SetTexte2>(id, 0x0CD93AF9);
}
consteval auto CouleurFond(uint32_t id) {
    // The colour goes to SetCouleur as given, with no checking type in between.
    return Propriete<kEntier, &Evenement::nGetCouleur, &Evenement::SetCouleur>(id, 0x6E792CEB);
}
consteval auto Debut(uint32_t id) {
    // TDateHeureValide checks the date before SetDebut is called. Appointments and tasks use this;
    // timeline events have a start of another kind, held in a general value.
    return Propriete<kDateHeure, &Evenement::GetDebut, Par<TDateHeureValide, &Evenement::SetDebut>>(id, 0xC7E6FB37);
}
consteval auto Description(uint32_t id) {
    // Used by appointments and timeline events; tasks have no such member.
    return Propriete<kTexte, &Evenement::pszGetDescription, &Evenement::SetDescription>(id, 0xE737C4A1);
}
consteval auto Organisateur(uint32_t id) {
    return Propriete<kTexte, &Evenement::pszGetOrganisateur, &Evenement::SetOrganisateur>(id, 0xA5AFB91B);
}
consteval auto Categories(uint32_t id) {
    return Propriete<kTexte, &Evenement::pszGetCategories, &Evenement::SetCategories>(id, 0x53A691F8);
}
consteval auto Priorite(uint32_t id) {
    // Dans refuses a number outside plage::kPriorite before the event is touched.
    return Propriete<kEntier, &Evenement::nGetPriorite, Dans<plage::kPriorite, &Evenement::SetPriorite>>(id,
                                                                                                         0xC1468C17);
}
consteval auto Commentaire(uint32_t id) {
    return Propriete<kTexte, &Evenement::pszGetCommentaire, &Evenement::SetCommentaire>(id, 0x7C89303B);
}
consteval auto Illustration(uint32_t id) {
    // Used by the three kinds of event, tasks included, so a change to either method shows in all
    // of them.
    return Propriete<kImage, &Evenement::pclCopieImage, &Evenement::AffecteImage>(id, 0x0D535408);
}
consteval auto Repetee(uint32_t id) {
    // A flag apart from the repetition object itself, which has its own entry next to it in both
    // tables that use it.
    return Propriete<kBooleen, &Evenement::bGetRepetee, &Evenement::AffecteRepetee>(id, 0xE8B8E2C7);
}

// The value that heads the appointment table, 0x8049000000, with the bit 0x10 added. Keep the two
// in step if the base changes.
constexpr uint64_t kDrapeauxDetail = 0x8049000010;

// Entries without Drapeaux keep the value at the head of the table; the others replace it whole,
// so a replacement must repeat the bits it still needs. The repetition can be assigned here,
// whereas a timeline event offers it through a getter alone.
constexpr auto kProprietesRendezVous = Membres(
    0x8049000000, Titre(301), CouleurFond(302), Debut(303),
    Propriete<kDateHeure, &Evenement::GetFin, Par<TDateHeureValide, &Evenement::SetFin>>(304, 0x13EE2580),
    Description(305), Organisateur(306).Drapeaux(kDrapeauxDetail),
    Propriete<kTexte, &Evenement::pszGetLieu, &Evenement::SetLieu>(307, 0x7C87FC14).Drapeaux(kDrapeauxDetail),
    Propriete<kTexte, &Evenement::pszGetParticipants, &Evenement::SetParticipants>(308, 0xB7DB7C34)
        .Drapeaux(kDrapeauxDetail),
    Categories(309), Priorite(310).Drapeaux(kDrapeauxDetail), Commentaire(311).Drapeaux(kDrapeauxDetail),
    Illustration(312).Drapeaux(kDrapeauxDetail),
    Propriete<Objet(Repetition), &Evenement::pclCreeRepetition, &Evenement::AffecteRepetition>(313, 0x43E959E8)
        .SecondeEcriture()
        .Drapeaux(kDrapeauxDetail),
    Repetee(314).Drapeaux(kDrapeauxDetail), UID(315), Texte2(316).Drapeaux(0x8081CB000000),
    Propriete<kTexte, &Evenement::pszGetRessource, &Evenement::SetRessource>(317, 0xAC3A8E20),
    Propriete<kBooleen, &Evenement::bGetJourneeEntiere, &Evenement::SetJourneeEntiere>(318, 0x6DC9B289),
    Propriete<kTexte, &Evenement::pszGetTexteReserve, &Evenement::SetTexteReserve>(319, 0x1FBB90D8)
        .Drapeaux(0x806900649C),
    Propriete<Objet(Calendrier), &Evenement::pclCalendrier>(320, 0x75F7391E).Drapeaux(0x806900649C),
    Propriete<kEntier, &Evenement::nGetNombre2, &Evenement::SetNombre2>(321, 0x0DC2B321).Drapeaux(0x8069204018));

// Reminders belong to appointments alone: no other type in this family has an enumerator table.
constexpr auto kRappels = Membres(0x806100649C, Enumerateur<Objet(Rappel), &Evenement::pclRappels>(322, 0xCBEB7CE9));

// Start and end are general values checked by TValeurDateValide, not the date type that
// appointments use. The resource calls the same methods as entry 317 but under another hash, so a
// program sees it by a different name.
constexpr auto kProprietesTimeline = Membres(
    0x48081CB200000, Titre(350), CouleurFond(351),
    Propriete<kValeur, &Evenement::GetDebutValeur, Par<TValeurDateValide, &Evenement::AffecteDebutValeur>>(352,
                                                                                                           0x0CF47C99),
    Propriete<kValeur, &Evenement::GetFinValeur, Par<TValeurDateValide, &Evenement::AffecteFinValeur>>(353, 0x0B87E662),
    Description(354), Organisateur(355), Categories(356), Priorite(357), Commentaire(358), Illustration(359),
    Propriete<Objet(Repetition), &Evenement::pclCreeRepetition>(360, 0x43E959E8), Repetee(361), UID(362), Texte2(363),
    Propriete<kTexte, &Evenement::pszGetRessource, &Evenement::SetRessource>(364, 0x0DD01C4A));

/// A field of a task's record, whose change the model hears of.
template <MotType Mot, auto Membre, EChampTache Code>
consteval auto ChampTache(uint32_t id, uint32_t hachage) {
    using Valeur = std::remove_cvref_t<decltype(STChampsRendezVous().*Membre)>;
    // The deduced return type drops the reference, so the caller gets a copy of the field and
    // cannot change the record behind the model's back.
    constexpr auto lit = [](CTacheGantt& tache) { return tache.Enregistrement().*Membre; };
    constexpr auto ecrit = [](CTacheGantt& tache, const Valeur& valeur) {
        // The field is written before the notice goes out, so whoever reacts to the notice reads
        // the new value. The notice is sent even if the value is the same as before.
        tache.Enregistrement().*Membre = valeur;
        tache.NotifieTache(Code);
    };
    return Propriete<Mot, lit, ecrit>(id, hachage);
}

// Turns a duration getter that gives a plain number into one that gives a CValeurVM, the kind that
// SetDuree also takes, so reading and writing agree.
template <auto Lecture>
CValeurVM Duree(CTacheGantt& tache) {
    // The inner parentheses are required, as a call binds more tightly than the member pointer
    // operator.
    return CValeurVM::Reel((tache.*Lecture)());
}

/// A task's resource is given from 1, and kept from 0. Its text reads as 0 below that, so 0 is the least number that
/// reads back as it was given.
constexpr STPlage kNumeroRessource{0, plage::kEntierMax};

/// The greatest number that the text holds is read as it is, having nothing above it.
int32_t nGetNumeroRessource(CTacheGantt& tache) {
    // A stored 0 reads 1 and a stored 4 reads 5.
    const int32_t numero = tache.Enregistrement().nGetNumeroTexte();
    // Adding 1 to 2147483647 would overflow a signed integer, which is undefined behaviour, so
    // that one number is returned unchanged.
    return numero == std::numeric_limits<int32_t>::max() ? numero : numero + 1;
}

// Given 1, the record keeps 0, which reads back as 1. The subtraction cannot overflow, because the
// property's Dans has already refused numbers below 0; a direct caller must keep to that range
// too.
void SetNumeroRessource(CTacheGantt& tache, int32_t numero) {
    tache.Enregistrement().SetNumeroTexte(numero - 1);
    tache.NotifieTache(EChampTache::Ressource);
}

/// What the language calls the second colour of a task that has none.
constexpr CCouleur kSansCouleur2 = 0xFFFFFFFF;

// The record marks a missing second colour with kCouleurAutomatique, which is translated here so
// that programs see 0xFFFFFFFF instead.
CCouleur nGetCouleur2(CTacheGantt& tache) {
    const CCouleur couleur = tache.Enregistrement().couleur2;
    return couleur == kCouleurAutomatique ? kSansCouleur2 : couleur;
}

void SetCouleur2(CTacheGantt& tache, CCouleur couleur) {
    // The reverse of nGetCouleur2: writing 0xFFFFFFFF removes the second colour. The two
    // translations must change together, or a colour read from one task could not be given to
    // another.
    tache.Enregistrement().couleur2 = couleur == kSansCouleur2 ? kCouleurAutomatique : couleur;
    tache.NotifieTache(EChampTache::Couleur2);
}

/// A duration that the task's record cannot hold is refused, and the task stays as it was.
template <void (CTacheGantt::*Ecriture)(const CValeurVM&), int32_t MsParUnite>
void SetDuree(CTacheGantt& tache, const CValeurVM& duree, CXError& erreur) {
    // The test comes before any write, and returning from it skips the write, which is what leaves
    // the task unchanged. MsParUnite gives the unit: 24 with kMsParHeure and 1 with kMsParJour are
    // the same length of time.
    if (!CTacheGantt::bDureeTenable(duree, MsParUnite))
        return erreur.SetErreur(EErreur::ValeurInvalide, duree.dEnReel());
    (tache.*Ecriture)(duree);
}

// Hours and days are two views of duration built from one template pair, so each entry must name
// the getter, setter and unit that belong together. Simple record fields use ChampTache, which
// notifies the model by itself. The end has a getter alone, and so cannot be set directly.
constexpr auto kProprietesTache = Membres(
    kDrapeauxGantt, UID<kTexteUnicode>(381), Titre<kTexteUnicode>(382), CouleurFond(383), Debut(384),
    Propriete<kValeur, Duree<&CTacheGantt::dGetDureeHeures>, SetDuree<&CTacheGantt::SetDureeHeures, kMsParHeure>>(
        385, 0x7A5E0346),
    Propriete<kEntier, nGetNumeroRessource, Dans<kNumeroRessource, SetNumeroRessource>>(386, 0x0D878674),
    ChampTache<kEntier, &STChampsRendezVous::nombreGantt, EChampTache::NombreGantt>(387, 0x7075E4E7),
    ChampTache<kTexteUnicode, &STChampsRendezVous::texteGantt, EChampTache::TexteGantt>(388, 0xD00DF823),
    Propriete<kValeur, Duree<&CTacheGantt::dGetDureeJours>, SetDuree<&CTacheGantt::SetDureeJours, kMsParJour>>(
        389, 0x133A6A2D),
    Texte2<kTexteSysteme>(390), Illustration(391),
    ChampTache<kBooleen, &STChampsRendezVous::jalon, EChampTache::Jalon>(392, 0x0D5F07D9),
    ChampTache<kBooleen, &STChampsRendezVous::drapeauGantt, EChampTache::DrapeauGantt>(393, 0x46B62E44),
    Propriete<kEntier, nGetCouleur2, SetCouleur2>(394, 0x105668A6),
    Propriete<kDateHeure, &CTacheGantt::GetFin>(395, 0x13EE2580));

// The ends of a link are given as texts, of the same kind as a task's UID, and reach their setters
// without a checking type.
constexpr auto kProprietesLien =
    Membres(kDrapeauxGantt,
            Propriete<kTexteUnicode, &CLienGantt::pszGetPredecesseur, &CLienGantt::SetPredecesseur>(397, 0x1452DF63),
            Propriete<kTexteUnicode, &CLienGantt::pszGetSuccesseur, &CLienGantt::SetSuccesseur>(398, 0x8B3AD6B4),
            Propriete<kEntier, &CLienGantt::nGetTypeLien, &CLienGantt::SetTypeLien>(399, 0x7C8CA487));

// End mode, end date and number of occurrences are checked before their setters run; the other
// entries hand over the value as given. The end date arrives as a string_view, which does not own
// its characters, so a setter that keeps the date must copy it.
constexpr auto kProprietesRepetition = Membres(
    0x8049200010, Propriete<kEntier, &CRepetition::nGetFrequence, &CRepetition::bAffecteFrequence>(324, 0x7C8CA487),
    Propriete<kEntier, &CRepetition::nGetModeFin, Dans<plage::kFinRepetition, &CRepetition::AffecteModeFin>>(
        325, 0x1B455EA4),
    Propriete<kTexte, &CRepetition::sGetDateFin,
              Par<TTexte<forme::bDateAAAAMMJJ, std::u16string_view>, &CRepetition::AffecteDateFin>>(326, 0x13EE2580),
    Propriete<kEntier, &CRepetition::nGetNbOccurrences,
              Dans<plage::kNombreOccurrences, &CRepetition::AffecteNbOccurrences>>(327, 0x8A0F39FE)
        .Drapeaux(0x81C9200010),
    Propriete<kTexte, &CRepetition::pszGetHeures, &CRepetition::bAffecteHeures>(328, 0x0D3D2EFE),
    Propriete<kTexte, &CRepetition::pszGetJoursSemaine, &CRepetition::bAffecteJoursSemaine>(329, 0xCDEC8C9D),
    Propriete<kTexte, &CRepetition::pszGetJoursMois, &CRepetition::bAffecteJoursMois>(330, 0x11F25736),
    Propriete<kBooleen, &CRepetition::bGetModeJours, &CRepetition::AffecteModeJours>(331, 0xEE4395D2)
        .Drapeaux(0x81C9200010),
    Propriete<kTexte, &CRepetition::pszGetMinutes, &CRepetition::bAffecteMinutes>(332, 0xC0D17437),
    Propriete<kTexte, &CRepetition::pszGetMois, &CRepetition::bAffecteMois>(333, 0x7C88A27D));

// Each of the five entries calls SecondeEcriture, which none of the reminder's entries does; a new
// entry here needs a decision on it.
constexpr auto kProprietesCalendrier =
    Membres(kDrapeauxCalendrier,
            Propriete<kTexte, &CCalendrier::pszGetTexte1, &CCalendrier::SetTexte1>(366, 0x0B88092F).SecondeEcriture(),
            Propriete<kEntier, &CCalendrier::nGetNombre, &CCalendrier::SetNombre>(367, 0xE7B20E04).SecondeEcriture(),
            Propriete<kTexte, &CCalendrier::pszGetTexte2, &CCalendrier::SetTexte2>(368, 0x21A6BAF7).SecondeEcriture(),
            Propriete<kTexte, &CCalendrier::pszGetTexte3, &CCalendrier::SetTexte3>(369, 0x3E78784F).SecondeEcriture(),
            Propriete<kTexte, &CCalendrier::pszGetTexte4, &CCalendrier::SetTexte4>(370, 0x005973F2).SecondeEcriture());

// The first number uses a qualified type word in place of plain kEntier, so the two entries are
// declared differently although both are integers.
constexpr auto kProprietesRappel =
    Membres(kDrapeauxCalendrier,
            Propriete<Qualifie(kEntierQualifie, 0x16), &CRappel::nGetValeur1, &CRappel::SetValeur1>(372, 0x0CF4A484),
            Propriete<kEntier, &CRappel::nGetValeur2, &CRappel::SetValeur2>(373, 0x7C8CA487));

// Appointments, timeline events and tasks are separate classes, but their common members are bound
// to methods of CRendezVousBase, so a change there reaches three types. Appointments are the one
// type here with a method and an enumerator.
constexpr std::array kTypes{
    Type<ETypeModele::RendezVous>({.constructeurs = kConstructeurDe<CRendezVous>,
                                   .methodes = kLiens<Lien(300, kFonctionICalendar)>,
                                   .proprietes = kProprietesRendezVous,
                                   .enumerateurs = kRappels}),
    Type<ETypeModele::Repetition>({.constructeurs = kConstructeurDe<CRepetition>, .proprietes = kProprietesRepetition}),
    Type<ETypeModele::EvenementTimeline>(
        {.constructeurs = kConstructeurDe<CEvenementTimeline>, .proprietes = kProprietesTimeline}),
    Type<ETypeModele::Calendrier>({.constructeurs = kConstructeurDe<CCalendrier>, .proprietes = kProprietesCalendrier}),
    Type<ETypeModele::Rappel>({.constructeurs = kConstructeurDe<CRappel>, .proprietes = kProprietesRappel}),
    Type<ETypeModele::TacheGantt>({.constructeurs = kConstructeurDe<CTacheGantt>, .proprietes = kProprietesTache}),
    Type<ETypeModele::LienGantt>({.constructeurs = kConstructeurDe<CLienGantt>, .proprietes = kProprietesLien}),
};

}  // namespace

// Covers the seven types of the array above; a type that is not listed in kTypes is not part of
// the family, even if its member table exists.
extern constexpr STFamille kFamilleEvenements{.types = kTypes};

}  // namespace zo::liaison
