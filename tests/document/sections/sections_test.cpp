// tests/document/sections/sections_test.cpp: the set-up of a section, and of the sections of a range.
#include <thread>

#include "document/objects/sections/header_objects.h"
#include "document/objects/sections/section_object.h"
#include "document/sections/section_break.h"
#include "document/sections/section_doc.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "tests/document/support/undo_checks.h"

namespace zo::test {
namespace {

const std::string kTwoSections = R"(<p><pPr><sectPr><type val="continuous"/></sectPr></pPr>{a}</p><p>{b}</p>)";

Ref<CSectionDoc> sectionOf(const Document& doc, size_t n = 0) {
    return Cree<CSectionDoc>(*doc, doc.nth<CElementW_sectPr>(n));
}

TEST(SectionSetters, AreOneExactStepAndIgnoreTheValueThatIsThere) {
    const std::function<bool(CSectionDoc&)> setters[] = {
        [](auto& s) {
            return s.SetTaillePage({100000, 200000});
        },
        [](auto& s) {
            return s.SetMarges({10000, 20000, 30000, 40000, 0, 0, 0});
        },
        [](auto& s) { return s.SetOrientation(EOrientation::Paysage); },
        [](auto& s) { return s.SetTypeDebut(EDebutSection::PagePaire); },
        [](auto& s) { return s.SetPremierePageDistincte(true); },
        [](auto& s) { return s.ModifieEntetePied(false, true, EGenrePage::Paire); },
        [](auto& s) { return s.SetNombreColonnes(3); },
        [](auto& s) { return s.SetEspacementColonnes(10000); },
        [](auto& s) { return s.SetLigneSeparation(true); },
        [](auto& s) { return s.SetModeColonnes(EModeColonnes::Individuelles); },
        [](auto& s) { return s.SetNombreColonnes(2); },
        [](auto& s) { return s.SetLargeurColonne(1, 50000); },
        [](auto& s) { return s.SetEspacementApresColonne(0, 20000); },
        [](auto& s) { return s.SetModeColonnes(EModeColonnes::Aucune); },
    };
    Document doc(kTwoSections);
    const std::string original = doc.shown();
    const auto section = sectionOf(doc);
    for (const auto& set : setters) {
        SCOPED_TRACE(&set - setters);
        expectOneExactStep(*doc, [&] { set(*section); });
        EXPECT_FALSE(set(*section));
    }
    while (doc.history().nGetNbAnnulations() > 0) doc.undo();
    EXPECT_EQ(doc.shown(), original);
}

// Lengths are kept in twips: one that comes to the twips that the section has is the one it has, though it reads back a
// little apart, and records nothing.
TEST(SectionSetters, RecordNoLengthThatRoundsToTheOneThatTheSectionHas) {
    const struct {
        const char* what;
        std::function<bool(CSectionDoc&)> set;
    } setters[] = {
        {"page size",
         [](auto& s) {
             return s.SetTaillePage({100010, 200010});
         }},
        {"margins",
         [](auto& s) {
             return s.SetMarges({10010, 20010, 30010, 40010, 10010, 10010, 10010});
         }},
        {"three columns", [](auto& s) { return s.SetNombreColonnes(3); }},
        {"spacing of equal columns", [](auto& s) { return s.SetEspacementColonnes(10010); }},
        {"columns of their own", [](auto& s) { return s.SetModeColonnes(EModeColonnes::Individuelles); }},
        {"two of them", [](auto& s) { return s.SetNombreColonnes(2); }},
        {"a column's width", [](auto& s) { return s.SetLargeurColonne(1, 50010); }},
        {"the spacing after a column", [](auto& s) { return s.SetEspacementApresColonne(0, 20010); }},
    };
    Document doc(kTwoSections);
    const auto section = sectionOf(doc);
    for (const auto& c : setters) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.set(*section));
        const size_t steps = doc.history().nGetNbAnnulations();
        EXPECT_FALSE(c.set(*section));
        EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    }
    const CElementW_sectPr& kept = *section->pclGetSection();
    EXPECT_NE(kept.GetTaillePage().largeur, 100010);
    EXPECT_FALSE(section->SetTaillePage(kept.GetTaillePage()));
    EXPECT_FALSE(section->SetMarges(kept.GetMarges()));
}

