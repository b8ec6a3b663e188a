// document/editing/bookmark_removal.h: the command that removes bookmarks from all the stories of a document.
#pragma once

#include <string>

#include "document/undo/command.h"

namespace zo {

class ISignetTexte;

class CCommandeSignets final : public CCommandeEdition {
public:
    /// For the bookmarks of exactly that name, or in any case with `bSansCasse`, or for all when it is empty.
    /// `histoire` is any story of the document.
    CCommandeSignets(IDocument& histoire, std::u16string_view nom, bool bSansCasse = false);

    /// Once executed, even with nothing to remove: one more than the highest id that the document had, or 0.
    int32_t nGetIdLibre() const { return m_nIdLibre; }

private:
    bool Applique() override;
    void SignaleMarque(const ISignetTexte& marque);

    const std::u16string m_sNom;
    const bool m_bSansCasse;
    int32_t m_nIdLibre = 0;
};

}  // namespace zo
