// diagram/editor/editor.cpp: the editor's life, its dealings with the host, its undo steps and its painting.
#include "diagram/editor/editor.h"

#include "diagram/drawing/diagram_drawing.h"
#include "diagram/drawing/marks.h"
#include "diagram/editor/absent_host.h"
#include "diagram/editor/grid.h"
#include "diagram/editor/mouse/interaction.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/library_collection.h"
#include "graphics/painting/painter_state.h"
#include "module/boundary.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

constinit CEcouteurAbsent gEcouteurAbsent;

/// How often the editor looks for the text layouts that other threads work on, in milliseconds.
constexpr uint32_t kAttenteMiseEnPage = 30;
/// From this level of restriction on, the host has a say on insertions.
constexpr uint32_t kNiveauInsertionRestreinte = 2;

class CRappelEditeur final : public CObjetRefCompte<IRappelMinuterie> {
public:
    CRappelEditeur(CEditeurDiagramme& editeur, std::function<void(CEditeurDiagramme&)> action)
        : m_editeur(&editeur), m_action(std::move(action)) {}

    /// The host's timer calls it, and nothing may be thrown back into it: a shortage is told to the host instead.
    void vExecute() override {
        SansException([&] {
            if (m_editeur) m_action(*m_editeur);
        });
    }

private:
    const Poignee<CEditeurDiagramme> m_editeur;
    const std::function<void(CEditeurDiagramme&)> m_action;
};

}  // namespace

CEditeurDiagramme::CEditeurDiagramme() : CEditeurDiagramme(nullptr) {}

CEditeurDiagramme::CEditeurDiagramme(CDiagramme& diagramme) : CEditeurDiagramme(&diagramme) {}

CEditeurDiagramme::CEditeurDiagramme(CDiagramme* diagramme)
    : m_pEcouteur(&gEcouteurAbsent),
      m_diagrammePossede(diagramme ? nullptr : Cree<CDiagramme>(this)),
      m_diagramme(diagramme ? *diagramme : *m_diagrammePossede),
      m_bibliotheques(Cree<CDiagCollectionBibliotheque>(this)),
      m_selection(Cree<CDiagSelection>(*this, static_cast<IEcouteurSelection&>(*this))),
      m_souris(std::make_unique<CInteractionSouris>(*this)) {}

CEditeurDiagramme::~CEditeurDiagramme() {
    // The language may still hold the diagram and the selection: a drag that the host never ended is taken back, and
    // leaves neither a provisional copy nor elements half-way in it. The host hears of it no more.
    m_pEcouteur = &gEcouteurAbsent;
    SansException([&] { m_souris->OublieOperations(); });
    InvalidePoignees();
}

CEditeurDiagramme* pclEditeurExistant(const CDiagramme& diagramme) {
    return dynamic_cast<CEditeurDiagramme*>(diagramme.pGetEditeur());
}

CEditeurDiagramme& pclGetEditeur(CDiagramme& diagramme) {
    if (!pclEditeurExistant(diagramme)) diagramme.AdopteEditeur(Cree<CEditeurDiagramme>(diagramme));
    return *pclEditeurExistant(diagramme);
}

// The host.

void CEditeurDiagramme::vSetEcouteur(IEcouteurEditeurDiagramme* ecouteur) {
    m_pEcouteur = ecouteur ? ecouteur : &gEcouteurAbsent;
    m_bMisesEnPageAttendues = false;  // The timer was the former listener's.
}

bool CEditeurDiagramme::bAUnHote() const {
    return m_pEcouteur != &gEcouteurAbsent;
}

void CEditeurDiagramme::DemarreMinuterie(uint32_t millisecondes, std::function<void(CEditeurDiagramme&)> action) {
    Hote().vDemarreMinuterie(millisecondes, Cree<CRappelEditeur>(*this, std::move(action)));
}

bool CEditeurDiagramme::bLectureSeule() const {
    return m_diagramme.bLectureSeule() || Hote().nGetRestriction() != 0;
}

bool CEditeurDiagramme::bInsertionInterdite() const {
    return m_diagramme.bLectureSeule() ||
           (Hote().nGetRestriction() != 0 && Hote().nGetNiveauRestriction() >= kNiveauInsertionRestreinte &&
            Hote().vbStyleMemorise());
}

