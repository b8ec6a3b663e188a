// diagram/commands/element_state.cpp: the one command behind every setter: a snapshot of an element, and its change.
#include "diagram/commands/element_state.h"

#include <algorithm>
#include <any>

#include "diagram/model/elements/element.h"
#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"

namespace zo {

void AbandonneGlisser(const CDiagForme& element) {
    if (IEditeurModele* editeur = element.pclGetEditeurElement()) editeur->AbandonneGlisser();
}

void TermineEditionDans(const CDiagForme& element) {
    if (IEditeurModele* editeur = element.pclGetEditeurElement()) editeur->TermineEditionDans(element);
}

void ConsigneEditionDans(const CDiagForme& element) {
    if (IEditeurModele* editeur = element.pclGetEditeurElement()) editeur->ConsigneEditionEnCours(element);
}

CInstantaneElement::CInstantaneElement(CDiagForme& element) : m_element(&element) {
    AbandonneGlisser(element);
    ConsigneEditionDans(element);
    CFluxMemoire flux;
    CArchiveDiagramme archive(flux, ESensArchive::Ecriture, &m_objets);
    element.bSerialiseElement(archive);
    archive.bConclut(nullptr);  // A tree too deep to be read back keeps nothing, and its restore changes nothing.
    m_octets.assign(flux.GetOctets().begin(), flux.GetOctets().end());
    m_liens.Capture(element);
    // Those that the ends of links only name are none of the lists that the restore fills.
    element.PourChaqueElement([&](CDiagForme& membre) {
        m_membres.push_back(&membre);
        for (const auto& point : membre.PointsDAttache()) m_pointsDAttache.emplace_back(point, &membre);
        if (const CDiagLien* lien = membre.vpclCommeLien())
            for (const auto& point : lien->PointsDePassage()) m_pointsDePassage.emplace_back(point, &membre);
    });
}

void CInstantaneElement::Restaure() {
    // The index belongs to the order of the parent, which is not restored here.
    const int32_t index = m_element->nGetIndex();
    CFluxMemoire flux(m_octets);
    CArchiveDiagramme archive(flux, ESensArchive::Lecture, &m_objets);
    m_element->bSerialiseElement(archive);
    m_element->SetIndex(index);
    m_element->vApresChargement();
    // Before the links move, for each of them takes the page count anew.
    m_element->NotifieModificationElement(EMoment::Apres);
    m_element->PourChaqueElement([](CDiagForme& element) {
        element.InvalideElementMode(EModeBoite::Dessin);  // It may lie outside its group's box.
        element.RecalculeLiensPointsDAttache();
    });
    m_liens.Restaure();
    if (IEditeurModele* editeur = m_element->pclGetEditeurElement()) editeur->MetAJourDefilementSiBesoin();
}

bool CInstantaneElement::bRamene(const CDiagForme& element) const {
    return std::ranges::count(m_membres, &element) > 0;
}

bool CInstantaneElement::bTientAilleurs(const CDiagramme* diagramme, std::span<const CInstantaneElement> etape) const {
    // A child in no diagram, alone or in a group of none, is in no history: the restore takes it back from there.
    const auto bAilleurs = [&](const Ref<CDiagForme>& element) {
        const CDiagramme* sien = element->vpclGetDiagramme();
        return sien && sien != diagramme;
    };
    if (bAilleurs(m_element)) return true;
    const bool bEnfantAilleurs = std::ranges::any_of(m_objets, [&](const std::any& objet) {
        const auto* enfants = std::any_cast<std::vector<Ref<CDiagForme>>>(&objet);
        return enfants && std::ranges::any_of(*enfants, bAilleurs);
    });
    // The restore puts the points of the lists back: one that another list holds now, outside the diagram, would be
    // in two. Not when the step puts that list back too, as it was when its elements were taken: the language may have
    // moved the point between two elements that one step took out. A child that a group of the step took since is
    // none of those: the restore takes it out of the group, with its lists as they are.
    const auto bRevient = [&](const CDiagForme& tenant) {
        return std::ranges::any_of(etape,
                                   [&](const CInstantaneElement& instantane) { return instantane.bRamene(tenant); });
    };
    const auto bPointAilleurs = [&](const CDiagForme* tenant, const CDiagForme* sien) {
        return tenant && tenant != sien && tenant->vpclGetDiagramme() != diagramme && !bRevient(*tenant);
    };
    const auto bAncreAilleurs = [&](const auto& tenu) {
        return bPointAilleurs(tenu.first->pclGetElementTenant(), tenu.second);
    };
    const auto bPassageAilleurs = [&](const auto& tenu) {
        return bPointAilleurs(tenu.first->pclGetLienTenant(), tenu.second);
    };
    return bEnfantAilleurs || std::ranges::any_of(m_pointsDAttache, bAncreAilleurs) ||
           std::ranges::any_of(m_pointsDePassage, bPassageAilleurs);
}

bool CCommandeEtatElement::vbRejouable(const CDiagramme& diagramme) const {
    return !m_avant.bTientAilleurs(&diagramme) && !(m_apres && m_apres->bTientAilleurs(&diagramme));
}

void CCommandeEtatElement::vApplique() {
    const CModificationElement modification(m_avant.Element());
    if (m_apres)
        m_apres->Restaure();
    else
        m_changement(m_avant.Element());
}

void CCommandeEtatElement::vAnnule() {
    // Every later step has been undone, so the element is as the change left it. A shortage here changes nothing.
    if (m_refait == ERefait::ALIdentique && !m_apres) m_apres.emplace(m_avant.Element());
    const CModificationElement modification(m_avant.Element());
    m_avant.Restaure();
}

void ExecuteModificationEtat(CPorteeModification& portee, CDiagForme& element, ChangementElement changement,
                             bool bIndicateurHote, ERefait refait) {
    if (portee.bEnregistre())
        return portee.ExecuteCommande(
            Cree<CCommandeEtatElement>(element, std::move(changement), bIndicateurHote, refait));
    const CModificationElement modification(element);
    changement(element);
}

void ExecuteModificationEtat(CDiagForme& element, ChangementElement changement, ERefait refait) {
    ExecuteModificationEtat(element.pclGetPorteeModification(), element, std::move(changement), false, refait);
}

void ExecuteAvecAnnulation(CDiagForme& element, std::function<void()> applique, std::function<void()> annule,
                           std::function<bool(const CDiagramme&)> rejouable) {
    CPorteeModification& portee = element.pclGetPorteeModification();
    IEditeurModele* editeur = element.pclGetEditeurElement();
    if (!portee.bEnregistre() || !editeur) return applique();
    portee.ExecuteCommande(
        Cree<CCommandeFonctions>(*editeur, std::move(applique), std::move(annule), std::move(rejouable)));
}

}  // namespace zo
