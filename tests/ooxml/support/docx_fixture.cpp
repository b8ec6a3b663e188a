// tests/ooxml/support/docx_fixture.cpp: the entries of a test's file, zipped by the host's service.
#include "tests/ooxml/support/docx_fixture.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "abi/host_zip.h"
#include "module/components.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "runtime/errors/error.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"

namespace zo::test {
namespace {

// Turns the service's success flag and filled error into an exception, so a failed step ends the
// test with its message. Callers pass the call and its error in one expression; this works because
// the error is bound by reference and read only here, after the call has returned.
void require(bool succeeded, const CXError& error) {
    if (succeeded) return;
    // A shortage, in a memory test, is no refusal of the file.
    if (error.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    throw std::runtime_error(sVersUTF8(error.sGetMessage()) + " " + sVersUTF8(error.sGetTexteDebug()));
}

/// The component answers none when memory runs out.
Ref<IArchiveZip> newArchive() {
    Ref<IArchiveZip> archive = piComposant<IComposantZip>()->piCreeArchive();
    if (!archive) throw std::bad_alloc();
    return archive;
}

// Part names start with a slash and zip entry names do not: /word/document.xml becomes
// word/document.xml. An empty part name would make substr throw.
std::string entryName(std::u16string_view path) {
    return sVersUTF8(sNomDePartie(path).substr(1));
}

Ref<CPaquetDocx> opened(const CXBuffer& bytes) {
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    require(package->bOuvreTamponSimple(bytes, error), error);
    return package;
}

CXBuffer savedBytes(CPaquetDocx& package) {
    CXBuffer bytes;
    CXError error;
    require(package.bEnregistreTamponSimple(bytes, error), error);
    return bytes;
}

/// Follows the local headers, which the service writes with their sizes.
std::vector<std::string> namesIn(std::string_view zip) {
    constexpr size_t kCompressedSize = 18, kNameLength = 26, kExtraLength = 28, kName = 30;
    std::vector<std::string> names;
    // Stops at the first record that is not a local header, normally the central directory, so an
    // archive without entries gives no names.
    while (zip.starts_with("PK\3\4")) {
        // Copies the low bytes into a zeroed integer, which gives the right value on a
        // little-endian host, as the zip's fields are.
        const auto field = [&](size_t offset, size_t width) {
            size_t value = 0;
            std::memcpy(&value, zip.data() + offset, width);
            return value;
        };
        names.emplace_back(zip.substr(kName, field(kNameLength, 2)));
        // With an 11-byte name, no extra field and 100 compressed bytes, the next header is 30 +
        // 11 + 0 + 100 = 141 bytes on.
        zip.remove_prefix(kName + field(kNameLength, 2) + field(kExtraLength, 2) + field(kCompressedSize, 4));
    }
    return names;
}

}  // namespace

Docx::Docx(std::string_view body, std::string_view ahead) {
    with(ETypeElement::PartieDocument, sConcatene({ahead, "<w:body>", body, "</w:body>"}));
}

Docx& Docx::with(ETypeElement kind, std::string_view content, std::string_view id) {
    const STGenrePartie& row = *pclGenreParType(kind);
    const bool ofDocument = row.source == ESourcePartie::Document;
    // Relationship targets are relative to their source: a part of the document is stored under
    // word/ but targeted without it.
    const auto name = [&](const std::string& target) { return ofDocument ? "word/" + target : target; };
    std::string target = entryName(row.base) + (row.bNumerotee ? "1.xml" : ".xml");
    // Finds a free name, so one kind can be added repeatedly: a numbered base "a" gives a1.xml,
    // then a2.xml; an unnumbered one gives a.xml, then a2.xml.
    for (int n = 2; entries_.contains(name(target)); ++n) target = sFormate("%s%d.xml", entryName(row.base), n);

    const STNom root = NomDuType(kind);
    const std::string tag = sConcatene({kPrefixes[static_cast<size_t>(root.espace)], ":", root.local});
    // The root carries the namespace declarations, so a test's content can use their prefixes
    // without declaring them.
    entry(name(target), sConcatene({"<", tag, allDeclarations(), ">", content, "</", tag, ">"}), row.typeContenu);
    return relate(ofDocument ? "word/document.xml" : "", row.typeRelation, target, id);
}

Docx& Docx::entry(const std::string& name, std::string_view bytes, std::string_view contentType) {
    entries_[name] = bytes;
    // Without a type of its own, an xml entry falls back on the Default written by bytes().
    if (!contentType.empty())
        overrides_ += sFormate(R"(<Override PartName="/%s" ContentType="%s"/>)", name, contentType);
    return *this;
}

Docx& Docx::relate(const std::string& source, std::string_view type, std::string_view target, std::string_view id,
                   bool external) {
    // A type starting with "http" is taken whole; a short one is completed with the officeDocument
    // prefix.
    const std::string_view root =
        type.starts_with("http") ? "" : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    relationships_[source] += sFormate(R"(<Relationship Id="%s" Type="%s%s" Target="%s"%s/>)",
                                       id.empty() ? "auto" + std::to_string(++count_) : std::string(id), root, type,
                                       target, external ? R"( TargetMode="External")" : "");
    return *this;
}

CXBuffer Docx::bytes() const {
    std::map<std::string, std::string> all = entries_;
    // try_emplace keeps an entry that the test wrote under this name, so a test can supply its own
    // content types, or its own relationships below.
    all.try_emplace("[Content_Types].xml",
                    sFormate(R"(<Types xmlns="%s"><Default Extension="rels" ContentType="%s"/>)"
                             R"(<Default Extension="xml" ContentType="application/xml"/>%s</Types>)",
                             sUriEspaceNoms(EEspaceNoms::Ct), kContenuRelations, overrides_));
    for (const auto& [source, relationships] : relationships_) {
        all.try_emplace(entryName(CheminRelations(sResoutCible(u"", sDepuisUTF8(source)))),
                        sFormate(R"(<Relationships xmlns="%s">%s</Relationships>)", sUriEspaceNoms(EEspaceNoms::Pr),
                                 relationships));
    }
    return zipOf(all);
}

Ref<CPaquetDocx> Docx::open() const {
    return opened(bytes());
}

// Building this saves the package, which can change its dates and revision, so two of them made
// from one package may differ.
Saved::Saved(CPaquetDocx& package) : Saved(savedBytes(package)) {}

// The names keep the archive's order and any repeats, which the map of entries cannot show.
Saved::Saved(const CXBuffer& zip) : bytes(zip), names(namesIn(EnTexte(zip.Vue()))) {
    CFluxAdaptateur stream;
    stream.bOuvreSur(bytes);
    CXError error;
    const Ref<IArchiveZip> archive = newArchive();
    require(archive->bOuvreEnLecture(error, stream), error);
    for (const std::string& name : names) {
        CXBuffer content;
        require(archive->bLitEntree(error, sDepuisUTF8(name), content), error);
        entries[name] = EnTexte(content.Vue());
    }
}

// Loads a new package from the stored bytes at each call, so a test sees what the file holds and
// not what the saved package still has in memory.
Ref<CPaquetDocx> Saved::reopen() const {
    return opened(bytes);
}

Ref<CPaquetDocx> newPackage() {
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    require(package->bNouveau(error), error);
    return package;
}

CXBuffer zipOf(const std::map<std::string, std::string>& entries) {
    CFluxAdaptateur stream;
    stream.bCree();
    CXError error;
    const Ref<IArchiveZip> archive = newArchive();
    require(archive->bCreeEnEcriture(error, stream), error);
    // The map gives the entries in byte order of their names, so [Content_Types].xml comes before
    // _rels/ and word/.
    for (const auto& [name, content] : entries) {
        require(archive->bAjouteEntree(EnOctets(content), true, sDepuisUTF8(name), error), error);
    }
    // The archive must be ended before the stream's bytes are taken, since a zip's central
    // directory follows its entries.
    require(archive->bTermine(error), error);
    return stream.GetOctets();
}

}  // namespace zo::test
