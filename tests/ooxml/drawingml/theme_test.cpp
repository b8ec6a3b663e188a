// tests/ooxml/drawingml/theme_test.cpp: the theme part, and the styles that shapes pick in it.
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/fills/style_reference.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run.h"
#include "runtime/text/encoding.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
// The first accent of the default theme, which serves as the probe in many tests: it shows that a
// theme was found and that its colours were read.
constexpr CCouleur kAccent1 = CouleurRVB(0x5B, 0x9B, 0xD5);
constexpr CRectF kBox{10, 20, 100, 50};

// Opens a document whose theme has only the given schemes. What a test leaves out is really
// absent, with nothing filled in from the default theme.
Ref<CPaquetDocx> themed(const std::string& schemes) {
    return Docx().with(ETypeElement::PartieTheme, "<a:themeElements>" + schemes + "</a:themeElements>").open();
}

/// A style as it would stand in the package's document.
std::unique_ptr<CElementWps_style> styleIn(CPaquetDocx& package, const std::string& references) {
    const Parsed<CElementWps_style> style("<wps:style>" + references + "</wps:style>");
    // Each style built here is also checked for a faithful clone, since the tests go on to use the
    // clone and not the parsed original.
    EXPECT_EQ(style.xmlOfClone(), style.xml());
    // The clone is made for the package's document because a reference looks up its index and its
    // colour in that package's theme.
    return Transtype<CElementWps_style>(style->pclClone(package.pclGetPartieDocument()));
}

// Applies a line and a fill reference, both in the first accent, to an empty description. A
// reference that finds nothing must leave it as it was, which is how the tests recognise a missing
// entry. The colour text begins with the quote that closes the index attribute.
STDescTrait styled(CPaquetDocx& package, int line, int fill) {
    const std::string colour = R"("><a:schemeClr val="accent1"/>)";
    const auto style = styleIn(package, R"(<a:lnRef idx=")" + std::to_string(line) + colour + "</a:lnRef>" +
                                            R"(<a:fillRef idx=")" + std::to_string(fill) + colour + "</a:fillRef>");
    STDescTrait description;
    style->remplissage->AppliqueStyleRemplissage(description, kBox);
    style->ligne->AppliqueStyleLigne(description);
    return description;
}

TEST(Theme, ANewDocumentHasTheDefaultOneAndSavesIt) {
    // The theme is first looked at as saved text, for the parts that no accessor shows here, and
    // then read again from the reopened file.
    const Saved saved(*newPackage());
    EXPECT_THAT(
        saved["word/theme/theme1.xml"],
        AllOf(HasSubstr("Thème Office"), HasSubstr("</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/>"),
              HasSubstr("themeFamily"), HasSubstr(R"(<a:font script="Hans" typeface="宋体"/>)")));
    const auto package = saved.reopen();
    const ITheme& theme = *package->piGetTheme();
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Accent1), kAccent1);
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Fond1), kCouleurBlanche);
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Texte2), CouleurRVB(0x44, 0x54, 0x6A));
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Fond2), CouleurRVB(0xE7, 0xE6, 0xE6));
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Texte1), kCouleurNoire);
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::LienVisite), CouleurRVB(0x95, 0x4F, 0x72));
    EXPECT_EQ(*theme.GetPoliceTheme(EPoliceTheme::MajeureHAnsi), u"Calibri Light");
    EXPECT_EQ(*theme.GetPoliceTheme(EPoliceTheme::MineureAscii), u"Calibri");
    // The default theme names this font but leaves it empty. That is a value, not an absence, so
    // it can be dereferenced.
    EXPECT_EQ(*theme.GetPoliceTheme(EPoliceTheme::MineureBidi), u"");
}

