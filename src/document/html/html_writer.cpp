// document/html/html_writer.cpp: the page, its paragraphs, links and bookmarks.
#include "document/html/html_writer.h"

#include <ranges>

#include "abi/host_html.h"
#include "document/html/escaping.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "runtime/text/format.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

bool bEstEcrit(const IHyperlienDocument& lien) {
    const CXString cible = lien.GetCible();
    return !cible.empty() && !bEstLienScript(cible);
}

std::string sBalise(int32_t niveauTitre) {
    return niveauTitre > 0 ? sFormate("h%d", niveauTitre) : "p";
}

}  // namespace

void AjouteCSS(std::u16string& css, std::u16string_view suite) {
    // The renderer ends each declaration with its ";", which then separates it from the next.
    if (!css.empty() && !suite.empty() && !css.ends_with(u';')) css += u';';
    css += suite;
}

CEcrivainHTML::CEcrivainHTML(CPaquetDocx& paquet, const IRenduCSS& rendu, STReglagesHTML reglages, CXError& erreur)
    : m_rendu(rendu),
      m_reglages(std::move(reglages)),
      m_styles(paquet.piGetStyles(), rendu),
      m_images(paquet, m_reglages.dossierImages, erreur) {}

void CEcrivainHTML::EcritAttribut(std::string_view nom, std::u16string_view valeur) {
    if (!valeur.empty()) m_page.append(" ").append(nom).append("=\"").append(sEchappeAttribut(valeur)).append("\"");
}

EVisite CEcrivainHTML::vDebutDocument(CPaquetDocx& paquet) {
    const CXString titre = paquet.GetPropriete(EProprieteDocument::Titre).sEnChaine();
    m_page += sFormate(
        "<!DOCTYPE html>\r\n<html lang=\"fr\">\r\n\r\n"
        "<head>\r\n<meta charset=\"UTF-8\">\r\n<meta name=\"generator\" content=\"VEMBRA\">\r\n<title>%s</title>\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n\r\n",
        sEchappeAttribut(m_reglages.titre ? *m_reglages.titre : titre.Vue()));
    // The page's colour, when painted, is what automatic text stands on where nothing else is painted under it.
    if (!m_reglages.bEnLigne) m_fondDessous = m_styles.EcritBlocStyle(m_page, paquet.nGetCouleurFond());
    m_page += "</head>\r\n\r\n<body>\r\n";
    return CVisiteurDocument::vDebutDocument(paquet);
}

EVisite CEcrivainHTML::vFinDocument(CPaquetDocx&, bool) {
    ChangeDiv({});
    m_page += "</body>\r\n\r\n</html>\r\n\r\n";
    return EVisite::Continue;
}

void CEcrivainHTML::ChangeDiv(std::u16string css) {
    if (css == m_sDiv) return;
    if (!m_sDiv.empty()) m_page += "</div>\r\n";
    m_sDiv = std::move(css);
    if (!m_sDiv.empty()) m_page += "<div style=\"" + sEchappeAttribut(m_sDiv) + "\">\r\n";
}

std::u16string CEcrivainHTML::CalculeStyleElement(const STStyleNommeHTML* style, const STFormatBloc& format) {
    CStyleVisuel propre;
    if (format.alignement) AppliqueAlignement(propre, *format.alignement, style ? style->alignement : std::nullopt);
    if (const auto fond = CouleurDeTrame(format.trame)) {
        propre.couleurFond.SetValeur(*fond);
        m_fondDessous = fond;
    }

    const auto mesure = [&](const char16_t* declaration, int32_t microns, double STStyleNommeHTML::*deLaClasse) {
        const double points = dMicronsEnPoints(microns);
        const bool bSansStyle = deLaClasse == &STStyleNommeHTML::retrait ? points != 0 : points > 0;
        if (style ? points != style->*deLaClasse || m_reglages.bEnLigne : bSansStyle)
            AjouteCSS(propre.cssLibre, sFormate(declaration, points));
    };
    if (format.retraitGauche) mesure(u"margin-left:%.1fpt", *format.retraitGauche, &STStyleNommeHTML::margeGauche);
    if (const IFormatParagraphe* p = format.paragraphe) {
        if (!p->bEspaceAvantAuto()) mesure(u"margin-top:%.1fpt", p->nGetEspaceAvant(), &STStyleNommeHTML::margeHaute);
        if (!p->bEspaceApresAuto())
            mesure(u"margin-bottom:%.1fpt", p->nGetEspaceApres(), &STStyleNommeHTML::margeBasse);
        mesure(u"text-indent:%.1fpt;", p->nGetRetraitPremiereLigne(), &STStyleNommeHTML::retrait);
        const auto interligne =
            STInterligneHTML::De(p->nGetRegleInterligne(), p->nGetInterligne(), p->fGetInterligneMultiple());
        if (!style || interligne != style->interligne)
            AppliqueInterligne(propre, interligne, style ? &style->interligne : nullptr);
    }

    // What the element sets itself comes after its style, so as to win.
    std::u16string css = style && m_reglages.bEnLigne ? m_rendu.sRendStyle(style->visuel->style) : u"";
    const bool bSansMargeBasse = !css.empty() && format.paragraphe && bDansTableau();
    AjouteCSS(css, m_rendu.sRendStyle(propre));
    if (bSansMargeBasse) AjouteCSS(css, u"margin-bottom:0pt");
    return css;
}

