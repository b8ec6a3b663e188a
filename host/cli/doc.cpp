// host/cli/doc.cpp: `zohost doc`, which opens a document and writes it out.
#include <charconv>
#include <fstream>
#include <iostream>

#include "abi/painting/image_object.h"
#include "host/cli/command.h"
#include "host/controls/document_control.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

using namespace ids::function;

/// The first line of the file; passwords stay off the command line, where other users could read them.
std::u16string passwordIn(const std::optional<std::string>& path) {
    // Without the option the password is empty, both for opening IN and for protecting OUT.
    if (!path) return {};
    std::string line;
    // A file that cannot be opened leaves the line empty, so the check for an empty line reports
    // that case too.
    std::getline(std::ifstream(*path), line);
    // Has to come before the check for an empty line: in a file with Windows line ends a blank
    // first line is "\r", which would otherwise pass as a password of one character.
    if (line.ends_with('\r')) line.pop_back();
    // Going on with an empty password would save the document in the clear.
    if (line.empty()) throw std::runtime_error("no password can be read from " + *path);
    // The library is handed a password that ends at its first NUL, so a file protected with one could not be opened.
    if (line.find('\0') != std::string::npos) throw std::runtime_error("a password holds a NUL character in " + *path);
    return sDepuisUTF8(line);
}

// All writers take this, page included, so that they fit the one function pointer in Format.
struct Output {
    std::string path;
    uint32_t page;  ///< From 1; only a picture has one.
};

// Lays the document out to learn the count, by putting a temporary DocumentControl over its model.
// updateFields relies on that layout and ignores the number.
uint32_t pageCount(const Value& document) {
    auto model = Ref<IModeleDocument>::Adopte(document.model<IPorteurModeleDocument>()->vpiGetModeleDocument());
    if (!model) throw std::runtime_error("the document cannot be laid out");
    return Cree<DocumentControl>(std::move(model))->pageCount();
}

void writePackage(const Library& library, const Value& document, const Output& output) {
    library.call(kSave, {document, output.path}).check();
}

void writeHtml(const Library& library, const Value& document, const Output& output) {
    // Here failure is an answer of false, which has to be turned into an exception or the command
    // would end with success.
    if (!library.call(kToHtml, {document, output.path}).boolean())
        throw std::runtime_error("the document cannot be exported");
}

void writeText(const Library& library, const Value& document, const Output& output) {
    CXError error;
    // The library only supplies the text. The file is written here, so a failure to write arrives
    // in the local error and not in a Value.
    if (!bEcritFichierEntier(EnOctets(library.call(kToText, {document}).utf8()), sDepuisUTF8(output.path), &error))
        throw Error(error);
}

void writePicture(const Library& library, const Value& document, const Output& output) {
    const Value image = library.call(kToImage, {document, output.page}).check();
    // A page that cannot be drawn may come back as null without an error, so check() above does
    // not catch it. The count is worked out only for the message: page 9 of a document with three
    // pages gives "cannot draw page 9 of 3".
    if (image.isNull()) {
        throw std::runtime_error("cannot draw page " + std::to_string(output.page) + " of " +
                                 std::to_string(pageCount(document)));
    }
    CXError error;
    if (!image.model<IImageVM>()->vpiGetImage()->vbSauveFichier(sDepuisUTF8(output.path), EFormatImage::Png, &error))
        throw Error(error);
}

struct Format {
    std::string_view ending;
    void (*write)(const Library& library, const Value& document, const Output& output);
};
constexpr Format kFormats[] = {
    {".docx", writePackage}, {".html", writeHtml}, {".txt", writeText}, {".png", writePicture}};

// doc keeps the address of the result, which stays valid because kFormats has static storage.
const Format& formatOf(const std::string& path) {
    for (const Format& format : kFormats) {
        if (sMinusculesASCII(path).ends_with(format.ending)) return format;
    }
    throw UsageError("OUT must end with .docx, .html, .txt or .png");
}

