// ooxml/drawingml/objects/position.cpp: the words of each axis, and the one code that serves both.
#include "ooxml/drawingml/objects/position.h"

#include <limits>
#include <utility>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

// Reads, writes and edits the place of a drawing along one axis, with the same code for both axes
// and the words of each in its own STMots. While an element is read, its text gathers in
// m_sTexteLu; vApresLecture then turns it into an offset or a keyword, and vEcrit does the
// reverse. Once reading is over, text left in that member means an offset beyond 32 bits, so code
// that changes the offset must clear it.
template <class Axe>
struct STMots;

template <>
struct STMots<STAxeH> {
    // The words follow the order of the enumerators from Marge on, so a new enumerator needs its
    // word at the same rank.
    static constexpr auto kReferences =
        Vocabulaire(EReferenceH::Marge, {"margin", "page", "column", "character", "leftMargin", "rightMargin",
                                         "insideMargin", "outsideMargin"})
            .EcritSinon(EReferenceH::Marge);
    static constexpr auto kAlignements =
        Vocabulaire(EAlignementH::Gauche, {"left", "right", "center", "inside", "outside"})
            .EcritSinon(EAlignementH::Gauche);
};

template <>
struct STMots<STAxeV> {
    static constexpr auto kReferences =
        Vocabulaire(EReferenceV::Marge, {"margin", "page", "paragraph", "line", "topMargin", "bottomMargin",
                                         "insideMargin", "outsideMargin"})
            .EcritSinon(EReferenceV::Marge);
    // Absolu has no word here: vEcrit writes it as a number before it looks for one.
    static constexpr auto kAlignements =
        Vocabulaire(EAlignementV::Haut, {"top", "bottom", "center", "inside", "outside"})
            .EcritSinon(EAlignementV::Haut);
};

template <class Axe>
constexpr STAttribut kAttributsPosition[1] = {
    Attribut<&TElementPosition<Axe>::reference, STMots<Axe>::kReferences>("relativeFrom"),
};

// Both names fill the same field. The entry for wp:posOffset creates the placement as Absolu,
// which is how vApresLecture knows that the text is a number and not a keyword.
template <class Axe>
constexpr STEnfant kEnfantsPosition[2] = {
    Emplacement<&TElementPosition<Axe>::placement>("wp:align"),
    Emplacement<&TElementPosition<Axe>::placement, Axe::Alignement::Absolu>("wp:posOffset").Alias(),
};

}  // namespace

template <class Axe>
void TElementPlacement<Axe>::vApresLecture() {
    // The member is emptied at once, so that it is filled again just for an offset out of range.
    const std::string texte = std::exchange(m_sTexteLu, {});
    if (alignement == Alignement::Absolu) {
        const std::optional<int64_t> lu = LitEntier(texte);
        if (lu && !std::in_range<int32_t>(*lu)) {
            // For example "3000000000" gives 2147483647 and keeps its text, while "36000" goes
            // through the other branch and keeps none.
            decalage = *lu < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
            m_sTexteLu = SansBlancsXML(texte);
        } else {
            kNaturel.bLit(texte, decalage);
        }
    } else {
        // An element's text may hold blanks around its keyword, as an indented file gives it.
        STMots<Axe>::kAlignements.bLit(SansBlancsXML(texte), alignement);
    }
}

template <class Axe>
void TElementPlacement<Axe>::vEcrit(CContexteEcritureXML& contexte) const {
    // The kept text goes before the number, which is merely the nearest bound.
    if (alignement == Alignement::Absolu && !m_sTexteLu.empty()) {
        contexte.EcritTexte(m_sTexteLu);
    } else if (alignement == Alignement::Absolu) {
        contexte.EcritEntierCommeTexte(decalage);
    } else {
        contexte.EcritTexte(*STMots<Axe>::kAlignements.MotDe(alignement));
    }
}

template <class Axe>
const STSchema TElementPosition<Axe>::kSchema{.attributs = kAttributsPosition<Axe>, .enfants = kEnfantsPosition<Axe>};

template <class Axe>
int32_t TElementPosition<Axe>::nGetDecalage() const {
    return placement ? nEmuVersMicrons(placement->decalage) : 0;
}

template <class Axe>
void TElementPosition<Axe>::SetDecalage(int32_t decalage) {
    TElementPlacement<Axe>& place = this->Assure(placement, Alignement::Absolu);
    // A micrometre is 36 EMU, so 1000 give 36000. Beyond some 59.6 million micrometres the result
    // no longer fits 32 bits, hence the narrowing through nTronque.
    place.decalage = nTronque<int32_t>(static_cast<double>(nMicronsVersEmu(decalage)));
    // Without this, vEcrit would write the old text in place of the new offset.
    place.OublieTexteHorsPortee();
}

// The members are defined in this file, so the extern templates of the header rely on these four.
// Another axis needs its STMots and its own pair.
template class TElementPlacement<STAxeH>;
template class TElementPlacement<STAxeV>;
template class TElementPosition<STAxeH>;
template class TElementPosition<STAxeV>;

}  // namespace zo
