// tests/ooxml/drawingml/picture_test.cpp: pictures, embedded and linked.
#include "ooxml/drawingml/objects/picture.h"

#include <sys/stat.h>

#include <numbers>

#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/format.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Pictures, FillsAreRewritten) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<a:blip r:link="b" r:embed="a" x="1"><a:lum/></a:blip>)",
         R"(<a:blip r:embed="a" r:link="b" cstate="none"><a:lum/></a:blip>)"},
        {R"(<a:srcRect t="12.5%" l="25000" b="0"/>)", R"(<a:srcRect l="25000" t="12500"/>)"},
        // A per cent that is no number, or whose thousandths no 32-bit integer holds, is not read, and so not written.
        {R"(<a:srcRect t="1e400%" l="NaN%" r="3e38%" b="2147484.5%"/>)", "<a:srcRect/>"},
        // The ends of 32 bits, which single precision holds only roughly, are kept as they were written.
        {R"(<a:srcRect t="2147483647" b="-2147483648" l="-2147483.5%" r="2147483.647%"/>)",
         R"(<a:srcRect l="-2147483500" r="2147483647" t="2147483647" b="-2147483648"/>)"},
        // Above 16384%, where single precision tells no longer every thousandth apart, too.
        {R"(<a:srcRect t="16384001" l="-20000001" r="16777.217%" b="2147483.645%"/>)",
         R"(<a:srcRect l="-20000001" r="16777217" t="16384001" b="2147483645"/>)"},
        {"<a:tile/><a:stretch><a:fillRect/></a:stretch>", "<a:stretch><a:fillRect/></a:stretch>"},
        {R"(<a:tile algn="br" flip="xy" sx="50%" sy="7" tx="0"/>)",
         R"(<a:tile tx="0" sx="50000" sy="7" flip="xy" algn="br"/>)"},
        {R"(<a:tile tx="2pt" ty="-1in"/>)", R"(<a:tile tx="25400" ty="-914400"/>)"},
        {R"(<a:tile sx="-1e400%" sy="2147484%" tx="0"/>)", R"(<a:tile tx="0"/>)"},
        // Nor is a scale or an offset that begins with no number: it would be written as 0.
        {R"(<a:tile sx="abc%" sy="%" tx="abc" ty="in" algn="b"/>)", R"(<a:tile algn="b"/>)"},
        {R"(<a:tile sx="-2147483.648%" sy="2147483.647%"/>)", R"(<a:tile sx="-2147483648" sy="2147483647"/>)"},
        // Blanks at the end of a scale hide no per cent sign.
        {"<a:tile sx=\"50% \" sy=\"12.5%\t\"/>", R"(<a:tile sx="50000" sy="12500"/>)"},
    };
    const auto fill = [](const std::string& content) { return R"(<a:blipFill dpi="0">)" + content + "</a:blipFill>"; };
    for (const auto& [read, written] : cases) EXPECT_EQ(rewritten<CElementA_blipFill>(fill(read)), fill(written));
}

// Its fill is known by its local name: one in the DrawingML namespace is its own, and is written in its own.
TEST(Pictures, TakeAFillOfEitherNamespace) {
    EXPECT_EQ(rewritten<CElementPic_pic>(R"(<pic:pic><a:blipFill><a:blip r:embed="e"/></a:blipFill></pic:pic>)"),
              R"(<pic:pic><pic:blipFill><a:blip r:embed="e" cstate="none"/></pic:blipFill></pic:pic>)");
    EXPECT_EQ(Parsed<CElementPic_pic>(R"(<pic:pic><a:blipFill><a:blip r:link="l"/></a:blipFill></pic:pic>)")
                  ->szGetIdRelation(),
              "l");
    // An embedded image prevails over a link.
    EXPECT_EQ(
        Parsed<CElementPic_pic>(R"(<pic:pic><pic:blipFill><a:blip r:link="l" r:embed="e"/></pic:blipFill></pic:pic>)")
            ->szGetIdRelation(),
        "e");
}

