// document/objects/text/element_arrays.cpp: the items of the arrays of elements and of sub-fragments.
#include "document/objects/text/element_arrays.h"

#include "document/editing/rich_text.h"
#include "document/locks.h"
#include "document/objects/text/fragment.h"
#include "ooxml/wordml/body/paragraph.h"

namespace zo {

int64_t CTableauVMElementsPlage::vnGetNombre() {
    if (!m_plage) return 0;
    const CVerrouLectureDocument verrou(m_plage->piGetHistoire());
    return std::ssize(m_plage->MetAJourSegments());
}

Ref<IElementVM> CTableauVMElementsPlage::vpiGetItem(int64_t position, const STAppel&) {
    IDocument* histoire = m_plage ? m_plage->piGetHistoire() : nullptr;
    const CVerrouLectureDocument verrou(histoire);
    if (position < 0 || position >= vnGetNombre()) return nullptr;
    const STSegmentTexte& segment = m_plage->MetAJourSegments()[position];
    STPlaceElement place = STPlaceElement::De(segment.format);
    if (!place.element) place.element = segment.paragraphe;
    return pclCreeAttache<CDocElementVM>(histoire, place);
}

EStatutVM CTableauVMElementsPlage::veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) {
    IDocument* histoire = m_plage ? m_plage->piGetHistoire() : nullptr;
    if (!histoire) appel.erreur.SetErreur(EErreur::ObjetNonAttache);
    const auto* element = pclObjetDe<CDocElementVM>(&objet);
    if (!histoire || !element) return EStatutVM::Refuse;
    // A block, or an object that stands for nothing, has no content that an insertion would copy.
    const Ref<CContenuDetache> contenu = element->pclGetContenu();
    if (!contenu) {
        appel.erreur.SetErreur(EErreur::ElementAutreType);
        return EStatutVM::Refuse;
    }
    {
        const CVerrouEcritureDocument verrou(histoire);
        // A story that an edit has taken away, a header that its section gave up, has no place for it: the range is
        // then one of no story.
        if (!histoire->piGetRacineHistoire()) {
            appel.erreur.SetErreur(EErreur::ObjetNonAttache);
            return EStatutVM::Refuse;
        }
        // Past the story's last paragraph mark, where a range that takes in that mark ends, there is nowhere to put
        // it either: the insertion would do nothing.
        const uint32_t fin = m_plage->Etendue().fin;
        if (fin >= histoire->pclGetRacine().nGetLongueur()) {
            appel.erreur.SetErreur(EErreur::OperationImpossible);
            return EStatutVM::Refuse;
        }
        // Nor does a place that the insertion refuses, such as the inside of a field's result.
        if (!TexteRicheDe(*histoire).pclInsereElement(*contenu, static_cast<int32_t>(fin))) {
            appel.erreur.SetErreur(EErreur::OperationImpossible);
            return EStatutVM::Refuse;
        }
    }
    position = static_cast<uint32_t>(vnGetNombre());
    return EStatutVM::Succes;
}

const std::vector<Ref<CPlageDocument>>& CTableauVMFragmentsPlage::Morceaux() {
    if (m_morceaux) return *m_morceaux;
    // Kept only once whole: a list that ran out of memory halfway would pass for all the pieces from then on.
    std::vector<Ref<CPlageDocument>> morceaux;
    if (m_plage) {
        IDocument* histoire = m_plage->piGetHistoire();
        const CVerrouLectureDocument verrou(histoire);
        const STEtendue plage = m_plage->Etendue();
        for (const STSegmentTexte& segment : m_plage->MetAJourSegments()) {
            const STEtendue partie{std::max(segment.format.debut, plage.debut),
                                   std::min(segment.format.fin, plage.fin)};
            if (partie.debut < partie.fin) morceaux.push_back(pclCreePlageDocument(histoire, partie));
        }
    }
    return m_morceaux.emplace(std::move(morceaux));
}

Ref<IElementVM> CTableauVMFragmentsPlage::vpiGetItem(int64_t position, const STAppel&) {
    if (position < 0 || position >= vnGetNombre()) return nullptr;
    return Cree<CDocFragmentVM>(Cree<CPlageDocument>(*Morceaux()[position]));
}

CTableauVMElementsParagraphe::CTableauVMElementsParagraphe(IDocument* histoire,
                                                           std::span<const STFormatSegment> segments)
    : m_liaison(histoire, {}) {
    for (const STFormatSegment& segment : segments) m_liaison->push_back(STPlaceElement::De(segment));
}

Ref<IElementVM> CTableauVMElementsParagraphe::vpiGetItem(int64_t position, const STAppel&) {
    if (position < 0 || position >= vnGetNombre()) return nullptr;
    return pclCreeAttache<CDocElementVM>(m_liaison.piGetHistoire(), (*m_liaison)[position]);
}

}  // namespace zo
