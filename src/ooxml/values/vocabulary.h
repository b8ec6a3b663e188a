// ooxml/values/vocabulary.h: the form of an attribute whose value is one of a list of words.
#pragma once

#include <array>

#include "ooxml/values/forms.h"

namespace zo {

template <class Code>
struct STMot {
    std::string_view texte;
    Code code;
};

/// Words are compared exactly. A code is written as the first word that has it. Unless told otherwise, an unknown word
/// leaves the field alone, and a code without a word is not written.
template <class Code, size_t N>
struct STVocabulaire {
    std::array<STMot<Code>, N> mots;
    std::optional<Code> luSinon;
    std::optional<Code> ecritSinon;

    /// An unknown word reads as `code`.
    constexpr STVocabulaire LuSinon(Code code) const { return {mots, code, ecritSinon}; }
    /// A code without a word is written as `code`.
    constexpr STVocabulaire EcritSinon(Code code) const { return {mots, luSinon, code}; }
    /// Both of the above.
    constexpr STVocabulaire Sinon(Code code) const { return {mots, code, code}; }

    constexpr std::optional<Code> CodeDe(std::string_view texte) const {
        for (const STMot<Code>& mot : mots) {
            if (mot.texte == texte) return mot.code;
        }
        return luSinon;
    }
    constexpr TexteAttribut MotDe(Code code) const {
        for (const STMot<Code>& mot : mots) {
            if (mot.code == code) return mot.texte;
        }
        return ecritSinon && code != *ecritSinon ? MotDe(*ecritSinon) : std::nullopt;
    }

    bool bLit(std::string_view texte, Code& champ) const {
        const std::optional<Code> code = CodeDe(texte);
        if (code) champ = *code;
        return code.has_value();
    }
    TexteAttribut Texte(Code code, std::string&) const { return MotDe(code); }
};

/// `Vocabulaire<ECote>({{"left", ECote::Gauche}, {"start", ECote::Gauche}})`
template <class Code, size_t N>
consteval STVocabulaire<Code, N> Vocabulaire(const STMot<Code> (&mots)[N]) {
    return {std::to_array(mots)};
}

/// Words whose codes follow one another: `Vocabulaire(EAncrageCadre::Texte, {"text", "margin", "page"})`
template <class Code, size_t N>
consteval STVocabulaire<Code, N> Vocabulaire(Code premier, const std::string_view (&textes)[N]) {
    STVocabulaire<Code, N> vocabulaire{};
    for (size_t i = 0; i < N; ++i)
        vocabulaire.mots[i] = {textes[i], static_cast<Code>(static_cast<size_t>(premier) + i)};
    return vocabulaire;
}

}  // namespace zo