/// Page numbers are only known once the pages are, and a new table of contents may move them again.
void updateFields(const Library& library, const Value& document) {
    library.call(kUpdateContents, {document}).check();
    // The count is dropped; the call is here because it lays the pages out between the two
    // updates.
    pageCount(document);
    library.call(kUpdateFields, {document}).check();
}

struct Replacement {
    std::u16string from, to;
};

std::vector<Replacement> replacementsIn(CommandLine& line) {
    std::vector<Replacement> replacements;
    // Each call takes one use out of the line, so the loop ends when none is left and the pairs
    // keep the order in which they were typed.
    while (const auto words = line.option("--replace", 2)) {
        if (words->front().empty()) throw UsageError("--replace needs a text to look for");
        replacements.push_back({sDepuisUTF8(words->front()), sDepuisUTF8(words->back())});
    }
    return replacements;
}

uint32_t pageIn(CommandLine& line) {
    const std::string word = line.option("--page").value_or("1");
    uint32_t page = 0;
    const char* end = word.data() + word.size();
    // The whole word must be digits, so "3x" and "-1" are refused. The test for zero also catches
    // overflow: for "4294967296" from_chars reads every digit but leaves page at 0. An empty word
    // ends the same way.
    if (std::from_chars(word.data(), end, page).ptr != end || page == 0)
        throw UsageError("--page needs a number from 1");
    return page;
}

// Takes the options out first, because operands refuses any that are left, and settles the format
// before the library is made, so wrong usage is reported before IN is opened. The document is then
// changed in a fixed order: replacements, fields, password, output.
void doc(CommandLine& line) {
    const std::vector<Replacement> replacements = replacementsIn(line);
    const auto passwordFile = line.option("--password-file");
    const auto newPasswordFile = line.option("--new-password-file");
    const uint32_t page = pageIn(line);
    const bool updatesFields = line.flag("--update-fields");
    const bool countsPages = line.flag("--pages");
    // With --pages there is no OUT, so files[1] exists only without it. The null format then
    // selects the printing of the count at the end.
    const std::vector<std::string> files = line.operands(countsPages ? 1 : 2);
    const Format* format = countsPages ? nullptr : &formatOf(files[1]);

    const Library library;
    const Value document = library.call(kOpen, {files[0], passwordIn(passwordFile)}).check();
    // Replacements run one after another on the same document, so a later one sees the text of an
    // earlier one: "a b" followed by "b c" turns an "a" into "c".
    for (const auto& [from, to] : replacements) library.call(kReplace, {document, from, to}).check();
    // Comes after the replacements, since these can change headings and move text to other pages.
    if (updatesFields) updateFields(library, document);
    // Set even when no new password is given, so that a document opened with a password is not
    // saved under the old one. The file is read before the output is written: if that fails, OUT
    // is untouched.
    document.set(ids::document::kPassword, passwordIn(newPasswordFile)).check();
    if (format)
        format->write(library, document, {files[1], page});
    else
        std::cout << pageCount(document) << '\n';
}

}  // namespace

const Command kDocCommand{
    .name = "doc",
    .summary = "opens a document and writes it out",
    .usage =
        "usage: zohost doc IN OUT [OPTIONS]\n"
        "       zohost doc IN --pages [OPTIONS]\n\n"
        "Opens the DOCX or RTF file IN and writes OUT, a .docx, a .html, a .txt (UTF-8) or a .png by its ending.\n\n"
        "  --pages                lay IN out and print the number of its pages\n"
        "  --page N               the page that a .png shows (1)\n"
        "  --replace OLD NEW      replace every OLD, also in headers, footers and text boxes; may be repeated\n"
        "  --update-fields        update the fields and rebuild the tables of contents\n"
        "  --password-file F      open IN with the password on the first line of F\n"
        "  --new-password-file F  protect OUT likewise; without this, OUT is plain\n",
    .run = doc,
};

}  // namespace zo::host
