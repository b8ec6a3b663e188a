// document/layout/flow/tables/table_layout.cpp: the two passes over a table, and the boxes of its rows and cells.
#include "document/layout/flow/tables/table_layout.h"
#include "document/layout/boxes/box_painting.h"
#include "document/layout/boxes/shading.h"
#include "document/layout/flow/sub_frame.h"
#include "document/layout/flow/tables/cell_grid.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using enum ECoteBordure;

/// A table that is this near to the width that it asks for is not fitted for that alone.
constexpr double kEcartLargeurMax = 1;

/// The content of a cell, in the width of one pass.
struct STContenuCellule {
    double x = 0, largeur = 0;
    STDebords marges = {};
    std::unique_ptr<CBoiteConteneur> boite = {};
    double hauteurTexte = 0;
    double hauteur = 0;  ///< Of the whole cell.
};

double dEpaisseur(const IBordure* bordure) {
    return LitBordure(bordure).bVisible() ? dEnPixels(bordure->nGetEpaisseur()) : 0;
}

/// Whether a drawing or a table that floats stands in `contenu`, or in a table nested in it. A drawing in the line, a
/// border or the line of a bar tab is a floating box too, but it is part of the text.
bool bPorteObjetFlottant(const CBoiteConteneur& contenu) {
    for (CBoite* boite = contenu.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        const bool bAncre = boite->vnGetCouche() != ECouche::EnLigne && boite->vnGetCouche() != ECouche::Flux;
        if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(boite)) {
            if (conteneur->bEstObjetDessin() ? bAncre : conteneur->bFlottant || bPorteObjetFlottant(*conteneur))
                return true;
        } else if (const CBoiteFlottante* objet = pclGetBoiteFlottante(boite); objet && objet->source && bAncre) {
            return true;
        }
    }
    return false;
}

void MesureContenu(const CBoiteConteneur& contenu, STBesoinCellule& besoin) {
    double gauche = kHauteurIllimitee, droite = -kHauteurIllimitee, insecable = 0;
    const auto Note = [&](double largeur) { besoin.minimale = std::max(besoin.minimale, largeur); };
    for (CBoite* boite = contenu.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        gauche = std::min(gauche, boite->rectangle.x);
        droite = std::max(droite, boite->rectangle.dDroite());
        if (const CBoiteParagraphe* run = pclGetBoiteParagraphe(boite)) {
            for (const CSegmentLigne& segment : run->segments)
                Note(insecable = segment.bEstTexte() ? insecable + segment.dLargeur() : 0);
        } else if (boite->vnGetGenre() == EGenreBoite::Flottante || boite->vnGetGenre() == EGenreBoite::Libelle) {
            insecable = 0;
            Note(boite->rectangle.largeur);
        }
    }
    besoin.preferee = std::max(droite - gauche, 0.0);
}

class CConstructeurTableau {
public:
    CConstructeurTableau(CContexteFlux& contexte, STTableauDispose& resultat, uint32_t position,
                         const STHeritageCadre& heritage)
        : m_contexte(contexte),
          m_resultat(resultat),
          m_demande(resultat.demande),
          m_tableau(*m_demande.tableau),
          m_heritage(heritage),
          m_grille(m_tableau, position),
          m_contenus(m_grille.cellules.size()) {
        for (size_t c = 0; c < m_tableau.nGetNbColonnesGrille(); ++c) {
            m_largeursGrille.push_back(dEnPixels(m_tableau.nGetLargeurColonne(c)));
        }
    }

    bool bConstruitTableau() {
        // Without this memory, each level of nesting would double the passes over the levels within it.
        const auto [connus, bNouveau] = m_contexte.besoinsTableaux.try_emplace(&m_tableau);
        std::vector<STBesoinCellule>& besoins = connus->second;
        DonneLargeursInitiales();
        if (bNouveau) {
            if (!bRemplitCellules()) return false;
            besoins = MesureCellules();
        }
        // A percentage is of the enclosing cell, whose width changes from one pass to the next.
        for (size_t i = 0; i < besoins.size(); ++i) besoins[i].imposee = LargeurImposee(m_grille.cellules[i]);
        const bool bAjuste = bGrilleARecalculer(besoins);
        if (bAjuste) AppliqueLargeursColonnes(besoins);
        if ((bAjuste || !bNouveau) && !bRemplitCellules()) return false;
        if (m_heritage.imbrication == 0 && !bRemplitAvecPlacesApprises()) return false;
        AssembleLignes();
        return true;
    }

private:
    // Widths.

