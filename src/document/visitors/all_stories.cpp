// document/visitors/all_stories.cpp: finds the stories that hang off another.
#include "document/visitors/all_stories.h"

#include <algorithm>

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

// Walks the given story first, while vSection gathers header and footer references without walking
// them, then hands these to bVisiteHistoire in turn until one returns false. The gathered lists
// are never cleared, so a second call on the same object would walk the earlier references again.
bool CVisiteurHistoires::bParcourtTout(const CRacineHistoire& racine) {
    return nParcourt(racine) != EVisite::Arrete &&
           std::ranges::all_of(m_references, [&](auto* reference) { return bVisiteHistoire(*reference); });
}

EVisite CVisiteurHistoires::vSection(ISectionDocument& section) {
    for (const auto pclGet : {&ISectionDocument::pclGetEntete, &ISectionDocument::pclGetPiedDePage}) {
        for (const EGenrePage page : {EGenrePage::PremiereImpaire, EGenrePage::Paire, EGenrePage::Impaire}) {
            IReferenceEntetePied* reference = (section.*pclGet)(page);
            // The set is keyed by story, not by reference, so a header shared by two sections or
            // page kinds is queued once.
            if (reference && m_histoiresVues.insert(reference->pclGetHistoire()).second) {
                m_references.push_back(reference);
            }
        }
    }
    return EVisite::Continue;
}

EVisite CVisiteurHistoires::vForme(IFormeTexte& forme) {
    IConteneurHistoire* contenu = forme.piGetContenuTexte();
    return !contenu || bVisiteHistoire(*contenu) ? EVisite::Continue : EVisite::Arrete;
}

}  // namespace zo
