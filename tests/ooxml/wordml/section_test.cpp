// tests/ooxml/wordml/section_test.cpp: sections: their markers, their page, their columns, and the header that each
// page shows.
#include "ooxml/package/relationships.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

// The tests use this both to build what is read and to spell what must be written, so it has to
// stay in the exact form that the writer gives: no spaces and no further attributes.
std::string section(const std::string& content) {
    return "<w:sectPr>" + content + "</w:sectPr>";
}
// A section other than the last has its marker in the properties of a paragraph, and that
// paragraph is the last one of the section it closes, so it counts as a paragraph in a walk too.
std::string sectionEnd(const std::string& content) {
    return "<w:p><w:pPr>" + section(content) + "</w:pPr></w:p>";
}
// The start number also serves as a label: Walk notes it when it meets the section, which lets a
// test tell by the events which section came where.
std::string numbered(int start) {
    return "<w:pgNumType w:start=\"" + std::to_string(start) + "\"/>";
}
// The id comes before the type because the writer puts them in that order; the tests compare saved
// text with this string, whichever order the file was read in.
std::string header(const std::string& type, const std::string& id) {
    return "<w:headerReference r:id=\"" + id + "\" w:type=\"" + type + "\"/>";
}

// Records a walk of the model as a string, one mark for each thing met: a section's start number
// or a dash, "p" for a paragraph, "<" and ">" around a header or footer. A body with one
// unnumbered section and one paragraph gives "-p".
struct Walk final : IVisiteurDocument {
    std::string events;
    std::vector<ISectionDocument*> sections;

    // The whole walk takes place in the constructor, so the results are complete as soon as the
    // object exists. The pointers that it keeps lead into the walked tree: they outlive a
    // temporary Walk, but not the tree.
    explicit Walk(CElementOOXML& root) { root.vnVisiteModele2(*this); }

    // Each callback answers through this, and so asks the visit to go on into what was met; with
    // an answer that skipped the content, the paragraphs of a header would be missing between its
    // two marks.
    EVisite note(const std::string& event) {
        events += event;
        return EVisite::Entre;
    }
    EVisite nSection(ISectionDocument& met) override {
        sections.push_back(&met);
        // The optional keeps a start of 0 apart from no start at all: the first is noted as "0",
        // the second as "-".
        const std::optional<int32_t> start = met.nGetDebutNumerotation();
        return note(start ? std::to_string(*start) : "-");
    }
    std::vector<CElementW_p*> paragraphs;
    EVisite nDebutParagraphe(IParagrapheDocument& met) override {
        paragraphs.push_back(&met);
        return note("p");
    }
    EVisite nDebutEntetePied(IReferenceEntetePied&) override { return note("<"); }
    EVisite nFinEntetePied(IReferenceEntetePied&) override { return note(">"); }
};

// The file puts a marker at the end of its section, but the walk must announce the section first.
// Here the first section holds two paragraphs, the second the two inside the content control, and
// the third one, hence "0", "pp", "2", "pp", "3", "p".
TEST(Sections, AreAnnouncedBeforeTheirContentInABodyAndInItsCopy) {
    const std::string control = "<w:sdt><w:sdtContent><w:p/>" + sectionEnd(numbered(2)) + "</w:sdtContent></w:sdt>";
    const std::string xml =
        "<w:body><w:p/>" + sectionEnd(numbered(0)) + control + "<w:p/>" + section(numbered(3)) + "</w:body>";
    const Parsed<CElementW_body> body(xml);
    EXPECT_EQ(body.xml(), xml);

    const auto copy = Transtype<CElementW_body>(body->pclClone(nullptr));
    // The clone goes through the same checks because its sections must be linked among themselves:
    // each pointer is compared with an element of the tree being walked, so a link left pointing
    // into the original would fail.
    for (CElementW_body* each : {&*body, copy.get()}) {
        const Walk walk(*each);
        ASSERT_EQ(walk.events, "0pp2pp3p") << "a start of 0 is one";
        // The marker of the last section is the last child of the body itself, not of a paragraph,
        // which is why it can be taken from the end of the children.
        CElementW_sectPr& last = *each->Enfants().back()->pclEn<CElementW_sectPr>();
        EXPECT_EQ(walk.sections[2], &last);
        EXPECT_EQ(walk.sections[1], last.pclGetSectionPrecedente());
        EXPECT_EQ(walk.sections[0], last.pclGetPremiereSection());
        EXPECT_EQ(last.pclGetPremiereSection()->pclGetSectionPrecedente(), nullptr);
        // The first paragraph carries no marker; its section is the one whose marker comes in the
        // paragraph after it.
        EXPECT_EQ(walk.sections[0], pclSectionDe(*each->pclChercheEnfant<CElementW_p>()));
    }
}

