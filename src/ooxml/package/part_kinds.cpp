// ooxml/package/part_kinds.cpp: the table of the kinds of part.
#include "ooxml/package/part_kinds.h"

#include <algorithm>

#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/properties.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/settings/font_table.h"
#include "ooxml/wordml/settings/settings.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

// Gives the constructors of all the part classes one signature, so that a plain function pointer
// in the table can make any of them as a CPartieOOXML.
template <class Partie>
Ref<CPartieOOXML> pclFabrique() {
    return Cree<Partie>();
}

using enum ETypeElement;

// Adjacent literals are joined by the compiler, so `nom` has to be a string literal. The core
// properties row spells out its strings because they have another root.
#define ZO_RELATION(nom) "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" nom
#define ZO_CONTENU(nom) "application/vnd.openxmlformats-officedocument." nom "+xml"

// Rows are found by a linear search that stops at the first match, so a value searched for should
// stand in one row only. Fields left out take the defaults of STGenrePartie. With the folder
// "word\", CRegistreParties::Nomme makes "word\styles.xml" from the styles row, but
// "word\theme\theme1.xml" from the theme row, which is numbered although a document has one theme.
constexpr STGenrePartie kGenres[] = {
    {
        .type = PartieDocument,
        .cree = pclFabrique<CPartieDocx_document>,
        .source = ESourcePartie::Paquet,
        .typeRelation = ZO_RELATION("officeDocument"),
        .typeContenu = ZO_CONTENU("wordprocessingml.document.main"),
        .base = u"word\\document",
    },
    {
        .type = PartieCore,
        .cree = pclFabrique<CPartieDocx_core>,
        .source = ESourcePartie::Paquet,
        .typeRelation = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
        .typeContenu = "application/vnd.openxmlformats-package.core-properties+xml",
        .base = u"docProps\\core",
    },
    {
        .type = PartieApp,
        .cree = pclFabrique<CPartieDocx_app>,
        .source = ESourcePartie::Paquet,
        .typeRelation = ZO_RELATION("extended-properties"),
        .typeContenu = ZO_CONTENU("extended-properties"),
        .base = u"docProps\\app",
    },
    {
        .type = PartieStyles,
        .cree = pclFabrique<CPartieDocx_styles>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("styles"),
        .typeContenu = ZO_CONTENU("wordprocessingml.styles"),
        .base = u"styles",
    },
    {
        .type = PartieSettings,
        .cree = pclFabrique<CPartieDocx_settings>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("settings"),
        .typeContenu = ZO_CONTENU("wordprocessingml.settings"),
        .base = u"settings",
    },
    {
        .type = PartieFontTable,
        .cree = pclFabrique<CPartieDocx_fontTable>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("fontTable"),
        .typeContenu = ZO_CONTENU("wordprocessingml.fontTable"),
        .base = u"fontTable",
    },
    {
        .type = PartieNumbering,
        .cree = pclFabrique<CPartieDocx_numbering>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("numbering"),
        .typeContenu = ZO_CONTENU("wordprocessingml.numbering"),
        .base = u"numbering",
    },
    {
        .type = PartieTheme,
        .cree = pclFabrique<CPartieDocx_theme>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("theme"),
        .typeContenu = ZO_CONTENU("theme"),
        .base = u"theme\\theme",
        .bNumerotee = true,
    },
    {
        .type = PartieHeader,
        .cree = pclFabrique<CPartieDocx_header>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("header"),
        .typeContenu = ZO_CONTENU("wordprocessingml.header"),
        .base = u"header",
        .bNumerotee = true,
        .bUnique = false,
    },
    {
        .type = PartieFooter,
        .cree = pclFabrique<CPartieDocx_footer>,
        .source = ESourcePartie::Document,
        .typeRelation = ZO_RELATION("footer"),
        .typeContenu = ZO_CONTENU("wordprocessingml.footer"),
        .base = u"footer",
        .bNumerotee = true,
        .bUnique = false,
    },
    {
        .type = PartieImage,
        .cree = pclFabrique<CPartieDocx_image>,
        .source = ESourcePartie::Document,
        .typeRelation = kRelationImage,
        .base = u"media\\image",
        .bNumerotee = true,
        .bUnique = false,
    },
};

// Kept out of the table because a row holds a single content type, and the document's row already
// has the one without macros.
constexpr std::string_view kContenuDocumentAMacros = "application/vnd.ms-word.document.macroEnabled.main+xml";
// Both roots end with a slash, so that cutting one off a type leaves the bare name, such as
// "styles".
constexpr std::string_view kRacineRelations = ZO_RELATION("");
constexpr std::string_view kRacineRelationsStrictes = "http://purl.oclc.org/ooxml/officeDocument/relationships/";

// Compares one field of each row, chosen by a pointer to member, exactly and with regard to case.
// The result points into the constant table, so it stays valid and nobody has to release it.
template <class T>
const STGenrePartie* pclChercheGenre(T STGenrePartie::*champ, const T& valeur) {
    const STGenrePartie* genre = std::ranges::find(kGenres, valeur, champ);
    return genre == std::end(kGenres) ? nullptr : genre;
}

}  // namespace

const STGenrePartie* pclGenreParType(ETypeElement type) {
    return pclChercheGenre(&STGenrePartie::type, type);
}

const STGenrePartie* pclGenreParTypeContenu(std::string_view typeContenu) {
    // A media type is the same in any case of its letters: readers of the package take "...main+XML" for the document.
    if (bEgalSansCasseASCII(typeContenu, kContenuDocumentAMacros)) return pclGenreParType(PartieDocument);
    // Without this test an empty type would match the picture row, whose own content type is
    // empty.
    if (typeContenu.empty()) return nullptr;
    const STGenrePartie* genre = std::ranges::find_if(
        kGenres, [&](const STGenrePartie& autre) { return bEgalSansCasseASCII(autre.typeContenu, typeContenu); });
    return genre == std::end(kGenres) ? nullptr : genre;
}

// The table holds only Transitional types, so a Strict one is converted before the search. The
// template argument is spelled out because the converted type is a std::string, from which a
// string_view would not be deduced. That temporary lives until the search is over.
const STGenrePartie* pclGenreParTypeRelation(std::string_view typeRelation) {
    return pclChercheGenre<std::string_view>(&STGenrePartie::typeRelation, sTypeRelation(typeRelation, false));
}

std::string sTypeRelation(std::string_view type, bool bStrict) {
    const std::string_view autreRacine = bStrict ? kRacineRelations : kRacineRelationsStrictes;
    if (!type.starts_with(autreRacine)) return std::string(type);
    std::string_view nom = type.substr(autreRacine.size());
    // The one name here that the two forms spell differently. Either spelling is accepted under
    // either root, and the wanted one is written.
    if (nom == "extended-properties" || nom == "extendedProperties") {
        nom = bStrict ? "extendedProperties" : "extended-properties";
    }
    return sConcatene({bStrict ? kRacineRelationsStrictes : kRacineRelations, nom});
}

// Case does not count, so ".PNG" gives "image/png", but the dot does: "png" gives an empty result.
std::string_view ImageExtensionToMime(std::u16string_view extension) {
    constexpr std::pair<std::u16string_view, std::string_view> kTypes[] = {
        {u".gif", "image/gif"},  {u".png", "image/png"}, {u".jpeg", "image/jpeg"},
        {u".jpg", "image/jpeg"}, {u".bmp", "image/bmp"},
    };
    for (const auto& [connue, mime] : kTypes) {
        if (bEgalSansCasseASCII(extension, connue)) return mime;
    }
    return {};
}

}  // namespace zo
