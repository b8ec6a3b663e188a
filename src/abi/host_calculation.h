// abi/host_calculation.h: the conversions and calculations that the host exports by name for VM values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "abi/value_types.h"

namespace zo {

/// The payload of a VM value. It is only 2-byte aligned, so numbers and pointers are copied in and out.
struct STChargeValeur {
    char16_t mots[10] = {};

    template <class T>
    requires std::is_trivially_copyable_v<T> &&(sizeof(T) <= sizeof(mots)) T Lit() const {
        T contenu;
        std::memcpy(static_cast<void*>(&contenu), mots, sizeof(T));
        return contenu;
    }

    template <class T>
    requires std::is_trivially_copyable_v<T> &&(sizeof(T) <= sizeof(mots)) void Ecrit(const T& contenu) {
        std::memcpy(mots, &contenu, sizeof(T));
    }
};
static_assert(sizeof(STChargeValeur) == 20);

/// The object behind `ETypeVM::Numerique`.
class INumeriqueHote {
public:
    static constexpr size_t kTailleStockee = 18;

    virtual const uint8_t* vpDonnees() const = 0;                      // 0
    virtual uint32_t vnTaille() const = 0;                             // 1
    virtual void vCopie(const INumeriqueHote& source) = 0;             // 2
    virtual bool vbEstNegatif() const = 0;                             // 3
    virtual void vEcrit(uint8_t (&octets)[kTailleStockee]) const = 0;  // 5
    virtual void vLit(const uint8_t (&octets)[kTailleStockee]) = 0;    // 6

protected:
    ~INumeriqueHote() = default;
};

/// What the host's `pQueryProxy` answers to `kCodeProxyConversion`.
class IProxyConversion {
public:
    /// None when memory runs out.
    virtual INumeriqueHote* vpiCreeNumerique() = 0;                // 0
    virtual void vLibereNumerique(INumeriqueHote* numerique) = 0;  // 1

protected:
    ~IProxyConversion() = default;
};
constexpr int32_t kCodeProxyConversion = 102;

/// `nConversionDepassementExt`. After a success `resultat` is a payload of type `cible`, until `FinConversion`.
using FonctionConversion = int32_t(const STChargeValeur* source, uint16_t type, STChargeValeur* resultat,
                                   uint16_t cible, uint32_t signaleDepassement, void* argument);
using FonctionFinConversion = void(STChargeValeur* resultat, uint16_t type);

/// An arithmetic entry. After a success the caller owns `resultat`, a payload of type `typeResultat`.
using FonctionCalcul = int32_t(const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                               STChargeValeur* resultat, uint16_t* typeResultat, uint32_t options, void* argument);

/// A comparing entry, which answers a truth value or -1, 0, 1 in `resultat`. The type words carry their flags.
using FonctionComparaison = int32_t(const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                                    int32_t* resultat, uint32_t options, void* argument);

/// The host's calculation entries, in the order in which they are bound.
constexpr std::array kEntreesCalcul = {
    "bCanCompareEx",
    "wAjouteEx",
    "wSoustraitEx",
    "wMultiplieEx",
    "wDiviseEx",
    "wModuloEx",
    "nComparaisonEx",
    "nEgaliteEx",
    "nSuperieurEx",
    "nInferieurEx",
    "nPresqueEgalEx",
    "nSoupleEgalEx",
    "nCommenceParEx",
    "nCommenceParSoupleEx",
    "nCommenceParTresSoupleEx",
    "nContientEx",
    "nContientSoupleEx",
    "nContientTresSoupleEx",
    "nTermineParEx",
    "nTermineParSoupleEx",
    "nTermineParTresSoupleEx",
    "nETLogiqueEx",
    "nOULogiqueEx",
    "nNONLogiqueEx",
    "nNegationEx",
    "nAdditionEx",
    "nSoustractionEx",
    "nMultiplicationEx",
    "nDivisionEx",
    "nModuloEx",
};
static_assert(kEntreesCalcul.size() == 30);

}  // namespace zo