TEST(Sections, ABodyAlwaysEndsWithOne) {
    const Parsed<CElementW_body> bare("<w:body><w:p/></w:body>");
    // The body read here has no marker at all, yet a section is announced: one is added on
    // reading, without a start number, hence the dash.
    EXPECT_EQ(Walk(*bare).events, "-p");
    // The added section is written with a full set of defaults in twips: an A4 page of 11906 by
    // 16838, margins of 1417, and 708 for the header, the footer and the space between columns.
    EXPECT_THAT(
        bare.xml(),
        HasSubstr(section(
            R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417")"
            R"( w:header="708" w:footer="708" w:gutter="0"/><w:cols w:equalWidth="1" w:space="708"/>)"
            R"(<w:docGrid w:linePitch="360"/>)")));

    // Something that follows the body's marker in the file is moved in front of it, so that the
    // marker stays the last child, on which the lookup from the end of the children relies.
    const std::string mark = R"(<w:bookmarkEnd w:id="1"/>)";
    EXPECT_EQ(Parsed<CElementW_body>("<w:body><w:p/>" + section(numbered(4)) + mark + "</w:body>").xml(),
              "<w:body><w:p/>" + mark + section(numbered(4)) + "</w:body>");
}

TEST(Sections, SettersPutWhatIsMissingInItsPlace) {
    const Parsed<CElementW_sectPr> sectPr(section(header("default", "a") + "<w:bidi/>"));
    // With no page size or margins in the file, the getters answer with the defaults, in
    // micrometres. The figures come from 56.7 twips to the millimetre: 11906 / 56.7 is 209.982 mm,
    // and 1417 / 56.7 is 24.991 mm.
    EXPECT_EQ(sectPr->GetTaillePage(), (STTaillePage{209982, 296966}));
    EXPECT_EQ(sectPr->GetMarges(), (STMargesPage{24991, 24991, 24991, 24991, 12487, 12487, 0}));

    sectPr->SetPremierePageDifferente(true);
    // The rectangle runs left, top, right, bottom, while the file lists top, right, bottom, left:
    // 10000 micrometres become 567 twips on the left and 20000 become 1134 at the top. The header
    // and footer distances and the gutter are not part of it and take their defaults.
    sectPr->SetRectangleMarges({10000, 20000, 30000, 40000});
    // The orientation is an attribute of its own: setting it leaves width and height as they are,
    // so the page stays 11906 by 16838 although it is marked as landscape.
    sectPr->SetOrientation(EOrientation::Paysage);
    sectPr->SetTypeDebut(EDebutSection::Continu);
    // The setters were called in another order than the one seen here: each new element goes to
    // its place in the file's sequence, between the header reference and the bidi element that
    // were already there, not to the end.
    EXPECT_EQ(
        sectPr.xml(),
        section(header("default", "a") +
                R"(<w:type w:val="continuous"/><w:pgSz w:w="11906" w:h="16838" w:orient="landscape"/>)"
                R"(<w:pgMar w:top="1134" w:right="1701" w:bottom="2268" w:left="567" w:header="708" w:footer="708")"
                R"( w:gutter="0"/><w:titlePg w:val="1"/><w:bidi/>)"));
    // Starting on the next page and having no distinct first page are what a file means when it
    // says nothing, so going back to them takes the elements out instead of writing their default
    // values.
    sectPr->SetTypeDebut(EDebutSection::PageSuivante);
    sectPr->SetPremierePageDifferente(false);
    EXPECT_THAT(sectPr.xml(), testing::Not(HasSubstr("<w:type")));
    EXPECT_THAT(sectPr.xml(), testing::Not(HasSubstr("<w:titlePg")));
}