TEST(SectionSetters, TurnThePageWithItsMargins) {
    Document doc(kTwoSections);
    const auto section = sectionOf(doc);
    const CElementW_sectPr& turned = *section->pclGetSection();
    // Only the top and bottom margins may be negative; a side margin takes their size.
    section->SetMarges({-10000, 20000, -30000, 40000, 50000, 60000, 70000});
    const STTaillePage upright = turned.GetTaillePage();

    section->SetOrientation(EOrientation::Paysage);
    EXPECT_EQ(turned.GetTaillePage(), (STTaillePage{upright.hauteur, upright.largeur}));
    EXPECT_EQ(turned.GetMarges(), (STMargesPage{40000, 10000, 20000, 30000, 50000, 60000, 70000}));
    EXPECT_EQ(turned.nGetTypeDebut(), EDebutSection::PageSuivante);
    // Turned back, the side margins take the size of negative top and bottom ones as well.
    section->SetMarges({-40000, 10000, -20000, 30000, 50000, 60000, 70000});
    section->SetOrientation(EOrientation::Portrait);
    EXPECT_EQ(turned.GetMarges(), (STMargesPage{10000, 20000, 30000, 40000, 50000, 60000, 70000}));
}

TEST(SectionSetters, HeedTheColumnMode) {
    Document doc(kTwoSections);
    const auto section = sectionOf(doc);
    EXPECT_FALSE(section->SetEspacementColonnes(10000));
    section->SetNombreColonnes(3);
    EXPECT_EQ(nGetNombreColonnes(*section->pclGetSection()), 3);
    EXPECT_FALSE(section->SetLargeurColonne(0, 10000));
    section->SetModeColonnes(EModeColonnes::Individuelles);
    EXPECT_EQ(nGetNombreColonnes(*section->pclGetSection()), 0);
    EXPECT_FALSE(section->SetEspacementColonnes(10000));
    EXPECT_FALSE(section->SetLargeurColonne(0, 10000));
}

