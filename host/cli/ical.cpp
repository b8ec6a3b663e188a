// host/cli/ical.cpp: `zohost ical`, which imports the events of an iCalendar file and exports them again.
#include "host/cli/command.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"

namespace zo::host {
namespace {

using namespace ids::function;

// Sends an iCalendar file through the library and back. importFile reads the bytes and has the
// library turn them into appointments; ical has those turned into iCalendar again and writes the
// result. The files are read and written on this side, so the library is handed values and no
// paths.
Value importFile(const Library& library, const std::string& path) {
    CXBuffer text;
    CXError error;
    if (!bLitFichierEntier(text, sDepuisUTF8(path), &error)) throw Error(error);
    return library.call(kFromICalendar, {CValeurVM::BufferPartage(text)}).check();
}

void ical(CommandLine& line) {
    const std::vector<std::string> files = line.operands(2);
    const Library library;
    // IN has been read completely by the time OUT is written, so both may name the same file.
    const Value text = library.call(kToICalendar, {importFile(library, files[0])});
    CXError error;
    // Writes the bytes as the library gave them, with no conversion of text in between.
    if (!bEcritFichierEntier(text.scalar().Octets(), sDepuisUTF8(files[1]), &error)) throw Error(error);
}

}  // namespace

const Command kIcalCommand{
    .name = "ical",
    .summary = "imports the events of an iCalendar file and exports them again",
    .usage =
        "usage: zohost ical IN OUT\n\n"
        "Reads the events of the iCalendar file IN as appointments, and writes those to OUT as iCalendar.\n"
        "What an appointment cannot hold is left out, as are lines that cannot be read.\n",
    .run = ical,
};

}  // namespace zo::host
