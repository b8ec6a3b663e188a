// tests/graphics/visual_style_test.cpp: storing, combining and querying visual styles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "abi/painting/log_font.h"
#include "graphics/painting/painter_access.h"
#include "graphics/styles/blocks.h"
#include "graphics/styles/colour_expression.h"
#include "graphics/styles/named_style.h"
#include "runtime/text/encoding.h"
#include "tests/support/printers.h"

namespace zo {
namespace {

using enum EUniteCSS;

/// Sets every property that is stored.
CStyleVisuel fullStyle() {
    // Values within a group differ, such as 1 to 4 pixels for the border widths and 1 to 8 for the
    // radii, so that swapped neighbours show up in a comparison. A picture and a gradient are both
    // present, and genreFond selects the gradient.
    CStyleVisuel s;
    s.SetNomPolice(u"Arial");
    s.taillePolice = {12, Point}, s.stylePolice = EStylePoliceCSS::Italique, s.graisse = EGraisseCSS::Grasse;
    s.variante = EVariantePoliceCSS::PetitesCapitales, s.alignement = EAlignementCSS::Droite;
    s.espacementLettres = {1, Pixel}, s.hauteurLigne = {2, Multiple}, s.retrait = {3, Em};
    s.decoration = EDecorationCSS::Barre, s.casse = ECasseCSS::Majuscules, s.curseur = ECurseurCSS::Aide;
    s.alignementVertical = EAlignementVerticalCSS::Bas, s.coupureMots = ECoupureMotsCSS::DansLesMots;
    s.couleurTexte.SetValeur(0x112233), s.couleurFond.SetValeur(0x445566), s.opacite = EOpaciteCSS{50};
    s.imageFond = u"a.png", s.cssLibre = u"top:0;", s.genreFond = EGenreFondCSS::Degrade;
    s.degrade = {EDirectionDegrade::Droite, {}, {{CValeurReferencee(0xFF), {10, Pourcent}}}};
    s.attacheFond = EAttacheFondCSS::Fixe, s.repetitionFond = ERepetitionFondCSS::Verticale;
    s.positionFondX = {4, Pixel}, s.positionFondY = {0, Fin}, s.largeurFond = {{5, Pixel}},
    s.hauteurFond = {{6, Pixel}};
    s.decoupeFond = EBoiteFondCSS::Contenu, s.origineFond = EBoiteFondCSS::Bordure, s.apparence = EApparenceCSS::Aucune;
    for (double n = 0; auto& line : s.bordures) line = {CValeurReferencee(7), {++n, Pixel}, EStyleTraitCSS::Tirets};
    s.contour = {s.bordures[0], {8, Point}};
    for (double n = 0; auto& radius : s.coins.rayons) radius = {++n, Pixel};
    for (double n = 0; auto& length : s.autresLongueurs) length = {++n, Ex};
    // The second shadow stays at its defaults, so the list is also tested with an item that sets
    // nothing.
    s.ombresBoite.elements = {{{.flou = {9, Em}}, {2, Pixel}, 1}, {}};
    s.ombresTexte.elements = {{.x = {1, Pixel}, .couleur = CValeurReferencee(3, 40)}};
    s.transitions.elements = {{u"color", 1, ECadenceCSS::FinDouce, 2}};
    s.animations.elements = {
        {u"spin", 3, ECadenceCSS::Douce, 4, 2.5, ESensAnimation::Alterne, EMaintienAnimation::Apres}};
    // One item of each of the four kinds, since the kind decides what the rest of a stored item
    // looks like.
    s.transformations.elements = {CTranslationCSS{.y = {1, Em}}, CRotationCSS{.z = {45}}, CEchelleCSS{2, 3, 4},
                                  CInclinaisonCSS{{1, EUniteAngleCSS::Radian}}};
    return s;
}

/// A provider that answers 0xABCDEF for any id.
struct Theme : CObjetRefCompte<IFournisseurValeurs, IValeurFournie> {
    // Answers with itself for any id, so a colour that reads 0xABCDEF has asked this provider, and
    // one that reads its stored value has not. The tests keep it on the stack and declare it
    // before the styles that point to it, so it is destroyed after them.
    Ref<IValeurFournie> vpiGetObjet(uint64_t) override { return Ref<IValeurFournie>(this); }
    uint32_t vnGetValeur() const override { return 0xABCDEF; }
};

// Takes the style by value because writing can change it: a gradient background without a gradient
// gets an empty one. The caller's style keeps the state that the test compares.
std::vector<uint8_t> bytesOf(CStyleVisuel style) {
    CFluxMemoire stream;
    style.EcritDansFlux(stream);
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

void setWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
    // A stored word can start at any byte, such as 69, so it is copied rather than written through
    // a uint32_t pointer. Nothing checks the range here: the caller must leave four bytes from
    // offset on.
    std::memcpy(&bytes[offset], &word, sizeof word);
}

bool load(CStyleVisuel& style, std::vector<uint8_t> bytes) {
    CFluxMemoire stream(std::move(bytes));
    // The reader must accept the block and also use it up, since a reader that stopped short would
    // leave its remainder to whatever follows in a longer stream.
    return style.bLitDepuisFlux(stream) && stream.nReste() == 0;
}

/// A block as the writer of an old version made it.
std::vector<uint8_t> oldBlock(uint32_t version) {
    CFluxMemoire s;
    const auto words = [&](std::initializer_list<uint32_t> list) {
        for (const uint32_t word : list) s.EcritEntier(word);
    };
    // Writes the same length count times. The default has no unit, which stands for a length that
    // is not set.
    const auto pairs = [&](int count, CLongueurCSS pair = {}) {
        while (count-- > 0) EcritPaire(s, pair);
    };
    // The header is its own size, the version of the data and the lowest reader version accepted.
    // With 0 there, no reader is turned away.
    words({12, version, 0});
    s.EcritChaine(u"<MS Sans Serif>");
    // After the font size come style, variant, weight 2 and the single text colour 0x0000FF, then
    // letter spacing, line height and alignment. blockOfVersion writes the same sequence with the
    // fields named.
    pairs(1, {9, Point}), words({0, 0, 2, 0x0000FF}), pairs(2), words({0});
    const size_t tail = s.nPosition();
    // The word 0xDEAD holds the place of the size of all that follows. Version 0 keeps it, so a
    // reader of that form must not go by it, while later versions have it overwritten at the end.
    words({0xDEAD, 0}), pairs(1), words({0, 0, 0, 0x00FF00}), s.EcritChaine(u""), pairs(2), words({0});
    // The free CSS is known from version 2, the cursor from 3 and the opacity from 4, so a block
    // of version 4 has all three, with opacity 70.
    if (version >= 4) s.EcritChaine(u""), words({5, 70});
    if (version >= 9) {
        // These references, 1 and 2, repeat the text and background colours in a newer form. They
        // differ from the single colours 0x0000FF and 0x00FF00 above, so a test can see which of
        // the two a reader took.
        for (const uint32_t colour : {1, 2}) CValeurReferencee(colour).EcritDansFlux(s);
        words({0}), pairs(4, {0, Pixel});
        for (int side = 0; side < 4; ++side) {
            // Every side carries a version of its own. The first, of version 0, stores its width
            // as the whole number 3 followed by its style. The others, of version 2, store a real
            // width, a unit and the style 0, which makes them no lines at all.
            const CEcriturePartieStyle line(s, side == 0 ? 0 : 2);
            CValeurReferencee(0).EcritDansFlux(s);
            side == 0 ? words({3, 2}) : (s.EcritReel(1), words({8, 0}));
        }
        pairs(1, {20, Pixel});
        {
            // The block ends with the scope of this object, so the braces have to close before the
            // shadows begin.
            const CEcriturePartieStyle corners(s);
            pairs(8, {4});
        }
        const CEcriturePartieStyle shadows(s);
        words({1});
        // Locals are destroyed in reverse order, so the shadow's block closes first, then the
        // item's, then the list's, and all of them before the outer size is written below.
        const CEcritureBloc item(s);
        const CEcriturePartieStyle shadow(s);
        words({0, 40}), pairs(4), CValeurReferencee(9).EcritDansFlux(s);
    }
    if (version > 0) s.nEcritTailleBloc(tail);
    return {s.GetOctets().begin(), s.GetOctets().end()};
}

/// A block of `version` as the writer of that version made it, field by field: each field from the version that added
/// it on, and the single colours of the oldest form not set.
std::vector<uint8_t> blockOfVersion(const CStyleVisuel& s, uint32_t version) {
    CFluxMemoire f;
    const auto put = [&](const auto&... fields) {
        // Picks the stored form by type. Lengths and the types derived from them go as a pair,
        // texts and plain numbers or enumerations directly, and anything else writes itself. The
        // test for lengths comes first so that a derived type is stored as a plain pair too.
        const auto one = [&]<class T>(const T& field) {
            if constexpr (std::is_base_of_v<CLongueurCSS, T>) {
                EcritPaire(f, field);
            } else if constexpr (std::is_same_v<T, std::u16string>) {
                f.EcritChaine(field);
            } else if constexpr (NombreStockable<T>) {
                f.Ecrit<T>(field);
            } else {
                field.EcritDansFlux(f);
            }
        };
        (one(fields), ...);
    };
    const auto since = [&](uint32_t first, const auto&... fields) {
        if (version >= first) put(fields...);
    };
    // Fills the two places of the single colours, so that a reader of versions before 5 finds no
    // colour there and one of later versions takes the references.
    const uint32_t notSet = couleur_style::kNonDefinie;
    put(12u, version, 1u, s.sGetNomPolice(), s.taillePolice, s.stylePolice, s.variante, s.graisse, notSet,
        s.espacementLettres, s.hauteurLigne, s.alignement);
    const size_t tail = f.nPosition();
    // The leading 0 is room for the size, which is filled in at the end for versions above 0.
    put(0u, s.decoration, s.retrait, s.casse, s.alignementVertical, s.attacheFond, notSet, s.imageFond, s.positionFondX,
        s.positionFondY, s.repetitionFond);
    since(2, s.cssLibre);
    since(3, s.curseur);
    since(4, s.opacite);
    since(5, s.couleurTexte, s.couleurFond);
    since(6, s.coupureMots);
    for (size_t i = 0; i < 4; ++i) since(7, s.autresLongueurs[i]);
    for (const CTraitBordure& line : s.bordures) since(8, line);
    since(9, s.largeurFond, s.coins, s.ombresBoite);
    since(10, s.apparence);
    since(11, s.transitions, s.transformations);
    since(12, s.ombresTexte);
    since(13, s.contour);
    since(14, s.decoupeFond, s.origineFond);
    since(15, s.hauteurFond);
    since(16, s.animations);
    // The arguments are evaluated for each version, even where nothing is written. A style without
    // a gradient would therefore throw from value(), so callers must pass one that has it.
    since(17, s.genreFond, s.degrade.value());
    since(18, s.autresLongueurs[4], s.autresLongueurs[5]);
    // The size is counted from the place of the size word itself, which is why the tests expect it
    // to be the block's length less 69.
    if (version > 0) f.nEcritTailleBloc(tail);
    return {f.GetOctets().begin(), f.GetOctets().end()};
}

TEST(VisualStyle, StoredBlockHasItsSizeAndComesBackWhole) {
    const auto empty = bytesOf({});
    EXPECT_EQ(empty.size(), 827u);
    CLecteurOctets header(empty);
    const std::array words{header.Lit<uint32_t>(), header.Lit<uint32_t>(), header.Lit<uint32_t>()};
    EXPECT_EQ(words, (std::array<uint32_t, 3>{12, 18, 1}))
        << "the header's size, the data's version, the oldest reader's";
    // The size word stands at byte 69 when the face is empty, and it counts itself and all that
    // follows: 827 - 69 = 758.
    EXPECT_EQ(CLecteurOctets(std::span(empty).subspan(69)).Lit<uint32_t>(), 758u);

    CStyleVisuel style;
    ASSERT_TRUE(load(style, bytesOf(fullStyle())));
    EXPECT_TRUE(style.bEgal(fullStyle()));
    EXPECT_EQ(bytesOf(style), bytesOf(fullStyle()));
    // Both flags are set before an empty block is loaded, so they would survive if loading only
    // filled in what the block holds.
    style.transitions.bAucun = style.animations.bAucun = true;
    ASSERT_TRUE(load(style, empty));
    EXPECT_FALSE(style.bUneValeur()) << "the blocks of lists do not hold their none flag";

    // A gradient background without a gradient is written with an empty one, which it keeps.
    CStyleVisuel bare;
    bare.genreFond = EGenreFondCSS::Degrade;
    CFluxMemoire stream;
    bare.EcritDansFlux(stream);
    EXPECT_EQ(bare.degrade, CDegradeLineaire{});
    ASSERT_TRUE(load(style, {stream.GetOctets().begin(), stream.GetOctets().end()}));
    EXPECT_TRUE(style.bEgal(bare));
}

/// The block of a style that sets nothing, with `face` stored in it as it stands.
std::vector<uint8_t> blockWithFace(std::u16string_view face) {
    // The face is the first field after the 12 bytes of the header.
    constexpr size_t kHeader = 12;
    CFluxMemoire none, stored;
    none.EcritChaine(u"");
    stored.EcritChaine(face);
    std::vector<uint8_t> bytes = bytesOf(CStyleVisuel());
    // Takes out the stored empty text and puts the stored face in its place. The face lies before
    // the sized part of the block, so no size word needs to change, whatever the length of the
    // face.
    bytes.erase(bytes.begin() + kHeader, bytes.begin() + kHeader + none.GetOctets().size());
    bytes.insert(bytes.begin() + kHeader, stored.GetOctets().begin(), stored.GetOctets().end());
    return bytes;
}

TEST(VisualStyle, AStoredFaceLosesItsAngleBracketsAndAWrittenOneComesBackWhole) {
    // A face that starts with "<" loses its first and last UTF-16 units, whatever the last one is:
    // "<abc" gives "ab". Half a surrogate pair left at the end goes as well, so "<a" with an emoji
    // gives "a". Where nothing would remain, as for "<a", the face stays as it is.
    const struct {
        const char16_t *stored, *read;
    } cases[] = {{u"<ab>", u"ab"},   {u"<a", u"<a"},          {u"<MS Sans Serif>", u"Microsoft Sans Serif"},
                 {u"a<b>", u"a<b>"}, {u"<a\U0001F600", u"a"}, {u"<\U0001F600", u"<\U0001F600"},
                 {u"<abc", u"ab"},   {u"<<>", u"<"}};
    for (const auto& [stored, read] : cases) {
        CStyleVisuel style;
        ASSERT_TRUE(load(style, blockWithFace(stored)));
        EXPECT_EQ(style.sGetNomPolice(), read) << sVersUTF8(stored);
        // The writer keeps what that reader would cut.
        CStyleVisuel written, again;
        written.SetNomPolice(stored);
        ASSERT_TRUE(load(again, bytesOf(written)));
        EXPECT_EQ(again.sGetNomPolice(), written.sGetNomPolice()) << sVersUTF8(stored);
    }
}

TEST(VisualStyle, TheOldSansSerifFaceIsRenamedWhereverItStandsInTheList) {
    // The name is matched with its exact case and as an entry of the comma-separated list, and
    // each match is replaced while the spaces around the entries stay.
    const struct {
        const char16_t *set, *face;
    } cases[] = {
        {u"MS Sans Serif,Arial", u"Microsoft Sans Serif,Arial"},
        {u"Arial, MS Sans Serif,MS Sans Serif", u"Arial, Microsoft Sans Serif,Microsoft Sans Serif"},
        {u"ms sans serif,MS SANS SERIF", u"ms sans serif,MS SANS SERIF"},
        {u"", u""},
    };
    for (const auto& [set, face] : cases) {
        CStyleVisuel style;
        style.SetNomPolice(set);
        EXPECT_EQ(style.sGetNomPolice(), face) << sVersUTF8(set);
    }
}

TEST(VisualStyle, OldVersionsLoad) {
    // The style is full before the first load, so a field that an old block does not hold shows
    // whether the reader clears it or leaves it.
    CStyleVisuel style = fullStyle();
    ASSERT_TRUE(load(style, oldBlock(0)));
    EXPECT_EQ(style.sGetNomPolice(), u"Microsoft Sans Serif");
    EXPECT_EQ(style.couleurFond.nGetValeur(), 0x00FF00u);
    EXPECT_EQ(style.nNombreValeurs(), 7u) << "face, size, weight and colours, with the cursor and opacity that it had";

    ASSERT_TRUE(load(style, oldBlock(4)));
    EXPECT_EQ(style.opacite, EOpaciteCSS{70});
    // Below version 5 the text colour can come only from the single colour 0x0000FF.
    EXPECT_EQ(style.couleurTexte.nGetValeur(), 0x0000FFu);
    CStyleVisuel followed;
    followed.couleurTexte.SetIdentifiants(5, 9);
    ASSERT_TRUE(load(followed, oldBlock(4)));
    EXPECT_EQ(std::pair(followed.couleurTexte.nGetIdentifiant(), followed.couleurTexte.nGetSecondIdentifiant()),
              std::pair(CValeurReferencee::kSansIdentifiant, 9u))
        << "the colour of the oldest form follows no palette entry, and keeps its second identifier";

    ASSERT_TRUE(load(style, oldBlock(9)));
    // The value is 1, from the reference, although the block also holds the single colour
    // 0x0000FF: from version 5 on the reference wins.
    EXPECT_EQ(style.couleurTexte.nGetValeur(), 1u);
    // The block stores 0 pixels here, but before version 10 a zero extra length is read without
    // its unit and so counts as not set.
    EXPECT_FALSE(style.autresLongueurs[0].bDefinie());
    EXPECT_EQ(style.bordures[0].nEpaisseurVisible(), 3);
    // This side has a width and a colour but style 0, and a line of version 2 that lacks one of
    // the three is read as no line.
    EXPECT_TRUE(style.bordures[1].bVide());
    // Version 9 has one length for the background's size, stored as the width. The height takes
    // the same 20 pixels.
    EXPECT_EQ(style.hauteurFond.valeur, 20);
    EXPECT_EQ(style.coins.rayons[7].unite, Pixel);
    // The shadow's item is of the oldest form, whose separate opacity of 40 goes before the one
    // inside the colour.
    EXPECT_EQ(style.ombresBoite.elements.at(0).couleur.nGetOpacite(), 40u);

    // Version 17 lacks the last two lengths.
    CStyleVisuel expected = fullStyle();
    // An empty face keeps the size word at byte 69, where the lines below overwrite it.
    expected.SetNomPolice(u"");
    auto bytes = bytesOf(expected);
    // Two lengths of 12 bytes each, a unit of 4 and a value of 8, stand at the end of the block.
    bytes.resize(bytes.size() - 24);
    // The version and the size must agree with the shortened block, otherwise the reader would
    // refuse it for its size and not show how it treats version 17.
    setWord(bytes, 4, 17), setWord(bytes, 69, bytes.size() - 69);
    expected.autresLongueurs[4] = expected.autresLongueurs[5] = {};
    ASSERT_TRUE(load(style, bytes));
    EXPECT_TRUE(style.bEgal(expected));
}

TEST(VisualStyle, EachFieldIsReadFromTheVersionThatAddedIt) {
    const CStyleVisuel full = fullStyle();
    // Ties the hand-written field order to the real writer: if the two agree for version 18, the
    // older blocks made by the same function differ only in the fields they leave out.
    ASSERT_EQ(blockOfVersion(full, 18), bytesOf(full)) << "the current form";
    // What a reader has in place of each field that an older block lacks, in the order of the versions.
    const std::pair<uint32_t, void (*)(CStyleVisuel&)> absent[] = {
        {2, [](CStyleVisuel& s) { s.cssLibre.clear(); }},
        {3, [](CStyleVisuel& s) { s.curseur = {}; }},
        {4, [](CStyleVisuel& s) { s.opacite = EOpaciteCSS::NonDefinie; }},
        {5, [](CStyleVisuel& s) { s.couleurTexte = s.couleurFond = CValeurReferencee(couleur_style::kNonDefinie); }},
        {6, [](CStyleVisuel& s) { s.coupureMots = {}; }},
        {7, [](CStyleVisuel& s) { std::fill_n(s.autresLongueurs.begin(), 4, CLongueurCSS{}); }},
        {8, [](CStyleVisuel& s) { s.bordures = {}; }},
        {9, [](CStyleVisuel& s) { s.largeurFond = {}, s.coins = {}, s.ombresBoite = {}; }},
        {10, [](CStyleVisuel& s) { s.apparence = {}; }},
        {11, [](CStyleVisuel& s) { s.transitions = {}, s.transformations = {}; }},
        {12, [](CStyleVisuel& s) { s.ombresTexte = {}; }},
        {13, [](CStyleVisuel& s) { s.contour = {}; }},
        {14, [](CStyleVisuel& s) { s.decoupeFond = s.origineFond = {}; }},
        {15, [](CStyleVisuel& s) { s.hauteurFond = s.largeurFond; }},
        {16, [](CStyleVisuel& s) { s.animations = {}; }},
        {17, [](CStyleVisuel& s) { s.genreFond = {}, s.degrade.reset(); }},
        {18, [](CStyleVisuel& s) { s.autresLongueurs[4] = s.autresLongueurs[5] = {}; }},
    };
    // The gaps add up: a block of version 15 lacks what came with 16, 17 and 18, and one of
    // version 0 lacks the whole table.
    for (uint32_t version = 0; version <= 18; ++version) {
        CStyleVisuel expected = full, read;
        for (const auto& [since, lack] : absent) {
            if (version < since) lack(expected);
        }
        ASSERT_TRUE(load(read, blockOfVersion(full, version))) << "version " << version;
        // Compares stored bytes instead of using bEgal, which ignores some differences, such as a
        // zero length in another unit.
        EXPECT_EQ(bytesOf(read), bytesOf(expected)) << "version " << version;
    }
}

TEST(VisualStyle, AnOldZeroExtraLengthLosesItsUnitButKeepsItsValue) {
    CStyleVisuel stored = fullStyle();
    // Negative zero equals 0 but has its own sign bit, so it shows whether the stored value or a
    // fresh 0 is kept. The length of 0.5 is there to show that only a zero loses its unit.
    stored.autresLongueurs[0] = {-0.0, Pixel}, stored.autresLongueurs[1] = {0.5, Pixel};
    for (const uint32_t version : {7u, 9u, 10u}) {
        CStyleVisuel read;
        ASSERT_TRUE(load(read, blockOfVersion(stored, version))) << version;
        EXPECT_EQ(read.autresLongueurs[0].unite, version < 10 ? Aucune : Pixel) << "a unit is kept from version 10 on";
        EXPECT_TRUE(std::signbit(read.autresLongueurs[0].valeur)) << "written back as it was stored, " << version;
        EXPECT_EQ(read.autresLongueurs[1].unite, Pixel) << version;
    }
}

TEST(VisualStyle, OldColourFieldsAreWrittenBackAsRead) {
    // Where a style without a face keeps the single colours of the oldest form.
    constexpr size_t kOldText = 37, kOldBackground = 101;
    // Without a face the offsets add up as 12 for the header, 1 for the empty text, 12 for the
    // font size and 12 for three words, which gives 37. The background is 32 bytes past the size
    // word at 69, behind that word, the decoration, the 12-byte indent and three more words.
    auto bytes = bytesOf({});
    setWord(bytes, kOldText, 0x0000FF), setWord(bytes, kOldBackground, 0x00FF00);
    CStyleVisuel style = fullStyle();
    // Loading into a full style also shows that its former colours do not come through.
    ASSERT_TRUE(load(style, bytes));
    EXPECT_FALSE(bCouleurDefinie(style.couleurTexte)) << "the colours themselves come from their references";
    EXPECT_EQ(bytesOf(style), bytes);

    // New colours go into the references alone. The single colours read earlier are written again
    // unchanged, so the two forms can differ within one block.
    style.couleurTexte.SetValeur(0x112233), style.couleurFond.SetValeur(0x445566);
    const auto written = bytesOf(style);
    EXPECT_EQ(CLecteurOctets(std::span(written).subspan(kOldText)).Lit<uint32_t>(), 0x0000FFu);
    EXPECT_EQ(CLecteurOctets(std::span(written).subspan(kOldBackground)).Lit<uint32_t>(), 0x00FF00u);

    CStyleVisuel copy;
    copy.CopieDepuis(style);
    // With the two references unset again, the bytes equal those of an empty style. The single
    // colours held by the source have therefore not come along with CopieDepuis.
    copy.couleurTexte = copy.couleurFond = CValeurReferencee(couleur_style::kNonDefinie);
    EXPECT_EQ(bytesOf(copy), bytesOf({})) << "a copy keeps its own";
    // Unlike CopieDepuis, copy construction does carry the single colours, as the text colour
    // 0x0000FF found below shows.
    CStyleVisuel background = style;
    background.ReinitialiseFond();
    const auto withoutBackground = bytesOf(background);
    EXPECT_EQ(CLecteurOctets(std::span(withoutBackground).subspan(kOldText)).Lit<uint32_t>(), 0x0000FFu);
    EXPECT_EQ(CLecteurOctets(std::span(withoutBackground).subspan(kOldBackground)).Lit<uint32_t>(),
              couleur_style::kNonDefinie)
        << "resetting the background forgets its own";
    style.Reinitialise();
    EXPECT_EQ(bytesOf(style), bytesOf({})) << "a reset forgets them";
}

TEST(VisualStyle, NewerBlocksAreSkippedOrRefused) {
    auto bytes = bytesOf({});
    // Ten bytes more stand for fields that this reader does not know. It can pass over them
    // because the size word, corrected on the next line, covers them.
    bytes.resize(bytes.size() + 10);
    // Version 25 alone is no reason to refuse. The third header word is: 18 still admits this
    // reader, and 19, set below, does not.
    setWord(bytes, 4, 25), setWord(bytes, 8, 18), setWord(bytes, 69, bytes.size() - 69);
    CStyleVisuel style;
    EXPECT_TRUE(load(style, bytes));
    setWord(bytes, 8, 19);
    EXPECT_FALSE(load(style, bytes));
}

TEST(VisualStyle, DamageLeavesTheStyleAsItWas) {
    const auto bytes = bytesOf(fullStyle());
    // Goes through every byte offset and not only every word, so the damage also hits words that
    // lie unaligned behind the texts and straddles neighbouring fields.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        CStyleVisuel style;
        EXPECT_FALSE(load(style, {bytes.begin(), bytes.begin() + i}));
        auto damaged = bytes;
        // A very large word put over a count or a size has to be caught against the bytes that are
        // there.
        setWord(damaged, i, 0xFFFFFFF0);
        CFluxMemoire stream(damaged);
        // Damage to a plain value may still load. If the reader refuses, the new style must be as
        // empty as before, with no fields from the part that was read first.
        ASSERT_TRUE(style.bLitDepuisFlux(stream) || !style.bUneValeur()) << i;
        // A damaged count must not make more shadows than the two that were stored.
        ASSERT_LE(style.ombresBoite.elements.size(), 2u);
    }
}

TEST(VisualStyle, MergeAndSubtractAreOpposites) {
    CStyleVisuel own, merged;
    own.graisse = EGraisseCSS::Normale;
    // Only the width of this border is set, so its style and colour must come from the second
    // style: lines are merged part by part, not as a whole.
    own.bordures[1].largeur = {9, Pixel};
    merged.Fusionne(own, fullStyle());
    EXPECT_EQ(merged.nNombreValeurs(), fullStyle().nNombreValeurs());
    EXPECT_EQ(merged.bordures[1].style, EStyleTraitCSS::Tirets);

    // Subtracting the base that was merged in leaves what the style brought itself, the weight and
    // the 9 pixel width. A border's parts are not in the count, so the 2 does not include that
    // width.
    merged.RetireEgaux(fullStyle());
    EXPECT_EQ(merged.nNombreValeurs(), 2u) << "the weight, and the gradient, which is never subtracted";
    EXPECT_EQ(merged.bordures[1].largeur.valeur, 9);
    EXPECT_EQ(std::tuple(merged.apparence, merged.decoupeFond, merged.origineFond),
              std::tuple(EApparenceCSS{}, EBoiteFondCSS{}, EBoiteFondCSS{}))
        << "the uncounted codes go too";

    CStyleVisuel second = fullStyle();
    // The target is also the second operand here, so the merge must not overwrite a value before
    // it has been read.
    second.Fusionne(own, second);
    EXPECT_EQ(second.graisse, EGraisseCSS::Normale);
    EXPECT_EQ(second.sGetNomPolice(), u"Arial");
}

TEST(VisualStyle, AMergeFillsOnlyWhatIsWhollyUnset) {
    const CStyleVisuel second = fullStyle();
    CStyleVisuel shown;
    shown.genreFond = EGenreFondCSS::Degrade, shown.degrade = {EDirectionDegrade::Bas, {}, {{CValeurReferencee(1)}}};
    // One radius out of eight is enough to make the corners count as set.
    shown.coins.rayons[5] = {2, Pixel};
    shown.ombresTexte.bAucun = true;
    CStyleVisuel merged;
    merged.Fusionne(shown, second);
    EXPECT_EQ(merged.ombresTexte, shown.ombresTexte) << "a list that is none is set";
    EXPECT_EQ(merged.degrade, shown.degrade) << "a gradient with stops is a background";
    // The background is taken as a unit: since the first style shows a gradient with stops, the
    // picture of the second does not come in beside it.
    EXPECT_EQ(merged.imageFond, u"");
    EXPECT_EQ(merged.coins, shown.coins) << "one radius set keeps the others from the second style";

    CStyleVisuel bare;
    bare.genreFond = EGenreFondCSS::Degrade, bare.degrade.emplace();
    // The target still holds the result of the first merge, so this also shows that a merge
    // replaces all of it.
    merged.Fusionne(bare, second);
    EXPECT_EQ(merged.degrade, second.degrade) << "a gradient without stops is no background";
    EXPECT_EQ(merged.imageFond, second.imageFond);
    EXPECT_EQ(merged.coins, second.coins);
}

TEST(VisualStyle, SubtractReplacesLineColoursWholeAndKeepsTheTextColoursProvider) {
    Theme theme;
    CStyleVisuel style, base = fullStyle();
    style.SetFournisseurCouleurs(&theme);
    // Only the opacity is changed, and neither colour gets a value. That keeps both unset, while
    // the 40 shows later whether the colour object was changed in place or replaced.
    for (CValeurReferencee* colour : {&style.couleurTexte, &style.bordures[0].couleur}) colour->SetOpacite(40);
    style.bordures[1].largeur = {3, Aucune};  // What an earlier subtraction leaves of a width.
    style.RetireEgaux(base);
    // The base has a text colour and the style has none, so the subtraction writes a transparent
    // one to stop the base's from showing through.
    EXPECT_EQ(style.couleurTexte.nGetValeur(), couleur_style::kTransparente);
    EXPECT_EQ(style.couleurTexte.nGetOpacite(), 40u);
    style.couleurTexte.SetIdentifiants(1);
    EXPECT_EQ(style.couleurTexte.nGetValeur(), 0xABCDEFu) << "the text colour keeps its provider";
    CValeurReferencee line = style.bordures[0].couleur;
    EXPECT_EQ(line, CValeurReferencee(couleur_style::kTransparente)) << "a line's colour is replaced whole";
    line.SetIdentifiants(1);
    EXPECT_EQ(line.nGetValeur(), couleur_style::kTransparente) << "a line's colour loses its provider";
    // A line's width is replaced by 0 with the override mark, and the former 3 is lost. Pairs such
    // as the font size keep their value and change only the unit.
    EXPECT_TRUE(style.bordures[1].largeur.bIdentique({0, Surcharge}));

    // A text colour equal to the base's is no longer set, and keeps its provider and its opacity.
    CStyleVisuel same;
    same.couleurTexte = style.couleurTexte;
    same.RetireEgaux(style);
    EXPECT_FALSE(bCouleurDefinie(same.couleurTexte));
    EXPECT_EQ(same.couleurTexte.nGetOpacite(), 40u);
    same.couleurTexte.SetIdentifiants(1);
    EXPECT_EQ(same.couleurTexte.nGetValeur(), 0xABCDEFu) << "an equal text colour keeps its provider";

    CStyleVisuel listed;
    // One item together with the none flag contradict each other, and this is made on purpose: the
    // subtraction keeps the item and drops the flag.
    listed.ombresTexte = {{{}}, true};
    listed.RetireEgaux(base);
    EXPECT_EQ(listed.ombresTexte, (CListeOmbresTexte{{{}}, false})) << "a list that is kept is not none";
}

TEST(VisualStyle, KeepCommonOfTwoKindsOfBackgroundIsNoPicture) {
    CStyleVisuel common = fullStyle(), picture = fullStyle();
    picture.genreFond = EGenreFondCSS::Image;
    // The target held "a.png" and so did both sources, yet the name is cleared, because one source
    // shows a gradient and the other a picture. The kind left is a picture without a name.
    common.GardeCommun(fullStyle(), picture);
    EXPECT_EQ(common.genreFond, EGenreFondCSS::Image);
    EXPECT_EQ(common.imageFond, u"");
}

TEST(VisualStyle, SubtractMarksWhatOnlyTheBaseSets) {
    CStyleVisuel style;
    // Values without a unit, and one equal to the base's: a pair or an extra length changes its unit alone.
    style.taillePolice.valeur = 5, style.autresLongueurs[0].valeur = 7, style.retrait = fullStyle().retrait;
    style.RetireEgaux(fullStyle());
    // Where the base sets something that the style lacks, an override mark is left, so that laying
    // the style over the base again does not bring the base's value back.
    EXPECT_EQ(style.sGetNomPolice(), kTexteSurcharge);
    EXPECT_EQ(style.opacite, kSurcharge<EOpaciteCSS>);
    EXPECT_TRUE(style.taillePolice.bIdentique({5, Surcharge}));
    EXPECT_TRUE(style.autresLongueurs[0].bIdentique({7, Surcharge}));
    // This value is set in both styles alike, so the unit goes and the length no longer counts as
    // set, but the number 3 stays behind.
    EXPECT_TRUE(style.retrait.bIdentique({fullStyle().retrait.valeur, Aucune}));
    // The appearance gets no override mark. It is simply unset, though the base sets it.
    EXPECT_EQ(style.apparence, EApparenceCSS::NonDefinie);
    // The background's width has a form of its own for an override, -1 without a unit, and does
    // not use the Surcharge unit.
    EXPECT_TRUE(style.largeurFond.bIdentique({-1}));
    EXPECT_EQ(style.couleurFond.nGetValeur(), couleur_style::kTransparente);
    EXPECT_EQ(style.coins.rayons[3].unite, Surcharge);
    EXPECT_TRUE(style.autresLongueurs[5].bIdentique({0, Surcharge}));
    // A list has no unit to mark, so the none flag plays the part of the override.
    EXPECT_TRUE(style.animations.bAucun);
}

TEST(VisualStyle, KeepCommon) {
    CStyleVisuel other = fullStyle(), common;
    other.SetNomPolice(u"ARIAL");
    EXPECT_TRUE(other.bEgal(fullStyle()));
    CStyleVisuel accented = other;
    accented.SetNomPolice(u"\u00C1rial");
    EXPECT_FALSE(accented.bEgal(fullStyle())) << "case does not count, accents do";
    common.GardeCommun(fullStyle(), accented);
    // The faces differ by an accent, so the face is cleared and the target does not keep an older
    // one.
    EXPECT_EQ(common.sGetNomPolice(), u"");
    CStyleVisuel first = fullStyle();
    first.degrade->angle = other.degrade->angle = {30};
    // The two styles are made to differ in the size, the free CSS, the stops and one radius, while
    // the face differs only by case and the angle of 30 is the same in both.
    other.taillePolice.valeur = 1, other.cssLibre = u"x", other.degrade->VideArrets(), other.coins.rayons[0] = {};
    // Own values in the target separate the two rules for a difference: a pair stays as the target
    // had it, here 7 pixels, and a text is cleared.
    common.taillePolice = {7, Pixel}, common.cssLibre = u"y";
    common.GardeCommun(first, other);
    // Where texts agree except for case, the second style's spelling is kept.
    EXPECT_EQ(common.sGetNomPolice(), u"ARIAL");
    EXPECT_EQ(common.taillePolice.valeur, 7);
    EXPECT_EQ(common.cssLibre, u"");
    EXPECT_EQ(common.degrade, (CDegradeLineaire{EDirectionDegrade::Droite, {30}})) << "the direction and angle agree";
    EXPECT_EQ(common.genreFond, EGenreFondCSS::Degrade) << "from a style that showed no gradient";
    // The first radius differs and is reset to 0, and the second agrees at 2, so the sum is 2. A
    // radius does not keep the target's value as a pair does.
    EXPECT_EQ(common.coins.rayons[0].valeur + common.coins.rayons[1].valeur, 2);
    EXPECT_EQ(common.bordures, other.bordures);
    // Both styles have the same shadows, but this operation leaves lists alone, so the target
    // stays without any.
    EXPECT_FALSE(common.ombresBoite.bDefinie());

    for (const auto& [direction, angle] :
         {std::pair(EDirectionDegrade::Haut, CAngleCSS{30}), std::pair(EDirectionDegrade::Droite, CAngleCSS{45})}) {
        // Direction and angle count as one: if either differs, both are dropped. The stops are
        // compared separately and remain.
        other = fullStyle(), other.degrade->direction = direction, other.degrade->angle = angle;
        common.GardeCommun(first, other);
        EXPECT_EQ(common.degrade, (CDegradeLineaire{{}, {}, first.degrade->arrets})) << "the stops alone agree";
    }
}

TEST(VisualStyle, CompareSeesEachPropertyByItsOwnEquality) {
    using Change = void (*)(CStyleVisuel&, CStyleVisuel&);
    // Each change starts from two full and equal styles, so the answer depends on that one change.
    // The table also holds differences that must not count, such as a gradient that is not shown
    // or the autospace.
    const struct {
        const char* what;
        Change change;
        bool equal;
    } cases[] = {
        {"the character set", [](CStyleVisuel& a, CStyleVisuel&) { a.jeuCaracteres = 2; }, false},
        {"a radius",
         [](CStyleVisuel& a, CStyleVisuel&) {
             a.coins.rayons[3] = {9, Pixel};
         },
         false},
        {"a list's items", [](CStyleVisuel& a, CStyleVisuel&) { a.ombresBoite.elements.pop_back(); }, false},
        {"a list's none flag", [](CStyleVisuel& a, CStyleVisuel&) { a.transitions.bAucun = true; }, false},
        {"the last extra length",
         [](CStyleVisuel& a, CStyleVisuel&) {
             a.autresLongueurs[5] = {9, Ex};
         },
         false},
        {"a shown gradient", [](CStyleVisuel& a, CStyleVisuel&) { a.degrade->direction = EDirectionDegrade::Haut; },
         false},
        {"a hidden gradient",
         [](CStyleVisuel& a, CStyleVisuel& b) {
             a.genreFond = b.genreFond = EGenreFondCSS::Image;
             a.degrade.reset();
         },
         true},
        {"a zero pair in two units",
         [](CStyleVisuel& a, CStyleVisuel& b) {
             a.espacementLettres = {0, Pixel}, b.espacementLettres = {0, Em};
         },
         false},
        {"a zero length in two units",
         [](CStyleVisuel& a, CStyleVisuel& b) {
             a.autresLongueurs[0] = {0, Pixel}, b.autresLongueurs[0] = {0, Em};
         },
         true},
        {"two keywords of the background's size",
         [](CStyleVisuel& a, CStyleVisuel& b) {
             a.hauteurFond = {{0, Couvre}}, b.hauteurFond = {{0, Contient}};
         },
         false},
        {"the outline's offset",
         [](CStyleVisuel& a, CStyleVisuel&) {
             a.contour.decalage = {1, Pixel};
         },
         false},
        {"the autospace", [](CStyleVisuel& a, CStyleVisuel&) { a.espaceAuto = EEspaceAutoCSS::Lettres; }, true},
    };
    for (const auto& [what, change, equal] : cases) {
        CStyleVisuel a = fullStyle(), b = fullStyle();
        change(a, b);
        // Asked both ways round, because a comparison that looked only at what its own side sets
        // could answer differently.
        EXPECT_EQ(a.bEgal(b), equal) << what;
        EXPECT_EQ(b.bEgal(a), equal) << what;
    }
}

/// Where a pair and a length of zero are in two units: a pair is the same only in the same unit, a length is zero in
/// any.
TEST(VisualStyle, APairIsTheSameOnlyInItsOwnUnit) {
    CStyleVisuel pixels, ems;
    pixels.retrait = {0, Pixel}, ems.retrait = {0, Em};
    pixels.autresLongueurs[0] = {0, Pixel}, ems.autresLongueurs[0] = {0, Em};
    pixels.coins.rayons[0] = {0, Pixel}, ems.coins.rayons[0] = {0, Em};
    // The zero length and the zero radius are alike in both units, so the indent, a pair, is what
    // makes the styles differ.
    EXPECT_FALSE(pixels.bEgal(ems));

    CStyleVisuel kept;
    kept.retrait = {2, Point};
    kept.GardeCommun(pixels, ems);
    EXPECT_TRUE(kept.retrait.bIdentique({2, Point})) << "they differ, so it stays";
    // For an extra length on which both agree, the second style's form is taken, in ems, whereas
    // the corners come from the first.
    EXPECT_TRUE(kept.autresLongueurs[0].bIdentique({0, Em}));
    EXPECT_TRUE(kept.coins.rayons[0].bIdentique({0, Pixel})) << "the corners are the first style's where they agree";

    CStyleVisuel subtracted = pixels;
    subtracted.RetireEgaux(ems);
    EXPECT_TRUE(subtracted.retrait.bIdentique({0, Pixel})) << "it differs, so it is kept";
    EXPECT_FALSE(subtracted.autresLongueurs[0].bDefinie());
}

TEST(VisualStyle, OnlyTheFontSizeIgnoresTheValueOfAPairWithoutUnit) {
    CStyleVisuel size, spacing;
    // A number without a unit sets nothing. It is harmless for the font size, but makes letter
    // spacing differ from a style that holds 0 there.
    size.taillePolice.valeur = 3, spacing.espacementLettres.valeur = 3;
    EXPECT_TRUE(size.bEgal({}));
    EXPECT_FALSE(spacing.bEgal({}));
    // What a subtraction leaves of a pair: its value without a unit. Subtracting again must not make it an override.
    spacing.RetireEgaux({});
    EXPECT_FALSE(spacing.espacementLettres.bDefinie()) << "neither style sets it";
}

TEST(VisualStyle, TextsAreAlikeWhateverTheirCaseButNotTheirAccents) {
    const auto with = [](std::u16string_view font, std::u16string_view picture) {
        CStyleVisuel style = fullStyle();
        style.SetNomPolice(font);
        style.imageFond = picture, style.genreFond = EGenreFondCSS::Image;
        return style;
    };
    const CStyleVisuel first = with(u"Era", u"e.png");
    for (const auto& [font, picture, alike] :
         {std::tuple{u"ERA", u"E.PNG", true}, {u"Éra", u"e.png", false}, {u"Era", u"é.png", false}}) {
        // Comparing and keeping what is common ignore case but not accents: "ERA" is like "Era",
        // "Éra" is not.
        const CStyleVisuel second = with(font, picture);
        EXPECT_EQ(first.bEgal(second), alike) << sVersUTF8(font) << sVersUTF8(picture);
        CStyleVisuel subtracted = second;
        subtracted.RetireEgaux(first);
        // The subtraction compares texts exactly, so "ERA" survives against "Era" although bEgal
        // calls the two styles alike.
        const auto keptUnlessSame = [](std::u16string_view own, std::u16string_view base) {
            return own == base ? u"" : own;
        };
        EXPECT_EQ(subtracted.sGetNomPolice(), keptUnlessSame(font, u"Era")) << "subtracting minds the case";
        EXPECT_EQ(subtracted.imageFond, keptUnlessSame(picture, u"e.png"));
        CStyleVisuel common;
        common.GardeCommun(first, second);
        // The second style's spelling must come out, so the result can equal the font and picture
        // of this case only when both are alike.
        EXPECT_EQ(common.sGetNomPolice() == font && common.imageFond == picture, alike) << sVersUTF8(font);
    }
}

TEST(VisualStyle, Inherit) {
    CStyleVisuel style, parent = fullStyle();
    style.graisse = kHerite<EGraisseCSS>, style.casse = ECasseCSS::Aucune;
    // True means that something is still waiting for a parent. The second argument asks for the
    // background colour as well, here with nobody to supply it.
    EXPECT_TRUE(style.bHerite(nullptr, true));
    EXPECT_FALSE(style.bHerite(&parent, true));
    EXPECT_EQ(style.graisse, EGraisseCSS::Grasse);
    EXPECT_EQ(style.casse, ECasseCSS::Aucune);
    // Most unset properties do not inherit by themselves, and this one stays unset because it
    // carries no mark.
    EXPECT_EQ(style.decoration, EDecorationCSS::NonDefinie);
    EXPECT_FALSE(bCouleurDefinie(style.couleurFond)) << "the parent shows a picture";
    CStyleVisuel bare = parent;
    bare.imageFond.clear(), bare.couleurFond.SetValeur(couleur_style::kNonDefinie);
    EXPECT_TRUE(CStyleVisuel().bHerite(&bare, true)) << "a background colour that the parent lacks too";
    // With false the missing background colour is not looked for, so nothing remains to be
    // resolved.
    EXPECT_FALSE(CStyleVisuel().bHerite(&bare, false));
    // An empty name and the two marks for inherited and overridden do not name a picture, so the
    // parent's colour is what shows and the child takes it.
    for (const std::u16string_view picture : {std::u16string_view(), kTexteHerite, kTexteSurcharge}) {
        CStyleVisuel child;
        parent.imageFond = picture;
        child.bHerite(&parent, true);
        EXPECT_EQ(child.couleurFond, parent.couleurFond) << "the parent shows no picture: " << sVersUTF8(picture);
    }
}

TEST(VisualStyle, InheritTakesOnlyTheMarksAndWhatIsUnset) {
    const CStyleVisuel parent = fullStyle();
    CStyleVisuel child;
    child.SetNomPolice(u"Inherit");  // A face of that name: only the mark itself is in lower case.
    child.couleurTexte.SetValeur(couleur_style::kHeritee);
    // Two units that are not measures: Heritee is replaced by the parent's whole pair, its value
    // included, and Surcharge is left as it is with its 4.
    child.espacementLettres = {4, Heritee}, child.retrait = {4, Surcharge};
    child.curseur = kHerite<ECurseurCSS>;
    EXPECT_FALSE(child.bHerite(&parent, false));
    EXPECT_EQ(child.sGetNomPolice(), u"Inherit");
    EXPECT_EQ(child.couleurTexte, parent.couleurTexte);
    EXPECT_TRUE(child.espacementLettres.bIdentique(parent.espacementLettres));
    EXPECT_TRUE(child.retrait.bIdentique({4, Surcharge})) << "an override is resolved";
    EXPECT_EQ(child.curseur, parent.curseur);
    // No mark is left after the first call, so even without a parent nothing is open.
    EXPECT_FALSE(child.bHerite(nullptr, false));

    // Each mark alone leaves the style unresolved until a parent resolves it.
    child.SetNomPolice(parent.sGetNomPolice());
    const std::pair<const char*, void (*)(CStyleVisuel&)> marks[] = {
        {"face", [](CStyleVisuel& s) { s.SetNomPolice(u"inherit"); }},
        {"colour", [](CStyleVisuel& s) { s.couleurTexte.SetValeur(couleur_style::kHeritee); }},
        {"spacing", [](CStyleVisuel& s) { s.espacementLettres.unite = Heritee; }},
    };
    for (const auto& [what, mark] : marks) {
        CStyleVisuel marked = child;
        mark(marked);
        EXPECT_TRUE(marked.bHerite(nullptr, false)) << what;
        EXPECT_FALSE(marked.bHerite(&parent, false)) << what;
        // The child already has the parent's value in each property that gets a mark, so resolving
        // the mark must lead back to the same style.
        EXPECT_TRUE(marked.bEgal(child)) << what;
    }
}

TEST(VisualStyle, ResetKeepsAutospaceAndCharacterSet) {
    CStyleVisuel style = fullStyle();
    style.espaceAuto = EEspaceAutoCSS::Lettres, style.jeuCaracteres = 2;
    // Copying from no style answers false, but it still resets the target.
    EXPECT_FALSE(style.bCopieDepuis(nullptr));
    EXPECT_EQ(bytesOf(style), bytesOf({}));
    EXPECT_EQ(style.espaceAuto, EEspaceAutoCSS::Lettres);
    EXPECT_EQ(style.jeuCaracteres, 2u);
    // Both of these count as set for bUneValeur and are passed over by nNombreValeurs, so a count
    // of 0 does not prove a style empty.
    style.apparence = EApparenceCSS::ListeDeroulante, style.hauteurFond.unite = Couvre;
    EXPECT_TRUE(style.bUneValeur());
    EXPECT_EQ(style.nNombreValeurs(), 0u);
}

TEST(VisualStyle, ResetUnbindsTheColoursButKeepsTheirProviderAndOpacity) {
    Theme theme;
    CStyleVisuel style = fullStyle();
    style.SetFournisseurCouleurs(&theme);
    for (CValeurReferencee* colour : {&style.couleurTexte, &style.couleurFond, &style.bordures[0].couleur}) {
        colour->SetIdentifiants(1);
        colour->SetOpacite(40);
    }
    // The lambdas capture nothing, and the unary plus below turns them into plain function
    // pointers. The tuples then have one common type and fit in a single initializer list.
    const auto reset = [](CStyleVisuel& s) { s.Reinitialise(); };
    const auto resetBackground = [](CStyleVisuel& s) { s.ReinitialiseFond(); };
    for (const auto& [what, colourOf, resetOf] :
         {std::tuple{"text", &CStyleVisuel::couleurTexte, +reset},
          std::tuple{"background", &CStyleVisuel::couleurFond, +reset},
          std::tuple{"background alone", &CStyleVisuel::couleurFond, +resetBackground}}) {
        CStyleVisuel copy = style;
        resetOf(copy);
        CValeurReferencee& colour = copy.*colourOf;
        EXPECT_FALSE(bCouleurDefinie(colour)) << what << ": the palette entry is no longer followed";
        EXPECT_EQ(colour.nGetOpacite(), 40u) << what;
        // Binding the id again is the test for the provider: only a colour that still has it can
        // read 0xABCDEF after the reset.
        colour.SetIdentifiants(1);
        EXPECT_EQ(colour.nGetValeur(), 0xABCDEFu) << what << ": the provider stays";
    }
    style.Reinitialise();
    CValeurReferencee& line = style.bordures[0].couleur;
    line.SetIdentifiants(1);
    EXPECT_EQ(line.nGetValeur(), couleur_style::kNonDefinie) << "a border line is reset whole, provider too";
    EXPECT_EQ(line.nGetOpacite(), CValeurReferencee::kOpaque);
}

TEST(VisualStyle, ACopyTakesTheGradientOnlyWhereItShows) {
    const CDegradeLineaire gradient = *fullStyle().degrade;
    const struct {
        EGenreFondCSS kind;
        bool withGradient, copied;
    } cases[] = {
        {EGenreFondCSS::Degrade, true, true},
        {EGenreFondCSS::Degrade, false, false},
        {EGenreFondCSS::Image, true, false},
        {EGenreFondCSS{7}, true, false},
    };
    for (const auto& [kind, withGradient, copied] : cases) {
        // The target starts with a gradient of its own, so a copy that merely skipped the source's
        // would leave the old one in place.
        CStyleVisuel source = fullStyle(), copy = fullStyle();
        source.genreFond = kind, source.degrade.reset();
        if (withGradient) source.degrade = gradient;
        source.espaceAuto = EEspaceAutoCSS::Chiffres, source.jeuCaracteres = 2;
        ASSERT_TRUE(copy.bCopieDepuis(&source));
        // The kind is printed as a number because one case uses 7, a value that the fixture passes
        // through as it is.
        const auto what = testing::Message() << "kind " << static_cast<uint32_t>(kind) << ", gradient " << withGradient;
        EXPECT_EQ(copy.genreFond, kind) << what;
        EXPECT_EQ(copy.degrade, copied ? std::optional(gradient) : std::nullopt) << what;
        // The copy can be equal without the gradient, because a gradient that does not show is not
        // compared.
        EXPECT_TRUE(copy.bEgal(source)) << what;
        EXPECT_EQ(copy.espaceAuto, EEspaceAutoCSS::Chiffres) << what;
        EXPECT_EQ(copy.jeuCaracteres, 2u) << what;
    }
}

TEST(VisualStyle, EachGroupResetsAlone) {
    const CStyleVisuel full = fullStyle(), empty;
    CStyleVisuel style = full;
    style.ReinitialiseBordures();
    // The outline and the corners belong to the group of the borders and are reset with them.
    EXPECT_TRUE(style.bordures == empty.bordures && style.contour == empty.contour && style.coins == empty.coins);
    EXPECT_TRUE(style.taillePolice == full.taillePolice && style.degrade == full.degrade);

    // Works on the style left by the reset before it. The background colour checked below must
    // still be there, as it is only the next call that clears it.
    style.ReinitialisePolice();
    EXPECT_EQ(style.sGetNomPolice(), u"");
    EXPECT_TRUE(style.taillePolice == empty.taillePolice && style.graisse == empty.graisse);
    EXPECT_EQ(style.couleurFond.nGetValeur(), full.couleurFond.nGetValeur());

    style.ReinitialiseFond();
    EXPECT_TRUE(style.imageFond.empty() && !style.degrade && style.genreFond == empty.genreFond);
    EXPECT_EQ(style.couleurFond.nGetValeur(), empty.couleurFond.nGetValeur());
    EXPECT_EQ(style.cssLibre, full.cssLibre);
}

TEST(VisualStyle, EveryColourTakesTheProvider) {
    Theme theme;
    CStyleVisuel style = fullStyle();
    // Holds pointers into the style and its lists, so no item may be added to or removed from them
    // until the loops are done.
    std::vector<CValeurReferencee*> colours{&style.couleurTexte, &style.couleurFond, &style.contour.trait.couleur};
    for (auto& line : style.bordures) colours.push_back(&line.couleur);
    for (auto& shadow : style.ombresBoite.elements) colours.push_back(&shadow.couleur);
    for (auto& shadow : style.ombresTexte.elements) colours.push_back(&shadow.couleur);
    for (auto& stop : style.degrade->arrets) colours.push_back(&stop.couleur);
    // The ids are set before there is a provider. That must not matter: the colours resolve once
    // one is given.
    for (CValeurReferencee* colour : colours) colour->SetIdentifiants(1);

    style.SetFournisseurCouleurs(&theme);
    for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours[i]->nGetValeur(), 0xABCDEFu) << i;
    style.SetFournisseurCouleurs(nullptr);
    // The id is still bound, but without a provider the colour falls back to the value it was
    // given at first, 0x112233.
    EXPECT_EQ(style.couleurTexte.nGetValeur(), 0x112233u);
}