TEST(Sections, WriteBackWhatTheyRead) {
    // Each case is the content of one section. Among the rules: a column list counts only where
    // equalWidth is 0, and is dropped otherwise; borders come back in a fixed order, with a color
    // of auto where none was given and without an unknown child; a size out of range is held to
    // the limits of an unsigned 32-bit number, so "-1in" gives 0 and "1e12in" gives 4294967295.
    const struct {
        const char* read;
        const char* written;  ///< Null when it is written as it was read.
        // True where the title page setting is on: an element without a value counts as on, and
        // "True" is accepted whatever its capital.
        bool bFirstPage = false;
        // True where there is more than one column. With unequal columns the length of the list
        // decides: a list of one is not multi-column, and a list of two under a number of 3 is.
        bool bColumns = false;
    } cases[] = {
        {R"(<w:titlePg/>)", nullptr, true},
        {R"(<w:titlePg w:val="false"/>)", R"(<w:titlePg w:val="0"/>)"},
        {R"(<w:titlePg w:val="True"/>)", R"(<w:titlePg w:val="1"/>)", true},
        {R"(<w:cols w:num="2" w:space="720"><w:col w:w="1"/></w:cols>)", R"(<w:cols w:space="720" w:num="2"/>)", false,
         true},
        {R"(<w:cols w:equalWidth="1" w:num="3"><w:col w:w="1"/></w:cols>)", R"(<w:cols w:equalWidth="1" w:num="3"/>)",
         false, true},
        {R"(<w:cols w:equalWidth="0" w:sep="t" w:x="y"><w:col w:w="10" w:space="5"/><w:col w:w="20"/></w:cols>)",
         R"(<w:cols w:equalWidth="0" w:sep="1" w:x="y"><w:col w:space="5" w:w="10"/><w:col w:w="20"/>)"
         "</w:cols>",
         false, true},
        {R"(<w:pgBorders w:display="notFirstPage" w:offsetFrom="text" w:zOrder="back"><w:right w:val="single"/>)"
         R"(<w:other/><w:top w:val="double"/></w:pgBorders>)",
         R"(<w:pgBorders w:zOrder="back" w:offsetFrom="text" w:display="notFirstPage"><w:top w:val="double" )"
         R"(w:color="auto"/><w:right w:val="single" w:color="auto"/></w:pgBorders>)"},
        {R"(<w:pgSz w:w="12240" w:h="15840" w:orient="landscape" w:code="1"/>)", nullptr},
        // A length given in a unit comes back in it, even where twips cannot hold it; portrait is said by no
        // attribute.
        {R"(<w:pgSz w:w="0.5in" w:h="1.00cm" w:orient="portrait"/>)", R"(<w:pgSz w:w="0.5in" w:h="1cm"/>)"},
        {R"(<w:pgMar w:top="2.5cm" w:right="25.4mm" w:bottom="-72pt" w:left="3pc" w:header="2pi" w:footer="708")"
         R"( w:gutter="0.125in"/>)",
         nullptr},
        // With every digit that it was read with.
        {R"(<w:pgMar w:top="2.123456789cm" w:right="1234567.89mm" w:bottom="0.1234567891in" w:left="72.123456789pt")"
         R"( w:header="1.000000001pc" w:footer="708" w:gutter="0"/>)",
         nullptr},
        // Unequal columns keep the number and the spacing that equal ones would have, but not a number that their
        // list contradicts.
        {R"(<w:cols w:num="2" w:space="425" w:equalWidth="0"><w:col w:w="5395" w:space="425"/><w:col w:w="2485"/>)"
         "</w:cols>",
         R"(<w:cols w:equalWidth="0" w:space="425" w:num="2"><w:col w:space="425" w:w="5395"/>)"
         R"(<w:col w:w="2485"/></w:cols>)",
         false, true},
        {R"(<w:cols w:num="3" w:equalWidth="0"><w:col w:w="5395"/><w:col w:w="2485"/></w:cols>)",
         R"(<w:cols w:equalWidth="0"><w:col w:w="5395"/><w:col w:w="2485"/></w:cols>)", false, true},
        {R"(<w:cols w:equalWidth="0"><w:col w:w="2.5cm" w:space="0.5in"/></w:cols>)",
         R"(<w:cols w:equalWidth="0"><w:col w:space="0.5in" w:w="2.5cm"/></w:cols>)"},
        {R"(<w:cols w:space="1.27cm" w:num="2"/>)", nullptr, false, true},
        {R"(<w:pgSz w:w="-1in" w:h="1e12in"/>)", R"(<w:pgSz w:w="0" w:h="4294967295"/>)"},
        // A length that the file leaves out is not made up.
        {R"(<w:pgSz w:w="12240"/>)", nullptr},
        {R"(<w:pgSz w:h="15840" w:orient="landscape"/>)", nullptr},
        {R"(<w:pgMar w:top="1440" w:bottom="720"/>)", nullptr},
        {R"(<w:pgMar/>)", nullptr},
        {R"(<w:cols w:equalWidth="0"><w:col w:w="4000"/><w:col w:space="300"/><w:col/></w:cols>)", nullptr, false,
         true},
        {R"(<w:pgMar w:top="-720" w:right="1" w:bottom="2" w:left="3" w:header="4" w:footer="5" w:gutter="6"/>)",
         nullptr},
        {R"(<w:docGrid w:type="snapToChars" w:linePitch="312" w:charSpace="4294961151"/>)", nullptr},
        {R"(<w:pgNumType w:start="0" w:fmt="upperRoman" w:chapSep="emDash" w:chapStyle="2"/>)", nullptr},
        {R"(<w:type w:val="oddPage"/>)", nullptr},
        {R"(<w:type w:val="sideways"/>)", ""},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_sectPr> sectPr(section(c.read));
        const std::string written = c.written ? c.written : c.read;
        // An empty expected text, as for a section type that is no known word, means that nothing
        // is kept; the section is then written as a self-closing element, which section("") would
        // not give.
        EXPECT_EQ(sectPr.xml(), written.empty() ? "<w:sectPr/>" : section(written)) << c.read;
        EXPECT_EQ(sectPr->bPremierePageDifferente(), c.bFirstPage) << c.read;
        EXPECT_EQ(sectPr->bMultiColonne(), c.bColumns) << c.read;
    }
}

