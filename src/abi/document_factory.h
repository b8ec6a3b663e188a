// abi/document_factory.h: from which the platform's word-processing control gets its documents.
#pragma once

#include "abi/constant_slots.h"
#include "abi/ref.h"

namespace zo {

class IElementVM;
class IModeleDocument;
class IPaquetDocx;

class IFabriqueDocument : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 2)
    /// A document without content.
    virtual Ref<IModeleDocument> piCreeDocument() = 0;  // 3
    /// An empty package.
    virtual Ref<IPaquetDocx> piCreePaquetDocx() = 0;  // 4
    /// The language's `Document` over one of this factory's documents, which it shares.
    virtual Ref<IElementVM> piCreeObjetDocument(IModeleDocument* document) = 0;  // 5

protected:
    ~IFabriqueDocument() = default;
};

}  // namespace zo
