// runtime/base64.cpp: base64 in both directions.
#include "runtime/base64.h"

#include <algorithm>

namespace zo {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kOctetsParGroupe = 3;
constexpr size_t kOctetsParLigne = 18 * kOctetsParGroupe;

/// -1 outside the alphabet.
int nValeurBase64(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

void AjouteGroupes(std::string& texte, std::span<const uint8_t> octets) {
    for (size_t debut = 0; debut < octets.size(); debut += kOctetsParGroupe) {
        const size_t n = std::min(kOctetsParGroupe, octets.size() - debut);
        uint32_t bits = 0;
        for (size_t i = 0; i < n; ++i) bits |= octets[debut + i] << (16 - 8 * i);
        for (size_t i = 0; i < 4; ++i) texte += i <= n ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : '=';
    }
}

template <class Car>
std::vector<uint8_t> Decode(std::basic_string_view<Car> texte) {
    std::vector<uint8_t> octets;
    uint32_t bits = 0;
    int nBits = 0;
    for (const Car c : texte) {
        // Padding ends a group, and another may follow: lines can be padded one by one.
        if (c == '=') nBits = 0;
        const int valeur = nValeurBase64(c);
        if (valeur < 0) continue;
        bits = bits << 6 | valeur;
        nBits += 6;
        if (nBits >= 8) {
            nBits -= 8;
            octets.push_back(static_cast<uint8_t>(bits >> nBits));
        }
    }
    return octets;
}

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> octets) {
    std::string texte;
    AjouteGroupes(texte, octets);
    return texte;
}

std::string EncodeBase64Lignes(std::span<const uint8_t> octets) {
    std::string texte;
    for (; octets.size() >= kOctetsParLigne; octets = octets.subspan(kOctetsParLigne)) {
        AjouteGroupes(texte, octets.first(kOctetsParLigne));
        texte += "\r\n";
    }
    AjouteGroupes(texte, octets);
    return texte;
}

std::vector<uint8_t> DecodeBase64(std::string_view texte) {
    return Decode(texte);
}

std::vector<uint8_t> DecodeBase64(std::u16string_view texte) {
    return Decode(texte);
}

}  // namespace zo
