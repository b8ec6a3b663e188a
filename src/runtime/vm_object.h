// runtime/vm_object.h: the base of every object of the language, the library's and the host's alike.
#pragma once

#include "abi/vm_element.h"
#include "abi/vm_types.h"

namespace zo {

/// A derived class states its type (`piGetTypeVM`) and how it is copied (`vbCopieObjet`).
class CObjetVM : public CObjetRefCompte<IBaseVM, IElementVM> {
public:
    Ref<IBaseVM> vpiGetBase() override;
    Ref<IElementVM> vpiGetElement() final;
    bool vbEstIdentique(IBaseVM& autre) final;

    CObjetVM* pGetObjet() final { return this; }
    IObjetTypeVM* vpiGetObjetType() const final;
    void vSetObjetType(Ref<IObjetTypeVM> objet) final;
    IElementVM* vpiElement() override { return this; }
    CObjetVM* vpclCommeType(const ITypeVM* type) final;
    CObjetVM* vpclSiType(const ITypeVM* type) final;
    bool vbEstLeMeme(const IElementVM* autre) const final;
    Ref<IElementVM> vpiDuplique(const STAppel& appel) final;
    bool bCopie(IElementVM& source, const STAppel& appel) final;
    void vLeveErreur(IVMHote* vm, const CXError& erreur) final;
    const char16_t* vpszNomType() final;

protected:
    CObjetVM() = default;
    /// A copy is another object to the host.
    CObjetVM(const CObjetVM& autre) : CObjetRefCompte(autre) {}
    CObjetVM& operator=(const CObjetVM&) { return *this; }
    ~CObjetVM() override;

    /// `source` is never this object, but may be of any class.
    virtual bool vbCopieObjet(CObjetVM& source, const STAppel& appel) = 0;

private:
    /// Asks the host on first need, and again after a shortage; null when it has no type service or is short of
    /// memory.
    IObjetTypeVM* piObjetType();

    Ref<IObjetTypeVM> m_objetType;
};

/// A copy that an object of the language refused, perhaps without saying why: false, with the call's error.
bool bSignaleRefus(const STAppel& appel);

/// Adds interfaces of the VM (a model's, a collection's) to a language object; they all lead back to it.
template <class Base, class... Interfaces>
class CAvecInterfacesVM : public CAvecInterfaces<Base, Interfaces...> {
public:
    using CAvecInterfaces<Base, Interfaces...>::CAvecInterfaces;

    Ref<IBaseVM> vpiGetBase() override { return Base::vpiGetBase(); }
    IElementVM* vpiElement() override { return Base::vpiElement(); }

    /// The first of the interfaces that is a model's.
    IModeleVM* vpiModele() override {
        IModeleVM* modele = Base::vpiModele();
        ((modele = modele ? modele : piSiModele(static_cast<Interfaces*>(this))), ...);
        return modele;
    }

private:
    static IModeleVM* piSiModele(IModeleVM* modele) { return modele; }
    static IModeleVM* piSiModele(const void*) { return nullptr; }
};

/// The object behind `element` when it is a `T`, else null.
template <class T>
T* pclObjetDe(IElementVM* element) {
    return element ? dynamic_cast<T*>(element->pGetObjet()) : nullptr;
}

}  // namespace zo
