// ooxml/wordml/body/body.cpp: the children of the body, and its list of section markers.
#include "ooxml/wordml/body/body.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {

// Keeps the body's children divided into sections, whether they are read, created by default or
// copied, and keeps `m_marques` as a sorted index of the section markers. The attach and detach
// hooks alone change that index, so that lookups can search it by halves.
constexpr STEnfant kEnfantsBody[] = {
    Famille(kBlocs),
    Liste<CElementW_sectPr>("w:sectPr"),
};
const STSchema CElementW_body::kSchema{.enfants = kEnfantsBody};

void CElementW_body::vApresLecture() {
    AccepteRevisionsMarquesParagraphe(*this);
    AjouteSectionFinale(*this);
}

// Deleted text among the blocks goes, as it does among a content control's.
void CElementW_body::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_body::vCreeContenuParDefaut() {
    AjouteEnFin(std::make_unique<CElementW_p>());
    AjouteSectionFinale(*this);
}

// The copy constructor leaves `m_marques` empty, since the source's pointers name the source's own
// markers; the attach hook fills it as markers join the copy.
void CElementW_body::vApresCopie(const CElementOOXML&) {
    PlaceMarquesSection(*this);
}

// Needs `m_marques` in child order. With markers at 0, 4 and 9, an `indice` of 4 gives 1: a marker
// at `indice` itself is not counted.
size_t CElementW_body::nMarquesAvant(size_t indice) const {
    const auto bAvant = [&](const CElementOOXML* marque) { return nIndiceElementTableau(marque) < indice; };
    return std::ranges::partition_point(m_marques, bAvant) - m_marques.begin();
}

// The child must already have its place in the list, as its index decides where the marker goes.
void CElementW_body::vEnfantAttache(CElementOOXML& enfant) {
    if (enfant.nGetTypeElement() != ETypeElement::MarqueSection) return;
    m_marques.insert(m_marques.begin() + nMarquesAvant(nIndiceElementTableau(&enfant)), &enfant);
}

void CElementW_body::vEnfantDetache(CElementOOXML& enfant) {
    if (enfant.nGetTypeElement() != ETypeElement::MarqueSection) return;
    std::erase(m_marques, &enfant);
}

}  // namespace zo