// Every colour of a style read back keeps the provider, those that the stored form makes anew (shadows, stops) and
// those that an older form lacks (borders, outline) too, so that a palette entry given to one later resolves.
TEST(VisualStyle, ColoursReadBackKeepTheProvider) {
    Theme theme;
    CStyleVisuel style = fullStyle();
    // Gathers the addresses of all the colours that the style has at that moment and binds them to
    // id 1. The check for a gradient is needed because a block of version 7 gives none.
    const auto bindAll = [](CStyleVisuel& s) {
        std::vector<CValeurReferencee*> colours{&s.couleurTexte, &s.couleurFond, &s.contour.trait.couleur};
        for (auto& line : s.bordures) colours.push_back(&line.couleur);
        for (auto& shadow : s.ombresBoite.elements) colours.push_back(&shadow.couleur);
        for (auto& shadow : s.ombresTexte.elements) colours.push_back(&shadow.couleur);
        if (s.degrade)
            for (auto& stop : s.degrade->arrets) colours.push_back(&stop.couleur);
        for (CValeurReferencee* colour : colours) colour->SetIdentifiants(1);
        return colours;
    };
    // Guards the loops below against running over too few colours: the full style has 11, made of
    // 3 single ones, 4 borders, 3 shadows and 1 stop.
    ASSERT_GT(bindAll(style).size(), 10u);
    for (const uint32_t version : {7u, 18u}) {
        CStyleVisuel read;
        // The provider is set before loading, since the point is that the colours made or replaced
        // by the reader pick it up.
        read.SetFournisseurCouleurs(&theme);
        ASSERT_TRUE(load(read, blockOfVersion(style, version))) << version;
        // Binding comes after the load, so a colour resolves only if the reader gave it the
        // provider. Version 7 has no borders, shadows or stops, which leaves 7 colours.
        const std::vector<CValeurReferencee*> colours = bindAll(read);
        for (size_t i = 0; i < colours.size(); ++i)
            EXPECT_EQ(colours[i]->nGetValeur(), 0xABCDEFu) << "version " << version << ", colour " << i;
    }
}

