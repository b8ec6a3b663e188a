// host/services/parser/parser_service.h: "ParseurFactory", whose parsers read plain RTF.
#pragma once

#include "abi/host_parser.h"

namespace zo::host {

/// Reads paragraphs, tabs, line breaks, bold, italic, underline, and text in code pages or Unicode. The groups that
/// hold anything else are skipped. What is not RTF, or is cut short, is refused.
Ref<IComposantHote> makeParserService();

}  // namespace zo::host
