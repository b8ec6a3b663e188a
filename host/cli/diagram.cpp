// host/cli/diagram.cpp: `zohost diagram`, which loads a diagram or a built-in library, and saves or draws it.
#include "abi/painting/image_object.h"
#include "host/cli/command.h"
#include "host/controls/diagram_control.h"
#include "host/vm/client/diagram_ids.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::diagram_function;

// Turns one source, a file or a numbered built-in library, into a diagram value and writes it in
// the format that the output's ending picks. convert settles the operands and the format before it
// makes a Library, so a wrong ending is refused before anything is loaded. load then fills a fresh
// diagram, and a writer from kFormats takes that value and the path. Failures travel as
// exceptions: UsageError for wrong words, other types for what cannot be loaded, drawn or written.
constexpr std::string_view kLibraryPrefix = "library:";

void writeDiagram(const Library& library, const Value& diagram, const std::string& path) {
    library.call(kSave, {diagram, path}).check();
}

void writePicture(const Library& library, const Value& diagram, const std::string& path) {
    const Value image = library.call(kToImage, {diagram}).check();
    const Ref<IImageVM> holder = image.model<IImageVM>();
    // Without a bitmap the picture comes back empty, and without an error.
    const Ref<IImagePNT> picture = holder ? holder->vpiGetImage() : nullptr;
    // A null holder and a null picture both end here, so nothing below has to test for either.
    if (!picture) throw std::runtime_error("the diagram cannot be drawn");
    CXError error;
    if (!picture->vbSauveFichier(sDepuisUTF8(path), EFormatImage::Png, &error)) throw Error(error);
}

void writeDrawing(const Library& library, const Value& diagram, const std::string& path) {
    const std::vector<uint8_t> drawing = library.call(kToDrawing, {diagram}).bytes();
    // Tested before the file is opened for writing, so a diagram that gives no drawing leaves an
    // existing OUT as it was.
    if (drawing.empty()) throw std::runtime_error("the diagram cannot be drawn");
    CXError error;
    if (!bEcritFichierEntier(drawing, sDepuisUTF8(path), &error)) throw Error(error);
}

// The writers share one signature, so convert can call the chosen one without knowing the format.
struct Format {
    std::string_view ending;
    void (*write)(const Library& library, const Value& diagram, const std::string& path);
};
constexpr Format kFormats[] = {{".zvdiag", writeDiagram}, {".png", writePicture}, {".svg", writeDrawing}};

const Format& formatOf(const std::string& path) {
    for (const Format& format : kFormats) {
        // Only the copy used for the comparison is lowered: "Plan.PNG" picks .png, and the file
        // keeps its own spelling.
        if (sMinusculesASCII(path).ends_with(format.ending)) return format;
    }
    throw UsageError("OUT must end with .zvdiag, .png or .svg");
}

/// The shapes of the built-in library with that number, which only an editor loads.
Value::List builtInShapes(const Library& library, const std::string& number) {
    const DiagramControl control(*library.proxy());
    control.editor().ChargeBibliothequesIntegrees(&machine());
    const Value libraries = Value(control.editor().piGetBibliotheques().get()).get(shape_library::kLibraries);
    for (size_t i = 0; i < libraries.size(); ++i) {
        // Compares text instead of parsing a number: "2" stops at i = 1, while "0", "02" and "2x"
        // match nothing and reach the error below.
        if (number == std::to_string(i + 1)) return libraries.at(i).get(shape_library::kShapes).items();
    }
    throw UsageError("the libraries are numbered 1 to " + std::to_string(libraries.size()));
}

Value load(const Library& library, const std::string& source) {
    const Value loaded = library.create(ETypeModele::Diagramme);
    // The prefix wins over a file of the same name; such a file can still be given as
    // "./library:1".
    if (source.starts_with(kLibraryPrefix)) {
        const Value elements = loaded.get(diagram::kElements);
        // For "library:3" the number passed on is "3". Each shape goes in at the current size,
        // which is the end, so the shapes keep the library's order.
        for (const Value& shape : builtInShapes(library, source.substr(kLibraryPrefix.size())))
            elements.insert(elements.size(), shape).check();
    } else {
        // The library fills the diagram made above; the call's own result is only checked for an
        // error.
        library.call(kLoad, {loaded, source}).check();
    }
    return loaded;
}

void convert(CommandLine& line) {
    const std::vector<std::string> files = line.operands(2);
    const Format& format = formatOf(files[1]);
    const Library library;
    format.write(library, load(library, files[0]), files[1]);
}

}  // namespace

const Command kDiagramCommand{
    .name = "diagram",
    .summary = "loads a diagram or a built-in shape library, and saves or draws it",
    .usage =
        "usage: zohost diagram IN OUT\n\n"
        "Loads the diagram IN and writes OUT, a .zvdiag, a .png or a .svg by its ending.\n"
        "IN may be library:N, the built-in shapes: 1 general, 2 arrows, 3 computing, 4 miscellaneous.\n",
    .run = convert,
};

}  // namespace zo::host
