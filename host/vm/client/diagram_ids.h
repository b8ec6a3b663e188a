// host/vm/client/diagram_ids.h: names for the ids of the members and functions of diagrams.
#pragma once

#include <cstdint>

namespace zo::host::ids {

namespace diagram_function {
// A name without a number takes the one before it plus one, so kLoad is 105 and kFind, the
// fifteenth name, is 118. A name put in the middle would shift the ids of those after it.
enum : uint32_t {
    kSave = 104,
    kLoad,
    kToImage,
    kBeginChange,
    kEndChange,
    kLoadLibrary,
    kSelect,
    kShapeToImage,
    kImportShape,
    kGroup,
    kUngroup,
    kElementAt,
    kDeselect,
    kToDrawing,
    kFind,
};
}

namespace diagram {
enum : uint32_t { kGrid = 776, kContent, kBackground, kPageFormat, kElements };
}

namespace page_format {
enum : uint32_t { kWidth = 861, kHeight };
}

/// Every element, then the members of its kinds.
namespace shape {
// Counting runs from 751 to kPermissions at 765. The written numbers then skip ids that have no
// name here, and kVertices follows kOpen as 788.
enum : uint32_t {
    kX = 751,
    kY,
    kWidth,
    kHeight,
    kFill,
    kBorder,
    kOpacity,
    kShadow,
    kName,
    kTag,
    kNote,
    kText,
    kAnchors,
    kRotation,
    kPermissions,
    kCorner = 782,
    kChildren = 784,
    kOpen = 787,
    kVertices,
    kImage = 834,
};
}

namespace vertex {
enum : uint32_t { kX = 790, kY, kPercentX, kPercentY };
}

namespace selection {
// Names shared with shape hold other ids here: kWidth is 797, not 753, so the namespace decides
// which member is meant.
enum : uint32_t {
    kX = 795,
    kY,
    kWidth,
    kHeight,
    kFill,
    kBorder,
    kOpacity,
    kCorner,
    kShadow,
    kText,
    kOrder,
    kKind,
    kLink,
    kRotation,
    kNote,
    kElements,
};
}

namespace shape_fill {
enum : uint32_t { kColour = 812 };
}

namespace shape_border {
enum : uint32_t { kColour = 814, kWidth, kStyle };
}

namespace shape_text {
enum : uint32_t { kText = 825, kColour, kBackground, kFont, kHorizontal, kVertical, kMargin, kHtml };
}

namespace shape_library {
// The count gives kShapes 820; kLibraries needs its own number because 821 has no name here.
enum : uint32_t { kName = 819, kShapes, kLibraries = 822 };
}

namespace anchor {
enum : uint32_t { kShape = 836, kX, kY, kPercentX, kPercentY, kItems = 853 };
}

namespace shape_link {
enum : uint32_t { kStart = 842, kEnd, kRouting, kPassages };
}

namespace link_end {
enum : uint32_t { kAnchor = 847, kX, kY, kStyle, kAttachment };
}

namespace passage {
enum : uint32_t { kLink = 855, kX, kY, kItems = 859 };
}

namespace permissions {
// Consecutive ids from 864 to kMask at 876, not bits, so they cannot be joined with an or.
enum : uint32_t {
    kMove = 864,
    kResize,
    kDistort,
    kRotate,
    kEditText,
    kRestyle,
    kSelect,
    kDelete,
    kCopy,
    kReorder,
    kMoveEnds,
    kEditPassages,
    kMask,
};
}

}  // namespace zo::host::ids