bool CEditeurDiagramme::bSoumetModification(CDiagForme* element, EModificationDiagramme genre,
                                            const CCommandeDiagramme& etape) {
    if (Hote().vbAccepteModification(element, {genre}, -1)) return true;
    // Only while the refused step is the last change: the host's code may have undone it already, or made changes of
    // its own since, as steps or in its open scope, whose undo gives back the diagram as the refused step left it.
    // Another step taken back in its place, or this one beneath them, would leave the history leading to states that
    // never were.
    if (m_pile.pclDerniereAppliquee() == &etape && !m_portee.bEnAttente()) bAnnuleEtape();
    return false;
}

bool CEditeurDiagramme::bSoumetInsertion(CDiagForme& element, CCommandeDiagramme& commande) {
    if (Hote().vbAccepteInsertion(element)) return true;
    // Only while the addition is the last change, as for a refused modification: beneath the host's own changes, taken
    // since as steps or in a scope, it would take away what they kept of the elements, such as the points of a link.
    try {
        if (m_portee.pclDerniere() == &commande) {
            m_portee.bOublie(commande);
            commande.vAnnule();
            // It may have been all that the scope held, which the host was told could be undone.
            if (!m_portee.bEnAttente()) Hote().vEtatAnnulationModifie(false);
        } else if (!m_portee.bEnAttente() && m_pile.pclDerniereAppliquee() == &commande) {
            m_pile.bOublie(commande);
            commande.vAnnule();
            Hote().vEtatAnnulationModifie(false);
        }
    } catch (...) {
        // Taken back in part or not at all, with no step left to hold it, the addition leaves the earlier steps
        // unfit for the diagram.
        OublieHistorique();
        throw;
    }
    return false;
}

// The selection.

void CEditeurDiagramme::vElementModifie(CDiagForme& element, bool bRetire, bool bNotifie) {
    CSuiteModification suite;
    // A removal is told once the element is out, and its drawn area no longer holds the marks that it showed.
    suite([&] { bRetire ? m_vue.InvalideElementMarque(element) : m_vue.InvalideElement(element); });
    suite([&] { Hote().vSelectionModifiee(); });
    const Ref<CDiagForme> garde(&element);
    if (!bRetire && bNotifie) SoumetSelection({&garde, 1});
    suite.Termine();
}

void CEditeurDiagramme::vListeModifiee(const ListeElements& elements, bool bRetire, bool bNotifie) {
    CSuiteModification suite;
    suite([&] { Hote().vSelectionModifiee(); });
    for (const auto& element : elements)
        suite([&] { bRetire ? m_vue.InvalideElementMarque(*element) : m_vue.InvalideElement(*element); });
    if (!bRetire && bNotifie) SoumetSelection(elements);
    suite.Termine();
}

void CEditeurDiagramme::vSelectionRemplacee() {
    m_vue.NotifieTailleVue();
    Hote().vSelectionModifiee();
}

void CEditeurDiagramme::SoumetSelection(std::span<const Ref<CDiagForme>> ajoutes) {
    // The host is asked of each whatever fails on the way, and one that it refuses leaves at once: taking out one
    // element needs no memory.
    CSuiteModification suite;
    for (const auto& element : ajoutes) {
        if (!Hote().vbAccepteSelection(*element))
            suite([&] { m_selection->RetireElementSelection(*element, EDemandeur::Programme); });
    }
    suite.Termine();
}

// Undo.

void CEditeurDiagramme::AbandonneGlisser() {
    m_souris->AbandonneOperation();
    // What was hovered was found in the diagram before the step: a press would start it on what the step has moved.
    m_souris->OublieSurvol();
    // The provisional copy of a library's model is in no step: the step would keep it, and its undo bring it back.
    m_souris->InterromptGlisserModele();
}

void CEditeurDiagramme::ExecuteEtEmpileCommande(Ref<CCommandeDiagramme> commande) {
    // What is being typed in place was typed before: a step of its own comes first, with what an open scope gathered
    // before it.
    m_editionTexte.bConsigneSaisie();
    // What an open scope has gathered comes before: recorded after this step, its undo would give back the elements
    // as they were before this one too, and this one's undo then bring back a state between the two.
    m_portee.EnregistreEnAttente();
    // Room is made first, so that a command once applied is always recorded.
    m_pile.PrepareEmpilement();
    try {
        // An undo that the host's code asked for on the way would take back the step before, whose elements this one
        // may have taken in already, and which its own undo would then bring back with no step to take them out.
        const CValeurTemporaire enCours(m_bEtapeEnCours, true);
        commande->vApplique();
    } catch (...) {
        // Applied in part, it leaves the earlier steps unfit for the diagram.
        OublieHistorique();
        throw;
    }
    EnregistreCommande(std::move(commande));
}