// The language numbers the starts 1 next page, 2 even page, 3 odd page, 4 continuous; the file's other start, the next
// column, reads as the next page.
TEST(SectionStarts, AreTheFilesOwnBothWays) {
    const struct {
        const char* file;
        int32_t kind;
        EDebutSection written;
    } cases[] = {
        {"nextPage", 1, EDebutSection::PageSuivante},   {"evenPage", 2, EDebutSection::PagePaire},
        {"oddPage", 3, EDebutSection::PageImpaire},     {"continuous", 4, EDebutSection::Continu},
        {"nextColumn", 1, EDebutSection::PageSuivante},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Document read(std::string(R"(<p>{a}</p><sectPr><type val=")") + c.file + R"("/></sectPr>)");
        const auto section = Cree<CDocSectionVM>();
        section->Attache(read.get(), read.nth<CElementW_sectPr>());
        EXPECT_EQ(section->nGetTypeDebut(), c.kind);

        Document written("<p>{a}</p><sectPr/>");
        section->Attache(written.get(), written.nth<CElementW_sectPr>());
        CXError error;
        section->SetTypeDebut(c.kind, error);
        EXPECT_FALSE(error.bEnErreur());
        EXPECT_EQ(written.nth<CElementW_sectPr>().nGetTypeDebut(), c.written);
    }
}

TEST(SectionsOfARange, ChangeTogether) {
    Document doc(kTwoSections);
    const auto both = Cree<CSectionsPlage>(*doc, doc.range(0, 3));
    expectOneExactStep(*doc, [&] { both->SetOrientation(EOrientation::Paysage); });
    EXPECT_EQ(doc.nth<CElementW_sectPr>(0).nGetTypeDebut(), EDebutSection::Continu);
    EXPECT_EQ(doc.nth<CElementW_sectPr>(1).nGetOrientation(), EOrientation::Paysage);
    expectOneExactStep(*doc, [&] { both->ModifieEntetePied(true, true, EGenrePage::Impaire); });
    EXPECT_FALSE(doc.nth<CElementW_sectPr>(1).bEnteteHerite(EGenrePage::Impaire));
}

// Whether the first pages or the even pages show the previous section's header is what the object answers and what it
// sets: where those pages are not set to differ, they show the usual header, which the setter then gives or takes.
TEST(SectionHeaders, AreSetAsThePagesOfThatKindShowThem) {
    const struct {
        const char* what;
        std::string section;
        EGenrePage pages;
        bool othersFollow;
    } cases[] = {
        {"first pages that do not differ", "<sectPr/>", EGenrePage::PremiereImpaire, true},
        {"first pages that differ", "<sectPr><titlePg/></sectPr>", EGenrePage::PremiereImpaire, false},
        {"even pages without even headers", "<sectPr/>", EGenrePage::Paire, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p>" + c.section);
        const auto section = Cree<CDocSectionVM>();
        section->Attache(doc.get(), doc.nth<CElementW_sectPr>(1));
        const Ref<CDocSectionEnteteVM> headers = section->pclGetEntetes();
        CXError error;
        ASSERT_TRUE(headers->bEstHerite(c.pages, error));
        headers->SetOption(c.pages, false, error);
        EXPECT_FALSE(error.bEnErreur());
        EXPECT_FALSE(headers->bEstHerite(c.pages, error));
        EXPECT_EQ(headers->bEstHerite(EGenrePage::Impaire, error), !c.othersFollow);
        headers->SetOption(c.pages, true, error);
        EXPECT_TRUE(headers->bEstHerite(c.pages, error));
        EXPECT_TRUE(headers->bEstHerite(EGenrePage::Impaire, error));
    }
}

// A later section asked for a header that no section has gets one that it inherits, as every section before it
// does: the new header is the first section's, and serves all the pages that showed none.
TEST(SectionHeaders, ThatNoSectionHasAreMadeInTheFirst) {
    Document doc("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><p><pPr><sectPr/></pPr>{c}</p><p>{d}</p><sectPr/>");
    const auto third = Cree<CDocSectionVM>();
    third->Attache(doc.get(), doc.nth<CElementW_sectPr>(2));
    const Ref<CDocSectionEnteteVM> headers = third->pclGetPiedsDePage();
    CXError error;
    ASSERT_TRUE(headers->pclGetEntetePiedDePage(EGenrePage::Impaire, error));
    EXPECT_FALSE(error.bEnErreur());
    const IReferenceEntetePied* made = doc.nth<CElementW_sectPr>(0).pclGetPiedDePage(EGenrePage::Impaire);
    ASSERT_NE(made, nullptr);
    for (size_t n : {1, 2}) EXPECT_EQ(doc.nth<CElementW_sectPr>(n).pclGetPiedDePage(EGenrePage::Impaire), made) << n;
    EXPECT_TRUE(headers->bEstHerite(EGenrePage::Impaire, error));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1);
    doc.undo();
    for (size_t n : {0, 1, 2})
        EXPECT_EQ(doc.nth<CElementW_sectPr>(n).pclGetPiedDePage(EGenrePage::Impaire), nullptr) << n;
    doc.redo();
    const IReferenceEntetePied* again = doc.nth<CElementW_sectPr>(0).pclGetPiedDePage(EGenrePage::Impaire);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(doc.nth<CElementW_sectPr>(0).bPiedDePageHerite(EGenrePage::Impaire));
    for (size_t n : {1, 2}) EXPECT_EQ(doc.nth<CElementW_sectPr>(n).pclGetPiedDePage(EGenrePage::Impaire), again) << n;
}

// The header made in the first section is of the type that the asked page shows, though the first section's own pages
// of that place show another: they go on showing what they did, none.
TEST(SectionHeaders, ThatNoSectionHasAreMadeOfTheTypeThatTheAskedPageShows) {
    Document doc("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr><titlePg/></sectPr>");
    const auto second = Cree<CDocSectionVM>();
    second->Attache(doc.get(), doc.nth<CElementW_sectPr>(1));
    CXError error;
    ASSERT_TRUE(second->pclGetEntetes()->pclGetEntetePiedDePage(EGenrePage::PremiereImpaire, error));
    const CElementW_sectPr& first = doc.nth<CElementW_sectPr>(0);
    const auto own = first.ListeEnfantsParType<CElementW_headerReference>();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->type, ETypeReference::Premiere);
    EXPECT_EQ(doc.nth<CElementW_sectPr>(1).pclGetEntete(EGenrePage::PremiereImpaire), own[0]);
    EXPECT_EQ(first.pclGetEntete(EGenrePage::PremiereImpaire), nullptr) << "its first page is an ordinary one";
}

