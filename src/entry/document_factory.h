// entry/document_factory.h: the proxy's factory of documents.
#pragma once

#include "abi/document_factory.h"
#include "document/objects/document_vm.h"
#include "module/boundary.h"
#include "ooxml/package/guarded_package.h"

namespace zo {

class CFabriqueDocument final : public CObjetRefCompte<IFabriqueDocument> {
public:
    Ref<IModeleDocument> piCreeDocument() override {
        return SansException([] { return pclCreeDocumentModele(); });
    }
    Ref<IPaquetDocx> piCreePaquetDocx() override {
        return SansException([] { return pclGardePaquet(Cree<CPaquetDocx>()); });
    }
    Ref<IElementVM> piCreeObjetDocument(IModeleDocument* document) override {
        return CreeOuRien<CDocumentVM>(Ref(static_cast<CDocument*>(document)));
    }
};

}  // namespace zo
