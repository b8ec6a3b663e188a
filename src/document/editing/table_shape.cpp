// document/editing/table_shape.cpp: the widths of a new table, and those that a drag changes.
#include "document/editing/table_shape.h"

#include "document/editing/paragraph_commands.h"
#include "document/editing/steps/measure.h"
#include "document/layout/flow/pages/section_geometry.h"
#include "document/undo/preserved_field.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

int32_t nBorne(int64_t microns) {
    return static_cast<int32_t>(std::clamp<int64_t>(microns, 0, INT32_MAX));
}

bool bLargeurFixe(const ICelluleDocument& cellule) {
    return cellule.nGetTypeLargeurCellule() == ETypeLargeur::Twips;
}

void FixeLargeurCellule(ICelluleDocument& cellule, int32_t largeur) {
    cellule.SetTypeLargeurCellule(ETypeLargeur::Twips);
    cellule.SetLargeurCellule(largeur);
}

/// Of the narrowest column of text, between the margins that the text is laid out between: a page that gives no size,
/// or margins wider than the page, leave it the room that the layout gives it.
int32_t nLargeurDisponible(const ISectionDocument& section) {
    const STRectangleMarges marges = MargesDuTexte(&section, {});
    int32_t largeur = nBorne(int64_t{TailleLue(section).largeur} - marges.gauche - marges.droite);
    const IColonnesSection* colonnes = section.bMultiColonne() ? section.pclGetColonnes() : nullptr;
    if (!colonnes) return largeur;
    if (colonnes->bLargeursEgales()) return largeur / std::max(colonnes->nGetNombre(), 1);
    for (const CElementW_col* colonne : colonnes->ListeEnfantsParType<CElementW_col>()) {
        largeur = std::min(largeur, colonne->nGetLargeur());
    }
    return largeur;
}

/// In the innermost cell of fixed width, else in the section; 0 in a story that has neither.
int32_t nLargeurDisponible(const CElementOOXML& bloc, const IConteneurHistoire& histoire) {
    for (const CElementOOXML* niveau = &bloc; niveau != &histoire.Blocs(); niveau = niveau->pclGetParent()) {
        const auto* cellule = niveau->pclEn<CElementW_tc>();
        if (!cellule || !bLargeurFixe(*cellule)) continue;
        return nBorne(int64_t{cellule->nGetLargeurCellule()} - cellule->nGetMarge(ECoteBordure::Gauche) -
                      cellule->nGetMarge(ECoteBordure::Droite));
    }
    const bool bDansLeCorps = histoire.Blocs().nGetTypeElement() == ETypeElement::W_body;
    const ISectionDocument* section = bDansLeCorps ? pclSectionDe(bloc) : nullptr;
    return section ? nLargeurDisponible(*section) : 0;
}

/// That of the grid, unless a cell that covers just this column asks for more.
int32_t nLargeurDeColonne(const ITableauDocument& tableau, size_t colonne, const ICelluleDocument* cellule) {
    const bool bPropre = cellule && cellule->nGetFusionHorizontale() == 1 && bLargeurFixe(*cellule);
    return std::max(tableau.nGetLargeurColonne(colonne), bPropre ? cellule->nGetLargeurCellule() : 0);
}

}  // namespace

// Insertion.

bool CCommandeInsereTableau::Applique() {
    IParagrapheDocument* ancre = pclOuvrePlace();
    if (!ancre) return false;
    const IConteneurHistoire& histoire = *Histoire().piGetRacineHistoire();
    const CMesureHistoire mesure(Histoire());
    const auto [restauration, tableau] = pclInsereTableauAvant(*ancre, m_nLignes, m_nColonnes);
    if (!Garde(restauration)) return false;
    AppliqueStyle(*tableau);

    if (const auto largeur = static_cast<int32_t>(nLargeurDisponible(*ancre, histoire) / m_nColonnes)) {
        for (size_t colonne = 0; colonne < m_nColonnes; ++colonne) tableau->SetLargeurColonne(colonne, largeur);
        for (const ILigneDocument* ligne : tableau->Lignes()) {
            for (ICelluleDocument* cellule : ligne->Cellules()) FixeLargeurCellule(*cellule, largeur);
        }
    }
    m_insere = STEtendue::De(histoire.PositionDe(*tableau).value_or(m_nPosition), mesure.nAjoutes());
    SignaleTexte(m_insere.debut, 0, mesure.nDelta());
    return true;
}