// A section that a file gives two headers of one type, the later of which serves, inherits once it is set to: both go,
// in one step.
TEST(SectionHeaders, ThatAreInheritedAreNoneOfTheSectionsOwn) {
    Document doc(
        R"(<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr><headerReference type="default" r:id="x"/>)"
        R"(<headerReference type="default" r:id="d"/></sectPr>)",
        [](Docx& file) {
            file.with(ETypeElement::PartieHeader, "<w:p/>", "x").with(ETypeElement::PartieHeader, "<w:p/>", "d");
        });
    const auto section = Cree<CDocSectionVM>();
    section->Attache(doc.get(), doc.nth<CElementW_sectPr>(1));
    const Ref<CDocSectionEnteteVM> headers = section->pclGetEntetes();
    CXError error;
    ASSERT_FALSE(headers->bEstHerite(EGenrePage::Impaire, error));
    headers->SetOption(EGenrePage::Impaire, true, error);
    EXPECT_FALSE(error.bEnErreur());
    EXPECT_TRUE(headers->bEstHerite(EGenrePage::Impaire, error));
    EXPECT_EQ(doc.nth<CElementW_sectPr>(1).pclGetEntete(EGenrePage::Impaire), nullptr);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1);
    doc.undo();
    const IReferenceEntetePied* back = doc.nth<CElementW_sectPr>(1).pclGetEntete(EGenrePage::Impaire);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->idRelation, "d");
}

// References that lead to one part, in one section or in two, show one story through one holder, which its text finds
// too. Once the reference that it was made for is set aside, the others still show the story.
TEST(SectionHeaders, ThatLeadToOnePartShareItsHolder) {
    Document doc(R"(<p><pPr><sectPr><headerReference type="default" r:id="h"/></sectPr></pPr>{a}</p><p>{b}</p>)"
                 R"(<sectPr><headerReference type="even" r:id="h"/><headerReference type="default" r:id="h"/>)"
                 R"(</sectPr>)",
                 [](Docx& file) { file.with(ETypeElement::PartieHeader, "<w:p/>", "h"); });
    std::vector<CElementW_headerReference*> references;
    for (const size_t section : {0, 1})
        std::ranges::copy(doc.nth<CElementW_sectPr>(section).ListeEnfantsParType<CElementW_headerReference>(),
                          std::back_inserter(references));
    ASSERT_EQ(references.size(), 3u);
    const auto holderOf = [&](size_t reference) { return doc->pclGetPorteurEntetePied(references[reference]); };
    CPorteurEntetePied* shown = holderOf(2);
    ASSERT_TRUE(shown && shown->piGetRacineHistoire());
    for (const size_t reference : {0, 1}) EXPECT_EQ(holderOf(reference), shown) << reference;
    const auto paragraphs = shown->piGetRacineHistoire()->Blocs().ListeEnfantsParType<CElementW_p>();
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(doc->piGetPorteurDe(*paragraphs[0]), shown);

    ASSERT_EQ(shown->pclGetElement(), references[0]);
    ASSERT_TRUE(sectionOf(doc)->ModifieEntetePied(true, false, EGenrePage::Impaire));
    CPorteurEntetePied* left = holderOf(2);
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left->piGetRacineHistoire(), nullptr) << "the part that the second section still shows";
}

