// diagram/model/selection.cpp: an ordered set of elements: the editor's, a command's or the clipboard's.
#include "diagram/model/selection.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>

#include "diagram/model/change_sequel.h"
#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"

namespace zo {
namespace {

constexpr uint32_t kSignatureSelection = 0xEB457A4F;
constexpr STVersionsBloc kVersionsSelection{271001, 271001, 271101};
/// A kind and a position.
constexpr size_t kTailleMinElement = 8;

/// A position that names nothing gives nothing, and is no failure.
Ref<CDiagForme> pclEchangeReference(CArchiveDiagramme& archive, const CDiagForme* element, const CDiagGroupe& racine) {
    ETypeForme type = element ? element->vnGetType() : ETypeForme::Forme;
    uint32_t position = element ? static_cast<uint32_t>(racine.nGetPosition(*element).value_or(UINT32_MAX)) : 0;
    archive.Echange(type, position);
    return position < racine.Enfants().size() ? racine.Enfants()[position] : nullptr;
}

bool bSerialiseSelection(CArchiveDiagramme& archive, ListeElements& elements, EFormeSelection forme,
                         const CDiagGroupe& racine) {
    uint32_t signature = kSignatureSelection;
    archive.Echange(signature);
    if (!archive.Flux().bExige(signature == kSignatureSelection)) return false;
    CBlocVersion bloc(archive, kVersionsSelection);
    elements.resize(archive.nEchangeCompte(elements.size(), kTailleMinElement));
    for (Ref<CDiagForme>& element : elements) {
        if (forme == EFormeSelection::References) {
            element = pclEchangeReference(archive, element.get(), racine);
        } else {
            element = pclEchangeTypeElement(archive, element.get());
            if (!element || !element->bSerialiseElement(archive)) return false;
        }
    }
    return bloc.bTermineBlocVersion();
}

}  // namespace

CDiagSelection::CDiagSelection() = default;
CDiagSelection::CDiagSelection(IEditeurModele& editeur, IEcouteurSelection& ecouteur)
    : m_editeur(&editeur), m_ecouteur(&ecouteur, &editeur) {}
CDiagSelection::~CDiagSelection() = default;

bool CDiagSelection::bSelectionDeplacable() const {
    return std::ranges::any_of(m_elements, [](const auto& element) {
        return element->vbPeutDeplacer() && element->bAutorise(EAction::Deplacer);
    });
}

ListeElements CDiagSelection::RecupereElementsAutorises(EAction action, EDescendance portee) const {
    ListeElements elements;
    for (const auto& element : m_elements) {
        if (!element->bAutorise(action)) continue;
        if (portee == EDescendance::AvecEnfants)
            element->PourChaqueElement([&](CDiagForme& membre) { elements.emplace_back(&membre); });
        else
            elements.push_back(element);
    }
    return elements;
}

bool CDiagSelection::bInsere(CDiagForme& element, EDemandeur demandeur) {
    if (demandeur == EDemandeur::Utilisateur && !element.bAutorise(EAction::Selectionner)) return false;
    if (bContient(element)) return false;
    AjouteTel(element);
    return true;
}

void CDiagSelection::AjouteTel(CDiagForme& element) {
    // The list first, whose last entry can be taken back without fail: a shortage leaves the list and the set agreed.
    m_elements.emplace_back(&element);
    try {
        m_presents.insert(&element);
    } catch (...) {
        m_elements.pop_back();
        throw;
    }
}

void CDiagSelection::RetireDepuis(size_t nombre) {
    for (size_t i = nombre; i < m_elements.size(); ++i) m_presents.erase(m_elements[i].get());
    m_elements.erase(m_elements.begin() + std::ptrdiff_t(nombre), m_elements.end());
}

size_t CDiagSelection::nAjouteElement(CDiagForme& element, EDemandeur demandeur) {
    const Ref<CDiagForme> garde(&element);
    if (bInsere(element, demandeur) && m_ecouteur)
        m_ecouteur->vElementModifie(element, false, demandeur == EDemandeur::Utilisateur);
    return m_elements.size();
}

void CDiagSelection::AjouteElements(const ListeElements& elements, EDemandeur demandeur) {
    const ListeElements copie = elements;
    // All or none, for the listener hears of all or of none.
    const size_t avant = m_elements.size();
    try {
        for (const auto& element : copie) bInsere(*element, demandeur);
    } catch (...) {
        RetireDepuis(avant);
        throw;
    }
    if (m_ecouteur) m_ecouteur->vListeModifiee(copie, false, demandeur == EDemandeur::Utilisateur);
}

void CDiagSelection::SelectionneSeul(CDiagForme& element, EDemandeur demandeur) {
    VideEtAjoute({Ref<CDiagForme>(&element)}, demandeur);
}

void CDiagSelection::VideEtAjoute(const ListeElements& elements, EDemandeur demandeur) {
    // The new content is made whole before the old one goes: a shortage leaves the selection as it was.
    ListeElements ajoutes;
    std::unordered_set<const CDiagForme*> presents;
    for (const auto& element : elements) {
        if (demandeur == EDemandeur::Utilisateur && !element->bAutorise(EAction::Selectionner)) continue;
        if (presents.insert(element.get()).second) ajoutes.push_back(element);
    }
    const ListeElements annonces = ajoutes;
    const ListeElements anciens = std::exchange(m_elements, std::move(ajoutes));
    m_presents = std::move(presents);
    if (!m_ecouteur) return;
    // The removal of what it held is told as emptying it tells it, then each one added, as its own addition would
    // tell it; the listener may take some back.
    CSuiteModification suite;
    suite([&] { m_ecouteur->vListeModifiee(anciens, true, false); });
    for (const auto& element : annonces)
        suite([&] { m_ecouteur->vElementModifie(*element, false, demandeur == EDemandeur::Utilisateur); });
    suite.Termine();
}

void CDiagSelection::RetireElementSelection(CDiagForme& element, EDemandeur demandeur) {
    // Without memory: the editor takes out so what its host refuses, and a shortage must not leave that selected.
    if (!bContient(element)) return;
    const Ref<CDiagForme> garde(&element);
    m_presents.erase(&element);
    std::erase_if(m_elements, [&](const auto& entree) { return entree.get() == &element; });
    // Told once it is out, so that what the listener and its host read of the selection is what it now holds.
    if (m_ecouteur) m_ecouteur->vElementModifie(element, true, demandeur == EDemandeur::Utilisateur);
}

void CDiagSelection::RetireElementsEtContenus(const ListeElements& elements, EDemandeur demandeur) {
    Retire(RetraitElementsEtContenus(elements), demandeur);
}

CDiagSelection::STRetrait CDiagSelection::RetraitElementsEtContenus(const ListeElements& elements) const {
    std::unordered_set<const CDiagForme*> sortants;
    for (const auto& element : elements) sortants.insert(element.get());
    ListeElements dedans;
    for (const auto& selectionne : m_elements) {
        for (const CDiagForme* membre = selectionne.get(); membre; membre = membre->pclGetParent()) {
            if (sortants.contains(membre)) {
                dedans.push_back(selectionne);
                break;
            }
        }
    }
    return Retrait(dedans);
}

CDiagSelection::STRetrait CDiagSelection::Retrait(const ListeElements& elements) const {
    STRetrait retrait;
    for (const auto& element : elements) {
        if (bContient(*element) && retrait.retires.insert(element.get()).second) retrait.annonces.push_back(element);
    }
    return retrait;
}

void CDiagSelection::RetireElementsSelection(const ListeElements& elements, EDemandeur demandeur) {
    // All that memory is needed for first, so that the listener hears only of removals that are made.
    Retire(Retrait(elements), demandeur);
}

void CDiagSelection::Retire(STRetrait retrait, EDemandeur demandeur) {
    // What is still selected; erasing from the set takes no memory.
    std::erase_if(retrait.retires, [&](const CDiagForme* element) { return !bContient(*element); });
    if (retrait.retires.empty()) return;
    for (const CDiagForme* element : retrait.retires) m_presents.erase(element);
    std::erase_if(m_elements, [&](const auto& element) { return retrait.retires.contains(element.get()); });
    // Told once they are out, as a removal of one is.
    if (!m_ecouteur) return;
    CSuiteModification suite;
    for (const auto& element : retrait.annonces) {
        if (retrait.retires.contains(element.get()))
            suite([&] { m_ecouteur->vElementModifie(*element, true, demandeur == EDemandeur::Utilisateur); });
    }
    suite.Termine();
}

void CDiagSelection::VideSelection() {
    // Told once it is empty, as a removal of one is; the list is the listener's for the call.
    const ListeElements anciens = std::exchange(m_elements, {});
    m_presents = {};
    if (m_ecouteur) m_ecouteur->vListeModifiee(anciens, true, false);
}

void CDiagSelection::VideEtNotifieSelection() {
    if (bVide()) return;
    VideSelection();
    if (m_ecouteur) m_ecouteur->vSelectionVidee();
}

void CDiagSelection::Remplace(ListeElements elements) {
    // Made whole before anything is replaced. A new set, for `clear` would walk the buckets of the largest selection.
    std::unordered_set<const CDiagForme*> presents;
    for (const auto& element : elements) presents.insert(element.get());
    m_elements = std::move(elements);
    m_presents = std::move(presents);
}

void CDiagSelection::CopieSelection(const ListeElements& source) {
    Remplace(source);
    SignaleSelectionRemplacee();
}

void CDiagSelection::CopieSelectionClones(const ListeElements& source) {
    ListeElements clones;
    for (const auto& element : source) {
        if (Ref<CDiagForme> clone = element->pclCloneElement()) clones.push_back(std::move(clone));
    }
    CopieSelection(clones);
}

void CDiagSelection::AffecteSelection(const CDiagSelection& source) {
    // An editor's own selection stays its own, or the editor would no longer hear of it. It takes only what its
    // diagram holds: what the editor selects it changes, in its own history.
    if (bSelectionEditeur()) {
        ListeElements propres;
        std::ranges::copy_if(source.m_elements, std::back_inserter(propres),
                             [&](const auto& element) { return element->pclGetEditeurElement() == m_editeur.get(); });
        return VideEtAjoute(propres, EDemandeur::Programme);
    }
    VideEtAjoute(source.m_elements, EDemandeur::Programme);
    m_editeur = source.m_editeur;
    m_ecouteur = source.m_ecouteur;
}

bool CDiagSelection::bSelectionEditeur() const {
    return m_editeur && &m_editeur->Selection() == this;
}

void CDiagSelection::AbandonneGlisser(EAction action) const {
    if (std::ranges::none_of(m_elements, [=](const auto& element) { return element->bAutorise(action); })) return;
    if (m_editeur) m_editeur->AbandonneGlisser();
    // The editor of an element that forbids the change keeps its drag, as that element keeps what it holds.
    for (const auto& element : ListeElements(m_elements)) {
        if (element->bAutorise(action)) zo::AbandonneGlisser(*element);
    }
}

bool CDiagSelection::bTientLien(EAction action) const {
    return std::ranges::any_of(m_elements,
                               [=](const auto& element) { return element->bEstLien() && element->bAutorise(action); });
}

bool CDiagSelection::bGardeApresGlisser(EAction action, EDescendance portee, const GardeElement& bGarde) const {
    const auto bGardeTout = [&] { return std::ranges::all_of(RecupereElementsAutorises(action, portee), bGarde); };
    if (bGardeTout()) return true;
    AbandonneGlisser(action);
    return bGardeTout();
}

void CDiagSelection::ModifieElements(EAction action, EDescendance portee, const ChangementElement& changement,
                                     const GardeElement& bGarde, const ChangementElement& siGarde) {
    AbandonneGlisser(action);
    if (bVide()) return;
    {
        const ListeElements elements = RecupereElementsAutorises(action, portee);
        // Each element changes in the history of the diagram that holds it now, as its own setters change it: the
        // language's selection may hold elements that have moved to another diagram since it was assigned. Each
        // history takes the change as one step. What is gathered makes it a step of several, whatever number of them
        // lacks the value: the host hears of it as of one, and a history in which none changes records nothing.
        std::vector<CPorteeModification*> portees;
        for (const auto& element : elements) {
            CPorteeModification* sienne = &element->pclGetPorteeModification();
            if (std::ranges::find(portees, sienne) == portees.end()) portees.push_back(sienne);
        }
        std::deque<CGardePortee> uneSeuleEtape;
        if (elements.size() > 1)
            for (CPorteeModification* sienne : portees) uneSeuleEtape.emplace_back(*sienne);
        // Each is compared in its turn, once those before it have changed: a group's new size scales a member that
        // held it, which then lacks it again, and an element that is gathered twice holds the value the second time.
        // What those that hold it take follows the last change before them in their history, so that a redo gives it
        // to them again, in the same order.
        std::vector<std::pair<CPorteeModification*, std::shared_ptr<ListeElements>>> suivants;
        for (const auto& element : elements) {
            CPorteeModification& sienne = element->pclGetPorteeModification();
            const auto dernier = std::ranges::find(suivants, &sienne, &decltype(suivants)::value_type::first);
            if (bGarde && bGarde(element)) {
                if (!siGarde) continue;
                if (dernier != suivants.end()) dernier->second->push_back(element);
                siGarde(*element);
                continue;
            }
            if (!siGarde) {
                ExecuteModificationEtat(sienne, *element, changement, true);
                continue;
            }
            auto apres = std::make_shared<ListeElements>();
            if (dernier != suivants.end())
                dernier->second = apres;
            else
                suivants.emplace_back(&sienne, apres);
            ExecuteModificationEtat(
                sienne, *element,
                [=](CDiagForme& cible) {
                    changement(cible);
                    for (const auto& suivant : *apres) siGarde(*suivant);
                },
                true);
        }
    }
    SignaleSelectionRemplacee();
}

void CDiagSelection::SignaleSelectionRemplacee() {
    if (m_ecouteur) m_ecouteur->vSelectionRemplacee();
}

bool CDiagSelection::bEcritSelection(CFluxMemoire& flux, EFormeSelection forme, const CDiagGroupe& racine) const {
    CArchiveDiagramme archive(flux, ESensArchive::Ecriture);
    ListeElements elements = m_elements;
    bSerialiseSelection(archive, elements, forme, racine);
    return archive.bConclut(nullptr);
}

bool CDiagSelection::bLitSelection(CFluxMemoire& flux, EFormeSelection forme, const CDiagGroupe& racine,
                                   CXError* erreur) {
    CArchiveDiagramme archive(flux, ESensArchive::Lecture);
    ListeElements elements;
    flux.bExige(bSerialiseSelection(archive, elements, forme, racine));
    if (!archive.bConclut(erreur)) return false;
    AjouteLus(elements);
    return true;
}

void CDiagSelection::AjouteLus(const ListeElements& elements) {
    // An editor's own holds each once, for it changes what it holds: one that a stream names at two positions would
    // be moved twice.
    ListeElements tous = m_elements;
    std::unordered_set<const CDiagForme*> tenus = m_presents;
    std::ranges::copy_if(elements, std::back_inserter(tous), [&](const auto& element) {
        return element && (tenus.insert(element.get()).second || !bSelectionEditeur());
    });
    m_elements = std::move(tous);
    m_presents = std::move(tenus);
}

Ref<IElementVM> CDiagSelection::vpiGetItem(int64_t position, const STAppel&) {
    return position >= 0 && position < vnGetNombre() ? m_elements[position] : nullptr;
}

}  // namespace zo
