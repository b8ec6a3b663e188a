// abi/host_procedures.h: the procedures of the language that a model finds by name and calls back.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/ref.h"

namespace zo {

class CValeurVM;
class CXError;

/// Where the arguments of a call wait.
class IPileVM {
public:
    /// Takes a copy.
    virtual bool vbEmpile(const CValeurVM& valeur, CXError& erreur) = 0;

protected:
    ~IPileVM() = default;
};

class IProcedureHote : public IObjetRefCompte {
public:
    /// Lent; null when the procedure's VM is gone.
    virtual IPileVM* vpiGetVMPourParam() = 0;  // 2
    /// Takes its arguments off the stack. `resultat` becomes empty when the procedure answers nothing.
    virtual bool vbExecute(uint32_t nbArguments, CValeurVM& resultat, CXError& erreur) = 0;  // 3

protected:
    ~IProcedureHote() = default;
};

/// A fixed parameter of a stored call: the text that names the item whose value the procedure receives.
class IParametreProcedure : public IObjetRefCompte {
public:
    /// False when memory runs out, which leaves the text as it was.
    virtual bool vbSetTexte(std::u16string_view texte) = 0;  // 2
    /// Empty when there is none.
    virtual std::u16string_view vsGetTexte() const = 0;  // 3

protected:
    ~IParametreProcedure() = default;
};

class IResolveurProcedure {
public:
    /// Nothing, with the reason in `erreur`, when no procedure has that name.
    virtual Ref<IProcedureHote> vpiChercheProcedure(const char16_t* nom, CXError& erreur) = 0;  // 0

protected:
    ~IResolveurProcedure() = default;
};

}  // namespace zo
