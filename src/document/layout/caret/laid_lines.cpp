// document/layout/caret/laid_lines.cpp: groups the boxes of a story into lines.
#include "document/layout/caret/laid_lines.h"

#include <algorithm>
#include <limits>

#include "document/layout/boxes/paragraph_box.h"
#include "document/layout/drawing/shown_story.h"

namespace zo {
namespace {

/// How far two boxes of a line may overlap.
constexpr double kTolerance = 1.0;

// A page break does not count, because a paragraph mark may follow it on the same line. Boxes
// without text segments do not end a line either.
bool bFinitSaLigne(CBoite& boite) {
    const CBoiteParagraphe* texte = pclGetBoiteParagraphe(&boite);
    if (!texte || texte->segments.empty()) return false;
    const CSegmentLigne& dernier = texte->segments.back();
    return dernier.bFinitParagraphe() || dernier.genre == EGenreSegment::SautLigne ||
           dernier.genre == EGenreSegment::SautColonne;
}

// Text that wraps goes back to the left and so fails the test on `x`. After a box at 10 that is 50
// wide, one at 59 continues the line and one at 58 starts another. The heights must overlap or lie
// less than the tolerance apart.
bool bSurLaMemeLigne(const STBoiteLigne& avant, const STBoiteLigne& apres) {
    const CRectF &a = avant.rectangle, &b = apres.rectangle;
    return avant.boite->pclGetParent() == apres.boite->pclGetParent() && !bFinitSaLigne(*avant.boite) &&
           b.x >= a.x + a.largeur - kTolerance && b.y < a.y + a.hauteur + kTolerance &&
           a.y < b.y + b.hauteur + kTolerance;
}

bool bContient(const std::vector<CBoiteConteneur*>& cellules, const CBoiteConteneur* cellule) {
    return std::ranges::find(cellules, cellule) != cellules.end();
}

/// Whether a line lies in a cell of the row of `cellule`, other than `cellule`.
bool bDansUneVoisine(const STLigneAffichee& ligne, const CBoiteConteneur& cellule) {
    return std::ranges::any_of(ligne.Cellules(), [&](const CBoiteConteneur* autre) {
        return autre != &cellule && autre->pclGetParent() == cellule.pclGetParent();
    });
}

/// Whether two lines are in different cells of one row, at whatever depth of nested tables.
bool bCoteACote(const STLigneAffichee& a, const STLigneAffichee& b) {
    return std::ranges::any_of(a.Cellules(),
                               [&](const CBoiteConteneur* cellule) { return bDansUneVoisine(b, *cellule); });
}

}  // namespace

// Null when the page does not show the story. The body has its own container on each page; a
// header or footer is the part for the selection's zone, if the identity matches; other stories
// are looked for among the drawing objects of that part.
CBoiteConteneur* pclConteneurDe(CBoitePage& page, IDocument& histoire) {
    if (histoire.nGetGenreHistoire() == EGenreHistoire::Corps) return &page.corps;
    const uint64_t identite = histoire.nGetIdentiteHistoire();
    CBoiteConteneur& partie = page.Partie(histoire.pclGetSuiviSelection()->eGetZone());
    if (histoire.bEstEntetePied()) return nIdentiteHistoireDe(partie) == identite ? &partie : nullptr;

    CBoiteConteneur* trouve = nullptr;
    partie.PourChaqueDescendant([&](CBoite& boite) {
        CBoiteConteneur* objet = pclGetBoiteConteneur(&boite);
        // The walk goes on after a match, so the test on `trouve` keeps the first one.
        if (!trouve && objet && objet->bEstObjetDessin() && nIdentiteHistoireDe(*objet) == identite) trouve = objet;
    });
    return trouve;
}

// A header repeated on many pages is thus found on the first that shows it.
std::optional<size_t> PremierePageDe(const CListePages& pages, IDocument& histoire) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pclConteneurDe(*pages[i].boite, histoire)) return i;
    return std::nullopt;
}

