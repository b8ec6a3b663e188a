// ooxml/tree/container.cpp: the operations on a list of children.
#include "ooxml/tree/container.h"

#include <algorithm>
#include <iterator>

#include "ooxml/tree/schema.h"
#include "runtime/first_failure.h"

namespace zo {

size_t CConteneurOOXML::nIndiceElementTableau(const CElementOOXML* enfant) const {
    if (!enfant || enfant->m_pParent != this || m_enfants.empty()) return kAucun;
    const size_t nombre = m_enfants.size();
    const size_t probable = std::min<size_t>(enfant->m_nIndiceProbable.load(std::memory_order_relaxed), nombre - 1);
    for (size_t ecart = 0; ecart <= probable || probable + ecart < nombre; ++ecart) {
        for (const size_t indice : {probable + ecart, probable - ecart}) {
            if (indice >= nombre || m_enfants[indice].get() != enfant) continue;
            enfant->m_nIndiceProbable.store(static_cast<uint32_t>(indice), std::memory_order_relaxed);
            return indice;
        }
    }
    return kAucun;
}

CElementOOXML* CConteneurOOXML::pclChercheEnfantParType(ETypeElement type) const {
    const auto trouve = std::ranges::find(m_enfants, type, &CElementOOXML::nGetTypeElement);
    return trouve == m_enfants.end() ? nullptr : trouve->get();
}

size_t CConteneurOOXML::nPlaceSelonSchema(const CElementOOXML& enfant) const {
    const STSchema& schema = vSchema();
    const std::optional<size_t> rang = schema.nRang(enfant.Nom());
    for (size_t i = 0; rang && i < m_enfants.size(); ++i) {
        if (schema.nRang(m_enfants[i]->Nom()) > rang) return i;
    }
    return kAucun;
}

void CConteneurOOXML::SignaleBlocs(CElementOOXML& element) {
    // What a paragraph holds stands in its text, and no block does. A text box there is a story of its own, which the
    // walk meets first.
    for (CElementOOXML* niveau = &element; niveau->m_eType != ETypeElement::W_p; niveau = niveau->m_pParent) {
        if (niveau->m_bConteneur && static_cast<CConteneurOOXML*>(niveau)->vbBlocsModifies()) return;
        if (!niveau->m_bAttache) return;
    }
}

void CConteneurOOXML::Accueille(size_t debut, size_t nombre) {
    // Every child that is in the list is attached, and the list's caches learn of it, even when memory runs out as
    // one is filed: the indexes keep a child unfiled, and the first such failure is passed on once all are in place.
    CPremiereErreur echec;
    for (size_t i = debut; i < debut + nombre; ++i) {
        m_enfants[i]->Attache(*this);
        m_enfants[i]->m_nIndiceProbable.store(static_cast<uint32_t>(i), std::memory_order_relaxed);
        echec.Tente([&] { vEnfantAttache(*m_enfants[i]); });
    }
    vListeModifiee(debut);
    SignaleBlocs(*this);
    SignaleModification();
    echec.Relance();
}

void CConteneurOOXML::Congedie(CElementOOXML& enfant) {
    enfant.Detache();
    vEnfantDetache(enfant);
}

void CConteneurOOXML::Insere(size_t indice, ElementPossede enfant) {
    indice = std::min(indice, m_enfants.size());
    m_enfants.insert(m_enfants.begin() + indice, std::move(enfant));
    Accueille(indice, 1);
}

void CConteneurOOXML::InsereElements(size_t indice, std::vector<ElementPossede> enfants) {
    indice = std::min(indice, m_enfants.size());
    m_enfants.insert(m_enfants.begin() + indice, std::move_iterator(enfants.begin()),
                     std::move_iterator(enfants.end()));
    Accueille(indice, enfants.size());
}

ElementPossede CConteneurOOXML::RetireElementTableau(size_t indice) {
    if (indice >= m_enfants.size()) return nullptr;
    ElementPossede enfant = std::move(m_enfants[indice]);
    m_enfants.erase(m_enfants.begin() + indice);
    Congedie(*enfant);
    vListeModifiee(indice);
    SignaleBlocs(*this);
    SignaleModification();
    return enfant;
}

ElementPossede CConteneurOOXML::pclRetireEnfantParType(ETypeElement type) {
    return RetireElementTableau(nIndiceElementTableau(pclChercheEnfantParType(type)));
}

std::vector<ElementPossede> CConteneurOOXML::RetireElements(size_t debut, size_t fin) {
    fin = std::min(fin, m_enfants.size());
    const auto premier = m_enfants.begin() + std::min(debut, fin);
    const auto dernier = m_enfants.begin() + fin;
    std::vector<ElementPossede> retires(std::make_move_iterator(premier), std::make_move_iterator(dernier));
    m_enfants.erase(premier, dernier);
    for (const ElementPossede& enfant : retires) Congedie(*enfant);
    vListeModifiee(std::min(debut, fin));
    SignaleBlocs(*this);
    SignaleModification();
    return retires;
}

}  // namespace zo
