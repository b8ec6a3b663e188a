// runtime/text/format.h: the printf-style and the numbered-insert formatters, for wide and 8-bit text, whatever the C
// locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace zo {

/// One argument of a format. It only views a text: make it in the call that uses it.
class CArgumentFormat {
public:
    /// An integer as printf would receive it: at least 32 bits wide, signed or not as the conversion says.
    struct STEntier {
        uint64_t bits;
        bool b64Bits;
        bool bSigne;
    };
    using Valeur = std::variant<STEntier, double, std::u16string_view, std::string_view, const void*>;

    template <std::integral T>
    CArgumentFormat(T n) : m_valeur(STEntier{static_cast<uint64_t>(n), sizeof(T) > 4, std::is_signed_v<T>}) {}
    template <class T>
    requires std::is_enum_v<T> CArgumentFormat(T valeur)
        : CArgumentFormat(static_cast<std::underlying_type_t<T>>(valeur)) {}
    CArgumentFormat(double d) : m_valeur(d) {}
    CArgumentFormat(const void* p) : m_valeur(p) {}
    CArgumentFormat(const char16_t* texte) : m_valeur(std::u16string_view(texte ? texte : u"(null)")) {}
    CArgumentFormat(const char* texte) : m_valeur(std::string_view(texte ? texte : "(null)")) {}
    template <class T>
    requires std::is_class_v<T> && std::convertible_to<const T&, std::u16string_view> CArgumentFormat(const T& texte)
        : m_valeur(std::in_place_type<std::u16string_view>, texte) {}
    template <class T>
    requires std::is_class_v<T> && std::convertible_to<const T&, std::string_view> CArgumentFormat(const T& texte)
        : m_valeur(std::in_place_type<std::string_view>, texte) {}

    const Valeur& GetValeur() const { return m_valeur; }

private:
    Valeur m_valeur;
};

using ArgumentsFormat = std::initializer_list<CArgumentFormat>;

/// printf: the flags "-+ #0", width and precision (or "*"), and the conversions d i u o x X c C s S p e E f F g G.
/// Size prefixes ("l", "I64"...) are accepted, but an argument's own type decides: "%s" takes wide or UTF-8 text in
/// either kind of format, an argument of the wrong kind is written in its natural form, and a missing one as nothing.
std::u16string sFormateV(std::u16string_view format, ArgumentsFormat arguments);
std::string sFormateV(std::string_view format, ArgumentsFormat arguments);

template <class... Args>
std::u16string sFormate(std::u16string_view format, const Args&... arguments) {
    return sFormateV(format, {arguments...});
}
template <class... Args>
std::string sFormate(std::string_view format, const Args&... arguments) {
    return sFormateV(format, {arguments...});
}

/// The same into a buffer, with a terminator. Answers the length; -1, and an empty text, when it does not fit.
template <class... Args>
int32_t SWPrintf(std::span<char16_t> tampon, std::u16string_view format, const Args&... arguments) {
    const std::u16string texte = sFormate(format, arguments...);
    const bool bTient = texte.size() < tampon.size();
    if (!tampon.empty()) tampon[bTient ? texte.copy(tampon.data(), texte.size()) : 0] = 0;
    return bTient ? static_cast<int32_t>(texte.size()) : -1;
}

/// Fills the inserts "%1" to "%99" of a message; "%1!04X!" gives one a printf conversion, and a missing one is empty.
/// "%n" is CR LF, "%r" CR, "%t" a tab, "%0" ends the text, and "%" before any other character is that character. A
/// text insert stands as it is, markers and line breaks included, up to its first zero character.
std::u16string sFormateInsertsV(std::u16string_view modele, ArgumentsFormat inserts);

template <class... Args>
std::u16string sFormateInserts(std::u16string_view modele, const Args&... inserts) {
    return sFormateInsertsV(modele, {inserts...});
}

}  // namespace zo
