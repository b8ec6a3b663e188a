// document/objects/story_provider.h: the extra interface of the objects that the language can use as a document.
#pragma once

#include "abi/vm_element.h"
#include "document/story.h"

namespace zo {

/// The kind of that interface in the type records and signatures.
inline constexpr uint32_t kInterfacePorteurDocument = 3;

/// Offered by a `Document` and by a `docEntêtePiedDePage`.
class IPorteurDocumentVM : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 0)
    /// Null when the object is unbound.
    virtual Ref<IDocument> vpiGetDocument() = 0;  // 8

protected:
    ~IPorteurDocumentVM() = default;
};

}  // namespace zo
