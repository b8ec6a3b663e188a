// host/cli/doc.cpp: `zohost doc`, which opens a document and writes it out.
#include <charconv>
#include <fstream>
#include <iostream>

#include "abi/document_factory.h"
#include "document/document_interface.h"
#include "document/rich_text_interface.h"
#include "host/cli/command.h"
#include "host/controls/document_control.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"

namespace zo::host {
namespace {

/// The first line of the file; passwords stay off the command line, where other users could read them.
std::u16string passwordIn(const std::optional<std::string>& path) {
    if (!path) return {};
    std::string line;
    std::getline(std::ifstream(*path), line);
    if (line.ends_with('\r')) line.pop_back();
    // Going on with an empty password would save the document in the clear.
    if (line.empty()) throw std::runtime_error("no password can be read from " + *path);
    return sDepuisUTF8(line);
}

struct Output {
    std::u16string path;
    uint32_t page;  ///< From 1; only a picture has one.
};

void writeText(IModeleDocument& document, const Output& output) {
    CXError error;
    if (!bEcritFichierEntier(EnOctets(sVersUTF8(document.sGetTexteBrut())), output.path, &error)) throw Error(error);
}

void writePackage(IModeleDocument& document, const Output& output) {
    CXError error;
    if (!document.bEnregistreFichier(error, output.path)) throw Error(error);
}

void writePicture(IModeleDocument& document, const Output& output) {
    const auto control = Cree<DocumentControl>(Ref(&document));
    const uint32_t pages = control->pageCount();
    const Ref<IImagePNT> picture = control->picture(output.page - 1);
    if (!picture) throw std::runtime_error("no page " + std::to_string(output.page) + " of " + std::to_string(pages));
    CXError error;
    if (!picture->vbSauveFichier(output.path, EFormatImage::Png, &error)) throw Error(error);
}

struct Format {
    std::string_view ending;
    void (*write)(IModeleDocument& document, const Output& output);
};
constexpr Format kFormats[] = {{".docx", writePackage}, {".txt", writeText}, {".png", writePicture}};

const Format& formatOf(const std::string& path) {
    for (const Format& format : kFormats) {
        if (sMinusculesASCII(path).ends_with(format.ending)) return format;
    }
    throw UsageError("OUT must end with .docx, .txt or .png");
}

Ref<IModeleDocument> open(const Library& library, const std::string& path, std::u16string_view password) {
    const auto factory = Ref<IFabriqueDocument>::Adopte(library.proxy()->piFabriqueDocument());
    Ref<IModeleDocument> document = factory->piCreeDocument();
    CXError error;
    if (!document->bCharge(&machine(), CValeurVM::Texte(sDepuisUTF8(path)), password, EModeOuverture::Lecture,
                           kChargeSansRepliTexte, error))
        throw Error(error);
    return document;
}

struct Replacement {
    std::u16string from, to;
};

std::vector<Replacement> replacementsIn(CommandLine& line) {
    std::vector<Replacement> replacements;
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
    if (std::from_chars(word.data(), end, page).ptr != end || page == 0)
        throw UsageError("--page needs a number from 1");
    return page;
}

void doc(CommandLine& line) {
    const std::vector<Replacement> replacements = replacementsIn(line);
    const auto passwordFile = line.option("--password-file");
    const auto newPasswordFile = line.option("--new-password-file");
    const uint32_t page = pageIn(line);
    const bool countsPages = line.flag("--pages");
    const std::vector<std::string> files = line.operands(countsPages ? 1 : 2);
    const Format* format = countsPages ? nullptr : &formatOf(files[1]);

    const Library library;
    const Ref<IModeleDocument> document = open(library, files[0], passwordIn(passwordFile));
    for (const auto& [from, to] : replacements) document->piGetTexteRicheActif()->nRemplaceTout(from, to);
    document->SetMotDePasse(passwordIn(newPasswordFile));
    if (format)
        format->write(*document, {sDepuisUTF8(files[1]), page});
    else
        std::cout << Cree<DocumentControl>(document)->pageCount() << '\n';
}

}  // namespace

const Command kDocCommand{
    .name = "doc",
    .summary = "opens a document and writes it out",
    .usage =
        "usage: zohost doc IN OUT [OPTIONS]\n"
        "       zohost doc IN --pages [OPTIONS]\n\n"
        "Opens the DOCX or RTF file IN and writes OUT, a .docx, a .txt (UTF-8) or a .png by its ending.\n\n"
        "  --pages                lay IN out and print the number of its pages\n"
        "  --page N               the page that a .png shows (1)\n"
        "  --replace OLD NEW      replace every OLD, also in headers, footers and text boxes; may be repeated\n"
        "  --password-file F      open IN with the password on the first line of F\n"
        "  --new-password-file F  protect OUT likewise; without this, OUT is plain\n",
    .run = doc,
};

}  // namespace zo::host