TEST(Theme, GivesANewDocumentsTextItsFont) {
    const auto package = newPackage();
    const auto body = package->pclGetPartieDocument()->pclCree<CElementW_body>();
    const auto paragraph = body->pclCree<CElementW_p>();
    // Neither the run nor the paragraph names a font. The name can only come from the theme, which
    // the run reaches through the document part that its elements were created from.
    EXPECT_EQ(paragraph->AjouteEnFin(paragraph->pclCree<CElementW_r>()).GetPoliceAscii(), u"Calibri");
}

/// A font that the scheme lacks is none, and the text falls back on the default font; one that it names empty is empty.
TEST(Theme, AFontThatTheSchemeLacksIsNone) {
    const auto package = Docx(R"(<w:p><w:r><w:rPr><w:rFonts w:asciiTheme="majorAscii"/></w:rPr></w:r></w:p>)")
                             .with(ETypeElement::PartieTheme, R"(<a:themeElements><a:fontScheme name="x"><a:minorFont>)"
                                                              R"(<a:latin typeface="Calibri"/><a:cs typeface=""/>)"
                                                              R"(</a:minorFont></a:fontScheme></a:themeElements>)")
                             .open();
    const ITheme& theme = *package->piGetTheme();
    // The scheme has no major fonts at all, and its minor ones lack an East Asian entry. Both give
    // no value, whereas the complex script's entry is there with an empty name.
    EXPECT_EQ(theme.GetPoliceTheme(EPoliceTheme::MajeureAscii), std::nullopt);
    EXPECT_EQ(theme.GetPoliceTheme(EPoliceTheme::MineureAsieEst), std::nullopt);
    EXPECT_EQ(theme.GetPoliceTheme(EPoliceTheme::MineureBidi), CXString());
    const CElementW_r* run = nullptr;
    // Walks the whole tree but keeps only the first run, since later matches find the pointer
    // already set.
    VisiteArbre(*package->pclGetPartieDocument(), [&](CElementOOXML& element) {
        if (!run) run = element.pclEn<CElementW_r>();
        return EVisite::Entre;
    });
    ASSERT_NE(run, nullptr);
    // The run asks for the major font, which is missing. It does not borrow the minor Calibri but
    // goes to the default font.
    EXPECT_EQ(run->GetPoliceAscii(), u"Times New Roman");
}

TEST(Theme, SchemesAreWrittenInTheSchemasOrder) {
    // Entries are sorted into the schema's sequence whatever the order read, an element that the
    // schema does not know is dropped, and a missing name is written as an empty one.
    EXPECT_EQ(rewritten<CElementA_clrScheme>("<a:clrScheme><a:extLst/><a:hlink/><a:other/><a:dk1/></a:clrScheme>"),
              R"(<a:clrScheme name=""><a:dk1/><a:hlink/><a:extLst/></a:clrScheme>)");
    // A charset of 1 is the schema's default and is not written, while -128 is kept. Missing
    // typeface and script attributes are written as empty texts.
    EXPECT_EQ(rewritten<CElementA_fontScheme>(
                  R"(<a:fontScheme name="F"><a:minorFont><a:extLst/><a:font/><a:cs charset="-128" pitchFamily="34"/>)"
                  R"(<a:latin typeface="É" panose="0A" charset="1"/></a:minorFont></a:fontScheme>)"),
              R"(<a:fontScheme name="F"><a:minorFont><a:latin typeface="É" panose="0A"/>)"
              R"(<a:cs typeface="" pitchFamily="34" charset="-128"/><a:font script="" typeface=""/><a:extLst/>)"
              "</a:minorFont></a:fontScheme>");

    // A second list replaces the first, and a list of lines holds lines only, so that a style's index finds its line.
    const Parsed<CElementA_fmtScheme> formats(
        R"(<a:fmtScheme name=""><a:bgFillStyleLst/><a:lnStyleLst><a:other/><a:ln w="12700"/></a:lnStyleLst>)"
        R"(<a:fillStyleLst><a:noFill/></a:fillStyleLst><a:fillStyleLst><a:grpFill/><a:solidFill/></a:fillStyleLst>)"
        "</a:fmtScheme>");
    // Of the two fill lists only the second is left, and the foreign element is gone from the list
    // of lines.
    EXPECT_EQ(formats.xml(), R"(<a:fmtScheme><a:fillStyleLst><a:grpFill/><a:solidFill/></a:fillStyleLst>)"
                             R"(<a:lnStyleLst><a:ln w="12700"/></a:lnStyleLst><a:bgFillStyleLst/></a:fmtScheme>)");
    // Indexes start at 1, as in a style's reference. Had the foreign element kept its place in the
    // list, the line would stand at 2.
    ASSERT_NE(formats->pclGetStyleLigne(1), nullptr);
    EXPECT_EQ(formats->pclGetStyleLigne(1)->largeur, 12700);
}

