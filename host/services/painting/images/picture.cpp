// host/services/painting/images/picture.cpp: loads, places and saves pictures.
#include "host/services/painting/images/picture.h"

#include "graphics/images/image_holder.h"
#include "graphics/images/image_style.h"
#include "host/services/painting/figures.h"
#include "host/services/painting/images/bitmap_codec.h"
#include "host/services/painting/images/outlines.h"
#include "host/services/painting/images/svg_artwork.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/files/file_utils.h"
#include "runtime/rounding.h"

namespace zo::host {
namespace {

/// The drawing component's own codes.
constexpr EErreur kUnreadablePicture{610001}, kUnwritablePicture{610002};

// Every path returns false, so a caller can fill in the error and hand back its own failure in one
// return statement. Without an error object the false is all that is reported.
bool fail(CXError* error, EErreur code, const std::string& message) {
    if (!error) return false;
    error->Reinitialise();
    error->SetNiveau(ENiveauErreur::Erreur);
    error->Champs().code = code;
    error->Champs().message = sDepuisUTF8(message);
    return false;
}

// The reason is a fragment without a full stop: "it is damaged" becomes "The picture cannot be
// read: it is damaged."
bool failToRead(CXError* error, const std::string& reason) {
    return fail(error, kUnreadablePicture, "The picture cannot be read: " + reason + ".");
}

// Each axis has its own scale, so the artwork is stretched and not fitted: 300 by 150 drawn into
// 600 by 150 is scaled by 2 and 1. The division needs an artwork with no side of zero.
Surface render(const Artwork& artwork, CXSize size) {
    Surface bitmap = newBitmap(size);
    if (!bitmap) return nullptr;
    const Canvas canvas(cairo_create(bitmap.get()));
    cairo_scale(canvas.get(), double(size.largeur) / artwork.size().largeur,
                double(size.hauteur) / artwork.size().hauteur);
    artwork.paint(canvas.get(), artwork.area());
    // A cairo context keeps its first error and ignores the drawing that follows, so one check at
    // the end covers all the steps above.
    throwIfShort(canvas.get());
    return bitmap;
}

}  // namespace

// The new picture holds a Bitmap of its own and keeps no link to the artwork it was drawn from.
Ref<Picture> Picture::rasterise(const Artwork& artwork, CXSize size) {
    Surface pixels = render(artwork, size);
    if (!pixels) return nullptr;
    auto picture = Cree<Picture>();
    picture->artwork_ = std::make_shared<Bitmap>(std::move(pixels));
    return picture;
}

// What does not look like a bitmap goes to the SVG reader, which thus also words the failure for
// unknown formats. The artwork is replaced only after decoding has succeeded, so a failed load
// leaves the former picture in place.
bool Picture::vbChargeMemoire(std::span<const uint8_t> bytes, CXError* error) {
    return RattrapeDansErreur(error, [&] {
        Decoded decoded = looksLikeBitmap(bytes) ? decodeBitmap(bytes) : decodeSvg(bytes);
        if (!decoded.artwork) return failToRead(error, decoded.failure);
        artwork_ = std::move(decoded.artwork);
        return true;
    });
}

bool Picture::vbChargeFichier(std::u16string_view path, CXError* error) {
    return RattrapeDansErreur(error, [&] {
        CXBuffer bytes;
        return bLitFichierEntier(bytes, path, error) && vbChargeMemoire(bytes, error);
    });
}

// The sources are tried in order of cost and certainty: bytes that the value carries, then a
// picture already decoded, then a name to look up.
bool Picture::vbChargeValeur(IChargeurImage* loader, const CImage& value, CXError* error) {
    return RattrapeDansErreur(error, [&] {
        if (value.bEstChargee()) return vbChargeMemoire(value.GetOctets(), error);
        // Sharing the decoded artwork is sound because it is held as const: a later load gives one
        // picture another artwork and leaves the other as it was.
        if (const auto* source = dynamic_cast<const Picture*>(value.piGetSource().get()); source && source->artwork_) {
            artwork_ = source->artwork_;
            return true;
        }
        if (value.sGetNom().empty()) return failToRead(error, "the value holds none");
        // With no loader to resolve it, the name is taken as a file path.
        if (!loader) return vbChargeFichier(value.sGetNom(), error);

        CXBuffer bytes;
        // The loader is given no error object, so the message is made here.
        if (!loader->vbLitImageNommee(value.sGetNom(), bytes))
            return failToRead(error, "there is no " + sVersUTF8(value.sGetNom()));
        return vbChargeMemoire(bytes, error);
    });
}

// The copy shares the artwork, so no pixels are duplicated however large the picture is.
Ref<IImagePNT> Picture::vpiCopie() const {
    return RattrapeDansErreur(nullptr, [&] { return Ref<IImagePNT>(Cree<Picture>(*this)); });
}

Ref<IImagePNT> Picture::vpiRasterise(CXSize size, CXError* error) const {
    return RattrapeDansErreur(error,
                              [&]() -> Ref<IImagePNT> { return artwork_ ? rasterise(*artwork_, size) : nullptr; });
}

// Pixels divided by dots per inch give inches: 600 pixels at 300 dots make 2 inches, or 50800
// micrometres. A resolution of zero or less counts as unknown, which also keeps it out of the
// division.
std::optional<CXSize> Picture::vGetTaillePhysique() const {
    constexpr double kMicrometresPerInch = 25'400;
    if (!artwork_ || artwork_->dotsPerInch.largeur <= 0 || artwork_->dotsPerInch.hauteur <= 0) return std::nullopt;
    return CXSize{nEntierBorne(vnGetLargeur() * kMicrometresPerInch / artwork_->dotsPerInch.largeur),
                  nEntierBorne(vnGetHauteur() * kMicrometresPerInch / artwork_->dotsPerInch.hauteur)};
}

Ref<IImageVectorielle> Picture::vpiGetImageVectorielle(CXError* error) const noexcept {
    return RattrapeDansErreur(error, [&]() -> Ref<IImageVectorielle> {
        return artwork_ && artwork_->isVector() ? outlinesOf(*artwork_) : nullptr;
    });
}

// The artwork is always drawn to pixels at its natural size first, so a vector picture is saved as
// a bitmap too. The caller's buffer is written only on success.
bool Picture::vbEncode(const STOptionsEncodage& options, CXBuffer& bytes, CXError* error) const {
    return RattrapeDansErreur(error, [&] {
        const Surface pixels = artwork_ ? render(*artwork_, artwork_->size()) : nullptr;
        const auto encoded = pixels ? encodeBitmap(pixels.get(), options) : std::nullopt;
        if (!encoded)
            return fail(error, kUnwritablePicture, "The picture is empty, or cannot be written in that format.");
        bytes = *encoded;
        return true;
    });
}

bool Picture::vbSauveFichier(std::u16string_view path, EFormatImage format, CXError* error) const {
    return RattrapeDansErreur(error, [&] {
        CXBuffer bytes;
        // Encoding ends in memory before the file is touched, so a picture that cannot be encoded
        // does not overwrite one.
        return vbEncode({format, static_cast<uint32_t>(kPixelsParPouce)}, bytes, error) &&
               bEcritFichierEntier(bytes, path, error);
    });
}

void Picture::draw(cairo_t* canvas, const CStyleImage& style, const CRectF& source, const CRectF& destination) const {
    if (!artwork_) return;
    const SavedState saved(canvas);
    // The clip is set before the transformation, while the destination is still in the caller's
    // coordinates. It is needed because a picture at its real size may reach beyond the
    // destination.
    tracePath(canvas, rectanglePath(destination));
    cairo_clip(canvas);
    if (!transform(canvas, placement(style, source, destination))) return;
    artwork_->paint(canvas, source, static_cast<uint8_t>(style.nGetOpacite()) / 255.0);
}

// Read the product from the right: the centre of the source moves to the origin, is scaled there,
// then goes to `middle`. A source of 100 by 50 in a destination of 200 by 200 at (10, 10) has
// scales 2 and 4 and its middle at (110, 110).
CMatrice placement(const CStyleImage& style, const CRectF& source, const CRectF& destination) {
    double sx = destination.largeur / source.largeur, sy = destination.hauteur / source.hauteur;
    CPointF middle{destination.x + destination.largeur / 2, destination.y + destination.hauteur / 2};
    const uint32_t kind = style.vnGetGenre() & kMasqueGenreImage;
    // The smaller scale lets the whole picture fit and stay centred. In the example above both
    // become 2, and the picture fills 200 by 100 from (10, 60).
    if (kind == kImageHomothetique) sx = sy = std::min(sx, sy);
    if (kind == kImageTailleReelle) {
        sx = sy = 1;
        // Half the source's size from the corner puts the two top left corners together, so the
        // picture is not centred here.
        middle = {destination.x + source.largeur / 2, destination.y + source.hauteur / 2};
    }
    // A mirror is a negative scale. As it acts around the centre, the picture flips in place
    // instead of leaving the destination.
    return CMatrice::Translation(middle.x, middle.y) *
           CMatrice::Echelle(style.vbMiroirHorizontal() ? -sx : sx, style.vbMiroirVertical() ? -sy : sy) *
           CMatrice::Translation(-source.x - source.largeur / 2, -source.y - source.hauteur / 2);
}

}  // namespace zo::host
