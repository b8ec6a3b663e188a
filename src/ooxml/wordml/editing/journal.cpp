// ooxml/wordml/editing/journal.cpp: each step, and its inverse.
#include "ooxml/wordml/editing/journal.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace zo {
namespace {

void Pose(CElementOOXML& parent, size_t indice, ElementPossede element) {
    if (indice == STPlace::kChamp) {
        parent.vAjouteEnfant(std::move(element));
    } else {
        parent.pclEn<CConteneurOOXML>()->InsereElementTableau(indice, std::move(element));
    }
}

/// Room for elements that are to arrive in a list, made before they leave their own.
void PrevoitPlace(CElementOOXML& parent, size_t indice, size_t nombre) {
    if (indice != STPlace::kChamp) parent.pclEn<CConteneurOOXML>()->PrevoitEnfants(nombre);
}

}  // namespace

// A step notes its inverse, and makes room for what moves, before it takes anything out of the tree: when memory runs
// out, the step has not been made, or is made and noted, and what it took out is never destroyed with it. Undoing a
// step makes room in the same way before it takes anything out, and takes no memory when the room is there still, as
// it is when the steps are undone from the last: an edit that memory runs out for is undone with none to spare.

STPlace STPlace::De(const CElementOOXML& element) {
    const auto* conteneur = element.pclGetParent()->pclEn<CConteneurOOXML>();
    return {element.pclGetParent(), conteneur ? conteneur->nIndiceElementTableau(&element) : kChamp};
}

STPlace STPlace::ACote(const CElementOOXML& voisin, EVoisinage cote) {
    STPlace place = De(voisin);
    if (cote == EVoisinage::Apres) ++place.indice;
    return place;
}

void CJournalEdition::InsereElement(STPlace place, ElementPossede element) {
    Ajoute(*element, [](CElementOOXML& insere) { insere.pclDetache(); });
    Pose(*place.parent, place.indice, std::move(element));
}

void CJournalEdition::Retire(CElementOOXML& element) {
    if (!element.bEstAttache()) return;
    const STPlace origine = STPlace::De(element);
    const auto retire = std::make_shared<ElementPossede>();
    Ajoute(*origine.parent, [indice = origine.indice, retire](CElementOOXML& parent) {
        if (!*retire) return;
        PrevoitPlace(parent, indice, 1);
        Pose(parent, indice, std::move(*retire));
    });
    *retire = element.pclDetache();
}

void CJournalEdition::Retire(std::initializer_list<CElementOOXML*> elements) {
    std::vector<std::pair<CElementOOXML*, std::shared_ptr<ElementPossede>>> retraits;
    retraits.reserve(elements.size());
    for (CElementOOXML* element : elements) {
        if (!element || !element->bEstAttache()) continue;
        const STPlace origine = STPlace::De(*element);
        const auto retire = std::make_shared<ElementPossede>();
        Ajoute(*origine.parent, [indice = origine.indice, retire](CElementOOXML& parent) {
            if (!*retire) return;
            PrevoitPlace(parent, indice, 1);
            Pose(parent, indice, std::move(*retire));
        });
        retraits.emplace_back(element, retire);
    }
    for (auto& [element, retire] : retraits) *retire = element->pclDetache();
}

void CJournalEdition::Deplace(CElementOOXML& element, STPlace place) {
    const STPlace origine = STPlace::De(element);
    // Undone before it is made, the step puts the element back where it still is.
    Ajoute(*origine.parent, [origine, deplace = Poignee(&element)](CElementOOXML& parent) {
        if (!deplace || !deplace->bEstAttache()) return;
        const STPlace ici = STPlace::De(*deplace);
        if (ici.parent == &parent && ici.indice == origine.indice) return;
        PrevoitPlace(parent, origine.indice, 1);
        Pose(parent, origine.indice, deplace->pclDetache());
    });
    PrevoitPlace(*place.parent, place.indice, 1);
    Pose(*place.parent, place.indice, element.pclDetache());
}

void CJournalEdition::DeplaceEnfants(CConteneurOOXML& source, size_t debut, CConteneurOOXML& cible) {
    if (debut >= source.nGetNombreEnfants()) return;
    const size_t arrivee = cible.nGetNombreEnfants();
    const size_t nombre = source.nGetNombreEnfants() - debut;
    // Undo brings them back one by one from the last, each in front of those back already, into the room that they
    // left: it wants no list of its own.
    Ajoute(source, [debut, arrivee, depuis = Poignee(&cible)](CConteneurOOXML& origine) {
        const size_t revenants =
            depuis ? depuis->nGetNombreEnfants() - std::min(arrivee, depuis->nGetNombreEnfants()) : 0;
        if (revenants == 0) return;
        origine.PrevoitEnfants(revenants);
        while (depuis->nGetNombreEnfants() > arrivee) {
            origine.InsereElementTableau(debut, depuis->RetireElementTableau(depuis->nGetNombreEnfants() - 1));
        }
    });
    cible.PrevoitEnfants(nombre);
    cible.InsereElements(arrivee, source.RetireElements(debut));
}

namespace {

/// Set when an undo that a failure set off has failed in turn.
thread_local bool tbDefaitInterrompu = false;

}  // namespace

bool bDefaitApresEchec(IRestauration& restauration) noexcept {
    if (tbDefaitInterrompu) return false;
    try {
        restauration.Restaure();
        return true;
    } catch (...) {
        // Undoing takes no memory of its own, but an index that an element comes back to may want some.
        tbDefaitInterrompu = true;
        return false;
    }
}

void DebuteEdition() noexcept {
    if (std::uncaught_exceptions() == 0) tbDefaitInterrompu = false;
}

bool bDefaitInterrompu() noexcept {
    return tbDefaitInterrompu;
}

CJournalEdition::CJournalEdition() {
    DebuteEdition();
}

CJournalEdition::~CJournalEdition() {
    if (!m_bRemis && std::uncaught_exceptions() > m_nExceptions) bDefaitApresEchec(*m_liste);
}

void CJournalEdition::Ajoute(Ref<IRestauration> restauration) {
    if (!restauration) return;
    try {
        m_liste->Ajoute(restauration);
    } catch (...) {
        bDefaitApresEchec(*restauration);
        throw;
    }
}

void CJournalEdition::Annule() {
    m_bRemis = true;
    m_liste->Restaure();
}

Ref<IRestauration> CJournalEdition::pclRestauration() const {
    m_bRemis = true;
    if (m_liste->bEstVide()) return nullptr;
    return m_liste;
}

}  // namespace zo
