// host/vm/client/listing.cpp: the names of type words, and the lines of the listing.
#include "host/vm/client/listing.h"

#include "host/vm/client/arguments.h"

namespace zo::host {
namespace {

// Writes a library's descriptor to a stream as plain text. The listing goes through the types with
// their members, then the functions with their overloads, and ends with a line of totals. Type
// words become readable names on the way: the library's own descriptor for a word comes first, a
// general name second. Nothing is kept between calls, and entries come out in the order of the
// library's tables.
std::string_view lastField(std::string_view descriptor) {
    // Without a colon `rfind` gives npos, and npos + 1 wraps to 0, so the whole descriptor is
    // kept; "a:b:c" gives "c".
    return descriptor.substr(descriptor.rfind(':') + 1);
}

std::string_view wordName(const Library& library, MotType word) {
    using namespace mot;
    // The library's descriptor goes before the general names, so a word that has one is listed by
    // its last field and not as, say, "object".
    if (const char* descriptor = library.usedDescriptor(word)) return lastField(descriptor);
    switch (Code(word)) {
        case kRien: return "nothing";
        case kBooleen: return "boolean";
        case kEntier:
        case kEntierQualifie: return "integer";
        case kEntier64: return "64-bit integer";
        case kReel: return "real";
        case kTexte8:
        case kChaine8: return "8-bit text";
        case kDateHeure: return "date-time";
        case kBuffer: return "buffer";
        case kTexteOuBuffer: return "text or buffer";
        case kImage: return "image";
        case kValeur:
        case kVariant:
        case kValeurGardee: return "value";
        case kVariable: return "variable";
        case kControle: return "control";
        case kListeTextes: return "texts";
        case kPolice: return "font";
        case kObjet: return "object";
        case kTableau: return "array";
        case kInterface: return "interface";
        case kProcedure: return "procedure";
        // A code without a case above is also listed as "text", so a new kind of word needs its
        // own case to be told apart.
        default: return "text";
    }
}

std::string parameters(const Library& library, std::span<const MotType> words) {
    std::string list;
    // The separator is chosen before the name is appended: an integer and a real give "(integer,
    // real)", and no words give "()".
    for (const MotType word : words) list.append(list.empty() ? "" : ", ").append(wordName(library, word));
    return '(' + list + ')';
}

void listType(const Library& library, const STDescripteurType& type, std::ostream& out) {
    out << "type " << type.id << ' ' << type.descripteur;
    if (type.descripteurBase) out << ", derives from " << lastField(type.descripteurBase);
    out << '\n';
    for (const auto& constructor : std::span(type.constructeurs, type.nbConstructeurs))
        out << "  constructor " << parameters(library, argumentWords(constructor)) << '\n';
    for (const auto* link : std::span(type.methodes, type.nbMethodes)) {
        out << "  method " << link->id << ": ";
        // A link that leads to no function of this library is shown by its own family and index
        // instead.
        if (const STFonctionGlobale* function = library.linkedFunction(*link))
            out << "function " << function->id << '\n';
        else
            out << "family " << link->famille << ", index " << link->indice << '\n';
    }
    for (const auto& property : std::span(type.proprietes, type.nbProprietes)) {
        // Only the functions count here, not the access bits: a sub-object that `Value::set`
        // assigns in place is listed with "get" alone.
        const bool readable = property.lecture || property.lectureObjet;
        const bool writable = property.ecriture || property.secondeEcriture;
        out << "  property " << property.id << ": " << wordName(library, property.mot) << ','
            << (readable ? " get" : "") << (writable ? " set" : "") << '\n';
    }
    for (const auto& enumerator : std::span(type.enumerateurs, type.nbEnumerateurs))
        out << "  collection " << enumerator.id << ": of " << wordName(library, enumerator.mot) << '\n';
}

}  // namespace

void listDescriptor(const Library& library, std::ostream& out) {
    const STDescripteurComposant& descriptor = library.descriptor();
    out << sVersUTF8(descriptor.nom) << ", family " << descriptor.famille << '\n';
    for (const STDescripteurType* type : library.types()) listType(library, *type, out);
    size_t overloads = 0;
    for (const STFonctionGlobale& function : library.functions()) {
        out << "function " << function.id << '\n';
        overloads += function.nbSurcharges;
        for (const auto& overload : std::span(function.surcharges, function.nbSurcharges)) {
            // The first word of a signature is the result, so it is printed after the arrow, apart
            // from the arguments.
            out << "  " << parameters(library, argumentWords(overload)) << " -> "
                << wordName(library, overload.signature[0]) << '\n';
        }
    }
    out << descriptor.nbTypes << " types, " << descriptor.nbFonctions << " functions, " << overloads << " overloads\n";
}

}  // namespace zo::host
