// runtime/values/number_behaviours.cpp: the types whose payload is their data: numbers, dates and small keys.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

#include "runtime/values/decimal.h"
#include "runtime/values/value_behaviour.h"

namespace zo {

using namespace resultat_valeur;

namespace {

/// Bytes of a fixed number. Data that is longer is cut, and shorter data is filled with zeros.
class CComportementFixe : public CComportementValeur {
public:
    constexpr explicit CComportementFixe(uint32_t taille) : CComportementValeur(taille) {}

    // Built apart and assigned last, because `octets` may be the view that `vbDonnees` gives on
    // this same payload. For a 4-byte type, 3 bytes leave the fourth at zero, and 6 bytes lose
    // their last two.
    int32_t vnSetDonnees(Charge& charge, Octets octets) const override {
        Charge nouvelle;
        std::copy_n(octets.data(), std::min<size_t>(octets.size(), m_nTailleNative),
                    reinterpret_cast<uint8_t*>(&nouvelle));
        charge = nouvelle;
        return kOk;
    }

protected:
    // The view points into `charge` itself, so it holds only while that payload lives and changes
    // with it.
    bool vbDonnees(const Charge& charge, Octets& octets) const override {
        octets = {reinterpret_cast<const uint8_t*>(&charge), m_nTailleNative};
        return true;
    }
};

// Unlike its base, takes exactly 16 bytes: any other length is refused and the payload stays as it
// was.
class CComportementCle16 final : public CComportementFixe {
public:
    constexpr CComportementCle16() : CComportementFixe(16) {}

    int32_t vnSetDonnees(Charge& charge, Octets octets) const override {
        return octets.size() == m_nTailleNative ? CComportementFixe::vnSetDonnees(charge, octets) : kMauvaisType;
    }
};

/// Adds `pas` to `n`, wrapping round; true when that counts as leaving the type's range.
template <std::integral T>
bool bDepasseEnAjoutant(T& n, int pas) {
    // The builtin adds exactly, then stores the result wrapped: a `uint8_t` at 255 plus 1 becomes
    // 0, and 0 minus 1 becomes 255, both reported.
    const bool bHorsPlage = __builtin_add_overflow(n, pas, &n);
    // Here the result's top bit decides, not the carry: reaching 2^63 is reported although it
    // fits, and so is 0 minus 1.
    if constexpr (std::same_as<T, uint64_t>) return static_cast<int64_t>(n) < 0;
    // A signed 64-bit number wraps without being reported.
    return bHorsPlage && !std::same_as<T, int64_t>;
}

template <std::floating_point T>
bool bDepasseEnAjoutant(T& x, int pas) {
    x += static_cast<T>(pas);
    // True for an infinity, false for a NaN. A step too small for the precision changes nothing
    // and is not reported: a `float` at 16777216 plus 1 stays there.
    return std::abs(x) > std::numeric_limits<T>::max();
}

template <class T>
class CComportementNombre final : public CComportementFixe {
public:
    constexpr CComportementNombre() : CComportementFixe(sizeof(T)) {}

    bool vbPositifOuNul(const Charge& charge) const override {
        // Negative zero passes this test, a NaN does not.
        if constexpr (std::is_signed_v<T>) return charge.Lit<T>() >= 0;
        return true;
    }

private:
    int32_t vnAjoutePas(Charge& charge, int pas) const override {
        T n = charge.Lit<T>();
        const bool bDepasse = bDepasseEnAjoutant(n, pas);
        // Written even on overflow, so the caller that gets `kDepassement` finds the wrapped
        // number in the payload.
        charge.Ecrit(n);
        return bDepasse ? kDepassement : kOk;
    }
};

class CComportementDecimal final : public CComportementFixe {
public:
    constexpr CComportementDecimal() : CComportementFixe(sizeof(STDecimal)) {}

    bool vbPositifOuNul(const Charge& charge) const override { return !charge.Lit<STDecimal>().bEstNegatif(); }

private:
    // In millionths, exactly: a step through a 64-bit real would round away the last decimals of a number of more
    // than fifteen digits, so that incrementing 123456789012345.000001 would give 123456789012346.
    int32_t vnAjoutePas(Charge& charge, int pas) const override {
        constexpr Entier128 kUn = 1'000'000;
        // For 1.5 and a step of 1: 1500000 + 1000000 = 2500000, which is 2.5.
        const auto somme = STDecimal::DepuisMillioniemes(charge.Lit<STDecimal>().nMillioniemes() + pas * kUn);
        // Returns before the write, so that a decimal, unlike the other numbers, keeps its old
        // value on overflow.
        if (!somme) return kDepassement;
        charge.Ecrit(*somme);
        return kOk;
    }
};

template <class T>
constexpr CComportementNombre<T> kNombre;
template <uint32_t taille>
constexpr CComportementFixe kFixe(taille);
constexpr CComportementDecimal kDecimal;
constexpr CComportementCle16 kCle16;

}  // namespace

// The pointers lead to shared constants that live as long as the program, so nobody releases them.
// Null means that the kind is not handled here.
const CComportementValeur* pComportementNombre(EGenreValeurVM genre) {
    using enum EGenreValeurVM;
    switch (genre) {
        case Mot32: return &kFixe<4>;
        case Naturel8: return &kNombre<uint8_t>;
        case Naturel16: return &kNombre<uint16_t>;
        case Naturel32: return &kNombre<uint32_t>;
        case Naturel64: return &kNombre<uint64_t>;
        case Entier8: return &kNombre<int8_t>;
        case Entier16: return &kNombre<int16_t>;
        case Entier32: return &kNombre<int32_t>;
        case Entier64: return &kNombre<int64_t>;
        case Decimal: return &kDecimal;
        case Reel32: return &kNombre<float>;
        case Reel64: return &kNombre<double>;
        case Octets8: return &kFixe<8>;
        case Octets16: return &kFixe<16>;
        case Cle16: return &kCle16;
        default: return nullptr;
    }
}

}  // namespace zo
