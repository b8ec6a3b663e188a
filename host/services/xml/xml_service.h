// host/services/xml/xml_service.h: the XML component, on expat.
#pragma once

#include "abi/host_xml.h"

namespace zo::host {

class XmlService final : public CObjetRefCompte<IGestionnaireXML> {
public:
    bool bAnalyse(std::string_view bytes, IRappelsXML& callbacks, CXError& error) override;
    Ref<IEcrivainXML> piCreeEcrivain(ISortieXML& output) override;
};

}  // namespace zo::host
