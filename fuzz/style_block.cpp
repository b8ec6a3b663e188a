// fuzz/style_block.cpp: the stored block of a visual style, which is then written as CSS and stored again.
#include "fuzz/support/target.h"
#include "graphics/css/css_writer.h"
#include "graphics/styles/visual_style.h"
#include "runtime/streams/memory_stream.h"

namespace zo::fuzz {
namespace {

Bytes stored(CStyleVisuel& style) {
    CFluxMemoire stream;
    style.EcritDansFlux(stream);
    return bytesOf(stream.GetOctets());
}

bool read(Input input, CStyleVisuel& style) {
    CFluxMemoire stream(input);
    return style.bLitDepuisFlux(stream);
}

/// Has one of each part whose presence or number the block states.
CStyleVisuel richStyle() {
    CStyleVisuel style;
    style.SetNomPolice(u"Liberation Sans, serif");
    style.couleurTexte = CValeurReferencee(0x336699);
    style.imageFond = u"paper.png";
    style.degrade.emplace();
    style.cssLibre = u"tab-size:4";
    style.genreFond = EGenreFondCSS::Degrade;
    style.degrade->arrets.resize(2);
    style.ombresTexte.elements.resize(1);
    style.ombresBoite.elements.resize(2);
    style.transitions.elements.resize(1);
    style.animations.elements.resize(1);
    style.transformations.elements = {CTranslationCSS(), CRotationCSS(), CEchelleCSS(), CInclinaisonCSS()};
    return style;
}

}  // namespace

std::vector<Bytes> seeds() {
    CStyleVisuel plain, rich = richStyle(), bracketed = richStyle();
    // Read once, its face is still between angle brackets.
    bracketed.SetNomPolice(u"<<Liberation Sans>>");
    return {stored(plain), stored(rich), stored(bracketed)};
}

void run(Input input) {
    CStyleVisuel style = richStyle(), copy;
    const Bytes before = stored(style);
    if (!read(input, style)) return require(stored(style) == before, "a refused block leaves the style as it was");
    std::u16string css;
    CEcrivainCSS(style).Ecrit(nullptr, css);
    const Bytes written = stored(style);
    require(read(written, copy), "a style that was read can be written and read again");
    require(copy.sGetNomPolice() == style.sGetNomPolice(), "a face comes back whole from the block written of it");
    require(stored(copy) == written, "a style that was read and written is written again byte for byte");
    copy.Fusionne(style, richStyle());
}

}  // namespace zo::fuzz
