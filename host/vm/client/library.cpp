// host/vm/client/library.cpp: the attach protocol from the host's side, constructors and global functions.
#include "host/vm/client/library.h"

#include <dlfcn.h>

#include <algorithm>
#include <new>

#include "host/vm/call.h"
#include "host/vm/client/arguments.h"
#include "host/vm/client/component_loan.h"
#include "host/vm/machine.h"
#include "platform/exports.h"

namespace zo::host {
namespace {

/// Of the conversion and calculation entries.
constexpr int32_t kValueVersion = 2;

// Points into `values`, so the list must outlive the result; null when all are ok or the list is
// empty. create and callChosen return the failed value itself, so the first failure passes through
// a chain of calls unchanged.
const Value* firstFailed(const Value::List& values) {
    const auto failed = std::ranges::find_if_not(values, &Value::ok);
    return failed == values.end() ? nullptr : &*failed;
}

}  // namespace

// The code stays mapped for good, so that an object may be released after its `Library`.
Library::Library(const std::filesystem::path& path)
    : module_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    // Nothing is attached yet, so a throw from here has nothing to undo.
    if (!module_) throwFault(Fault::LoadFailed, dlerror());
    if (entry<ExportCheckVersion>("CheckVersion")() != kVersionInterface)
        throwFault(Fault::LoadFailed, path.string() + " has another interface version");
    entry<ExportbExternalInitLibrary>("bExternalInitLibrary")(module_);
    // Memory that runs out part way leaves the library attached no more than a refusal does, and no type whose
    // factory would reach this object once it is gone.
    try {
        attach();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so its two steps are
        // repeated here.
        withdrawTypes();
        detach();
        throw;
    }
}

// Types go first, since their factories hold this object and would otherwise stay reachable while
// the library is being detached.
Library::~Library() {
    withdrawTypes();
    detach();
}

void Library::withdrawTypes() noexcept {
    for (const Type* type : registered_) machine().types.withdraw(type->descriptor());
    registered_.clear();
}

std::filesystem::path Library::beside(std::string_view name) {
    // The link names the running executable, so the search does not depend on the current
    // directory.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // For a program in /opt/app/bin this tries /opt/app/bin, then /opt/app, then the installed
    // place. When none has the file, the path in the program's own folder is returned and the
    // fault arises when it is loaded.
    for (const char* place : {".", "..", ZO_LIBDIR_FROM_BINDIR}) {
        const std::filesystem::path file = (folder / place / name).lexically_normal();
        if (std::filesystem::exists(file)) return file;
    }
    return folder / name;
}

// Throws instead of returning null, so callers can use the result at once.
template <class Function>
Function& Library::entry(const char* name) const {
    auto* function = pTrouveExport<Function>(module_, name);
    if (!function) throwFault(Fault::LoadFailed, std::string("the library lacks ") + name);
    return *function;
}

void Library::attach() {
    STAttache record{.version = STAttache::kVersionAvecVM, .moduleHote = dlopen(nullptr, RTLD_NOW)};
    auto& execution = entry<ExportExecution>("Execution");
    const auto binds = [&](const char* name) {
        return entry<ExportInitValeurs>(name)(record.moduleHote, kValueVersion, kValueVersion);
    };
    // The order counts: each step runs only if the one before succeeded, and types are resolved
    // last. That last answer must be exactly 1; the others need only be true.
    if (!execution(EMessageExecution::Attache, &record) || !binds("bInitQKConvFromVM") || !binds("bInitQKCalcFromVM") ||
        execution(EMessageExecution::ResoutTypes, nullptr) != 1)
        throwFault(Fault::LoadFailed, "the library refuses to attach");

    const int64_t address = entry<ExportInfoComposante>("InfoComposante")(EInfoComposante::Descripteur, 0);
    descriptor_ = reinterpret_cast<const STDescripteurComposant*>(address);
    // Kept in the member before it is initialised, so that detach destroys it if a later step
    // throws.
    component_ = descriptor_->fabrique();
    if (!component_) throw std::bad_alloc();
    component_->vbInitialise();
    machine().setComponent(component_);
    // With the room reserved, the push_back in registerType cannot run out of memory after a type
    // has been defined, which would leave a type that withdrawTypes does not know.
    registered_.reserve(types().size());
    for (const STDescripteurType* type : types()) registerType(*type);
}

