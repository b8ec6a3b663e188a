// fuzz/docx_package.cpp: a DOCX opened as a user's document is, shown as text, HTML and pages, copied and saved.
//
// A mutated archive would seldom get past its checksums, so an input is the entries themselves, which are zipped here:
// names and contents in turn, with a form feed between them.
#include <map>

#include "abi/host_zip.h"
#include "document/document.h"
#include "fuzz/support/target.h"
#include "host/controls/document_control.h"
#include "module/components.h"
#include "ooxml/package/package.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"

namespace zo::fuzz {
namespace {

// The four gaps all take the same prefix, kWord in seeds(), which gives for instance a type ending
// in "wordprocessingml.styles+xml".
constexpr std::string_view kTypes = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Override PartName="/word/document.xml" ContentType="%sdocument.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="%sstyles+xml"/>
<Override PartName="/word/numbering.xml" ContentType="%snumbering+xml"/>
<Override PartName="/word/header.xml" ContentType="%sheader+xml"/></Types>)";

// The names in here have to agree with the other parts: style "A" is in kStyles, list 1 in
// kNumbering, and "header" is the identifier that relationships() gives the header. The link
// points to the bookmark "m" of the same paragraph. The cell spans two columns of a grid that
// declares one, so the layout meets a table that disagrees with itself.
constexpr std::string_view kBody = R"(<w:body>
<w:p><w:pPr><w:pStyle w:val="A"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr><w:ind w:left="720"/></w:pPr>
<w:bookmarkStart w:id="1" w:name="m"/><w:r><w:rPr><w:b/><w:sz w:val="24"/><w:color w:val="FF0000"/></w:rPr><w:t>a</w:t>
<w:tab/><w:br w:type="page"/></w:r><w:bookmarkEnd w:id="1"/><w:hyperlink w:anchor="m"><w:r><w:t>b</w:t></w:r>
</w:hyperlink><w:r><w:fldChar w:fldCharType="begin"/><w:instrText>PAGE</w:instrText><w:fldChar w:fldCharType="end"/>
</w:r></w:p>
<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/></w:tblPr><w:tblGrid><w:gridCol w:w="900"/></w:tblGrid><w:tr><w:tc>
<w:tcPr><w:gridSpan w:val="2"/><w:vMerge w:val="restart"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>
<w:sectPr><w:headerReference w:type="default" r:id="header"/><w:pgSz w:w="11906" w:h="16838"/><w:cols w:num="2"/>
</w:sectPr></w:body>)";

// "A" is based on "B", which comes after it, so a style has to be found whatever the order of the
// definitions.
constexpr std::string_view kStyles = R"(<w:style w:type="paragraph" w:styleId="A"><w:basedOn w:val="B"/></w:style>
<w:style w:type="paragraph" w:styleId="B" w:default="1"><w:name w:val="Normal"/><w:rPr><w:i/></w:rPr></w:style>)";

// A paragraph names list 1, which leads to the abstract list 0, where the level's format is.
constexpr std::string_view kNumbering = R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>
<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";

// Wraps the content in its root element and declares both prefixes there, as the constants above
// use them without declaring them. A root of "hdr" gives a part that runs from "<w:hdr" to
// "</w:hdr>".
std::string part(std::string_view root, std::string_view content) {
    return sFormate(R"(<w:%s xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">%s</w:%s>)",
                    root, content, root);
}

/// Each type is also its relationship's id.
std::string relationships(const std::map<std::string, std::string>& targetsByType) {
    // The keys of a map are unique, and so are the identifiers made from them. The target is
    // relative to the folder of the part that owns the relationships.
    std::string xml = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& [type, target] : targetsByType) {
        xml += sFormate(R"(<Relationship Id="%s" Target="%s" )"
                        R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s"/>)",
                        type, target, type);
    }
    return xml + "</Relationships>";
}

// Turns the input into an archive without looking at the results of the calls, so an entry that is
// refused does not stop the others, and any input yields some bytes to open.
Bytes zipped(Input input) {
    CFluxAdaptateur stream;
    stream.bCree();
    CXError error;
    const Ref<IArchiveZip> archive = piComposant<IComposantZip>()->piCreeArchive();
    archive->bCreeEnEcriture(error, stream);
    const auto fields = DecoupeChamps(EnTexte(input), "\f");
    // The fields are taken in pairs, and a last name without contents is dropped: "a", "b" and "c"
    // give one entry, "a" holding "b". An input without a form feed gives an archive with no
    // entries.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        archive->bAjouteEntree(EnOctets(fields[i + 1]), false, sDepuisUTF8(fields[i]), error);
    }
    // A ZIP file ends with its directory, so the archive has to be finished before the bytes are
    // taken.
    archive->bTermine(error);
    return bytesOf(stream.GetOctets());
}

// Opens the package alone, without building a document. A null result means that it was refused,
// which is how the checks below use it.
Ref<CPaquetDocx> opened(Input zip) {
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    return package->bOuvreTamponSimple(zip, error) ? package : nullptr;
}

}  // namespace

std::vector<Bytes> seeds() {
    constexpr std::string_view kWord = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // The map sorts by name, and "[" comes before "_" and "w", so the content types are the first
    // entry.
    const std::map<std::string, std::string> entries{
        {"[Content_Types].xml", sFormate(kTypes, kWord, kWord, kWord, kWord)},
        {"_rels/.rels", relationships({{"officeDocument", "word/document.xml"}})},
        {"word/_rels/document.xml.rels",
         relationships({{"styles", "styles.xml"}, {"numbering", "numbering.xml"}, {"header", "header.xml"}})},
        {"word/document.xml", part("document", kBody)},
        {"word/header.xml", part("hdr", "<w:p/>")},
        {"word/numbering.xml", part("numbering", kNumbering)},
        {"word/styles.xml", part("styles", kStyles)},
    };
    std::string seed;
    // The form feed after each content keeps it apart from the next name. The one at the very end
    // adds no entry, since zipped() wants a full pair.
    for (const auto& [name, content] : entries) seed += sConcatene({name, "\f", content, "\f"});
    // The parts refer to one another by name, and a slip in one of them would show here before any
    // input is tried.
    require(opened(zipped(EnOctets(seed))) != nullptr, "the seed opens");
    // The seed is returned as text and not as an archive, since run() zips whatever it is given.
    return {bytesOf(EnOctets(seed))};
}

void run(Input input) {
    const Bytes zip = zipped(input);
    const auto document = pclCreeDocumentModele();
    CXError error;
    // The archive is opened in two ways, as a document and as a package alone. If the document
    // refuses it, the package has to refuse it too; the opposite case, a document that opens, goes
    // on to the steps below.
    if (!document->bCharge(nullptr, CValeurVM::Buffer(zip), {}, EModeOuverture::Lecture, 0, error)) {
        return require(opened(zip) == nullptr, "a document opens when its package does");
    }
    document->sGetTexteBrut();
    document->sGetTexteHTML();
    // Counting the pages needs the document laid out, which takes the input through the styles,
    // lists, tables and header.
    Cree<host::DocumentControl>(Ref<IModeleDocument>(document))->pageCount();
    document->pclGetPaquet()->pclClone(error, nullptr);
    CXBuffer saved;
    // Saving may fail without breaking a rule, but what it does produce has to open again as a
    // package.
    if (document->bEnregistreTampon(saved, error)) require(opened(saved) != nullptr, "what was saved opens");
}

}  // namespace zo::fuzz