TEST(Theme, EntriesMayReferToEachOtherButNotInACircle) {
    // The dark entry leads to the light one, which leads back through "tx1", another name for the
    // dark one. The second accent inverts a real colour, and the fourth inverts an entry that does
    // not exist.
    const auto package = themed(R"(<a:clrScheme><a:dk1><a:schemeClr val="lt1"/></a:dk1>
        <a:lt1><a:schemeClr val="tx1"/></a:lt1><a:accent1><a:srgbClr val="FF0000"/></a:accent1>
        <a:accent2><a:schemeClr val="accent1"><a:inv/></a:schemeClr></a:accent2>
        <a:accent4><a:schemeClr val="accent5"><a:inv/></a:schemeClr></a:accent4></a:clrScheme>)");
    const ITheme& theme = *package->piGetTheme();
    // The inverse of FF0000 is 00FFFF, which reads as FFFF00 with blue in the high byte.
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Accent2), 0xFFFF00u);
    // An entry in a circle, or a missing one, gives a reference no colour; a shape draws it black.
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Clair1), std::nullopt);
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Accent3), std::nullopt);
    // Asked directly, the scheme always gives something to draw with, black for want of better.
    // Only the theme's own accessor tells a missing colour from a black one.
    EXPECT_EQ(theme.elements->couleurs->GetCouleurSchema(ECouleurTheme::Accent3).Couleur(), kCouleurNoire);
    // An entry that refers to a missing one gives no colour either, but a shape inverts the black that it draws.
    EXPECT_EQ(theme.CouleurDuSchema(ECouleurTheme::Accent4), std::nullopt);
    EXPECT_EQ(theme.elements->couleurs->GetCouleurSchema(ECouleurTheme::Accent4).Couleur(), 0xFFFFFFu);
    EXPECT_FALSE(package->piGetTheme()->GetPoliceTheme(EPoliceTheme::MineureAscii));
}

TEST(Theme, IsReplacedByTheCloneOfAnother) {
    const auto source = newPackage(), target = themed("");
    ITheme* former = target->piGetTheme();
    // A theme that belongs to another package is refused with a null result; it must first be
    // cloned for its new package.
    EXPECT_FALSE(target->piRemplaceTheme(source->piGetTheme()));
    const Ref<ITheme> clone = source->piGetTheme()->pclCloneVersDocument(*target);
    // The text of the former theme is taken before the exchange, to compare it with what is saved
    // once that theme is back.
    const std::string formerXml = xmlOf(*former->elements);
    // The exchange hands the former theme over to the caller. Holding it here is what keeps the
    // plain pointer to it valid for the rest of the test.
    const Ref<ITheme> returned = target->piRemplaceTheme(clone.get());
    EXPECT_EQ(returned.get(), former);
    EXPECT_EQ(xmlOf(*target->piGetTheme()->elements), xmlOf(*source->piGetTheme()->elements));
    EXPECT_EQ(Saved(*target).reopen()->piGetTheme()->CouleurDuSchema(ECouleurTheme::Accent1), kAccent1);
    // The former stands alone once handed over, and may be made the theme again.
    EXPECT_EQ(returned->pclGetPaquet(), nullptr);
    // The exchange works in both directions: putting the former back returns the clone.
    EXPECT_EQ(target->piRemplaceTheme(returned.get()).get(), clone.get());
    EXPECT_EQ(target->piGetTheme(), former);
    EXPECT_EQ(xmlOf(*Saved(*target).reopen()->piGetTheme()->elements), formerXml);
}