CBoiteConteneur* STLigneAffichee::pclGetCellule() const {
    const std::vector<CBoiteConteneur*> cellules = Cellules();
    return cellules.empty() ? nullptr : cellules.front();
}

// Innermost cell first: pclGetCellule takes the front, and Voisine reads the list backwards to
// start from the outermost row.
std::vector<CBoiteConteneur*> STLigneAffichee::Cellules() const {
    std::vector<CBoiteConteneur*> cellules;
    // A text box's story ends at its box, whatever table that box stands in.
    for (CBoiteConteneur* conteneur = pclGetBoiteConteneur(boites.front().boite->pclGetParent());
         conteneur && !conteneur->bEstObjetDessin(); conteneur = pclGetBoiteConteneur(conteneur->pclGetParent()))
        if (conteneur->role == ERoleConteneur::Cellule) cellules.push_back(conteneur);
    return cellules;
}

double STLigneAffichee::dAbscisseDe(uint32_t position) const {
    const auto suivante = std::ranges::find_if(boites, [&](const auto& boite) { return position < boite.etendue.fin; });
    const STBoiteLigne& boite = suivante == boites.end() ? boites.back() : *suivante;
    // The clamp sends a position that falls between two boxes to the start of the later one, and
    // one past the line to the end of its last box. In a box that covers 10 to 15, position 12 has
    // rank 2.
    const uint32_t rang = std::clamp(position, boite.etendue.debut, boite.etendue.fin) - boite.etendue.debut;
    if (const CBoiteParagraphe* texte = pclGetBoiteParagraphe(boite.boite))
        return boite.rectangle.x + texte->dGetXDepuisPosition(rang);
    return boite.rectangle.x + (rang == 0 ? 0 : boite.rectangle.largeur);
}

uint32_t STLigneAffichee::nPositionA(double x) const {
    const auto sous = std::ranges::find_if(
        boites, [&](const auto& boite) { return x <= boite.rectangle.x + boite.rectangle.largeur; });
    const STBoiteLigne& boite = sous == boites.end() ? boites.back() : *sous;
    const uint32_t rang = boite.boite->vnGetPositionDepuisX(std::max(x - boite.rectangle.x, 0.0), false);
    // The end of a line is also the start of the next, so the answer stops one short of it: on a
    // line from 20 to 30 it is at most 29.
    return std::min(boite.etendue.debut + rang, Etendue().fin - 1);
}

CLignesAffichees::CLignesAffichees(const CListePages& pages, IDocument& histoire, uint32_t position) {
    if (pages.empty()) return;
    // Stories other than the body are taken from the first page that shows them. If there is none,
    // the list stays empty and LigneDe finds nothing.
    if (histoire.nGetGenreHistoire() != EGenreHistoire::Corps) {
        if (const auto page = PremierePageDe(pages, histoire))
            AjouteLignes(*pclConteneurDe(*pages[*page].boite, histoire));
        return;
    }
    // The position's page and the first page with text on either side of it, so that a line move can leave the page.
    size_t premiere = pages.nGetPageDePosition(position), derniere = premiere;
    // The step is made inside the condition, so the loop stops on the first page with text or at
    // the end of the list. From page 5, with page 4 empty and text on page 3, `premiere` ends at
    // 3.
    while (premiere > 0 && pages[--premiere].Etendue().bVide()) {
    }
    while (derniere + 1 < pages.size() && pages[++derniere].Etendue().bVide()) {
    }
    for (size_t i = premiere; i <= derniere; ++i) AjouteLignes(pages[i].boite->corps);
}

