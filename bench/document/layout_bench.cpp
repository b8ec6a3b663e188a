// bench/document/layout_bench.cpp: what a keystroke and a table of contents cost, against the layout of a book.
#include "bench/support/bench.h"
#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/fields/field_update.h"
#include "document/services.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"

namespace zo::bench {
namespace {

constexpr size_t kParagraphsPerPage = 8;
constexpr int kWordsPerParagraph = 80;
constexpr int kKeystrokes = 50;

Ref<CDocument> book(size_t pages) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    document->bNouveau(error);
    std::u16string text;
    for (int i = 0; i < kWordsPerParagraph; ++i) text.append(2 + i % 8, static_cast<char16_t>(u'a' + i % 26)) += u' ';
    CConteneurOOXML& body = document->piGetRacineHistoire()->Blocs();
    for (size_t i = 0; i < pages * kParagraphsPerPage; ++i) {
        auto& paragraph = body.InsereElementTableau(body.nGetNombreEnfants() - 1, std::make_unique<CElementW_p>());
        paragraph.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(CXString(text))));
    }
    return document;
}

double secondsToLayOut(CDocument& document) {
    return seconds([&] { document.pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend(); });
}

const Benchmark kKeystroke("a keystroke in mid-book until all is laid out, against a full layout", 0.02, [] {
    const Ref<CDocument> document = book(500);
    const double full = secondsToLayOut(*document);
    document->pclGetSuiviSelection()->Place(document->pclGetRacine().nGetLongueur() / 2);
    const double typing = seconds([&] {
        for (int i = 0; i < kKeystrokes; ++i) {
            document->piGetTexteRiche()->SaisitTexte(i % 6 == 5 ? u" " : u"x");
            document->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
        }
    });
    return Times{typing / kKeystrokes, full};
});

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
    for (size_t i = kHeadings; i > 0; --i) {
        auto& heading = body.InsereElementTableau(i * kParagraphsPerPage, std::make_unique<CElementW_p>());
        heading.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(CXString(u"A heading"))));
        heading.SetStyleParagraphe(u"H");
    }
    TexteRicheDe(*document).pclInsereElement(*Cree<CCodeChamp>(u"TOC"), 0);

    const double full = secondsToLayOut(*document);
    const auto build = [&] {
        {
            const CVerrouEcritureDocument lock(*document);
            nMetAJourChamps(*document, kChampTableDesMatieres, false);
        }
        document->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
    };
    return Times{seconds(build, 1), full};
});

}  // namespace
}  // namespace zo::bench