// Also runs after an attach that stopped part way, hence the test for a component. The VM lets go
// of the component before it is destroyed.
void Library::detach() {
    machine().setComponent(nullptr);
    if (component_) component_->vnDetruit();
    entry<ExportExecution>("Execution")(EMessageExecution::Detache, nullptr);
    entry<ExportExternalTermLibrary>("ExternalTermLibrary")();
}

void Library::registerType(const STDescripteurType& record) {
    TypeService& service = machine().types;
    // Keeps a reference to the record, which stays mapped with the library, and a pointer to this
    // object, which is why types are withdrawn before it goes.
    const auto factory = [this, &record](const Type&, const STAppel& outer) {
        Call call;
        Ref<IElementVM> object = construct(record, {}, call);
        // Copied only on failure, so a success leaves the outer call's error as it was.
        if (call.error().bEnErreur()) outer.erreur.Copie(call.error());
        return object;
    };
    // A base comes before the types that derive from it.
    const Type* base = record.descripteurBase ? service.find(sDepuisUTF8(record.descripteurBase)) : nullptr;
    const Type& type = service.define(sDepuisUTF8(record.descripteur), {factory, base, this, &record});
    registered_.push_back(&type);
    record.gardeType(&type);
}

Ref<IElementVM> Library::construct(const STDescripteurType& record, std::span<const Value> arguments,
                                   Call& call) const {
    const auto* constructor = bestFit(*this, std::span(record.constructeurs, record.nbConstructeurs), arguments);
    if (!constructor) {
        fail(call.error(), Fault::NoOverload, std::string("no such constructor of ") + record.descripteur);
        return nullptr;
    }
    const Arguments natives(argumentWords(*constructor), arguments);
    auto object = Ref<IElementVM>::Adopte(constructor->fonction(natives.list(), call.context(), &call.error()));
    // A null object without an error becomes a fault, so callers can rely on the error alone.
    if (!object && !call.error().bEnErreur())
        fail(call.error(), Fault::Refused, std::string("the language cannot create a ") + record.descripteur);
    return object;
}

Value Library::create(ETypeModele type, const Value::List& arguments) const {
    if (const Value* failed = firstFailed(arguments)) return *failed;
    // The closing colon keeps numbers apart: 12 gives a prefix ending in ":12:", which a
    // descriptor with ":123:" does not match.
    const std::string prefix = "+:070:" + std::to_string(static_cast<int>(type)) + ':';
    return Value::of([&](Call& call) {
        for (const STDescripteurType* record : types()) {
            if (std::string_view(record->descripteur).starts_with(prefix))
                return CValeurVM::Objet(construct(*record, arguments, call).get());
        }
        fail(call.error(), Fault::UnknownType, "the library has no type " + prefix);
        return CValeurVM();
    });
}

Value Library::createForeign(const char16_t* descriptor) {
    return Value::of(
        [&](Call& call) { return CValeurVM::Objet(machine().pclCreeObjetEtranger(descriptor, &call.error()).get()); });
}

Value Library::call(uint32_t function, const Value::List& arguments) const {
    return callChosen(function, nullptr, arguments);
}

Value Library::callExact(uint32_t function, const std::vector<MotType>& words, const Value::List& arguments) const {
    return callChosen(function, &words, arguments);
}

Value Library::callUnfit(uint32_t function, const std::vector<MotType>& words, const Value::List& arguments) const {
    return callChosen(function, &words, arguments, false);
}

