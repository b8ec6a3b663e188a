// document/fields/toc_options.cpp: the outline switch and the style switch of a table of contents.
#include "document/fields/toc_options.h"

#include <algorithm>

#include "runtime/text/number_text.h"

namespace zo {
namespace {

/// Those that list what no heading gives: the captions of a sequence (`\c`, `\a`), the entries that fields mark (`\f`,
/// and `\l` for their levels), or only the headings within a bookmark (`\b`).
constexpr std::u16string_view kCommutateursAutresEntrees[] = {u"a", u"b", u"c", u"f", u"l"};

/// A level that is no number is 0, as is one below it.
void AjouteStyle(STOptionsTOC& options, std::u16string_view nom, int32_t niveau) {
    *options.niveaux.pclTrouveOuAjoute(nom) = static_cast<uint32_t>(std::max(niveau, 0));
}

void AjouteTitres(STOptionsTOC& options, int32_t premier, int32_t dernier) {
    for (int32_t niveau = std::max(premier, 1); niveau <= std::min(dernier, kNbNiveauxTOC); ++niveau)
        AjouteStyle(options, sStyleTitre(niveau), niveau);
}

/// "1-3"; a number alone is the last level, and one that is missing is the outermost.
void LitPlan(STOptionsTOC& options, std::u16string_view plage) {
    const size_t tiret = plage.find_first_not_of(u"0123456789");
    const bool bDeuxNombres = tiret != plage.npos;
    const std::u16string_view dernier = bDeuxNombres ? plage.substr(tiret + 1) : plage;
    AjouteTitres(options, bDeuxNombres ? nTexteVersEntier(plage.substr(0, tiret)) : 1,
                 dernier.empty() ? kNbNiveauxTOC : nTexteVersEntier(dernier));
}

void LitStyles(STOptionsTOC& options, std::u16string_view liste) {
    for (const auto& [nom, niveau] : PairesStyles(liste)) AjouteStyle(options, nom, nTexteVersEntier(niveau));
}

}  // namespace

STOptionsTOC LitOptionsTOC(const STParametresChamp& parametres) {
    const auto& commutateurs = parametres.autres;
    STOptionsTOC options{.bNumerosPage = !commutateurs.bContient(u"n"),
                         .bTabulationAvantNumero = !commutateurs.bContient(u"p"),
                         .bDesTitres = !std::ranges::any_of(kCommutateursAutresEntrees, [&](std::u16string_view nom) {
                             return commutateurs.bContient(nom);
                         })};
    if (const auto* plan = commutateurs.pclCherche(u"o")) LitPlan(options, *plan);
    if (const auto* styles = commutateurs.pclCherche(u"t")) LitStyles(options, *styles);
    if (options.niveaux.empty()) AjouteTitres(options, 1, kNbNiveauxTOC);
    return options;
}

std::u16string sStyleTitre(int32_t niveau) {
    return u"heading " + sEntierVersTexte(niveau);
}

std::vector<std::u16string_view> DecoupeSurSeparateurs(std::u16string_view texte, std::u16string_view separateurs) {
    std::vector<std::u16string_view> morceaux;
    for (size_t fin; (fin = texte.find_first_of(separateurs)) != texte.npos; texte.remove_prefix(fin + 1))
        morceaux.push_back(texte.substr(0, fin));
    morceaux.push_back(texte);
    return morceaux;
}

std::vector<STPaireStyle> PairesStyles(std::u16string_view liste) {
    const std::vector<std::u16string_view> jetons = DecoupeSurSeparateurs(liste, u",;");
    std::vector<STPaireStyle> paires;
    for (size_t i = 0; i + 1 < jetons.size(); i += 2) paires.push_back({jetons[i], jetons[i + 1]});
    return paires;
}

}  // namespace zo
