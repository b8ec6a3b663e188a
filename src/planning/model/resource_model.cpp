// planning/model/resource_model.cpp: the rows of a resource planning, their working hours, and its saved settings.
#include "planning/model/resource_model.h"

#include <algorithm>

#include "planning/model/saved_settings.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

constexpr STFormatParametres kFormat{4, EErreur::ParametresRessourcesIllisibles};

class CContexteRessourcesParDefaut final : public CObjetRefCompte<IContexteRessources> {};

}  // namespace

CModelePlanningRessources::CModelePlanningRessources() : m_contexteRessources(Cree<CContexteRessourcesParDefaut>()) {}

void CModelePlanningRessources::SetContexteRessources(IContexteRessources* contexte) {
    m_contexteRessources = contexte ? Ref(contexte) : Cree<CContexteRessourcesParDefaut>();
}

void CModelePlanningRessources::SignaleHote(uint32_t code) {
    if (code == kSignalValeur1) m_bDrapeauHote1 = true;
    if (code == kSignalValeur2Ou4 || code == kSignalValeur3) m_bDrapeauHote2 = true;
    m_notificateurRessources.SignalHote(code);
}

CEnregistrementRessource* CModelePlanningRessources::pclGetRessource(int32_t indice) const {
    return bIndiceRessourceValide(indice) ? &m_ressources[indice] : nullptr;
}

int32_t CModelePlanningRessources::nChercheRessource(std::u16string_view texte, ERechercheRessource mode) const {
    return m_ressources.nCherche(texte, mode);
}

int32_t CModelePlanningRessources::nIndiceRessource(const CEnregistrementRendezVous& rendezVous) const {
    const int32_t indice = nChercheRessource(rendezVous.ressource, ERechercheRessource::Nom);
    return indice >= 0 ? indice : nChercheRessource(rendezVous.ressource, ERechercheRessource::TexteComplet);
}

int32_t CModelePlanningRessources::nAjouteEnregistrement(CEnregistrementRendezVous* rendezVous, uint32_t drapeaux,
                                                         CXError* erreur) {
    if (!rendezVous || nIndiceRessource(*rendezVous) != kSansRessource)
        return CModelePlanning::nAjouteEnregistrement(rendezVous, drapeaux, erreur);
    // The row and the appointment are listed before the listeners are told of either, the row first: one that memory
    // runs out for leaves the model as it was, and no one is told of a row that does not stay. The row is made from the
    // text as `nAjouteRessourceTexte` makes one, so that a name between markers is found by the appointments that
    // name it, and the row does not show the markers.
    const auto ressource = CEnregistrementRessource::pclDepuisTexte(rendezVous->ressource);
    const size_t ligne = m_ressources.size();
    const int32_t indice = nGetNbRendezVous();
    if (m_pApports) m_pApports->push_back({rendezVous, ressource});
    try {
        m_ressources.Insere(ligne, *ressource);
        try {
            m_rendezVous.Ajoute(*rendezVous);
        } catch (...) {
            m_ressources.pclRetire(ligne);
            throw;
        }
    } catch (...) {
        if (m_pApports) m_pApports->pop_back();
        throw;
    }
    m_notificateurRessources.RessourceAjoutee(*ressource, static_cast<int32_t>(ligne));
    // The listeners of the row may have moved the appointment, or taken it out.
    return nAnnonceAjout(*rendezVous, indice, drapeaux, erreur);
}

CModelePlanningRessources::CSuiviApports::CSuiviApports(CModelePlanningRessources& modele, size_t nombre)
    : m_modele(modele) {
    m_apports.reserve(nombre);
    m_pExterieurs = std::exchange(modele.m_pApports, &m_apports);
}

void CModelePlanningRessources::AjouteEnregistrements(std::span<const Ref<CEnregistrementRendezVous>> rendezVous,
                                                      uint32_t drapeaux) {
    const CSuiviApports suivi(*this, rendezVous.size());
    CModelePlanning::AjouteEnregistrements(rendezVous, drapeaux);
}

