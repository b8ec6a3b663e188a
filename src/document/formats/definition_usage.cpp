// document/formats/definition_usage.cpp: gathers references from the properties of every part.
#include "document/formats/definition_usage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

template <class Action>
void PourChaqueElement(const CPaquetDocx& paquet, const Action& action) {
    if (!paquet.bADocument()) return;
    for (CPartieOOXML* partie : PartiesAtteignables(*paquet.pclGetPartieDocument())) {
        VisiteArbre(*partie, [&](const CElementOOXML& element) {
            action(element);
            return EVisite::Entre;
        });
    }
}

/// The text of an attribute value as the file spells it, with the named references of XML resolved.
std::string sSansReferences(std::string_view texte) {
    constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string resultat;
    while (!texte.empty()) {
        const auto reference =
            std::ranges::find_if(kReferences, [&](const auto& r) { return texte.starts_with(r.first); });
        if (reference == std::end(kReferences)) {
            resultat += texte.front();
            texte.remove_prefix(1);
        } else {
            resultat += reference->second;
            texte.remove_prefix(reference->first.size());
        }
    }
    return resultat;
}

/// The `val` attribute of a tag, whatever its prefix.
std::optional<std::string> ValeurVal(std::string_view balise) {
    for (size_t place = balise.find("val="); place != std::string_view::npos; place = balise.find("val=", place + 1)) {
        if (place == 0 || std::string_view(": \t\r\n").find(balise[place - 1]) == std::string_view::npos) continue;
        const size_t debut = place + 4;
        if (debut >= balise.size() || (balise[debut] != '"' && balise[debut] != '\'')) continue;
        const size_t fin = balise.find(balise[debut], debut + 1);
        if (fin == std::string_view::npos) return std::nullopt;
        return sSansReferences(balise.substr(debut + 1, fin - debut - 1));
    }
    return std::nullopt;
}

/// The `val` of each element of these local names in the XML of the parts that the package keeps as bytes, such as
/// notes and comments, which name styles and lists too. The tags are scanned: another element or a text spelt alike
/// could at worst keep a definition that nothing uses.
template <class Action>
void PourChaqueValeurConservee(const CPaquetDocx& paquet, std::initializer_list<std::string_view> noms,
                               const Action& action) {
    if (!paquet.bADocument()) return;
    for (const CPartieOOXML* partie : PartiesAtteignables(*paquet.pclGetPartieDocument())) {
        if (!partie->pclEn<CPartieDocx_autre>() || partie->sGetTypeContenu().find("xml") == std::string::npos) continue;
        const CXBuffer octets = partie->GetContenuBrut();
        const std::string_view xml(reinterpret_cast<const char*>(octets.Vue().data()), octets.Vue().size());
        for (size_t debut = xml.find('<'); debut != std::string_view::npos; debut = xml.find('<', debut + 1)) {
            const size_t fin = xml.find('>', debut);
            if (fin == std::string_view::npos) break;
            const std::string_view balise = xml.substr(debut + 1, fin - debut - 1);
            const std::string_view nom = balise.substr(0, balise.find_first_of(" \t\r\n/"));
            const std::string_view local = nom.substr(nom.find(':') + 1);
            if (std::ranges::find(noms, local) == noms.end()) continue;
            if (const std::optional<std::string> valeur = ValeurVal(balise)) action(*valeur);
        }
    }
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
    PourChaqueElement(paquet, [&](const CElementOOXML& element) { ajoute(sStyleNommePar(element)); });
    PourChaqueValeurConservee(paquet, {"pStyle", "rStyle", "tblStyle"}, ajoute);
    return utilises;
}

std::set<int32_t> NumerotationsUtilisees(const CPaquetDocx& paquet) {
    std::set<int32_t> utilisees;
    PourChaqueElement(paquet, [&](const CElementOOXML& element) {
        const auto* reference = element.pclEn<CElementW_numPr>();
        if (reference && reference->idNumerotation) utilisees.insert(*reference->idNumerotation);
    });
    PourChaqueValeurConservee(paquet, {"numId"}, [&](std::string_view valeur) {
        if (const std::optional<int64_t> id = LitEntier(valeur); id && std::in_range<int32_t>(*id))
            utilisees.insert(static_cast<int32_t>(*id));
    });
    return utilisees;
}

}  // namespace zo