void CEditeurDiagramme::EnregistreCommande(Ref<CCommandeDiagramme> commande) {
    try {
        m_pile.EmpileCommande(commande);
    } catch (...) {
        // The step may hold what a scope gathered, which is no longer the scope's and which the host was told that it
        // could undo: the host hears that it is gone, whatever the stack held.
        OublieEtapes();
        SignaleOubli();
        throw;
    }
    Hote().vEtatAnnulationModifie(commande->vbIndicateurHote());
}

void CEditeurDiagramme::OublieHistorique() noexcept {
    const bool bAvait = m_portee.bEnAttente() || m_pile.bPeutAnnuler() || m_pile.bPeutRefaire();
    OublieEtapes();
    // The host offers the steps that it was told of: it hears that they are gone, though memory may have run out on
    // the way here. A notification that fails for want of memory is lost; the failure that brought us here goes on.
    if (bAvait) SignaleOubli();
}

void CEditeurDiagramme::SignaleOubli() noexcept {
    try {
        Hote().vEtatAnnulationModifie(false);
    } catch (...) {
    }
}

void CEditeurDiagramme::OublieEtapes() noexcept {
    m_portee.OublieCommandes();
    m_pile.OublieHistorique();
}

bool CEditeurDiagramme::vbAnnule() {
    // An undo that cannot be made leaves an open scope whole, the typing going on, and the host unbothered.
    if (!vbPeutAnnuler()) return false;
    // What is being typed in place is a step too, and the last one: the undo takes it back, and the steps before it
    // find the text that they left. A text that the host refuses is taken back already.
    if (!m_editionTexte.bTermineEditionTexte()) return true;
    // So is what an open scope has gathered: the steps below it do not know of its changes.
    if (!vbPeutAnnuler()) return false;
    m_portee.EnregistreEnAttente();
    m_souris->OublieOperations();
    return bAnnuleEtape();
}

bool CEditeurDiagramme::bAnnuleEtape() {
    // The last recorded step: what an open scope holds is none yet, and the host's code may gather some in a veto.
    if (bLectureSeule() || !m_pile.bPeutAnnuler()) return false;
    if (!bJoueEtape(&CPileAnnulation::bAnnule)) return false;
    DeselectionneHorsDiagramme();
    Hote().vEtatAnnulationModifie(false);
    return true;
}

bool CEditeurDiagramme::bJoueEtape(bool (CPileAnnulation::*etape)(const CDiagramme&)) {
    bool bJouee = false;
    {
        // The stack already counts the step as played: an undo or a redo that the host's code asked for on the way
        // would take back or make again this very step half-way through, and the rest of it then leave the diagram
        // with changes that no step holds.
        const CValeurTemporaire enCours(m_bEtapeEnCours, true);
        try {
            bJouee = (m_pile.*etape)(m_diagramme);
        } catch (...) {
            // Replayed in part, the step may have taken out selected elements all the same. The stack has dropped
            // every step with it, which the host stops offering.
            CSuiteModification suite;
            suite([&] { DeselectionneHorsDiagramme(); });
            suite([&] { Hote().vEtatAnnulationModifie(false); });
            throw;
        }
    }
    if (bJouee) return true;
    // An element or a point that the step would bring in has joined another diagram, whose history holds it there:
    // taking it out would leave that history leading to states that never were, and leaving it would make this one do
    // so (a point would be in two lists). This history goes, as after any change that it does not hold. The part of a
    // step of several changes that played before has been played back, which may have changed the selection: the
    // host hears of it once the history is gone.
    OublieEtapes();
    DeselectionneHorsDiagramme();
    Hote().vEtatAnnulationModifie(false);
    return false;
}

void CEditeurDiagramme::DeselectionneHorsDiagramme() {
    // A step that gives a group back its former state takes out what was added to it since, selected or not. Taking
    // out one element needs no memory, so that none of them stays whatever fails.
    CSuiteModification suite;
    const auto bSorti = [&](const Ref<CDiagForme>& element) { return element->vpclGetDiagramme() != &m_diagramme; };
    for (size_t avant = SIZE_MAX; avant != m_selection->nGetNombreElements();) {
        avant = m_selection->nGetNombreElements();
        const auto sorti = std::ranges::find_if(m_selection->Elements(), bSorti);
        if (sorti == m_selection->Elements().end()) break;
        const Ref<CDiagForme> element = *sorti;
        suite([&] { m_selection->RetireElementSelection(*element, EDemandeur::Programme); });
    }
    suite.Termine();
}

