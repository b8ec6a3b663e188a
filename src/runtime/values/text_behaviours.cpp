// runtime/values/text_behaviours.cpp: the types that hold characters or bytes: inline, on the heap or in a host string.
#include <algorithm>
#include <array>
#include <concepts>
#include <memory>
#include <new>

#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/text/locale_text.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value_behaviour.h"

namespace zo {

using namespace resultat_valeur;

namespace {

/// What all texts share, given a way to see and to store their characters.
template <class Caractere>
class CComportementTexte : public CComportementValeur {
public:
    using Vue = std::basic_string_view<Caractere>;
    static constexpr bool kLarge = std::same_as<Caractere, char16_t>;

    int32_t vnTexteA(const Charge& charge, const char*& texte) const override {
        texte = nullptr;
        if constexpr (!kLarge) texte = vVue(charge).data();
        return texte ? kOk : kMauvaisType;
    }

    // A text's bytes are read at every comparison of it: from its view, taken once for each question.
    int32_t vnAdresseDonnees(const Charge& charge, const void*& adresse) const override {
        adresse = vVue(charge).data();
        return kOk;
    }

    int32_t vnTailleDonnees(const Charge& charge, uint32_t& taille) const override {
        taille = static_cast<uint32_t>(vVue(charge).size() * sizeof(Caractere));
        return kOk;
    }

    int32_t vnTexte(const Charge& charge, const char16_t*& texte) const override {
        texte = nullptr;
        if constexpr (kLarge) texte = vVue(charge).data();
        return texte ? kOk : kMauvaisType;
    }

    int32_t vnSetDonnees(Charge& charge, Octets octets) const override {
        if constexpr (kLarge) {
            return vnRange(charge, sDepuisPageCode(EnTexte(octets), kPageCodeUTF16LE));
        } else {
            return vnRange(charge, EnTexte(octets));
        }
    }

    // A code page that the system does not know is refused, and the value keeps its own text. It converts to nothing,
    // which is asked first, as a known page seldom gives nothing for something.
    int32_t vnSetTexteAPage(Charge& charge, std::string_view texte, uint32_t page) const override {
        if constexpr (kLarge) {
            const std::u16string converti = sDepuisPageCode(texte, page);
            return converti.empty() && !texte.empty() && !bPageCodeConnue(page) ? kMauvaisType
                                                                                : vnRange(charge, converti);
        } else {
            return vnRange(charge, texte);
        }
    }

    int32_t vnSetTextePage(Charge& charge, std::u16string_view texte, uint32_t page) const override {
        if constexpr (kLarge) {
            return vnRange(charge, texte);
        } else {
            const std::string converti = sVersPageCode(texte, page);
            return converti.empty() && !texte.empty() && !bPageCodeConnue(page) ? kMauvaisType
                                                                                : vnRange(charge, converti);
        }
    }

protected:
    using CComportementValeur::CComportementValeur;

    /// Never null, and followed by a zero.
    virtual Vue vVue(const Charge& charge) const = 0;
    /// `texte` may be part of what `charge` holds.
    virtual int32_t vnRange(Charge& charge, Vue texte) const = 0;

    bool vbDonnees(const Charge& charge, Octets& octets) const override {
        octets = EnOctets(vVue(charge));
        return true;
    }
};

/// At most `capacite` characters in the payload itself, which start out as `initial`.
template <class Caractere, size_t capacite, Caractere initial = 0>
class CTexteEnLigne final : public CComportementTexte<Caractere> {
public:
    constexpr CTexteEnLigne() : CComportementTexte<Caractere>(capacite * sizeof(Caractere), sizeof(Caractere)) {}

    void vInitialise(STChargeValeur& charge) const override {
        std::array<Caractere, capacite> texte;
        texte.fill(initial);
        charge.Ecrit(texte);
    }

private:
    using Vue = std::basic_string_view<Caractere>;

    Vue vVue(const STChargeValeur& charge) const override { return reinterpret_cast<const Caractere*>(charge.mots); }

