// ooxml/drawingml/objects/picture_source.cpp: loading a picture, and relating a part to it.
#include "ooxml/drawingml/objects/picture_source.h"

#include "graphics/painting/painter_access.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/values/units.h"
#include "platform/file_system.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

// Carries pictures between values, the part that holds an element, and the image loader.
// sAjouteRelationImage turns a value into a relationship and answers the id that the element
// keeps; LitImageIncorporee goes the other way, from an id to the bytes. ChargeImageBlip builds on
// ChargeImageDessin and adds the extension and size of the picture. Failure shows as an empty
// buffer, id or extension, or as a null pointer, so callers test what they get. The limit below,
// 268435456 bytes, holds for files read through LitFichierLie.
constexpr uint64_t kTailleMaxImageLiee = 256 << 20;

/// Nothing for a device or a pipe, which might never end, nor for the system's endless files, which claim no size.
CXBuffer LitFichierLie(std::u16string_view chemin) {
    CXBuffer octets;
    const uint64_t taille = nTailleFichierOrdinaire(chemin).value_or(0);
    // A size that cannot be had counts as 0 and is refused like a true 0. A file of exactly the
    // limit is still read.
    if (taille > 0 && taille <= kTailleMaxImageLiee) bLitFichierEntier(octets, chemin);
    return octets;
}

std::u16string_view sExtensionDuFormat(std::u16string_view format) {
    static constexpr std::u16string_view kExtensions[] = {u".gif", u".png", u".jpeg", u".jpg", u".bmp"};
    for (const std::u16string_view extension : kExtensions) {
        // The dot is left out of the comparison and kept in the answer: "PNG" gives ".png". The
        // view outlives the call because the table is static.
        if (bEgalSansCasseASCII(format, extension.substr(1))) return extension;
    }
    return {};
}

int32_t nPixelsVersMicrons(int32_t pixels) {
    // An inch is 25400 micrometres and is taken as 96 pixels. The product is a double because
    // 100000 pixels would already take it past 32 bits.
    return nTronque<int32_t>(pixels * 25400.0 / 96);
}

}  // namespace

bool bEstImageEnMemoire(const CValeurVM& image) {
    return image.Type() == ETypeVM::Buffer || image.Type() == ETypeVM::Bloc;
}

Ref<IImagePNT> ChargeImageDessin(const CValeurVM& image, IPeripheriqueDessin* peripherique) {
    const CXBuffer octets = bEstImageEnMemoire(image) ? image.EnBuffer() : LitFichierLie(image.sEnChaine());
    if (octets.Vue().empty()) return nullptr;
    Ref<IImagePNT> chargee = piCreeImage(peripherique);
    const auto charge = [&](CXError* erreur) { return chargee->vbChargeMemoire(octets.Vue(), erreur); };
    // The null test comes first, since the lambda dereferences the image as soon as it runs.
    return chargee && bOperationImage(charge) ? chargee : nullptr;
}

STFormatImage ChargeImageBlip(const CValeurVM& image) {
    const Ref<IImagePNT> chargee = ChargeImageDessin(image);
    if (!chargee) return {};
    const CXSize aLEcran{nPixelsVersMicrons(chargee->vnGetLargeur()), nPixelsVersMicrons(chargee->vnGetHauteur())};
    // The picture's own physical size prevails over the one worked out from its pixels. The
    // extension can be empty although the picture loaded.
    return {sExtensionDuFormat(chargee->vsGetFormat()), chargee->vGetTaillePhysique().value_or(aLEcran)};
}

const CElementOPC_Relationship* pclChercheRelationImage(const CElementOOXML& element, std::string_view id) {
    const CPartieOOXML* partie = element.pclGetPartieEnglobante();
    return partie ? partie->pclChercheRelationParId(id) : nullptr;
}

CXBuffer LitImageIncorporee(const CElementOOXML& element, std::string_view id) {
    const CElementOPC_Relationship* relation = pclChercheRelationImage(element, id);
    if (!relation) return {};
    // An external target has no part to read, so even the id of an embedded picture can lead to a
    // file.
    if (relation->bExterne) return LitFichierLie(relation->CheminCibleRelation());
    return relation->pclGetCible() ? relation->pclGetCible()->GetContenuBrut() : CXBuffer();
}

std::string sAjouteRelationImage(CElementOOXML& element, const CValeurVM& image, std::u16string_view extension) {
    CPartieOOXML* partie = element.pclGetPartieEnglobante();
    if (!partie || !partie->pclGetPaquet()) return {};
    // The new id is written as r:embed or r:link, which needs the prefix declared in the part.
    partie->AjouteDeclarationEspaceNoms(EEspaceNoms::R);
    if (!bEstImageEnMemoire(image)) {
        // The file is the target whole: a "#" or a "?" of its name would end its path for another reader.
        const std::u16string cible = sCibleExterne(image.sEnChaine().Vue(), {});
        return cible.empty() ? std::string() : partie->AssureRelations().AjouteUriExterne(cible, kRelationImage).id;
    }
    if (extension.empty()) return {};
    return partie->AjouteRelation(*Cree<CPartieDocx_image>(image.EnBuffer(), extension), kRelationImage).id;
}

}  // namespace zo
