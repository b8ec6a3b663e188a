// document/layout/flow/text_runs.cpp: puts words, spaces, tabs and breaks on lines.
#include "document/layout/boxes/box_painting.h"
#include "document/layout/flow/layout_visitor.h"
#include "document/layout/text/symbol_format.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {
namespace {

STElementLigne ElementDe(STSegmentMesure mesure, const STAspectRun& aspect, uint32_t position) {
    return {.position = position,
            .largeur = mesure.taille.largeur,
            .police = mesure.police,
            .aspect = &aspect,
            .segment = std::move(mesure.segment)};
}

/// Whether its characters are its positions, which is not so for the result that a field is given for one page.
bool bSecable(const STMorceauTexte& mot) {
    return mot.genre == EGenreSegment::Texte && mot.texte.size() == mot.longueur;
}

}  // namespace

EVisite CVisiteurMiseEnPage::vTexte(INoeudTexte& texte) {
    const uint32_t longueur = nGetEnAttente();
    if (!m_paragraphe || longueur == 0 || nGetPosition() + longueur <= m_nReprise) return EVisite::Entre;
    // Hidden text takes no room: its positions go by without a box. The first text of a field's stored result shows
    // the page's result, so hidden, it hides it.
    const CFormatCaractereFige duRun(texte, ePortee());
    if (duRun.bGetCache()) {
        if (STChampDePage* champ = pclChampRemplace()) champ->bResultatTraite = true;
        return EVisite::Continue;
    }
    if (!bAvantElement()) return EVisite::Arrete;

    if (STChampDePage* champ = pclChampRemplace()) return nSuite(bPlaceResultatDePage(*champ, duRun, longueur));

    const CFormatSymbole format(duRun, texte.GetPoliceSymbole());
    CCollecteurSegments collecteur = m_contexte.Collecteur(format, ePortee());
    const STAspectRun& aspect = NouvelAspect(&format);
    const uint32_t premier = bDejaPlace() ? m_nReprise - nGetPosition() : 0;
    return nSuite(m_contexte.unicode.bDecoupe(texte, format, premier, [&](const STMorceauTexte& morceau) {
        return bPlaceMorceau(morceau, collecteur, aspect);
    }));
}

const STAspectRun& CVisiteurMiseEnPage::NouvelAspect(const IProprietesCaractere* format) {
    STAspectRun& aspect = m_aspects.emplace_back();
    if (m_champ) aspect.attaches.emplace_back(m_champ);
    aspect.attaches.insert(aspect.attaches.end(), m_attaches.begin(), m_attaches.end());
    // Automatic text stands out from what lies under it: its paragraph's fill, or else its cell's.
    const CCouleur paragraphe = m_cadreParagraphe.GetFond();
    if (format) aspect.Lit(*format, ePortee(), bVraieCouleur(paragraphe) ? paragraphe : m_cadre.heritage.fond);
    return aspect;
}

bool CVisiteurMiseEnPage::bPlaceMorceauSeul(const STMorceauTexte& morceau, const IProprietesCaractere& format) {
    CCollecteurSegments collecteur = m_contexte.Collecteur(format, ePortee());
    return bPlaceMorceau(morceau, collecteur, NouvelAspect(&format));
}

bool CVisiteurMiseEnPage::bPlaceMorceau(const STMorceauTexte& morceau, CCollecteurSegments& collecteur,
                                        const STAspectRun& aspect) {
    const uint32_t position = nGetPosition() + morceau.premier;
    switch (morceau.genre) {
        case EGenreSegment::Espace:
            EviteObjets();
            m_ligne.Ajoute(ElementDe(collecteur.Mesure(morceau), aspect, position));
            return true;
        case EGenreSegment::Tabulation: return bPlaceTabulation(aspect, position);
        case EGenreSegment::SautLigne:
        case EGenreSegment::SautPage:
        case EGenreSegment::SautColonne: return bPlaceSaut(morceau.genre, aspect, position);
        default: return bPlaceMot(morceau, collecteur, aspect);
    }
}

