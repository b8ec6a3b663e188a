// document/editing/text_characters.cpp: the characters that each kind of text refuses.
#include "document/editing/text_characters.h"

namespace zo {

std::optional<char16_t> CaractereRefuse(std::u16string_view texte, ECaracteresTexte genre) {
    for (size_t i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i];
        if (c >= 0x20 && !bTenuParXML(c)) return c;
        // Half of a pair stands for no character: a save would write a replacement character for it.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
                ++i;
                continue;
            }
            return c;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) return c;
        if (c >= 0x20) continue;
        switch (genre) {
            case ECaracteresTexte::SansControle: return c;
            case ECaracteresTexte::Insere:
                if (c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r' && c != u'\x1B') return c;
                break;
            case ECaracteresTexte::Fichier:
                if (!bTenuParXML(c)) return c;
                break;
        }
    }
    return std::nullopt;
}

}  // namespace zo