// A colour that the block reads into keeps its own provider; the text colour's goes only to those that have none.
TEST(VisualStyle, AColourReadBackKeepsItsOwnProvider) {
    struct Palette : CObjetRefCompte<IFournisseurValeurs, IValeurFournie> {
        Ref<IValeurFournie> vpiGetObjet(uint64_t) override { return Ref<IValeurFournie>(this); }
        uint32_t vnGetValeur() const override { return 0x123456; }
    } palette;
    Theme theme;
    CStyleVisuel style = fullStyle();
    style.couleurFond.SetIdentifiants(1), style.bordures[0].couleur.SetIdentifiants(1);
    style.ombresTexte.elements[0].couleur.SetIdentifiants(1);
    // Runs once with a provider on the text colour and once without. The second pass shows that a
    // new shadow does not borrow the background's or a line's palette, but falls back to its
    // stored value 3.
    for (IFournisseurValeurs* text :
         {static_cast<IFournisseurValeurs*>(&theme), static_cast<IFournisseurValeurs*>(nullptr)}) {
        CStyleVisuel read;
        read.couleurTexte.SetFournisseur(text);
        read.couleurFond.SetFournisseur(&palette), read.bordures[0].couleur.SetFournisseur(&palette);
        ASSERT_TRUE(load(read, bytesOf(style)));
        EXPECT_EQ(read.couleurFond.nGetValeur(), 0x123456u) << "the background's own palette";
        EXPECT_EQ(read.bordures[0].couleur.nGetValeur(), 0x123456u) << "a line's own palette";
        EXPECT_EQ(read.ombresTexte.elements[0].couleur.nGetValeur(), text ? 0xABCDEFu : 3u) << "a new shadow's";
    }
}

