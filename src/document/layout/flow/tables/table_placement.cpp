// document/layout/flow/tables/table_placement.cpp: puts the rows of a table on the page, as many as it takes.
#include "document/layout/boxes/border_box.h"
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {

namespace {

/// Whether the row draws a bottom line over some of the width of `cadre`, the frame of a cell of the row under it.
bool bFermeDessous(const CBoiteConteneur& ligne, const CBoiteBordure& cadre) {
    for (CBoite* boite = ligne.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        if (boite->vnGetGenre() != EGenreBoite::Bordure) continue;
        const auto& dessus = static_cast<const CBoiteBordure&>(*boite);
        if (dessus.traits.bas.bVisible() && dessus.rectangle.x < cadre.rectangle.dDroite() &&
            cadre.rectangle.x < dessus.rectangle.dDroite())
            return true;
    }
    return false;
}

}  // namespace

EVisite CVisiteurMiseEnPage::vDebutTableau(ITableauDocument& tableau) {
    m_pPrecedent = nullptr;
    m_cadreParagraphe.Oublie();
    if (bPasseBloc(tableau.nGetLongueur()) || tableau.nGetLongueur() == 0) return EVisite::Continue;
    if (!bAvantElement()) return EVisite::Arrete;
    m_bSansEspaceAvant = false;

    std::optional<STTableauDispose> dispose = nMiseEnPageTableau(tableau);
    if (!dispose) return EVisite::Arrete;
    m_contexte.usageChamps.Ajoute(dispose->champs);
    if (!bCoupeTableau(*dispose)) {
        if (!m_cadre.heritage.bEntetePied) m_contexte.tableauEntame = std::move(dispose);
        return EVisite::Arrete;
    }
    m_compteurs = std::move(dispose->compteursApres);
    return EVisite::Continue;
}

// Its next row is the first that this walk has to place.
std::optional<STTableauDispose> CVisiteurMiseEnPage::nMiseEnPageTableau(ITableauDocument& tableau) {
    STDemandeTableau demande{
        .tableau = &tableau,
        // From where it starts, which is not past the page's edge.
        .largeurDisponible =
            m_cadre.droite - dSurLaPage(m_cadre.gauche + m_contexte.nLimiteRetrait(tableau.nGetRetrait())),
        .largeurCorps = m_cadre.reperes.marges.largeur,
        .largeurPage = m_cadre.reperes.page.largeur,
        .compteurs = m_compteurs};
    std::optional<STTableauDispose>& entame = m_contexte.tableauEntame;
    if (entame && entame->demande == demande && entame->lignes[entame->prochaine].position == m_nReprise) {
        return std::exchange(entame, std::nullopt);
    }
    std::optional<STTableauDispose> dispose =
        ConstruitTableau(m_contexte, std::move(demande), nGetPosition(), m_cadre.heritage);
    if (dispose) {
        const auto& lignes = dispose->lignes;
        dispose->prochaine =
            std::ranges::lower_bound(lignes, m_nReprise, {}, &STLigneDisposee::position) - lignes.begin();
    }
    return dispose;
}

// A table starts on the page, or in the cell or text box that stands for it: one that its indent or its position would
// take past the left edge is drawn from that edge, as what lies past it would never show.
CPointF CVisiteurMiseEnPage::OrigineTableau(const ITableauDocument& tableau, double largeur) const {
    const CPointF origine = OrigineDemandee(tableau, largeur);
    return {dSurLaPage(origine.x), origine.y};
}

CPointF CVisiteurMiseEnPage::OrigineDemandee(const ITableauDocument& tableau, double largeur) const {
    if (STPositionFlottante flottant; tableau.bGetPositionFlottante(flottant)) {
        const auto dDepuisTwips = [](double twips) { return dEnPixels(nTwipsVersMicrons(nTronque<int32_t>(twips))); };
        // Its offsets count from the page's edges when it is anchored to the page, and else from the margins. Of the
        // alignments that the file may give instead of an offset, only the right one places it; a centred, inside or
        // outside one, and a vertical one, leave it at its offsets, which the file keeps beside them.
        const CRectF& page = m_cadre.reperes.page;
        const double gauche = flottant.bHorizontalDepuisPage ? page.x : 0;
        const double droite = flottant.bHorizontalDepuisPage ? page.dDroite() : m_cadre.reperes.marges.largeur;
        const double x = dDepuisTwips(flottant.x);
        return {flottant.bADroite ? droite - x - largeur : gauche + x,
                flottant.bVerticalDepuisPage ? page.y + dDepuisTwips(flottant.y) : m_dY};
    }
    double x = m_cadre.gauche + m_contexte.nLimiteRetrait(tableau.nGetRetrait());
    // One wider than its column stays at its start, as a line does, rather than leave the column on the left.
    const double libre = std::max(m_cadre.droite - m_cadre.gauche - largeur, 0.0);
    if (tableau.nGetAlignement() == EAlignementTableau::Droite) x += libre;
    if (tableau.nGetAlignement() == EAlignementTableau::Centre) x += libre / 2;
    return {x, m_dY};
}

size_t CVisiteurMiseEnPage::nFinDesLignesQuiTiennent(const STTableauDispose& dispose, double y) const {
    const auto& lignes = dispose.lignes;
    const uint32_t finTableau = nGetPosition() + dispose.demande.tableau->nGetLongueur();
    // A page that starts with the header row takes one more, or the next page would be no better.
    const bool bEnteteEnHaut = dispose.entete && nGetPosition() <= m_nDebutPage;
    size_t coupure = dispose.prochaine;
    for (size_t rang = dispose.prochaine; rang < lignes.size(); y += lignes[rang++].hauteur) {
        // A page starts at a position, so rows that cover none go with the next that does.
        if (lignes[rang].position != lignes[coupure].position) coupure = rang;
        const uint32_t position = lignes[coupure].position;
        const bool bMobile = position > m_nDebutPage && position < finTableau && !(coupure == 1 && bEnteteEnHaut);
        // A header row with no row under it would head nothing here, and be shown again on the next page: it goes
        // there with the row that it heads.
        if (bMobile && bDepasse(y + lignes[rang].etendue, m_cadre.hauteur))
            return coupure == 1 && dispose.entete && dispose.prochaine == 0 ? 0 : coupure;
    }
    return lignes.size();
}

bool CVisiteurMiseEnPage::bCoupeTableau(STTableauDispose& dispose) {
    const ITableauDocument& tableau = *dispose.demande.tableau;
    auto& lignes = dispose.lignes;
    STPositionFlottante flottant;
    const bool bFlottant = tableau.bGetPositionFlottante(flottant);
    const bool bRepete = dispose.entete && dispose.prochaine > 0;
    // The copy of the header shows its merged cells whole, also where they reach below its row: what follows starts
    // below them.
    double y = bRepete ? lignes.front().etendue : 0;
    const bool bEntier = bFlottant || !bNouvellePage(ERaisonPage::Debordement);
    const size_t fin = bEntier ? lignes.size() : nFinDesLignesQuiTiennent(dispose, m_dY + y);

    if (fin > dispose.prochaine) {
        CBoiteConteneur& boite = *m_pCorps->pclAjouteConteneur(ERoleConteneur::Tableau);
        boite.position.base = lignes[dispose.prochaine].position;
        boite.bFlottant = bFlottant;
        boite.positionFin = lignes[fin - 1].boite->positionFin;
        if (bRepete) boite.Insere(dispose.entete->pclCopieRepetition());
        for (size_t rang = dispose.prochaine; rang < fin; y += lignes[rang++].hauteur) {
            // The row that goes on under the header shown again meets the header's bottom line, not that of the
            // row before it, which stays on the page before: each of its cells draws its top where the header draws
            // no bottom.
            if (bRepete && rang == dispose.prochaine) {
                for (CBoite* cadre = lignes[rang].boite->pclGetPremiere(); cadre; cadre = cadre->pclGetSuivante()) {
                    if (cadre->vnGetGenre() != EGenreBoite::Bordure) continue;
                    auto& traits = static_cast<CBoiteBordure&>(*cadre);
                    traits.bContinueGroupe = bFermeDessous(*dispose.entete, traits);
                }
            } else {
                for (CBoiteBordure* traits : lignes[rang].hautsPartages) traits->bContinueGroupe = !boite.bEstVide();
            }
            boite.Insere(std::move(lignes[rang].boite)).rectangle.y = y;
        }
        const CPointF origine = OrigineTableau(tableau, dispose.largeur);
        boite.rectangle = {origine.x, origine.y, dispose.largeur, y};
        if (!bFlottant) m_dY += y;
    }
    dispose.prochaine = fin;
    // The rows that are left go on in the next column, as lines do, or else on the next page.
    return fin == lignes.size() || bRompt({lignes[fin].position, ERaisonPage::Debordement, true});
}

}  // namespace zo