bool CEditeurDiagramme::vbRefait() {
    // Nothing is redone while an open scope holds changes, or a text is being typed in place, which a step redone over
    // them would take back unrecorded: the scope stays whole, the typing goes on, and the host hears nothing.
    if (!vbPeutRefaire()) return false;
    m_editionTexte.TermineEditionTexte();
    if (!vbPeutRefaire()) return false;
    m_souris->OublieOperations();
    if (!bJoueEtape(&CPileAnnulation::bRefait)) return false;
    DeselectionneHorsDiagramme();
    Hote().vEtatAnnulationModifie(false);
    return true;
}

void CEditeurDiagramme::MarqueSauvegarde() {
    // What is being typed in place and what an open scope has gathered are in the file: the steps that hold them must
    // lie below the saved one, or their undo would lead away from the file to a diagram that says it is unmodified.
    bool bTexteGarde = true;
    try {
        bTexteGarde = m_editionTexte.bConsigneSaisie();
        m_portee.EnregistreEnAttente();
    } catch (const std::bad_alloc&) {
        // The history is gone, and the diagram is the one saved.
    }
    m_pile.MarqueSauvegarde();
    // A text that the host refuses has gone back to what the file does not hold.
    if (!bTexteGarde) m_pile.OublieSauvegarde();
}

void CEditeurDiagramme::ReinitialiseApresChargement() {
    // The content is replaced already: whatever fails on the way, nothing of the old one stays edited, dragged,
    // undoable or selected.
    CSuiteModification suite;
    suite([&] { m_editionTexte.Abandonne(); });
    suite([&] { m_souris->OublieOperations(); });
    m_pile.ViderPileAnnulation();
    if (!m_selection->bVide()) {
        suite([&] {
            try {
                m_selection->VideSelection();
            } catch (...) {
                suite.Retient();
                m_selection->OublieElements();
                Hote().vSelectionModifiee();
            }
        });
    }
    suite([&] { m_vue.RevientALOrigine(); });
    // As after an undo: the steps that the host offered, and the modification that it showed, are gone.
    suite([&] { Hote().vEtatAnnulationModifie(false); });
    suite.Termine();
}

// Painting.

void CEditeurDiagramme::vDessine(IPeintre& peintre) {
    const CTransformation2D ecran = m_vue.GetMatriceEcran();
    const CXRect client{0, 0, m_vue.GetTaille().largeur, m_vue.GetTaille().hauteur};
    const CSauvegardeEtatPeintre etat(peintre);
    peintre.vClipRectangle(client, EClippingMode::Intersection);
    if (!DessineDiagramme(m_diagramme, {.peintre = peintre, .transformation = ecran}, EnReels(client)))
        AttendMisesEnPage();
    if (bLectureSeule()) return;

    const bool bSaisie = m_editionTexte.bEditeurBrutOuvert();
    m_souris->DessineGuides(peintre);
    DessineSurbrillanceSelection(
        *m_selection, peintre, ecran,
        {.bMasquePoignees = !bSaisie && m_souris->bDeplacementEnCours(), .bDessineCadres = !bSaisie});
    m_souris->DessineRectangleSelection(peintre);
}

void CEditeurDiagramme::AttendMisesEnPage() {
    if (std::exchange(m_bMisesEnPageAttendues, true)) return;
    try {
        DemarreMinuterie(kAttenteMiseEnPage, [](CEditeurDiagramme& editeur) {
            editeur.m_bMisesEnPageAttendues = false;
            if (!bLivreMisesEnPage(editeur.m_diagramme)) editeur.AttendMisesEnPage();
        });
    } catch (...) {
        // No timer will clear it: the next painting asks again.
        m_bMisesEnPageAttendues = false;
        throw;
    }
}

void CEditeurDiagramme::DessineGrille(IPeintre& peintre, const CTransformation2D& transformation) {
    if (const STAffichageDiagramme& affichage = m_vue.Affichage(); affichage.grille)
        zo::DessineGrille({m_diagramme, peintre, transformation, vGetRectangleVisible()}, affichage.grilleDiagonale);
}

void CEditeurDiagramme::DessineBordsPages(IPeintre& peintre, const CTransformation2D& transformation) {
    if (m_vue.Affichage().pages) zo::DessineBordsPages({m_diagramme, peintre, transformation, vGetRectangleVisible()});
}

}  // namespace zo
