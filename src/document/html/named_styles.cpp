// document/html/named_styles.cpp: registering the styles, and the style element.
#include "document/html/named_styles.h"

#include <ranges>

#include "abi/host_html.h"
#include "document/html/escaping.h"
#include "graphics/css/value_text.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr int32_t kNiveauCorpsDeTexte = 9;
constexpr int32_t kDernierTitreHTML = 6;
/// A file could chain its styles without end; a style then starts a list of its own.
constexpr size_t kLongueurMaxClasses = 2048;

/// The alignment and the line spacing of every rule are those of the document's defaults.
void AppliqueDefauts(STStyleNommeHTML& entree, const CElementW_pPr& defauts) {
    if (defauts.justification) {
        using enum EAlignementParagraphe;
        constexpr EAlignementParagraphe kAlignements[] = {Gauche, Centre, Droite, Justifie};
        if (const auto rang = static_cast<size_t>(*defauts.justification); rang < std::size(kAlignements)) {
            entree.alignement = kAlignements[rang];
            AppliqueAlignement(entree.visuel->style, *entree.alignement, std::nullopt);
        }
    }
    if (defauts.espacement && defauts.espacement->interligne) {
        const int32_t ligne = *defauts.espacement->interligne;
        entree.interligne = STInterligneHTML::De(defauts.espacement->regle.value_or(ERegleInterligne::Proportionnelle),
                                                 nTwipsVersMicrons(ligne), ligne / 240.0f);
        AppliqueInterligne(entree.visuel->style, entree.interligne);
    }
}

void AppliqueMarges(STStyleNommeHTML& entree, const IFormatParagraphe& format, const CElementW_pPr* defauts) {
    const auto espacement = defauts ? defauts->espacement.value_or(STEspacementParagraphe{}) : STEspacementParagraphe{};
    const auto ouDefaut = [](int32_t microns, std::optional<int32_t> twips) {
        return dMicronsEnPoints(microns != 0 ? microns : nTwipsVersMicrons(std::max(twips.value_or(0), 0)));
    };
    entree.margeHaute = ouDefaut(format.nGetEspaceAvant(), espacement.avant);
    entree.margeBasse = ouDefaut(format.nGetEspaceApres(), espacement.apres);
    entree.margeGauche = dMicronsEnPoints(format.nGetRetraitGauche());
    entree.retrait = dMicronsEnPoints(format.nGetRetraitPremiereLigne());
    entree.visuel->style.cssLibre =
        sFormate(u"margin-top:%.1fpt;margin-right:%.1fpt;margin-bottom:%.1fpt;margin-left:%.1fpt;text-indent:%.1fpt;",
                 entree.margeHaute, dMicronsEnPoints(format.nGetRetraitDroit()), entree.margeBasse, entree.margeGauche,
                 entree.retrait);
}

}  // namespace

CStylesNommesHTML::CStylesNommesHTML(const CPartieDocx_styles* styles, const IRenduCSS& rendu)
    : m_pStyles(styles), m_rendu(rendu) {
    if (!styles) return;
    // Of several styles with one identifier, the class is the one that the document's paragraphs and runs take.
    for (CElementW_style* style : styles->ListeEnfantsParType<CElementW_style>()) {
        if (styles->pclChercheStyle(style->pszGetIdentifiant()) == style) EnregistreAvecBases(*style);
    }
    // An element that names no style takes the one that the document marks as the default of its kind, as the layout
    // and the rest of the model do; the first style of the part may be one of another kind, a character or a table
    // style, whose class would then format every plain paragraph.
    if (const auto* defaut = styles->piGetStyleParagrapheDefaut()) m_sParagrapheDefaut = defaut->GetIdentifiant();
    if (const auto* defaut = styles->pclGetStyleParDefaut(ETypeStyle::Tableau))
        m_sTableauDefaut = defaut->GetIdentifiant();
}

void CStylesNommesHTML::EnregistreAvecBases(CElementW_style& style) {
    std::vector<CElementW_style*> nouveaux;
    style.pclChercheDansHeritage([&](const CElementW_style& ancetre) {
        if (m_styles.contains(ancetre.GetIdentifiant())) return true;
        nouveaux.push_back(nouveaux.empty() ? &style : nouveaux.back()->pclGetBase());
        return false;
    });
    for (CElementW_style* nouveau : nouveaux | std::views::reverse) EnregistreStyleNomme(*nouveau);
}

