// bench/document/layout_bench.cpp: what a keystroke and a table of contents cost, against the layout of a book.
#include "bench/support/bench.h"
#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/fields/field_update.h"
#include "document/objects/operations/field_operations.h"
#include "document/services.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"

namespace zo::bench {
namespace {

// A nominal page: the books are sized by paragraphs, so 500 pages means 4,000 of them, wherever
// the layout breaks its pages.
constexpr size_t kParagraphsPerPage = 8;
constexpr int kWordsPerParagraph = 80;
constexpr int kKeystrokes = 50;

// Builds the book straight in the body's tree, not through the editor, and outside the timings of
// the callers.
Ref<CDocument> book(size_t pages) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    document->bNouveau(error);
    std::u16string text;
    // Words of two to nine letters, each of one repeated letter: word 0 is "aa", word 9 is "jjj".
    // The 80 words and their spaces make 520 characters a paragraph.
    for (int i = 0; i < kWordsPerParagraph; ++i) text.append(2 + i % 8, static_cast<char16_t>(u'a' + i % 26)) += u' ';
    CConteneurOOXML& body = document->piGetRacineHistoire()->Blocs();
    for (size_t i = 0; i < pages * kParagraphsPerPage; ++i) {
        // Inserting before the last child keeps that child at the end of the body, and needs a
        // body that already has one.
        auto& paragraph = body.InsereElementTableau(body.nGetNombreEnfants() - 1, std::make_unique<CElementW_p>());
        paragraph.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(CXString(text))));
    }
    return document;
}

double secondsToLayOut(CDocument& document) {
    return seconds([&] { document.pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend(); });
}

// The full layout comes first, so that typing starts from a book already laid out. The keystrokes'
// total is divided by their number, to set one keystroke against one full layout.
const Benchmark kKeystroke("a keystroke in mid-book until all is laid out, against a full layout", 0.02, [] {
    const Ref<CDocument> document = book(500);
    const double full = secondsToLayOut(*document);
    document->pclGetSuiviSelection()->Place(document->pclGetRacine().nGetLongueur() / 2);
    const double typing = seconds([&] {
        for (int i = 0; i < kKeystrokes; ++i) {
            document->piGetTexteRiche()->SaisitTexte(i % 6 == 5 ? u" " : u"x");
            // Waiting inside the loop makes each keystroke pay for the layout it causes; with one
            // wait at the end, several could share a layout.
            document->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
        }
    });
    return Times{typing / kKeystrokes, full};
});

// Four times the pages, so a cost in proportion gives a ratio of 4, and the limit leaves a fifth
// more. Each book is made before its own clock starts.
const Benchmark kGrowth("full layout, 2,000 pages against 500", 4.8, [] {
    return Times{secondsToLayOut(*book(2000)), secondsToLayOut(*book(500))};
});

const Benchmark kContents("a table of contents of 450 headings, against a full layout", 3.0, [] {
    constexpr size_t kHeadings = 450;
    const Ref<CDocument> document = book(500);
    auto style = std::make_unique<CElementW_style>();
    style->identifiant = "H";
    style->nom = "heading 1";
    document->pclGetPaquet()->piGetStyles()->bAjouteStyle(std::move(style));
    CConteneurOOXML& body = document->piGetRacineHistoire()->Blocs();
    // Going from the last heading to the first keeps the lower indexes valid: 3,600 is filled
    // first, then 3,592, down to 8. Going upwards, each heading already inserted would shift the
    // later places by one.
    for (size_t i = kHeadings; i > 0; --i) {
        auto& heading = body.InsereElementTableau(i * kParagraphsPerPage, std::make_unique<CElementW_p>());
        heading.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(CXString(u"A heading"))));
        heading.SetStyleParagraphe(u"H");
    }
    TexteRicheDe(*document).pclInsereElement(*Cree<CCodeChamp>(u"TOC"), 0);

    const double full = secondsToLayOut(*document);
    const auto build = [&] {
        {
            // The inner block releases the write lock before the wait below, which would otherwise
            // hold it while the layout works on the document.
            const CVerrouEcritureDocument lock(*document);
            nMetAJourChamps(*document, kChampTableDesMatieres, false);
        }
        document->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
    };
    return Times{seconds(build, 1), full};
});

const Benchmark kContentsBesideAnObject(
    "a table of contents rebuilt beside a 20 MB object, against beside none", 1.5, [] {
        constexpr size_t kHeadings = 300;
        // Each call makes its own book, so the two timings share no document and differ only by
        // the object.
        const auto rebuilt = [](bool bObjet) {
            // The division rounds down, hence the extra page: 300 / 8 + 1 is 38 pages, or 304
            // paragraphs, enough for 300 headings.
            const Ref<CDocument> document = book(kHeadings / kParagraphsPerPage + 1);
            auto style = std::make_unique<CElementW_style>();
            style->identifiant = "H";
            style->nom = "heading 1";
            document->pclGetPaquet()->piGetStyles()->bAjouteStyle(std::move(style));
            CConteneurOOXML& body = document->piGetRacineHistoire()->Blocs();
            for (size_t i = 0; i < kHeadings; ++i) {
                // A child that is not a paragraph gives null and is passed over.
                auto* heading = body.Enfant(i).pclEn<CElementW_p>();
                if (heading) heading->SetStyleParagraphe(u"H");
            }
            TexteRicheDe(*document).pclInsereElement(*Cree<CCodeChamp>(u"TOC"), 0);
            if (bObjet) {
                // Bytes that a note would never hold, of a type that is no XML.
                std::vector<uint8_t> octets(20 << 20);
                // Each byte is bits 13 to 20 of the product: the first three are 0, 187 and 119.
                for (size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
                const Ref<CPartieDocx_autre> objet = Cree<CPartieDocx_autre>();
                objet->SetContenuBrut(CXBuffer(octets));
                objet->SetTypeContenu("application/vnd.openxmlformats-officedocument.oleObject");
                // The object hangs from the document part by this relation alone; no element is
                // added to the body, so the text to lay out stays the same.
                document->pclGetPaquet()->pclGetPartieDocument()->AjouteRelation(
                    *objet, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/oleObject");
            }
            CXError error;
            // The first update makes the entries' bookmarks, which the second takes away.
            MetAJourTablesDesMatieres(*document, std::nullopt, error);
            return seconds([&] { MetAJourTablesDesMatieres(*document, std::nullopt, error); }, 1);
        };
        return Times{rebuilt(true), rebuilt(false)};
    });

}  // namespace
}  // namespace zo::bench