// The holder of a part whose reference is set aside follows another reference to it: the story keeps its one holder,
// and so its lock, while the first reference is away and once an undo brings it back.
TEST(SectionHeaders, WhoseReferenceIsSetAsideFollowAnotherToThePart) {
    Document doc(R"(<p><pPr><sectPr><headerReference type="first" r:id="h"/></sectPr></pPr>{a}</p><p>{b}</p>)"
                 R"(<sectPr><headerReference type="default" r:id="h"/></sectPr>)",
                 [](Docx& file) { file.with(ETypeElement::PartieHeader, "<w:p/>", "h"); });
    IReferenceEntetePied* references[2];
    for (const size_t section : {0, 1})
        references[section] = doc.nth<CElementW_sectPr>(section).ListeEnfantsParType<CElementW_headerReference>()[0];
    const auto holderOf = [&](size_t reference) { return doc->pclGetPorteurEntetePied(references[reference]); };
    const Ref shown(holderOf(0));
    ASSERT_TRUE(shown && shown->piGetRacineHistoire());
    ASSERT_EQ(shown->nGetGenreHistoire(), EGenreHistoire::EntetePremiere);

    ASSERT_TRUE(sectionOf(doc)->ModifieEntetePied(true, false, EGenrePage::PremiereImpaire));
    ASSERT_EQ(holderOf(1), shown.get());
    EXPECT_NE(shown->piGetRacineHistoire(), nullptr) << "the part that the second section still shows";
    EXPECT_EQ(shown->nGetGenreHistoire(), EGenreHistoire::Entete) << "the kind of the reference that it follows";
    doc.undo();
    for (const size_t reference : {0, 1}) EXPECT_EQ(holderOf(reference), shown.get()) << reference;
}

// What a section's object remembers of its values is read and changed under the document's lock: a change made while
// another thread undoes a step does not bring back what the undo took from it.
TEST(SectionSetters, KeepWhatAnUndoOnAnotherThreadTookBack) {
    Document doc(kTwoSections);
    const auto section = Cree<CDocSectionVM>();
    section->Attache(doc.get(), doc.nth<CElementW_sectPr>(0));
    CXError refused;
    section->SetOrientation(1, refused);
    std::thread writer;
    {
        // The change waits for the lock to write, while this thread reads, then undoes.
        const CVerrouLectureDocument reading(doc.get());
        writer = std::thread([&] { section->SetLongueur(ELongueurSection::Haut, 10, refused); });
        while (!doc->pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        doc.undo();
    }
    writer.join();
    ASSERT_EQ(doc.history().nGetNbAnnulations(), 1);
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    EXPECT_EQ(section->nGetOrientation(), 0) << "undone";
    EXPECT_EQ(section->dGetLongueur(ELongueurSection::Haut), 10);
}

// A length goes to the nearest micrometre, half a micrometre up, and the file keeps it in twips: each of these lies
// where that half micrometre decides the twip, and so what the section reads back.
TEST(SectionSetters, RoundLengthsToTheNearestMicrometre) {
    const struct {
        ELongueurSection length;
        double millimetres;
        int32_t readBack;  // In micrometres.
    } cases[] = {
        {ELongueurSection::Haut, 19.9915, 20000},      {ELongueurSection::Gauche, 25.0005, 25009},
        {ELongueurSection::Haut, -1.0146, -1023},      {ELongueurSection::Entete, 12.4955, 12504},
        {ELongueurSection::Largeur, 210.0085, 210018}, {ELongueurSection::Hauteur, 297.0105, 297019},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.millimetres);
        Document doc(kTwoSections);
        const auto section = Cree<CDocSectionVM>();
        section->Attache(doc.get(), doc.nth<CElementW_sectPr>(0));
        CXError error;
        section->SetLongueur(c.length, c.millimetres, error);
        ASSERT_FALSE(error.bEnErreur());
        EXPECT_EQ(section->dGetLongueur(c.length), c.readBack / 1000.0);
    }
}

