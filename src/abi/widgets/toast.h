// abi/widgets/toast.h: the description of a short notification, as the host that shows it reads it.
#pragma once

#include "abi/vm_element.h"

namespace zo {

enum class EDureeToast : uint32_t { Predefinie0 = 0, Predefinie1 = 1, Explicite = 2 };

/// What the numbers and flags mean is the host's business. Pointers are lent. Like every model interface, it begins
/// with the operations of `IModeleVM`: the host reaches it through the element's model operation, as the others.
class IToast : public IModeleVM {
public:
    virtual const char16_t* vpszGetTexte1() const = 0;  // 7
    virtual const char16_t* vpszGetTexte2() const = 0;  // 8
    virtual EDureeToast veGetModeDuree() const = 0;     // 9
    /// Counts only for an explicit duration.
    virtual uint32_t vnGetDuree() const = 0;                      // 10
    virtual uint32_t vnGetNombreA() const = 0;                    // 11
    virtual uint32_t vnGetNombreB() const = 0;                    // 12
    virtual int32_t vnGetNombreC() const = 0;                     // 13
    virtual int32_t vnGetDrapeauA() const = 0;                    // 14
    virtual uint32_t vnCompteBoutons() const = 0;                 // 15
    virtual IElementVM* vpiGetBouton(uint32_t indice) const = 0;  // 16
    virtual uint32_t vnGetPourcentage() const = 0;                // 17
    virtual uint32_t vnGetNombreDuTableau() const = 0;            // 18
    virtual bool vbGetDrapeauB() const = 0;                       // 19
    /// Null without buttons, empty past the last one.
    virtual const char16_t* vpszGetTexteBouton(uint32_t indice) const = 0;   // 20
    virtual IObjetRefCompte* vpiGetActionBouton(uint32_t indice) const = 0;  // 21

protected:
    ~IToast() = default;
};

}  // namespace zo
