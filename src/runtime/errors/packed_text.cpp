// runtime/errors/packed_text.cpp: the packed form of message texts.
#include "runtime/errors/packed_text.h"

#include <optional>

#include "runtime/text/encoding.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> AlphabetsMessages();
}

namespace {

constexpr int kBase = 40;
constexpr int kPremierVerrou = 4;
constexpr int kPremiereLettre = 8;
constexpr int kEchappeOctet = 38;
constexpr int kEchappeSuite = 39;
constexpr int kAlphabetDesEchappements = 3;
constexpr int kLigneAlphabet = 33;  // its letters and a line feed

struct STDecodeurTexteCompacte {
    std::span<const uint8_t> entree;
    std::string sortie = {};
    int alphabetVerrouille = 0;
    std::optional<int> decalage = {};

    uint8_t nPrend() {
        const uint8_t octet = entree.front();
        entree = entree.subspan(1);
        return octet;
    }

    /// Answers whether the symbol is an escape.
    bool bTraiteChiffreBase40(int symbole) {
        if (symbole < kPremierVerrou) {
            decalage = symbole;
            return false;
        }
        const int alphabet = decalage.value_or(alphabetVerrouille);
        decalage.reset();
        if (symbole < kPremiereLettre) {
            alphabetVerrouille = symbole - kPremierVerrou;
        } else if (alphabet == kAlphabetDesEchappements && symbole >= kEchappeOctet) {
            return true;
        } else {
            sortie += static_cast<char>(
                ressources::AlphabetsMessages()[alphabet * kLigneAlphabet + symbole - kPremiereLettre]);
        }
        return false;
    }

    bool bCopieEchappement(int symbole) {
        if (entree.empty()) return false;
        const size_t n = symbole == kEchappeSuite ? nPrend() : 1;
        if (n > entree.size()) return false;
        sortie += EnTexte(entree.first(n));
        entree = entree.subspan(n);
        return true;
    }

    EDecodageTexte TraiteSymboles(std::initializer_list<int> symboles) {
        for (const int symbole : symboles) {
            if (symbole < 0 || symbole >= kBase) return EDecodageTexte::DonneesInvalides;
            if (!bTraiteChiffreBase40(symbole)) continue;
            return bCopieEchappement(symbole) ? EDecodageTexte::Reussi : EDecodageTexte::EchappementTronque;
        }
        return EDecodageTexte::Reussi;
    }

    EDecodageTexte nDepaqueteBase40() {
        while (entree.size() >= 2) {
            const int fort = nPrend();
            const int faible = nPrend();
            if (fort == 0 || faible == 0) return EDecodageTexte::DonneesInvalides;
            const int valeur = (fort - 1) * 255 + (faible - 1);
            const EDecodageTexte resultat =
                TraiteSymboles({valeur / (kBase * kBase), valeur / kBase % kBase, valeur % kBase});
            if (resultat != EDecodageTexte::Reussi) return resultat;
        }
        return entree.empty() ? EDecodageTexte::Reussi : TraiteSymboles({nPrend() - 1});
    }
};

}  // namespace

EDecodageTexte nDecodeTexteCompacte(const STTexteCompacte& compacte, std::u16string& texte) {
    if (compacte.forme != EFormeTexte::UTF8 && compacte.forme != EFormeTexte::UTF16) {
        return EDecodageTexte::DonneesInvalides;
    }
    STDecodeurTexteCompacte decodeur{compacte.octets};
    const EDecodageTexte resultat = decodeur.nDepaqueteBase40();
    if (resultat == EDecodageTexte::Reussi) {
        texte =
            sDepuisPageCode(decodeur.sortie, compacte.forme == EFormeTexte::UTF8 ? kPageCodeUTF8 : kPageCodeUTF16LE);
    }
    return resultat;
}

}  // namespace zo
