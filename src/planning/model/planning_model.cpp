// planning/model/planning_model.cpp: a planning model's list of appointments, and the values of its time axis.
#include "planning/model/planning_model.h"
#include "planning/events/event.h"

#include "abi/planning/gantt.h"
#include "abi/planning/resources.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

// Where an open range ends.
constexpr STDateHeure kDateLimite = STDateHeure::De(2050, 1, 1, 1);
constexpr int32_t kNombreLimite = 10'000'000;

class CContexteParDefaut final : public CObjetRefCompte<IContextePlanning> {};

/// A value marked absent holds a date-time of its own, the null one, which is no date: it reads as none, as a number
/// marked so does on a numeric axis.
std::optional<STDateHeure> DateDe(const CValeurVM& valeur) {
    return valeur.bEstAbsente() ? std::nullopt : valeur.EnDateHeure();
}

}  // namespace

CModelePlanning::CModelePlanning()
    : m_dateReference(STDateHeure::Maintenant()), m_contexte(Cree<CContexteParDefaut>()) {
    RecalculePremierJourMois();
    CModelePlanning::bSetPlageHoraireTravail(u"08", u"18");
}

CModelePlanning::~CModelePlanning() = default;

Ref<IRessourcesPlanning> CModelePlanning::pclGetRessources() {
    return nullptr;
}

Ref<IModeleGantt> CModelePlanning::pclGetInterfaceGantt() {
    return nullptr;
}

void CModelePlanning::SetContexte(IContextePlanning* contexte) {
    m_contexte = contexte ? Ref(contexte) : Cree<CContexteParDefaut>();
}

int32_t CModelePlanning::nAjouteEnregistrement(CEnregistrementRendezVous* rendezVous, uint32_t drapeaux,
                                               CXError* erreur) {
    if (!rendezVous) return -1;
    const int32_t indice = nGetNbRendezVous();
    m_rendezVous.Ajoute(*rendezVous);
    return nAnnonceAjout(*rendezVous, indice, drapeaux, erreur);
}

int32_t CModelePlanning::nAnnonceAjout(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t drapeaux,
                                       CXError* erreur) {
    const Ref garde(&rendezVous);
    if (&rendezVous != pclGetRendezVous(indice)) indice = nIndiceRendezVous(rendezVous);
    if (indice < 0) return -1;
    m_notificateur.RendezVousAjoute(rendezVous, indice, drapeaux, erreur);
    // The answer names the record where the listeners have left it, or nothing once they have taken it out.
    return &rendezVous == pclGetRendezVous(indice) ? indice : nIndiceRendezVous(rendezVous);
}

void CModelePlanning::AjouteEnregistrements(std::span<const Ref<CEnregistrementRendezVous>> rendezVous,
                                            uint32_t drapeaux) {
    size_t nAjoutes = 0;
    try {
        for (; nAjoutes < rendezVous.size(); ++nAjoutes)
            nAjouteEnregistrement(rendezVous[nAjoutes].get(), drapeaux, nullptr);
    } catch (...) {
        // The latest first: the listeners are told of the removals in the reverse order of the additions.
        while (nAjoutes > 0) RetireAjout(*rendezVous[--nAjoutes]);
        throw;
    }
}

void CModelePlanning::RetireAjout(CEnregistrementRendezVous& rendezVous) {
    // A listener may have taken it out already.
    if (const int32_t indice = nIndiceRendezVous(rendezVous); indice >= 0)
        SupprimeRendezVous(indice, kAjoutParProgramme);
}

int32_t CModelePlanning::nCreeRendezVous(std::u16string_view titre, const CValeurVM& debut, const CValeurVM& fin,
                                         CCouleur couleur, std::u16string_view categorie, std::u16string_view ressource,
                                         uint32_t drapeaux, CXError* erreur) {
    const auto rendezVous = Cree<CEnregistrementRendezVous>();
    if (!bValeurVersDateHeure(debut, rendezVous->debut, erreur)) return -1;
    if (!bValeurVersDateHeure(fin, rendezVous->fin, erreur)) return -1;
    rendezVous->titre = titre;
    rendezVous->couleur = couleur;
    rendezVous->categories = categorie;
    rendezVous->ressource = ressource;
    return nAjouteEnregistrement(rendezVous.get(), drapeaux, erreur);
}