/// The former theme leaves the package with the parts that only it leads to, which its caller may let go on any
/// thread; a part that the document relates as well stays the package's. Made the theme again, it saves them all.
TEST(Theme, LeavesThePackageWithThePartsThatOnlyItLeadsTo) {
    Docx file("<w:p/>");
    // The theme leads to two pictures, and the document leads to one of them as well. That second
    // relationship alone decides which picture stays with the package.
    file.with(ETypeElement::PartieTheme, "<a:themeElements/>")
        .entry("word/media/fill.png", "fill", "image/png")
        .entry("word/media/shared.png", "shared", "image/png")
        .relate("word/theme/theme1.xml", "image", "../media/fill.png", "rIdFill")
        .relate("word/theme/theme1.xml", "image", "../media/shared.png", "rIdShared")
        .relate("word/document.xml", "image", "media/shared.png", "rIdShared");
    const auto target = file.open();
    const Ref<ITheme> former = target->piRemplaceTheme(newPackage()->piGetTheme()->pclCloneVersDocument(*target).get());
    ASSERT_TRUE(former);
    // Follows a relationship of the removed theme to its picture and tells which package holds it,
    // null for none.
    const auto packageOf = [&](std::string_view id) {
        return former->pclChercheRelationParId(id)->pclGetCible()->pclGetPaquet();
    };
    EXPECT_EQ(former->pclGetPaquet(), nullptr);
    EXPECT_EQ(packageOf("rIdFill"), nullptr);
    EXPECT_EQ(packageOf("rIdShared"), target.get());
    // A picture that left with the theme must not be written either, or the saved file would hold
    // a part to which nothing leads.
    EXPECT_FALSE(Saved(*target).entries.contains("word/media/fill.png"));
    // Nothing but the theme is handed back, so its picture has to return to the package along with
    // it.
    ASSERT_TRUE(target->piRemplaceTheme(former.get()));
    const Saved saved(*target);
    EXPECT_EQ(saved["word/media/fill.png"], "fill");
    EXPECT_EQ(saved["word/media/shared.png"], "shared");
}