EVisite CEcrivainHTML::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    const IFormatParagraphe& format = *paragraphe.pclGetFormatParagraphe();
    m_paragraphe = {.idStyle = std::u16string(format.GetStyleParagraphe()), .fondAutour = m_fondDessous};
    m_paragraphe.style = m_styles.pclCherche(m_paragraphe.idStyle);
    if (!bDansTableau()) {
        const CTabulationsParagraphe tabulations(0, format);
        std::ranges::copy_if(tabulations.Taquets() | std::views::reverse, std::back_inserter(m_paragraphe.taquets),
                             [](const STTaquet& taquet) {
                                 // A clearing stop that clears none of its style's stays in the list, but is no stop;
                                 // nor is one before the margin, which the layout passes over as well.
                                 return taquet.genre != EGenreTabulation::Barre &&
                                        taquet.genre != EGenreTabulation::Efface && taquet.position >= 0;
                             });
    }

    CStyleVisuel cadre;
    for (const ECoteBordure cote : kCotesHTML) AppliqueBordure(cadre, cote, format.piGetBordure(cote));
    // A paragraph whose mark and content are all hidden takes no line, as in the layout; but the last of a cell or of
    // the page, when nothing is shown before it there, keeps the line of the cell or the page. One that takes no line
    // draws no frame, and leaves the open one as it is.
    const bool bSansLigne =
        paragraphe.bEstMasque() && (m_lignesEcrites.back() || !paragraphe.bFinitHistoireOuCellule());
    if (!bSansLigne) {
        m_lignesEcrites.back() = true;
        ChangeDiv(m_rendu.sRendStyle(cadre));
    }

    const STStyleNommeHTML* style = m_styles.pclDeParagraphe(m_paragraphe.idStyle);
    std::u16string css = CalculeStyleElement(
        style, {format.nGetAlignement(), format.piGetOmbrage(), format.nGetRetraitGauche(), &format});
    // Its hidden words stay in the page, out of sight with the paragraph's margins.
    if (bSansLigne) AjouteCSS(css, u"display:none");
    if (bAvecClasse(style)) {
        m_paragraphe.niveauTitre = style->niveauTitre;
        m_page += '<' + sBalise(style->niveauTitre) + " class=\"" + style->classes + '"';
        EcritAttribut("style", css);
    } else {
        m_page += "<p";
        EcritAttribut("style", u"margin:0;" + css);
    }
    m_page += '>';

    // As in the layout, a paragraph that takes no line takes no number of its list either, nor does one that only ends
    // its section, whose mark alone is shown there.
    if (!bSansLigne && !paragraphe.bFinDeSectionSeule())
        m_paragraphe.libelle = CompteEtEtiquette(paragraphe, m_compteurs);
    if (bDansTableau()) EcritLibelleEnAttente();
    return EVisite::Entre;
}

EVisite CEcrivainHTML::vFinParagraphe(IParagrapheDocument&, bool bVide) {
    // A paragraph that shows nothing, because its texts, links or pictures write none, would have no height on the
    // page: it keeps its line, as the document shows it.
    if (bVide || !m_paragraphe.bMontre) m_page += "&nbsp;";
    FermeSpan();
    m_page += "</" + sBalise(m_paragraphe.niveauTitre) + ">\r\n";
    m_fondDessous = m_paragraphe.fondAutour;
    m_paragraphe = {};
    return EVisite::Continue;
}

EVisite CEcrivainHTML::vDebutLien(IHyperlienDocument& lien) {
    if (!bEstEcrit(lien)) return EVisite::Entre;
    // A page's links do not nest: an inner one ends the outer one, which takes up again after it.
    if (!m_liens.empty()) InterromptLien();
    FermeSpan();
    m_liens.push_back("<a href=\"" + sEchappeAttribut(lien.GetCible()) + "\">");
    m_page += m_liens.back();
    m_bLienRepris = false;
    return EVisite::Entre;
}

EVisite CEcrivainHTML::vFinLien(IHyperlienDocument& lien) {
    if (!bEstEcrit(lien) || m_liens.empty()) return EVisite::Continue;
    // A link that the page takes up again after something inside it and that holds nothing more is left out.
    if (m_bLienRepris) {
        InterromptLien();
    } else {
        FermeSpan();  // A browser ends it with the link, so the next run cannot share it.
        m_page += "</a>";
    }
    m_liens.pop_back();
    ReprendLien();
    return EVisite::Continue;
}

EVisite CEcrivainHTML::vDebutSignet(ISignetTexte& signet) {
    if (signet.GetNom().empty()) return EVisite::Continue;
    // Its element is a link's, which would end the link that holds it.
    if (!m_liens.empty()) InterromptLien();
    m_page += "<a name=\"" + sEchappeAttribut(signet.GetNom()) + "\"></a>";
    ReprendLien();
    return EVisite::Continue;
}

void CEcrivainHTML::InterromptLien() {
    FermeSpan();
    // Nothing follows its opening tag yet, which is then taken back rather than left as an empty link.
    if (m_page.ends_with(m_liens.back())) {
        m_page.resize(m_page.size() - m_liens.back().size());
    } else {
        m_page += "</a>";
    }
}

void CEcrivainHTML::ReprendLien() {
    m_bLienRepris = !m_liens.empty();
    if (m_bLienRepris) m_page += m_liens.back();
}

EVisite CEcrivainHTML::vImage(IObjetDessin& objet) {
    if (CFormatCaractereFige(*objet.pclGetElement()).bGetCache()) return EVisite::Continue;
    // A list's label comes before whatever its paragraph starts with.
    EcritLibelleEnAttente();
    m_paragraphe.bMontre |= m_images.bEcritImage(m_page, objet, bBlocStyle());
    return EVisite::Continue;
}

}  // namespace zo