// A blip's ids are known by their local names, whatever their prefix; one that names no relationship is given to no new
// one, such as the settings that an open adds.
TEST(Pictures, AnIdThatNamesNoRelationshipIsGivenToNoNewOne) {
    for (const std::string id : {R"(embed="rId1")", R"(link="rId1")"}) {
        const Ref<CPaquetDocx> package =
            RunWith(inlineDrawing("<pic:pic><pic:blipFill><a:blip " + id + "/></pic:blipFill></pic:pic>")).package;
        EXPECT_EQ(package->pclGetPartieDocument()->pclChercheRelationParId("rId1"), nullptr) << id;
    }
}

// The children that a picture does not read, its style and its extensions, are written back after its own.
TEST(Pictures, KeepTheirStyleAndExtensions) {
    const std::string picture =
        R"(<pic:pic><pic:nvPicPr/><pic:blipFill><a:blip r:embed="e" cstate="none"/></pic:blipFill><pic:spPr/>)"
        R"(<pic:style><a:lnRef idx="1"><a:schemeClr val="accent1"/></a:lnRef></pic:style>)"
        R"(<pic:extLst><a:ext uri="u"/></pic:extLst></pic:pic>)";
    EXPECT_EQ(rewritten<CElementPic_pic>(picture), picture);
}

TEST(Pictures, AreDescribed) {
    const RunWith run(inlineDrawing(
        R"(<pic:pic><mc:AlternateContent><mc:Choice Requires="o"/><mc:Fallback><pic:blipFill><a:blip r:embed="none"/>)"
        R"(<a:srcRect l="10000" t="20000" r="30000" b="40000"/></pic:blipFill></mc:Fallback></mc:AlternateContent>)"
        R"(<pic:spPr><a:xfrm rot="5400000" flipV="1"/></pic:spPr></pic:pic>)"));
    const CDescriptionImage description(run.object());
    EXPECT_EQ(description.rectangle, (CRectF{10, 20, 20, 20}));
    EXPECT_EQ(description.Rognage(), (STRognage{10, 20, 30, 40}));
    EXPECT_DOUBLE_EQ(description.rotation, std::numbers::pi / 2);
    EXPECT_TRUE(description.bRetourneV && !description.bRetourneH && description.formes.empty());
    EXPECT_EQ(description.image.Type(), ETypeVM::Buffer);
    EXPECT_TRUE(description.image.Octets().empty());
}

