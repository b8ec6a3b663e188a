// document/objects/text/link.h: the language's docElémentLien.
#pragma once

#include "document/editing/link_properties.h"
#include "document/objects/document_object.h"

namespace zo {

class CDocFragmentVM;

/// A link of a story, or else one that is to be inserted.
struct STPlaceLien {
    Poignee<IHyperlienDocument> lien = {};
    Ref<CContenuLien> libre = {};
};

class CDocElementLienVM final : public CObjetDocument<CDocElementLienVM, ETypeModele::DocElementLien, STPlaceLien> {
public:
    /// The language's kinds: an address, which one without a link also reads as, or a bookmark.
    static constexpr uint32_t kGenreAdresse = 0;
    static constexpr uint32_t kGenreSignet = 1;

    uint32_t nGetGenre() const;
    void SetGenre(uint32_t genre, CXError& erreur);
    /// The name of the bookmark, or the address.
    CXString sGetDestination() const;
    void SetDestination(const CXString& destination, CXError& erreur);
    CXString sGetInfobulle(CXError& erreur) const;
    void SetInfobulle(const CXString& infobulle, CXError& erreur);
    /// Over the text of the link as it stands now: the start and length that were read when this object was made go
    /// stale with the first edit before the link.
    Ref<CDocFragmentVM> pclGetFragment(CXError& erreur) const;

    /// New content that the source holds is copied, so that a change to either leaves the other as it was; a copy of a
    /// place in a story stands for the same place.
    void vCopieDepuis(const CDocElementLienVM& source, const STAppel& appel) override;

private:
    std::optional<STDescriptionLien> Description() const;
    void Ecrit(EProprieteLien propriete, const CValeurVM& valeur, CXError& erreur);
};

}  // namespace zo