void CStylesNommesHTML::EnregistreStyleNomme(CElementW_style& style) {
    STStyleNommeHTML entree{.visuel = m_regles.emplace_back(Cree<CStyleVisuelNomme>())};
    entree.visuel->identite.nom = m_rendu.sNomDeClasse(style.GetIdentifiant());
    const bool bRacine = style.pszGetBaseSur().empty();
    if (!bRacine) {
        const STStyleNommeHTML* base = pclCherche(style.GetBaseSur());
        const bool bSuite = base && base->classes.size() < kLongueurMaxClasses;
        entree.classes = (bSuite ? base->classes : sEchappeAttribut(m_rendu.sNomDeClasse(style.GetBaseSur()))) + ' ';
    }
    // The renderer's names go into selectors as they are, but into attributes only escaped.
    entree.classes += sEchappeAttribut(entree.visuel->identite.nom);

    const CElementW_rPr* caracteresDefaut = m_pStyles->pclGetRPrDefaut();
    if (bRacine && caracteresDefaut) AppliqueCaracteresStyle(entree.visuel->style, *caracteresDefaut, true);
    if (style.rPr) AppliqueCaracteresStyle(entree.visuel->style, *style.rPr, false);

    const CElementW_pPr* defauts = m_pStyles->pclGetPPrDefaut();
    const CElementW_pPr* propres = style.pPr ? style.pPr.get() : bRacine ? defauts : nullptr;
    if (style.type == ETypeStyle::Paragraphe && propres) {
        if (defauts) AppliqueDefauts(entree, *defauts);
        AppliqueMarges(entree, style, defauts);
        if (const int32_t niveau = propres->niveauPlan.value_or(-1); niveau >= 0 && niveau < kNiveauCorpsDeTexte)
            entree.niveauTitre = std::min(niveau + 1, kDernierTitreHTML);
    }
    m_styles.emplace(style.GetIdentifiant(), std::move(entree));
}

const STStyleNommeHTML* CStylesNommesHTML::pclCherche(std::u16string_view identifiant) const {
    const auto trouve = m_styles.find(identifiant);
    return trouve != m_styles.end() ? &trouve->second : nullptr;
}

const STStyleNommeHTML* CStylesNommesHTML::pclDeParagraphe(std::u16string_view identifiant) const {
    return pclCherche(identifiant.empty() ? m_sParagrapheDefaut : identifiant);
}

const STStyleNommeHTML* CStylesNommesHTML::pclDeTableau(std::u16string_view identifiant) const {
    return pclCherche(identifiant.empty() ? m_sTableauDefaut : identifiant);
}

std::optional<CCouleur> CStylesNommesHTML::EcritBlocStyle(std::string& page, CCouleur fondPage) const {
    if (!m_pStyles) return std::nullopt;
    // The page loses what it cannot hold here as in its text and attributes, so that a style's font is named alike in
    // its rule and in the style attributes of its runs. Only "</" can end the style element early; in CSS, "\3C " is
    // the same character.
    std::string regles = sVersUTF8(sSansCaracteresInterdits(m_rendu.sRendRegles(m_regles)));
    for (const auto& [signe, espace] :
         {std::pair("<", "\\3C "), {"{", " {\r\n\t"}, {";", ";\r\n\t"}, {"\t}", "}\r\n\r\n"}})
        regles = sRemplaceTout(regles, signe, espace);

    page += "<style type=\"text/css\">\r\n";
    const bool bFondPage = fondPage < kCouleurBlanche;
    if (bFondPage) page += sFormate("html { background-color:%s;}\r\n", TexteCouleurCSS(fondPage));
    page += "td * {\r\nmargin-bottom: 0 !important;\r\n}\r\n\r\n";
    page += regles;
    for (const STClassePage& classe : {kClasseTabulation, kClasseCentre, kClasseGauche, kClasseDroite})
        page += sFormate(".%s {%s}\r\n", classe.nom, classe.css);
    page += "</style>\r\n\r\n";
    return bFondPage ? std::optional(fondPage) : std::nullopt;
}

std::string sAttributClassePage(const STClassePage& classe, bool bBlocStyle) {
    return sFormate(bBlocStyle ? " class=\"%s\"" : " style=\"%s\"", bBlocStyle ? classe.nom : classe.css);
}

}  // namespace zo
