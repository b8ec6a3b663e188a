// tests/memory/host_services_test.cpp: the host's services that the library calls, run with each allocation refused
// in turn, throw nothing back into it and tell a shortage as one; and the library's callers of them take that answer
// for a shortage, not for a missing or invalid thing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "abi/compiled_libraries.h"
#include "abi/host_html.h"
#include "abi/host_locale.h"
#include "abi/host_parser.h"
#include "abi/host_spelling.h"
#include "abi/host_unicode.h"
#include "abi/host_xml.h"
#include "abi/painting/drawing_component.h"
#include "abi/painting/rich_text.h"
#include "diagram/shapes/image.h"
#include "document/fields/result_text.h"
#include "document/parser_import.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/geometry/path.h"
#include "graphics/images/icon_atlas.h"
#include "graphics/images/image_holder.h"
#include "graphics/images/image_style.h"
#include "graphics/styles/named_style.h"
#include "host/services/html/html_service.h"
#include "host/services/locale/locale_service.h"
#include "host/services/painting/drawing_component.h"
#include "host/services/painting/text/rich_text.h"
#include "host/services/parser/parser_service.h"
#include "host/services/spelling/spelling_service.h"
#include "host/services/unicode/unicode_service.h"
#include "host/services/xml/xml_service.h"
#include "host/services/zip/zip_service.h"
#include "host/vm/compiled_libraries.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/label.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/time/date_time.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/support/failing_stream.h"
#include "tests/support/replaced_component.h"
#include "widgets/maps/marker.h"
#include "widgets/maps/marker_picture.h"

