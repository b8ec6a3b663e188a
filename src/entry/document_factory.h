// entry/document_factory.h: the proxy's factory of documents.
#pragma once

#include "abi/document_factory.h"
#include "ooxml/package/package.h"

namespace zo {

class CFabriqueDocument final : public CObjetRefCompte<IFabriqueDocument> {
public:
    Ref<IPaquetDocx> piCreePaquetDocx() override { return Cree<CPaquetDocx>(); }
};

}  // namespace zo
