// abi/value_provider.h: shared 32-bit values, such as a theme's colours, that the host lends by identifier.
#pragma once

#include <cstdint>

#include "abi/ref.h"

namespace zo {

class IValeurFournie : public IObjetRefCompte {
public:
    virtual uint32_t vnGetValeur() const = 0;

protected:
    ~IValeurFournie() = default;
};

class IFournisseurValeurs : public IObjetRefCompte {
public:
    /// Nothing for an unknown identifier.
    virtual Ref<IValeurFournie> vpiGetObjet(uint64_t identifiant) = 0;

protected:
    ~IFournisseurValeurs() = default;
};

}  // namespace zo