    int32_t vnRange(STChargeValeur& charge, Vue texte) const override {
        std::array<Caractere, capacite + 1> termine{};
        texte.copy(termine.data(), capacite);
        charge.Ecrit(termine);
        return kOk;
    }
};

/// A zero-terminated text on the heap; null while it is empty.
template <class Caractere>
class CTextePossede final : public CComportementTexte<Caractere> {
public:
    constexpr CTextePossede() : CComportementTexte<Caractere>(sizeof(Caractere*), sizeof(Caractere)) {}

    void vLibere(STChargeValeur& charge) const override { vnEfface(charge); }

    int32_t vnSetNatif(STChargeValeur& charge, const void* natif) const override {
        STChargeValeur source;
        std::memcpy(source.mots, natif, sizeof(Caractere*));
        return vnRange(charge, vVue(source));
    }

    int32_t vnSetCaracteres(STChargeValeur& charge, const void* caracteres, uint32_t n) const override {
        return vnRange(charge, caracteres ? Vue(static_cast<const Caractere*>(caracteres), n) : Vue());
    }

    int32_t vnSetDepuisTexte(STChargeValeur& charge, const void* texte) const override {
        return vnRange(charge, texte ? Vue(static_cast<const Caractere*>(texte)) : Vue());
    }

    int32_t vnEfface(STChargeValeur& charge) const override { return vnRange(charge, {}); }

private:
    using Vue = std::basic_string_view<Caractere>;

    Vue vVue(const STChargeValeur& charge) const override {
        static constexpr Caractere kTexteVide[1] = {};
        const auto* texte = charge.Lit<Caractere*>();
        return texte ? texte : kTexteVide;
    }

    /// The new text is made before the old one is let go: when memory runs out, the value keeps what it held.
    int32_t vnRange(STChargeValeur& charge, Vue texte) const override {
        auto nouveau = texte.empty() ? nullptr : std::make_unique<Caractere[]>(texte.size() + 1);
        texte.copy(nouveau.get(), texte.size());
        const std::unique_ptr<Caractere[]> ancien(charge.Lit<Caractere*>());
        charge.Ecrit(nouveau.release());
        return kOk;
    }
};

/// Looks at the host string whose bytes lie at an address, aligned or not, without taking a reference.
template <class Chaine>
class CChaineEmpruntee {
public:
    explicit CChaineEmpruntee(const void* natif) { std::memcpy(static_cast<void*>(&m_chaine), natif, sizeof m_chaine); }
    ~CChaineEmpruntee() {}

    /// Constant, so that passing it on adds a reference instead of moving the borrowed one.
    const Chaine& Lit() const { return m_chaine; }

private:
    union {
        Chaine m_chaine;
    };
};

/// A host string, which copies share.
template <class Chaine, class Caractere>
class CTexteHote : public CComportementTexte<Caractere> {
public:
    constexpr explicit CTexteHote(uint32_t tailleFin = sizeof(Caractere))
        : CComportementTexte<Caractere>(sizeof(Chaine), tailleFin) {}

    void vLibere(STChargeValeur& charge) const override { Remplace(&charge, {}); }

    int32_t vnLitNatif(const STChargeValeur& charge, void* natif) const override {
        Remplace(natif, CChaineEmpruntee<Chaine>(&charge).Lit());
        return kOk;
    }

    int32_t vnSetNatif(STChargeValeur& charge, const void* natif) const override {
        Remplace(&charge, CChaineEmpruntee<Chaine>(natif).Lit());
        return kOk;
    }

    // From the string itself, without its view.
    int32_t vnAdresseDonnees(const STChargeValeur& charge, const void*& adresse) const override {
        adresse = CChaineEmpruntee<Chaine>(&charge).Lit().data();
        return kOk;
    }

    int32_t vnTailleDonnees(const STChargeValeur& charge, uint32_t& taille) const override {
        taille = static_cast<uint32_t>(CChaineEmpruntee<Chaine>(&charge).Lit().size() * sizeof(Caractere));
        return kOk;
    }

