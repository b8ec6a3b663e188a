// runtime/vm_object.cpp: the operations that all language objects share.
#include "runtime/vm_object.h"

#include <new>

#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/host_services.h"

namespace zo {

// Gives language objects their default identity, type tests, copying and error raising. Most type
// questions go to a type object, fetched from the host's services on first need and then kept in
// `m_objetType`. Failures are reported through the call's error, and a refusal never overwrites an
// error already set there.
bool bSignaleRefus(const STAppel& appel) {
    if (!appel.erreur.bEnErreur()) appel.erreur.SetErreur(EErreur::OperationImpossible);
    return false;
}

CObjetVM::~CObjetVM() = default;

Ref<IBaseVM> CObjetVM::vpiGetBase() {
    return Ref<IBaseVM>(this);
}

Ref<IElementVM> CObjetVM::vpiGetElement() {
    return Ref<IElementVM>(this);
}

bool CObjetVM::vbEstIdentique(IBaseVM& autre) {
    return vbEstLeMeme(autre.vpiGetElement().get());
}

// Answers only what is already attached, possibly null; `piObjetType` is the one that fetches it.
IObjetTypeVM* CObjetVM::vpiGetObjetType() const {
    return m_objetType.get();
}

void CObjetVM::vSetObjetType(Ref<IObjetTypeVM> objet) {
    m_objetType = std::move(objet);
}

// An attached type object decides alone; the object's own type is asked only when there is none.
CObjetVM* CObjetVM::vpclCommeType(const ITypeVM* type) {
    if (m_objetType) return m_objetType->vbDeriveDe(type) ? this : nullptr;
    const ITypeVM* propre = piGetTypeVM();
    return propre && (propre == type || propre->vbDeriveDe(type)) ? this : nullptr;
}

// Matches the exact type only, without derivation, and a null type matches nothing.
CObjetVM* CObjetVM::vpclSiType(const ITypeVM* type) {
    return type && type == piGetTypeVM() ? this : nullptr;
}

bool CObjetVM::vbEstLeMeme(const IElementVM* autre) const {
    return autre == this;
}

// The host calls these two directly, and a copy allocates: memory that runs out is the call's error, not an exception.
Ref<IElementVM> CObjetVM::vpiDuplique(const STAppel& appel) {
    try {
        IObjetTypeVM* objetType = piObjetType();
        // The service exists but gave no type object, which is treated as a shortage; the handler
        // below turns it into the call's error.
        if (!objetType && ServicesHote().types) throw std::bad_alloc();
        return objetType ? objetType->vpiDuplique(*this, appel) : nullptr;
    } catch (...) {
        SignaleExceptionCourante(&appel.erreur);
        return nullptr;
    }
}

bool CObjetVM::bCopie(IElementVM& source, const STAppel& appel) {
    try {
        // Copying an object onto itself succeeds at once and never reaches `vbCopieObjet`.
        return vbEstLeMeme(&source) || vbCopieObjet(*source.pGetObjet(), appel);
    } catch (...) {
        SignaleExceptionCourante(&appel.erreur);
        return false;
    }
}

void CObjetVM::vLeveErreur(IVMHote* vm, const CXError& erreur) {
    if (IObjetTypeVM* objetType = piObjetType()) return objetType->vLeveErreur(vm, erreur);
    // A host that cannot make the object to raise it through is still told of the failure.
    if (erreur.bEnErreur()) SignaleCodeErreurHote(static_cast<uint32_t>(erreur.eGetCode()));
}

const char16_t* CObjetVM::vpszNomType() {
    const IObjetTypeVM* objetType = piObjetType();
    return objetType ? objetType->vpszNom() : u"";
}

// The member keeps ownership of the returned pointer. A failed fetch is not remembered, so the
// next call tries again.
IObjetTypeVM* CObjetVM::piObjetType() {
    if (!m_objetType && ServicesHote().types) m_objetType = ServicesHote().types->vpiGetObjetType(*this);
    return m_objetType.get();
}

}  // namespace zo