TEST(VisualStyle, WhatIsSetAndWhatCounts) {
    // The two questions differ: any tells whether the style has an effect, and count is what
    // nNombreValeurs adds up. Border parts and keyword sizes have an effect without being counted,
    // and a gradient that is not shown is counted without having one.
    const struct {
        const char* what;
        void (*set)(CStyleVisuel&);
        bool any;
        uint32_t count;
    } cases[] = {
        {"appearance", [](CStyleVisuel& s) { s.apparence = EApparenceCSS::ListeDeroulante; }, true, 0},
        {"a picture", [](CStyleVisuel& s) { s.imageFond = u"a.png"; }, true, 1},
        {"a keyword for the background's height", [](CStyleVisuel& s) { s.hauteurFond.unite = Couvre; }, true, 0},
        {"the other keyword", [](CStyleVisuel& s) { s.hauteurFond.unite = Contient; }, true, 0},
        {"a measure of the background's height",
         [](CStyleVisuel& s) {
             s.hauteurFond = {{0, Pixel}};
         },
         true, 1},
        {"a gradient that does not show", [](CStyleVisuel& s) { s.degrade = fullStyle().degrade; }, false, 1},
        {"a gradient without stops", [](CStyleVisuel& s) { s.genreFond = EGenreFondCSS::Degrade, s.degrade.emplace(); },
         false, 0},
        {"a gradient that shows",
         [](CStyleVisuel& s) { s.genreFond = EGenreFondCSS::Degrade, s.degrade = fullStyle().degrade; }, true, 1},
        {"a list that is none", [](CStyleVisuel& s) { s.transitions.bAucun = true; }, true, 1},
        {"a border width",
         [](CStyleVisuel& s) {
             s.bordures[2].largeur = {1, Pixel};
         },
         true, 0},
        {"the outline's width",
         [](CStyleVisuel& s) {
             s.contour.trait.largeur = {1, Pixel};
         },
         true, 1},
    };
    for (const auto& [what, set, any, count] : cases) {
        CStyleVisuel style;
        set(style);
        EXPECT_EQ(style.bUneValeur(), any) << what;
        EXPECT_EQ(style.nNombreValeurs(), count) << what;
    }
}

