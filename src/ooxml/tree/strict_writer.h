// ooxml/tree/strict_writer.h: gives WordprocessingML the spellings of the Strict schema as it is written.
#pragma once

#include <string_view>

#include "abi/host_xml.h"

namespace zo {

/// The elements write themselves in the Transitional spellings ("left", a width in twips). This writer hands them on to
/// `suite` in the Strict ones ("start", a width with its unit). `prefixe` is that of WordprocessingML in the part, and
/// `uri` its namespace: an element that binds the prefix to another namespace is left as it is, with what it holds.
Ref<IEcrivainXML> piCreeEcrivainStrict(Ref<IEcrivainXML> suite, std::string_view prefixe, std::string_view uri);

}  // namespace zo
