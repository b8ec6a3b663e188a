// abi/vm_element.h: the two interfaces through which the VM holds an object of the language.
#pragma once

#include <cstdint>

#include "abi/constant_slots.h"
#include "abi/ref.h"

namespace zo {

class CObjetVM;
class CXError;
class IBaseVM;
class IContexteSerialisation;
class ICouleurVM;
class IElementVM;
class IEvenement;
class IFournisseurImage;
class IImageVM;
class IObjetTypeVM;
class IPlanningRessources;
class ITacheGantt;
class ITypeVM;
class IVMHote;

/// What an operation that serves the language is given besides its arguments.
struct STAppel {
    IVMHote* vm;      ///< Null when a control, not the language, is calling.
    CXError& erreur;  ///< Receives the reason of a failure.
};

/// The answers of collections, and of any operation that an object may not offer.
enum class EStatutVM : uint32_t {
    Succes = 0,
    Refuse = 0x80000001,  ///< A value of the wrong type, or a change that the call's error explains.
    NonOffert = 0x80000002,
    Indisponible = 0x80000003,  ///< Not supported, not bound to a model, or an argument is missing.
    CreationImpossible = 0x80000004,
    Introuvable = 0x80000005,  ///< The index or the key names nothing.
};

/// The operations with which every interface that the VM holds begins.
class IInterfaceVM : public IObjetRefCompte {
public:
    /// The language object that offers this interface; nothing when there is none.
    virtual Ref<IBaseVM> vpiGetBase();  // 2
    ZO_CONSTANTES(3, 1, 1)
    ZO_CONSTANTES(4, 2, 0)

protected:
    ~IInterfaceVM() = default;
};

/// The beginning of the interface through which a control uses a language object's model (`IJeton`, `ICouleurVM`).
class IModeleVM : public IInterfaceVM {
public:
    virtual IElementVM* vpiElement() = 0;  // 6

protected:
    ~IModeleVM() = default;
};

/// Leads from an object to its other interfaces. Those that answer a plain pointer lend it for the object's life.
class IBaseVM : public IInterfaceVM {
public:
    ZO_CONSTANTES(6, 1, 5)
    ZO_CONSTANTES(7, 4, 0)
    virtual Ref<IElementVM> vpiGetElement() = 0;  // 11
    ZO_CONSTANTES(12, 13, 0)
    ZO_CONSTANTES(25, 1, 41)
    virtual bool vbEstIdentique(IBaseVM& autre) = 0;  // 26
    ZO_CONSTANTES(27, 5, 0)
    virtual IEvenement* vpiEvenement() { return nullptr; }  // 32
    ZO_CONSTANTES(33, 2, 0)
    virtual IPlanningRessources* vpiPlanningRessources() { return nullptr; }  // 35
    ZO_CONSTANTES(36, 5, 0)
    virtual IImageVM* vpiImage() { return nullptr; }  // 41
    ZO_CONSTANTES(42, 4, 0)
    virtual ITacheGantt* vpiTacheGantt() { return nullptr; }  // 46
    ZO_CONSTANTES(47, 17, 0)
    virtual ICouleurVM* vpiCouleur() { return nullptr; }  // 64
    ZO_CONSTANTES(65, 5, 0)
    virtual IFournisseurImage* vpiFournisseurImage() { return nullptr; }  // 70
    ZO_CONSTANTES(71, 7, 0)

protected:
    ~IBaseVM() = default;
};

/// An object of the language, as variables and arrays hold it. `CObjetVM` is its implementation.
class IElementVM : public IInterfaceVM {
public:
    ZO_CONSTANTES(6, 1, 14)
    /// The object itself, as the functions of a type record take it.
    virtual CObjetVM* pGetObjet() = 0;  // 7
    /// The host's handle of the object's type.
    virtual const ITypeVM* piGetTypeVM() const = 0;           // 8
    virtual IObjetTypeVM* vpiGetObjetType() const = 0;        // 9
    virtual void vSetObjetType(Ref<IObjetTypeVM> objet) = 0;  // 10
    virtual IElementVM* vpiElement() = 0;                     // 11
    ZO_CONSTANTES(12, 1, 0)
    /// The object when its type is `type` or derives from it, else null.
    virtual CObjetVM* vpclCommeType(const ITypeVM* type) = 0;  // 13
    /// The object when its type is exactly `type`, else null.
    virtual CObjetVM* vpclSiType(const ITypeVM* type) = 0;        // 14
    virtual bool vbEstLeMeme(const IElementVM* autre) const = 0;  // 15
    /// A new object of the same type with the same content, made by the host.
    virtual Ref<IElementVM> vpiDuplique(const STAppel& appel) = 0;                     // 16
    virtual bool vbEcritDansFlux(IContexteSerialisation&, CXError&) { return false; }  // 17
    virtual bool vbLitDepuisFlux(IContexteSerialisation&, CXError&) { return false; }  // 18
    ZO_CONSTANTES(19, 1, 0)
    ZO_CONSTANTES(20, 1, uint32_t(EStatutVM::Indisponible))
    ZO_CONSTANTES(21, 2, 0)
    /// The interface of the object's model, lent; null when the type has none.
    virtual IModeleVM* vpiModele() { return nullptr; }  // 23
    /// Takes the content of another object of the same type. Copying an object onto itself does nothing.
    virtual bool bCopie(IElementVM& source, const STAppel& appel) = 0;  // 24
    /// Raises an error in the language, for operations that are given no error object.
    virtual void vLeveErreur(IVMHote* vm, const CXError& erreur) = 0;  // 25
    /// The name of the object's type, as the host shows it.
    virtual const char16_t* vpszNomType() = 0;  // 26
    /// Non-zero when the object can be saved into a serialisation context of that kind.
    virtual uint32_t vnGetGenreSerialisation(uint32_t /*genre*/) const { return 0; }  // 27
    virtual void vLibere() const { vRelease(); }                                      // 28
    ZO_CONSTANTES(29, 1, uint32_t(EStatutVM::Indisponible))
    virtual uint32_t* vpnGetVersion(uint32_t* version) const { return &(*version = 2); }  // 30

protected:
    ~IElementVM() = default;
};

inline Ref<IBaseVM> IInterfaceVM::vpiGetBase() {
    return nullptr;
}

/// The model interface of `element` (`piModeleDe<ICouleurVM>(couleur)`); nothing when it has another, or none.
template <class Interface>
Ref<Interface> piModeleDe(IElementVM* element) {
    return Ref<Interface>(element ? dynamic_cast<Interface*>(element->vpiModele()) : nullptr);
}

}  // namespace zo
