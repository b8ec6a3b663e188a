// diagram/editor/editor_document.cpp: how the host loads and stores the editor's diagram, and reaches its objects.
#include "diagram/editor/editor.h"
#include "diagram/editor/libraries.h"
#include "diagram/model/archive.h"
#include "diagram/model/library_collection.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

EFormeSelection eFormeSelection(bool bParReference) {
    return bParReference ? EFormeSelection::References : EFormeSelection::Elements;
}

}  // namespace

Ref<IElementVM> CEditeurDiagramme::piGetDiagramme() {
    return Ref(&m_diagramme);
}

Ref<IElementVM> CEditeurDiagramme::piGetSelection() {
    return m_selection;
}

Ref<IElementVM> CEditeurDiagramme::piGetBibliotheques() {
    return m_bibliotheques;
}

Ref<IElementVM> CEditeurDiagramme::piGetMiseEnPage() {
    return Ref(&m_diagramme.MiseEnPage());
}

Ref<IElementVM> CEditeurDiagramme::piGetElement(int32_t position) {
    const ListeElements& elements = m_diagramme.Racine().Enfants();
    return position >= 0 && position < std::ssize(elements) ? elements[position] : nullptr;
}

void CEditeurDiagramme::ChargeBibliothequesIntegrees(IVMHote* vm) {
    zo::ChargeBibliothequesIntegrees(*this, vm);
}

bool CEditeurDiagramme::vbSauveBibliotheques(std::vector<CFluxMemoire>& flux) {
    return bSauveBibliotheques(*m_bibliotheques, flux);
}

void CEditeurDiagramme::vNouveauDiagramme() {
    m_diagramme.Vide();
    CentrePage();
}

bool CEditeurDiagramme::vbChargeFichier(const char16_t* chemin, IVMHote* vm, CXError& erreur) {
    return m_diagramme.bChargeDiagramme(chemin, vm, erreur);
}

void CEditeurDiagramme::vChargeDepuisOctets(std::span<const uint8_t> octets, std::u16string_view chemin) {
    if (CXError erreur; !m_diagramme.bChargeDepuisOctets(octets, chemin, erreur))
        return Hote().vSignaleErreur(erreur.sGetMessage());
    CentrePage();
    SignaleCheminDocument(chemin);
}

bool CEditeurDiagramme::vbChargeDepuisDiagramme(IElementVM& objet, IVMHote*) {
    const CDiagramme* source = pclObjetDe<CDiagramme>(&objet);
    if (!source) return false;
    m_diagramme.CopieDepuis(*source);
    CentrePage();
    SignaleCheminDocument({});
    return true;
}

bool CEditeurDiagramme::vbLitDiagramme(CFluxMemoire& flux, CXError& erreur) {
    return m_diagramme.bLitDiagramme(flux, erreur);
}

bool CEditeurDiagramme::vbEcritAvecSelection(CFluxMemoire& flux, bool bParReference) {
    // As for a save: what a drag under way has changed is in no step, and the selection may be the link it draws.
    AbandonneGlisser();
    // Whole or absent: a write that fails, or that memory runs out for, leaves the caller's stream as it was, with
    // what followed its position, and the next write where the caller had it.
    CRepriseFlux reprise(flux);
    try {
        if (m_diagramme.bEcritDiagramme(flux) &&
            m_selection->bEcritSelection(flux, eFormeSelection(bParReference), m_diagramme.Racine()))
            return true;
    } catch (...) {
        reprise.Reprend();
        throw;
    }
    reprise.Reprend();
    return false;
}

bool CEditeurDiagramme::vbLitAvecSelection(CFluxMemoire& flux, bool bParReference) {
    // Whole or absent: a selection that cannot be read leaves the diagram, its steps and its selection as they were,
    // as a body that cannot be read does. The elements that it names are those that the diagram then takes.
    CXError erreur;
    CDiagSelection lue;
    if (!m_diagramme.bLitDiagramme(flux, erreur, [&](const CDiagGroupe& racine) {
            return lue.bLitSelection(flux, eFormeSelection(bParReference), racine, &erreur);
        }))
        return false;
    // Whole elements come back as copies that the diagram does not hold, and only what it holds may be selected: they
    // are read past, and nothing is selected.
    if (!bParReference || lue.bVide()) return true;
    m_selection->AjouteLus(lue.Elements());
    // A read tells nobody: the host hears of what it selects as of a selection replaced.
    m_selection->SignaleSelectionRemplacee();
    return true;
}

}  // namespace zo
