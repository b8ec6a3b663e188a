// document/undo/command.cpp: the three phases of a command, and what it reports.
#include "document/undo/command.h"

#include "document/document.h"
#include "document/stories/text_notice.h"
#include "ooxml/wordml/editing/journal.h"
#include "runtime/containers/room.h"

namespace zo {
namespace {

/// An undo reports what it does to the text, last step first: each entry of the step turned round, so that what it
/// inserted is reported removed and what it removed inserted. Listeners move their positions by an entry's change in
/// length; the step's own entries, handed back as they were made, would move them the way the step did, not back.
STModification Inverse(STModification modification) {
    if (modification.longueur != kLongueurJusquALaFin) {
        const int64_t longueur = int64_t{modification.longueur} + modification.delta;
        modification.longueur = static_cast<uint32_t>(std::max<int64_t>(longueur, 0));
    }
    modification.delta = -modification.delta;
    if (modification.nature == ENatureModification::Insertion) modification.nature = ENatureModification::Remplacement;
    return modification;
}

}  // namespace

CCommandeEdition::CCommandeEdition(IDocument* histoire) : m_bAUneHistoire(histoire != nullptr), m_histoire(histoire) {
    if (!histoire || histoire->piGetPorteurPrincipal() == histoire) return;
    const CVerrouLectureDocument verrou(histoire);
    m_principale = histoire->piGetPorteurPrincipal();
    if (IConteneurHistoire* contenu = histoire->piGetRacineHistoire()) m_zoneTexte = CRepereElement(&contenu->Blocs());
}

// Looking a text box's story up again makes its holder, which takes memory; only a redo has to. Steps are undone in the
// reverse order of their making, and their records keep what they take out, so the box that an undo finds is the one
// that its step was last applied to, whose holder the document still has.
IDocument* CCommandeEdition::piGetHistoire() {
    if (m_principale && !(m_histoire && m_histoire->piGetRacineHistoire())) {
        CDocument* document = m_principale->pclGetDocument();
        const CElementOOXML* contenu = m_zoneTexte.pclRetrouve();
        if (document && contenu)
            m_histoire = document->pclGetEnveloppeElement(*m_principale, contenu->pclEn<IConteneurHistoire>());
    }
    return m_histoire.get();
}

bool CCommandeEdition::bJoue(bool (CCommandeEdition::*phase)(), CTableauModifications& liste) {
    m_modifications.clear();
    m_bDefaiteEntiere = false;
    if (m_bAUneHistoire && !(piGetHistoire() && Histoire().piGetRacineHistoire())) return false;
    DebuteEdition();
    bool bFait = false;
    try {
        bFait = (this->*phase)();
        if (bFait) liste.insert(liste.end(), m_modifications.begin(), m_modifications.end());
    } catch (...) {
        // Memory that ran out halfway: the steps kept so far are undone, so that the content is as it was. What was
        // kept of it, such as a range's segments, may yet point at what the unfinished step made. Undo below is the
        // same.
        for (; !m_restaurations.empty(); m_restaurations.pop_back()) {
            if (!bDefaitApresEchec(*m_restaurations.back())) break;
        }
        m_bDefaiteEntiere = m_restaurations.empty() && !bDefaitInterrompu();
        m_modifications.clear();
        PerimeCaches();
        throw;
    }
    if (!bFait) {
        RestaureTout();
        m_modifications.clear();
    }
    PerimeCaches();
    return bFait;
}

void CCommandeEdition::Annule(CTableauModifications& liste) {
    if (m_bAUneHistoire && !piGetHistoire()) return;
    for (size_t i = m_modifications.size(); i-- > 0;) liste.push_back(Inverse(m_modifications[i]));
    try {
        Defait();
    } catch (...) {
        PerimeCaches();
        throw;
    }
    PerimeCaches();
}

void CCommandeEdition::Defait() {
    RestaureTout();
}

void CCommandeEdition::RestaureTout() {
    for (; !m_restaurations.empty(); m_restaurations.pop_back()) m_restaurations.back()->Restaure();
}

void CCommandeEdition::PerimeCaches() {
    if (m_histoire) m_histoire->pclGetCentreNotification()->PerimeCaches();
}

bool CCommandeEdition::Garde(Ref<IRestauration> restauration) {
    if (!restauration) return false;
    try {
        m_restaurations.push_back(restauration);
    } catch (...) {
        // The step is made: without room for its record, it is undone.
        bDefaitApresEchec(*restauration);
        throw;
    }
    PerimeCaches();
    return true;
}

namespace {

/// Where the undo of a step reports what it undoes, which its command has reported already. Its room is made while the
/// steps run, as appending would make it, so that the undo that memory running out sets off wants none, and a step that
/// runs takes no memory for it once the room is there.
thread_local CTableauModifications tDejaSignalees;

}  // namespace

bool CCommandeEdition::bExecute(const Ref<IActionAnnulable>& etape) {
    // The record and the room to keep it are made before the step runs: a step that has run is always kept.
    constexpr size_t kSignalementsPrevus = 4;
    Ref<IRestauration> annulation = CreeRestauration([etape] {
        tDejaSignalees.clear();
        etape->Annule(tDejaSignalees);
        tDejaSignalees.clear();
    });
    PrevoitPlace(m_restaurations);
    PrevoitPlace(tDejaSignalees, kSignalementsPrevus);
    const size_t nAvant = m_modifications.size();
    if (!etape->nExecute(m_modifications)) return false;
    Garde(std::move(annulation));
    PrevoitPlace(tDejaSignalees, m_modifications.size() - nAvant);
    return true;
}

void CCommandeEdition::Signale(uint32_t debut, uint32_t longueur, ENatureModification nature) {
    m_modifications.push_back({piGetHistoire(), debut, longueur, 0, nature});
}

void CCommandeEdition::SignaleTout(ENatureModification nature) {
    IDocument* document = m_bAUneHistoire ? Histoire().pclGetDocument() : nullptr;
    m_modifications.push_back({document, 0, kLongueurJusquALaFin, 0, nature});
}

void CCommandeEdition::SignaleTexte(uint32_t debut, uint32_t longueur, int32_t delta, bool bApresEtiquette,
                                    uint32_t nQueue) {
    const auto nature = longueur == 0 && delta > 0 ? ENatureModification::Insertion : ENatureModification::Remplacement;
    m_modifications.push_back({piGetHistoire(), debut, longueur, delta, nature});
    if (!m_bAUneHistoire) return;
    CSuiviSelection& suivi = *Histoire().pclGetSuiviSelection();
    const auto queue = static_cast<int32_t>(std::min(nQueue, longueur));
    Garde(suivi.NotifieModification({debut, static_cast<int32_t>(longueur) - queue, delta + queue, bApresEtiquette}));
    if (queue == 0) return;
    const auto apres = static_cast<uint32_t>(std::max<int64_t>(int64_t{debut} + longueur + delta, debut));
    Garde(suivi.NotifieModification({apres, queue, -queue}));
}

void CCommandeEdition::Absorbe(CCommandeEdition& suivante) {
    // The room is made before any record moves, so that running out of memory leaves each with its own command.
    PrevoitPlace(m_restaurations, suivante.m_restaurations.size());
    PrevoitPlace(m_modifications, suivante.m_modifications.size());
    for (auto& restauration : std::exchange(suivante.m_restaurations, {}))
        m_restaurations.push_back(std::move(restauration));
    m_modifications.insert(m_modifications.end(), suivante.m_modifications.begin(), suivante.m_modifications.end());
}

}  // namespace zo
