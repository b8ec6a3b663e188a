// diagram/editor/mouse/hit_test.h: what lies under a point of the view.
#pragma once

#include "diagram/links/passage_editing.h"
#include "diagram/model/elements/element.h"

namespace zo {

class CEditeurDiagramme;

enum class EZoneTouchee {
    Rien,
    Corps,
    PoigneeRedimension,
    PoigneeRotation,
    Extremite,
    /// These two are of a selected link that is attached at both ends. Away from its passage points, an orthogonal
    /// link offers a segment, and a straight one a point that is still to be made.
    PointDePassage,
    Segment,
};

struct STResultatTestEditeur {
    EZoneTouchee zone = EZoneTouchee::Rien;
    Ref<CDiagForme> element = {};
    uint32_t codePoignee = 0;
    EBoutLien bout = EBoutLien::Arrivee;
    int32_t pointDePassage = kSansPointDePassage;
};

struct STOptionsTestEditeur {
    bool bSansDetail = false;            ///< The whole route of a link is its body.
    std::optional<EAction> action = {};  ///< What the element must permit.
};

/// The handles of the selected elements come first, then the topmost element.
STResultatTestEditeur TestePointEditeur(const CEditeurDiagramme& editeur, CXPoint point,
                                        const STOptionsTestEditeur& options = {});

}  // namespace zo