// Each property alone, on a style where nothing else is set, is seen by every operation that takes two styles.
TEST(VisualStyle, EachPropertyAloneIsComparedMergedKeptAndSubtracted) {
    using Set = std::function<void(CStyleVisuel&)>;
    // The setters below capture this by reference, so it must outlive the table of cases.
    const CStyleVisuel full = fullStyle();
    struct Case {
        std::string what;
        Set set;
        bool list = false;  ///< Keep-common leaves lists alone.
    };
    // Each setter touches one property, so an operation that forgets it would find nothing else in
    // the style to hide the omission.
    std::vector<Case> cases = {
        {"face", [](CStyleVisuel& s) { s.SetNomPolice(u"Arial"); }},
        {"free css", [](CStyleVisuel& s) { s.cssLibre = u"top:0"; }},
        {"picture", [](CStyleVisuel& s) { s.imageFond = u"a.png"; }},
        {"font size", [&](CStyleVisuel& s) { s.taillePolice = full.taillePolice; }},
        {"font style", [&](CStyleVisuel& s) { s.stylePolice = full.stylePolice; }},
        {"variant", [&](CStyleVisuel& s) { s.variante = full.variante; }},
        {"weight", [&](CStyleVisuel& s) { s.graisse = full.graisse; }},
        {"letter spacing", [&](CStyleVisuel& s) { s.espacementLettres = full.espacementLettres; }},
        {"line height", [&](CStyleVisuel& s) { s.hauteurLigne = full.hauteurLigne; }},
        {"indent", [&](CStyleVisuel& s) { s.retrait = full.retrait; }},
        {"align", [&](CStyleVisuel& s) { s.alignement = full.alignement; }},
        {"decoration", [&](CStyleVisuel& s) { s.decoration = full.decoration; }},
        {"transform", [&](CStyleVisuel& s) { s.casse = full.casse; }},
        {"vertical align", [&](CStyleVisuel& s) { s.alignementVertical = full.alignementVertical; }},
        {"word wrap", [&](CStyleVisuel& s) { s.coupureMots = full.coupureMots; }},
        {"text colour", [&](CStyleVisuel& s) { s.couleurTexte = full.couleurTexte; }},
        {"background colour", [&](CStyleVisuel& s) { s.couleurFond = full.couleurFond; }},
        {"attachment", [&](CStyleVisuel& s) { s.attacheFond = full.attacheFond; }},
        {"repeat", [&](CStyleVisuel& s) { s.repetitionFond = full.repetitionFond; }},
        {"position x", [&](CStyleVisuel& s) { s.positionFondX = full.positionFondX; }},
        {"position y", [&](CStyleVisuel& s) { s.positionFondY = full.positionFondY; }},
        {"size width", [&](CStyleVisuel& s) { s.largeurFond = full.largeurFond; }},
        {"size height", [&](CStyleVisuel& s) { s.hauteurFond = full.hauteurFond; }},
        {"clip", [&](CStyleVisuel& s) { s.decoupeFond = full.decoupeFond; }},
        {"origin", [&](CStyleVisuel& s) { s.origineFond = full.origineFond; }},
        {"appearance", [&](CStyleVisuel& s) { s.apparence = full.apparence; }},
        {"cursor", [&](CStyleVisuel& s) { s.curseur = full.curseur; }},
        {"opacity", [&](CStyleVisuel& s) { s.opacite = full.opacite; }},
        {"radius", [&](CStyleVisuel& s) { s.coins.rayons[5] = full.coins.rayons[5]; }},
        {"outline offset", [&](CStyleVisuel& s) { s.contour.decalage = full.contour.decalage; }},
        {"box shadows", [&](CStyleVisuel& s) { s.ombresBoite = full.ombresBoite; }, true},
        {"text shadows", [&](CStyleVisuel& s) { s.ombresTexte = full.ombresTexte; }, true},
        {"transitions", [&](CStyleVisuel& s) { s.transitions = full.transitions; }, true},
        {"transforms", [&](CStyleVisuel& s) { s.transformations = full.transformations; }, true},
        {"animations", [&](CStyleVisuel& s) { s.animations = full.animations; }, true},
    };
    // The index is captured by value, because the setter runs after this loop has ended.
    for (size_t i = 0; i < full.autresLongueurs.size(); ++i)
        cases.push_back({"extra length " + std::to_string(i),
                         [&, i](CStyleVisuel& s) { s.autresLongueurs[i] = full.autresLongueurs[i]; }});
    // Goes one past the borders on purpose: the last round stands for the outline's line, which
    // of() selects when the index equals kNbCotes.
    for (size_t line = 0; line <= CStyleVisuel::kNbCotes; ++line) {
        const auto of = [line](CStyleVisuel& s) -> CTraitBordure& {
            return line < CStyleVisuel::kNbCotes ? s.bordures[line] : s.contour.trait;
        };
        const std::string name = "line " + std::to_string(line);
        // Captures by copy, since both of() and the index inside it belong to this round of the
        // loop.
        cases.push_back({name + " colour", [=](CStyleVisuel& s) { of(s).couleur = CValeurReferencee(7); }});
        cases.push_back({name + " width", [=](CStyleVisuel& s) { of(s).largeur = {2, Pixel}; }});
        cases.push_back({name + " style", [=](CStyleVisuel& s) { of(s).style = EStyleTraitCSS::Tirets; }});
    }
    const CStyleVisuel empty;
    for (const auto& [what, set, list] : cases) {
        CStyleVisuel style;
        set(style);
        EXPECT_TRUE(style.bUneValeur()) << what;
        EXPECT_FALSE(style.bEgal(empty) || empty.bEgal(style)) << what;
        CStyleVisuel merged;
        // The first style sets nothing, so the result must be the second style entire.
        merged.Fusionne(empty, style);
        EXPECT_TRUE(merged.bEgal(style)) << what;
        CStyleVisuel kept;
        kept.GardeCommun(style, style);
        // With the same style on both sides all is common, yet a list does not reach the target,
        // so those cases stay unequal.
        EXPECT_EQ(kept.bEgal(style), !list) << what;
        CStyleVisuel subtracted = style;
        subtracted.RetireEgaux(style);
        // A style taken from itself must leave nothing, not even an override mark, because those
        // are for what only the base sets.
        EXPECT_FALSE(subtracted.bUneValeur()) << what;
    }
}