/// The model reads such lengths in the twips that they come to; one that it gives a value loses its unit, unless the
/// value comes back to the same twips.
TEST(Sections, GiveTheirLengthsInTwipsWhateverTheirUnit) {
    const Parsed<CElementW_sectPr> sectPr(section(R"(<w:pgSz w:w="8.5in" w:h="11in"/><w:pgMar w:top="2.5cm")"
                                                  R"( w:right="1in" w:bottom="0.75in" w:left="2.5cm" w:header="0.5in")"
                                                  R"( w:footer="0.5in" w:gutter="0"/>)"));
    // 8.5 inches at 1440 twips each are 12240 twips, and 2.5 cm come to 1417 when rounded. The
    // getters convert from those twips, not from the length as it was written.
    EXPECT_EQ(sectPr->GetTaillePage().largeur, nTwipsVersMicrons(12240));
    EXPECT_EQ(sectPr->GetMarges().haut, nTwipsVersMicrons(1417));

    // The four sides are set together, but only the right one has changed. The others come back to
    // the twips they had and so keep "2.5cm" and "0.75in", while the right one, now 1000 twips, is
    // written as a plain number. Setting the page size to itself changes nothing either.
    STRectangleMarges margins = sectPr->GetRectangleMarges();
    margins.droite = nTwipsVersMicrons(1000);
    sectPr->SetRectangleMarges(margins);
    sectPr->SetTaillePage(sectPr->GetTaillePage());
    EXPECT_THAT(sectPr.xml(), HasSubstr(R"(<w:pgSz w:w="8.5in" w:h="11in"/><w:pgMar w:top="2.5cm" w:right="1000")"
                                        R"( w:bottom="0.75in" w:left="2.5cm" w:header="0.5in" w:footer="0.5in")"
                                        R"( w:gutter="0"/>)"));
    // The clone must carry the units as well as the values; with the twips alone it would write
    // 12240 where the original writes "8.5in".
    EXPECT_EQ(sectPr.xmlOfClone(), sectPr.xml());
}

// A length that the file leaves out reads as 0, and is written once the model gives it a value.
TEST(Sections, GiveTheLengthsThatTheFileLeavesOutOnceTheyAreSet) {
    const Parsed<CElementW_sectPr> sectPr(section(R"(<w:pgSz w:w="12240"/><w:pgMar w:top="1440"/>)"));
    // A missing attribute differs from a missing element: without any page size element the height
    // would be the A4 default, but here the element exists and lacks only its height, which reads
    // as 0.
    EXPECT_EQ(sectPr->GetTaillePage(), (STTaillePage{nTwipsVersMicrons(12240), 0}));
    EXPECT_EQ(sectPr->GetMarges(), (STMargesPage{nTwipsVersMicrons(1440), 0, 0, 0, 0, 0, 0}));

    sectPr->SetTaillePage({nTwipsVersMicrons(12240), nTwipsVersMicrons(15840)});
    // Setting the sides completes the whole element: the right and left margins are written as 0
    // because they were set to it, and the header, footer and gutter, which the rectangle does not
    // hold, appear as 0 too.
    sectPr->SetRectangleMarges({0, nTwipsVersMicrons(1440), 0, nTwipsVersMicrons(720)});
    EXPECT_EQ(sectPr.xml(), section(R"(<w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="0")"
                                    R"( w:bottom="720" w:left="0" w:header="0" w:footer="0" w:gutter="0"/>)"));
}

