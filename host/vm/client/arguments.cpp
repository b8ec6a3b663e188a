// host/vm/client/arguments.cpp: the VM's rules for choosing an overload, and the native form of each code.
#include "host/vm/client/arguments.h"

#include <limits>

#include "host/vm/client/library.h"
#include "host/vm/values/conversion.h"
#include "runtime/text/encoding.h"
#include "runtime/vm_object.h"

namespace zo::host {
namespace {

using namespace mot;

constexpr int kUnfit = -1, kConverted = 0, kKindred = 1, kExact = 2;

int grade(bool exact, bool convertible = false) {
    return exact ? kExact : convertible ? kConverted : kUnfit;
}

/// Memory that runs out for the conversion is a shortage, not a value that does not suit: the table throws it, where
/// the VM's entry point answers it as it answers a number that the type cannot hold.
bool convertsTo(const CValeurVM& value, ETypeVM type) {
    CValeurVM converted;
    return !bEstEchecValeur(convert(value, type, converted));
}

/// The extra interface of a library's object; an object of the host has only its model's.
IModeleVM* extraInterface(IElementVM& object, uint32_t kind) {
    const Type* type = Type::of(object);
    if (const STDescripteurType* record = type ? type->definition().record : nullptr) {
        for (const STInterfaceType& offered : std::span(record->interfaces, record->nbInterfaces)) {
            if (offered.genre == kind) return offered.fonction(object.pGetObjet());
        }
        return nullptr;
    }
    switch (EGenreInterface{kind}) {
        case EGenreInterface::SourceImage: return dynamic_cast<ISourceImage*>(&object);
        case EGenreInterface::PorteurDocument: return dynamic_cast<IPorteurDocument*>(&object);
        default: return nullptr;
    }
}

/// A number that a 32-bit parameter holds: one whose whole part a 32-bit word holds, signed or unsigned, as the word's
/// native form reads it (`nEnNaturel`, so that a colour whose top bit is set comes in any integer type). The
/// conversion would wrap any other round, or give 0 for one that has no whole part, and the member would take that
/// remainder as if the language had given it.
bool fitsInWord(const CValeurVM& value) {
    const ETypeVM type = value.Type();
    if (type == ETypeVM::Booleen || (type >= ETypeVM::Naturel8 && type <= ETypeVM::Naturel32) ||
        (type >= ETypeVM::Entier8 && type <= ETypeVM::Entier32))
        return true;
    const auto number = numberOf(value);
    const auto whole = number ? number->whole() : std::nullopt;
    return whole && *whole >= std::numeric_limits<int32_t>::min() && *whole <= std::numeric_limits<uint32_t>::max();
}

int objectFit(const Library& library, MotType word, IElementVM* object) {
    if (!object) return grade(false, Code(word) == kObjet);
    if (Code(word) == kObjetValeur) return grade(piModeleDe<ISelectionTexteVM>(object) != nullptr);
    if (Code(word) == kInterface) return extraInterface(*object, Qualificatif(word)) ? kKindred : kUnfit;
    if (!Qualificatif(word)) return kKindred;
    const Type* type = library.usedType(word);
    return object->vpclSiType(type) ? kExact : object->vpclCommeType(type) ? kKindred : kUnfit;
}

int scalarFit(const Library& library, MotType word, const CValeurVM& value) {
    const ETypeVM type = value.Type();
    const bool integer = type >= ETypeVM::Naturel8 && type <= ETypeVM::Entier64;
    const bool real = type >= ETypeVM::Decimal && type <= ETypeVM::Numerique;
    const bool number = integer || real || type == ETypeVM::Booleen;
    switch (Code(word)) {
        case kBooleen: return grade(type == ETypeVM::Booleen, number);
        case kEntier:
        case kEntierQualifie: return number && fitsInWord(value) ? grade(integer, true) : kUnfit;
        case kEntier64: return grade(integer, number);
        case kReel: return grade(real, number);
        case kDateHeure: return grade(type == ETypeVM::DateHeure, !number && convertsTo(value, ETypeVM::DateHeure));
        case kBuffer: return grade(type == ETypeVM::Buffer);
        case kTexteOuBuffer: return grade(type == ETypeVM::Buffer || value.bEstTexte());
        case kImage: return grade(type == ETypeVM::Image);
        case kPolice: return grade(type == ETypeVM::Police);
        case kProcedure: return grade(type == ETypeVM::Procedure, value.bEstVide());
        case kValeur:
        case kVariant:
        case kValeurGardee: return kKindred;
        case kObjet:
        case kInterface:
        case kObjetValeur:
            return type == ETypeVM::Objet ? objectFit(library, word, value.pObjet<IElementVM>()) : kUnfit;
        case kListeTextes:
        case kTableau:
        case kControle:
        case kVariable: return kUnfit;
        default: return grade(value.bEstTexte(), type >= ETypeVM::Date && type <= ETypeVM::DateHeure);
    }
}

int valueFit(const Library& library, MotType word, const Value::Content& content) {
    if (const auto* scalar = std::get_if<CValeurVM>(&content)) return scalarFit(library, word, *scalar);
    switch (Code(word)) {
        case kListeTextes: return grade(std::holds_alternative<CTableauCXString>(content));
        case kTableau: return grade(std::holds_alternative<Ref<ITableauVM>>(content));
        case kControle: return grade(std::holds_alternative<IParametreVM*>(content));
        case kVariable: return grade(std::holds_alternative<IVariableVM*>(content));
        default: return kUnfit;
    }
}

/// Wide text becomes UTF-8; 8-bit text and buffers keep their bytes.
CXStringA bytesOf(const CValeurVM& value) {
    if (value.Type() == ETypeVM::Buffer || value.VueTexteA()) return EnTexte(value.Octets());
    return sVersUTF8(value.sEnChaine());
}

}  // namespace

int fit(const Library& library, std::span<const MotType> words, std::span<const Value> values) {
    if (words.size() != values.size()) return kUnfit;
    int total = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const int score = valueFit(library, words[i], values[i].content());
        if (score == kUnfit) return kUnfit;
        total += score;
    }
    return total;
}

