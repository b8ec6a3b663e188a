// planning/events/event.cpp: RendezVous and EvénementTimeline, the language's views of an appointment record.
#include "planning/events/event.h"

#include <array>

#include "abi/planning/listeners.h"
#include "abi/planning/model.h"
#include "graphics/images/image_holder.h"
#include "module/guard.h"
#include "module/guarded_collection.h"
#include "module/indexed_collection.h"
#include "planning/events/calendar.h"
#include "planning/events/reminder.h"
#include "planning/events/repetition.h"
#include "planning/integer_types.h"
#include "planning/model/guarded_model.h"
#include "runtime/values/value.h"

namespace zo {

using Ecouteur = IEcouteurModelePlanning;

// Made by `Complement()` on first need, so an event without numeric bounds, calendar or reminders
// does without it. A kept bound that is not empty takes precedence over the record's date; an
// empty one means that the record's date holds.
struct CRendezVousBase::STComplement {
    /// Bounds that were given as numbers, which only a model can place on its axis.
    CValeurVM debutGarde, finGardee;
    Ref<CCalendrier> calendrier = Cree<CCalendrier>();
    /// Counted apart, because the language may still hold the collection when the event is gone.
    const Ref<CCollectionObjetsVM<CRappel>> rappels = Cree<CCollectionObjetsVM<CRappel>>();
};

/// Where the start, or the end, is kept, and how its change is told.
struct CRendezVousBase::STBorne {
    // Pointers to members, so that one set of functions serves both bounds: `date` is applied to
    // the record, `valeur` to the complement.
    STDateHeurePlanning STChampsRendezVous::*date;
    CValeurVM STComplement::*valeur;
    Notification notification;
};

const CRendezVousBase::STBorne CRendezVousBase::kDebut{&STChampsRendezVous::debut, &STComplement::debutGarde,
                                                       &Ecouteur::DebutModifie};
const CRendezVousBase::STBorne CRendezVousBase::kFin{&STChampsRendezVous::fin, &STComplement::finGardee,
                                                     &Ecouteur::FinModifiee};

// `Attache` leaves the record null when there is no model or the model has none at `indice`. The
// new record made here then keeps `m_enregistrement` from being null, which the accessors rely on
// as they dereference it untested.
CRendezVousBase::CRendezVousBase(IModelePlanning* modele, int32_t indice) {
    CRendezVousBase::Attache(modele, indice);
    if (!m_enregistrement) m_enregistrement = Cree<CEnregistrementRendezVous>();
}

// Defined here because destroying the `unique_ptr` needs the full `STComplement`, which the header
// only declares.
CRendezVousBase::~CRendezVousBase() = default;

CRendezVousBase::STComplement& CRendezVousBase::Complement() {
    if (!m_complement) m_complement = std::make_unique<STComplement>();
    return *m_complement;
}

// A free-standing event tells nobody. The local reference keeps the model alive until the call
// returns, even if a listener replaces `m_modele` meanwhile.
void CRendezVousBase::Notifie(Notification notification) {
    // A listener may attach the event elsewhere.
    if (const Ref<IModelePlanning> modele = m_modele) (modele->Notificateur().*notification)(*this);
}

void CRendezVousBase::Attache(IModelePlanning* modele, int32_t indice) {
    // The host may hand a guard of the model; the event tells the model itself.
    modele = pModelePropre(modele);
    // The model is replaced even by null, but the record and index change only when the model has
    // a record at `indice`. Detaching with a null model therefore leaves the event its current
    // record and index.
    m_modele = Ref(modele);
    if (CEnregistrementRendezVous* enregistrement = modele ? modele->pclGetRendezVous(indice) : nullptr) {
        m_enregistrement = Ref(enregistrement);
        m_nIndice = indice;
    }
}

// Works in two ways. A source marked as shared gives its record itself, so both events then read
// and write the same one; otherwise the content is copied into this event's own record. An event
// of a foreign class, or this event itself, changes nothing.
void CRendezVousBase::PrendEvenement(const IEvenement& autre) {
    const auto* source = dynamic_cast<const CRendezVousBase*>(&autre);
    if (!source || source == this) return;
    // What may run out of memory is made first, so that a copy that cannot be made leaves this event as it was.
    const std::array bornes{&kDebut, &kFin};
    std::array<CValeurVM, bornes.size()> gardees;
    for (size_t i = 0; i < bornes.size(); ++i) {
        if (const CValeurVM* valeur = source->pValeurGardee(*bornes[i])) gardees[i] = *valeur;
    }
    const bool bPartage = source->m_bPartage;
    std::vector<Ref<CRappel>> rappels;
    if (!bPartage && source->m_complement) {
        // Each reminder is copied into a new object, so that later changes to one event's
        // reminders do not reach the other's.
        const std::vector<Ref<CRappel>>& autres = source->m_complement->rappels->Items();
        rappels.reserve(autres.size());
        for (const Ref<CRappel>& rappel : autres) rappels.emplace_back(Cree<CRappel>())->CopieRappel(*rappel);
    }
    // The complement must exist before the changes begin, since the loop below writes through
    // `m_complement` without testing it. A source with only a numeric start fills `gardees[0]`,
    // which is enough to have it made here.
    if (!gardees[0].bEstVide() || !gardees[1].bEstVide() || (!bPartage && source->m_complement)) Complement();
    // Not needed for a shared source, whose record is adopted and not copied.
    if (!bPartage) m_enregistrement->PrepareCopie(*source->m_enregistrement);

    for (size_t i = 0; i < bornes.size(); ++i) {
        // Cleared even when the source keeps no value: an old number left here would hide the date
        // that comes with the record, because `GetValeurBorne` looks at the kept value first.
        OublieValeur(*bornes[i]);
        if (!gardees[i].bEstVide()) *m_complement.*bornes[i]->valeur = std::move(gardees[i]);
    }
    if (bPartage) {
        m_enregistrement = source->m_enregistrement;
        // A free-standing source does not detach this event from its model. This path ends without
        // copying calendar, reminders or identifier, and without a notification.
        if (source->m_modele) m_modele = source->m_modele;
        return;
    }
    m_enregistrement->Copie(*source->m_enregistrement);
    if (m_complement) {
        if (source->m_complement)
            m_complement->calendrier->CopieCalendrier(*source->m_complement->calendrier);
        else
            m_complement->calendrier->ReinitialiseCalendrier();
        // Swapping the contents allocates nothing and keeps the collection object, so a holder of
        // it sees the new reminders. If the source has no complement, `rappels` is empty and the
        // swap empties the list; the old reminders go when the local vector does.
        m_complement->rappels->Items().swap(rappels);
    }
    m_sIdentifiant = source->m_sIdentifiant;
    // A single notification stands for the whole copy. It comes last, so that a listener finds the
    // fields, calendar and reminders already replaced.
    Notifie(&Ecouteur::TitreModifie);
}

// Resets the record in place, so other holders of the same record see the reset too. The model,
// index, identifier and sharing mark stay, and no listener is told.
void CRendezVousBase::Reinitialise() {
    m_enregistrement->Reinitialise();
    if (!m_complement) return;
    m_complement->debutGarde = m_complement->finGardee = {};
    // In place, as the rule and the reminders are: a calendar that the language still holds stays the event's.
    m_complement->calendrier->ReinitialiseCalendrier();
    m_complement->rappels->Items().clear();
}

// The record is copied first, then a bound kept as a number replaces the copied date. For a
// free-standing event whose start was given as the integer 5, the record's start is empty, and
// `modele` decides which moment 5 is.
void CRendezVousBase::Renseigne(IModelePlanning& modele, CEnregistrementRendezVous& destination) const {
    destination.Copie(*m_enregistrement);
    for (const STBorne& borne : {kDebut, kFin}) {
        if (const CValeurVM* valeur = pValeurGardee(borne))
            pModelePropre(&modele)->bValeurVersDateHeure(*valeur, destination.*borne.date, nullptr);
    }
}

// Gives null both without a complement and with an empty value, so callers need a single test. The
// pointer leads into the complement and shows whatever is stored there later.
const CValeurVM* CRendezVousBase::pValeurGardee(const STBorne& borne) const {
    const CValeurVM* valeur = m_complement ? &(*m_complement.*borne.valeur) : nullptr;
    return valeur && !valeur->bEstVide() ? valeur : nullptr;
}

void CRendezVousBase::OublieValeur(const STBorne& borne) {
    if (m_complement) (*m_complement.*borne.valeur).Vide();
}

// The kept value goes first, or it would go on hiding the new date; the notification comes last,
// so that listeners read the new bound.
void CRendezVousBase::SetBorne(const STBorne& borne, const STDateHeurePlanning& moment) {
    OublieValeur(borne);
    Enregistrement().*borne.date = moment;
    Notifie(borne.notification);
}

// Three cases, in order: a kept number is returned as it was given; without a model the date is
// returned as a date and time; with one, the model turns the date into a value of its axis.
CValeurVM CRendezVousBase::GetValeurBorne(const STBorne& borne) const {
    if (const CValeurVM* gardee = pValeurGardee(borne)) return *gardee;
    const STDateHeurePlanning& moment = Enregistrement().*borne.date;
    if (!m_modele) return CValeurVM::DateHeure(moment);
    CValeurVM valeur;
    m_modele->DateHeureVersValeur(moment, valeur);
    return valeur;
}

// The value is read before the one kept is let go: memory that runs out for the reading leaves the bound as it was.
void CRendezVousBase::SetValeurBorne(const STBorne& borne, const CValeurVM& valeur, CXError* erreur) {
    if (m_modele) {
        STDateHeurePlanning moment;
        const bool bLu = m_modele->bValeurVersDateHeure(valeur, moment, erreur);
        // Reached whether or not the value could be read. After a failed reading the record's date
        // stands and no listener is told, but a number kept from before is dropped.
        OublieValeur(borne);
        if (bLu) SetBorne(borne, moment);
    } else if (bEstTypeEntier(valeur.Type())) {
        // `Complement()` may allocate, so it runs before the date is emptied. Setting the integer
        // 3 on a free-standing event leaves an empty date in the record and 3 as the kept value,
        // which `Renseigne` later places on a model's axis.
        CValeurVM& gardee = Complement().*borne.valeur;
        Enregistrement().*borne.date = {};
        gardee = valeur;
    } else {
        // Without a model, a value that is not an integer must be readable as a date and time. An
        // absent or unreadable one leaves the record's date alone, and `erreur` is not used on
        // this path.
        const auto moment = valeur.EnDateHeure();
        OublieValeur(borne);
        if (moment && !valeur.bEstAbsente()) SetBorne(borne, *moment);
    }
}

void CRendezVousBase::SetDebut(const STDateHeure& debut) {
    SetBorne(kDebut, debut);
}

CValeurVM CRendezVousBase::GetDebutValeur() const {
    return GetValeurBorne(kDebut);
}

void CRendezVousBase::AffecteDebutValeur(const CValeurVM& valeur, CXError* erreur) {
    SetValeurBorne(kDebut, valeur, erreur);
}

void CRendezVousBase::SetFin(const STDateHeure& fin) {
    SetBorne(kFin, fin);
}

CValeurVM CRendezVousBase::GetFinValeur() const {
    return GetValeurBorne(kFin);
}

void CRendezVousBase::AffecteFinValeur(const CValeurVM& valeur, CXError* erreur) {
    SetValeurBorne(kFin, valeur, erreur);
}

// Like the setters after it, writes to the record and then notifies, so that a listener reads the
// new value. When the record is shared with a model or another event, they see the change as well.
void CRendezVousBase::SetTitre(const CXString& texte) {
    m_enregistrement->titre = texte;
    Notifie(&Ecouteur::TitreModifie);
}

void CRendezVousBase::SetCouleur(CCouleur couleur) {
    m_enregistrement->couleur = couleur;
    Notifie(&Ecouteur::CouleurModifiee);
}

void CRendezVousBase::SetDescription(const CXString& texte) {
    m_enregistrement->description = texte;
    Notifie(&Ecouteur::DescriptionModifiee);
}

void CRendezVousBase::SetOrganisateur(const CXString& texte) {
    m_enregistrement->organisateur = texte;
    Notifie(&Ecouteur::OrganisateurModifie);
}

void CRendezVousBase::SetLieu(const CXString& texte) {
    m_enregistrement->lieu = texte;
    Notifie(&Ecouteur::LieuModifie);
}

void CRendezVousBase::SetParticipants(const CXString& texte) {
    m_enregistrement->participants = texte;
    Notifie(&Ecouteur::ParticipantsModifies);
}

void CRendezVousBase::SetCategories(const CXString& texte) {
    m_enregistrement->categories = texte;
    Notifie(&Ecouteur::CategoriesModifiees);
}

void CRendezVousBase::SetPriorite(int32_t priorite) {
    m_enregistrement->priorite = priorite;
    Notifie(&Ecouteur::PrioriteModifiee);
}

void CRendezVousBase::SetCommentaire(const CXString& texte) {
    m_enregistrement->commentaire = texte;
    Notifie(&Ecouteur::CommentaireModifie);
}

void CRendezVousBase::SetTexte2(const CXString& texte) {
    m_enregistrement->texte2 = texte;
    Notifie(&Ecouteur::Texte2Modifie);
}

void CRendezVousBase::SetRessource(const CXString& texte) {
    m_enregistrement->ressource = texte;
    Notifie(&Ecouteur::RessourceModifiee);
}

void CRendezVousBase::SetNombre2(int32_t nombre) {
    m_enregistrement->nombre2 = nombre;
    Notifie(&Ecouteur::RessourceModifiee);
}

void CRendezVousBase::SetJourneeEntiere(bool bEntiere) {
    m_enregistrement->journeeEntiere = bEntiere;
    // The same notification serves `SetUID`, so a listener cannot tell from it which of the two
    // changed.
    Notifie(&Ecouteur::UIDOuJourneeModifie);
}

void CRendezVousBase::SetUID(const CXString& texte) {
    m_enregistrement->uid = texte;
    Notifie(&Ecouteur::UIDOuJourneeModifie);
}

// Falls back on the event's own identifier when the record has no UID. That identifier belongs to
// this object, so two events on one record may answer differently here.
const char16_t* CRendezVousBase::pszGetUID() const {
    return m_enregistrement->uid.empty() ? m_sIdentifiant.c_str() : m_enregistrement->uid.c_str();
}

// The record's image is shared between copies and must not change in place, so the caller gets one
// of its own, an empty one when there is none.
Ref<CImage> CRendezVousBase::pclCopieImage() const {
    const CImage* image = m_enregistrement->pclGetImage();
    return image ? Cree<CImage>(*image) : Cree<CImage>();
}

void CRendezVousBase::AffecteImage(const CImage* image) {
    m_enregistrement->SetImage(image);
    Notifie(&Ecouteur::ImageModifiee);
}

void CRendezVousBase::AffecteRepetee(bool bRepetee) {
    // `Regle()` makes the rule when there is none, so the comparison avoids making one just to set
    // an unrepeated event to false. The notification is sent even when nothing changed.
    if (bRepetee != bGetRepetee()) m_enregistrement->Regle().active = bRepetee;
    Notifie(&Ecouteur::RepeteeModifiee);
}

Ref<IElementVM> CRendezVousBase::pclCreeRepetition() {
    return Cree<CRepetition>(m_modele.get(), *m_enregistrement);
}

// Takes the content of the rule but keeps whether this event repeats. Giving an active repetition
// to an event that does not repeat leaves it unrepeated until `AffecteRepetee(true)`. An object of
// another type changes nothing.
void CRendezVousBase::AffecteRepetition(IElementVM* repetition) {
    const CRepetition* source = pclObjetDe<CRepetition>(repetition);
    if (!source) return;
    CRegleRepetition& regle = m_enregistrement->Regle();
    const bool bActive = regle.active;
    regle.CopieRegle(source->Regle());
    regle.active = bActive;
}

// Hands out the event's own calendar, not a copy, so changes made through it are changes to the
// event. Merely reading it makes the complement.
Ref<IElementVM> CRendezVousBase::pclCalendrier() {
    return Complement().calendrier;
}

// Copies the values into the event's calendar, so the object given stays independent and one
// already handed out by `pclCalendrier` shows the new values.
void CRendezVousBase::AffecteCalendrier(IElementVM* calendrier) {
    if (const CCalendrier* source = pclObjetDe<CCalendrier>(calendrier))
        Complement().calendrier->CopieCalendrier(*source);
}

Ref<ICollectionVM> CRendezVousBase::pclRappels() {
    return Complement().rappels;
}

// The host's forms.

void CRendezVousBase::CopieEvenement(const IEvenement& autre) {
    PasseSansException(*this, &CRendezVousBase::PrendEvenement, autre);
}

void CRendezVousBase::RemplitEnregistrement(IModelePlanning& modele, CEnregistrementRendezVous& destination) const {
    PasseSansException(*this, &CRendezVousBase::Renseigne, modele, destination);
}

void CRendezVousBase::CopieEnregistrement(const CEnregistrementRendezVous& source) {
    // The copy makes what it needs first, so that one that cannot be made leaves the record as it was.
    SansException([&] { m_enregistrement->Copie(source); });
}

void CRendezVousBase::SetDebutValeur(const CValeurVM& valeur, CXError* erreur) {
    PasseSansException(*this, &CRendezVousBase::AffecteDebutValeur, valeur, erreur);
}

void CRendezVousBase::SetFinValeur(const CValeurVM& valeur, CXError* erreur) {
    PasseSansException(*this, &CRendezVousBase::AffecteFinValeur, valeur, erreur);
}

Ref<CImage> CRendezVousBase::pclGetImage() const {
    return PasseSansException(*this, &CRendezVousBase::pclCopieImage);
}

void CRendezVousBase::SetImage(const CImage* image) {
    PasseSansException(*this, &CRendezVousBase::AffecteImage, image);
}

void CRendezVousBase::SetRepetee(bool bRepetee) {
    PasseSansException(*this, &CRendezVousBase::AffecteRepetee, bRepetee);
}

Ref<IElementVM> CRendezVousBase::pclGetRepetition() {
    return PasseSansException(*this, &CRendezVousBase::pclCreeRepetition);
}

void CRendezVousBase::SetRepetition(IElementVM* repetition) {
    PasseSansException(*this, &CRendezVousBase::AffecteRepetition, repetition);
}

Ref<IElementVM> CRendezVousBase::pclGetObjetCalendrier() {
    return PasseSansException(*this, &CRendezVousBase::pclCalendrier);
}

void CRendezVousBase::SetObjetCalendrier(IElementVM* calendrier) {
    PasseSansException(*this, &CRendezVousBase::AffecteCalendrier, calendrier);
}

Ref<ICollectionVM> CRendezVousBase::pclGetRappels() {
    // The host calls the collection, and what it hands out, directly too: those calls stop a shortage as this one does.
    const Ref<ICollectionVM> rappels = PasseSansException(*this, &CRendezVousBase::pclRappels);
    const Ref<ICollectionBaseVM> gardee = piGardeCollection(rappels.get());
    // The guard comes back as the base type. The downcast is unchecked and relies on the guard of
    // an `ICollectionVM` being one itself.
    return Ref(static_cast<ICollectionVM*>(gardee.get()));
}

// Prefers the twin that throws, so that a shortage of memory reaches the caller, who could
// otherwise go on with a partly filled record.
void RenseigneEnregistrement(const IEvenement& evenement, IModelePlanning& modele,
                             CEnregistrementRendezVous& destination) {
    // Every event is one of the library's; the host's form stands for any other.
    if (const auto* propre = dynamic_cast<const CRendezVousBase*>(&evenement))
        propre->Renseigne(modele, destination);
    else
        evenement.RemplitEnregistrement(modele, destination);
}

}  // namespace zo