// A page size offered beside another is the section's, and both come back; a new size replaces both.
TEST(Sections, KeepAPageSizeOfferedBesideAnother) {
    // The choice requires a namespace that is not understood here, so the fallback is the one that
    // counts. The element unknown to the model beside the fallback's size is there to show that it
    // survives.
    const std::string read = section(
        R"(<w:type w:val="oddPage"/><mc:AlternateContent><mc:Choice Requires="w99"><w:pgSz w:w="1000" w:h="2000"/>)"
        R"(</mc:Choice><mc:Fallback><w:pgSz w:w="12240" w:h="15840"/><w:x/></mc:Fallback></mc:AlternateContent>)"
        R"(<w:titlePg/>)");
    EXPECT_EQ(rewritten<CElementW_sectPr>(read), read);
    const Parsed<CElementW_sectPr> sectPr(read);
    ASSERT_TRUE(sectPr->taille);
    EXPECT_EQ(sectPr->taille->largeur, 12240u);
    // Only the width changes, but both places receive the complete size: the choice, which was
    // 1000 by 2000, ends up as 11906 by 15840, with the height that the section had from the
    // fallback.
    sectPr->taille->largeur = 11906;
    EXPECT_THAT(sectPr.xml(), testing::HasSubstr(R"(<mc:Choice Requires="w99"><w:pgSz w:w="11906" w:h="15840"/>)"
                                                 R"(</mc:Choice><mc:Fallback><w:pgSz w:w="11906" w:h="15840"/><w:x/>)"
                                                 R"(</mc:Fallback></mc:AlternateContent><w:titlePg)"));
    EXPECT_EQ(sectPr.xmlOfClone(), sectPr.xml());
}

TEST(Sections, ColumnEditsAreUndone) {
    const Parsed<CElementW_sectPr> sectPr(
        section(R"(<w:cols w:equalWidth="0"><w:col w:w="1"/><w:col w:w="2"/><w:col w:w="3"/></w:cols>)"));
    const std::string before = sectPr.xml();
    IColonnesSection& columns = *sectPr->pclGetColonnes();
    EXPECT_TRUE(sectPr->bMultiColonne());
    // An edit that changes nothing gives no undo record: there are three columns already, and
    // creating a column element where one exists does nothing.
    EXPECT_FALSE(columns.pclSetNombreColonnes(3));
    EXPECT_FALSE(sectPr->pclCreeColonnes());

    // Each edit returns the record that undoes it, and the list gathers them so that one call
    // takes back the four together.
    const auto records = Cree<CListeRestauration>();
    records->Ajoute(columns.pclSetNombreColonnes(1));
    EXPECT_FALSE(sectPr->bMultiColonne());
    EXPECT_EQ(columns.nCompteColonnes(), 1u);
    EXPECT_EQ(columns.pclGetColonne(0)->largeur, 1u) << "a lower count takes the last columns away";
    // Going from one column to four adds three at the end, each 708 twips wide; the columns taken
    // away by the lower count do not come back this way, only by undoing.
    records->Ajoute(columns.pclSetNombreColonnes(4));
    EXPECT_EQ(columns.pclGetColonne(3)->largeur, 708u);
    records->Ajoute(sectPr->pclSupprimeColonnes());
    records->Ajoute(sectPr->pclCreeColonnes());
    // The columns are asked for again, since the earlier reference was taken before the removal.
    // The new element has the default spacing: 708 twips, which is 12487 micrometres.
    EXPECT_EQ(sectPr->pclGetColonnes()->nGetEspacement(), 12487);
    // The edits build on one another: the count went from 3 to 1 to 4, then the element was
    // removed and another made. Afterwards the widths 1, 2 and 3 must all be back.
    records->Restaure();
    EXPECT_EQ(sectPr.xml(), before);
}

