// document/undo/landmark.cpp: noting the way to an element, and following it.
#include "document/undo/landmark.h"

#include <algorithm>

#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

/// Collects the children of one type that have a field of their own.
struct CCollecteurChamps final : IVisiteurDOM {
    CCollecteurChamps(const CElementOOXML& parent, ETypeElement type) : parent(parent), type(type) {}

    EVisite nVisite(CElementOOXML& element) override {
        if (&element == &parent) return EVisite::Entre;
        // The parent check keeps out elements that lie deeper, and the index check keeps out those
        // in the parent's list of children, which are found by index instead.
        if (element.nGetTypeElement() == type && element.pclGetParent() == &parent &&
            STPlace::De(element).indice == STPlace::kChamp)
            champs.push_back(&element);
        return EVisite::Continue;
    }
    // The fallback of an alternate content is one of its fields, and may hold the text box that the document shows.
    bool bVisiteToutesBranches() const override { return true; }

    const CElementOOXML& parent;
    const ETypeElement type;
    std::vector<CElementOOXML*> champs;
};

std::vector<CElementOOXML*> ChampsDe(CElementOOXML& parent, ETypeElement type) {
    CCollecteurChamps collecteur(parent, type);
    parent.vnAccepteVisiteur(collecteur);
    return std::move(collecteur.champs);
}

}  // namespace

// Climbs from the element to the first ancestor that is not attached, noting one step per level;
// that ancestor becomes the root. A null element leaves no steps and a null root, so nothing is
// ever found.
CRepereElement::CRepereElement(CElementOOXML* element) : m_element(element) {
    for (; element && element->bEstAttache(); element = element->pclGetParent())
        m_etapes.push_back(EtapeVers(*element));
    m_racine = element;
}

CRepereElement::STEtape CRepereElement::EtapeVers(const CElementOOXML& enfant) {
    const ETypeElement type = enfant.nGetTypeElement();
    const STPlace place = STPlace::De(enfant);
    if (place.indice != STPlace::kChamp) return {type, true, static_cast<uint32_t>(place.indice)};
    const std::vector<CElementOOXML*> champs = ChampsDe(*place.parent, type);
    // The rank counts only fields of the same type, in visiting order: the second one gets 1.
    // `pclSuit` must gather them through the same `ChampsDe`, or the rank would point elsewhere.
    return {type, false, static_cast<uint32_t>(std::ranges::find(champs, &enfant) - champs.begin())};
}

CElementOOXML* CRepereElement::pclSuit(CElementOOXML& parent, const STEtape& etape) {
    if (!etape.bDansLaListe) {
        const std::vector<CElementOOXML*> champs = ChampsDe(parent, etape.type);
        return etape.rang < champs.size() ? champs[etape.rang] : nullptr;
    }
    const auto enfants = parent.Enfants();
    CElementOOXML* enfant = etape.rang < enfants.size() ? enfants[etape.rang].get() : nullptr;
    // A list rank counts children of every type, so whatever now stands there may be of another
    // type; refusing it is what lets `TRepere` cast the result without a check.
    return enfant && enfant->nGetTypeElement() == etape.type ? enfant : nullptr;
}

CElementOOXML* CRepereElement::pclRetrouve() {
    if (m_element) return m_element.get();
    CElementOOXML* element = m_racine.get();
    // The steps were noted from the element up, so they are followed from the last to the first:
    // with three, 2, 1, then 0. A step that leads nowhere ends the walk with null, and the next
    // call tries again from the root.
    for (size_t i = m_etapes.size(); element && i-- > 0;) element = pclSuit(*element, m_etapes[i]);
    m_element = element;
    return element;
}

}  // namespace zo
