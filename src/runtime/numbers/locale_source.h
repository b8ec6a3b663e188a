// runtime/numbers/locale_source.h: where a number mask takes its separators and its currency from.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "abi/ref.h"

namespace zo {

struct STReglagesNombre {
    uint32_t decimales = 0;
    std::u16string separateurDecimal, separateurMilliers;
    uint32_t ordreNegatif = 1;
};

struct STReglagesMonnaie {
    uint32_t decimales = 0;
    std::u16string separateurDecimal, separateurMilliers;
    uint32_t ordrePositif = 0, ordreNegatif = 0;
    std::u16string symbole;
};

/// Settings that a mask's owner gives in place of the system's.
class ISourceLocale : public IObjetRefCompte {
public:
    /// Nothing when the system's settings apply.
    virtual std::optional<STReglagesNombre> GetReglagesNombre() const = 0;
    virtual std::optional<STReglagesMonnaie> GetReglagesMonnaie() const = 0;
    /// Whether a space between thousands is to be written as U+FFA0.
    virtual bool bEspaceInsecable() const = 0;
    /// The units of a disk size, separated by ";"; empty for the module's own.
    virtual std::u16string sGetUnitesTailleDisque() const = 0;

protected:
    ~ISourceLocale() = default;
};

// The system's settings.
char16_t cSeparateurDecimalSysteme();
char16_t cSeparateurMilliersSysteme();
std::u16string sSymboleMonetaireSysteme();

/// Each switch imposes a setting of the system on every mask of the process, whatever its source says.
struct STForcagesSysteme {
    std::atomic<bool> separateurMilliers, separateurDecimal, symboleMonetaire;
};
STForcagesSysteme& ForcagesSysteme();

}  // namespace zo