// Boxes are compared in page coordinates, each with the one just before it. A line is created
// together with its first box, so none is empty; Cellules and the position methods count on that.
void CLignesAffichees::AjouteLignes(CBoiteConteneur& conteneur) {
    const CHistoireAffichee histoire(conteneur);
    for (const auto& [boite, etendue] : histoire.Boites()) {
        if (boite->vnGetCouche() != ECouche::EnLigne && boite->vnGetCouche() != ECouche::Flux) continue;
        const STBoiteLigne nouvelle{boite, etendue, boite->RectangleVersPage(boite->rectangle)};
        if (m_lignes.empty() || !bSurLaMemeLigne(m_lignes.back().boites.back(), nouvelle)) m_lignes.emplace_back();
        m_lignes.back().boites.push_back(nouvelle);
    }
}

std::optional<size_t> CLignesAffichees::LigneDe(uint32_t position, bool bEnFin) const {
    for (size_t i = 0; i < m_lignes.size(); ++i) {
        const uint32_t fin = m_lignes[i].Etendue().fin;
        if (position < fin) return i;
        if (position > fin) continue;
        // The place after a paragraph mark or a line break is always on the next line, if there is one.
        CBoite& derniere = *m_lignes[i].boites.back().boite;
        // The place reached from infinitely far right stops before a closing mark, so it differs
        // from the full count when the box ends with one.
        const bool bApresMarque = derniere.vnGetPositionDepuisX(std::numeric_limits<double>::infinity(), false) !=
                                  derniere.vnGetNombreCaracteres(true);
        if (i + 1 == m_lignes.size() || (bEnFin && !bApresMarque)) return i;
    }
    return std::nullopt;
}

// First finds the nearest line outside the cells beside the starting one, then corrects the cell
// by `x`. Lines are in reading order, so without the first step a move down from a cell would
// enter the next cell of its row.
std::optional<size_t> CLignesAffichees::Voisine(size_t ligne, bool bDessous, double x) const {
    // The next line in that direction for which `bPasse` is false.
    const auto suivante = [&](size_t depuis, auto bPasse) -> std::optional<size_t> {
        // Both directions step before they look, so the starting line is not returned, and the
        // upward count stops at 0 without wrapping.
        for (size_t i = depuis; bDessous ? ++i < m_lignes.size() : i-- > 0;)
            if (!bPasse(m_lignes[i])) return i;
        return std::nullopt;
    };
    std::optional<size_t> voisine =
        suivante(ligne, [&](const STLigneAffichee& autre) { return bCoteACote(m_lignes[ligne], autre); });
    // In the rows that it enters, from the outermost in, the line moves to the cell at `x`.
    const std::vector<CBoiteConteneur*> quittees = m_lignes[ligne].Cellules();
    while (voisine) {
        // Cells that also hold the starting line are left out, as the move stays inside them.
        std::vector<CBoiteConteneur*> entrees = m_lignes[*voisine].Cellules();
        std::erase_if(entrees, [&](const CBoiteConteneur* cellule) { return bContient(quittees, cellule); });
        const auto aCoteDeX =
            std::ranges::find_if(entrees.rbegin(), entrees.rend(), [&](const CBoiteConteneur* cellule) {
                const CRectF cadre = cellule->RectangleExterieur();
                // Going down enters a row by its first cell and going up by its last, so cells are
                // passed over until one reaches `x`. With cells from 0 to 100 and 100 to 200, a
                // move down at 150 passes the first and stays in the second.
                return bDessous ? x >= cadre.x + cadre.largeur : x < cadre.x;
            });
        if (aCoteDeX == entrees.rend()) break;
        const CBoiteConteneur& cellule = **aCoteDeX;
        const auto voisineDeX =
            suivante(*voisine, [&](const STLigneAffichee& autre) { return bContient(autre.Cellules(), &cellule); });
        // When the next line is no longer in that row, `x` lies beyond its last cell, and the move
        // stays in the cell already found. Each turn goes further in one direction, so the loop
        // ends.
        if (!voisineDeX || !bDansUneVoisine(m_lignes[*voisineDeX], cellule)) break;
        voisine = voisineDeX;
    }
    return voisine;
}

}  // namespace zo