void CModelePlanningRessources::RetireAjout(CEnregistrementRendezVous& rendezVous) {
    CModelePlanning::RetireAjout(rendezVous);
    if (!m_pApports) return;
    const auto apport = std::ranges::find(*m_pApports, &rendezVous, &STApport::rendezVous);
    if (apport == m_pApports->end()) return;
    // Only while no appointment stands on the row: the listeners that were told of the addition may have put one of
    // their own there, which stays, and would then stand on no row.
    const int32_t ligne = nLigneRessource(*apport->ressource, 0);
    if (ligne >= 0 && !bLigneOccupee(*apport->ressource, ligne)) SupprimeRessource(ligne);
}

bool CModelePlanningRessources::bLigneOccupee(const CEnregistrementRessource& ressource, int32_t ligne) const noexcept {
    for (int32_t indice = 0; indice < nGetNbRendezVous(); ++indice) {
        const CEnregistrementRendezVous& autre = *pclGetRendezVous(indice);
        if (autre.ressource.Vue() == ressource.texteComplet.Vue()) return true;
        // Finding the row of another text may want memory, which a take-back after a shortage lacks: without it, only
        // the same text counts.
        try {
            if (nIndiceRessource(autre) == ligne) return true;
        } catch (...) {
        }
    }
    return false;
}

int32_t CModelePlanningRessources::nLigneRessource(const CEnregistrementRessource& ressource, int32_t ligne) const {
    if (pclGetRessource(ligne) == &ressource) return ligne;
    for (size_t autre = 0; autre < m_ressources.size(); ++autre) {
        if (&m_ressources[autre] == &ressource) return static_cast<int32_t>(autre);
    }
    return -1;
}

int32_t CModelePlanningRessources::nAjouteRessourceTexte(std::u16string_view texte, int32_t position) {
    return nInsereRessource(CEnregistrementRessource::pclDepuisTexte(texte).get(), position);
}

int32_t CModelePlanningRessources::nInsereRessource(CEnregistrementRessource* ressource, int32_t position) {
    if (!ressource) return -1;
    if (!bIndiceRessourceValide(position)) position = nGetNbRessources();
    const Ref garde(ressource);
    m_ressources.Insere(position, *ressource);
    m_notificateurRessources.RessourceAjoutee(*ressource, position);
    // The answer names the row where the listeners have left it, or nothing once they have taken it out.
    return nLigneRessource(*ressource, position);
}

void CModelePlanningRessources::SupprimeRessource(int32_t indice) {
    if (!bIndiceRessourceValide(indice)) return;
    const Ref<CEnregistrementRessource> ressource = m_ressources.pclRetire(indice);
    m_notificateurRessources.RessourceSupprimee(*ressource);
    // The listeners still to be told that it was added are not, as they have been told of its removal.
    if (nLigneRessource(*ressource, 0) < 0) m_notificateurRessources.Oublie(ressource.get());
}

void CModelePlanningRessources::SupprimeToutesRessources() {
    m_ressources.Vide();
    m_notificateurRessources.Oublie(nullptr);
    m_notificateurRessources.RessourcesVidees();
}

void CModelePlanningRessources::EchangeRessources(int32_t i, int32_t j) {
    const Ref versJ(pclGetRessource(i)), versI(pclGetRessource(j));
    if (!versJ || !versI) return;
    m_ressources.Echange(i, j);
    m_notificateurRessources.RessourcesEchangees(*versJ, j, *versI, i);
}

void CModelePlanningRessources::DeplaceRessource(int32_t de, int32_t vers) {
    const Ref ressource(pclGetRessource(de));
    if (!ressource || !bIndiceRessourceValide(vers)) return;
    m_ressources.Deplace(de, vers);
    m_notificateurRessources.RessourceDeplacee(*ressource, de, vers);
}

