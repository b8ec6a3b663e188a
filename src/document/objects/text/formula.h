// document/objects/text/formula.h: the language's docElémentFormule, a field.
#pragma once

#include "abi/vm_collections.h"
#include "document/editing/detached_content.h"
#include "document/objects/document_object.h"
#include "document/objects/text/field_search.h"

namespace zo {

/// A field of a story, or else one that is to be inserted.
struct STPlaceFormule {
    Poignee<CElementChamp> champ = {};  ///< The begin character, or the simple field.
    Ref<CCodeChamp> libre = {};
    Ref<IElementVM> miseEnForme = {};  ///< Made on first request.
};

class CDocElementFormuleVM final
    : public CObjetDocument<CDocElementFormuleVM, ETypeModele::DocElementFormule, STPlaceFormule> {
public:
    /// The instruction.
    CXString sGetFormule() const;
    /// The fields of the story are then updated. A change that the history refuses says so.
    void SetFormule(const CXString& instruction, CXError& erreur);
    /// That of the instruction, which the result takes when it is next updated.
    Ref<IElementVM> pclGetMiseEnForme();
    /// The elements of the result.
    Ref<ICollectionVM> pclGetElements() const;

    /// New content that the source holds is copied, so that a change to either leaves the other as it was; a copy of
    /// a place in a story stands for the same place. Its formatting object is made again on first request.
    void vCopieDepuis(const CDocElementFormuleVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}

private:
    /// The caller holds the lock.
    std::optional<STChampSitue> Champ() const;
};

}  // namespace zo
