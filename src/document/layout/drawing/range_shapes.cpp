// document/layout/drawing/range_shapes.cpp: from positions to the rectangles and zig-zags that show them.
#include "document/layout/drawing/range_shapes.h"

#include <cmath>
#include <ranges>

#include "document/layout/boxes/label_box.h"

namespace zo {

namespace {

constexpr double kLargeurCurseur = 1;
constexpr double kPasOndulation = 4;
constexpr double kHauteurOndulation = 3;
/// Longer than a line of the widest page.
constexpr double kLongueurOndulationMax = 16384;
constexpr double kTolerance = 1e-6;

bool bEstAncetre(const CBoite& ancetre, const CBoite& boite) {
    const CBoite* parent = boite.pclGetParent();
    while (parent && parent != &ancetre) parent = parent->pclGetParent();
    return parent;
}

CRectF Tranche(const CRectF& ligne, double gauche, double droite) {
    return {gauche, ligne.y, droite - gauche, ligne.hauteur};
}

void AjouteRectangle(STFormePlage& forme, const CBoite& boite, const CRectF& local) {
    AjouteRectangleDessine(forme.region, forme.polygones, boite, local);
}

/// One pixel wide, before a position of the box or at its end, in the coordinates of the box's container.
CRectF RectangleCurseurLocal(CBoite& boite, uint32_t position) {
    if (const CBoiteLibelleNumerotation* libelle = pclGetBoiteLibelle(&boite)) return libelle->RectangleSansSuffixe();
    const CBoiteParagraphe* texte = pclGetBoiteParagraphe(&boite);
    const double x = texte ? texte->dGetXDepuisPosition(position) : -kLargeurCurseur;
    return {boite.rectangle.x + x, boite.rectangle.y, kLargeurCurseur, boite.rectangle.hauteur};
}

void NoteAttaches(STFormePlage& forme, const CBoite& boite) {
    for (const auto& element : boite.Attaches())
        if (std::ranges::find(forme.attaches, element.get()) == forme.attaches.end())
            forme.attaches.push_back(element.get());
}

void AjouteBoiteEntiere(STFormePlage& forme, CBoite& boite) {
    NoteAttaches(forme, boite);
    if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(&boite)) {
        if (!conteneur->bRepetition) AjouteRectangle(forme, *conteneur, conteneur->GetRectangleExterieur());
    } else if (!pclGetBoiteLibelle(&boite) && boite.vnGetPosition() != kSansPosition) {
        AjouteRectangle(forme, boite, boite.vGetRectangleCouvert());
    }
}

/// What lies between two boxes. A cell or a row that is left on the way is taken whole.
void AjouteBoitesEntre(STFormePlage& forme, const CBoite& racine, CBoite& premiere, const CBoite& derniere) {
    for (CBoite* boite = &premiere; boite != &racine;) {
        if (!boite->pclGetSuivante()) {
            CBoiteConteneur* quitte = pclGetBoiteConteneur(boite->pclGetParent());
            if (quitte->role == ERoleConteneur::Cellule || quitte->role == ERoleConteneur::Ligne)
                AjouteBoiteEntiere(forme, *quitte);
            boite = quitte;
            continue;
        }
        boite = boite->pclGetSuivante();
        while (bEstAncetre(*boite, derniere)) boite = pclGetBoiteConteneur(boite)->pclGetPremiere();
        if (boite == &derniere) return;
        AjouteBoiteEntiere(forme, *boite);
    }
}

/// The stretches of a shaped text, from `x` on, that its characters from `debut` to `fin` cover. A cluster, such as a
/// letter and its accents, is covered whole when any of its characters is. The places where characters start cut the
/// text into cells of one cluster each, or of two where a cluster that reads from left to right, starting at the
/// cell's left, meets one that reads from right to left, starting at its right: their common edge is where neither
/// starts, and is looked for.
void AjouteTranchesDessin(std::vector<std::pair<double, double>>& tranches, const IAnalyseDessinTexte& dessin,
                          uint32_t debut, uint32_t fin, double x) {
    const auto bCouvert = [&](uint32_t i) { return i >= debut && i < fin; };
    const double largeur = std::max(dessin.GetTaille().largeur, 0.0);
    const uint32_t nombre = dessin.nGetNombreCaracteres();
    std::vector<double> places;
    double premiere = largeur, derniere = 0;
    for (uint32_t i = 0; i <= nombre; ++i) {
        places.push_back(std::clamp(dessin.dGetPositionX(i), 0.0, largeur));
        if (bCouvert(i)) {
            premiere = std::min(premiere, places.back());
            derniere = std::max(derniere, places.back());
        }
    }
    // The characters of a cluster all start where its first does: a range that begins after that first covers it.
    const auto bGrappeCouverte = [&](uint32_t premier) {
        if (premier >= nombre) return bCouvert(premier);
        uint32_t dernier = premier;
        while (dernier + 1 < nombre && places[dernier + 1] == places[premier]) ++dernier;
        return premier < fin && dernier >= debut;
    };
    std::vector<double> bords = places;
    bords.insert(bords.end(), {0, largeur});
    std::ranges::sort(bords);
    bords.erase(std::ranges::unique(bords).begin(), bords.end());
    // A covered cluster starts on an edge of its cell, so only the cells that reach from the first covered start to
    // the last are asked about: finding the character at a place may cost as much as the text is long, and a small
    // range in a long word stays cheap.
    const size_t cellule = std::ranges::lower_bound(bords, premiere) - bords.begin();
    for (size_t k = cellule > 0 ? cellule - 1 : 0; k + 1 < bords.size() && bords[k] <= derniere; ++k) {
        const double a = bords[k], b = bords[k + 1];
        if (b - a <= kTolerance) continue;
        // Near the place where a cluster starts, the character found is its first; near its other end, its last.
        const double pas = (b - a) / 1024;
        const STIndexTexte gauche = dessin.nGetIndexDepuisX(a + pas), droite = dessin.nGetIndexDepuisX(b - pas);
        if (gauche.apres || droite.apres || gauche.index == droite.index) {
            const auto [premier, dernier] = std::minmax(gauche.index, droite.index);
            if (premier < fin && dernier >= debut) tranches.emplace_back(x + a, x + b);
            continue;
        }
        const bool bGauche = bGrappeCouverte(gauche.index), bDroite = bGrappeCouverte(droite.index);
        if (!bGauche && !bDroite) continue;
        double frontiere = b;
        if (bGauche != bDroite) {
            // The characters of one cluster all come before those of the other, or all after them.
            const bool bAvant = gauche.index < droite.index;
            double bas = a, haut = b;
            for (int essai = 0; essai < 60 && haut - bas > kTolerance * kTolerance; ++essai) {
                const double milieu = (bas + haut) / 2;
                const uint32_t sous = dessin.nGetIndexDepuisX(milieu).index;
                ((bAvant ? sous < droite.index : sous >= gauche.index) ? bas : haut) = milieu;
            }
            frontiere = (bas + haut) / 2;
        }
        tranches.emplace_back(x + (bGauche ? a : frontiere), x + (bDroite ? b : frontiere));
    }
}

/// The stretches of a line's box that the characters from `debut` to `fin` cover, counted from the box's first
/// position, left to right in its own coordinates. A word in a script that runs from right to left has its first
/// character at its right end: what it covers lies between the places of its first and its last covered character,
/// whichever is on the left. A range that goes on past the box takes it to its right edge, the mark included.
std::vector<std::pair<double, double>> TranchesCouvertes(const CBoiteParagraphe& texte, uint32_t debut, uint32_t fin,
                                                         bool bJusquAuBord) {
    std::vector<std::pair<double, double>> tranches;
    const double bord = texte.GetRectangleAvecMarque().largeur;
    double x = 0;
    uint32_t premier = 0;
    for (const CSegmentLigne& segment : texte.segments) {
        if (debut < premier + segment.longueur && fin > premier) {
            const uint32_t dedans = std::max(debut, premier) - premier;
            const uint32_t jusqua = std::min(fin, premier + segment.longueur) - premier;
            if (dedans == 0 && jusqua == segment.longueur) {
                tranches.emplace_back(x, x + segment.dLargeur());
            } else {
                if (segment.dessin && segment.dessin->nGetNombreCaracteres() == segment.longueur) {
                    AjouteTranchesDessin(tranches, *segment.dessin, dedans, jusqua, x);
                } else {
                    // Where the drawn text and the positions do not match, what they cover lies between the places
                    // of the first and the last; a segment without one has them all at its start.
                    double gauche = x + (segment.dessin ? segment.dessin->dGetPositionX(dedans) : 0), droite = gauche;
                    for (uint32_t i = dedans + 1; i <= jusqua && segment.dessin; ++i) {
                        const double place = x + segment.dessin->dGetPositionX(i);
                        gauche = std::min(gauche, place);
                        droite = std::max(droite, place);
                    }
                    tranches.emplace_back(gauche, droite);
                }
                // What a tab or justification adds after it goes with its last character.
                if (jusqua == segment.longueur && segment.supplement > 0)
                    tranches.emplace_back(x + segment.dLargeurDessin(), x + segment.dLargeur());
            }
        }
        x += segment.dLargeur();
        premier += segment.longueur;
    }
    if (bJusquAuBord && x < bord) tranches.emplace_back(x, bord);
    for (auto& [gauche, droite] : tranches) droite = std::min(droite, bord);
    std::ranges::sort(tranches);
    return tranches;
}

/// The part of a box that a range covers. That of a drawing starts at its caret.
void AjoutePartieCouverte(STFormePlage& forme, const STBoiteSituee& situee, STEtendue plage) {
    const bool bJusquAuBord = plage.fin >= situee.etendue.fin;
    if (const CBoiteParagraphe* texte = pclGetBoiteParagraphe(situee.boite)) {
        const uint32_t premier = situee.etendue.debut;
        const uint32_t debut = std::max(plage.debut, premier) - premier;
        const uint32_t fin = std::min(plage.fin, situee.etendue.fin) - premier;
        const CRectF& cadre = texte->rectangle;
        for (const auto& [gauche, droite] : TranchesCouvertes(*texte, debut, fin, bJusquAuBord))
            AjouteRectangle(forme, *texte, {cadre.x + gauche, cadre.y, droite - gauche, cadre.hauteur});
        return;
    }
    CBoite& boite = *situee.boite;
    const CRectF debut =
        RectangleCurseurLocal(boite, std::max(plage.debut, situee.etendue.debut) - situee.etendue.debut);
    const double droite =
        bJusquAuBord ? boite.rectangle.dDroite() : RectangleCurseurLocal(boite, plage.fin - situee.etendue.debut).x;
    AjouteRectangle(forme, boite, Tranche(debut, debut.x, droite));
}

void AjouteFin(STFormePlage& forme, const STBoiteSituee& fin, STEtendue plage) {
    NoteAttaches(forme, *fin.boite);
    if (plage.fin > fin.etendue.debut && !pclGetBoiteLibelle(fin.boite)) {
        AjoutePartieCouverte(forme, fin, plage);
        forme.bBoitesEntieres = false;
    }
    const CBoiteConteneur* cellule = pclGetBoiteConteneur(fin.boite->pclGetParent());
    if (cellule->role == ERoleConteneur::Cellule && cellule->vnGetPosition() == plage.fin)
        AjouteRectangle(forme, *cellule, cellule->GetRectangleExterieur());
}

void AjouteOndulation(CPath& chemin, CPointF debut, CPointF fin) {
    const double longueur = std::hypot(fin.x - debut.x, fin.y - debut.y);
    if (!(longueur > 0 && longueur < kLongueurOndulationMax)) return;
    const CMatrice repere =
        CMatrice::Translation(debut.x, debut.y) * CMatrice::Rotation(std::atan2(fin.y - debut.y, fin.x - debut.x));
    std::vector<CPointF> points;
    CPointF sommet{0, kHauteurOndulation};
    for (; sommet.x < longueur; sommet = {sommet.x + kPasOndulation, kHauteurOndulation - sommet.y})
        points.push_back(repere.Transforme(sommet));
    // The last stroke stops short of its peak.
    const double manque = (sommet.x - longueur) / kPasOndulation;
    points.push_back(repere.Transforme({longueur, std::lerp(sommet.y, kHauteurOndulation - sommet.y, manque)}));
    chemin.AjoutePolyligne(points);
}

/// The innermost cell that holds a position, shown or not; null outside tables.
const CBoiteConteneur* pclCelluleDe(const CBoiteConteneur& conteneur, uint32_t position) {
    for (CBoite* boite = conteneur.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        const CBoiteConteneur* interieur = pclGetBoiteConteneur(boite);
        if (!interieur || interieur->bRepetition || interieur->bEstObjetDessin()) continue;
        const bool bCellule = interieur->role == ERoleConteneur::Cellule;
        if (bCellule && !(interieur->vnGetPosition() <= position && position < interieur->nGetPositionFin())) continue;
        if (const CBoiteConteneur* dedans = pclCelluleDe(*interieur, position)) return dedans;
        if (bCellule) return interieur;
    }
    return nullptr;
}

/// Hidden text has no box: a caret in it stands where the text shown after it begins, or, when nothing after it
/// shows on the page, such as after a hidden last paragraph, where the text shown before it ends. Both are looked for
/// in its cell first.
std::optional<std::pair<const STBoiteSituee*, uint32_t>> PlaceDansTexteMasque(const CHistoireAffichee& histoire,
                                                                              uint32_t position) {
    const CBoiteConteneur* cellule = pclCelluleDe(histoire.Racine(), position);
    std::vector<const STBoiteSituee*> voisines;
    for (const STBoiteSituee& situee : histoire.Boites())
        if (!cellule || bEstAncetre(*cellule, *situee.boite)) voisines.push_back(&situee);
    if (voisines.empty())
        for (const STBoiteSituee& situee : histoire.Boites()) voisines.push_back(&situee);
    if (voisines.empty()) return std::nullopt;
    const auto suivante = std::ranges::find_if(
        voisines, [&](const STBoiteSituee* candidate) { return candidate->etendue.debut > position; });
    if (suivante != voisines.end()) return std::pair{*suivante, (*suivante)->etendue.debut};
    const STBoiteSituee* derniere = *std::ranges::max_element(
        voisines, {}, [](const STBoiteSituee* candidate) { return candidate->etendue.debut; });
    // Before the mark that ends the last shown line.
    const CBoiteParagraphe* texte = pclGetBoiteParagraphe(derniere->boite);
    return std::pair{derniere, derniere->etendue.fin - (texte && texte->segments.back().bFinitParagraphe())};
}

}  // namespace