// Each case gives the second of two sections and the ids it shows on a first odd, first even, even
// and odd page. Capital ids belong to the earlier section. A kind found in neither section shows
// nothing: with even headers on and just a default one given, the result is "d--d", not "dddd".
TEST(Headers, EachPageShowsItsOwnOrAnEarlierSections) {
    const std::string both = header("default", "D") + header("first", "F");
    const struct {
        std::string own;
        // The document-wide switch for even headers. When it is off, an even page uses the default
        // header and an even reference is passed over: with "d", "e" and "f" given but no title
        // page, the result is "dddd".
        bool evenAndOdd;
        std::string shown;  ///< By kind of page; a dash for none.
        std::string before = "<w:titlePg/>" + header("default", "D") + header("first", "F");  ///< The earlier section.
    } cases[] = {
        {"<w:titlePg/>", false, "FFDD"},
        {"<w:titlePg/>", false, "FFDD", both},
        {"<w:titlePg/>", true, "--E-", header("even", "E")},
        {header("default", "x") + header("default", "d") + header("even", "e") + header("first", "f"), false, "dddd"},
        {header("default", "d") + header("even", "e"), true, "deed"},
        {header("default", "d"), true, "d--d"},
    };
    for (const auto& c : cases) {
        // No header parts are added: finding the reference for a page needs the markers and the
        // settings alone, so the ids are enough to tell which one was chosen.
        const auto package = Docx(sectionEnd(c.before) + "<w:p/>" + section(c.own))
                                 .with(ETypeElement::PartieSettings, c.evenAndOdd ? "<w:evenAndOddHeaders/>" : "")
                                 .open();
        const ISectionDocument& second = *Walk(*package->pclGetPartieDocument()).sections.at(1);
        std::string shown;
        for (const EGenrePage page :
             {EGenrePage::PremiereImpaire, EGenrePage::PremierePaire, EGenrePage::Paire, EGenrePage::Impaire}) {
            const IReferenceEntetePied* reference = second.pclGetEntete(page);
            shown += reference ? reference->idRelation : "-";
            // A lower-case id is the section's own. The dash is not lower case either, so a page
            // for which no header is found counts as inheriting too.
            EXPECT_EQ(second.bEnteteHerite(page), !std::islower(shown.back()));
            EXPECT_EQ(second.pclGetPiedDePage(page), nullptr);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// Three references of the header kind lead to a header, to a footer and to no relationship. Just
// the first may be entered; the second fails because its target is of the other kind.
TEST(Headers, OnlyAReferenceToAPartOfItsKindIsWalked) {
    const auto package =
        Docx("<w:p/>" + section(header("default", "h") + header("even", "f") + header("first", "none")))
            .with(ETypeElement::PartieHeader, "<w:p/><w:p/>", "h")
            .with(ETypeElement::PartieFooter, "<w:p/>", "f")
            .open();
    const Walk walk(*package->pclGetPartieDocument());
    // Walking the document does not go into its headers: the two paragraphs of the header part
    // would otherwise show up here. They are met by walking a reference itself.
    EXPECT_EQ(walk.events, "-p");
    std::vector<std::string> events;
    for (const ElementPossede& reference : walk.sections[0]->pclGetElement()->Enfants()) {
        events.push_back(Walk(*reference).events);
    }
    EXPECT_THAT(events, testing::ElementsAre("<pp>", "", ""));

    // Only the document has sections: a reference that a header holds leads nowhere, not even back to that header.
    const auto looped = Docx("<w:p/>")
                            .with(ETypeElement::PartieHeader, sectionEnd(header("default", "h")), "h")
                            .relate("word/header1.xml", "header", "header1.xml", "h")
                            .open();
    const CPartieOOXML& part = *looped->pclGetPartieDocument()->pclChercheRelationParId("h")->pclGetCible();
    auto& inner = *part.Enfant(0).pclEn<CElementW_p>()->pclGetSection()->Enfant(0).pclEn<IReferenceEntetePied>();
    // The relationship does lead from the header back to itself, so the null below comes from
    // where the reference stands and not from a target that cannot be found. Following it would
    // send a walk round without end.
    ASSERT_EQ(&*part.pclChercheRelationParId("h")->pclGetCible(), &part);
    EXPECT_EQ(inner.pclGetPartieReferencee(), nullptr);
    EXPECT_EQ(Walk(inner).events, "");
}

// The id of a reference is known by its local name, whatever its prefix, and is written back in the relationships'
// namespace.
TEST(Headers, AReferenceFindsItsPartByAnIdWithAnyPrefix) {
    for (const std::string id : {R"(r:id="h")", R"(id="h")", R"(w:id="h")"}) {
        const auto package = Docx("<w:p/>" + section(R"(<w:headerReference w:type="default" )" + id + "/>"))
                                 .with(ETypeElement::PartieHeader, "<w:p/>", "h")
                                 .open();
        const IReferenceEntetePied* reference =
            Walk(*package->pclGetPartieDocument()).sections.at(0)->pclGetEntete(EGenrePage::Impaire);
        ASSERT_TRUE(reference) << id;
        EXPECT_TRUE(reference->pclGetPartieReferencee()) << id;
        EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(header("default", "h"))) << id;
    }
    // One that names no relationship keeps its id from those that are added, such as the settings of an open.
    const auto package = Docx("<w:p/>" + section(R"(<w:headerReference w:type="default" id="rId1"/>)")).open();
    // The header reference already uses rId1, although nothing is related under it. Were the
    // settings added under that id, the reference would suddenly lead to them.
    EXPECT_EQ(package->pclGetPartieDocument()->pclChercheRelationParId("rId1"), nullptr);
}

TEST(Headers, AnElementKnowsTheHeaderOrFooterThatItIsIn) {
    // No section refers to these two parts, so the answers below rest on the part that holds an
    // element, not on a reference. The footer's paragraph lies inside a table cell to show that
    // depth does not matter.
    const auto package = Docx("<w:p/>")
                             .with(ETypeElement::PartieHeader, "<w:p/>", "h")
                             .with(ETypeElement::PartieFooter, "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>", "f")
                             .open();
    CPartieOOXML& document = *package->pclGetPartieDocument();
    CPartieOOXML& headerPart = *document.pclChercheRelationParId("h")->pclGetCible();
    CPartieOOXML& footerPart = *document.pclChercheRelationParId("f")->pclGetCible();
    const CElementOOXML& inHeader = *Walk(headerPart).paragraphs.at(0);
    const CElementOOXML& inFooter = *Walk(footerPart).paragraphs.at(0);
    const CElementOOXML& inBody = *Walk(document).paragraphs.at(0);
    EXPECT_EQ(pclGetPartieEntete(inHeader), &headerPart);
    EXPECT_EQ(pclGetPartiePiedDePage(inFooter), &footerPart);
    for (const CElementOOXML* element : {&inHeader, &inBody}) EXPECT_EQ(pclGetPartiePiedDePage(*element), nullptr);
    for (const CElementOOXML* element : {&inFooter, &inBody}) EXPECT_EQ(pclGetPartieEntete(*element), nullptr);
}

// A reference tells the model which of the six stories of a section it leads to, and writes its id only when it has
// one; a type that is no word of the file stays the default.
TEST(Headers, TellTheirKindAndWriteTheirIdOnlyWhenTheyHaveOne) {
    using enum EGenreReference;
    // The header and footer elements share the same type words, so the kind depends on the element
    // as well as on the word. "odd" is not one of those words: it gives the default kind and is
    // written back as "default".
    const struct {
        const char* type;
        EGenreReference header, footer;
        const char* written;
    } cases[] = {
        {"first", EntetePremiere, PiedPremiere, "first"},
        {"even", EntetePaire, PiedPaire, "even"},
        {"default", EnteteDefaut, PiedDefaut, "default"},
        {"odd", EnteteDefaut, PiedDefaut, "default"},
    };
    for (const auto& c : cases) {
        const std::string attributes = std::string(R"( w:type=")") + c.type + R"("/>)";
        const Parsed<CElementW_headerReference> header("<w:headerReference" + attributes);
        const Parsed<CElementW_footerReference> footer("<w:footerReference" + attributes);
        EXPECT_EQ(header->nGetGenreReference(), c.header) << c.type;
        EXPECT_EQ(footer->nGetGenreReference(), c.footer) << c.type;
        EXPECT_EQ(header.xml(), std::string(R"(<w:headerReference w:type=")") + c.written + R"("/>)") << c.type;
    }
}

// Of two references of one type, the later serves and the earlier is the first to be taken out.
TEST(Headers, TheEarlierOfTwoOfOneTypeIsDetachedFirst) {
    const auto package = Docx("<w:p/>" + section(header("default", "x") + header("default", "d"))).open();
    ISectionDocument& only = *Walk(*package->pclGetPartieDocument()).sections.at(0);
    // Detaching works from the front while lookup takes the last: "x" is handed over, and "d" goes
    // on serving odd pages as it did before.
    const auto detached = only.pclDetacheEntete(EGenrePage::Impaire);
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->idRelation, "x");
    EXPECT_EQ(only.pclGetEntete(EGenrePage::Impaire)->idRelation, "d");

    // A new one comes first.
    const IReferenceEntetePied* added = only.AjouteEntete(EGenrePage::Paire, nullptr);
    EXPECT_EQ(only.pclGetElement()->Enfants().front()->pclEn<IReferenceEntetePied>(), added);
    // The id is read from the new reference, as it was chosen when the reference was added. The
    // match begins at the section's opening tag, which also proves that "x" is gone and the new
    // reference stands before "d".
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:sectPr><w:headerReference r:id=")" + added->idRelation + R"(" w:type="even"/>)" +
                          header("default", "d")));
}

