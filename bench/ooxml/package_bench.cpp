// bench/ooxml/package_bench.cpp: opening and saving, reading moved text, and adding pictures, cost in proportion to
// the document.
#include <stdexcept>
#include <vector>

#include "bench/support/bench.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo::bench {
namespace {

// Times work on whole packages at two sizes, the large one four times the small, so that cost in
// proportion gives a ratio near 4 and cost growing with the square one near 16. The document text
// is generated before the clock starts; the timed part opens and saves a package, parses the text
// into a new package, or adds pictures to new packages. Steps that report success go through
// require, which throws, so that a refused step cannot pass for a fast one.
void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the package refused");
}

CXBuffer book(int paragraphs) {
    std::string xml = sFormate(R"(<w:document xmlns:w="%s"><w:body>)", sUriEspaceNoms(EEspaceNoms::W));
    for (uint32_t i = 0; i < static_cast<uint32_t>(paragraphs); ++i) {
        // Both multipliers are odd, so the products modulo 2^32 differ for each i and no two
        // paragraphs hold the same text: the first is "Item 0.", the second "Item 9e3779b1.".
        xml += sFormate(R"(<w:p><w:pPr><w:jc w:val="both"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Item %x.</w:t></w:r>)"
                        "<w:r><w:t>Some words follow, %u of them or so.</w:t></w:r></w:p>",
                        i * 2654435761u, i * 40503u);
    }
    CPaquetDocx package;
    CXError error;
    CXBuffer bytes;
    // The new package's document part is emptied before the text is parsed, so that the saved
    // bytes hold the generated body in place of the one it started with.
    require(package.bNouveau(error));
    package.pclGetPartieDocument()->DetruitEnfants();
    require(package.pclGetPartieDocument()->bAnalyseTexte(xml + "</w:body></w:document>", error));
    require(package.bEnregistreTamponSimple(bytes, error));
    return bytes;
}

double secondsToOpenAndSave(int paragraphs) {
    const CXBuffer file = book(paragraphs);
    // The package and the saved buffer are local to the timed work, so each run opens the file
    // afresh and destroying them is counted too.
    return seconds([&] {
        CPaquetDocx package;
        CXError error;
        CXBuffer saved;
        // The save is tried only if the opening succeeded.
        require(package.bOuvreTamponSimple(file, error) && package.bEnregistreTamponSimple(saved, error));
    });
}

/// One paragraph of moves, whose moved-from text and moved-to copy hold the same bookmark, as word processors write it.
std::string paragraphOfMoves(int moves) {
    std::string xml = sFormate(R"(<w:document xmlns:w="%s"><w:body><w:p>)", sUriEspaceNoms(EEspaceNoms::W));
    for (uint32_t i = 0; i < static_cast<uint32_t>(moves); ++i) {
        const std::string moved = sFormate(
            R"(<w:bookmarkStart w:id="%u" w:name="b%u"/><w:r><w:t>moved</w:t></w:r><w:bookmarkEnd w:id="%u"/>)", i, i,
            i);
        // The same text goes in twice, so each bookmark id and name occurs once in either half:
        // 5,000 moves give 10,000 bookmark starts with 5,000 distinct ids.
        xml += "<w:moveFrom>" + moved + "</w:moveFrom><w:moveTo>" + moved + "</w:moveTo>";
    }
    return xml + "</w:p></w:body></w:document>";
}

/// How long a new package's document part takes to read `xml` in place of its own.
double secondsToReadDocument(const std::string& xml) {
    // Making the package and destroying the parsed tree fall inside the timing, and each run
    // starts from a fresh package.
    return seconds([&] {
        CPaquetDocx package;
        CXError error;
        require(package.bNouveau(error));
        package.pclGetPartieDocument()->DetruitEnfants();
        require(package.pclGetPartieDocument()->bAnalyseTexte(xml, error));
    });
}

double secondsToReadMoves(int moves) {
    return secondsToReadDocument(paragraphOfMoves(moves));
}

/// Blocks that each follow an end of a move's range, which reading the body takes away.
double secondsToReadRangeEnds(int blocks) {
    std::string xml = sFormate(R"(<w:document xmlns:w="%s"><w:body>)", sUriEspaceNoms(EEspaceNoms::W));
    for (uint32_t i = 0; i < static_cast<uint32_t>(blocks); ++i)
        xml += sFormate(R"(<w:moveFromRangeStart w:id="%u"/><w:p/>)", i);
    return secondsToReadDocument(xml + "</w:body></w:document>");
}

/// The packages are destroyed once the clock has stopped.
double secondsToAddPictures(int pictures, int repeats) {
    // One package for each repeat. With 8,000 against 2,000, inTurns asks for one package of 8,000
    // pictures or four of 2,000, so both timings add 8,000 in all.
    std::vector<CPaquetDocx> packages(repeats);
    // Timed with a single run, because the packages are filled by it and a second run would not
    // start from empty ones.
    return seconds(
        [&] {
            for (CPaquetDocx& package : packages) {
                CXError error;
                require(package.bNouveau(error));
                for (int i = 0; i < pictures; ++i) {
                    package.pclGetPartieDocument()->AjouteRelation(*Cree<CPartieDocx_image>(EnOctets("x"), u".png"),
                                                                   kRelationImage);
                }
            }
        },
        1);
}

const Benchmark kOpenAndSave("DOCX open and save, 80,000 paragraphs against 20,000", 4.8, [] {
    return Times{secondsToOpenAndSave(80'000), secondsToOpenAndSave(20'000)};
});

const Benchmark kMoves("DOCX moves read, in one paragraph, 20,000 against 5,000", 6.0, [] {
    return Times{secondsToReadMoves(20'000), secondsToReadMoves(5'000)};
});

const Benchmark kRangeEnds("DOCX ends of moves' ranges read, 80,000 blocks against 20,000", 8.0, [] {
    return Times{secondsToReadRangeEnds(80'000), secondsToReadRangeEnds(20'000)};
});

const Benchmark kPictures("DOCX pictures added, 8,000 against 2,000", 6.0, inTurns(secondsToAddPictures, 8'000, 2'000));

}  // namespace
}  // namespace zo::bench
