// module/xml_reading.h: hands a text to the host's XML parser, whose frames no exception of the library may cross.
#pragma once

#include <string_view>

#include "abi/host_xml.h"

namespace zo {

/// Answers whether the parser read the whole text. The parser is given callbacks that pass each event on to
/// `rappels` and catch whatever it throws: the first failure is kept, every event after it is ignored (a failure at
/// the start refuses the text), and the failure is thrown again once the parser has returned, so that a shortage
/// stays a shortage. A shortage that the parser tells is thrown as well.
bool bAnalyseXML(IGestionnaireXML& gestionnaire, std::string_view octets, IRappelsXML& rappels);

}  // namespace zo
