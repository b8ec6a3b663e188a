// ooxml/package/content_types.h: the part that gives every other its content type, and is the root of the package.
#pragma once

#include <string>
#include <unordered_map>

#include "ooxml/tree/part.h"

namespace zo {

/// A Default gives the type of an extension, an Override that of one part.
class CElementCT_Entree final
    : public CElementDecrit<CElementCT_Entree, ETypeElement::EntreeTypeContenu, CConteneurOOXML> {
public:
    enum class EGenre : uint32_t { Override = 0, Default = 1 };

    static const STSchema kSchema;

    explicit CElementCT_Entree(EGenre genreEntree) : genre(genreEntree) {}

    const EGenre genre;
    /// The part name of an Override, the extension of a Default. Changed only while the entry is not attached.
    std::u16string nom;
    std::string typeContenu;

    bool bEstDefault() const { return genre == EGenre::Default; }
    bool bEstOverride() const { return genre == EGenre::Override; }
    std::string_view pszGetNom() const override { return bEstDefault() ? "Default" : "Override"; }
};

/// It need not be kept exact: a save fits it to the parts that it writes.
class CPartieDocx_ContentTypes final
    : public CElementDecrit<CPartieDocx_ContentTypes, ETypeElement::PartieContentTypes, CPartieOOXML> {
public:
    static const STSchema kSchema;

    CPartieDocx_ContentTypes() = default;
    CPartieDocx_ContentTypes(const CPartieDocx_ContentTypes& autre) : CElementDecrit(autre) {}

    void vCreeContenuParDefaut() override;

    /// Null when the part has none.
    CElementCT_Entree* pclChercheOverride(std::u16string_view chemin) const;
    /// That of the part's Override, else that of its extension's Default, else empty.
    std::string_view sTypeContenuDe(std::u16string_view chemin) const;
    bool bDeclareUnDocument() const;

    /// In place of any that the part has.
    void AjouteOverrideTypeContenu(std::u16string_view chemin, std::string_view typeContenu);
    void RetireOverride(std::u16string_view chemin);
    /// For an extension with its dot, unless it has a Default already or is not that of a known kind of picture.
    void AjouteDefautImage(std::u16string_view extension);

    struct STPartieEcrite {
        std::u16string chemin;
        std::string_view typeContenu;  ///< Empty when any will do.
    };
    /// The text of these types for an archive of `parties`: each has its type, and no Override is left without a part.
    bool bSerialisePour(const std::vector<STPartieEcrite>& parties, CXBuffer& octets, CXError& erreur) const;

private:
    void AjouteEntree(CElementCT_Entree::EGenre genre, std::u16string_view nom, std::string_view typeContenu);
    CElementCT_Entree* pclCherche(const std::u16string& cle) const;
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;

    /// The first entry for each part name ("/...", and again decoded when it is spelled with escapes) and for each
    /// extension ("....").
    std::unordered_map<std::u16string, CElementCT_Entree*> m_entrees;
    /// An entry that memory ran out for as it was filed is in the list, not in the index.
    bool m_bIndexIncomplet = false;
};

}  // namespace zo