// Objects over one header share its holder, as a copy does, a copy onto itself included; once the document has new
// content, none of them names a story.
TEST(SectionHeaders, ShareTheHolderOfTheirStoryUntilTheContentGoes) {
    Document doc(kTwoSections);
    const auto section = Cree<CDocSectionVM>();
    section->Attache(doc.get(), doc.nth<CElementW_sectPr>(0));
    CXError error;
    const Ref<CDocEntetePiedDePageVM> made[] = {
        section->pclGetEntetes()->pclGetEntetePiedDePage(EGenrePage::Impaire, error),
        section->pclGetEntetes()->pclGetEntetePiedDePage(EGenrePage::Impaire, error), Cree<CDocEntetePiedDePageVM>()};
    ASSERT_FALSE(error.bEnErreur());
    made[2]->vCopieDepuis(*made[0], {nullptr, error});
    made[0]->vCopieDepuis(*made[0], {nullptr, error});
    const auto story = Ref<IDocument>::Adopte(made[0]->vpiGetDocument());
    ASSERT_TRUE(story && story->bEstEntetePied());
    for (const auto& object : made) EXPECT_EQ(Ref<IDocument>::Adopte(object->vpiGetDocument()), story);

    ASSERT_TRUE(doc->bNouveau(error));
    for (const auto& object : made) EXPECT_EQ(object->vpiGetDocument(), nullptr);
}

// A header or footer that no section has, asked for while a step is under way, cannot be made: the object handed out
// is unbound, and the error says that the change is refused.
TEST(SectionHeaders, ThatCannotBeMadeWhileAStepIsUnderWaySaySo) {
    Document doc(kTwoSections);
    const auto section = Cree<CDocSectionVM>();
    section->Attache(doc.get(), doc.nth<CElementW_sectPr>(0));
    CXError error;
    Ref<CDocEntetePiedDePageVM> made;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (!made) made = section->pclGetEntetes()->pclGetEntetePiedDePage(EGenrePage::Impaire, error);
        });
    section->SetOrientation(1, error);
    ASSERT_TRUE(made);
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    EXPECT_EQ(made->piGetHistoire(), nullptr);
    EXPECT_EQ(doc.nth<CElementW_sectPr>(0).pclGetEntete(EGenrePage::Impaire), nullptr);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1);
}

// The section that a break makes has the properties in force; a tracked change of them stays the change of the section
// that it was recorded on, by its id, which one section alone holds.
TEST(SectionBreaks, LeaveATrackedChangeOfTheSectionToTheSectionThatItWasRecordedOn) {
    const std::string last = R"(<sectPr><pgSz w="12240" h="15840"/><sectPrChange id="5" author="A"><sectPr/>)"
                             R"(</sectPrChange></sectPr>)";
    Document doc("<p>{a}</p><p>{b}</p>" + last);
    ASSERT_TRUE(bInsereSautSection(doc, doc.nth<CElementW_p>(0), EVoisinage::Apres, ETypeSautSection::Continu));
    EXPECT_EQ(doc.shown(), R"(<p><pPr><sectPr><pgSz w="12240" h="15840"/></sectPr></pPr>{a}</p><p>{b}</p>)" +
                               last.substr(0, 8) + R"(<type val="continuous"/>)" + last.substr(8));
}

TEST(SectionSetters, AreRedoneOnASectionThatRedoMadeAnew) {
    Document doc("<p>{a}</p><p>{b}</p>");
    ASSERT_TRUE(bInsereSautSection(doc, doc.nth<CElementW_p>(1), EVoisinage::Avant, ETypeSautSection::Continu));
    const auto first = sectionOf(doc);
    first->SetNombreColonnes(2);
    const std::string edited = doc.shown();
    doc.undo();
    doc.undo();
    EXPECT_FALSE(first->SetNombreColonnes(4));
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.shown(), edited);
}

}  // namespace
}  // namespace zo::test
