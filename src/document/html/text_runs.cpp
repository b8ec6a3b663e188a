// document/html/text_runs.cpp: texts with their spans, tabs, symbols and list labels.
#include <cmath>

#include "abi/host_html.h"
#include "document/html/escaping.h"
#include "document/html/html_writer.h"
#include "graphics/css/css_writer.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/rounding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr double kPixelsParCaractere = 5;
/// More than the widest page holds.
constexpr int64_t kRemplissageMax = 512;

std::string_view Remplissage(EPointille pointille) {
    switch (pointille) {
        case EPointille::Aucun: return "&nbsp;";
        case EPointille::Tirets: return "-";
        case EPointille::Souligne: return "_";
        default: return ".";
    }
}

/// The bullet of the symbol fonts, which a browser may lack.
bool bEstPuceSymbole(std::u16string_view texte, std::u16string_view police) {
    return texte == u"\uF0B7" &&
           (police == u"Symbol" || police == u"Wingdings" || police == u"Webdings" || police == u"Wingdings 2");
}

}  // namespace

EVisite CEcrivainHTML::vTexte(INoeudTexte& texte) {
    // Hidden text is not shown, as the layout takes no room for it; its words stay in the page, for what reads it.
    const CFormatCaractereFige format(texte);
    if (format.bGetCache()) {
        if (texte.nGetGenreTexte() == EGenreTexte::Texte) EcritTexteCache(texte.GetTexte().Vue());
        return EVisite::Continue;
    }
    switch (texte.nGetGenreTexte()) {
        case EGenreTexte::Texte:
            EcritLibelleEnAttente();
            EcritTexteEtSauts(texte.GetTexte().Vue(), format);
            break;
        // A non-breaking hyphen is a character of the text, which the page keeps as such.
        case EGenreTexte::TiretInsecable:
            EcritLibelleEnAttente();
            EcritTexte(u"\u2011", format);
            break;
        // A list's label comes before a tab or a line break that its paragraph starts with, as before any text.
        case EGenreTexte::Saut:
        case EGenreTexte::RetourChariot:
            EcritLibelleEnAttente();
            EcritSautDeLigne();
            break;
        case EGenreTexte::Tabulation:
            EcritLibelleEnAttente();
            EcritTabulation();
            break;
        case EGenreTexte::Symbole:
            EcritLibelleEnAttente();
            OuvreSpan(u"font-family:" + TexteFamillePoliceCSS(sFamilleUniqueCSS(texte.GetPoliceSymbole()), nullptr));
            {
                const std::string caractere = sEchappeAttribut(std::u16string{texte.nGetCaractereSymbole()});
                m_paragraphe.bMontre |= !caractere.empty();
                m_page += caractere + "</span>";
                ++m_paragraphe.octetsDeLaLigne;
            }
            break;
        default: break;
    }
    return EVisite::Continue;
}

void CEcrivainHTML::EcritTexteEtSauts(std::u16string_view texte, const CFormatCaractereFige& format) {
    // A tab or a line end that a text holds is one, as the layout shows it, where a page would make it a blank.
    constexpr std::u16string_view kSauts = u"\t\n\v\f\r";
    while (!texte.empty()) {
        const size_t saut = std::min(texte.find_first_of(kSauts), texte.size());
        if (saut > 0) EcritTexte(texte.substr(0, saut), format);
        if (saut == texte.size()) break;
        if (texte[saut] == u'\t') {
            EcritTabulation();
        } else {
            EcritSautDeLigne();
        }
        texte.remove_prefix(texte.substr(saut).starts_with(u"\r\n") ? saut + 2 : saut + 1);
    }
}

void CEcrivainHTML::OuvreSpan(std::u16string_view css) {
    m_page += "<span style=\"" + sEchappeAttribut(css) + "\">";
}

void CEcrivainHTML::FermeSpan() {
    if (std::exchange(m_paragraphe.span, std::nullopt)) m_page += "</span>";
}

bool CEcrivainHTML::bOuvreSpanDeStyle(const std::u16string& identifiant) {
    FermeSpan();
    const STStyleNommeHTML* style = m_styles.pclCherche(identifiant);
    if (!style) return false;
    if (bAvecClasse(style)) {
        m_page += "<span class=\"" + style->classes + "\">";
    } else {
        const std::u16string css = m_rendu.sRendStyle(style->visuel->style);
        if (css.empty()) return false;
        OuvreSpan(css);
    }
    m_paragraphe.span = STSpan{true, identifiant};
    return true;
}

std::u16string CEcrivainHTML::sStyleDirect(CStyleVisuel& style) const {
    if (!style.bUneValeur()) return {};
    if (m_paragraphe.style) {
        const CStyleVisuel& duParagraphe = m_paragraphe.style->visuel->style;
        style.Fusionne(style, duParagraphe);
        style.RetireEgaux(duParagraphe);
    }
    return m_rendu.sRendStyle(style);
}