// Looks up the function by id, narrows its overloads to the one with exactly `words` if these are
// given, then picks by bestFit unless `fitting` is false.
Value Library::callChosen(uint32_t id, const std::vector<MotType>* words, const Value::List& arguments,
                          bool fitting) const {
    if (const Value* failed = firstFailed(arguments)) return *failed;
    return Value::of([&](Call& call) {
        const auto function = std::ranges::find(functions(), id, &STFonctionGlobale::id);
        std::span<const STSurchargeFonction> candidates;
        // An unknown id leaves the candidates empty and `function` at the end, where it must not
        // be dereferenced.
        if (function != functions().end()) candidates = {function->surcharges, function->nbSurcharges};
        if (words) {
            const auto exact = std::ranges::find_if(
                candidates, [&](const auto& overload) { return std::ranges::equal(argumentWords(overload), *words); });
            // A span of one overload, or of none when no word list matches in both length and
            // order.
            candidates = {exact, exact == candidates.end() ? exact : exact + 1};
        }
        // `words` may be null only while `fitting` is true, as the first test then stops before it
        // is read. With three words and two arguments this is false, and bestFit decides after
        // all.
        const bool given = !fitting && candidates.size() == 1 && arguments.size() == words->size();
        if (const STSurchargeFonction* overload = given ? candidates.data() : bestFit(*this, candidates, arguments))
            invoke(*function, *overload, arguments, call);
        else
            fail(call.error(), Fault::NoOverload, "function " + std::to_string(id) + " does not take these arguments");
        // No value of its own: invoke has the function write through the call's result record.
        return std::nullopt;
    });
}

void Library::invoke(const STFonctionGlobale& function, const STSurchargeFonction& overload,
                     std::span<const Value> arguments, Call& call) const {
    const Arguments natives(argumentWords(overload), arguments);
    // A method takes its object from the first argument, so there must be at least one; the native
    // list is passed on from its second entry.
    if (overload.mot & kSurchargeMethode) {
        IElementVM* self = arguments[0].object();
        overload.methode(self ? self->pGetObjet() : nullptr, natives.list() + 1, call.context(), &call.error());
        return;
    }

    // A nested or concurrent call gets a call object of its own.
    const ComponentLoan component(componentBusy_, *component_, descriptor_->fabrique);
    const STEnregistrementAppel record{.vm = &machine(), .indice = function.indice};
    STResultatAppel result = call.resultRecord();
    CXError& error = *component->vpclGetErreur();
    // The shared call object may still hold the error of an earlier call, which would be taken for
    // this one's.
    error.Reinitialise();
    // The record is a local, so the previous one is put back before it goes out of scope.
    const STEnregistrementAppel* previous = component->vpInstalleAppel(&record);
    overload.fonction(&result, &*component, natives.list());
    component->vpInstalleAppel(previous);
    // Moved out while the loan lasts; afterwards the call object is destroyed or free for another
    // call to reset.
    if (error.bEnErreur()) call.error().Deplace(error);
}

std::unique_ptr<IProxyModule, Library::ProxyRelease> Library::proxy() const {
    return {static_cast<IProxyModule*>(entry<ExportpQueryProxy>("pQueryProxy")(ECodeProxy::Fabriques)), {}};
}

std::span<const STDescripteurType* const> Library::types() const {
    return {descriptor_->types, static_cast<size_t>(descriptor_->nbTypes)};
}

std::span<const STFonctionGlobale> Library::functions() const {
    return {descriptor_->fonctions, static_cast<size_t>(descriptor_->nbFonctions)};
}

const char* Library::usedDescriptor(MotType word) const {
    const MotType code = mot::Code(word);
    const auto place = static_cast<int32_t>(mot::Qualificatif(word));
    const bool named = code == mot::kObjet || code == mot::kObjetValeur || code == mot::kTableau;
    // Places count from 1: with five used types, 5 reads entry 4, while 0 and 6 give null.
    return named && place >= 1 && place <= descriptor_->nbTypesUtilises ? descriptor_->typesUtilises[place - 1]
                                                                        : nullptr;
}

const Type* Library::usedType(MotType word) const {
    const char* descriptor = usedDescriptor(word);
    return descriptor ? machine().types.find(sDepuisUTF8(descriptor)) : nullptr;
}

// Links carry the function's `indice`, not the id that call takes, and it counts only within the
// same `famille`.
const STFonctionGlobale* Library::linkedFunction(const STLienFonctionType& link) const {
    const auto function = std::ranges::find(functions(), link.indice, &STFonctionGlobale::indice);
    return link.famille == descriptor_->famille && function != functions().end() ? &*function : nullptr;
}

}  // namespace zo::host