/// Builds a stored form word by word, each size written back when its block closes.
class Layout {
public:
    Layout& words(std::initializer_list<uint32_t> list) {
        for (const uint32_t word : list) m_stream.EcritEntier(word);
        return *this;
    }
    // The order of a pair is the unit and then the value, the reverse of valueThenUnit.
    Layout& pair(CLongueurCSS length) {
        m_stream.EcritEntier(static_cast<uint32_t>(length.unite));
        m_stream.EcritReel(length.valeur);
        return *this;
    }
    /// As lines and the outline store their lengths.
    Layout& valueThenUnit(CLongueurCSS length) {
        m_stream.EcritReel(length.valeur);
        m_stream.EcritEntier(static_cast<uint32_t>(length.unite));
        return *this;
    }
    Layout& real(double value) {
        m_stream.EcritReel(value);
        return *this;
    }
    Layout& text(std::u16string_view value) {
        m_stream.EcritChaine(value);
        return *this;
    }
    Layout& colour(uint32_t value, uint32_t opacity) {
        // A colour is a block without a header: a word 1, the value, two words with all bits set
        // and the opacity.
        return open().words({1, value, UINT32_MAX, UINT32_MAX, opacity}).close();
    }
    /// A size of its own, and a header when a version is given.
    Layout& open(std::optional<std::pair<uint32_t, uint32_t>> header = std::nullopt) {
        // Remembers where the size belongs and writes 0 there for the time being. The positions
        // form a stack, so blocks can be nested to any depth.
        m_open.push_back(m_stream.nPosition());
        m_stream.EcritEntier(0);
        if (header) words({12, header->first, header->second});
        return *this;
    }
    Layout& close() {
        // Closes the block opened last, so inner blocks have to be closed before outer ones. Each
        // call needs an open block, because back() on an empty vector is undefined.
        m_stream.nEcritTailleBloc(m_open.back());
        m_open.pop_back();
        return *this;
    }
    std::vector<uint8_t> bytes() const { return {m_stream.GetOctets().begin(), m_stream.GetOctets().end()}; }

private:
    CFluxMemoire m_stream;
    std::vector<size_t> m_open;
};

// Checks the two directions separately. The part is written and compared with bytes built by hand,
// and then those same bytes, not the writer's, are read back. An error that the writer and the
// reader share cannot cancel out this way.
template <class List>
void expectLayout(const List& list, const Layout& layout, const char* what) {
    CFluxMemoire written;
    list.EcritDansFlux(written);
    EXPECT_EQ(std::vector<uint8_t>(written.GetOctets().begin(), written.GetOctets().end()), layout.bytes()) << what;
    CFluxMemoire stored(layout.bytes());
    List read;
    read.LitDepuisFlux(stored);
    EXPECT_EQ(read, list) << what;
    EXPECT_TRUE(stored.bOk() && stored.nReste() == 0) << what;
}

TEST(StyleParts, EachListItemIsStoredInItsOwnLayout) {
    static constexpr std::pair<uint32_t, uint32_t> kList{0, 0}, kItem{1, 0};
    // Leaves the list's block open so that the test can add items, and the last close() of each
    // layout ends it. The words() call returns a reference, and std::move spares a copy of the
    // stream.
    const auto listOf = [](uint32_t count) { return std::move(Layout().open(kList).words({count})); };
    const CLongueurCSS x{1, Pixel}, y{2, Em}, blur{3, Point}, spread{4, Ex};

    CListeOmbresBoite boxes;
    boxes.elements = {{{x, y, blur, CValeurReferencee(0x123456, 40)}, spread, 1}};
    Layout box = listOf(1);
    // Two blocks are opened for a shadow, the item's size and the versioned shadow within it, so
    // three closes follow together with the list's. The opacity 40 is stored twice, once by itself
    // and once in the colour.
    box.open().open(kItem).words({1, 40}).pair(x).pair(y).pair(spread).pair(blur).colour(0x123456, 40);
    expectLayout(boxes, box.close().close().close(), "a box shadow: inset flag, opacity, then x, y, spread, blur");

    CListeOmbresTexte texts;
    texts.elements = {{x, y, blur, CValeurReferencee(0x654321, 70)}};
    Layout text = listOf(1);
    text.open().open(kItem).words({70}).pair(x).pair(y).pair(blur).colour(0x654321, 70);
    expectLayout(texts, text.close().close().close(), "a text shadow");

    CListeTransitions transitions;
    transitions.elements = {{u"color", 5, ECadenceCSS::FinDouce, 6}};
    Layout transition = listOf(1);
    // The stored order is not that of the fields: timing 3, delay 6, duration 5 and then the name.
    // One block with a header stands for the whole item.
    transition.open(kList).words({3, 6, 5}).text(u"color");
    expectLayout(transitions, transition.close().close(), "a transition: no size of its own; timing, delay, duration");

    CListeAnimations animations;
    animations.elements = {
        {u"spin", 7, ECadenceCSS::DebutDoux, 8, 2.5, ESensAnimation::AlterneInverse, EMaintienAnimation::Avant}};
    Layout animation = listOf(1);
    // The direction 3 and the fill mode 2 come before the name. After it follow duration 7, timing
    // 2, delay 8 and the count 2.5 as a real number.
    animation.open().open(kItem).words({3, 2}).text(u"spin").words({7, 2, 8}).real(2.5);
    expectLayout(animations, animation.close().close().close(),
                 "an animation: direction, fill mode, then name, duration, timing, delay and count");

    CListeTransformations transforms;
    const CAngleCSS turn{9, EUniteAngleCSS::Radian};
    transforms.elements = {CRotationCSS{.y = turn}, CEchelleCSS{2, 3, 4}};
    Layout transform = listOf(2);
    // The kind, 2 for a rotation, stands ahead of the header and inside the item's size, so a
    // reader can skip a kind that it does not know.
    transform.open().words({2, 12, 0, 0});
    // A rotation stores three angles, each as a block of its own, also those for x and z that were
    // not set.
    for (const CAngleCSS angle : {CAngleCSS{}, turn, CAngleCSS{}})
        transform.open(kList).words({static_cast<uint32_t>(angle.unite)}).real(angle.valeur).close();
    transform.close().open().words({3, 12, 0, 0}).real(2).real(3).real(4).close();
    expectLayout(transforms, transform.close(), "transforms: the kind, then a header that the item's size covers");
}

TEST(StyleParts, TheStylesOwnPartsAreStoredInTheirLayouts) {
    CCoinsArrondis corners;
    // A braced list is evaluated from left to right, so n has been raised when the unit is chosen:
    // radii 1 to 4 are in pixels and 5 to 8 in ems.
    for (double n = 0; auto& radius : corners.rayons) radius = {++n, n > 4 ? Em : Pixel};
    Layout radii;
    radii.open({{0, 0}});
    for (const CLongueurCSS& radius : corners.rayons) radii.pair(radius);
    expectLayout(corners, radii.close(), "the radii, each corner's horizontal one first");

    const CContourStyle outline{{CValeurReferencee(0x112233, 60), {2, Pixel}, EStyleTraitCSS::Tirets}, {3, Point}};
    Layout line;
    // The line is a versioned block within the outline's block, and the outline's offset follows
    // after the line is closed.
    line.open({{1, 1}}).open({{3, 1}}).colour(0x112233, 60).valueThenUnit({2, Pixel}).words({4}).close();
    expectLayout(outline, line.valueThenUnit({3, Point}).close(), "the outline's offset: its value before its unit");

    const CDegradeLineaire gradient{
        EDirectionDegrade::HautDroite, {30, EUniteAngleCSS::Radian}, {{CValeurReferencee(0xFF, 20), {10, Pourcent}}}};
    Layout stops;
    // The angle has its own block between the direction and the number of stops. Each stop is a
    // colour followed by a block that holds its position.
    stops.open({{0, 0}}).words({7}).open({{0, 0}}).words({1}).real(30).close().words({1}).colour(0xFF, 20);
    stops.open({{0, 0}}).pair({10, Pourcent}).close();
    expectLayout(gradient, stops.close(), "a gradient: its direction, angle and stops");
}

TEST(StyleParts, AShadowTakesItsSeparateOpacityOnlyFromTheOldestItemForm) {
    const CLongueurCSS x{1, Pixel};
    // Items of version 0 and of version 1, whose colour holds 70 where the separate field says 40; the second asks
    // for a reader of version 1.
    Layout boxes;
    boxes.open({{0, 0}}).words({2});
    boxes.open().open({{0, 0}}).words({0, 40}).pair(x).pair(x).pair(x).pair(x).colour(0x123456, 70).close().close();
    boxes.open().open({{1, 1}}).words({1, 40}).pair(x).pair(x).pair(x).pair(x).colour(0x123456, 70).close().close();
    Layout texts;
    texts.open({{0, 0}}).words({2});
    texts.open().open({{0, 0}}).words({40}).pair(x).pair(x).pair(x).colour(0x654321, 70).close().close();
    texts.open().open({{1, 1}}).words({40}).pair(x).pair(x).pair(x).colour(0x654321, 70).close().close();

    const auto opacities = [](auto list, const Layout& layout) {
        // The flag is raised beforehand to show that reading clears it.
        list.bAucun = true;
        CFluxMemoire stored(layout.bytes());
        list.LitDepuisFlux(stored);
        EXPECT_TRUE(stored.bOk() && stored.nReste() == 0);
        EXPECT_FALSE(list.bAucun) << "the flag is no part of the block";
        std::vector<uint32_t> read;
        for (const auto& item : list.elements) read.push_back(item.couleur.nGetOpacite());
        return read;
    };
    // The first item, of version 0, takes 40 from the separate field. The second, of version 1,
    // takes the 70 held in its colour and ignores the 40.
    const std::vector<uint32_t> expected{40, 70};
    EXPECT_EQ(opacities(CListeOmbresBoite{}, boxes.close()), expected);
    EXPECT_EQ(opacities(CListeOmbresTexte{}, texts.close()), expected);
}