    int32_t vnTexteA(const STChargeValeur& charge, const char*& texte) const override {
        texte = nullptr;
        if constexpr (std::same_as<Caractere, char>) texte = CChaineEmpruntee<Chaine>(&charge).Lit().data();
        return texte ? kOk : kMauvaisType;
    }

protected:
    using Vue = std::basic_string_view<Caractere>;

    Vue vVue(const STChargeValeur& charge) const override { return CChaineEmpruntee<Chaine>(&charge).Lit().Vue(); }

    int32_t vnRange(STChargeValeur& charge, Vue texte) const override {
        Chaine nouvelle;
        const int32_t resultat = nouvelle.nAffecte(texte);
        if (resultat == kOk) Remplace(&charge, std::move(nouvelle));
        return resultat;
    }

private:
    /// A host string is one pointer, so exchanging bytes exchanges ownership; `chaine` then releases the old one.
    static void Remplace(void* natif, Chaine chaine) {
        static_assert(sizeof(Chaine) == sizeof(void*));
        auto* octets = reinterpret_cast<uint8_t*>(&chaine);
        std::swap_ranges(octets, octets + sizeof chaine, static_cast<uint8_t*>(natif));
    }
};

/// The one type that reads 8-bit text in the host's current code page.
class CComportementChaine final : public CTexteHote<CXString, char16_t> {
public:
    int32_t vnSetTexteA(Charge& charge, std::string_view texte) const override {
        return vnSetTexteAPage(charge, texte, nPageCodeHote());
    }
};

/// Bytes, which have no terminator and are no text.
class CComportementBuffer : public CTexteHote<CXStringA, char> {
public:
    constexpr CComportementBuffer() : CTexteHote(0) {}

    int32_t vnTexteA(const Charge& charge, const char*& texte) const override {
        return CComportementValeur::vnTexteA(charge, texte);
    }
};

class CComportementCle32 final : public CComportementBuffer {
public:
    /// A block that the host's heap refuses is a shortage, not a key of no bytes.
    void vInitialise(Charge& charge) const override {
        static constexpr char kZeros[kTaille] = {};
        if (vnRange(charge, Vue(kZeros, kTaille)) != kOk) throw std::bad_alloc();
    }

    int32_t vnSetNatif(Charge& charge, const void* natif) const override {
        if (CChaineEmpruntee<CXStringA>(natif).Lit().Vue().size() != kTaille) return kMauvaisType;
        return CComportementBuffer::vnSetNatif(charge, natif);
    }

private:
    static constexpr size_t kTaille = 32;

    int32_t vnRange(Charge& charge, Vue octets) const override {
        return octets.size() == kTaille ? CComportementBuffer::vnRange(charge, octets) : kMauvaisType;
    }
};

template <class Comportement>
constexpr Comportement kUnique{};

}  // namespace

const CComportementValeur* pComportementTexte(EGenreValeurVM genre) {
    using enum EGenreValeurVM;
    switch (genre) {
        case Chaine: return &kUnique<CComportementChaine>;
        case ChaineVariante: return &kUnique<CTexteHote<CXString, char16_t>>;
        case ChaineA: return &kUnique<CTexteHote<CXStringA, char>>;
        case Buffer: return &kUnique<CComportementBuffer>;
        case Cle32: return &kUnique<CComportementCle32>;
        case Texte: return &kUnique<CTextePossede<char16_t>>;
        case TexteA: return &kUnique<CTextePossede<char>>;
        case Caractere: return &kUnique<CTexteEnLigne<char16_t, 1>>;
        case CaractereA: return &kUnique<CTexteEnLigne<char, 1>>;
        case Date: return &kUnique<CTexteEnLigne<char16_t, STDateHeure::kChiffresDate>>;
        case DateA: return &kUnique<CTexteEnLigne<char, STDateHeure::kChiffresDate>>;
        case Heure: return &kUnique<CTexteEnLigne<char16_t, 9, u'0'>>;
        case HeureA: return &kUnique<CTexteEnLigne<char, 9, '0'>>;
        default: return nullptr;
    }
}

}  // namespace zo