    std::optional<double> LargeurImposee(const STCelluleMiseEnPage& cellule) const {
        const ICelluleDocument& element = *m_grille.cellules[cellule.ancre].element;
        const ETypeLargeur type = element.nGetTypeLargeurCellule();
        if (type == ETypeLargeur::Pourcentage) {
            return std::max(element.dGetLargeurPourcentCellule() / 100 * m_demande.largeurCorps, 0.0);
        }
        const auto suite = std::span(m_largeursGrille).subspan(std::min(cellule.colonne, m_largeursGrille.size()));
        const double somme = dSomme(suite.first(std::min(cellule.nColonnes, suite.size())));
        // A fixed layout keeps to its grid: a cell of no width of its own takes that of its columns there, and is
        // fitted to its content only when the grid gives none.
        const bool bLibre = type == ETypeLargeur::Absente || type == ETypeLargeur::Auto;
        if (bLibre && (m_tableau.bAjustementAuto() || somme <= 0)) return std::nullopt;
        return somme > 0 ? somme : std::max(dEnPixels(element.nGetLargeurCellule()), 0.0);
    }

    void DonneLargeursInitiales() {
        for (const STLigneGrille& ligne : m_grille.lignes) {
            // A row that starts some columns in leaves their width empty.
            const size_t avant = ligne.premiere < ligne.fin ? m_grille.cellules[ligne.premiere].colonne : 0;
            double x = dSomme(std::span(m_largeursGrille).first(std::min(avant, m_largeursGrille.size())));
            for (size_t i = ligne.premiere; i < ligne.fin; ++i) {
                const STCelluleMiseEnPage& cellule = m_grille.cellules[i];
                const auto dMarge = [&](ECoteBordure cote) {
                    return dEnPixels(std::max(cellule.element->nGetMarge(cote), 0));
                };
                m_contenus[i] = {x,
                                 LargeurImposee(cellule).value_or(m_demande.largeurPage),
                                 {dMarge(Gauche) + dLigneAGauche(i), dMarge(Haut), dMarge(Droite), dMarge(Bas)}};
                x += m_contenus[i].largeur;
            }
        }
    }

    /// The right line that the cell before keeps where the edge is not shared, as beside a merged cell: it is drawn
    /// over this cell's side, whose text starts past it.
    double dLigneAGauche(size_t rang) const {
        const STLigneGrille& ligne = m_grille.lignes[m_grille.cellules[rang].ligne];
        if (rang == ligne.premiere) return 0;
        return dEpaisseur(m_grille.cellules[m_grille.cellules[rang - 1].ancre].bordures.droite);
    }

    std::vector<STBesoinCellule> MesureCellules() const {
        std::vector<STBesoinCellule> besoins;
        for (size_t i = 0; i < m_contenus.size(); ++i) {
            const STCelluleMiseEnPage& cellule = m_grille.cellules[i];
            STBesoinCellule besoin{cellule.ligne, cellule.colonne, cellule.nColonnes, cellule.bCouverte};
            besoin.marges = m_contenus[i].marges.gauche + m_contenus[i].marges.droite;
            if (m_contenus[i].boite) MesureContenu(*m_contenus[i].boite, besoin);
            besoins.push_back(besoin);
        }
        return besoins;
    }

    // A percentage above 100 makes the table wider than its column, as a fixed width wider than the column does: both
    // run past the margin, and neither is cut to the column.
    double dLargeurVisee() const {
        const double disponible = m_demande.largeurDisponible;
        const ETypeLargeur type = m_tableau.nGetTypeLargeur();
        const double visee = type == ETypeLargeur::Pourcentage ? disponible * m_tableau.dGetLargeurPourcent() / 100
                             : type == ETypeLargeur::Twips     ? dEnPixels(m_tableau.nGetLargeurTableau())
                                                               : 0;
        return visee > 0 ? visee : disponible;
    }

