// document/fields/numeric_picture.cpp: choosing a picture's section, and filling its places with digits.
#include "document/fields/numeric_picture.h"

#include <algorithm>
#include <ranges>
#include <span>
#include <vector>

#include "document/fields/picture_quotes.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// One character of a picture, or else a quoted text.
struct STSigne {
    char16_t code = 0;
    std::u16string litteral;

    bool bEstChiffre() const { return code == u'#' || code == u'0' || code == u'x'; }
};
using Section = std::vector<STSigne>;

std::vector<Section> SectionsDe(std::u16string_view image) {
    std::vector<Section> sections(1);
    while (!image.empty()) {
        if (image.front() == u';') {
            sections.emplace_back();
        } else if (image.front() == u'\'') {
            // A quote that is not closed quotes all that follows it.
            bLitTexteCite(image, sections.back().emplace_back().litteral);
            continue;
        } else {
            sections.back().push_back({image.front(), std::u16string(1, image.front())});
        }
        image.remove_prefix(1);
    }
    return sections;
}

/// The digits before and after the point, once rounded half up to that many decimals.
std::pair<std::u16string, std::u16string> ArrondiTexteDecimal(std::u16string_view nombre, size_t decimales) {
    const std::u16string_view entier = nombre.substr(0, nombre.find(u'.'));
    const std::u16string_view fraction = nombre.substr(std::min(entier.size() + 1, nombre.size()));
    const size_t gardees = std::min(decimales, fraction.size());
    std::u16string chiffres = sConcatene({entier, fraction.substr(0, gardees)});
    bool bRetenue = fraction.size() > gardees && fraction[gardees] >= u'5';
    for (auto chiffre = chiffres.rbegin(); bRetenue && chiffre != chiffres.rend(); ++chiffre) {
        bRetenue = *chiffre == u'9';
        *chiffre = bRetenue ? u'0' : *chiffre + 1;
    }
    if (bRetenue) chiffres.insert(0, u"1");
    return {chiffres.substr(0, chiffres.size() - gardees), chiffres.substr(chiffres.size() - gardees)};
}

struct STEcriture {
    bool bNegatif;
    std::u16string_view milliers;

    /// What a sign shows when it takes no digit.
    std::u16string_view Texte(const STSigne& signe) const {
        switch (signe.code) {
            case u'#': return u" ";
            case u'x': return u"0";
            case u'.': return milliers;
            case u'+': return bNegatif ? u"-" : u"+";
            case u'-': return bNegatif ? u"-" : u" ";
            default: return signe.litteral;
        }
    }

    std::u16string sPartieEntiere(std::span<const STSigne> signes, std::u16string chiffres) const {
        const auto premier = std::ranges::find_if(signes, &STSigne::bEstChiffre);
        const bool bTronque = premier != signes.end() && premier->code == u'x';
        std::u16string texte;  // Backwards, as the digits are taken from the right.
        for (const STSigne& signe : std::span(premier, signes.end()) | std::views::reverse) {
            const bool bPrend = signe.bEstChiffre() && !chiffres.empty();
            const std::u16string_view ecrit = bPrend ? std::u16string_view(&chiffres.back(), 1) : Texte(signe);
            std::ranges::reverse_copy(ecrit, std::back_inserter(texte));
            if (bPrend) chiffres.pop_back();
        }
        std::ranges::reverse(texte);
        // The digits that found no place come right after the nearest sign, literal or character that precedes the
        // first place, and before the group separators between them; without one, they lead, unless an "x" drops them.
        auto coupure = premier;
        while (coupure != signes.begin() && coupure[-1].code == u'.') --coupure;
        std::u16string debut, milieu;
        for (const STSigne& signe : std::span(signes.begin(), coupure)) debut += Texte(signe);
        for (const STSigne& signe : std::span(coupure, premier)) milieu += Texte(signe);
        return debut + (bTronque && debut.empty() ? u"" : chiffres) + milieu + texte;
    }

    std::u16string sDecimales(std::span<const STSigne> signes, std::u16string_view chiffres) const {
        std::u16string texte;
        for (const STSigne& signe : signes) {
            if (signe.bEstChiffre() && !chiffres.empty()) {
                texte += chiffres.front();
                chiffres.remove_prefix(1);
            } else if (signe.code != u'x') {
                texte += Texte(signe);
            }
        }
        return texte;
    }
};

}  // namespace

std::optional<std::u16string> sAppliqueImageNumerique(
    std::u16string_view nombre, std::u16string_view image,
    const std::function<std::optional<STSeparateursNombre>()>& separateurs) {
    const std::u16string_view grandeur = SansCaractereDebut(nombre, u'-');
    const bool bNul = grandeur.starts_with(u'0');
    const bool bNegatif = !bNul && nombre.starts_with(u'-');
    const std::vector<Section> sections = SectionsDe(image);
    const Section& section = sections[bNul && sections.size() > 2 ? 2 : bNegatif && sections.size() > 1];
    if (section.empty()) return sConcatene({bNegatif ? u"-" : u"", grandeur});
    const std::optional<STSeparateursNombre> separateur = separateurs();
    if (!separateur) return std::nullopt;
    const STEcriture ecriture{bNegatif, separateur->milliers};

    const auto virgule = std::ranges::find(section, u',', &STSigne::code);
    const auto [entier, decimales] =
        ArrondiTexteDecimal(grandeur, std::ranges::count_if(virgule, section.end(), &STSigne::bEstChiffre));
    std::u16string texte = ecriture.sPartieEntiere({section.begin(), virgule}, entier);
    if (virgule != section.end())
        texte.append(separateur->decimal) += ecriture.sDecimales({virgule + 1, section.end()}, decimales);
    return texte;
}

}  // namespace zo
