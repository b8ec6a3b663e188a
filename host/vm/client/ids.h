// host/vm/client/ids.h: names for the ids of the members and functions that the host's programs use.
//
// The library stores no names. Members go by type (`ids::document::kPassword`), functions in `ids::function`.
#pragma once

#include <cstdint>

#include "host/vm/client/format_ids.h"

namespace zo::host::ids {

namespace function {
// These are the ids that Library::call looks up among the descriptor's functions; an id that is
// not found there ends in a NoOverload fault. The enum is unscoped, so a name converts to the
// uint32_t parameter without a cast.
enum : uint32_t {
    kFromICalendar = 46,
    kToICalendar = 47,
    kImportICalendarForResource = 48,
    kImportICalendar = 49,
    kExportICalendar = 50,
    kExportICalendarOfResource = 51,
    kToText = 53,
    kFind = 54,
    kReplace = 57,
    kSave = 60,
    kBeginGroup = 61,
    kEndGroup = 62,
    kClose = 63,
    kOpen = 64,
    kUndo = 65,
    kUndoCount = 66,
    kRedo = 67,
    kRedoCount = 68,
    kInsert = 69,
    kClearHistory = 70,
    kToImage = 85,
    kToHtml = 88,
    kInsertTable = 89,
    kAppend = 90,
    kSelect = 92,
    kRestack = 98,
    kRemoveElement = 99,
    kInsertContents = 100,
    kUpdateContents = 101,
    kUpdateFields = 102,
    kRemoveContents = 103,
    kElementNamed = 119,
};
}  // namespace function

namespace document {
// Each number is written out from here on, so a name can be added or removed without moving its
// neighbours. An unscoped enum puts its names in the surrounding namespace, so each type needs its
// own: kFormat is 434 here, 451 in paragraph and 473 in fragment.
enum : uint32_t {
    kFormat = 434,
    kValue = 435,
    kFileName = 436,
    kModified = 437,
    kReadOnly = 438,
    kSection = 439,
    kTheme = 440,
    kProperties = 441,
    kOddAndEven = 442,
    kPassword = 443,
    kBackground = 444,
    kParagraphs = 445,
    kLists = 446,
    kStyles = 447,
    kBookmarks = 448,
    kFragments = 449,
};
}  // namespace document

namespace paragraph {
enum : uint32_t {
    kFormat = 451,
    kStart = 452,
    kEnd = 453,
    kLayout = 454,
    kBreakBefore = 455,
    kBreakAfter = 456,
    kSection = 457,
    kNumbering = 458,
    kStyle = 459,
    kTable = 460,
    kNumber = 461,
    kCell = 462,
    kElement = 463,
    kElements = 464,
};
}  // namespace paragraph

namespace fragment {
// kStart and kEnd also exist in paragraph and element with other ids: 471 here, 452 and 487 there
// for kStart.
enum : uint32_t {
    kStart = 471,
    kEnd = 472,
    kFormat = 473,
    kText = 474,
    kHighlighted = 475,
    kColour = 476,
    kStyle = 477,
    kLanguage = 478,
    kLayout = 479,
    kStoryKind = 480,
    kStoryId = 481,
    kLength = 482,
    kElements = 483,
    kFragments = 484,
    kParagraphs = 485,
};
}  // namespace fragment

namespace element {
enum : uint32_t {
    kStart = 487,
    kEnd = 488,
    kKind = 489,
    kParagraph = 490,
    kText = 491,
    kImage = 492,
    kField = 493,
    kParent = 494,
    kCell = 495,
    kLink = 496,
    kTextBox = 497,
    kContents = 498,
};
}  // namespace element

namespace run {
enum : uint32_t { kText = 511, kFormat = 512, kStyle = 513 };
}  // namespace run

namespace section {
// The numbers have gaps where an id has no name here, such as 542 between kWidth and kStartKind,
// so an id cannot be found by counting names.
enum : uint32_t { kWidth = 541, kStartKind = 543, kFooters = 545, kNumber = 549 };
}  // namespace section

namespace image {
enum : uint32_t { kWrapping = 553, kWidth = 554 };
}  // namespace image

namespace table {
enum : uint32_t { kRows = 595, kColumns = 596, kCells = 597 };
}  // namespace table

namespace cell {
enum : uint32_t { kContent = 606, kRow = 607, kColumn = 608, kLayout = 609 };
}  // namespace cell

namespace field {
enum : uint32_t { kInstruction = 614, kFormat = 615, kResult = 616 };
}  // namespace field

namespace properties {
enum : uint32_t { kCreated = 620, kTitle = 629 };
}  // namespace properties

namespace link {
enum : uint32_t { kKind = 632, kTarget = 633, kTooltip = 634, kText = 635 };
}  // namespace link

namespace headers {
// The member of headers that is named here; the paragraphs are named one level down, in header.
enum : uint32_t { kDefault = 642 };
}  // namespace headers

namespace header {
// Not the kParagraphs of document, 445, nor that of fragment, 485.
enum : uint32_t { kParagraphs = 644 };
}  // namespace header

namespace text_box {
enum : uint32_t { kText = 652 };
}  // namespace text_box

namespace contents {
enum : uint32_t { kPageNumbers = 697, kLevels = 698 };
}  // namespace contents

}  // namespace zo::host::ids