/// A former theme made the theme again takes its pictures back under paths of their own: a picture added meanwhile may
/// have taken the one that its fill had. One that leads to a picture that its package still relates is that package's,
/// and another does not take it.
TEST(Theme, MadeTheThemeAgainTakesItsPicturesBackUnderPathsOfTheirOwn) {
    Docx file("<w:p/>");
    file.with(ETypeElement::PartieTheme, "<a:themeElements/>")
        .entry("word/media/image1.png", "fill", "image/png")
        .relate("word/theme/theme1.xml", "image", "../media/image1.png", "rIdFill");
    const auto target = file.open();
    const Ref<ITheme> former = target->piRemplaceTheme(newPackage()->piGetTheme()->pclCloneVersDocument(*target).get());
    ASSERT_TRUE(former);
    // The removed theme took its picture along, which freed the name image1.png. The new picture
    // is given exactly that name, and this sets up the clash that follows.
    const Ref<CPartieOOXML> added = Cree<CPartieDocx_image>(EnOctets("added"), u".png");
    target->pclGetPartieDocument()->AjouteRelation(*added, kRelationImage);
    ASSERT_EQ(added->sGetChemin(), u"word\\media\\image1.png");
    ASSERT_TRUE(target->piRemplaceTheme(former.get()));
    // The returning picture has to change its path, not the one added meanwhile, which the
    // document already uses.
    CPartieOOXML* fill = former->pclChercheRelationParId("rIdFill")->pclGetCible();
    EXPECT_EQ(fill->pclGetPaquet(), target.get());
    EXPECT_NE(fill->sGetChemin(), added->sGetChemin());
    // Reopening the saved file shows that the relationship was written with the new path: the same
    // identifier must still lead to the bytes of the fill.
    const auto reopened = Saved(*target).reopen();
    EXPECT_EQ(
        EnTexte(reopened->piGetTheme()->pclChercheRelationParId("rIdFill")->pclGetCible()->GetContenuBrut().Vue()),
        "fill");
    EXPECT_EQ(Saved(*target)["word/media/image1.png"], "added");

    // Here the document also relates the picture, so it stays with its package when the theme
    // leaves.
    Docx shared("<w:p/>");
    shared.with(ETypeElement::PartieTheme, "<a:themeElements/>")
        .entry("word/media/image1.png", "shared", "image/png")
        .relate("word/theme/theme1.xml", "image", "../media/image1.png", "rIdShared")
        .relate("word/document.xml", "image", "media/image1.png", "rIdShared");
    const auto source = shared.open();
    const Ref<ITheme> leading =
        source->piRemplaceTheme(newPackage()->piGetTheme()->pclCloneVersDocument(*source).get());
    ASSERT_TRUE(leading);
    const auto other = newPackage();
    ITheme* own = other->piGetTheme();
    // Accepting this theme would put one picture in two packages at once. The exchange is refused
    // as a whole: the package keeps its own theme, and the other still belongs to none.
    EXPECT_FALSE(other->piRemplaceTheme(leading.get()));
    EXPECT_EQ(other->piGetTheme(), own);
    EXPECT_EQ(leading->pclGetPaquet(), nullptr);
}

TEST(StyleReferences, PickALineAndAFillInTheirOwnColour) {
    const auto package = newPackage();
    // Indexes from 1001 on pick from the list of background fills, so 1001 is its first entry,
    // while the line's index 2 counts in the list of lines.
    const STDescTrait plain = styled(*package, 2, 1001);
    // The second line of the theme is 12700 EMU wide. At 9525 EMU to the pixel that is 1.33, kept
    // as a fraction.
    EXPECT_DOUBLE_EQ(plain.stylo.dGetEpaisseur(), 12700 / 9525.0);
    EXPECT_EQ(plain.stylo.couleur, kAccent1);
    EXPECT_EQ(plain.stylo.opacite, kOpaque);
    EXPECT_EQ(plain.stylo.extremite, EExtremiteTrait::Plate);
    EXPECT_EQ(plain.stylo.jointure, EJointureTrait::Onglet);
    EXPECT_EQ(plain.stylo.limiteOnglet, 8.0);
    EXPECT_EQ(plain.brosse, CBrosseGenerique::CBrosseGeneriqueCouleur(kAccent1));
    // The theme's gradient is in the reference's colour too, which each stop alters as the theme says.
    const STDescTrait graded = styled(*package, 3, 2);
    // The three stops lie at 0, 50 and 100 per cent. Their colours are all lighter than the accent
    // that they come from, each by its own amount.
    const decltype(graded.brosse.arrets) stops{{0, CouleurRVB(0x9F, 0xC5, 0xE8), kOpaque},
                                               {50, CouleurRVB(0x8F, 0xBB, 0xE3), kOpaque},
                                               {100, CouleurRVB(0x7F, 0xB4, 0xE3), kOpaque}};
    EXPECT_EQ(graded.brosse.arrets, stops);

    // These lie just outside the lists of three entries: 0 and 1000 come before the first of each
    // kind, 4 and 1004 after the last. The same indexes are tried for the line and the fill.
    for (const int index : {0, 4, 1000, 1004}) {
        const STDescTrait untouched = styled(*package, index, index);
        EXPECT_EQ(untouched.stylo.opacite, 0u) << index;
        EXPECT_EQ(untouched.brosse, CBrosseGenerique()) << index;
    }
    // A package without a theme gives the same result as an index that finds nothing.
    EXPECT_EQ(styled(*Docx().open(), 1, 1).brosse, CBrosseGenerique());
}