void CEcrivainHTML::EcritTexte(std::u16string_view texte, const CFormatCaractereFige& format) {
    CStyleVisuel direct;
    AppliqueCaracteresRun(direct, format, m_fondDessous);
    if (bEstPuceSymbole(texte, direct.sGetNomPolice())) {
        texte = u".";
        direct.taillePolice = {30, EUniteCSS::Point};
        direct.hauteurLigne = {0, EUniteCSS::Multiple};
    }

    // Direct formatting is a span of its own inside that of a character style, and else one that runs may share.
    const std::u16string idStyle(format.GetStyleCaractere());
    const bool bDansUnStyle = !idStyle.empty() && idStyle != m_paragraphe.idStyle &&
                              (m_paragraphe.span == STSpan{true, idStyle} || bOuvreSpanDeStyle(idStyle));
    // That span hides what the paragraph's class gives.
    const std::u16string css = bDansUnStyle ? m_rendu.sRendStyle(direct) : sStyleDirect(direct);
    // A run of neither ends the span that an earlier run opened, whose formatting is not its own.
    if (!bDansUnStyle && (css.empty() || m_paragraphe.span != STSpan{false, css})) FermeSpan();
    const bool bOuvre = !css.empty() && (bDansUnStyle || !m_paragraphe.span);
    if (bOuvre) OuvreSpan(css);
    if (bOuvre && !bDansUnStyle) m_paragraphe.span = STSpan{false, css};

    const std::string octets = sVersUTF8(sSansCaracteresInterdits(texte));
    m_paragraphe.octetsDeLaLigne += octets.size();
    m_paragraphe.bMontre |= !octets.empty();
    m_page += sEchappeTexte(octets);
    if (bOuvre && bDansUnStyle) m_page += "</span>";
}

void CEcrivainHTML::EcritTexteCache(std::u16string_view texte) {
    const std::string octets = sVersUTF8(sSansCaracteresInterdits(texte));
    if (!octets.empty()) m_page += "<span style=\"display:none\">" + sEchappeTexte(octets) + "</span>";
}

void CEcrivainHTML::EcritSautDeLigne() {
    m_page += "<br />";
    m_paragraphe.octetsDeLaLigne = 0;
    m_paragraphe.bMontre = true;
}

void CEcrivainHTML::EcritSpanTabulation() {
    // Its padding gives the line a height, as a character would.
    m_paragraphe.bMontre = true;
    if (m_paragraphe.span) {
        // The tab's span takes the place of the open one, and is closed where that one would have been.
        m_page += "</span><span" + sAttributClassePage(kClasseTabulation, bBlocStyle()) + ">";
        m_paragraphe.span = STSpan{};
    } else {
        m_page += "<span" + sAttributClassePage(kClasseTabulation, bBlocStyle()) + "></span>";
    }
}

void CEcrivainHTML::EcritTabulation() {
    if (m_paragraphe.taquets.empty()) {
        EcritSpanTabulation();
        return;
    }
    const STTaquet taquet = m_paragraphe.taquets.back();
    m_paragraphe.taquets.pop_back();
    const int64_t colonne = std::llround(nEntierBorne(taquet.position) / kPixelsParCaractere);
    for (int64_t n = std::min(colonne - m_paragraphe.octetsDeLaLigne, kRemplissageMax); n > 0; --n) {
        m_page += Remplissage(taquet.pointille);
        ++m_paragraphe.octetsDeLaLigne;
        m_paragraphe.bMontre = true;
    }
}

void CEcrivainHTML::EcritLibelleEnAttente() {
    const auto libelle = std::exchange(m_paragraphe.libelle, std::nullopt);
    if (!libelle) return;
    // The label is the paragraph's, not part of a link that the paragraph starts with: it goes before the link's
    // opening tag, which nothing has followed yet.
    const bool bAvantLien = !m_liens.empty() && m_page.ends_with(m_liens.back());
    if (bAvantLien) m_page.resize(m_page.size() - m_liens.back().size());
    INoeudDocument* noeud = libelle->image ? libelle->image->pclGetInterfaceModele() : nullptr;
    if (IObjetDessin* puce = noeud ? noeud->pclEnObjetDessin() : nullptr) {
        for (size_t n = libelle->nLongueurImage(); n > 0; --n)
            m_paragraphe.bMontre |= m_images.bEcritImage(m_page, *puce, bBlocStyle());
    } else {
        EcritTexte(libelle->texte, libelle->Format());
    }

    if (libelle->suffixe == ESuffixe::Espace) {
        m_page += "&nbsp;";
        m_paragraphe.bMontre = true;
    }
    if (libelle->suffixe <= ESuffixe::Tabulation) EcritSpanTabulation();
    if (bAvantLien) {
        FermeSpan();
        m_page += m_liens.back();
    }
}

}  // namespace zo