CRectF RectangleCurseur(const STBoiteSituee& situee, uint32_t position) {
    return situee.boite->RectangleVersPage(RectangleCurseurLocal(*situee.boite, position - situee.etendue.debut));
}

std::optional<STFormePlage> FormeCurseur(const CHistoireAffichee& histoire, uint32_t position, bool enFinDeLigne) {
    const STBoiteSituee* situee = histoire.pclLocalise(position, enFinDeLigne);
    if (!situee && histoire.Plage().bContient({position, position + 1})) {
        if (const auto place = PlaceDansTexteMasque(histoire, position)) std::tie(situee, position) = *place;
    }
    if (!situee) return std::nullopt;
    // Where text runs on from the page before, the end of the line is on that page. An empty line has its own.
    const CBoiteParagraphe* texte = pclGetBoiteParagraphe(situee->boite);
    if (enFinDeLigne && texte && position == histoire.Etendue().debut &&
        texte->position.decalage + texte->segments.front().debut > 0 &&
        texte->vnGetPositionDepuisX(kLargeurCurseur + texte->rectangle.largeur, false) > 0)
        return std::nullopt;
    STFormePlage forme{situee->boite};
    AjouteRectangle(forme, *situee->boite, RectangleCurseurLocal(*situee->boite, position - situee->etendue.debut));
    NoteAttaches(forme, *situee->boite);
    return forme;
}