namespace zo::test {
namespace {

/// One call of a service, or of the library over one. `call` answers whether it did what it does; a failure is to
/// leave the shortage in `error`. For the library's own code a thrown shortage is an answer too: its boundary takes it.
struct ServiceCall {
    // Names the case in each failure message, so that a failed expectation tells which row of the
    // table it came from.
    const char* what;
    // Puts back what one run changes. It is run before the first plain call and handed to both
    // sweeps, so whatever `call` uses up or leaves half done has to be made again here.
    std::function<void()> prepare;
    std::function<bool(CXError&)> call;
    // Left out for calls that must answer: a std::bad_alloc that comes out of them is a failure.
    // Set for calls that may let it through, which then count as having told the shortage,
    // whatever is in `error`.
    bool mayThrowAShortage = false;
};

// Proves first that the case works with memory to spare, then sweeps it twice:
// failEachAllocationInTurn and failOneAllocationInTurn share the same preparation, run and check.
// A run may end in three good ways: done, an allowed std::bad_alloc, or a false answer with the
// shortage in `error`.
void expectShortagesTold(const ServiceCall& c) {
    std::optional<CXError> error;
    // At most one of the three is set by a run: `done` by an answer of true, `thrown` by a
    // shortage that the case may throw, `escaped` by whatever else comes out. All three false
    // means that the call answered false, and then its error is looked at.
    bool done = false, escaped = false, thrown = false;
    const auto prepare = [&] {
        c.prepare();
        // A new error for each run: a shortage left by the run before would otherwise pass for one
        // told by this run.
        error.emplace();
        done = escaped = thrown = false;
    };
    // Lets nothing out, so that the sweep goes on to its check whatever the call does; the outcome
    // is kept in the flags.
    const auto run = [&] {
        try {
            done = c.call(*error);
        } catch (const std::bad_alloc&) {
            (c.mayThrowAShortage ? thrown : escaped) = true;
        } catch (...) {
            // An exception other than std::bad_alloc is a failure even where a shortage may be
            // thrown.
            escaped = true;
        }
    };
    // `allowed` serves the messages alone. A run that succeeded is accepted without a look at its
    // error, as a refusal may be one that the code can do without.
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(escaped) << c.what << ": an exception came out, " << allowed << " allowed";
        if (!done && !thrown && !escaped) {
            EXPECT_EQ(error->eGetCode(), EErreur::MemoireInsuffisante) << c.what << ", " << allowed << " allowed";
        }
    };
    // Needed before the plain call too: until the first emplace `error` is empty, and `*error`
    // would read an optional that holds nothing.
    prepare();
    // A failed ASSERT returns from this function and not from the test, so the sweeps of a broken
    // case are skipped and the cases after it still run.
    ASSERT_TRUE(c.call(*error)) << c.what << " fails with memory to spare";
    // C++ does not fix which of the two sweeps runs first, so neither may count on what the other
    // leaves behind.
    const size_t refused = failEachAllocationInTurn(prepare, run, check) + failOneAllocationInTurn(prepare, run, check);
    // With no allocation refused, the sweeps would have passed without testing a thing.
    EXPECT_GT(refused, 0u) << c.what;
}

/// Marks the shortage that a service answered by none or false, as the library would take it, with no memory: it may
/// be what ran out.
void markShortage(CXError& error) noexcept {
    // Clears first whatever the failed call may have left, so that the level and code set next
    // stand alone.
    error.Reinitialise();
    error.SetNiveau(ENiveauErreur::Erreur);
    error.Champs().code = EErreur::MemoireInsuffisante;
}

/// Takes what the writer gives, and refuses nothing.
struct TextOutput final : ISortieXML {
    // Cleared and not replaced between runs: the buffer grown by the plain first run stays with
    // the string, so later runs append without asking for memory, and the shortages felt are the
    // writer's own.
    std::string text;
    // Being noexcept, it would end the program if the append threw; the catch turns that into the
    // refusal that the interface has for it.
    bool bAjoute(std::string_view bytes) noexcept override {
        try {
            text += bytes;
            return true;
        } catch (...) {
            return false;
        }
    }
};

/// Keeps the layout that it is given.
struct LayoutAnswer final : CObjetRefCompte<IEcouteurMiseEnPageHTML> {
    // Stays null until an answer comes, so that a case can tell a request that was never answered,
    // or answered with null, from one that gave a layout.
    Ref<IMiseEnPageHTML> layout;
    void vSetMiseEnPage(Ref<IMiseEnPageHTML> given) override { layout = std::move(given); }
};

/// Counts what the XML parser gives, and takes no memory.
struct CountingCallbacks final : IRappelsXML {
    size_t events = 0;
    void DebutElement(const STNomXML&) noexcept override { ++events; }
    void FinElement() noexcept override { ++events; }
    void DeclarationEspaceNoms(std::string_view, std::string_view) noexcept override { ++events; }
    void Attribut(const STNomXML&, std::string_view) noexcept override { ++events; }
    void Caracteres(std::string_view) noexcept override { ++events; }
    void Erreur(std::string_view) noexcept override { ++events; }
};

/// Namespaces, which the parser notes until their element comes, and text enough for expat to grow its buffers.
const std::string kXml =
    R"(<w:a xmlns:w="urn:w" xmlns:x="urn:x" w:b="1"><x:c>)" + std::string(3000, 't') + "</x:c></w:a>";

/// Counts what the RTF parser gives, and takes no memory.
struct CountingTarget final : ICibleParseur {
    size_t texts = 0, paragraphs = 0;
    void vAjouteTexte(std::u16string_view, STStyleAnalyse) noexcept override { ++texts; }
    void vNouveauParagraphe() noexcept override { ++paragraphs; }
};

/// A module that carries two files, whose names and contents a string holds outside itself.
struct ModuleFiles final : IInstanceModule {
    // The bytes of the resource: a 32-bit count, then for each file its name and its contents,
    // each led by its own 32-bit size, with no padding and no terminator. With names of 54 and 19
    // characters and contents of 300 bytes, that is 4 + (4 + 54 + 4 + 300) + (4 + 19 + 4 + 300) =
    // 693 bytes.
    std::vector<uint8_t> resource;
    ModuleFiles() {
        // Appends one sized block. The size goes in as it lies in memory, in the byte order of the
        // machine that runs the test.
        const auto add = [&](std::string_view bytes) {
            const auto size = static_cast<uint32_t>(bytes.size());
            resource.insert(resource.end(), reinterpret_cast<const uint8_t*>(&size),
                            reinterpret_cast<const uint8_t*>(&size) + sizeof size);
            resource.insert(resource.end(), bytes.begin(), bytes.end());
        };
        // Has to match the number of names in the loop below, as the blocks that follow carry no
        // end mark.
        const uint32_t count = 2;
        // `assign` starts the resource with the four bytes of the count; the blocks are then
        // appended behind it.
        resource.assign(reinterpret_cast<const uint8_t*>(&count), reinterpret_cast<const uint8_t*>(&count) + 4);
        for (const char* name : {"a library whose name a string holds outside itself.zvl", "another library.zvl"}) {
            add(name);
            add(std::string(300, 'x'));
        }
    }
    // Answers the same bytes whatever name and number are asked for. The span points into
    // `resource`, so this object must outlive those who read it, and the vector must not change
    // meanwhile.
    std::span<const uint8_t> vGetRessource(std::u16string_view, uint32_t) const override { return resource; }
};

/// The locale identifier of English as spoken in the United States.
constexpr uint32_t kUsEnglish = 0x409;

// Two paragraphs with a tab, a line break, a bold group and an italic one. The RTF parser's case,
// the package made by savedPackage and the case that loads a document all read it.
constexpr std::string_view kRtf = R"({\rtf1 one\tab two\line {\b three}\par {\i four}\par})";

/// A text of the host, which none stands for a shortage of.
bool told(const TexteHote& text, CXError& error) {
    // `told({}, error)` is how the cases below turn a null or empty answer into a shortage: `{}`
    // holds no text, so the error is marked and false comes back, which is then the case's own
    // answer.
    if (!text) markShortage(error);
    return text.has_value();
}

/// A case changed, or left as it was with the shortage told.
bool changed(bool done, const CXString& text, std::u16string_view before, CXError& error) {
    // A failed change is held to all or nothing: the text must still equal `before`, with no part
    // of it changed. After a success the new text is not compared.
    if (!done) {
        EXPECT_EQ(text.Vue(), before) << "a case change that failed changed the text";
        markShortage(error);
    }
    return done;
}

/// What a field's switches make of its result, in French: none when it cannot be had.
std::optional<std::string> fieldText(std::u16string_view switches,
                                     const std::function<ResultatChamp(CFormatResultat&)>& compute) {
    // The parameters, the language services and the format are built anew in each call, so that
    // the memory they take is refused in turn as well, and nothing found by an earlier run is at
    // hand.
    STParametresChamp parameters;
    // Holds in the refused runs too: a shortage while the switches are read has to be thrown,
    // since an answer of false would say that the switches are invalid.
    EXPECT_TRUE(bLitParametresChamp(switches, parameters));
    CServicesLangues services;
    CFormatResultat format(parameters, u"fr-FR", services);
    const ResultatChamp result = compute(format);
    // The conversion to UTF-8 takes memory too, and its std::bad_alloc goes out to the caller like
    // that of the computation.
    return result ? std::optional(sVersUTF8(sTexteDe(*result))) : std::nullopt;
}

/// The result that a field's switches give with memory to spare, which is to be `expected`; when memory runs out, that
/// result or a shortage thrown. A result that is none, or another, would be a shortage taken for a result that
/// cannot be had.
ServiceCall fieldResult(const char* what, std::u16string_view switches, const std::string& expected,
                        std::function<ResultatChamp(CFormatResultat&)> compute) {
    // Checked while the table is being built, before a sweep begins, so that a wrong expected text
    // shows as such, with both texts in the message.
    EXPECT_EQ(fieldText(switches, compute), expected) << what;
    // The lambda keeps copies of `expected` and `compute`, as it outlives this call; `switches` is
    // a view, and has to be given a text that lasts as long, such as a literal. None compares
    // unequal to `expected`, so a result that is missing makes the case answer false with no
    // shortage in the error, which the check refuses.
    return {what, [] {}, [=](CXError&) { return fieldText(switches, compute) == expected; }, true};
}

/// The size of the devices that the drawing cases paint on.
constexpr CXSize kCanvas{40, 30};
using Pixels = std::array<RGBQUAD, kCanvas.largeur * kCanvas.hauteur>;

/// Every kind of figure that the library draws, a text and a picture, clipped and transformed, so that a shortage in
/// any of them loses something from the picture. The paths are made beforehand, and take no memory here.
struct Figures {
    // `clip` is an ellipse in a box of 36 by 26, and `curve` a Bézier line across its middle.
    CPath clip, curve;
    CStylo dashes = CStylo::Plein(0xFF0000, 2);

