// ooxml/tree/namespaces.h: the XML namespaces that the model knows, and names within them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zo {

/// A namespace, whatever prefix a file gives it and whether it uses the Transitional or the Strict URI.
enum class EEspaceNoms : uint8_t {
    Aucun,
    W,
    R,
    A,
    Wp,
    Pic,
    Wps,
    Wpg,
    Wpc,
    Mc,
    V,
    W10,
    O,
    M,
    W14,
    Cp,
    Dc,
    Dct,
    Xsi,
    Ep,
    Vt,
    Ct,
    Pr,
    Xml,
    Autre,  ///< Any other: the name then carries its URI.
};

inline constexpr size_t kNombreEspacesNoms = static_cast<size_t>(EEspaceNoms::Autre);

/// The usual prefix of each namespace, by which the code names it.
inline constexpr std::string_view kPrefixes[kNombreEspacesNoms] = {
    "",  "w", "r",   "a",  "wp", "pic",     "wps", "wpg", "wpc", "mc", "v",  "w10",
    "o", "m", "w14", "cp", "dc", "dcterms", "xsi", "ep",  "vt",  "ct", "pr", "xml"};

std::string_view sUriEspaceNoms(EEspaceNoms espace, bool bStrict = false);
EEspaceNoms eEspaceNomsDepuisUri(std::string_view uri);

/// A name in a known namespace. It is made from a literal with the usual prefix, which is checked when compiling:
/// `nom == "w:p"`, `contexte.EcritAttribut("r:id", id)`.
struct STNom {
    EEspaceNoms espace = EEspaceNoms::Aucun;
    std::string_view local;

    constexpr STNom() = default;
    constexpr STNom(EEspaceNoms espaceNoms, std::string_view nomLocal) : espace(espaceNoms), local(nomLocal) {}
    consteval STNom(const char* qualifie) : local(qualifie) {
        size_t deuxPoints = 0;
        while (qualifie[deuxPoints] != ':' && qualifie[deuxPoints] != '\0') ++deuxPoints;
        if (deuxPoints == local.size()) return;
        size_t i = 1;
        while (kPrefixes[i] != local.substr(0, deuxPoints)) ++i;  // An unknown prefix does not compile.
        espace = static_cast<EEspaceNoms>(i);
        local.remove_prefix(deuxPoints + 1);
    }

    friend constexpr bool operator==(const STNom& a, const STNom& b) {
        return a.espace == b.espace && a.local == b.local;
    }
};

/// A name as a file gave it. Prefix and URI matter only in `EEspaceNoms::Autre`.
struct STNomLu : STNom {
    std::string_view prefixe;
    std::string_view uri;
};

/// Appends a name to a compact store. It keeps its meaning in whatever part it is later written.
void RangeNom(const STNomLu& nom, std::string& reserve);
/// Appends a text, which holds no zero byte.
void RangeTexte(std::string_view texte, std::string& reserve);
/// These take one name or text off the front of a store.
STNomLu RepriseNom(std::string_view& reserve);
std::string_view RepriseTexte(std::string_view& reserve);

}  // namespace zo
