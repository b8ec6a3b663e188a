// entry/document_factory.h: the proxy's factory of documents.
#pragma once

#include "abi/document_factory.h"
#include "document/guarded_document.h"
#include "document/objects/document_vm.h"
#include "module/boundary.h"
#include "ooxml/package/guarded_package.h"

namespace zo {

class CFabriqueDocument final : public CObjetRefCompte<IFabriqueDocument> {
public:
    Ref<IModeleDocument> piCreeDocument() override {
        return SansException([] { return pclGardeDocument(pclCreeDocumentModele()); });
    }
    Ref<IPaquetDocx> piCreePaquetDocx() override {
        return SansException([] { return pclGardePaquet(Cree<CPaquetDocx>()); });
    }
    /// Over the document itself, guarded or not; nothing for what is no document.
    Ref<IElementVM> piCreeObjetDocument(IModeleDocument* document) override {
        CDocument* propre = document ? pDocumentPropre(document) : nullptr;
        if (document && !propre) return nullptr;
        return CreeOuRien<CDocumentVM>(Ref(propre));
    }
};

}  // namespace zo