int32_t CModelePlanning::nAjouteRendezVousObjet(IEvenement& evenement, std::optional<CCouleur> couleur,
                                                uint32_t drapeaux, CXError* erreur) {
    if (drapeaux & kAjoutPartage) return nAjouteEnregistrement(evenement.pGetEnregistrement(), drapeaux, erreur);
    const auto rendezVous = Cree<CEnregistrementRendezVous>();
    RenseigneEnregistrement(evenement, *this, *rendezVous);
    if (couleur) rendezVous->couleur = *couleur;
    return nAjouteEnregistrement(rendezVous.get(), drapeaux, erreur);
}

CEnregistrementRendezVous* CModelePlanning::pclGetRendezVous(int32_t indice) const {
    return bVerifieIndice(indice, nullptr) ? &m_rendezVous[indice] : nullptr;
}

bool CModelePlanning::bVerifieIndice(int32_t indice, CXError* erreur) const {
    if (indice >= 0 && indice < nGetNbRendezVous()) return true;
    if (erreur) erreur->SetErreur(EErreur::IndiceHorsLimites, int64_t{indice} + 1, 1, nGetNbRendezVous());
    return false;
}

void CModelePlanning::SupprimeRendezVous(int32_t indice, uint32_t supplement) {
    const Ref rendezVous(pclGetRendezVous(indice));
    if (!rendezVous) return;
    m_notificateur.AvantSuppression(*rendezVous, indice, supplement);
    // A listener may have changed the list.
    if (rendezVous != pclGetRendezVous(indice)) indice = nIndiceRendezVous(*rendezVous);
    if (indice >= 0) m_rendezVous.Supprime(indice);
    // The listeners that are still to be told of its addition or of a change, when it was told of its removal, are
    // not: they would show it again.
    if (nIndiceRendezVous(*rendezVous) < 0) m_notificateur.Oublie(rendezVous.get());
}

void CModelePlanning::SupprimeTousRendezVous() {
    m_notificateur.AvantVidage();
    m_rendezVous.Vide();
    m_notificateur.Oublie(nullptr);
    m_notificateur.ListeVidee();
}

bool CModelePlanning::bAxeDeDatesPour(const CValeurVM& valeur) const {
    return !bAxeNumerique() || valeur.Type() == ETypeVM::DateHeure;
}

void CModelePlanning::ValeurFinParDefaut(const CValeurVM& debut, CValeurVM& fin) const {
    // A start that has no step after it on its axis has no end either: it is not made one of no length.
    if (!bAxeDeDatesPour(debut)) {
        if (const auto nombre = debut.EnEntierTenu(); nombre && *nombre < INT32_MAX)
            fin = CValeurVM::Entier(*nombre + 1);
    } else if (auto date = DateDe(debut); date && date->bAjouteMillisecondes(kMsParHeure)) {
        fin = CValeurVM::DateHeure(*date);
    }
}

void CModelePlanning::ValeurLimite(const CValeurVM& debut, CValeurVM& limite) const {
    limite = bAxeDeDatesPour(debut) ? CValeurVM::DateHeure(kDateLimite) : CValeurVM::Entier(kNombreLimite);
}

bool CModelePlanning::bValeurVersDateHeure(const CValeurVM& valeur, STDateHeurePlanning& date, CXError* erreur) const {
    if (bAxeDeDatesPour(valeur)) {
        const auto lue = DateDe(valeur);
        if (lue) date = *lue;
        if (!lue && erreur) erreur->SetErreur(EErreur::DateHeureAttendue);
        return lue.has_value();
    }
    // A number that the axis's 32-bit numbers do not hold is none of them: wrapped round, it would be another.
    const auto nombre = valeur.EnEntierTenu();
    if (nombre) NombreVersDateHeure(*nombre, date);
    if (!nombre && erreur) erreur->SetErreur(EErreur::EntierAttendu);
    return nombre.has_value();
}

void CModelePlanning::DateHeureVersValeur(const STDateHeurePlanning& date, CValeurVM& valeur) const {
    valeur = bAxeNumerique() ? CValeurVM::Entier(nDateHeureVersNombre(date)) : CValeurVM::DateHeure(date);
}

}  // namespace zo
