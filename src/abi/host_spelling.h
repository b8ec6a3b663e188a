// abi/host_spelling.h: the host's dictionaries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

class IEcouteurCorrecteur {
public:
    /// A dictionary has changed: what was checked must be checked again. Called on any thread.
    virtual void Reverifie() = 0;

protected:
    ~IEcouteurCorrecteur() = default;
};

/// Asked with the context of the "VM" component. A language is a locale identifier, 0 for the user's. Threads may
/// share it.
class ICorrecteurOrtho : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{70, 8, u"CorrecteurOrtho", 1};

    /// Whether a character that is no letter can be part of a word, as an apostrophe can.
    virtual bool bEstCaractereMot(uint32_t langue, char16_t caractere) = 0;
    /// True when the word is correct; none when memory runs out.
    virtual std::optional<bool> bVerifieMot(uint32_t langue, std::u16string_view mot) = 0;
    /// False when memory runs out.
    virtual bool bAjouteEcouteur(IEcouteurCorrecteur& ecouteur) = 0;
    /// Once it returns, the listener is no longer being called.
    virtual void RetireEcouteur(IEcouteurCorrecteur& ecouteur) = 0;

protected:
    ~ICorrecteurOrtho() = default;
};

}  // namespace zo