TEST(Headers, ANewOneHasItsPartWhichOutlivesTheReference) {
    const auto package = newPackage();
    ISectionDocument& only = *Walk(*package->pclGetPartieDocument()).sections.at(0);
    // A null second argument asks for a new footer, part included; passing a detached reference
    // puts that one back instead.
    IReferenceEntetePied* footer = only.AjoutePiedDePage(EGenrePage::Impaire, nullptr);
    EXPECT_EQ(footer->nGetGenreReference(), EGenreReference::PiedDefaut);

    auto detached = only.pclDetachePiedDePage(EGenrePage::Impaire);
    EXPECT_EQ(only.pclGetPiedDePage(EGenrePage::Impaire), nullptr);
    // Ownership goes out with the detached reference and comes back with the move, so the section
    // holds the same object again and the first pointer is valid once more as its child.
    EXPECT_EQ(only.AjoutePiedDePage(EGenrePage::Impaire, std::move(detached)), footer);

    const Saved saved(*package);
    EXPECT_THAT(saved["[Content_Types].xml"], HasSubstr("/word/footer1.xml"));
    EXPECT_THAT(saved["word/footer1.xml"], HasSubstr("<w:pStyle "));
    const auto reopened = saved.reopen();
    // The footer was added for odd pages, as the default one, and is asked for here by an even
    // page: it serves both. Its walk shows that the new part holds one paragraph.
    EXPECT_EQ(Walk(*Walk(*reopened->pclGetPartieDocument()).sections.at(0)->pclGetPiedDePage(EGenrePage::Paire)).events,
              "<p>");
}

}  // namespace
}  // namespace zo::test
namespace zo::test {
namespace {

// A second set of a section's properties in one paragraph's, which a valid file never gives, hands the first what it
// leaves out, as other second sets do: the first stands where both set a property, a header or footer reference of a
// type that the first has included and a setting that both keep only as XML among them; what the second brings takes
// its place in the order that a file must give, a reference before the settings; a plain save keeps the first's
// references and page.
TEST(Sections, ASecondSetInOneParagraphGivesTheFirstWhatItLacks) {
    // Property by property, the first set keeps its header, its page of 12240 by 15840 and its
    // centred alignment; it gains the footer, the section type, the margins and bidi from the
    // second.
    const std::string first =
        header("default", "rId1") + R"(<w:pgSz w:w="12240" w:h="15840"/><w:vAlign w:val="center"/><w:titlePg/>)";
    const std::string second = header("default", "rId9") +
                               R"(<w:footerReference r:id="rId2" w:type="first"/>)"
                               R"(<w:type w:val="oddPage"/><w:pgSz w:w="1000" w:h="2000"/><w:pgMar w:top="1440"/>)"
                               R"(<w:vAlign w:val="bottom"/><w:bidi/>)";
    // What is gained is spread through the result instead of being appended: the type goes before
    // the page size and the margins after it, while bidi comes last because the file's order puts
    // it after the title page.
    const std::string merged =
        section(R"(<w:headerReference r:id="rId1" w:type="default"/>)"
                R"(<w:footerReference r:id="rId2" w:type="first"/><w:type w:val="oddPage"/>)"
                R"(<w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440"/><w:vAlign w:val="center"/><w:titlePg/>)"
                R"(<w:bidi/>)");
    // In one set of the paragraph's properties, and in two.
    for (const std::string& properties :
         {"<w:pPr>" + section(first) + section(second) + "</w:pPr>",
          "<w:pPr>" + section(first) + "</w:pPr><w:pPr>" + section(second) + "</w:pPr>"}) {
        const auto package = Docx("<w:p>" + properties + "<w:r><w:t>a</w:t></w:r></w:p>").open();
        // The match takes in the opening and closing tags of the paragraph's properties, so it
        // also requires that the two sets end up as one, with a single section inside and nothing
        // else.
        EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr("<w:pPr>" + merged + "</w:pPr>")) << properties;
    }
}

}  // namespace
}  // namespace zo::test
