// ooxml/values/style_map.cpp: parsing and writing a style text.
#include "ooxml/values/style_map.h"

#include <algorithm>
#include <vector>

#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

std::string_view SansBlancsDevant(std::string_view texte) {
    return texte.substr(std::min(texte.find_first_not_of(" \t\n\r"), texte.size()));
}

/// Where a quoted text may begin: at the start of a value or of one of its words, not within a word.
bool bDebutDeMot(std::string_view texte, size_t i) {
    return i == 0 || std::string_view(":;,( \t\n\r").find(texte[i - 1]) != std::string_view::npos;
}

/// The declarations of a style text: a ";" within quotes, as in a font's name, ends none. The apostrophe within a
/// name ("#Ann's_x0020_box") opens no quoted text, and a quote that is never closed quotes nothing: either would hide
/// the declarations after it, up to a later quote or to the end.
std::vector<std::string_view> Declarations(std::string_view texte) {
    std::vector<std::string_view> declarations;
    char guillemet = 0;
    size_t debut = 0, ouverture = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (guillemet) {
            if (c == guillemet) guillemet = 0;
        } else if ((c == '"' || c == '\'') && bDebutDeMot(texte, i)) {
            guillemet = c;
            ouverture = i;
        } else if (c == ';') {
            declarations.push_back(texte.substr(debut, i - debut));
            debut = i + 1;
        }
        // None of its kind follows it, so the text is read again from there at most once for each kind of quote.
        if (guillemet && i + 1 == texte.size()) {
            guillemet = 0;
            i = ouverture;
        }
    }
    declarations.push_back(texte.substr(debut));
    return declarations;
}

}  // namespace

void CDictionnaireStyle::LitStyleCSS(std::string_view texte) {
    for (const std::string_view element : Declarations(texte)) {
        const size_t deuxPoints = element.find(':');
        if (deuxPoints == std::string_view::npos) continue;
        SetProprieteStyle(SansBlancsDevant(element.substr(0, deuxPoints)),
                          SansBlancsDevant(element.substr(deuxPoints + 1)));
    }
}

std::string CDictionnaireStyle::sGetTexte() const {
    std::vector<const STPropriete*> proprietes;
    for (const auto& [cle, propriete] : m_proprietes) proprietes.push_back(&propriete);
    std::ranges::sort(proprietes, {}, &STPropriete::rang);

    std::string texte;
    for (const STPropriete* propriete : proprietes) {
        if (!texte.empty()) texte += ';';
        // The colon even before an empty value: a name alone is no declaration, and would be dropped when read.
        texte.append(propriete->nom).append(":").append(propriete->valeur);
    }
    return texte;
}

std::optional<std::string_view> CDictionnaireStyle::szGetProprieteStyle(std::string_view nom) const {
    const auto trouvee = m_proprietes.find(sMinusculesASCII(nom));
    if (trouvee == m_proprietes.end()) return std::nullopt;
    return trouvee->second.valeur;
}

void CDictionnaireStyle::SetProprieteStyle(std::string_view nom, std::string_view valeur) {
    const STPropriete nouvelle{m_nProchainRang++, std::string(nom)};
    m_proprietes.try_emplace(sMinusculesASCII(nom), nouvelle).first->second.valeur = valeur;
}

void CDictionnaireStyle::SetStyleMesurePoints(std::string_view nom, double points) {
    SetProprieteStyle(nom, sFormate("%0.2fpt", points));
}

void CDictionnaireStyle::RetireProprieteStyle(std::string_view nom) {
    m_proprietes.erase(sMinusculesASCII(nom));
}

}  // namespace zo
