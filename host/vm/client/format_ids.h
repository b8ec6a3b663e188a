// host/vm/client/format_ids.h: the members of the types that format a document.
#pragma once

#include <cstdint>

namespace zo::host::ids {

/// docMiseEnForme
namespace character_format {
// The order fixes the ids, from kBold at 500 to kStrike at 509.
enum : uint32_t {
    kBold = 500,
    kFont,
    kSize,
    kItalic,
    kColour,
    kUnderline,
    kUnderlineColour,
    kHighlight,
    kVerticalPosition,
    kStrike,
};
}

/// docTabulation
namespace tab_stop {
enum : uint32_t { kKind = 515, kLeader, kPosition };
}

/// docMiseEnPage
namespace paragraph_layout {
// Sixteen ids in a row, 519 to 534; a name taken out of the middle would lower those after it by
// one.
enum : uint32_t {
    kLeftIndent = 519,
    kFirstLineIndent,
    kRightIndent,
    kSpaceBefore,
    kSpaceAfter,
    kLineRule,
    kLineSpacing,
    kAlignment,
    kBorders,
    kLeftBorderSpace,
    kRightBorderSpace,
    kTopBorderSpace,
    kBottomBorderSpace,
    kBackground,
    kShadingColour,
    kTabStops,
};
}

/// docParagrapheNumérotation
namespace paragraph_numbering {
enum : uint32_t { kLevel = 561, kList };
}

/// docNumérotation
namespace numbering {
enum : uint32_t { kId = 564, kName, kTemplate, kLevels };
}

/// docNiveauNumérotation
namespace numbering_level {
// kLayout comes before kFormat here, 575 and 576, while style has them the other way round, 590
// and 591. Neither pair can be copied from the other.
enum : uint32_t {
    kStart = 569,
    kRestart,
    kAlignment,
    kText,
    kNumberFormat,
    kSuffix,
    kLayout,
    kFormat,
    kLegal,
    kTemplate,
};
}

/// docStyle
namespace style {
// Counts from 580 to kNext at 592.
enum : uint32_t {
    kId = 580,
    kType,
    kName,
    kAliases,
    kBasedOn,
    kLink,
    kPriority,
    kHidden,
    kUnhideWhenUsed,
    kDefault,
    kFormat,
    kLayout,
    kNext,
};
}

}  // namespace zo::host::ids
