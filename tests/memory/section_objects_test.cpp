// tests/memory/section_objects_test.cpp: a change of a section made through the language's objects is one whole step,
// or none, when memory runs out; and the object answers what the section holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/objects/sections/column_objects.h"
#include "document/objects/sections/header_objects.h"
#include "document/objects/sections/section_object.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/sections/section.h"
#include "runtime/errors/error.h"
#include "tests/document/support/undo_checks.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

// A document with the objects opened on its second section. A change takes the whole set by
// reference, so the same change can run again on each newly built document.
struct Objects {
    std::unique_ptr<Document> document;
    Ref<CDocSectionVM> section;
    Ref<CDocFormatMulticolonneVM> columns;
    Ref<CDocSectionEnteteVM> headers;
    CXError refused;  ///< Where the setters say that the history refused a change.

    /// The second of two sections, with two individual columns.
    void fresh() {
        // The paragraph's sectPr ends the first section and the one closing the body is the
        // second, hence index 1 below. With equalWidth 0 and two col elements the columns start as
        // individual, which the column cases rely on.
        document = std::make_unique<Document>(
            "<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p>"
            "<sectPr><cols equalWidth=\"0\"><col w=\"2000\" space=\"300\"/><col w=\"3000\"/></cols></sectPr>");
        section = Cree<CDocSectionVM>();
        section->Attache(document->get(), document->nth<CElementW_sectPr>(1));
        columns = section->pclGetMulticolonne();
        headers = section->pclGetEntetes();
    }

    // Counts from 0, so the fixture has columns 0 and 1. The object is fetched anew at each call,
    // and the error of the fetch is dropped.
    Ref<CDocFormatColonneVM> column(int64_t n) const {
        CXError error;
        return RefVers<CDocFormatColonneVM>(columns->piGetColonnes()->vpiGetItem(n, {nullptr, error}));
    }
};

/// What a reader of the section sees through the objects.
std::string seen(const Objects& o) {
    CXError error;
    std::string text;
    for (const auto length : {ELongueurSection::Haut, ELongueurSection::Gauche, ELongueurSection::Largeur})
        text += std::to_string(o.section->dGetLongueur(length)) + " ";
    text += std::to_string(o.section->nGetOrientation()) + std::to_string(o.section->nGetTypeDebut()) +
            std::to_string(o.section->bGetPremierePageDistincte()) + " ";
    text += std::to_string(int(o.columns->nGetMode())) + std::to_string(o.columns->nGetNombre()) +
            std::to_string(o.columns->bGetLigneSeparation()) + " ";
    // Widths are read only while the columns are individual: the "mode" case makes them equal, and
    // the text then goes without this part.
    if (o.columns->nGetMode() == EModeColonnes::Individuelles)
        text += std::to_string(o.column(0)->dGetLargeur()) + " " + std::to_string(o.column(1)->dGetEspacementApres());
    text += std::to_string(o.headers->bEstHerite(EGenrePage::Impaire, error));
    return text;
}