IParagrapheDocument* CCommandeInsereTableau::pclOuvrePlace() {
    if (m_nPosition == 0) {
        const auto premier = ChercheParagraphe(Histoire().pclGetRacine(), 0);
        return premier ? premier->paragraphe : nullptr;
    }
    const auto scission = Cree<CCommandeInsereParagraphe>(Histoire(), m_nPosition, false);
    return bExecute(scission) ? scission->pclGetNouveauParagraphe() : nullptr;
}

void CCommandeInsereTableau::AppliqueStyle(ITableauDocument& tableau) {
    CPartieDocx_styles* styles = pclStylesDe(tableau);
    if (!styles) return;
    // The styles that are added are taken out again when memory runs out before each has its record.
    constexpr size_t kStylesDeTableau = 2;
    std::vector<CElementW_style*> ajoutes;
    std::vector<Ref<IRestauration>> retraits;
    ajoutes.reserve(kStylesDeTableau);
    retraits.reserve(kStylesDeTableau);
    const CElementW_style* grille = nullptr;
    try {
        grille = styles->piAssureStylesTableau(&ajoutes);
        for (CElementW_style* style : ajoutes)
            retraits.push_back(CreeRestauration(*style, [](CElementW_style& ajoute) { ajoute.pclDetache(); }));
    } catch (...) {
        for (CElementW_style* style : ajoutes) style->pclDetache();
        throw;
    }
    for (size_t i = 0; i < retraits.size(); ++i) {
        try {
            Garde(retraits[i]);
        } catch (...) {
            // That one is undone already.
            for (size_t j = i + 1; j < retraits.size(); ++j) retraits[j]->Restaure();
            throw;
        }
    }
    if (grille) tableau.SetStyle(sDepuisUTF8(grille->pszGetIdentifiant()));
}

// Dragging.

bool CCommandeRedimensionneTableau::Applique() {
    const auto place = ChercheCellule(Histoire().pclGetRacine(), m_nPosition);
    if (!place) return false;
    bool bChange = false;
    for (const auto [colonne, ligne] : m_deplacements) {
        if (colonne != 0) bChange |= bDeplaceColonne(*place, colonne);
        if (ligne != 0) {
            DeplaceLigne(*place->ligne, ligne);
            bChange = true;
        }
    }
    if (bChange)
        Signale(place->etendueTableau.debut, place->etendueTableau.nLongueur(), ENatureModification::Propriete);
    return bChange;
}

bool CCommandeRedimensionneTableau::bDeplaceColonne(const STPositionCellule& place, int32_t delta) {
    ITableauDocument& tableau = *place.tableau;
    const size_t colonne = place.colonne + place.cellule->nGetFusionHorizontale() - 1;
    const bool bAVoisine = place.voisine || colonne + 1 < tableau.nGetNbColonnesGrille();
    const int64_t gauche = nLargeurDeColonne(tableau, colonne, place.cellule);
    const int64_t total = gauche + nLargeurDeColonne(tableau, colonne + 1, place.voisine);
    const int64_t voulue = bAVoisine ? std::min(gauche + delta, total - kDimensionMin) : gauche + delta;
    const int32_t nouvelle = std::max(nBorne(voulue), kDimensionMin);

    if (colonne < tableau.nGetNbColonnesGrille())
        Garde(pclPreserveValeur(*tableau.grille, &CElementW_tblGrid::largeurs));
    bool bChange = bFixeLargeur(tableau, colonne, nouvelle);
    if (bAVoisine && total > nouvelle) bChange |= bFixeLargeur(tableau, colonne + 1, nBorne(total - nouvelle));
    return bChange;
}