    // Runs once, before the sweeps, so that building the paths is not among the allocations
    // refused while drawing.
    Figures() {
        clip.AjouteArc(0, 0, 36, 26, 0, 360);
        curve.AjouteBezier({2, 14}, {10, 26}, {20, 4}, {36, 14});
        dashes.style = EStyleTrait::Tirets;
    }

    // The drawing calls give no answer that is looked at here, so a figure lost to a shortage
    // shows in the pixels, or in what the device tells when its picture is asked for. The
    // reference and the refused runs go through this same function, which is what makes their
    // pixels comparable.
    void draw(IPeintre& painter, const IImagePNT& picture, const IPolice& font) const {
        // Paired with RestaureState at the end, so that the shift and the clip do not stay on a
        // painter that belongs to the caller.
        painter.SauveState();
        // Shifted by one, the clip of 36 by 26 reaches 37 and 27, which is still inside the device
        // of 40 by 30.
        painter.vComposeTransforme(CMatrice::Translation(1, 1));
        painter.vClipPath(clip, EClippingMode::Intersection);
        painter.vRemplitRectangle(CBrosse(kCouleurNoire), nullptr, {2, 2, 10, 8});
        painter.vRemplitEllipse(CBrosse(0x0000FF), nullptr, {14, 2, 10, 8});
        painter.vRemplitRectangleArrondi(CBrosse(0x00FF00), nullptr, {26, 2, 10, 8}, 4);
        painter.vDessinePath(dashes, curve);
        painter.vDessineImageStyle(picture, CStyleImage(), CRectF{2, 16, 12, 10});
        painter.vDessineTextePNT(u"Wg", font, CBrosseTexte{kCouleurNoire}, nullptr, {16, 14, 20, 14}, 0);
        painter.RestaureState();
    }
};

/// What a painter's device holds; reading it takes no memory.
void readPixels(IPeintre& painter, Pixels& pixels) {
    // Pixels are laid out row by row: {5, 2} goes to 2 * 40 + 5 = 85, and the last one, {39, 29},
    // to 1199.
    for (int32_t y = 0; y < kCanvas.hauteur; ++y) {
        for (int32_t x = 0; x < kCanvas.largeur; ++x) painter.vbGetPixel({x, y}, pixels[y * kCanvas.largeur + x]);
    }
}

// Compares all 1200 pixels byte for byte, with no tolerance, so the two pictures must come from
// the same component, at the same size and with the same font. `sizeof a` is that of the whole
// array, as `a` is a reference to it and not a pointer.
bool samePixels(const Pixels& a, const Pixels& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

/// A package with a paragraph, as bytes.
CXBuffer savedPackage() {
    // Goes the whole way from RTF text to a saved package, with memory to spare. The checks are
    // EXPECT because ASSERT returns without a value, which a function that returns bytes cannot
    // do.
    const Ref<CPaquetDocx> package = Cree<CPaquetDocx>();
    CXError error;
    CXBuffer bytes;
    EXPECT_TRUE(ChargeDocumentTexte(*package, kRtf, error));
    EXPECT_TRUE(package->bEnregistreTampon(bytes, error, u""));
    return bytes;
}

// The locals up to the table are made with memory to spare and shared by the cases, whose lambdas
// take them by reference; they must therefore be declared before the table and live until the loop
// is over. What a run changes is made again in its preparation, and what stays the same is made
// once here.
TEST(HostServices, TellAShortageAndThrowNothingIntoTheLibrary) {
    TextOutput output;
    CountingTarget target;
    CountingCallbacks callbacks;
    // The service is a temporary that ends with this statement; the parser made by it is kept, and
    // serves all runs of its case.
    const Ref<IParseur> parser = dynamic_cast<IFabriqueParseur&>(*host::makeParserService()).vpiCreeParseur();
    const CXBuffer entry(EnOctets(std::string(5000, 'a') + "\u00e9"));
    // Saved once, and read both as a zip archive and as a package.
    const CXBuffer packaged = savedPackage();
    Ref<FailingStream> stream;
    Ref<IArchiveZip> archive;
    Ref<CPaquetDocx> package;
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    Ref<IPeripheriqueDessin> device;
    Ref<IPeintre> vectorPainter, painter;
    Ref<IPolice> font;
    const Ref<IContexteDessinateurHTML> richText = host::newRichTextContext();
    const Ref<IUtilHTML> html = host::makeHtmlService();
    const Ref<host::SpellingService> spelling = Cree<host::SpellingService>();
    // The first word checked makes the service read its dictionary, so the later case of a checked
    // word feels the shortages of the check and not those of the reading. None is not equal to
    // false, so a dictionary that could not be read fails here.
    ASSERT_EQ(spelling->bVerifieMot(kUsEnglish, u"wrng"), false) << "the dictionary is read with memory to spare";
    // Registered by address with the service in `listened`, and declared before it, so that the
    // service goes first when the test ends.
    struct : IEcouteurCorrecteur {
        void Reverifie() noexcept override {}
    } checker;
    Ref<host::SpellingService> listened;
    // One style for two cases: its declarations alone, and the rules of a page that uses it. The
    // long name and the free CSS give both some text to build.
    const Ref<CStyleVisuelNomme> named = Cree<CStyleVisuelNomme>();
    named->identite.nom = u"a style whose name a string holds outside itself";
    named->style.graisse = EGraisseCSS::Grasse;
    named->style.cssLibre = u"margin-top: 12pt; margin-bottom: 6pt; text-indent: 1em";
    Ref<IDocumentHTML> richDocument;
    Ref<LayoutAnswer> answer;
    const Ref<IGestionnaireUnicode> unicode = host::makeUnicodeService();
    const Ref<IServiceCasse> german = unicode->piGetServiceCasse("de\tDE");
    // The French formatter is had once, so that the cases of names, separators and numbers refuse
    // what those calls take and not what making the formatter takes.
    const Ref<IFormateurLangue> french = unicode->piGetFormateurLangue("fr\tFR");
    // 62 code units, far more than a string keeps inside itself. The two sharp s become two
    // letters each in Unicode's full capitals, so a change of case may need more room than the
    // text has.
    const std::u16string words = u"eine stra\u00dfe, die eine Zeichenkette au\u00dferhalb ihrer selbst h\u00e4lt";
    // Made again before each run of the formatter's case, so that the formatter is asked of a
    // service that has not given one yet.
    Ref<IGestionnaireUnicode> fresh;
    CXString text;
    const CXBuffer png = pngBytes();
    Ref<IImagePNT> picture;
    std::optional<CAtlasIcones> atlas;
    Ref<CMarqueurCarte> marker;
    Ref<CDiagImage> diagramImage;
    // A Saturday, in the afternoon and with a minute below ten: with `h 'h' mm am/pm` 14:05 has to
    // come out as 2 h 05 PM, and the month as août, which is not plain ASCII.
    const STDateHeure moment = STDateHeure::De(2024, 8, 17, 14, 5, 9);
    // What the figures make with memory to spare.
    const Figures figures;
    Pixels drawn{}, whole{};
    {
        // The device is a temporary here; the painter is what is kept, and the pixels are read
        // back through it.
        const Ref<IPeintre> reference =
            drawing->vpiCreePeripherique(kCanvas, EGenrePeripherique::Image, 0, nullptr)->vpiCreePeintre();
        const Ref<IPolice> described = reference->vpclCreePolice();
        // Has to stay the same face and size as in the case of the drawing on a device, or the
        // letters would differ and each run would seem to have lost something.
        described->SetDescription({.nom = u"Arial", .taille = 12}, nullptr);
        figures.draw(*reference, *ChargeImageDessin(CValeurVM::BufferPartage(png)), *described);
        readPixels(*reference, whole);
    }
    // Counts up with each preparation of the font's description, so that the names differ: `A face
    // that is not installed 1`, then 2, and so on. A name used twice might be answered from what
    // an earlier look-up kept.
    size_t faces = 0;
    CDescPolice face;

    // A list whose label is an ordinal in words, which the host writes; its Unicode component is made again before
    // each run, so that the run asks it for the language's formatter.
    const Ref<CPaquetDocx> listed =
        Docx(R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>)"
             R"(<w:rPr><w:lang w:val="en-US"/></w:rPr></w:pPr></w:p>)")
            .with(ETypeElement::PartieNumbering,
                  R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>)"
                  R"(<w:numFmt w:val="ordinalText"/><w:lvlText w:val="%1"/></w:lvl></w:abstractNum>)"
                  R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)")
            .open();
    // A reference into `listed`, which must stay open as long as the cases run. The document above
    // has a single paragraph, so the first one found is the numbered one.
    CElementW_p& numbered =
        *listed->pclGetPartie<CPartieDocx_document>()->pclGetCorps()->pclChercheEnfant<CElementW_p>();
    // Optional so that the replacement can be ended and made again between runs, and ended for
    // good after the loop.
    std::optional<ReplacedComponent<IGestionnaireUnicode>> ownUnicode;
    const host::LocaleService locale;
    Ref<host::CompiledLibraries> libraries;
    const ModuleFiles moduleFiles;
    // Holds the address of `moduleFiles`, which is why that is a named local declared before it.
    // The name and the number have no effect here, as ModuleFiles answers the same bytes for
    // whatever it is asked.
    const STRessourceBibliotheque libraryResource{&moduleFiles, u"RT_ZVL", 11002, nullptr};