TEST(SectionObjects, ChangeTheSectionInOneWholeStepOrNotAtAll) {
    const struct {
        const char* what;
        std::function<void(Objects&)> change;
    } changes[] = {
        {"orientation", [](Objects& o) { o.section->SetOrientation(1, o.refused); }},
        {"top margin", [](Objects& o) { o.section->SetLongueur(ELongueurSection::Haut, 10, o.refused); }},
        {"page width", [](Objects& o) { o.section->SetLongueur(ELongueurSection::Largeur, 300, o.refused); }},
        {"start", [](Objects& o) { o.section->SetTypeDebut(3, o.refused); }},
        {"first page", [](Objects& o) { o.section->SetPremierePageDistincte(true, o.refused); }},
        {"mode",
         [](Objects& o) {
             // The error is dropped here and in the cases below: the outcome is judged by the
             // document, the objects and the history.
             CXError error;
             o.columns->SetMode(EModeColonnes::Egales, error);
         }},
        {"count",
         [](Objects& o) {
             CXError error;
             o.columns->SetNombre(5, error);
         }},
        {"no columns",
         [](Objects& o) {
             // Zero columns must still alter both the XML and what the objects answer, as the two
             // assertions on a change that succeeds demand.
             CXError error;
             o.columns->SetNombre(0, error);
         }},
        {"separator", [](Objects& o) { o.columns->SetLigneSeparation(true, o.refused); }},
        {"column width",
         [](Objects& o) {
             // The column is fetched within the change, so memory may also run out before the
             // setter is reached.
             CXError error;
             o.column(0)->SetLargeur(50, error);
         }},
        {"space after a column",
         [](Objects& o) {
             CXError error;
             o.column(1)->SetEspacementApres(7, error);
         }},
        {"own header",
         [](Objects& o) {
             // The fixture's section has no headerReference and so starts by inheriting; false
             // asks for a header of its own.
             CXError error;
             o.headers->SetOption(EGenrePage::Impaire, false, error);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Objects o;
        o.fresh();
        // The change is first made with no memory refused, which gives the only two states
        // accepted later.
        const std::string before = bodyXml(*o.document->get()), seenBefore = seen(o);
        c.change(o);
        const std::string after = bodyXml(*o.document->get()), seenAfter = seen(o);
        const size_t steps = o.document->history().nGetNbAnnulations();
        // If the change altered nothing, old and new could not be told apart and the checks below
        // would prove nothing.
        ASSERT_NE(after, before);
        ASSERT_NE(seenAfter, seenBefore);

        // Everything is built anew for each try, since the check itself undoes and redoes the
        // change.
        const size_t refused = failEachAllocationInTurn(
            [&] { o.fresh(); }, [&] { c.change(o); },
            [&](size_t allowed) {
                CDocument& document = *o.document->get();
                // The XML alone decides which state was reached; the objects and the history must
                // then agree with it. XML that is neither old nor new fails the assertion, which
                // leaves only this check and not the test.
                const bool changed = bodyXml(document) == after;
                if (!changed) {
                    ASSERT_EQ(bodyXml(document), before) << allowed;
                }
                EXPECT_EQ(seen(o), changed ? seenAfter : seenBefore) << allowed;
                // A change that was not made may leave no entry, or the user would have an undo
                // that does nothing.
                ASSERT_EQ(document.Annulation().nGetNbAnnulations(), changed ? steps : 0) << allowed;
                if (!changed) return;
                // A single undo has to bring back the whole old state, so a change recorded as two
                // entries would fail here. The same objects are asked again without being
                // reattached, so they must follow the document.
                o.document->undo();
                EXPECT_EQ(bodyXml(document), before) << allowed;
                EXPECT_EQ(seen(o), seenBefore) << allowed;
                o.document->redo();
                EXPECT_EQ(bodyXml(document), after) << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

// A section whose file gives it two headers of one type inherits once both have gone, or keeps both.
TEST(SectionObjects, InheritAHeaderGivenTwiceInOneWholeStepOrNotAtAll) {
    std::unique_ptr<Document> document;
    Ref<CDocSectionEnteteVM> headers;
    const auto fresh = [&] {
        // Both references are of the default type, and each id, "x" and "d", is given a header
        // part of its own.
        document = std::make_unique<Document>(
            R"(<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr><headerReference type="default" r:id="x"/>)"
            R"(<headerReference type="default" r:id="d"/></sectPr>)",
            [](Docx& file) {
                file.with(ETypeElement::PartieHeader, "<w:p/>", "x").with(ETypeElement::PartieHeader, "<w:p/>", "d");
            });
        const auto section = Cree<CDocSectionVM>();
        section->Attache(document->get(), document->nth<CElementW_sectPr>(1));
        // Only the header object is kept; the test lets its section object go when this function
        // ends.
        headers = section->pclGetEntetes();
    };
    fresh();
    const std::string before = bodyXml(*document->get());
    const size_t refused = failEachAllocationInTurn(
        fresh,
        [&] {
            CXError error;
            headers->SetOption(EGenrePage::Impaire, true, error);
        },
        [&](size_t allowed) {
            CXError error;
            const bool inherited = headers->bEstHerite(EGenrePage::Impaire, error);
            // Dropping two references must count as one entry: the undo below has to restore both
            // for the XML to match.
            EXPECT_EQ(document->history().nGetNbAnnulations(), inherited ? 1u : 0u) << allowed;
            if (inherited) {
                document->undo();
            } else {
                // The later reference, "d", is the one found while both stand. Had only that one
                // been removed, the section would still have its own header, but "x" would answer
                // here.
                EXPECT_EQ(document->nth<CElementW_sectPr>(1).pclGetEntete(EGenrePage::Impaire)->idRelation, "d")
                    << allowed;
            }
            // Holds on both paths: either nothing was changed, or the change has just been undone.
            EXPECT_EQ(bodyXml(*document->get()), before) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
