// host/cli/doc.cpp: `zohost doc`, which opens a document and writes it out.
#include "abi/document_factory.h"
#include "host/cli/command.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"

namespace zo::host {
namespace {

void doc(CommandLine& line) {
    const std::vector<std::string> files = line.operands(2);
    if (!sMinusculesASCII(files[1]).ends_with(".docx")) throw UsageError("OUT must end with .docx");

    const Library library;
    const auto factory = Ref<IFabriqueDocument>::Adopte(library.proxy()->piFabriqueDocument());
    const Ref<IPaquetDocx> package = factory->piCreePaquetDocx();
    CXError error;
    if (!package->bOuvreFichierSimple(&machine(), sDepuisUTF8(files[0]), false, error) ||
        !package->bEnregistreFichierSimple(error, sDepuisUTF8(files[1]))) {
        throw Error(error);
    }
}

}  // namespace

const Command kDocCommand{
    .name = "doc",
    .summary = "opens a document and writes it out",
    .usage = "usage: zohost doc IN OUT.docx\n\nOpens the DOCX file IN and saves it as OUT.\n",
    .run = doc,
};

}  // namespace zo::host