bool CVisiteurMiseEnPage::bPlaceMot(STMorceauTexte mot, CCollecteurSegments& collecteur, const STAspectRun& aspect) {
    const auto Ajoute = [&](STSegmentMesure mesure) {
        STElementLigne element = ElementDe(std::move(mesure), aspect, nGetPosition() + mot.premier);
        if (bSecable(mot)) element.texte = mot.texte.substr(0, element.segment.longueur);
        m_ligne.Ajoute(std::move(element));
    };

    STSegmentMesure mesure = collecteur.Mesure(mot);
    while (mesure.taille.largeur > 0 && !bRectangleTient(mesure.taille)) {
        const uint32_t position = nGetPosition() + mot.premier;
        const double exces = m_ligne.dGetX() + mesure.taille.largeur - dGetDroiteColonne();
        if ((bDepasse(exces, 0) && m_ligne.bResserreTabulation(exces)) || bContourneObjets(mesure.taille)) continue;
        if (const size_t coupure = m_ligne.nDerniereCoupure()) {
            if (!bNouvelleLigne(coupure, position)) return false;
            continue;
        }

        // No line is wide enough for the word, so it is cut. An empty line takes one character whatever its width.
        // Its pieces may pass a cell's right edge by as much as a whole word may.
        const CRectF ici{m_ligne.dGetX(), m_dY, 0, mesure.taille.hauteur};
        const double place = m_exclusions.dBordSuivant(ici, dGetLimiteLigne()) - ici.x + kToleranceMiseEnPage;
        STSegmentMesure debut = bSecable(mot) ? collecteur.pclAjusteSegment(mot, place) : mesure;
        if (debut.taille.largeur <= place || !m_ligne.bAContenu() || bResserreAuBordDeColonne(debut.taille.largeur)) {
            const uint32_t pris = debut.segment.longueur;
            Ajoute(std::move(debut));
            if (pris == mot.longueur) return true;
            mot = {mot.genre, mot.texte.substr(pris), mot.premier + pris, mot.longueur - pris, mot.classe};
            mesure = collecteur.Mesure(mot);
        }
        if (!bNouvelleLigne(nGetPosition() + mot.premier)) return false;
    }
    Ajoute(std::move(mesure));
    return true;
}

bool CVisiteurMiseEnPage::bPlaceTabulation(const STAspectRun& aspect, uint32_t position) {
    m_ligne.ResoutTabulation(dGetDroiteColonne());
    const STTaquet taquet = ProchainTaquet(m_ligne.dGetX());
    const bool bDeborde = !taquet.genre && bDepasse(taquet.position, dGetLimiteLigne());
    if (bDeborde && m_ligne.bAContenu() && !bNouvelleLigne(position)) return false;
    EviteObjets();
    m_ligne.AjouteTabulation({.position = position,
                              .police = &pclGetPoliceLigne(),
                              .aspect = &aspect,
                              .segment = {.genre = EGenreSegment::Tabulation}},
                             ProchainTaquet(m_ligne.dGetX()), dGetDroiteColonne());
    return true;
}

bool CVisiteurMiseEnPage::bPlaceSaut(EGenreSegment genre, const STAspectRun& aspect, uint32_t position) {
    EviteObjets();
    AjouteMarque(genre, &aspect, position);
    if (genre == EGenreSegment::SautPage && !m_cadre.heritage.bCellule) {
        // It waits for content, so that a paragraph mark right after it stays on this page.
        m_bSautPageEnAttente = true;
        return true;
    }
    if (!bNouvelleLigne(position + 1)) return false;
    return genre != EGenreSegment::SautColonne || !bNouvellePage(ERaisonPage::Explicite) ||
           bRompt({position + 1, ERaisonPage::Explicite, true});
}

}  // namespace zo
