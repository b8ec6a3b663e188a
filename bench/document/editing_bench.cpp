// bench/document/editing_bench.cpp: the cost of an edit follows the change, not the document.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench/support/bench.h"
#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/guarded_document.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/namespaces.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo::bench {
namespace {

constexpr int kParagraphsPerPage = 20;
constexpr std::u16string_view kParagraph =
    u"A paragraph of two lines or so, in which one needle lies among quite ordinary words, as it would in a book.\r\n";

Ref<CDocument> book(int paragraphs) {
    Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    document->bNouveau(error);
    for (int i = 0; i < paragraphs; ++i) TexteRicheDe(*document).pclRemplaceTexte(kParagraph, -1, 0);
    return document;
}

/// The shortest of three, each on a book of its own whose making and freeing are not timed.
double secondsOnBook(int paragraphs, const std::function<void(CDocument&)>& work) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const Ref<CDocument> document = book(paragraphs);
        best = std::min(best, seconds([&] { work(*document); }, 1));
    }
    return best;
}

double appending(int paragraphs) {
    return secondsOnBook(0, [&](CDocument& document) {
        for (int i = 0; i < paragraphs; ++i) TexteRicheDe(document).pclRemplaceTexte(kParagraph, -1, 0);
    });
}

double typing(int pages) {
    return secondsOnBook(pages * kParagraphsPerPage, [](CDocument& document) {
        CTexteRiche& text = TexteRicheDe(document);
        document.pclGetSuiviSelection()->Place(text.nResoutPosition(-1) / 2);
        for (int i = 0; i < 2000; ++i) text.SaisitTexte(i % 6 == 0 ? u" " : u"e");
    });
}

/// The keystrokes of the host's control, which asks for the text of the active story at each one: through the guarded
/// document that the host is given, or on the document itself.
double typingAsTheHost(bool bGuarded) {
    return secondsOnBook(10 * kParagraphsPerPage, [&](CDocument& document) {
        const Ref<IModeleDocument> host = bGuarded ? pclGardeDocument(Ref(&document)) : Ref<IModeleDocument>(&document);
        document.pclGetSuiviSelection()->Place(TexteRicheDe(document).nResoutPosition(-1) / 2);
        for (int i = 0; i < 20'000; ++i) host->piGetTexteRicheActif()->SaisitTexte(i % 6 == 0 ? u" " : u"e");
    });
}

/// Each book holds one match a paragraph. The replacements in all of them make one timing, so that the books of the
/// small case take as much memory as the one of the large case and neither fits in a cache that the other does not.
double replacing(int matches, int books) {
    std::vector<Ref<CDocument>> made(books);
    std::ranges::generate(made, [&] { return book(matches); });
    return seconds(
        [&] {
            for (const Ref<CDocument>& document : made) keep(TexteRicheDe(*document).nRemplaceTout(u"needle", u"pin"));
        },
        1);
}

/// A document whose paragraphs each hold an embedded object, as old files hold their equations, or only text.
Ref<CDocument> withObjects(int paragraphs, bool bObjets) {
    std::string xml = sFormate(R"(<w:document xmlns:w="%s" xmlns:o="%s"><w:body>)", sUriEspaceNoms(EEspaceNoms::W),
                               sUriEspaceNoms(EEspaceNoms::O));
    for (int i = 0; i < paragraphs; ++i) {
        const std::string objet =
            bObjets ? sFormate(R"(<w:object><o:OLEObject ProgID="Equation.3" ObjectID="_%d"/></w:object>)", 1000 + i)
                    : "<w:t>Text.</w:t>";
        xml += "<w:p><w:r>" + objet + "</w:r><w:r><w:t>An equation.</w:t></w:r></w:p>";
    }
    const Ref<CDocument> document = book(0);
    CXError error;
    bool bLu = false;
    document->bRemplaceContenu(*document->pclGetPaquet(), [&] {
        CPartieOOXML& partie = *document->pclGetPaquet()->pclGetPartieDocument();
        partie.DetruitEnfants();
        bLu = partie.bAnalyseTexte(xml + "</w:body></w:document>", error);
    });
    if (!bLu) throw std::runtime_error("the document could not be made");
    return document;
}

/// Twice the same paragraphs into a book: each block is measured against the ids that the document gives, which are
/// read once for the whole paste, so that a block that holds an object costs about what one of text does.
double pasting(CDocument& source) {
    return secondsOnBook(2000, [&](CDocument& document) {
        for (int i = 0; i < 2; ++i) keep(TexteRicheDe(document).pclInsereContenu(source.pclGetRacine(), 0));
    });
}

const Benchmark kAppending("editing: appending 100,000 paragraphs / 10,000", 12, [] {
    return Times{appending(100'000), appending(10'000)};
});
const Benchmark kTyping("editing: a keystroke in 2,000 pages / in 10", 2, [] {
    return Times{typing(2000), typing(10)};
});
const Benchmark kTypingAsTheHost("editing: a keystroke of the host, guarded / not", 1.3, [] {
    return Times{typingAsTheHost(true), typingAsTheHost(false)};
});
const Benchmark kPasting("editing: pasting 300 paragraphs of embedded objects / of text", 3, [] {
    const Ref<CDocument> objects = withObjects(300, true);
    const Ref<CDocument> text = withObjects(300, false);
    return Times{pasting(*objects), pasting(*text)};
});
// The first round of the large case grows the heap, which the next ones reuse.
const Benchmark kReplacing("editing: replacing 20,000 matches / 2,000", 12, inTurns(replacing, 20'000, 2000, 5));

}  // namespace
}  // namespace zo::bench