    bool bGrilleARecalculer(std::span<const STBesoinCellule> besoins) const {
        const bool bSelonContenu = m_tableau.bAjustementAuto();
        double premiereLigne = 0, largeur = 0;
        for (size_t i = 0; i < besoins.size(); ++i) {
            const STBesoinCellule& besoin = besoins[i];
            largeur = std::max(largeur, m_contenus[i].x + m_contenus[i].largeur);
            if (besoin.bCouverte) continue;
            // A word wider than its cell widens its column only where the table is fitted to its content; a fixed
            // layout breaks it within the cell.
            if (!besoin.imposee || (bSelonContenu && bDepasse(besoin.minimale, besoin.preferee))) return true;
            if (besoin.ligne == 0) premiereLigne += dEnPixels(m_grille.cellules[i].element->nGetLargeurCellule());
        }
        switch (m_tableau.nGetTypeLargeur()) {
            case ETypeLargeur::Auto: return premiereLigne > m_demande.largeurDisponible;
            case ETypeLargeur::Pourcentage: return std::abs(largeur - dLargeurVisee()) > kEcartLargeurMax;
            default: return false;
        }
    }

    void AppliqueLargeursColonnes(std::span<const STBesoinCellule> besoins) {
        const double visee = dLargeurVisee();
        std::vector<double> largeurs = AjusteLargeursColonnes(besoins, visee, m_largeursGrille);
        const bool bPourcentage = m_tableau.nGetTypeLargeur() == ETypeLargeur::Pourcentage;
        double somme = dSomme(largeurs);
        // Columns that need no room at all, as empty cells without margins need none, still give a table its share
        // of the width: in the grid's proportions, or in equal parts without a grid.
        if (bPourcentage && somme <= 0) {
            for (size_t c = 0; c < largeurs.size(); ++c)
                largeurs[c] = c < m_largeursGrille.size() ? m_largeursGrille[c] : 0;
            if (dSomme(largeurs) <= 0) std::ranges::fill(largeurs, 1.0);
            somme = dSomme(largeurs);
        }
        const double echelle = bPourcentage && somme > 0 ? visee / somme : 1;
        std::vector<double> bords{0};
        for (const double largeur : largeurs) bords.push_back(bords.back() + largeur * echelle);
        for (size_t i = 0; i < besoins.size(); ++i) {
            m_contenus[i].x = bords[besoins[i].colonne];
            m_contenus[i].largeur = bords[besoins[i].colonne + besoins[i].nColonnes] - m_contenus[i].x;
        }
    }

    // One pass.

    bool bRemplitCellules() {
        m_resultat.compteursApres = m_demande.compteurs;
        for (size_t i = 0; i < m_contenus.size(); ++i) {
            if (!m_grille.cellules[i].bCouverte && !bRemplitCellule(m_grille.cellules[i], m_contenus[i])) return false;
        }
        return true;
    }

    /// An object that follows the pen and lands over the text before it in a cell keeps that place in the next layout
    /// of the cell. The cells are filled again at once with those places, at the widths that they have now, rather than
    /// in another walk of the page: that would lay the whole table out again, and the walk before, when it stands,
    /// would show the objects over the text. What was learnt before the table, `ConstruitTableau` sets aside.
    bool bRemplitAvecPlacesApprises() {
        auto& apprises = m_contexte.objetsAppris.places;
        if (apprises.empty()) return true;
        m_contexte.planObjets.places.merge(apprises);
        apprises.clear();
        return bRemplitCellules();
    }

    std::unique_ptr<CBoiteConteneur> pclCreeConteneur(ERoleConteneur role, uint32_t position,
                                                      const CElementOOXML& element) const {
        auto boite = std::make_unique<CBoiteConteneur>(*m_contexte.ressources, role);
        boite->proprietaire = m_heritage.proprietaire;
        boite->position.base = position;
        boite->positionFin = position + element.nGetLongueur();
        return boite;
    }

