// runtime/values/value.h: the variant through which every value passes between the VM and the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "abi/host_calculation.h"
#include "abi/ref.h"
#include "abi/value_types.h"
#include "runtime/text/host_string.h"

namespace zo {

class CComportementValeur;
class CFluxMemoire;
struct STDateHeure;
struct STDecimal;

#pragma pack(push, 4)

/// A type code, two flags and a payload. Copies share strings and objects; the host converts and calculates.
///
/// The operations that answer a number follow `resultat_valeur`: below 100 is success, and a failure leaves the value
/// as it was.
class CValeurVM {
public:
    CValeurVM();
    /// A value of `type` with its initial payload.
    explicit CValeurVM(ETypeVM type);
    CValeurVM(const CValeurVM& source);
    CValeurVM(CValeurVM&& source) noexcept;
    CValeurVM& operator=(const CValeurVM& source) { return Affecte(source); }
    CValeurVM& operator=(CValeurVM&& source) noexcept;
    ~CValeurVM();

    static CValeurVM Booleen(bool b) { return DepuisNatif(ETypeVM::Booleen, uint32_t{b}); }
    static CValeurVM Entier(int32_t n) { return DepuisNatif(ETypeVM::Entier32, n); }
    static CValeurVM Naturel(uint32_t n) { return DepuisNatif(ETypeVM::Naturel32, n); }
    static CValeurVM Entier64(int64_t n) { return DepuisNatif(ETypeVM::Entier64, n); }
    static CValeurVM Reel(double d) { return DepuisNatif(ETypeVM::Reel64, d); }
    static CValeurVM Duree(int64_t millisecondes) { return DepuisNatif(ETypeVM::Duree, millisecondes); }
    static CValeurVM Decimal(const STDecimal& decimal) { return DepuisNatif(ETypeVM::Decimal, decimal); }
    static CValeurVM DateHeure(const STDateHeure& date) { return DepuisNatif(ETypeVM::DateHeure, date); }
    static CValeurVM Chaine(const CXString& texte) { return DepuisNatif(ETypeVM::Chaine, texte); }
    /// A value of any text type; `Date` and `Heure` are texts too.
    static CValeurVM Texte(std::u16string_view texte, ETypeVM type = ETypeVM::Chaine);
    static CValeurVM TexteA(std::string_view texte, ETypeVM type = ETypeVM::TexteA);
    /// Throws `std::bad_alloc` when the host's heap refuses to hold the bytes.
    static CValeurVM Buffer(std::span<const uint8_t> octets);
    /// Shares the bytes instead of copying them.
    static CValeurVM BufferPartage(const CXBuffer& octets) { return DepuisNatif(ETypeVM::Buffer, octets); }
    /// Shares `objet`, which may be null, under one of the reference types, such as `Objet` or `Image`.
    static CValeurVM Objet(const IObjetRefCompte* objet, ETypeVM type = ETypeVM::Objet) {
        return DepuisNatif(type, objet);
    }
    /// What a model answers when it has nothing to give.
    static CValeurVM Absente(ETypeVM type = ETypeVM::Vide);
    /// A value of `type` from that type's native form, which `natif` must be; see `CComportementValeur`.
    template <class T>
    static CValeurVM DepuisNatif(ETypeVM type, const T& natif) {
        CValeurVM valeur(type);
        valeur.nSetNatif(&natif);
        return valeur;
    }

    ETypeVM Type() const { return TypeDuMot(m_nMotType); }
    /// The type code with its flags.
    uint16_t nMotType() const { return m_nMotType; }
    uint16_t nDrapeaux() const { return m_nMotType & kDrapeauxValeur; }
    bool bEstVide() const { return Type() == ETypeVM::Vide; }
    bool bEstAbsente() const { return (m_nMotType & kDrapeauValeurAbsente) != 0; }
    bool bEstNulle() const { return (m_nMotType & kDrapeauValeurNulle) != 0; }
    bool bEstTexte() const { return bEstTypeTexte(Type()); }

    /// Does nothing when the type is already `type`. Otherwise the flags are cleared, and the payload becomes the
    /// type's initial one or, with `bSansInitialiser`, zeros that the caller will overwrite.
    void SetType(ETypeVM type, bool bSansInitialiser = false);
    /// Replaces bits 8-15 by those of `motType` that `masque` keeps: both flags unless told otherwise.
    void SetDrapeaux(uint16_t motType, uint16_t masque = kDrapeauxValeur);
    CValeurVM& Affecte(const CValeurVM& source);
    /// Releases the payload and clears type and flags.
    void Vide();
    /// Exchanges type, flags and payload with `autre`, neither copying nor releasing anything.
    void Echange(CValeurVM& autre) noexcept;