TEST(StyleReferences, APictureKeepsItsPlaceInAStyleList) {
    // The first two entries are fills that a reference does not draw, yet both must hold their
    // places so that index 3 still finds the third.
    const std::string list = "<a:fillStyleLst><a:blipFill/><a:grpFill/><a:noFill/></a:fillStyleLst>";
    const auto package = themed("<a:fmtScheme>" + list + "</a:fmtScheme>");
    // The picture is found but changes nothing in the description, just like an index out of
    // range.
    EXPECT_EQ(styled(*package, 0, 1).brosse, CBrosseGenerique());
    EXPECT_TRUE(styled(*package, 0, 3).bSansRemplissage);
    EXPECT_THAT(Saved(*package)["word/theme/theme1.xml"], HasSubstr(list));
}

TEST(StyleReferences, AFontReferenceIsACharacterFormat) {
    const auto package = newPackage();
    const auto minor = styleIn(*package, R"(<a:fontRef idx="minor"><a:schemeClr val="accent1"/></a:fontRef>)");
    EXPECT_EQ(minor->police->GetPoliceHAnsi(), u"Calibri");
    // The theme's complex script font has an empty name. The getter passes that on, but the format
    // does not count it as defined, as the check of every property below confirms.
    EXPECT_EQ(minor->police->GetPoliceCs(), u"");
    EXPECT_EQ(minor->police->GetCouleur(), kAccent1);
    // Goes through all the character properties, so that a reference which claimed one too many
    // would fail as well. Only the two Latin fonts and the colour may be defined.
    EXPECT_THAT(kProprietesCaractere, Each(testing::Truly([&](EProprieteCaractere property) {
                    using enum EProprieteCaractere;
                    return minor->police->bEstDefini(property) ==
                           (property == PoliceAscii || property == PoliceHAnsi || property == Couleur);
                })));

    // Each font is that of its own script, in the collection that the reference names.
    const auto fonts = themed(
        R"(<a:fontScheme><a:majorFont><a:latin typeface="L1"/><a:ea typeface="E1"/><a:cs typeface="C1"/></a:majorFont>)"
        R"(<a:minorFont><a:latin typeface="L2"/><a:ea typeface="E2"/><a:cs typeface="C2"/></a:minorFont></a:fontScheme>)");
    // Every font has a different name, so that a mix-up of scripts or of collections cannot go
    // unseen. The Latin font serves two properties, ASCII and high ANSI.
    for (const auto& [index, latin, eastAsian, complex] :
         {std::tuple{"major", u"L1", u"E1", u"C1"}, std::tuple{"minor", u"L2", u"E2", u"C2"}}) {
        const auto style = styleIn(*fonts, std::string(R"(<a:fontRef idx=")") + index + R"("/>)");
        EXPECT_EQ(style->police->GetPoliceAscii(), latin) << index;
        EXPECT_EQ(style->police->GetPoliceHAnsi(), latin) << index;
        EXPECT_EQ(style->police->GetPoliceAsieEst(), eastAsian) << index;
        EXPECT_EQ(style->police->GetPoliceCs(), complex) << index;
    }

    // A reference without an index counts as "none" and is written that way. It defines no font,
    // and the getter falls back to the default one.
    const auto none = styleIn(*package, "<a:fontRef/>");
    EXPECT_EQ(none->police->GetPoliceAsieEst(), u"Times New Roman");
    EXPECT_FALSE(none->police->bEstDefini(EProprieteCaractere::PoliceAscii));
    EXPECT_EQ(xmlOf(*none), R"(<wps:style><a:fontRef idx="none"/></wps:style>)");
}

}  // namespace
}  // namespace zo::test
