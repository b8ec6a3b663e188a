// document/layout/flow/line_flow.cpp: where the lines of a paragraph go, among floating objects and down the column.
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/resolved_format.h"

namespace zo {
namespace {

constexpr double kLargeurSonde = 1;

}  // namespace

CPoliceMesure& CVisiteurMiseEnPage::pclGetPoliceLigne() {
    if (CPoliceMesure* police = m_ligne.pclGetPolice()) return *police;
    CPoliceMesure*& marque = m_paragraphe->policeMarque;
    if (!marque)
        marque = &m_contexte.Collecteur(CFormatCaractereFige(m_paragraphe->element), EPortee::Effective).Police();
    return *marque;
}

double CVisiteurMiseEnPage::dGetDebutLigne() const {
    const STParagrapheOuvert& paragraphe = *m_paragraphe;
    return dSurLaPage(m_cadre.gauche + paragraphe.retraitGauche +
                      (paragraphe.bPremiereLigne ? paragraphe.retraitPremiereLigne : 0));
}

STTaquet CVisiteurMiseEnPage::ProchainTaquet(double x) const {
    return m_paragraphe->tabulations.ProchaineTabulation(m_ligne.nGetTaquetSuivant(), x, m_ligne.dGetDebut(),
                                                         m_cadre.gauche);
}

// The text of a line of a cell stands on a decimal stop without any tab, until the line's first tab.
void CVisiteurMiseEnPage::AttendTaquetDecimalCellule() {
    if (!m_cadre.heritage.bCellule) return;
    const STTaquet taquet = ProchainTaquet(m_ligne.dGetX());
    if (taquet.genre == EGenreTabulation::Decimale) m_ligne.AligneSurTaquet(taquet);
}

void CVisiteurMiseEnPage::AjouteMarque(EGenreSegment genre, const STAspectRun* aspect, uint32_t position) {
    CPoliceMesure& police = pclGetPoliceLigne();
    CSegmentLigne marque{.police = police.piGetPolice(), .genre = genre};
    if (!marque.bEstMarqueur()) {
        marque.dessin =
            m_contexte.ressources->cache.pclGetGlyphe(m_contexte.polices.Peintre(), static_cast<EMarque>(genre));
    }
    m_ligne.Ajoute({.position = position,
                    .police = &police,
                    .aspect = aspect ? aspect : &NouvelAspect(nullptr),
                    .segment = std::move(marque)});
}

// Floating objects.

double CVisiteurMiseEnPage::dHauteurSonde() {
    const STMetriquesPolice& police = pclGetPoliceLigne().Metriques();
    return police.ascension + police.interligne + police.descente;
}

bool CVisiteurMiseEnPage::bRectangleTient(CSizeF taille) const {
    const CRectF rectangle{m_ligne.dGetX(), m_dY, taille.largeur, taille.hauteur};
    return !bDepasse(rectangle.dDroite(), dGetLimiteLigne()) && !m_exclusions.pclPremiereExclusion(rectangle);
}

void CVisiteurMiseEnPage::Descend(double y, double x) {
    if (y > m_dY && m_paragraphe->bPremiereLigne) {
        y += m_paragraphe->espaceAvant;
        m_paragraphe->hautCadre += y - m_dY;
    }
    m_dY = y;
    m_ligne.Deplace(x);
}

// For a line that has no content yet. Sent below an object, it starts again where that line starts, its first-line
// indent included: the first line of a paragraph keeps its indent, whether it is numbered or not.
void CVisiteurMiseEnPage::EviteObjets() {
    if (m_exclusions.Exclusions().empty() || m_ligne.bAContenu()) return;
    const double hauteur = dHauteurSonde();
    const STBornesSonde bornes{dGetDebutLigne(), dGetDroiteColonne(), hauteur};
    if (const auto place = m_exclusions.PlaceSonde({m_ligne.dGetX(), m_dY, kLargeurSonde, hauteur}, bornes, true)) {
        Descend(place->y, place->x);
    }
}

// Moves the pen towards room for what does not fit: along the line, or else down while the line is empty. False when
// that is not the way.
bool CVisiteurMiseEnPage::bContourneObjets(CSizeF taille) {
    if (m_exclusions.Exclusions().empty()) return false;
    const STBornesSonde bornes{dGetDebutLigne(), dGetDroiteColonne(), taille.hauteur};
    const auto place = m_exclusions.PlaceSonde({m_ligne.dGetX(), m_dY, taille.largeur, taille.hauteur}, bornes, false);
    if (place && place->y == m_dY && place->x > m_ligne.dGetX()) {
        if (m_ligne.bAContenu()) AligneLigne();
        m_ligne.PasseObstacle(place->x);
        return true;
    }
    if (m_ligne.bAContenu()) return false;
    const CRectF* obstacle =
        m_exclusions.pclPremiereExclusion({bornes.gauche, m_dY, bornes.droite - bornes.gauche, taille.hauteur});
    if (obstacle) Descend(obstacle->dBas(), bornes.gauche);
    return obstacle != nullptr;
}

// Narrows a tab that no break can send to another line, as one that starts it, so that what follows it starts on its
// line rather than leave the tab alone there: near a cell's edge, the next stop may lie past it. Only what passes the
// column's edge narrows it: a word that a picture beside the line stops goes below the picture whole, rather than
// after a tab grown past its stop.
bool CVisiteurMiseEnPage::bResserreAuBordDeColonne(double largeur) {
    if (m_ligne.nDerniereCoupure() != 0) return false;
    const double depassement = m_ligne.dGetX() + largeur - dGetDroiteColonne();
    return bDepasse(depassement, 0) && m_ligne.bResserreTabulation(depassement, true);
}

// Closing a line.

void CVisiteurMiseEnPage::AligneLigne() {
    double limite = dGetDroiteColonne();
    m_ligne.ResoutTabulation(limite);
    if (m_paragraphe->alignement == EAlignementParagraphe::Gauche) return;
    if (!m_exclusions.Exclusions().empty()) {
        limite = m_exclusions.dBordSuivant({m_ligne.dGetBordDroit() - kLargeurSonde, m_dY, 0, dHauteurSonde()}, limite);
    }
    m_ligne.AligneLigne(m_paragraphe->alignement, limite);
}

bool CVisiteurMiseEnPage::bLigneTient(const STMetriquesLigne& metriques) const {
    // Drawings were tested as they came, and one that no page can hold stays where it is.
    if (m_ligne.nGetPosition() <= m_nDebutPage || m_ligne.bQueDesObjets()) return true;
    if (metriques.hauteur > metriques.ascension && metriques.hauteur > m_cadre.hauteur) return true;
    const STInterligne& interligne = m_paragraphe->interligne;
    const double pas = interligne.dHauteurHautLigne(metriques) + interligne.dHauteurBasLigne(metriques);
    return !bDepasse(m_dY - m_paragraphe->basLignePrecedente + pas, m_cadre.hauteur);
}

// A line that starts the page stays on it, however low, so that every page takes something. Where what comes before it
// on the page pushes it past the foot, where it would never show, while the top of the next page could hold it, it goes
// on there: after the floating objects anchored ahead of it in the line, which stay; or, when the space before its
// paragraph did it, from the page's start, and the space leaves this page empty, as the next takes none.
bool CVisiteurMiseEnPage::bPasseALaSuite(const STMetriquesLigne& metriques) {
    if (!vbAUneSuite()) return false;
    const STParagrapheOuvert& paragraphe = *m_paragraphe;
    const double pas =
        paragraphe.interligne.dHauteurHautLigne(metriques) + paragraphe.interligne.dHauteurBasLigne(metriques);
    if (bDepasse(pas, m_cadre.hauteur) || !bDepasse(m_dY - paragraphe.basLignePrecedente + pas, m_cadre.hauteur))
        return false;
    if (const size_t ancres = m_ligne.nAncresEnTete();
        ancres > 0 && m_ligne.nGetPositionElement(ancres) > m_nDebutPage) {
        const uint32_t suite = m_ligne.Coupe(ancres).front().position;
        m_ligne.Depose(*m_pCorps, m_dY, 0, {}, paragraphe.debut);
        bRompt({suite, ERaisonPage::Debordement, true});
        return true;
    }
    if (!paragraphe.bPremiereLigne || paragraphe.espaceAvant <= 0 ||
        bDepasse(m_dY - paragraphe.espaceAvant + pas, m_cadre.hauteur))
        return false;
    bRompt({m_nDebutPage, ERaisonPage::Debordement, true});
    return true;
}

bool CVisiteurMiseEnPage::bFinLigne() {
    if (m_contexte.bDoitInterrompre()) return false;
    STMetriquesLigne metriques = m_ligne.MetriquesLigne();
    if (metriques.ascension == 0) {
        const STMetriquesPolice& police = pclGetPoliceLigne().Metriques();
        const double ascension = police.ascension + police.interligne;
        metriques = {ascension, police.descente, std::max(metriques.hauteur, ascension)};
    }
    if (!bLigneTient(metriques) && bNouvellePage(ERaisonPage::Debordement)) {
        return bRompt({m_ligne.nGetPosition(), ERaisonPage::Debordement, true});
    }
    if (m_ligne.nGetPosition() <= m_nDebutPage && bPasseALaSuite(metriques)) return false;

    STParagrapheOuvert& paragraphe = *m_paragraphe;
    const double haut = paragraphe.interligne.dHauteurHautLigne(metriques);
    AligneLigne();
    m_cadreParagraphe.Ouvre(*m_pCorps, paragraphe.hautCadre);
    m_ligne.Depose(*m_pCorps, m_dY, haut, metriques, paragraphe.debut);
    paragraphe.basLignePrecedente = paragraphe.interligne.dHauteurBasLigne(metriques);
    paragraphe.bPremiereLigne = false;
    m_dY += haut + paragraphe.basLignePrecedente;
    return true;
}

// The line keeps its first `nGardes` elements. The others start the next one, ahead of what comes at `position`.
bool CVisiteurMiseEnPage::bNouvelleLigne(size_t nGardes, uint32_t position) {
    std::vector<STElementLigne> reportes = m_ligne.Coupe(nGardes);
    if (!bFinLigne()) return false;
    m_ligne.Commence(dGetDebutLigne(), reportes.empty() ? position : reportes.front().position);
    if (!reportes.empty()) EviteObjets();
    AttendTaquetDecimalCellule();
    for (STElementLigne& element : reportes) {
        if (element.bEst(EGenreSegment::Tabulation)) {
            m_ligne.AjouteTabulation(std::move(element), ProchainTaquet(m_ligne.dGetX()), dGetDroiteColonne());
        } else {
            m_ligne.Ajoute(std::move(element));
        }
    }
    return true;
}

}  // namespace zo