/// A cell that spans several columns keeps its own width. A column that a row's cells reach past the end of the grid
/// has no width there: the drag gives one to its cells and adds no column to the grid, which would then have columns
/// that no other row knows of.
bool CCommandeRedimensionneTableau::bFixeLargeur(ITableauDocument& tableau, size_t colonne, int32_t largeur) {
    bool bChange = colonne < tableau.nGetNbColonnesGrille();
    int64_t ecart = 0;  // what the column gains, in twips
    if (bChange) {
        const int64_t ancienne = tableau.grille->largeurs[colonne];
        tableau.SetLargeurColonne(colonne, largeur);
        ecart = int64_t{tableau.grille->largeurs[colonne]} - ancienne;
    }
    for (ILigneDocument* ligne : ElementsAvecEnveloppes<CElementW_tr>(tableau)) {
        size_t ici = ligne->nGetColonnesAvant();
        for (ICelluleDocument* cellule : ElementsAvecEnveloppes<CElementW_tc>(*ligne)) {
            if (ici == colonne && cellule->nGetFusionHorizontale() == 1) {
                Garde(pclPreserveChamp(*cellule, &CElementW_tc::proprietes));
                FixeLargeurCellule(*cellule, largeur);
                bChange = true;
            }
            ici += cellule->nGetFusionHorizontale();
        }
        if (ecart == 0 || !ligne->pclGetLargeurColonnesVides(colonne)) continue;
        // The properties are set aside for undo and replaced by a copy, which takes the change.
        Garde(pclPreserveChamp(*ligne, &CElementW_tr::proprietes));
        STLargeur& vide = *ligne->pclGetLargeurColonnesVides(colonne);
        ChangeLongueur(vide.valeur.nombre, std::clamp<int64_t>(vide.valeur.nombre + ecart, 0, INT32_MAX));
    }
    return bChange;
}

/// The border moves from where the row shows it. A row of at least its height shows taller when its text or its cells'
/// margins need more: starting from the height alone would pull the border up on the first move, and the exact height
/// that the drag gives would then cut off the text.
void CCommandeRedimensionneTableau::DeplaceLigne(ILigneDocument& ligne, int32_t delta) {
    const ERegleHauteur regle = ligne.nGetRegleHauteur();
    const int64_t hauteur = regle == ERegleHauteur::Auto      ? m_nHauteurAffichee
                            : regle == ERegleHauteur::AuMoins ? std::max(ligne.nGetHauteur(), m_nHauteurAffichee)
                                                              : ligne.nGetHauteur();
    Garde(pclPreserveChamp(ligne, &CElementW_tr::proprietes));
    ligne.SetRegleHauteur(ERegleHauteur::Exacte);
    ligne.SetHauteur(std::max(nBorne(hauteur + delta), kDimensionMin));
}

bool CCommandeRedimensionneTableau::bFusionne(IActionAnnulable& action) {
    auto* suivante = dynamic_cast<CCommandeRedimensionneTableau*>(&action);
    if (!suivante || !m_bFusionnable || !suivante->m_bFusionnable) return false;
    const STDeplacementBordure avant = m_deplacements.front();
    const STDeplacementBordure apres = suivante->m_deplacements.front();
    const bool bMemeSens = (avant.ligne == 0 || apres.colonne == 0) && (avant.colonne == 0 || apres.ligne == 0);
    if (!bMemeSens || suivante->m_nPosition != m_nPosition || suivante->piGetHistoire() != piGetHistoire())
        return false;
    // The room comes first, so that running out of memory leaves both commands as they were.
    PrevoitPlace(m_deplacements);
    Absorbe(*suivante);
    m_deplacements.push_back(apres);
    return true;
}

void CPoigneeBordureTableau::Deplace(int32_t, int32_t, int32_t deltaColonne, int32_t deltaLigne) {
    if (!m_histoire) return;
    bEnregistre<CCommandeRedimensionneTableau>(*m_histoire, m_nPosition, m_nHauteurAffichee,
                                               STDeplacementBordure{deltaColonne, deltaLigne});
}

void CPoigneeBordureTableau::Termine() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(m_histoire.get())) gestionnaire->FigeDerniereAction();
}

}  // namespace zo