    bool bRemplitCellule(const STCelluleMiseEnPage& cellule, STContenuCellule& contenu) {
        const STDebords& marges = contenu.marges;
        STHeritageCadre heritage = m_heritage;
        heritage.bCellule = true;
        // A cell that paints no fill, as one of automatic fill does not, shows its table's, or lets what lies under its
        // table show through.
        const ITrame* const trames[] = {cellule.element->pclGetTrameCellule(), m_trameTableau};
        for (const ITrame* trame : trames) {
            if (!trame || trame->nGetMotif() == EMotifTrame::Nul) continue;
            // A solid or dense pattern covers the fill.
            const CCouleur sous = CouleurSousTexte(ConvertitTrame(trame));
            if (bVraieCouleur(sous)) {
                heritage.fond = sous;
                break;
            }
        }
        const CSizeF interieur{std::max(contenu.largeur - marges.gauche - marges.droite, 0.0), 0};
        const STCadre cadre =
            STCadre::Interieur({-marges.gauche, -marges.haut, contenu.largeur, 0}, interieur, heritage);

        contenu.boite = pclCreeConteneur(ERoleConteneur::Cellule, cellule.position, *cellule.element);
        CVisiteurSousCadre visiteur(m_contexte, *contenu.boite, cadre, m_resultat.compteursApres, cellule.position);
        // What a cell that goes on with no merge holds is none of the story's text: it shows empty, as elsewhere.
        if (!cellule.element->bProlongeUneFusion() && !visiteur.bMetEnPage(*cellule.element)) return false;

        contenu.hauteurTexte = visiteur.dGetHauteur();
        const ILigneDocument& ligne = *m_grille.lignes[cellule.ligne].element;
        // An exact height is the whole row's, the cells' margins and borders within it: that is what a file's exact
        // height means, and how tall other readers of the file show the row. What the text needs beyond the room left
        // is cut off.
        if (ligne.nGetRegleHauteur() == ERegleHauteur::Exacte) {
            contenu.hauteur = dHauteurDemandee(ligne);
            return true;
        }
        const double hauteur =
            contenu.hauteurTexte + dEpaisseur(cellule.bordures.haut) + dEpaisseur(cellule.bordures.bas);
        contenu.hauteur = std::max(hauteur, dHauteurDemandee(ligne)) + marges.haut + marges.bas;
        return true;
    }

    // Rows.

    static double dHauteurDemandee(const ILigneDocument& ligne) {
        return ligne.nGetRegleHauteur() == ERegleHauteur::Auto ? 0 : dEnPixels(ligne.nGetHauteur());
    }

    /// The top of each row, then the bottom of the last. A merged cell that needs more room enlarges its last row.
    std::vector<double> BordsDesLignes() const {
        std::vector<double> bords{0};
        for (const STLigneGrille& ligne : m_grille.lignes) {
            double bas = bords.back() + dHauteurDemandee(*ligne.element);
            for (size_t i = ligne.premiere; i < ligne.fin; ++i) {
                const size_t rang = m_grille.cellules[i].ancre;
                const STCelluleMiseEnPage& ancre = m_grille.cellules[rang];
                if (ancre.ligne + ancre.nLignes == bords.size())
                    bas = std::max(bas, bords[ancre.ligne] + m_contenus[rang].hauteur);
            }
            bords.push_back(bas);
        }
        return bords;
    }

    void AssembleLignes() {
        const std::vector<double> bords = BordsDesLignes();
        for (size_t rang = 0; rang < m_grille.lignes.size(); ++rang) {
            const STLigneGrille& source = m_grille.lignes[rang];
            const double hauteur = bords[rang + 1] - bords[rang];
            STLigneDisposee ligne{pclCreeConteneur(ERoleConteneur::Ligne, source.position, *source.element),
                                  source.position, hauteur, hauteur};
            ligne.boite->rectangle.hauteur = hauteur;
            const bool bExacte = source.element->nGetRegleHauteur() == ERegleHauteur::Exacte;
            for (size_t i = source.premiere; i < source.fin; ++i) {
                const STCelluleMiseEnPage& cellule = m_grille.cellules[i];
                const CRectF place{m_contenus[i].x, 0, m_contenus[i].largeur,
                                   bords[rang + cellule.nLignes] - bords[rang]};
                ligne.boite->rectangle.largeur = place.dDroite();
                if (!cellule.bCouverte) PlaceCellule(ligne, cellule, m_contenus[i], place, bExacte, m_trameTableau);
            }
            m_resultat.largeur = std::max(m_resultat.largeur, ligne.boite->rectangle.largeur);
            m_resultat.lignes.push_back(std::move(ligne));
        }
        if (!m_grille.lignes.empty() && m_grille.lignes.front().element->bEnTeteRepetee()) {
            m_resultat.entete = m_resultat.lignes.front().boite->pclCopieRepetition();
        }
    }

