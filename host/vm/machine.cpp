// host/vm/machine.cpp: the operations of the VM.
#include "host/vm/machine.h"

#include <new>

#include "abi/binding_records.h"
#include "abi/host_vm_component.h"
#include "abi/model_types.h"
#include "host/services/services.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/compiled_libraries.h"
#include "host/vm/foreign_types.h"
#include "host/vm/objects/embedded_engine.h"
#include "host/vm/values/value_exports.h"
#include "runtime/errors/exception_error.h"
#include "runtime/files/file_utils.h"
#include "runtime/host_services.h"

namespace zo::host {
namespace {

class VmComponent final : public CObjetRefCompte<IComposantVM> {
public:
    uint32_t vnGetLangue() const override { return machine().application.language; }
    void* vpGetContexte() const override { return &machine(); }
};

const char16_t* typeName(ETypeVM type) {
    using enum ETypeVM;
    if (bEstTypeTexte(type)) return u"text";
    if (type >= Naturel8 && type <= Entier64) return u"integer";
    if (type >= Decimal && type <= Numerique) return u"real";
    switch (type) {
        case Booleen: return u"boolean";
        case Date: return u"date";
        case Heure: return u"time";
        case DateHeure: return u"date and time";
        case Duree: return u"duration";
        case Buffer: return u"buffer";
        case Image: return u"image";
        case Police: return u"font";
        case Objet: return u"object";
        case Procedure: return u"procedure";
        default: return u"";
    }
}

CompiledLibraries& compiledLibraries() {
    static CompiledLibraries* const instance = Cree<CompiledLibraries>().pCede();
    return *instance;
}

Machine* startMachine() {
    services().components.offer(IComposantVM::kIdentite, [] { return Cree<VmComponent>(); });
    services().components.offer(IComposantVMData::kIdentite, [] { return Ref(&compiledLibraries()); });
    auto* started = new Machine;
    installValueCallbacks();
    installEmbeddedEngine(started->application.procedures);
    defineForeignTypes(started->types);
    ServicesHote().types = &started->types;
    ServicesHote().noms = started;
    return started;
}

}  // namespace

Machine& machine() {
    // Never destroyed, like the services: the library keeps its type handles to the end.
    static Machine* const instance = startMachine();
    return *instance;
}

std::vector<uint32_t> Machine::takeWarnings() {
    const std::lock_guard lock(mutex_);
    return std::exchange(warnings_, {});
}

bool Machine::vbLitFichierBibliotheque(const STDemandeFichier& request, CXError& error) try {
    const char16_t* name = request.nom;
    return readFile(request) || compiledLibraries().read(name, *request.reponse) ||
           fail(error, Fault::UnknownName, "the application has no file " + sVersUTF8(name));
} catch (...) {
    return failWithCurrentException(error);
}

void Machine::sGetNomType(uint16_t code, CXString& name) {
    try {
        // A type word that carries a value's flags is no type code: it names nothing.
        name = code == static_cast<uint16_t>(TypeDuMot(code)) ? typeName(TypeDuMot(code)) : u"";
    } catch (...) {
        // The library has no error to be told in: a name that cannot be had is left empty, which it reads as none.
        name = CXString();
    }
}

IComposantModule* Machine::vpiGetComposantModule(uint32_t family) {
    return family == kFamilleModele ? component_ : nullptr;
}

Ref<IObjetRefCompte> Machine::pclResoutTexte(const char16_t* text, CXError& error) try {
    const auto found = application.names.find(std::u16string_view(text));
    if (found != application.names.end()) return found->second;
    fail(error, Fault::UnknownName, "nothing is named " + sVersUTF8(text));
    return nullptr;
} catch (...) {
    failWithCurrentException(error);
    return nullptr;
}

void Machine::vSetResultat(uint32_t index, const void* value, uint32_t word) {
    if (Call* call = Call::withIndex(index)) call->take(value, word);
}

void Machine::vSignaleAvertissement(const CXError& error) try {
    const std::lock_guard lock(mutex_);
    warnings_.push_back(static_cast<uint32_t>(error.eGetCode()));
} catch (...) {
    // A warning is not an error of the call: one that cannot be kept is lost, and the call goes on.
}

int32_t Machine::RenvoieValeur(STContexteAppel& context, const void* value, uint32_t word) {
    Call::of(context)->take(value, word);
    return 0;
}

Ref<ITableauVM> Machine::pclCreeTableau(EGenreTableau) {
    // None when memory runs out: no exception goes back into the library.
    return Ref<ITableauVM>::Adopte(new (std::nothrow) Array);
}

Ref<IElementVM> Machine::pclCreeObjet(const ITypeVM* type) try {
    Call call;
    return type ? Type::of(type)->create(call.frame()) : nullptr;
} catch (...) {
    // The library has no error to be told in: the call that it serves fails instead, once the one made here is over.
    Call::raiseCurrentException();
    return nullptr;
}

Ref<IElementVM> Machine::pclCreeObjetEtranger(const char16_t* descriptor, CXError* error) try {
    // Made here rather than by `pclCreeObjet`, which answers a shortage as none: the caller has an error to be told
    // in, and a type that it knows is no unknown type.
    const Type* type = types.find(descriptor);
    Call call;
    Ref<IElementVM> object = type ? type->create(call.frame()) : nullptr;
    if (!object && error) {
        if (call.error().bEnErreur()) {
            *error = call.error();
        } else {
            fail(*error, Fault::UnknownType, "cannot create a " + sVersUTF8(descriptor));
        }
    }
    return object;
} catch (...) {
    if (error) {
        failWithCurrentException(*error);
    } else {
        // Without an error to fill, the code of the failure is all that is kept.
        SignaleExceptionCourante(nullptr);
    }
    return nullptr;
}

bool Machine::vbLitImage(const STDemandeFichier& request) {
    return vbLitImageNommee(request.nom, *request.reponse);
}

bool Machine::AffecteValeur(CValeurVM& destination, const CValeurVM& source, CXError& error) try {
    return assign(destination, source, {this, error});
} catch (...) {
    return failWithCurrentException(error);
}

const char16_t* Machine::vpszNomFonction(const STFonctionGlobale& function, int32_t) try {
    const std::lock_guard lock(mutex_);
    const std::u16string name = sDepuisUTF8("Function" + std::to_string(function.id));
    return functionNames_.try_emplace(function.id, name).first->second.c_str();
} catch (...) {
    // No name, which the library's error texts go without.
    return nullptr;
}

bool Machine::vbLitImageNommee(std::u16string_view name, CXBuffer& bytes) try {
    const auto found = application.files.find(name);
    if (found == application.files.end()) return bLitFichierEntier(bytes, name);
    bytes = found->second;
    return true;
} catch (...) {
    // The library has no error to be told in, and would take the picture for one that is not found: the call that it
    // serves fails instead.
    bytes = CXBuffer();
    Call::raiseCurrentException();
    return false;
}

bool Machine::readFile(const STDemandeFichier& request) const {
    const auto found = application.files.find(std::u16string_view(request.nom));
    if (found == application.files.end()) return false;
    *request.reponse = found->second;
    return true;
}

}  // namespace zo::host
