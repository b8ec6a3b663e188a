// host/services/painting/text/typeface.cpp: opens a font file in HarfBuzz and in cairo.
#include "host/services/painting/text/typeface.h"

#include <cairo-ft.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zo::host {
namespace {

/// Whether the file is one that holds bytes and that this process may read. A process that has no descriptor or
/// memory left to open it with is short, as HarfBuzz was: the file may well be readable.
bool holdsReadableBytes(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        doneOrThrow(errno != EMFILE && errno != ENFILE && errno != ENOMEM);
        return false;
    }
    struct stat status {};
    const bool holds = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    ::close(descriptor);
    return holds;
}

hb_font_t* openShaper(const FontFile& file) {
    const Owned<hb_blob_t, hb_blob_destroy> bytes(hb_blob_create_from_file(file.path.c_str()));
    // HarfBuzz answers its empty blob both for a file that it cannot read and for one that it finds no memory to map or
    // to hold. The first is a face without glyphs, for which other faces stand in; the second is a shortage, never a
    // face kept that draws nothing.
    doneOrThrow(hb_blob_get_length(bytes.get()) > 0 || !holdsReadableBytes(file.path));
    // HarfBuzz answers its empty face or font where it finds no memory: one that would be kept, drawing nothing.
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(bytes.get(), file.index));
    doneOrThrow(face.get() != hb_face_get_empty());
    Owned<hb_font_t, hb_font_destroy> font(hb_font_create(face.get()));
    doneOrThrow(font.get() != hb_font_get_empty());
    hb_font_make_immutable(font.get());
    return font.release();
}

cairo_font_face_t* openOutlines(const FontFile& file) {
    const Owned<FcPattern, FcPatternDestroy> pattern(madeOrThrow(FcPatternCreate()));
    doneOrThrow(FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file.path.c_str())));
    doneOrThrow(FcPatternAddInteger(pattern.get(), FC_INDEX, file.index));
    doneOrThrow(FcPatternAddBool(pattern.get(), FC_EMBOLDEN, file.embolden));
    Owned<cairo_font_face_t, cairo_font_face_destroy> face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    doneOrThrow(cairo_font_face_status(face.get()) != CAIRO_STATUS_NO_MEMORY);
    return face.release();
}

}  // namespace

Typeface::Typeface(const FontFile& file)
    : shaper_(openShaper(file)),
      outlines_(openOutlines(file)),
      unitsPerEm_(hb_face_get_upem(hb_font_get_face(shaper()))),
      slant_(file.slant) {
    hb_font_extents_t extents;
    hb_font_get_extents_for_direction(shaper(), HB_DIRECTION_LTR, &extents);
    metrics_ = {extents.ascender / unitsPerEm_, -extents.descender / unitsPerEm_, 1, extents.line_gap / unitsPerEm_};
}

bool Typeface::has(char32_t character) const {
    hb_codepoint_t glyph;
    return hb_font_get_nominal_glyph(shaper(), character, &glyph);
}

void Typeface::setSize(cairo_t* canvas, double size) const {
    // The outlines' y grows downwards, so a slant to the right takes x back as y grows.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, size, 0, -slant_ * size, size, 0, 0);
    cairo_set_font_matrix(canvas, &matrix);
}

}  // namespace zo::host
