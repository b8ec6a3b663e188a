// document/formats/definition_usage.cpp: gathers references from the properties of every part.
#include "document/formats/definition_usage.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

template <class Action>
void PourChaqueElement(const CPaquetDocx& paquet, const Action& action) {
    if (!paquet.bADocument()) return;
    for (CPartieOOXML* partie : PartiesAtteignables(*paquet.pclGetPartieDocument())) {
        // Both branches of an alternate content are written, and name what they use.
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            *partie,
            [&](const CElementOOXML& element) {
                action(element);
                return EVisite::Entre;
            },
            kToutesBranches);
    }
}

constexpr std::string_view kBlancsXML = " \t\r\n";

/// The character that the reference at the front of `texte` stands for, taken off it; none when no reference of XML
/// is there.
std::optional<char32_t> nPrendReference(std::string_view& texte) {
    constexpr std::pair<std::string_view, char32_t> kNommees[] = {
        {"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}, {"&apos;", U'\''}};
    for (const auto& [reference, caractere] : kNommees) {
        if (texte.starts_with(reference)) {
            texte.remove_prefix(reference.size());
            return caractere;
        }
    }
    if (!texte.starts_with("&#")) return std::nullopt;
    const bool bHexa = texte.size() > 2 && (texte[2] == 'x' || texte[2] == 'X');
    const size_t debut = bHexa ? 3 : 2;
    const size_t fin = texte.find(';', debut);
    if (fin == std::string_view::npos || fin == debut) return std::nullopt;
    // Leading zeros may be as many as the file likes.
    const size_t chiffres = std::min(texte.find_first_not_of('0', debut), fin - 1);
    if (fin - chiffres > 8) return std::nullopt;
    uint32_t point = 0;
    for (const char c : texte.substr(chiffres, fin - chiffres)) {
        const int chiffre = c >= '0' && c <= '9'            ? c - '0'
                            : bHexa && c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : bHexa && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
        if (chiffre < 0) return std::nullopt;
        point = point * (bHexa ? 16 : 10) + static_cast<uint32_t>(chiffre);
    }
    if (point == 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    texte.remove_prefix(fin + 1);
    return static_cast<char32_t>(point);
}

/// An attribute value as a reader of XML gives it: references resolved, and each blank or line break a space.
std::string sValeurAttribut(std::string_view texte) {
    std::string resultat;
    while (!texte.empty()) {
        if (const std::optional<char32_t> caractere = nPrendReference(texte)) {
            const std::u32string_view point(&*caractere, 1);
            std::u16string utf16(nUTF32VersUTF16(point), u'\0');
            nUTF32VersUTF16(point, utf16);
            resultat += sVersUTF8(utf16);
        } else if (texte.starts_with("\r\n")) {
            resultat += ' ';
            texte.remove_prefix(2);
        } else {
            resultat += kBlancsXML.find(texte.front()) == std::string_view::npos ? texte.front() : ' ';
            texte.remove_prefix(1);
        }
    }
    return resultat;
}

/// The tags of a part's XML, each with the local name of its element and the values of its attributes named `val`,
/// whatever their prefix. A value may hold a bracket.
template <class Action>
void PourChaqueBalise(std::string_view xml, const Action& action) {
    constexpr std::pair<std::string_view, std::string_view> kSansBalises[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    size_t ici = xml.find('<');
    while (ici != std::string_view::npos) {
        // What a comment, a section of text or an instruction holds is no tag.
        const auto sansBalises = std::ranges::find_if(
            kSansBalises, [&](const auto& bornes) { return xml.substr(ici).starts_with(bornes.first); });
        if (sansBalises != std::end(kSansBalises)) {
            const size_t fin = xml.find(sansBalises->second, ici + sansBalises->first.size());
            if (fin == std::string_view::npos) return;
            ici = xml.find('<', fin + sansBalises->second.size());
            continue;
        }
        const size_t finNom = std::min(xml.find_first_of(" \t\r\n/>", ici + 1), xml.size());
        const std::string_view nom = xml.substr(ici + 1, finNom - ici - 1);
        std::vector<std::string> valeurs;
        ici = finNom;
        while (ici < xml.size() && xml[ici] != '>' && xml[ici] != '<') {
            if (kBlancsXML.find(xml[ici]) != std::string_view::npos || xml[ici] == '/') {
                ++ici;
                continue;
            }
            const size_t finAttribut = std::min(xml.find_first_of(" \t\r\n=/><", ici), xml.size());
            const std::string_view attribut = xml.substr(ici, finAttribut - ici);
            ici = std::min(xml.find_first_not_of(kBlancsXML, finAttribut), xml.size());
            if (ici == xml.size() || xml[ici] != '=') continue;
            ici = std::min(xml.find_first_not_of(kBlancsXML, ici + 1), xml.size());
            if (ici == xml.size() || (xml[ici] != '"' && xml[ici] != '\'')) continue;
            const size_t finValeur = xml.find(xml[ici], ici + 1);
            // A quote that nothing closes, as a comment may hold, ends the tag at its bracket.
            if (finValeur == std::string_view::npos) {
                ici = std::min(xml.find('>', ici), xml.size());
                break;
            }
            if (attribut.substr(attribut.find(':') + 1) == "val")
                valeurs.push_back(sValeurAttribut(xml.substr(ici + 1, finValeur - ici - 1)));
            ici = finValeur + 1;
        }
        action(nom.substr(nom.find(':') + 1), valeurs);
        ici = xml.find('<', ici);
    }
}

/// The XML of a part as UTF-8, which a part in UTF-16 says by its mark.
std::string sXMLEnUTF8(std::string_view octets) {
    if (octets.starts_with("\xFF\xFE")) return sVersUTF8(sDepuisPageCode(octets.substr(2), kPageCodeUTF16LE));
    if (octets.starts_with("\xFE\xFF")) return sVersUTF8(sDepuisPageCode(octets.substr(2), kPageCodeUTF16BE));
    return std::string(octets);
}

/// The `val` of each element of these local names in the XML of the parts that the package keeps as bytes, such as
/// notes and comments, which name styles and lists too.
template <class Action>
void PourChaqueValeurConservee(const CPaquetDocx& paquet, std::initializer_list<std::string_view> noms,
                               const Action& action) {
    if (!paquet.bADocument()) return;
    for (const CPartieOOXML* partie : PartiesAtteignables(*paquet.pclGetPartieDocument())) {
        // A content type is the same in any case of its letters, as the package takes it.
        if (!partie->pclEn<CPartieDocx_autre>() ||
            sMinusculesASCII(partie->sGetTypeContenu()).find("xml") == std::string::npos)
            continue;
        const CXBuffer octets = partie->GetContenuBrut();
        const std::string xml = sXMLEnUTF8({reinterpret_cast<const char*>(octets.Vue().data()), octets.Vue().size()});
        PourChaqueBalise(xml, [&](std::string_view local, const std::vector<std::string>& valeurs) {
            if (std::ranges::find(noms, local) == noms.end()) return;
            for (const std::string& valeur : valeurs) action(valeur);
        });
    }
}

/// The `val` of an element of one of these local names that no class knows, kept as XML below another that none knows
/// either, and saved with it.
template <class Action>
void ValeurConserveeDe(const CElementOOXML& element, std::initializer_list<std::string_view> noms,
                       const Action& action) {
    if (element.nGetTypeElement() != ETypeElement::Inconnu) return;
    const auto* inconnu = dynamic_cast<const CElementInconnu*>(&element);
    const STNomLu nom = inconnu ? inconnu->NomLu() : STNomLu{};
    if (nom.espace != EEspaceNoms::W || std::ranges::find(noms, nom.local) == noms.end()) return;
    inconnu->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (bDesigneAttribut(STNom("w:val"), attribut.nom)) action(attribut.valeur);
    });
}

std::string_view sIdentifiantDe(const CElementW_style* style) {
    return style ? style->pszGetIdentifiant() : std::string_view();
}

std::string_view sStyleNommePar(const CElementOOXML& element) {
    if (const auto* proprietes = element.pclEn<CElementW_pPr>()) return proprietes->idStyle;
    if (const auto* proprietes = element.pclEn<CElementW_rPr>())
        return proprietes->bPresent(EBitRun::Style) ? proprietes->idStyle : std::string_view();
    if (const auto* tableau = element.pclEn<CElementW_tbl>()) return sIdentifiantDe(tableau->pclGetStyleEnVigueur());
    if (const auto* definition = element.pclEn<CElementW_abstractNum>()) return definition->numStyleLink;
    return {};
}

}  // namespace

CEnsembleIdentifiants StylesUtilises(const CPaquetDocx& paquet) {
    CEnsembleIdentifiants utilises{"Normal"};
    const auto ajoute = [&](std::string_view id) {
        if (!id.empty() && !utilises.contains(id)) utilises.emplace(id);
    };
    if (const CPartieDocx_styles* styles = paquet.piGetStyles())
        ajoute(sIdentifiantDe(styles->piGetStyleParagrapheDefaut()));
    PourChaqueElement(paquet, [&](const CElementOOXML& element) {
        ajoute(sStyleNommePar(element));
        ValeurConserveeDe(element, {"pStyle", "rStyle", "tblStyle"}, ajoute);
    });
    PourChaqueValeurConservee(paquet, {"pStyle", "rStyle", "tblStyle"}, ajoute);
    return utilises;
}

std::set<int32_t> NumerotationsUtilisees(const CPaquetDocx& paquet) {
    std::set<int32_t> utilisees;
    const auto ajoute = [&](std::string_view valeur) {
        if (const std::optional<int64_t> id = LitEntier(valeur); id && std::in_range<int32_t>(*id))
            utilisees.insert(static_cast<int32_t>(*id));
    };
    PourChaqueElement(paquet, [&](const CElementOOXML& element) {
        const auto* reference = element.pclEn<CElementW_numPr>();
        if (reference && reference->idNumerotation) utilisees.insert(*reference->idNumerotation);
        ValeurConserveeDe(element, {"numId"}, ajoute);
    });
    PourChaqueValeurConservee(paquet, {"numId"}, ajoute);
    return utilisees;
}

}  // namespace zo