TEST(StyleParts, ATransitionThatCannotBeReadEndsTheList) {
    Layout stored;
    // The first transition asks for a reader of version 5. The second could be read by itself, and
    // it is there to show that the list ends before it.
    stored.open({{0, 0}}).words({2}).open({{0, 5}}).words({3, 6, 5}).text(u"color").close();
    stored.open({{0, 0}}).words({3, 6, 5}).text(u"width").close();
    CFluxMemoire stream(stored.close().bytes());
    CListeTransitions read;
    read.LitDepuisFlux(stream);
    EXPECT_EQ(read.elements, std::vector<CTransitionStyle>(1))
        << "the one that asks for a newer reader, as it was made";
    // Although the second item is not read, the stream stands at the end of the list's block, so
    // whatever follows could be read.
    EXPECT_TRUE(stream.bOk() && stream.nReste() == 0);
}

TEST(StyleParts, ATransformOfAnUnknownKindIsSkipped) {
    CListeTransformations transforms;
    transforms.elements = {CTranslationCSS{.x = {1, Pixel}}, CEchelleCSS{2, 2, 1}};
    CFluxMemoire stream;
    transforms.EcritDansFlux(stream);
    std::vector<uint8_t> bytes(stream.GetOctets().begin(), stream.GetOctets().end());
    constexpr size_t kFirstKind = 24;  // after the list's size, header and count, and the item's size
    // Makes sure that the offset still hits the kind, which is 1 for a translation, before it is
    // overwritten. It is made up of the list's size 4, the header 12, the count 4 and the item's
    // size 4.
    ASSERT_EQ(CLecteurOctets(std::span(bytes).subspan(kFirstKind)).Lit<uint32_t>(), 1u);
    setWord(bytes, kFirstKind, 7);
    CFluxMemoire damaged(std::move(bytes));
    CListeTransformations read;
    read.LitDepuisFlux(damaged);
    const std::vector<CTransformationCSS> kept{CEchelleCSS{2, 2, 1}};
    EXPECT_EQ(read.elements, kept);
    // The item's size lets the reader step over the unknown kind and go on with the scaling behind
    // it.
    EXPECT_TRUE(damaged.bOk() && damaged.nReste() == 0);
    EXPECT_FALSE(CTransformationCSS(CEchelleCSS{0, 0, 0}) == CTransformationCSS(CTranslationCSS{}))
        << "items of two kinds are never equal";
}

TEST(StyleParts, ZeroIsZeroInAnySetUnit) {
    // A zero is the same in two units of measure, but not against the override mark, which says
    // something else than a length. Two lengths without a unit are equal, and NaN is not equal
    // even to itself.
    const struct {
        CLongueurCSS a, b;
        bool equal;
    } cases[] = {
        {{0, Pixel}, {0, Em}, true},
        {{0.5, Pixel}, {0.5, Em}, false},
        {{0, Pixel}, {0, Surcharge}, false},
        {{0, Aucune}, {0, Aucune}, true},
        {{std::nan(""), Pixel}, {std::nan(""), Pixel}, false},
    };
    for (const auto& [a, b, equal] : cases) EXPECT_EQ(a == b, equal) << a.valeur << " " << b.valeur;

    // An angle always has a unit.
    EXPECT_TRUE((CAngleCSS{0, EUniteAngleCSS::Degre}) == (CAngleCSS{0, EUniteAngleCSS::Radian}));
    EXPECT_FALSE((CAngleCSS{1, EUniteAngleCSS::Degre}) == (CAngleCSS{1, EUniteAngleCSS::Radian}));
}

TEST(StyleParts, ARadiusHasAValueWithAUnitAndAnyValueBut0) {
    // NaN counts as a value because it is not 0, and the override mark counts as a unit. A number
    // without a unit is no value.
    const struct {
        CLongueurCSS radius;
        bool value;
    } cases[] = {
        {{4, Pixel}, true},  {{4, Surcharge}, true}, {{std::nan(""), Em}, true},
        {{0, Pixel}, false}, {{4, Aucune}, false},
    };
    for (const auto& [radius, value] : cases) {
        CCoinsArrondis corners;
        corners.rayons[5] = radius;
        EXPECT_EQ(corners.bUneValeur(), value) << radius.valeur << " in unit " << nCode(radius.unite);
    }
}

TEST(StyleParts, AGradientReadFromABlockOfANewerReaderHasNoStops) {
    CFluxMemoire stream;
    {
        // The second 1 demands a reader of version 1, while this part is of version 0, so the
        // reader has to turn the block down.
        const CEcriturePartieStyle block(stream, 1, 1);
        stream.Ecrit<EDirectionDegrade>(EDirectionDegrade::Bas);
    }
    CFluxMemoire stored(std::vector<uint8_t>(stream.GetOctets().begin(), stream.GetOctets().end()));
    CDegradeLineaire gradient{
        EDirectionDegrade::Droite, {30, EUniteAngleCSS::Radian}, {{CValeurReferencee(0xFF), {10, Pourcent}}}};
    gradient.LitDepuisFlux(stored);
    // The gradient had a direction, an angle and a stop before. All of them are reset, and the
    // direction stored in the block is not taken over either.
    EXPECT_EQ(gradient, CDegradeLineaire{});
    EXPECT_EQ(stored.nReste(), 0u);
}

TEST(StyleParts, OldLinesAndRadiiAreReadAsTheirVersionsStoredThem) {
    const CValeurReferencee black(0), unset(couleur_style::kNonDefinie);
    // Before version 3, a line that lacked a colour, a style or a width was no line; version 0 gave whole pixels.
    const struct {
        uint32_t version;
        CValeurReferencee colour;
        double width;
        EStyleTraitCSS style;
        CTraitBordure read;
    } lines[] = {
        {0, black, 3, EStyleTraitCSS::Plein, {black, {3, Pixel}, EStyleTraitCSS::Plein}},
        {0, black, 0, EStyleTraitCSS::NonDefini, {black, {0, Pixel}, EStyleTraitCSS::NonDefini}},
        {2, black, 1, EStyleTraitCSS::Plein, {black, {1, Point}, EStyleTraitCSS::Plein}},
        {2, black, 1, EStyleTraitCSS::NonDefini, {}},
        {1, black, 0, EStyleTraitCSS::Plein, {}},
        {2, unset, 1, EStyleTraitCSS::Plein, {}},
        {3, black, 0, EStyleTraitCSS::NonDefini, {black, {0, Point}, EStyleTraitCSS::NonDefini}},
    };
    for (const auto& [version, colour, width, style, read] : lines) {
        CFluxMemoire stream;
        {
            const CEcriturePartieStyle block(stream, version, 0);
            colour.EcritDansFlux(stream);
            // The oldest form is one whole number with no unit, and the later ones are a real
            // number followed by its unit. The reader has to choose by the version or it would
            // lose its place in the block.
            if (version == 0) {
                stream.Ecrit<int32_t>(static_cast<int32_t>(width));
            } else {
                stream.EcritReel(width);
                stream.Ecrit<EUniteCSS>(Point);
            }
            stream.Ecrit<EStyleTraitCSS>(style);
        }
        CFluxMemoire stored(std::vector<uint8_t>(stream.GetOctets().begin(), stream.GetOctets().end()));
        // The line is filled in advance, so that a part which the reader leaves untouched shows
        // up.
        CTraitBordure line{CValeurReferencee(7), {9, Em}, EStyleTraitCSS::Double};
        line.LitDepuisFlux(stored);
        // Colours are compared by value and widths with bIdentique, because == would take a zero
        // width in another unit for the same.
        EXPECT_TRUE(line.couleur.nGetValeur() == read.couleur.nGetValeur() && line.largeur.bIdentique(read.largeur) &&
                    line.style == read.style)
            << "version " << version << ", width " << width;
        EXPECT_TRUE(stored.bOk() && stored.nReste() == 0) << version;
    }

    // A radius with a value but no unit is in pixels; the unset mark counts as no unit.
    const std::pair<CLongueurCSS, CLongueurCSS> radii[] = {
        {{4, Aucune}, {4, Pixel}},        {{0, Aucune}, {0, Aucune}}, {{4, Surcharge}, {4, Pixel}},
        {{0, Surcharge}, {0, Surcharge}}, {{4, Em}, {4, Em}},
    };
    // A radius of 0 without a unit stays as it is, and only a value other than 0 is given pixels.
    // The override mark is replaced too: 4 with that mark is read as 4 pixels.
    for (const auto& [stored, read] : radii) {
        CCoinsArrondis corners;
        corners.rayons.fill(stored);
        CFluxMemoire stream;
        corners.EcritDansFlux(stream);
        CFluxMemoire bytes(std::vector<uint8_t>(stream.GetOctets().begin(), stream.GetOctets().end()));
        CCoinsArrondis loaded;
        loaded.LitDepuisFlux(bytes);
        EXPECT_TRUE(std::ranges::all_of(loaded.rayons, [&](const CLongueurCSS& r) { return r.bIdentique(read); }))
            << stored.valeur << " in unit " << nCode(stored.unite);
    }
}

TEST(StyleParts, OnlyALineThatIsDrawnInAColourHasAVisibleWidth) {
    // The width is cut to whole pixels, 2.9 to 2. An inherited colour counts as one to draw in,
    // while a transparent one and kFinRVB do not. An overridden or missing style gives 0 whatever
    // the colour is.
    const struct {
        uint32_t colour;
        EStyleTraitCSS style;
        double width;
        int32_t visible;
    } cases[] = {
        {couleur_style::kHeritee, EStyleTraitCSS::Plein, 1, 1},
        {0x123456, EStyleTraitCSS::Aucun, 2.9, 2},
        {couleur_style::kTransparente, EStyleTraitCSS::Plein, 1, 0},
        {couleur_style::kFinRVB, EStyleTraitCSS::Plein, 1, 0},
        {0, EStyleTraitCSS::Surcharge, 1, 0},
        {0, EStyleTraitCSS::NonDefini, 1, 0},
    };
    for (const auto& [colour, style, width, visible] : cases) {
        const CTraitBordure line{CValeurReferencee(colour), {width, Pixel}, style};
        EXPECT_EQ(line.nEpaisseurVisible(), visible) << std::hex << colour << " " << static_cast<int>(style);
        // A line can have no visible width without being empty: the cases with 0 still have a
        // style or a colour and a unit.
        EXPECT_FALSE(line.bVide());
    }
    // A line is empty only without a style, a colour and a width's unit; the unset mark is a unit.
    EXPECT_TRUE(CTraitBordure{}.bVide());
    EXPECT_FALSE((CTraitBordure{CValeurReferencee(couleur_style::kNonDefinie), {0, Surcharge}}).bVide());
}

TEST(StyleParts, RadiiKeepOnlyWhatDiffersAndIsAWholeSize) {
    const auto radii = [](CLongueurCSS radius) {
        CCoinsArrondis corners;
        corners.rayons.fill(radius);
        return corners;
    };
    // Equal radii are unset. Of the others, one whose whole part is 0, such as 0.9 or -0.9,
    // becomes an override, while 1.9 stays with its fraction. A radius already marked as an
    // override keeps its value of 5.
    const struct {
        CLongueurCSS own, base, result;
    } cases[] = {
        {{5, Pixel}, {5, Pixel}, {}},
        {{0, Pixel}, {0, Em}, {}},
        {{5, Pixel}, {3, Pixel}, {5, Pixel}},
        {{0.4, Pixel}, {3, Pixel}, {0, Surcharge}},
        {{0.9, Pixel}, {3, Pixel}, {0, Surcharge}},
        {{-0.9, Pixel}, {3, Pixel}, {0, Surcharge}},
        {{1.9, Pixel}, {3, Pixel}, {1.9, Pixel}},
        {{}, {3, Pixel}, {0, Surcharge}},
        {{5, Surcharge}, {3, Pixel}, {5, Surcharge}},
    };
    for (const auto& [own, base, result] : cases) {
        CCoinsArrondis corners = radii(own);
        corners.RetireEgaux(radii(base));
        EXPECT_TRUE(corners.rayons[7].bIdentique(result)) << own.valeur << " against " << base.valeur;
    }
}

