// host/cli/doc.cpp: `zohost doc`, which opens a document and writes it out.
#include <fstream>

#include "abi/document_factory.h"
#include "host/cli/command.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"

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

void doc(CommandLine& line) {
    const auto passwordFile = line.option("--password-file");
    const auto newPasswordFile = line.option("--new-password-file");
    const std::vector<std::string> files = line.operands(2);
    if (!sMinusculesASCII(files[1]).ends_with(".docx")) throw UsageError("OUT must end with .docx");

    const Library library;
    const auto factory = Ref<IFabriqueDocument>::Adopte(library.proxy()->piFabriqueDocument());
    const Ref<IPaquetDocx> package = factory->piCreePaquetDocx();
    CXError error;
    if (!package->bOuvreFichier(&machine(), sDepuisUTF8(files[0]), false, error, passwordIn(passwordFile), nullptr))
        throw Error(error);
    package->OublieMotDePasse();
    if (!package->bEnregistreFichier(error, sDepuisUTF8(files[1]), passwordIn(newPasswordFile))) throw Error(error);
}

}  // namespace

const Command kDocCommand{
    .name = "doc",
    .summary = "opens a document and writes it out",
    .usage =
        "usage: zohost doc IN OUT.docx [OPTIONS]\n\n"
        "Opens the DOCX file IN and saves it as OUT.\n\n"
        "  --password-file F      open IN with the password on the first line of F\n"
        "  --new-password-file F  protect OUT likewise; without this, OUT is plain\n",
    .run = doc,
};

}  // namespace zo::host
