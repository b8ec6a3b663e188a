// document/visitors/all_stories.h: the base of the visitors that go on into text boxes, headers and footers.
#pragma once

#include <unordered_set>

#include "document/visitors/base_visitor.h"

namespace zo {

/// One visitor counts the positions of one story, so each further story is handed to `bVisiteHistoire`: a text box when
/// its drawing is met, the headers and footers after the body, once each and in the order of the sections.
class CVisiteurHistoires : public CVisiteurDocument {
protected:
    /// False when the walk was stopped.
    bool bParcourtTout(const CRacineHistoire& racine);
    /// Walks another story with a new visitor of the same kind. False stops the whole walk.
    virtual bool bVisiteHistoire(const CRacineHistoire& racine) = 0;

    EVisite vSection(ISectionDocument& section) override;
    EVisite vImage(IObjetDessin&) override { return EVisite::Entre; }
    EVisite vForme(IFormeTexte& forme) override;

private:
    std::vector<IReferenceEntetePied*> m_references;
    std::unordered_set<const IConteneurHistoire*> m_histoiresVues;
};

}  // namespace zo
