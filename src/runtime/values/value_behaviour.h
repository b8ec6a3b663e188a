// runtime/values/value_behaviour.h: what each type code does with the payload of a VM value.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "abi/host_calculation.h"

namespace zo {

class CValeurVM;

/// One constant object serves every value of a type. This base supports nothing: views answer 102, the rest 105.
///
/// The *native form* is the payload itself: a number, a `CXString`, a pointer to characters or to an object. The *data
/// form* is the bytes that the value stands for. An operation that fails zeroes its out number and changes nothing.
class CComportementValeur {
public:
    using Charge = STChargeValeur;
    using Octets = std::span<const uint8_t>;

    /// The behaviour of `type`; null for a code that counts as empty.
    static const CComportementValeur* pDuType(ETypeVM type);
    static const CComportementValeur& DuVide();

    virtual void vLibere(Charge& charge) const;                                         // 0
    virtual void vCopieVers(const CValeurVM& source, CValeurVM& cible) const;           // 1
    virtual int32_t vnTailleNative(uint32_t& taille) const;                             // 2
    virtual int32_t vnAdresseNative(const Charge& charge, const void*& adresse) const;  // 3
    /// Assigns to `natif`: a string is shared, a counted object gains a reference, any other pointer is lent.
    virtual int32_t vnLitNatif(const Charge& charge, void* natif) const;                 // 4
    virtual int32_t vnTailleAvecFin(const Charge& charge, uint32_t& taille) const;       // 5
    virtual int32_t vnAdresseDonnees(const Charge& charge, const void*& adresse) const;  // 6
    virtual int32_t vnCopieAvecFin(const Charge& charge, void* tampon) const;            // 7
    virtual int32_t vnSetDonnees(Charge& charge, Octets octets) const;                   // 8
    /// `natif` keeps what it owns.
    virtual int32_t vnSetNatif(Charge& charge, const void* natif) const;            // 9
    virtual int32_t vnTexteA(const Charge& charge, const char*& texte) const;       // 10
    virtual int32_t vnTexte(const Charge& charge, const char16_t*& texte) const;    // 11
    virtual int32_t vnLongueur(const Charge& charge, uint32_t& longueur) const;     // 12
    virtual bool vbPositifOuNul(const Charge& charge) const;                        // 13
    virtual int32_t vnTailleDonnees(const Charge& charge, uint32_t& taille) const;  // 14
    virtual int32_t vnCopieDonnees(const Charge& charge, void* tampon) const;       // 15
    /// Answers 1 when the result left the type's range.
    virtual int32_t vnIncremente(Charge& charge) const;                                              // 16
    virtual int32_t vnDecremente(Charge& charge) const;                                              // 17
    virtual int32_t vnSetTexteA(Charge& charge, std::string_view texte) const;                       // 18
    virtual int32_t vnSetTexteAZ(Charge& charge, const char* texte) const;                           // 19
    virtual int32_t vnSetTexte(Charge& charge, std::u16string_view texte) const;                     // 20
    virtual int32_t vnSetTexteZ(Charge& charge, const char16_t* texte) const;                        // 21
    virtual int32_t vnSetTexteAPage(Charge& charge, std::string_view texte, uint32_t page) const;    // 22
    virtual int32_t vnSetTexteAZPage(Charge& charge, const char* texte, uint32_t page) const;        // 23
    virtual int32_t vnSetTextePage(Charge& charge, std::u16string_view texte, uint32_t page) const;  // 24
    virtual int32_t vnSetTexteZPage(Charge& charge, const char16_t* texte, uint32_t page) const;     // 25
    virtual int32_t vnSetOctetsBruts(Charge& charge, Octets octets) const;                           // 26
    // Only the texts that a value owns on the library's heap, `TexteA` and `Texte`, have these three; the other types
    // answer 105 and change nothing. Characters are of the type's width.
    /// `n` characters, which need no terminator.
    virtual int32_t vnSetCaracteres(Charge& charge, const void* caracteres, uint32_t n) const;  // 27
    /// A zero-terminated text; null is the empty one.
    virtual int32_t vnSetDepuisTexte(Charge& charge, const void* texte) const;  // 28
    /// Lets the text go: the payload becomes the empty text.
    virtual int32_t vnEfface(Charge& charge) const;  // 29

    /// Turns a payload of zeros into the type's initial one.
    virtual void vInitialise(Charge& charge) const;
    /// Completes a payload that a value takes over as it stands, which the host may have made.
    virtual void vAdopte(Charge& charge) const;

protected:
    /// `tailleNative` is 0 for a type without a native form; `tailleFin` is the size of a text's terminator.
    constexpr explicit CComportementValeur(uint32_t tailleNative, uint32_t tailleFin = 0)
        : m_nTailleNative(tailleNative), m_nTailleFin(tailleFin) {}
    ~CComportementValeur() = default;

    /// The data form without its terminator, which follows it in memory; false for a type that has none.
    virtual bool vbDonnees(const Charge& charge, Octets& octets) const;
    /// Adds 1 or -1.
    virtual int32_t vnAjoutePas(Charge& charge, int pas) const;

    const uint32_t m_nTailleNative;

private:
    const uint32_t m_nTailleFin;
};

// The families into which the behaviours fall, which `kTypesVM` gives the types. Each answers null for a kind that
// is not its own.
const CComportementValeur* pComportementNombre(EGenreValeurVM genre);
const CComportementValeur* pComportementTexte(EGenreValeurVM genre);
const CComportementValeur* pComportementObjet(EGenreValeurVM genre);

}  // namespace zo
