// ooxml/package/content_types.h: the part that gives every other its content type, and is the root of the package.
#pragma once

#include <functional>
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
    /// A Default that was not read but made for the pictures that joined the package: a save leaves it out while none
    /// of the parts that it writes has its extension, so that a picture that went again leaves no trace.
    bool bPourImagesAjoutees = false;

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

    /// Whether the package has a part of that path.
    using FnPartieExiste = std::function<bool(std::u16string_view chemin)>;

    /// Null when the part has none. A part name is a URI: the Override whose name decodes to the part's path comes
    /// first, whatever the order of the entries. One whose name only spells the path as it stands, escapes included,
    /// is what a producer that did not escape the name meant: it is taken when no Override decodes to the path, unless
    /// its decoded name is that of a part for which `bExiste` answers true.
    CElementCT_Entree* pclChercheOverride(std::u16string_view chemin, const FnPartieExiste& bExiste = {}) const;
    /// That of the part's Override, else that of its extension's Default, else empty.
    std::string_view sTypeContenuDe(std::u16string_view chemin, const FnPartieExiste& bExiste = {}) const;
    bool bDeclareUnDocument() const;

    /// In place of any that the part has.
    void AjouteOverrideTypeContenu(std::u16string_view chemin, std::string_view typeContenu);
    /// Each whose name decodes to the path. One that only spells it as it stands may be another part's, and stays.
    void RetireOverride(std::u16string_view chemin);
    /// For an extension with its dot, unless it has a Default already or is not that of a known kind of picture. A save
    /// writes it only with a part of that extension.
    void AjouteDefautImage(std::u16string_view extension);

    struct STPartieEcrite {
        std::u16string chemin;
        std::string_view typeContenu;  ///< Empty when any will do.
    };
    /// The text of these types for an archive of `parties`: each has its type, by one Override at most, and no
    /// Override, nor any Default that was made for pictures, is left without a part.
    bool bSerialisePour(const std::vector<STPartieEcrite>& parties, CXBuffer& octets, CXError& erreur) const;

private:
    CElementCT_Entree& AjouteEntree(CElementCT_Entree::EGenre genre, std::u16string_view nom,
                                    std::string_view typeContenu);
    using Index = std::unordered_map<std::u16string, CElementCT_Entree*>;
    using CleEntree = std::u16string (*)(const CElementCT_Entree&);

    /// The Default of an extension, with its dot.
    CElementCT_Entree* pclChercheDefaut(std::u16string_view extension) const;
    CElementCT_Entree* pclChercheDans(const Index& index, CleEntree cleDe, const std::u16string& cle) const;
    void Indexe(Index& index, std::u16string cle, CElementCT_Entree& entree);
    void Desindexe(Index& index, const std::u16string& cle, const CElementCT_Entree& entree, CleEntree cleDe);
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;

    /// The first entry, in the list's order, for each decoded part name ("/...") and for each extension ("....").
    Index m_parNom;
    /// The first Override for each part name spelled with escapes, taken as it stands.
    Index m_parNomEcrit;
    /// Two entries have had one key: the index then keeps the first of them in the list.
    bool m_bDoublons = false;
    /// An entry that memory ran out for as it was filed is in the list, not in the index.
    bool m_bIndexIncomplet = false;
};

}  // namespace zo
