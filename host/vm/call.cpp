// host/vm/call.cpp: the chain of a thread's calls, and the reading of native results.
#include "host/vm/call.h"

#include <array>

#include "abi/font_description.h"
#include "host/vm/machine.h"
#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

constinit thread_local Call* innermost = nullptr;

template <class T>
const T& as(const void* native) {
    return *static_cast<const T*>(native);
}

/// Takes over the reference that the result carries.
template <class T>
Ref<T> adopt(const void* native) {
    return Ref<T>::Adopte(as<T*>(native));
}

Call::Result fromNative(const void* native, MotType word) {
    using namespace mot;
    switch (Code(word)) {
        case kBooleen: return CValeurVM::Booleen(as<int32_t>(native) != 0);
        case kEntier:
        case kEntierQualifie: return CValeurVM::Entier(as<int32_t>(native));
        case kEntier64: return CValeurVM::Entier64(as<int64_t>(native));
        case kReel: return CValeurVM::Reel(as<double>(native));
        case kTexte8: return CValeurVM::TexteA(as<const char*>(native));
        case kChaine8: return CValeurVM::DepuisNatif(ETypeVM::ChaineA, as<CXStringA>(native));
        case kDateHeure: return CValeurVM::DepuisNatif(ETypeVM::DateHeure, as<std::array<uint8_t, 8>>(native));
        case kBuffer: return CValeurVM::Buffer(as<CXBuffer>(native));
        case kImage: return CValeurVM::Objet(as<IObjetRefCompte*>(native), ETypeVM::Image);
        case kPolice: {
            const auto* font = as<STDescPolice*>(native);
            return font ? CValeurVM::Objet(Cree<STDescPolice>(*font).get(), ETypeVM::Police) : CValeurVM();
        }
        case kProcedure: return CValeurVM::Objet(adopt<IObjetRefCompte>(native).get(), ETypeVM::Procedure);
        case kValeur:
        case kVariant:
        case kValeurGardee: return as<CValeurVM>(native);
        case kListeTextes: return as<CTableauCXString>(native);
        case kObjet: return CValeurVM::Objet(adopt<IElementVM>(native).get());
        case kObjetValeur: {
            const Ref<IModeleVM> model = adopt<IModeleVM>(native);
            return CValeurVM::Objet(model ? model->vpiElement() : nullptr);
        }
        case kTableau: return adopt<ITableauVM>(native);
        case kChaine:
        case kChaineSysteme:
        case kChaineUnicode: return CValeurVM::Chaine(as<CXString>(native));
        case kTexte:
        case kTexteSysteme:
        case kTexteUnicode: return CValeurVM::Chaine(as<const char16_t*>(native));
        default: return CValeurVM();
    }
}

}  // namespace

bool fail(CXError& error, Fault fault, std::string_view message) {
    error.Reinitialise();
    error.SetNiveau(ENiveauErreur::Erreur);
    error.Champs().code = static_cast<EErreur>(fault);
    error.Champs().message = sDepuisUTF8(message);
    return false;
}

bool failWithCurrentException(CXError& error) noexcept {
    SignaleExceptionCourante(&error);
    return false;
}

bool assign(CValeurVM& destination, const CValeurVM& source, const STAppel& call) {
    IElementVM* object = source.Type() == ETypeVM::Objet ? source.pObjet<IElementVM>() : nullptr;
    const Ref<IElementVM> copy = object ? object->vpiDuplique(call) : nullptr;
    // An object that could not copy itself, for want of memory say, has told why.
    if (object && !copy)
        return call.erreur.bEnErreur() ? false : fail(call.erreur, Fault::WrongType, "the object cannot be copied");
    destination = object ? CValeurVM::Objet(copy.get()) : source;
    return true;
}

Call::Call()
    : outer_(std::exchange(innermost, this)), depth_(outer_ ? outer_->depth_ + 1 : 0), context_{{this}, &machine()} {}

Call::~Call() {
    innermost = outer_;
}

void Call::raise(const CXError& error) noexcept {
    if (!innermost || innermost->error_.bEnErreur()) return;
    CXError& failed = innermost->error_;
    try {
        failed.Copie(error);
    } catch (...) {
        // The library raises through here and can be told of no exception. Without memory for the texts the call
        // fails all the same, with the code alone: a failure is never taken for a success.
        failed.Reinitialise();
        failed.SetNiveau(error.eGetNiveau());
        failed.Champs().code = error.eGetCode();
    }
}

void Call::raiseCurrentException() noexcept {
    if (innermost && !innermost->error_.bEnErreur()) failWithCurrentException(innermost->error_);
}

Call* Call::withIndex(uint32_t index) {
    Call* call = innermost;
    while (call && call->depth_ != index) call = call->outer_;
    return call;
}

void Call::take(const void* native, MotType word) {
    try {
        result_ = fromNative(native, word);
    } catch (...) {
        // The library hands its result over as it would to C: a result that cannot be kept fails the call instead.
        result_ = CValeurVM();
        if (!error_.bEnErreur()) failWithCurrentException(error_);
    }
}

}  // namespace zo::host