    /// `bExacte` when the row where the cell starts has an exact height.
    static void PlaceCellule(STLigneDisposee& ligne, const STCelluleMiseEnPage& cellule, STContenuCellule& contenu,
                             const CRectF& place, bool bExacte, const ITrame* trameTableau) {
        ligne.etendue = std::max(ligne.etendue, place.hauteur);
        // The table's fill lies under each of its cells, and shows where a cell paints none of its own.
        if (CBoiteBordure* fond = trameTableau ? ligne.boite->pclAjouteBordure({}, trameTableau) : nullptr) {
            fond->rectangle = place;
        }
        if (CBoiteBordure* fond = ligne.boite->pclAjouteBordure({}, cellule.element->pclGetTrameCellule())) {
            fond->rectangle = place;
        }

        const STDebords& marges = contenu.marges;
        // The borders take room from the cell, as its margins do: the text is aligned in what is left.
        double haut = marges.haut + dEpaisseur(cellule.bordures.haut);
        const double bas = marges.bas + dEpaisseur(cellule.bordures.bas);
        const double libre = std::max(place.hauteur - haut - bas - contenu.hauteurTexte, 0.0);
        const EAlignementVertical alignement = cellule.element->nGetAlignementVertical();
        if (alignement == EAlignementVertical::Centre) haut += libre / 2;
        if (alignement == EAlignementVertical::Bas) haut += libre;
        contenu.boite->rectangle = {place.x + marges.gauche, haut, place.largeur - marges.gauche - marges.droite,
                                    contenu.hauteurTexte};
        contenu.boite->debords = {marges.gauche, haut, marges.droite, place.hauteur - haut - contenu.hauteurTexte};
        // The row holds no more than its height, and what the text of the cell needs beyond that is cut off. The
        // objects that float in the cell may stand outside it, and are left whole.
        contenu.boite->bRogne = bExacte && !bPorteObjetFlottant(*contenu.boite);
        ligne.boite->Insere(std::move(contenu.boite));

        if (CBoiteBordure* traits = ligne.boite->pclAjouteBordure(cellule.bordures, nullptr)) {
            traits->rectangle = place;
            traits->couche = ECouche::DevantTexte;
            if (cellule.bHautPartage) ligne.hautsPartages.push_back(traits);
        }
    }

    CContexteFlux& m_contexte;
    STTableauDispose& m_resultat;
    const STDemandeTableau& m_demande;
    const ITableauDocument& m_tableau;
    const ITrame* const m_trameTableau = m_tableau.pclGetTrame();  ///< Null when the table has no fill of its own.
    const STHeritageCadre& m_heritage;
    const STGrilleCellules m_grille;
    std::vector<STContenuCellule> m_contenus;  ///< One for each cell of the grid.
    std::vector<double> m_largeursGrille;
};

}  // namespace

std::optional<STTableauDispose> ConstruitTableau(CContexteFlux& contexte, STDemandeTableau demande, uint32_t position,
                                                 const STHeritageCadre& heritage) {
    if (heritage.imbrication == 0) contexte.besoinsTableaux = {};
    STTableauDispose resultat{std::move(demande)};
    const STUsageChamps deLaPage = std::exchange(contexte.usageChamps, {});
    auto& apprises = contexte.objetsAppris.places;
    decltype(contexte.objetsAppris.places) placesAvant;
    if (heritage.imbrication == 0) placesAvant = std::exchange(apprises, {});
    const bool bFini = CConstructeurTableau(contexte, resultat, position, heritage).bConstruitTableau();
    apprises.merge(placesAvant);
    resultat.champs = std::exchange(contexte.usageChamps, deLaPage);
    if (!bFini) return std::nullopt;
    return resultat;
}

}  // namespace zo