TEST(StyleParts, RadiiAreAllEqualByTheEqualityOfLengths) {
    const struct {
        CLongueurCSS other;
        bool equal;
    } cases[] = {
        {{0, Em}, true},
        {{0, Aucune}, false},
        {{0, Surcharge}, false},
        {{std::nan(""), Pixel}, false},
    };
    for (const auto& [other, equal] : cases) {
        // Each position from 1 to 7 is tried, so a comparison that leaves out one of the radii is
        // found. The first keeps 0 pixels, which equals 0 ems but not a 0 without a measure.
        for (size_t i = 1; i < 8; ++i) {
            CCoinsArrondis corners;
            corners.rayons.fill({0, Pixel});
            corners.rayons[i] = other;
            EXPECT_EQ(corners.bTousEgaux(), equal) << other.valeur << " in unit " << nCode(other.unite) << " at " << i;
        }
    }
    CCoinsArrondis corners;
    corners.rayons.fill({5, Pixel});
    EXPECT_TRUE(corners.bTousEgaux());
    corners.rayons[7] = {5, Em};
    EXPECT_FALSE(corners.bTousEgaux());
}

TEST(VisualStyle, AnyBorderWidthOrBorderInTheFreeCssIsABorder) {
    CStyleVisuel style;
    EXPECT_FALSE(style.bABordure());
    style.bordures[0].largeur = {0.5, Pixel};
    EXPECT_TRUE(style.bABordure());
    // Beside a negative width, the 0.1 points on the last side still count, so widths of opposite
    // sign do not cancel out.
    style.bordures[0].largeur = {-1, Pixel};
    style.bordures[3].largeur = {0.1, Point};
    EXPECT_TRUE(style.bABordure());
    style.bordures = {};
    style.cssLibre = u"Border:none";
    EXPECT_FALSE(style.bABordure());
    style.cssLibre = u"top:0;border-left:1px";
    EXPECT_TRUE(style.bABordure());
}

TEST(VisualStyle, FontSizes) {
    constexpr EBasePolice kDoc = EBasePolice::Document, kControl = EBasePolice::Controle;
    // The HTML digit does not depend on the base. A size in points or picas is rounded for the height, cut for the
    // digit.
    const struct {
        // The height is negative, as Windows has it for the height of the characters themselves.
        // 12 points at 96 dots per inch are 16 pixels. 7.4 points are 9.87, rounded to 10 for the
        // height but cut to 9 for the digit, which gives 1.
        CLongueurCSS size;
        EBasePolice base;
        int32_t height;
        const char16_t* html;
    } cases[] = {{{12, Point}, kDoc, -16, u"4"},
                 {{18, Point}, kDoc, -24, u"6"},
                 {{7.4, Point}, kDoc, -10, u"1"},
                 {{10, Pixel}, kDoc, -10, u"1"},
                 {{42, Pixel}, kDoc, -42, u"6"},
                 {{150, Pourcent}, kDoc, -24, u"6"},
                 {{150, Pourcent}, kControl, -19, u"6"},
                 {{2, Em}, kDoc, -32, u"4"},
                 {{2, Em}, kControl, -27, u"4"},  // Of a base of 10 points.
                 {{1, Centimetre}, kDoc, -28, u"6"},
                 {{10, Millimetre}, kDoc, -28, u"6"},
                 {{0.5, Pouce}, kDoc, -36, u"7"},
                 {{0.85, Pica}, kDoc, -14, u"3"},
                 {{0, ToutGrand}, kDoc, -32, u"7"},
                 {{0, EUniteCSS{15}}, kDoc, -37, u"6"},
                 {{0, PlusGrand}, kDoc, -19, u"+1"},
                 {{0, PlusGrand}, kControl, -16, u"+1"},
                 {{0, PlusPetit}, kDoc, -13, u"-1"},
                 {{0, EUniteCSS{24}}, kDoc, -48, u""},
                 {{0, MoinsUn}, kDoc, -13, u""},
                 {{0, MoinsSix}, kControl, -9, u""},
                 {{0, EUniteCSS{31}}, kControl, 0, u""},  // Past the last step: no size.
                 {{0, Aucune}, kDoc, -16, u""},
                 {{0, Aucune}, kControl, -13, u""},
                 {{0, Heritee}, kDoc, 0, u""}};
    for (const auto& [size, base, height, html] : cases) {
        CStyleVisuel style;
        style.taillePolice = size;
        STPoliceHTML font;
        // Gets no base, and this is why the cases that differ only in the base expect the same
        // digit.
        style.RemplitPoliceHTML(font);
        EXPECT_EQ(nHauteurPolice(size, base), height) << size.valeur << " in unit " << nCode(size.unite);
        EXPECT_EQ(std::u16string(font.taille), html) << height;
    }
}

TEST(VisualStyle, LogFontTakesTheFirstFaceThatExists) {
    CStyleVisuel style;
    // The first face does not exist, so the second is chosen, and for that its apostrophes and the
    // space after it have to be removed. Arial is there to show a search that goes one too far.
    style.SetNomPolice(u"No Such Face, 'Courier New' , Arial");
    style.stylePolice = EStylePoliceCSS::Oblique, style.decoration = kHerite<EDecorationCSS>;
    style.graisse = EGraisseCSS{7};
    LOGFONTW font;
    style.RemplitLogFont(font, EBasePolice::Controle, *piCreePeintreMesure());
    EXPECT_EQ(font.Nom(), u"Courier New");
    CStyleVisuel quoted;
    quoted.SetNomPolice(u"No Such Face,  \"Courier New\" ,Arial");
    LOGFONTW fromQuoted;
    quoted.RemplitLogFont(fromQuoted, EBasePolice::Controle, *piCreePeintreMesure());
    EXPECT_EQ(fromQuoted.Nom(), u"Courier New") << "double quotes go as apostrophes do";
    // With the quotes kept, the name matches no face, so the search goes on to Arial.
    quoted.RemplitLogFontGDI(fromQuoted, EBasePolice::Controle, nullptr);
    EXPECT_EQ(fromQuoted.Nom(), u"Arial") << "the older form keeps them";
    // Without a size the control base gives -13. Oblique sets the italic field, and an inherited
    // decoration draws no line.
    EXPECT_EQ(std::tuple(font.lfHeight, font.lfWeight, font.lfItalic, font.lfUnderline), std::tuple(-13, 300, 1, 0));
    STPoliceHTML html;
    style.RemplitPoliceHTML(html);
    EXPECT_EQ(std::tuple(html.italique, html.souligne, html.gras), std::tuple(0u, 0u, 0u)) << "oblique is not italic";
    style.RemplitLogFontGDI(font, EBasePolice::Controle, nullptr);
    EXPECT_EQ(font.Nom(), u"Arial");
    // The same style without a size gives -11 here and -13 in the form above, so the two cannot be
    // exchanged for one another.
    EXPECT_EQ(font.lfHeight, -11);
    style.SetNomPolice(u"No Such Face");
    style.RemplitLogFontGDI(font, EBasePolice::Controle, nullptr);
    EXPECT_EQ(font.Nom(), u"ms sans serif");

    // The ex counts like an em of the document's 16 pixels, so 3 of them are 48. The list of faces
    // still names none that exists, which leads to the last resort.
    style.taillePolice = {3, Ex};
    for (const bool gdi : {false, true}) {
        gdi ? style.RemplitLogFontGDI(font, EBasePolice::Document, nullptr)
            : style.RemplitLogFont(font, EBasePolice::Document, *piCreePeintreMesure());
        EXPECT_EQ(font.Nom(), u"Times New Roman") << "the document's face of last resort, " << gdi;
        EXPECT_EQ(font.lfHeight, gdi ? -16 : -48) << "the older form takes any size in ex as the base size";
    }
}

TEST(VisualStyle, LogFontAndHtmlFontTakeTheLinesWeightAndCharacterSet) {
    CStyleVisuel style;
    // The value does not fit in a byte: the log font keeps 0xA2, and the HTML record, checked
    // further down, keeps 0x1A2 whole.
    style.decoration = EDecorationCSS::Souligne | EDecorationCSS::Barre, style.jeuCaracteres = 0x1A2;
    const auto painter = piCreePeintreMesure();
    // Relative weights become fixed ones, 900 for bolder and 200 for lighter, since a log font has
    // no parent to refer to. Unset and inherited give 0, which lets Windows choose.
    const std::pair<EGraisseCSS, int32_t> weights[] = {{EGraisseCSS::Normale, 400},    {EGraisseCSS::Grasse, 700},
                                                       {EGraisseCSS::PlusGrasse, 900}, {EGraisseCSS::PlusMaigre, 200},
                                                       {EGraisseCSS::Cent, 100},       {EGraisseCSS::NeufCents, 900},
                                                       {EGraisseCSS::NonDefinie, 0},   {kHerite<EGraisseCSS>, 0}};
    for (const auto& [weight, lfWeight] : weights) {
        style.graisse = weight;
        LOGFONTW font, gdi;
        style.RemplitLogFont(font, EBasePolice::Document, *painter);
        style.RemplitLogFontGDI(gdi, EBasePolice::Document, nullptr);
        for (const LOGFONTW& each : {font, gdi}) {
            EXPECT_EQ(std::tuple(each.lfWeight, each.lfUnderline, each.lfStrikeOut, each.lfCharSet),
                      std::tuple(lfWeight, 1, 1, 0xA2))
                << static_cast<int>(weight) << ": the character set's low byte";
        }
        STPoliceHTML html;
        style.RemplitPoliceHTML(html);
        EXPECT_EQ(html.gras, weight == EGraisseCSS::Grasse) << static_cast<int>(weight) << ": only bold is bold";
    }
    // Longer than the 200 units of the HTML record, so the copy has to cut it.
    const std::u16string face(250, u'f');
    style.SetNomPolice(face);
    STPoliceHTML html;
    style.RemplitPoliceHTML(html);
    EXPECT_EQ(std::tuple(html.souligne, html.barre, html.gras, html.jeuCaracteres), std::tuple(1u, 1u, 0u, 0x1A2u));
    EXPECT_EQ(std::u16string(html.nom), face.substr(0, 200)) << "as much of the face as the record holds";
    // The emoji is a surrogate pair, and its first half would be unit 200. The cut falls before
    // the pair and leaves 199 units.
    style.SetNomPolice(face.substr(0, 199) + u"\U0001F600");
    style.RemplitPoliceHTML(html);
    EXPECT_EQ(std::u16string(html.nom), face.substr(0, 199)) << "without half of a character";
}

TEST(NamedStyle, ACloneHasAnEqualStyleOfItsOwnAndNoIdentity) {
    const auto named = Cree<CStyleVisuelNomme>();
    // The style is to be cloned, but the number, the name, the bytes and the second text are not.
    // Equality looks past them, as the clone is equal while they are empty.
    named->style = fullStyle();
    named->identite = {7, u"heading", {1, 2, 3}};
    named->secondTexte = u"second";
    const Ref<CStyleVisuelNomme> clone = named->pclClone();
    EXPECT_TRUE(clone->bEgal(*named));
    EXPECT_FALSE(named->bEstPartage()) << "the clone holds no reference to its source";
    EXPECT_EQ(clone->identite.numero, 0u);
    EXPECT_EQ(clone->identite.nom, u"");
    EXPECT_EQ(clone->identite.octets, (std::array<uint8_t, 16>{}));
    EXPECT_EQ(clone->secondTexte, u"");

    // Changes reach into the gradient and two lists, where a clone that shared its contents with
    // the source would alter both.
    clone->style.degrade->arrets.front().position = {90, Pourcent};
    clone->style.ombresBoite.elements.front().interieure = 0;
    clone->style.transitions.elements.front().propriete = u"opacity";
    EXPECT_FALSE(clone->bEgal(*named));
    EXPECT_TRUE(named->style.bEgal(fullStyle())) << "the source keeps its gradient and lists";
}

TEST(VisualStyle, ColourExpressions) {
    // Red is the lowest byte: 0x123456 gives 86, 52 and 18, from 0x56, 0x34 and 0x12. The top byte
    // does not appear in the text form. Listed colours become a single character, given here by
    // its code, and must match exactly, since 0x0000FE is already spelled out.
    const struct {
        CCouleur colour;
        std::u16string expression;
    } cases[] = {
        {0x0000FE, u"RVB(254,0,0)"},
        {0x123456, u"RVB(86,52,18)"},
        {0xFFFFFFFD, u"RVB(253,255,255)"},
        {0xFFFFFFFE, {83}},
        {0xFFFFFFFF, {84}},
        {0x000000, {78}},
        {0x000080, {114}},
        {0x0000FF, {82}},
        {0x008000, {118}},
        {0x008080, {106}},
        {0x00FF00, {86}},
        {0x00FFFF, {74}},
        {0x800000, {98}},
        {0x800080, {109}},
        {0x808000, {99}},
        {0x808080, {103}},
        {0xC0C0C0, {71}},
        {0xFF0000, {66}},
        {0xFF00FF, {77}},
        {0xFFFF00, {67}},
        {0xFFFFFF, {87}},
    };
    for (const auto& [colour, expression] : cases)
        EXPECT_EQ(ConvertitCouleurEnExpression(colour), expression) << colour;
}

}  // namespace
}  // namespace zo
