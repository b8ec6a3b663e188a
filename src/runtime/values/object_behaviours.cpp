// runtime/values/object_behaviours.cpp: the types whose payload points at an object or at someone else's bytes.
#include <algorithm>
#include <cstddef>
#include <new>

#include "abi/ref.h"
#include "abi/vm_types.h"
#include "runtime/host_services.h"
#include "runtime/values/value_behaviour.h"
#include "runtime/values/value_callbacks.h"

namespace zo {

using namespace resultat_valeur;

namespace {

template <class T>
T* pPointeurNatif(const void* natif) {
    T* pointeur;
    std::memcpy(&pointeur, natif, sizeof pointeur);
    return pointeur;
}

/// Holds one reference to a counted object.
class CComportementReference : public CComportementValeur {
public:
    constexpr CComportementReference() : CComportementValeur(sizeof(IObjetRefCompte*)) {}

    void vLibere(Charge& charge) const override { Remplace(charge, nullptr); }

    int32_t vnLitNatif(const Charge& charge, void* natif) const override {
        *static_cast<IObjetRefCompte**>(natif) = Ref(charge.Lit<IObjetRefCompte*>()).pCede();
        return kOk;
    }

    int32_t vnSetNatif(Charge& charge, const void* natif) const override {
        Remplace(charge, Ref(pPointeurNatif<IObjetRefCompte>(natif)));
        return kOk;
    }

protected:
    static void Remplace(Charge& charge, Ref<IObjetRefCompte> nouveau) {
        const auto ancien = Ref<IObjetRefCompte>::Adopte(charge.Lit<IObjetRefCompte*>());
        charge.Ecrit(nouveau.pCede());
    }
};

/// Holds one reference to an interface of the host, through its own counting operations, which come second and third.
class CComportementInterfaceHote final : public CComportementValeur {
public:
    constexpr CComportementInterfaceHote() : CComportementValeur(sizeof(IInterfaceHote*)) {}

    void vLibere(Charge& charge) const override { Remplace(charge, nullptr); }

    int32_t vnLitNatif(const Charge& charge, void* natif) const override {
        auto* interface = charge.Lit<IInterfaceHote*>();
        if (interface) interface->vnAjouteReference();
        std::memcpy(natif, &interface, sizeof interface);
        return kOk;
    }

    int32_t vnSetNatif(Charge& charge, const void* natif) const override {
        Remplace(charge, pPointeurNatif<IInterfaceHote>(natif));
        return kOk;
    }

private:
    /// The new interface is held before the old one goes, which may be the same.
    static void Remplace(Charge& charge, IInterfaceHote* nouvelle) {
        if (nouvelle) nouvelle->vnAjouteReference();
        auto* ancienne = charge.Lit<IInterfaceHote*>();
        charge.Ecrit(nouvelle);
        if (ancienne) ancienne->vnLibereReference();
    }
};

class CComportementValeurHote final : public CComportementReference {
public:
    /// An object that the host cannot make is a shortage, not a value that holds none.
    void vInitialise(Charge& charge) const override {
        auto* types = ServicesHote().types;
        if (!types) return;
        Ref<IObjetRefCompte> objet = types->vpiCreeValeurHote();
        if (!objet) throw std::bad_alloc();
        Remplace(charge, std::move(objet));
    }
};

/// Owns a number made by the conversion proxy. Without that proxy there is no object, and so no data form.
///
/// The host may bind another proxy, or none, while numbers live (`bInitQKConvFromVM` may be called again): each number
/// therefore keeps, after the object that the host reads, the proxy that made it and that alone may release it.
class CComportementNumerique final : public CComportementValeur {
public:
    constexpr CComportementNumerique() : CComportementValeur(sizeof(INumeriqueHote*)) {}

    /// The same for the proxy's number.
    void vInitialise(Charge& charge) const override {
        auto* proxy = RappelsValeurs().proxy;
        if (!proxy) return;
        INumeriqueHote* numerique = proxy->vpiCreeNumerique();
        if (!numerique) throw std::bad_alloc();
        charge.Ecrit(STNumeriqueTenu{numerique, proxy});
    }

