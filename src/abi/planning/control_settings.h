// abi/planning/control_settings.h: the settings that a control keeps itself, outside its model.
#pragma once

#include "abi/ref.h"

namespace zo {

class IReglagesControle {
public:
    /// From 1 to 7.
    virtual void vSetReglageJour(int32_t jour) = 0;  // 61

protected:
    ~IReglagesControle() = default;
};

/// What `IParametreVM::vpiGetControle` answers for a control that has such settings.
class IControleReglable : public IObjetRefCompte {
public:
    virtual IReglagesControle& vGetReglages() = 0;  // 15

protected:
    ~IControleReglable() = default;
};

}  // namespace zo