    // The whole table is built before the loop starts, so the five field cases have each computed
    // their result once by then, with memory to spare. A row that ends in `true` may throw its
    // shortage; the others have to answer it.
    const ServiceCall cases[] = {
        {"the XML writer", [&] { output.text.clear(); },
         [&](CXError& error) {
             const Ref<IEcrivainXML> writer = host::XmlService().piCreeEcrivain(output);
             // No writer at all can be nothing but a shortage here, as the output has not been
             // used yet.
             if (!writer) {
                 markShortage(error);
                 return false;
             }
             // The chain stops at the first step that fails, so the writer is asked about memory
             // in the state in which that step left it.
             const bool written = writer->bDebutDocument() && writer->bDebutElement("document", "w") &&
                                  writer->bDeclareEspaceNoms("w", "urn:w") &&
                                  writer->bAttribut("name", "a value that a string holds outside itself", "w") &&
                                  writer->bTexte(u"a text \u00e9 that a string holds outside itself") &&
                                  writer->bFinElement() && writer->bFinDocument();
             // The error is marked when the writer itself says that memory ran out. A failure that
             // it puts down to something else leaves the error unmarked, and the check then
             // reports the case.
             if (!written && writer->bAManqueDeMemoire()) markShortage(error);
             return written;
         }},
        {"the XML parser", [&] { callbacks = {}; },
         [&](CXError& error) { return host::XmlService().bAnalyse(kXml, callbacks, error); }},
        {"the RTF parser", [&] { target = {}; },
         [&](CXError& error) { return parser->vbAnalyse(kRtf, target, error); }},
        {"a zip archive written",
         [&] {
             // A new stream and a new archive for each run: the one before may have stopped
             // halfway through an entry.
             stream = Cree<FailingStream>();
             archive = host::ZipService().piCreeArchive();
         },
         [&](CXError& error) {
             // The error of the first step that fails is the one checked, as no later step runs to
             // write over it. The same bytes go in twice, with the flag set and then clear, so
             // that both of its ways are gone through.
             return archive->bCreeEnEcriture(error, *stream) &&
                    archive->bAjouteEntree(entry, true, u"word\\a part whose name a string holds outside itself.xml",
                                           error) &&
                    archive->bAjouteEntree(entry, false, u"word\\stored.xml", error) && archive->bTermine(error);
         }},
        {"a zip archive read",
         [&] {
             stream = Cree<FailingStream>(packaged.Vue());
             archive = host::ZipService().piCreeArchive();
         },
         [&](CXError& error) {
             CXBuffer bytes;
             if (!archive->bOuvreEnLecture(error, *stream)) return false;
             // Looked up with no error to tell: a shortage there would be an entry that is missing.
             const bool found = archive->bEntreeExiste(u"\\Word\\Document.xml") &&
                                archive->sGetNomEntree(u"/WORD/document.XML") == u"word/document.xml";
             // Expected in the refused runs as well, once the archive is open. The names asked for
             // differ from the stored `word/document.xml` in case, in their slashes and by a
             // leading separator, and must be matched without a shortage turning into a missing
             // entry.
             EXPECT_TRUE(found) << "an entry that the archive holds is not found";
             // Empty bytes with an answer of true count as a failure, so that a read cut short is
             // not taken for a good one.
             return found && archive->bLitEntree(error, u"word\\document.xml", bytes) && !bytes.Vue().empty();
         }},
        {"a picture of the drawing component", [] {},
         [&](CXError& error) { return drawing->vpiCreeImage(nullptr, &error) != nullptr; }},
        {"a device of the drawing component", [] {},
         [&](CXError& error) {
             return drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, &error) != nullptr;
         }},
        {"a device's painter",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
         },
         [&](CXError& error) {
             if (device->vpiCreePeintre()) return true;
             markShortage(error);
             return false;
         }},
        {"a device's picture",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
             // Something is painted first, so that the picture asked for is that of a device in
             // use.
             device->vpiCreePeintre()->vRemplitRectangle(CBrosse(kCouleurNoire), nullptr, {2, 2, 30, 20});
         },
         [&](CXError& error) { return device->vpiGetImage(&error) != nullptr; }},
        {"a painter's rich-text context",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
             painter = device->vpiCreePeintre();
         },
         [&](CXError& error) { return painter->vpiCreeContexteDessinateurHtml(&error) != nullptr; }},
        {"a drawing on a device",
         [&] {
             device = drawing->vpiCreePeripherique(kCanvas, EGenrePeripherique::Image, 0, nullptr);
             painter = device->vpiCreePeintre();
             font = painter->vpclCreePolice();
             font->SetDescription({.nom = u"Arial", .taille = 12}, nullptr);
             // Decoded in the preparation, so that the run refuses what drawing takes; decoding
             // has cases of its own.
             picture = ChargeImageDessin(CValeurVM::BufferPartage(png));
         },
         [&](CXError& error) {
             figures.draw(*painter, *picture, *font);
             // A picture that lacks what memory ran out for is never answered as if it were whole.
             readPixels(*painter, drawn);
             // Two ways to be right: no picture and a shortage told, or a picture whose pixels are
             // all there. A picture handed out with a figure missing makes this false with no
             // shortage in the error, and so fails the check.
             return device->vpiGetImage(&error) != nullptr && samePixels(drawn, whole);
         }},
        {"a font's description",
         [&] {
             device = drawing->vpiCreePeripherique(kCanvas, EGenrePeripherique::Image, 0, nullptr);
             font = device->vpiCreePeintre()->vpclCreePolice();
             // Ten points is the state that a refused description must leave in place; the new
             // face asks for 20, so the two cannot be mixed up.
             font->SetDescription({.nom = u"Arial", .taille = 10, .unite = EUniteTaillePolice::Points}, nullptr);
             // A face never asked for before, whose look-up takes memory each time.
             face = {.nom = CXString(u"A face that is not installed " + sDepuisUTF8(std::to_string(++faces))),
                     .secondNom = CXString(u"Arial"),
                     .taille = 20};
         },
         [&](CXError& error) {
             font->SetDescription(face, &error);
             // Asked with no error to tell. Once the description has been taken, the size must
             // come out as 20; another value would make the case false with a clean error, and
             // fail it.
             const STMetriquesPolice metrics = font->GetMetriques(nullptr);
             if (error.bEnErreur()) {
                 // Looked at after a refusal: the font must still be the one of 10 points, not one
                 // that took part of the new face.
                 EXPECT_EQ(font->dGetTaillePoints(), 10) << "a description that ran short changed the font";
                 return false;
             }
             return metrics.taille == 20;
         }},
        {"a painter's font",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
             painter = device->vpiCreePeintre();
         },
         [&](CXError& error) { return painter->vpclCreePolice() != nullptr || told({}, error); }},
        {"a shaped line",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
             painter = device->vpiCreePeintre();
             font = painter->vpclCreePolice();
         },
         [&](CXError& error) {
             return painter->vpiAnalyseDessinTexte(*font, words, kAnalyseTexteCourant) != nullptr || told({}, error);
         }},
        {"a laid out text",
         [&] {
             device = drawing->vpiCreePeripherique({40, 30}, EGenrePeripherique::Image, 0, nullptr);
             painter = device->vpiCreePeintre();
             font = painter->vpclCreePolice();
         },
         [&](CXError& error) {
             // Handed over by address, so it has to be a named local that lasts through the call.
             const CSizeF room{100, 100};
             return painter->vpiAgenceTexte(words, *font, nullptr, &room) != nullptr || told({}, error);
         }},
        {"a vector painter", [] {},
         [&](CXError& error) {
             return drawing->vpiCreeSurfaceVectorielle({0, 0, 40, 30}, &error) != nullptr;
         }},
        {"a vector drawing",
         [&] {
             vectorPainter = drawing->vpiCreeSurfaceVectorielle({0, 0, 40, 30}, nullptr);
             vectorPainter->vRemplitRectangle(CBrosse(kCouleurNoire), nullptr, {2, 2, 30, 20});
         },
         [&](CXError& error) { return vectorPainter->vpiGetDessin(&error) != nullptr; }},
        {"a picture read", [&] { picture = drawing->vpiCreeImage(nullptr, nullptr); },
         [&](CXError& error) { return picture->vbChargeMemoire(png.Vue(), &error); }},
        {"a picture encoded", [&] { picture = ChargeImageDessin(CValeurVM::BufferPartage(png)); },
         [&](CXError& error) {
             CXBuffer bytes;
             return picture->vbEncode({}, bytes, &error);
         }},
        {"a formatted text's document", [] {},
         [&](CXError& error) {
             if (richText->vpiCreeDocument("<b>bold</b> and <i>italic</i> text", "color: red")) return true;
             markShortage(error);
             return false;
         }},
        {"a formatted text's layout", [&] { richDocument = richText->vpiCreeDocument("<b>bold</b> text", ""); },
         [&](CXError& error) {
             if (richDocument->vpiMetEnPage({200, 80})) return true;
             markShortage(error);
             return false;
         }},
        {"a formatted text's layout asked for",
         [&] {
             richDocument = richText->vpiCreeDocument("<b>bold</b>", "");
             answer = Cree<LayoutAnswer>();
         },
         [&](CXError& error) {
             // The layout comes through the listener, and is looked for as soon as this call
             // returns, so it has to be given before then. The listener is new for each run, so
             // that a layout from an earlier one cannot stand in for it.
             richDocument->vDemandeMiseEnPage({200, 80}, *answer);
             if (answer->layout) return true;
             markShortage(error);
             return false;
         }},
        {"a class name for the page", [] {},
         [&](CXError& error) {
             // The spaces and braces cannot stand as they are in a CSS class name, so the service
             // has to build a longer text than it was given.
             return html->vGetRenduCSS().vsNomDeClasse(u"a style { whose name } needs escapes").has_value() ||
                    told({}, error);
         }},
        {"a style's declarations", [] {},
         [&](CXError& error) { return html->vGetRenduCSS().vsRendStyle(named->style).has_value() || told({}, error); }},
        {"the rules of the page's styles", [] {},
         [&](CXError& error) {
             // The same style twice gives the service a list of more than one entry, the second
             // with a name that it has already met.
             return html->vGetRenduCSS().vsRendRegles(std::array{named, named}).has_value() || told({}, error);
         }},
        {"a word checked", [] {},
         [&](CXError& error) {
             const std::optional<bool> correct =
                 spelling->bVerifieMot(kUsEnglish, u"a word that a string holds outside itself, misspeled");
             return correct == false || told({}, error);
         }},
        {"a checker that listens",
         [&] {
             // Takes the listener off the service of the run before, whether or not that run got
             // as far as adding it, before the service is let go. On the first preparation there
             // is none yet.
             if (listened) listened->RetireEcouteur(checker);
             listened = Cree<host::SpellingService>();
         },
         [&](CXError& error) { return listened->bAjouteEcouteur(checker) || told({}, error); }},
        {"the case service", [] {},
         [&](CXError& error) { return unicode->piGetServiceCasse("tr\tTR") != nullptr || told({}, error); }},
        {"the language formatter", [&] { fresh = host::makeUnicodeService(); },
         [&](CXError& error) { return fresh->piGetFormateurLangue("de\tCH") != nullptr || told({}, error); }},
        {"capitals", [&] { text = CXString(words); },
         [&](CXError& error) { return changed(german->bEnMajuscules(text), text, words, error); }},
        {"small letters", [&] { text = CXString(words); },
         [&](CXError& error) { return changed(german->bEnMinuscules(text), text, words, error); }},
        {"a title", [&] { text = CXString(words); },
         [&](CXError& error) { return changed(german->bEnTitre(text, EModeTitre::ChaqueMot), text, words, error); }},
        {"a day's name", [] {},
         [&](CXError& error) { return told(french->sGetNomJour(4, false, ECasseLangue::Majuscules), error); }},
        {"a month's name", [] {},
         [&](CXError& error) { return told(french->sGetNomMois(8, true, ECasseLangue::Initiale), error); }},
        {"the half of a day", [] {},
         [&](CXError& error) { return told(french->sGetTexteDemiJournee(false, ECasseLangue::Usuelle), error); }},
        {"the decimal separator", [] {}, [&](CXError& error) { return told(french->sGetSeparateurDecimal(), error); }},
        {"the thousands separator", [] {},
         [&](CXError& error) { return told(french->sGetSeparateurMilliers(), error); }},
        {"a number in words", [] {},
         [&](CXError& error) {
             return told(french->sGetTexteNombre(1234567, EGenreNombre::CardinalEnLettres, ECasseLangue::Usuelle),
                         error);
         }},
        {"a date's pattern", [] {},
         [&](CXError& error) {
             return told(french->sGetMotifDateHeure(EStyleDateHeure::Long, EStyleDateHeure::Court), error);
         }},
        fieldResult("a field's text in capitals", uR"(\* Upper)", "UN TEXTE QU'UNE CHAÎNE TIENT HORS D'ELLE",
                    [](CFormatResultat& format) {
                        return format.bTexteVersMorceaux(u"un texte qu'une cha\u00eene tient hors d'elle");
                    }),
        fieldResult("a field's date", uR"(\@ "dddd d MMMM yyyy, h 'h' mm am/pm")", "samedi 17 août 2024, 2 h 05 PM",
                    [&](CFormatResultat& format) { return format.bAppliqueImageDate(moment, true, true); }),
        fieldResult("a field's date in the language's own form", u"", "17/08/2024 14:05:09",
                    [&](CFormatResultat& format) { return format.bAppliqueImageDate(moment, true, true); }),
        fieldResult("a field's number in words", uR"(\* CardText)", "mille deux cent trente-quatre",
                    [](CFormatResultat& format) { return format.bValeurVersTexte(1234); }),
        fieldResult("a field's number with separators", uR"(\# 0,00)", "1234567,00",
                    [](CFormatResultat& format) { return format.bValeurVersTexte(1234567); }),
        {"a list's label in words",
         [&] {
             // Ends the old replacement before the new service is made: emplace alone would
             // evaluate its argument, and so call makeUnicodeService, while the old one still
             // stood.
             ownUnicode.reset();
             ownUnicode.emplace(host::makeUnicodeService());
         },
         [&](CXError&) {
             // New counters for each run, so that the paragraph is counted from the start each
             // time: a start of 1 written as `ordinalText` in English makes `%1` into `first`.
             // Counters that were kept would move on to the next number.
             CCompteursNumerotation counters;
             const std::optional<STEtiquetteListe> label = CompteEtEtiquette(numbered, counters);
             // A label that is none or has another text answers false, and as this case marks no
             // error, the check reports it. The shortage has to be thrown.
             return label && label->texte == u"first";
         },
         true},
        {"a picture for a drawing", [] {},
         [&](CXError&) { return ChargeImageDessin(CValeurVM::BufferPartage(png)) != nullptr; }, true},
        {"a picture rasterised", [&] { picture = ChargeImageDessin(CValeurVM::BufferPartage(png)); },
         [&](CXError& error) {
             return picture->vpiRasterise({40, 30}, &error) != nullptr;
         }},
        {"a picture copied", [&] { picture = ChargeImageDessin(CValeurVM::BufferPartage(png)); },
         [&](CXError& error) { return picture->vpiCopie() != nullptr || told({}, error); }},
        {"an icon of the module's sheet", [&] { atlas.emplace(); },
         [&](CXError&) { return atlas->pclChargeIconeAtlas(1) != nullptr; }, true},
        {"a marker's picture from an Image", [&] { picture = ChargeImageDessin(CValeurVM::BufferPartage(png)); },
         [&](CXError& error) {
             const auto value = Cree<CImage>();
             value->SetSource(picture);
             STImageMarqueur marker;
             // A conversion that answers true must also have given a picture: true with none would
             // be a shortage passed over in silence.
             return bConvertitValeurImage(CValeurVM::Objet(value.get(), ETypeVM::Image), {nullptr, error}, marker) &&
                    marker.image != nullptr;
         },
         true},
        {"a marker's picture from bytes", [&] { marker = Cree<CMarqueurCarte>(); },
         [&](CXError& error) {
             // Gives no answer of its own, so the error is asked first, and then the marker for
             // its picture. A marker left without one and without an error fails the check.
             marker->SetImage(CValeurVM::BufferPartage(png), {nullptr, error});
             return !error.bEnErreur() && marker->vpiGetImage() != nullptr;
         },
         true},
        {"a marker's picture from an Image's bytes", [] {},
         [&](CXError& error) {
             const auto value = Cree<CImage>();
             // Here the Image is given bytes and no picture, so the picture has to be decoded from
             // them on the way to the marker.
             value->SetOctets(png);
             STImageMarqueur marker;
             return bConvertitValeurImage(CValeurVM::Objet(value.get(), ETypeVM::Image), {nullptr, error}, marker) &&
                    marker.image != nullptr;
         },
         true},
        {"a diagram image's picture",
         [&] {
             // A copy takes the bytes, and decodes them on first need.
             const auto source = Cree<CDiagImage>();
             source->RemplaceImage(png);
             diagramImage = Cree<CDiagImage>();
             diagramImage->vCopieElement(*source);
         },
         [&](CXError&) { return diagramImage->pclGetImageDecodee() != nullptr; }, true},
        {"a picture value's bytes", [&] { picture = ChargeImageDessin(CValeurVM::BufferPartage(png)); },
         [&](CXError&) {
             CImage value;
             value.SetSource(picture);
             // The value was given a picture and no bytes, so it has to produce them. Empty bytes
             // count as a failure, as they would pass for an image that has none.
             return value.bCharge(nullptr) && !value.GetOctets().empty();
         },
         true},
        {"a package saved", [&] { package = Cree<CPaquetDocx>(); },
         [&](CXError& error) {
             CXBuffer bytes;
             return package->bNouveau(error) && package->bEnregistreTampon(bytes, error, u"");
         },
         true},
        {"a package opened", [&] { package = Cree<CPaquetDocx>(); },
         [&](CXError& error) { return package->bOuvreTampon(packaged.Vue(), error, u"", nullptr); }, true},
        {"an RTF text read", [&] { package = Cree<CPaquetDocx>(); },
         [&](CXError& error) { return ChargeDocumentTexte(*package, kRtf, error); }, true},
        {"texts compared", [] {},
         [&](CXError& error) {
             // Long enough that their wide forms take memory.
             const int32_t order = locale.nCompareLocaleA(kLocaleFrancais, kCompareSouple, "un \xe9t\xe9 de plus", -1,
                                                          "un ete de plus", -1);
             // The comparison answers by a number, one of which stands for a shortage. Any other
             // answer but 0 leaves the error unmarked, so a shortage told as `less` or `greater`
             // is caught.
             if (order == kLocaleManqueMemoire) markShortage(error);
             return order == 0;
         }},
        {"texts alike but for case compared", [] {},
         [&](CXError& error) {
             // Found alike without case and accents, they are told apart by their folded copies.
             const std::u16string_view a = u"Un \u00c9t\u00e9 de plus", b = u"un \u00e9t\u00e9 DE PLUS";
             const int32_t order =
                 locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, a.data(), static_cast<int32_t>(a.size()),
                                       b.data(), static_cast<int32_t>(b.size()));
             if (order == kLocaleManqueMemoire) markShortage(error);
             return order == 0;
         }},
        {"a text mapped", [] {},
         [&](CXError& error) {
             // The 62 code units of `words` fit, even if both sharp s were written as two letters:
             // 62 + 2 = 64. The length is passed, so no terminator needs room.
             std::array<char16_t, 64> out{};
             const int32_t length = locale.nMappe(kLocaleFrancais, kMappeMajuscules, words.data(),
                                                  static_cast<int32_t>(words.size()), out.data(), out.size());
             if (length == kLocaleManqueMemoire) markShortage(error);
             return length > 0;
         }},
        {"a module's files registered", [&] { libraries = Cree<host::CompiledLibraries>(); },
         [&](CXError& error) { return libraries->vbEnregistreBibliotheque({.ressource = &libraryResource}, &error); }},
    };
    for (const ServiceCall& c : cases) expectShortagesTold(c);
    ownUnicode.reset();
    // `listened` is set by then, as each case is prepared at least once. The listener is a local
    // of this test, so it is taken off before it ends.
    listened->RetireEcouteur(checker);
}

