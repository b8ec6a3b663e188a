// document/objects/contents_object.cpp: between the settings of a table of contents and the instruction of its field.
#include "document/objects/contents_object.h"

#include <algorithm>
#include <array>
#include <map>

#include "document/locks.h"
#include "document/objects/text/field_search.h"
#include "runtime/errors/error.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

constexpr std::u16string_view kSeparateursStyles = u",\t\r\n";
constexpr char16_t kSeparateurNiveau = u';';

void AjouteStyle(std::u16string& liste, std::u16string_view style, int32_t niveau) {
    liste += sFormate(u"%s%s;%d", liste.empty() ? u"" : u";", style, niveau);
}

}  // namespace

void CDocTableDesMatieresVM::Attache(IDocument* histoire, const STChampSitue& champ) {
    CObjetDocument::Attache(histoire, champ.debut);
    LitCode(champ.sGetInstruction());
}

void CDocTableDesMatieresVM::LitCode(std::u16string_view code) {
    STParametresChamp parametres;
    LitMotInstruction(code);
    if (!bLitParametresChamp(code, parametres)) return;
    const STOptionsTOC options = LitOptionsTOC(parametres);
    std::array<std::u16string, kNbNiveauxTOC> listes;
    std::map<std::u16string, uint32_t> parNom;  // Each level lists its styles in the order of their names.
    for (const auto& [style, niveau] : options.niveaux) parNom.emplace(style, niveau);
    for (const auto& [style, niveau] : parNom) {
        if (niveau < 1 || niveau > uint32_t{kNbNiveauxTOC}) continue;
        std::u16string& liste = listes[niveau - 1];
        liste += (liste.empty() ? u"" : u"\t") + style;
    }
    m_bNumerosPage = options.bNumerosPage;
    m_niveaux.clear();
    for (const std::u16string& liste : listes) m_niveaux.emplace_back(liste);
}

std::u16string CDocTableDesMatieresVM::sConstruitCode() const {
    std::u16string styles;
    std::vector<int32_t> titres;  // The levels that list their own heading style, in order.
    for (int32_t niveau = 1; niveau <= std::ssize(m_niveaux); ++niveau) {
        const std::u16string_view liste = m_niveaux[niveau - 1].Vue();
        if (liste.empty()) continue;
        for (const std::u16string_view style : DecoupeSurSeparateurs(liste, kSeparateursStyles)) {
            if (niveau > kNbNiveauxTOC || style != sStyleTitre(niveau)) {
                AjouteStyle(styles, style, niveau);
            } else if (titres.empty() || titres.back() != niveau) {
                titres.push_back(niveau);
            }
        }
    }

    // The outline switch can only name levels that follow each other.
    size_t nSuivis = 0;
    while (nSuivis < titres.size() && titres[nSuivis] == titres.front() + static_cast<int32_t>(nSuivis)) ++nSuivis;
    for (const int32_t niveau : std::span(titres).subspan(nSuivis)) AjouteStyle(styles, sStyleTitre(niveau), niveau);

    std::u16string code = u"TOC \\h \\z \\u ";
    if (nSuivis > 0) code += sFormate(uR"( \o "%d-%d")", titres.front(), titres[nSuivis - 1]);
    if (!styles.empty()) code += u" \\t " + sEntreGuillemets(styles);
    return m_bNumerosPage ? code : code + u" \\n";
}

void CDocTableDesMatieresVM::AppliqueCode() {
    IDocument* histoire = piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const std::optional<STChampSitue> champ = histoire && Cible() ? ChampDe(*histoire, *Cible()) : std::nullopt;
    if (champ) bEnregistreInstruction(*histoire, *champ, sConstruitCode());
}

void CDocTableDesMatieresVM::SetNumerosPage(bool bNumeros) {
    m_bNumerosPage = bNumeros;
    AppliqueCode();
}

void CDocTableDesMatieresVM::SetNiveaux(const CTableauCXString& niveaux, CXError& erreur) {
    // The field reads its list of styles back by splitting it at each semicolon: a name that held one would come back
    // as a name and a level that are not those given, and the style would make no entry.
    for (const CXString& liste : niveaux) {
        if (liste.Vue().find(kSeparateurNiveau) != std::u16string_view::npos)
            return erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(kSeparateurNiveau));
    }
    m_niveaux = niveaux;
    AppliqueCode();
}

void CDocTableDesMatieresVM::vCopieDepuis(const CDocTableDesMatieresVM& source, const STAppel&) {
    // A source's levels were refused a semicolon, or read from a field, which has none in a name.
    m_bNumerosPage = source.m_bNumerosPage;
    m_niveaux = source.m_niveaux;
    AppliqueCode();
}

void CDocTableDesMatieresVM::vReinitialise(const STAppel&) {
    m_bNumerosPage = false;
    m_niveaux.assign(kNbNiveauxTOC, CXString());
}

}  // namespace zo