    // Readers that convert a copy when the type is another, and answer zero or nothing when that fails. Memory that
    // runs out for the conversion is thrown as `std::bad_alloc`: it is no value that cannot be converted.
    bool bEnBooleen() const;
    /// Unlike `nValeurVMEnEntier`, pays no heed to the flags.
    int32_t nEnEntier() const { return EnEntier().value_or(0); }
    std::optional<int32_t> EnEntier() const;
    /// As `EnEntier`, but nothing for a number that a 32-bit integer does not hold, which the host's conversion wraps
    /// round (and answers so) rather than refuse.
    std::optional<int32_t> EnEntierTenu() const;
    /// An index or a position that the language gives: as `nEnEntier` for a value that is no number (0), and nothing
    /// for a number that no 32-bit integer holds, past 32 bits, infinite or NaN, which the conversion would wrap round
    /// or make 0, and which would then name another.
    std::optional<int32_t> EnIndice() const;
    /// For colours and other words whose top bit may be set, whichever 32-bit type carries them.
    uint32_t nEnNaturel() const;
    int64_t nEnEntier64() const;
    double dEnReel() const;
    /// Empty when the value has no text; throws `std::bad_alloc` when the host's heap refuses to hold it.
    CXString sEnChaine() const { return EnChaine().value_or(CXString()); }
    /// The same, with nothing when the value has no text.
    std::optional<CXString> EnChaine() const;
    /// Empty when the value has no bytes; throws `std::bad_alloc` when the host's heap refuses to hold them.
    CXBuffer EnBuffer() const;
    std::optional<STDateHeure> EnDateHeure() const;

    // Readers that do not convert.
    /// Refuses a value with a flag, and every type but the truth value and the integers that always fit.
    int32_t nGetEntier(int32_t& n) const;
    /// Refuses a value with a flag, and every type but the two reals.
    int32_t nGetReel(double& d) const;
    /// The characters of a wide text, followed by a zero; nothing for other types.
    std::optional<std::u16string_view> VueTexte() const;
    std::optional<std::string_view> VueTexteA() const;
    /// The bytes that the value stands for, without a terminator; empty for a reference.
    std::span<const uint8_t> Octets() const;
    /// The object that a reference type holds; null for other types, an interface of the host included, or when it is
    /// no `T`.
    template <class T>
    T* pObjet() const {
        return dynamic_cast<T*>(piReference());
    }

    /// The text of a value of any type that the host can convert.
    int32_t nGetChaine(CXString& texte) const;
    /// Converts in place, keeping the flags. `argument` goes to the host.
    int32_t nConvertit(ETypeVM cible, void* argument = nullptr);

    // The result may be one of the operands. It is absent when either operand is.
    static int32_t nAdditionne(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat);
    static int32_t nSoustrait(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat);
    static int32_t nDivise(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat);
    int32_t nAjoute(const CValeurVM& autre) { return nAdditionne(*this, autre, *this); }

    // Each is refused with 103 when either operand is absent, and throws `std::bad_alloc` when the host finds no
    // memory.
    /// `ordre` becomes -1, 0 or 1.
    static int32_t nCompare(const CValeurVM& a, const CValeurVM& b, int32_t& ordre);
    static int32_t nEgal(const CValeurVM& a, const CValeurVM& b, bool& bEgal);
    /// Equality that overlooks case, accents and outer spaces.
    static int32_t nSoupleEgal(const CValeurVM& a, const CValeurVM& b, bool& bEgal);
    static int32_t nSuperieur(const CValeurVM& a, const CValeurVM& b, bool& bSuperieur);
    /// Whether `nEgal` succeeds and finds them equal: the test for "nothing changed".
    bool bEstEgale(const CValeurVM& autre) const;

    void EcritDansFlux(CFluxMemoire& flux) const;
    /// Reads either stored form. A record that the stream does not hold whole fails it, and the value stays.
    bool LitDepuisFlux(CFluxMemoire& flux);

    // The type's own operations, for code that handles every type alike.
    const CComportementValeur& Comportement() const { return *m_pComportement; }
    const STChargeValeur& Charge() const { return m_charge; }
    STChargeValeur& Charge() { return m_charge; }
    int32_t nLitNatif(void* natif) const;
    int32_t nSetNatif(const void* natif);
    /// A value that takes over `charge`, a payload of `type`, with all that it owns.
    static CValeurVM Adopte(ETypeVM type, const STChargeValeur& charge);
    /// Gives the payload up to the caller, and becomes empty.
    [[nodiscard]] STChargeValeur CedeCharge();

private:
    IObjetRefCompte* piReference() const;

    uint32_t m_nReserve = 0;
    const CComportementValeur* m_pComportement;
    uint16_t m_nMotType = 0;
    STChargeValeur m_charge;

    friend struct STDispositionValeur;
};

#pragma pack(pop)

/// The host reads a value by these offsets.
struct STDispositionValeur {
    static_assert(sizeof(CValeurVM) == 36 && offsetof(CValeurVM, m_pComportement) == 4 &&
                  offsetof(CValeurVM, m_nMotType) == 12 && offsetof(CValeurVM, m_charge) == 14);
};

/// Any value as a 32-bit integer; 0 when it carries a flag or cannot be converted.
int32_t nValeurVMEnEntier(const CValeurVM& valeur);

/// A text as a saved file keeps it (`sTenuParFichier`): it ends at its first NUL, and goes without the characters that
/// XML cannot hold. Any other value stands.
CValeurVM ValeurTenueParFichier(const CValeurVM& valeur);

/// The text of any value; never null. It lives as long as `valeur` and `brouillon` stay unchanged.
const char16_t* pszTexteDeValeur(const CValeurVM& valeur, CValeurVM& brouillon);

/// The text of any value in UTF-8. Answers the conversion's code; a failure leaves `texte` alone.
int32_t TexteValeurUTF8(const CValeurVM& valeur, CXStringA& texte);

}  // namespace zo