// A dictionary that memory ran out for as it was read is read again by the next word: it is never taken for one that
// does not exist, which would take every word for right.
TEST(HostServices, ReadTheSpellingDictionaryAgainAfterAShortage) {
    // Counts the allowances that did run out, so that the test cannot pass by having had memory
    // enough each time.
    size_t felt = 0;
    // Tenfold steps stop the reading at very different points, from the first allocation to far
    // into the dictionary.
    for (const size_t allowed : {size_t{0}, size_t{1}, size_t{10}, size_t{100}, size_t{1'000}, size_t{10'000}}) {
        // A new service for each allowance, as one that has read its dictionary would have nothing
        // left to read.
        const Ref<host::SpellingService> spelling = Cree<host::SpellingService>();
        std::optional<bool> correct;
        bool shortage = false;
        {
            // Confined to the block, so that the expectations below, whose messages take memory,
            // run after it has ended.
            const MemoryShortage refused(allowed);
            correct = spelling->bVerifieMot(kUsEnglish, u"wrng");
            shortage = refused.felt();
        }
        // The word was checked within this allowance, so it says nothing about a shortage.
        if (!shortage) continue;
        ++felt;
        // None and false are both accepted here. True is not: it is what a missing dictionary
        // would answer for a misspelt word.
        EXPECT_NE(correct, true) << allowed << " allowed";
        // The same service is asked again, not a new one: it must have kept no mark that the
        // dictionary is missing or already read.
        EXPECT_EQ(spelling->bVerifieMot(kUsEnglish, u"wrng"), false) << allowed << " allowed, once memory is back";
    }
    EXPECT_GT(felt, 0u);
}

