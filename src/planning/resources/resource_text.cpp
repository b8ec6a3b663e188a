// planning/resources/resource_text.cpp: the text of a resource, which may enclose a name apart from what is shown.
#include "planning/resources/resource_text.h"

#include "runtime/text/locale_text.h"

namespace zo {
namespace {

constexpr std::u16string_view kSeparateur = u"\x1BK";

/// Backslash-0 stands for the zero character, which ends the name.
std::u16string sSansEchappements(std::u16string_view texte) {
    std::u16string nom;
    for (size_t i = 0; i < texte.size(); ++i) {
        const char16_t echappe = texte[i] == u'\\' && i + 1 < texte.size() ? texte[i + 1] : u'\0';
        if (echappe == u'0') break;
        nom += echappe == u'n' ? u'\n' : texte[i];
        if (echappe == u'n' || echappe == u'\\') ++i;
    }
    return nom;
}

}  // namespace

std::optional<STTexteRessource> DecoupeTexteRessource(std::u16string_view texte) {
    const size_t premier = texte.find(kSeparateur);
    if (premier == texte.npos) return std::nullopt;
    const size_t debutNom = premier + kSeparateur.size();
    const size_t second = texte.find(kSeparateur, debutNom);
    if (second == texte.npos) return std::nullopt;
    return STTexteRessource{
        sSansEchappements(texte.substr(debutNom, second - debutNom)),
        std::u16string(texte.substr(0, premier)).append(texte.substr(second + kSeparateur.size())),
    };
}

bool bMemeTexteRessource(std::u16string_view a, std::u16string_view b) {
    return a == b || (bMemesMajuscules(a, b) && bEgalSansCasseSeule(a, b));
}

}  // namespace zo