Arguments::Arguments(std::span<const MotType> words, std::span<const Value> values) {
    for (size_t i = 0; i < words.size(); ++i) entries_.push_back(layOut(words[i], values[i]));
}

void* Arguments::layOut(MotType word, const Value& value) {
    const Value::Content& content = value.content();
    switch (Code(word)) {
        case kListeTextes: return keep(std::get<CTableauCXString>(content));
        case kPolice: return keepPointer(value.scalar().pObjet<STDescPolice>());
        case kTableau: return keepPointer(std::get<Ref<ITableauVM>>(content).get());
        case kControle: return keepPointer(std::get<IParametreVM*>(content));
        case kVariable: return keepPointer(std::get<IVariableVM*>(content));
        case kObjet: return keepPointer(value.object() ? value.object()->pGetObjet() : nullptr);
        // A VM that trusts its caller hands an absent object as null, wherever it stands.
        case kInterface:
            return keepPointer(value.object() ? extraInterface(*value.object(), Qualificatif(word)) : nullptr);
        case kObjetValeur: return keepPointer(value.object() ? value.object()->vpiModele() : nullptr);
        default: return layOutScalar(word, value.scalar());
    }
}

void* Arguments::layOutScalar(MotType word, const CValeurVM& value) {
    switch (Code(word)) {
        case kBooleen: return keep<int32_t>(value.bEnBooleen());
        case kEntier:
        case kEntierQualifie: return keep(static_cast<int32_t>(value.nEnNaturel()));
        case kEntier64: return keep(value.nEnEntier64());
        case kReel: return keep(value.dEnReel());
        case kDateHeure: {
            CValeurVM date = value;
            int64_t* native = keep<int64_t>(0);
            // The overload was chosen because the value converts: a failure now is the heap's. Read, the text that
            // stayed would give a moment made of its pointer's bits.
            if (bEstEchecValeur(date.nConvertit(ETypeVM::DateHeure))) throw std::bad_alloc();
            date.nLitNatif(native);
            return native;
        }
        case kTexte8: return keepPointer(keep(bytesOf(value))->c_str());
        case kChaine8: return keep(bytesOf(value));
        case kBuffer: return keep(CXBuffer(value.Octets()));
        case kTexteOuBuffer: {
            // Both are host blocks, and a buffer is shared rather than copied.
            const CXBuffer& bytes =
                *keep(value.Type() == ETypeVM::Buffer ? value.EnBuffer() : CXBuffer(EnOctets(bytesOf(value).Vue())));
            const auto code = static_cast<uint16_t>(value.bEstTexte() ? kChaine8 : kBuffer);
            return keep(STTexteOuBuffer{.contenu = bytes.empty() ? nullptr : EnTexte(bytes).data(), .code = code});
        }
        case kImage:
        case kProcedure: return keepPointer(value.pObjet<IObjetRefCompte>());
        case kValeur:
        case kVariant:
        case kValeurGardee: return keep(value);
        case kChaine:
        case kChaineSysteme:
        case kChaineUnicode:
        case kNom: return keep(value.sEnChaine());
        default: return keepPointer(keep(value.sEnChaine())->c_str());
    }
}

}  // namespace zo::host