std::optional<STFormePlage> FormePlage(const CHistoireAffichee& histoire, STEtendue plage) {
    const auto& boites = histoire.Boites();
    const auto couverte = [&](const STBoiteSituee& situee) { return situee.etendue.bChevauche(plage); };
    if (!histoire.Etendue().bChevauche(plage)) return std::nullopt;
    const auto premiere = std::ranges::find_if(boites, couverte);
    if (premiere == boites.end()) return std::nullopt;

    STFormePlage forme{premiere->boite};
    NoteAttaches(forme, *premiere->boite);
    const bool libelle = pclGetBoiteLibelle(premiere->boite);
    if (!libelle) AjoutePartieCouverte(forme, *premiere, plage);
    const bool objetSeul = plage == premiere->etendue && !libelle && !pclGetBoiteParagraphe(premiere->boite);
    if (objetSeul) return forme;

    const STBoiteSituee* derniere = histoire.pclLocalise(plage.fin);
    if (!derniere) derniere = &*std::find_if(boites.rbegin(), boites.rend(), couverte);
    if (derniere <= &*premiere) return forme;
    AjouteBoitesEntre(forme, histoire.Racine(), *premiere->boite, *derniere->boite);
    AjouteFin(forme, *derniere, plage);
    return forme;
}

CPath CheminOndule(const CHistoireAffichee& histoire, STEtendue plage) {
    CPath chemin;
    if (plage.bVide() || !histoire.Etendue().bChevauche(plage)) return chemin;
    CPointF debut, fin;
    const CBoite* conteneur = nullptr;
    for (const auto& [boite, etendue] : histoire.Boites()) {
        const CBoiteParagraphe* texte = pclGetBoiteParagraphe(boite);
        if (!texte || !etendue.bChevauche(plage)) continue;
        const CRectF& cadre = texte->rectangle;
        // From the leftmost to the rightmost covered letter, also in a word that reads from right to left; up to the
        // mark at most.
        const auto tranches = TranchesCouvertes(*texte, std::max(plage.debut, etendue.debut) - etendue.debut,
                                                std::min(plage.fin, etendue.fin) - etendue.debut, false);
        if (tranches.empty()) continue;
        const double gauche = tranches.front().first;
        const double plusADroite = std::ranges::max(tranches | std::views::values);
        const double droite = plage.fin < etendue.fin ? plusADroite : std::min(plusADroite, cadre.largeur);
        const double y = cadre.y + (cadre.hauteur + 2 * texte->ascension) / 3;
        const CPointF depart = texte->TransformePointVersPage({cadre.x + gauche, y});
        if (texte->pclGetParent() != conteneur || std::abs(depart.y - fin.y) > kTolerance) {
            AjouteOndulation(chemin, debut, fin);
            debut = depart;
            conteneur = texte->pclGetParent();
        }
        fin = texte->TransformePointVersPage({cadre.x + std::max(droite, gauche), y});
    }
    AjouteOndulation(chemin, debut, fin);
    return chemin;
}

}  // namespace zo
