// document/editing/link_properties.h: the four properties of a link, whether it is in a document or detached.
#pragma once

#include <optional>

#include "document/editing/detached_content.h"
#include "document/undo/command.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "runtime/values/value.h"

namespace zo {

enum class EProprieteLien : uint32_t {
    Externe = 0,  ///< Read as a truth value, written as 0 or 1. The destination stays.
    Adresse = 1,
    Signet = 2,
    Infobulle = 3,
};

/// A link that names no bookmark counts as external.
STDescriptionLien CopieProprietesLien(const IHyperlienDocument& lien);

/// Nothing for the address of an internal link, and for the bookmark of an external one.
std::optional<CValeurVM> LitProprieteLien(const STDescriptionLien& lien, EProprieteLien propriete);
/// Like the command, it writes only a property that can be read.
void EcritProprieteLien(CChampDocument& lien, EProprieteLien propriete, const CValeurVM& valeur);

/// Does nothing when the property cannot be read, or has that value already. It is made under the lock.
class CCommandeProprieteLien final : public CCommandeEdition {
public:
    CCommandeProprieteLien(IDocument& histoire, IHyperlienDocument& lien, EProprieteLien propriete, CValeurVM valeur)
        : CCommandeEdition(histoire), m_lien(lien), m_ePropriete(propriete), m_valeur(std::move(valeur)) {}

private:
    bool Applique() override;
    Ref<IRestauration> pclEcrit(IHyperlienDocument& lien) const;

    TRepere<IHyperlienDocument> m_lien;
    const EProprieteLien m_ePropriete;
    const CValeurVM m_valeur;
};

}  // namespace zo