bool CModelePlanningRessources::bSetHorairesRessource(int32_t indice, std::u16string_view debut,
                                                      std::u16string_view fin, std::u16string_view debut2,
                                                      std::u16string_view fin2, int32_t jour) {
    CEnregistrementRessource* ressource = pclGetRessource(indice);
    if (!ressource) return false;
    // Refused hours take the resource's own away: listeners are told whenever they changed.
    const bool bAvaitHoraires = ressource->horaires != nullptr;
    const bool bAcceptees = ressource->bAppliqueHorairesRessource(debut, fin, debut2, fin2, jour);
    if (bAcceptees || (bAvaitHoraires && !ressource->horaires)) m_notificateurRessources.HorairesRessourceModifies();
    return bAcceptees;
}

const CHorairesTravail* CModelePlanningRessources::pclHorairesPropres(int32_t ressource) const {
    return bIndiceRessourceValide(ressource) ? m_ressources[ressource].horaires.get() : nullptr;
}

const STHorairesJour& CModelePlanningRessources::HorairesRessource(int32_t ressource) const {
    const CHorairesTravail* propres = pclHorairesPropres(ressource);
    const STHorairesJour* horaires = propres ? propres->pclHorairesParDefaut() : nullptr;
    return horaires ? *horaires : CModelePlanning::HorairesRessource(ressource);
}

const STHorairesJour& CModelePlanningRessources::HorairesRessourceLe(int32_t ressource,
                                                                     const STDateHeurePlanning& date) const {
    const CHorairesTravail* propres = pclHorairesPropres(ressource);
    const STHorairesJour* horaires = propres ? propres->pclHorairesPourDate(date) : nullptr;
    return horaires ? *horaires : CModelePlanning::HorairesRessourceLe(ressource, date);
}

void CModelePlanningRessources::SetModeHoraire(uint32_t mode) {
    const uint32_t ancien = std::exchange(m_reglagesEchelle.modeHoraire, mode);
    if (mode != ancien) m_notificateurRessources.ModeHoraireModifie(ancien, mode);
}

bool CModelePlanningRessources::bSauveParametresRessources(CXBuffer& octets) const {
    return bSauveBlocParametres(kFormat, octets, [&reglages = m_reglagesEchelle](CFluxMemoire& flux) {
        flux.EcritEntier(reglages.modeHoraire);
        flux.Ecrit<int32_t>(reglages.nbJoursPersonnalise);
        flux.Ecrit<EEchelle>(reglages.echelle);
        flux.EcritEntier(reglages.reglageA);
        flux.Ecrit<int32_t>(reglages.maximum);
        flux.Ecrit<int32_t>(reglages.secondDePaire);
        flux.EcritEntier(reglages.automatique);
    });
}

bool CModelePlanningRessources::bChargeParametresRessources(std::span<const uint8_t> octets, CXError* erreur) {
    STReglagesEchelle reglages = m_reglagesEchelle;
    const bool bLu = bLitBlocParametres(kFormat, octets, erreur, [&](CFluxMemoire& flux, uint32_t version) {
        reglages.modeHoraire = flux.nLitEntier();
        reglages.nbJoursPersonnalise = flux.Lit<int32_t>();
        reglages.echelle = flux.Lit<EEchelle>();
        if (version >= 2) reglages.reglageA = flux.nLitEntier();
        if (version >= 3) {
            reglages.maximum = flux.Lit<int32_t>();
            reglages.secondDePaire = flux.Lit<int32_t>();
        }
        if (version >= 4) reglages.automatique = flux.nLitEntier() != 0;
    });
    if (!bLu) return false;
    if (reglages.echelle > EEchelle::Microsecondes) {
        if (erreur) erreur->SetErreur(EErreur::ValeurInvalide, static_cast<uint32_t>(reglages.echelle));
        return false;
    }
    m_reglagesEchelle = reglages;
    return true;
}

}  // namespace zo