TEST(Pictures, WithoutAResolutionOfTheirOwnAreSizedAt96DotsAnInch) {
    // One pixel, in a PNG that has no pHYs chunk.
    constexpr uint8_t kPixel[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                  0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                  0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                                  0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02, 0x87, 0x01, 0x80, 0xEB, 0x47,
                                  0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const STFormatImage format = ChargeImageBlip(CValeurVM::Buffer(kPixel));
    EXPECT_EQ(format.extension, u".png");
    EXPECT_EQ(format.taille, (CXSize{264, 264}));
}

TEST(Pictures, WithoutAFillHoldNoValueAndWithoutABlipNoBytes) {
    const Parsed<CElementPic_pic> bare("<pic:pic/>");
    EXPECT_EQ(bare->GetDonneesImage().Type(), CValeurVM().Type());
    const Parsed<CElementPic_pic> filled("<pic:pic><pic:blipFill/></pic:pic>");
    EXPECT_EQ(filled->GetDonneesImage().Type(), ETypeVM::Buffer);
    EXPECT_TRUE(filled->GetDonneesImage().Octets().empty());
}

TEST(Pictures, BytesAreEmbedded) {
    const RunWith run("<w:drawing><wp:inline/></w:drawing>");
    run.object().pclGetElement()->vCreeContenuParDefaut();
    const CXBuffer png = pngBytes();
    ASSERT_TRUE(run.object().bSetImage(CValeurVM::BufferPartage(png)));
    EXPECT_EQ(run.object().nGetLargeur(), 0);
    EXPECT_NEAR(ChargeImageBlip(CValeurVM::BufferPartage(png)).taille.hauteur, 12700, 3);
    run.object().SetLargeur(1000);
    run.object().SetHauteur(10);
    EXPECT_THAT(run.xml(), HasSubstr(R"(<wp:extent cx="36000" cy="360"/>)"));
    EXPECT_THAT(run.xml(), HasSubstr(R"(<a:xfrm><a:ext cx="36000" cy="360"/></a:xfrm><a:prstGeom prst="rect"/>)"));

    const Saved saved(*run.package);
    EXPECT_EQ(saved["word/media/image1.png"].size(), png.size());
    EXPECT_THAT(saved["word/document.xml"], HasSubstr("<a:blip r:embed="));
    EXPECT_THAT(saved["[Content_Types].xml"], HasSubstr(R"(Extension="png")"));
    const auto reopened = saved.reopen();
    DrawingEvents seen;
    reopened->nAccepteVisiteurDocument(&seen);
    EXPECT_EQ(CDescriptionImage(*seen.objects.at(0)).image.EnBuffer(), png);

    run.object().bSetImage(CValeurVM::Buffer(png.Vue().first(4)));
    EXPECT_THAT(run.xml(), HasSubstr(R"(<a:blip cstate="none"/>)"));
    EXPECT_THAT(run.xml(), HasSubstr("<a:xfrm/>"));
}

TEST(Pictures, ANewOneIsNamedAndTakesTheNamespaceOfAStrictPart) {
    const std::string xml = sFormate(
        R"(<w:document xmlns:w="%s"><w:body><w:p><w:r><w:drawing><wp:inline xmlns:wp="%s"><a:graphic xmlns:a="%s">)"
        R"(<a:graphicData uri=""/></a:graphic></wp:inline></w:drawing></w:r></w:p></w:body></w:document>)",
        sUriEspaceNoms(EEspaceNoms::W, true), sUriEspaceNoms(EEspaceNoms::Wp, true),
        sUriEspaceNoms(EEspaceNoms::A, true));
    const Ref<CPaquetDocx> package = Docx().entry("word/document.xml", xml).open();
    DrawingEvents seen;
    package->nAccepteVisiteurDocument(&seen);
    ASSERT_TRUE(seen.objects.at(0)->bSetImage(CValeurVM::BufferPartage(pngBytes())));
    const std::string saved = Saved(*package)["word/document.xml"];
    EXPECT_THAT(saved, HasSubstr(sFormate(R"(<a:graphicData uri="%s">)", sUriEspaceNoms(EEspaceNoms::Pic, true))));
    EXPECT_THAT(saved, testing::ContainsRegex(R"(<pic:cNvPr id="[0-9]+" name="Image"/>)"));
}

// A "#" or a "?" of the file's name is escaped, as another reader would end the path there.
TEST(Pictures, AFileIsLinked) {
    const TemporaryFolder folder;
    const std::u16string path = (folder.path() / "a b#1?.png").u16string();
    ASSERT_TRUE(bEcritFichierEntier(pngBytes().Vue(), path));
    const RunWith run(inlineDrawing(""));
    run.object().bSetImage(CValeurVM::Texte(path));
    EXPECT_THAT(run.xml(), HasSubstr("<a:blip r:link="));
    EXPECT_THAT(run.xml(), HasSubstr("<a:ext "));
    const Saved saved(*run.package);
    EXPECT_THAT(saved.names, Not(testing::Contains(HasSubstr("media"))));
    EXPECT_THAT(saved["word/_rels/document.xml.rels"], HasSubstr(R"(/a%20b%231%3F.png" TargetMode="External")"));
    EXPECT_TRUE(ChargeImageDessin(CDescriptionImage(run.object()).image));
    const auto reopened = saved.reopen();
    DrawingEvents seen;
    reopened->nAccepteVisiteurDocument(&seen);
    EXPECT_TRUE(ChargeImageDessin(CDescriptionImage(*seen.objects.at(0)).image));
}

TEST(Pictures, ALinkToWhatIsNoRegularFileIsNotRead) {
    const TemporaryFolder folder;
    const std::string pipe = (folder.path() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& target : {pipe, std::string("/dev/zero"), std::string("http://localhost/a.png")}) {
        const auto package = Docx().relate("word/document.xml", "image", target, "rId9", true).open();
        EXPECT_EQ(LitImageIncorporee(*package->pclGetPartieDocument(), "rId9").size(), 0u) << target;
        EXPECT_FALSE(ChargeImageDessin(CValeurVM::Texte(sDepuisUTF8(target)))) << target;
    }
}

}  // namespace
}  // namespace zo::test