// Once its output has refused its bytes, the writer writes nothing more: the work that it would still do could run out
// of memory, and have the refusal taken for a shortage.
TEST(HostServices, TheXmlWriterKeepsARefusedOutputForWhatStoppedIt) {
    struct Refusing final : ISortieXML {
        bool bAjoute(std::string_view) noexcept override { return false; }
    } output;
    const Ref<IEcrivainXML> writer = host::XmlService().piCreeEcrivain(output);
    // The start and the long text are both accepted though the output takes nothing; the refusal
    // has to be known by the time the element is ended. ASSERT is used because the rest of the
    // test rests on that state.
    ASSERT_TRUE(writer->bDebutElement("a", ""));
    ASSERT_TRUE(writer->bTexte(std::string(70'000, 'x')));
    ASSERT_FALSE(writer->bFinElement());
    // Made before the shortage begins, as its 100 code units take memory of their own.
    const std::u16string text(100, u'y');
    bool written = true, felt = true;
    {
        // Refuses from the first allocation on, so `felt` shows whether one was so much as tried.
        const MemoryShortage none(0);
        // With `||` the next call is made when the one before answered false, so all three are
        // tried as long as the writer refuses; one that succeeds makes `written` true.
        written = writer->bDebutElement("b", "") || writer->bTexte(text) || writer->bFinElement();
        felt = none.felt();
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(felt) << "the writer went on working";
    // The cause must still be the output's refusal: a caller that asks this would otherwise report
    // a lack of memory for a stream that would not take the bytes.
    EXPECT_FALSE(writer->bAManqueDeMemoire());
}

}  // namespace
}  // namespace zo::test