    /// A number that the host hands over was made by the proxy bound now; the host writes only the object.
    void vAdopte(Charge& charge) const override {
        auto tenu = charge.Lit<STNumeriqueTenu>();
        if (!tenu.objet || tenu.proxy) return;
        tenu.proxy = RappelsValeurs().proxy;
        charge.Ecrit(tenu);
    }

    /// A number whose proxy is unknown cannot be released: it is left to the host rather than given to another.
    void vLibere(Charge& charge) const override {
        const auto tenu = charge.Lit<STNumeriqueTenu>();
        if (tenu.objet && tenu.proxy) tenu.proxy->vLibereNumerique(tenu.objet);
        charge = {};
    }

    int32_t vnSetNatif(Charge& charge, const void* natif) const override {
        const auto* source = pPointeurNatif<INumeriqueHote>(natif);
        if (!source || !piObjet(charge)) return kMauvaisType;
        piObjet(charge)->vCopie(*source);
        return kOk;
    }

    int32_t vnSetDonnees(Charge& charge, Octets octets) const override {
        uint8_t stockes[INumeriqueHote::kTailleStockee];
        if (!piObjet(charge) || octets.size() < sizeof stockes) return kMauvaisType;
        std::copy_n(octets.data(), sizeof stockes, stockes);
        piObjet(charge)->vLit(stockes);
        return kOk;
    }

    bool vbPositifOuNul(const Charge& charge) const override {
        return !piObjet(charge) || !piObjet(charge)->vbEstNegatif();
    }

private:
    /// The payload: the host reads the object where a pointer's payload has it, at the start.
    struct STNumeriqueTenu {
        INumeriqueHote* objet = nullptr;
        IProxyConversion* proxy = nullptr;
    };
    static_assert(offsetof(STNumeriqueTenu, objet) == 0);

    static INumeriqueHote* piObjet(const Charge& charge) { return charge.Lit<INumeriqueHote*>(); }

    bool vbDonnees(const Charge& charge, Octets& octets) const override {
        const auto* numerique = piObjet(charge);
        if (numerique) octets = {numerique->vpDonnees(), numerique->vnTaille()};
        return numerique != nullptr;
    }
};

/// Points at bytes that must outlive the value.
class CComportementBloc final : public CComportementValeur {
public:
    constexpr CComportementBloc() : CComportementValeur(sizeof(STBlocValeur)) {}

    int32_t vnSetDonnees(Charge& charge, Octets octets) const override {
        charge.Ecrit(STBlocValeur{octets.data(), octets.size()});
        return kOk;
    }

    // A text argument may be a temporary, which a block cannot keep.
    int32_t vnSetTexteAPage(Charge&, std::string_view, uint32_t) const override { return kMauvaisType; }
    int32_t vnSetTextePage(Charge&, std::u16string_view, uint32_t) const override { return kMauvaisType; }

private:
    bool vbDonnees(const Charge& charge, Octets& octets) const override {
        const auto bloc = charge.Lit<STBlocValeur>();
        octets = {bloc.octets, bloc.taille};
        return true;
    }
};

constexpr CComportementReference kReference;
constexpr CComportementInterfaceHote kInterfaceHote;
constexpr CComportementValeurHote kValeurHote;
constexpr CComportementNumerique kNumerique;
constexpr CComportementBloc kBloc;

}  // namespace

const CComportementValeur* pComportementObjet(EGenreValeurVM genre) {
    using enum EGenreValeurVM;
    switch (genre) {
        case Numerique: return &kNumerique;
        case Bloc: return &kBloc;
        case Reference: return &kReference;
        case InterfaceHote: return &kInterfaceHote;
        case ValeurHote: return &kValeurHote;
        default: return nullptr;
    }
}

}  // namespace zo
