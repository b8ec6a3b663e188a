// diagram/editor/mouse/hit_test.cpp: handles, ends, passage points and bodies under the pointer.
#include "diagram/editor/mouse/hit_test.h"

#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/links/link.h"
#include "diagram/model/lookup.h"

namespace zo {
namespace {

using enum EZoneTouchee;

/// The side of the square that takes a passage point.
constexpr double kCotePointDePassage = 6;

std::optional<STResultatTestEditeur> TesteExtremites(const Ref<CDiagForme>& element, CPointF point) {
    if (const auto bout = element->vbTestExtremite(point))
        return {{.zone = Extremite, .element = element, .bout = *bout}};
    return std::nullopt;
}

// The order decides where zones overlap: a resize handle wins over the rotation handle, and both
// win over an end. The element's own transformation is passed along so that the handles are sought
// where its rotation puts them.
std::optional<STResultatTestEditeur> TestePoignees(const Ref<CDiagForme>& element, CPointF point) {
    const CTransformation2D rotation = element->TransformationPropre();
    if (const auto code = element->bTestPoigneeRedimension(point, rotation))
        return {{PoigneeRedimension, element, *code}};
    if (element->bTestPoigneeRotation(point, rotation)) return {{PoigneeRotation, element}};
    return TesteExtremites(element, point);
}

// When one of these conditions fails, the route is reported as the link's body, and a press on it
// selects or moves the link instead of reshaping it.
bool bTraceModifiable(const CDiagLien& lien, const CDiagSelection& selection) {
    return lien.bAutorise(EAction::EditerPointsDePassage) && selection.bContient(lien) && lien.Debut().bEstAttachee() &&
           lien.Fin().bEstAttachee();
}

// Has three outcomes: an existing point gives its index, the first one when several overlap;
// elsewhere an orthogonal link gives a segment; and another link keeps the passage point zone
// without an index, which stands for a point still to be made.
STResultatTestEditeur TesteTrace(CDiagLien& lien, CPointF point) {
    STResultatTestEditeur resultat{PointDePassage, Ref(&lien)};
    const CTableauPointF passages = lien.PositionsDePassage();
    const auto touche = std::ranges::find_if(passages, [&](CPointF passage) {
        return bPointDansBoite(point, clGetCarrePoignee(passage, kCotePointDePassage));
    });
    if (touche != passages.end())
        resultat.pointDePassage = static_cast<int32_t>(touche - passages.begin());
    else if (lien.eGetModeRoutage() == EModeRoutage::Orthogonal)
        resultat.zone = Segment;
    return resultat;
}

}  // namespace

STResultatTestEditeur TestePointEditeur(const CEditeurDiagramme& editeur, CXPoint point,
                                        const STOptionsTestEditeur& options) {
    const CPointF p = editeur.ConvertitEcranVersDiagramme(point);
    // Handles are tried before bodies, so those of a selected element can be grabbed even where
    // another element covers them. Elements that refuse the requested action are passed over here
    // and in the search below.
    for (const auto& element : editeur.Selection().Elements()) {
        if (options.action && !element->bAutorise(*options.action)) continue;
        if (const auto poignee = TestePoignees(element, p)) return *poignee;
    }

    const Ref element(pclElementSousPoint(editeur.Diagramme(), p, {.bAvecLiens = true, .action = options.action}));
    if (!element) return {};
    // The end of a link that is not selected can be taken too, and it is tested before the route
    // so that a segment or a passage point does not hide it.
    if (const auto extremite = TesteExtremites(element, p)) return *extremite;
    CDiagLien* lien = element->vpclCommeLien();
    if (lien && !options.bSansDetail && bTraceModifiable(*lien, editeur.Selection())) return TesteTrace(*lien, p);
    return {Corps, element};
}

}  // namespace zo
