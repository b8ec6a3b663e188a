// diagram/editor/guides/guide_manager.cpp: building the guides of a container, and choosing among them.
#include "diagram/editor/guides/guide_manager.h"

#include <algorithm>
#include <array>

#include "diagram/model/guide_object.h"

namespace zo {
namespace {

using namespace bord_guide;

/// What a query tells the container when it asks whether to walk its children for the excluded ones.
constexpr uint32_t kRaisonParcoursExclus = 30;

// The comparisons are strict, so rectangles that only share an edge do not overlap, and one of
// zero width or height overlaps nothing.
bool bSeChevauchent(const CXRect& a, const CXRect& b) {
    return std::max(a.gauche, b.gauche) < std::min(a.droite, b.droite) &&
           std::max(a.haut, b.haut) < std::min(a.bas, b.bas);
}

// Tests the three vertical bits together, so the middle of a width counts as vertical along with
// the left and right edges.
bool bVertical(uint32_t genre) {
    return (genre & kVerticaux) != 0;
}

/// The guides in reach of an edge at `debut`, `fin` or their middle.
std::vector<int32_t> CoordonneesAPortee(int32_t debut, int32_t fin, int32_t portee) {
    // With 100..110 and a reach of 3, the marks 100, 105 and 110 give 97..103, 102..108 and
    // 107..113: 21 values, of which 17 remain once 102, 103, 107 and 108 lose their doubles. A
    // coordinate left in twice would offer its guides twice, and each would count twice for its
    // side in `ChoisitGuides`.
    std::vector<int32_t> coordonnees;
    for (const int32_t repere : {debut, nMilieu(debut, fin), fin}) {
        for (int64_t d = -portee; d <= portee; ++d) coordonnees.push_back(nSomme(repere, d));
    }
    std::ranges::sort(coordonnees);
    coordonnees.erase(std::unique(coordonnees.begin(), coordonnees.end()), coordonnees.end());
    return coordonnees;
}

}  // namespace

// The list.

void CListeGuides::DessineListeGuides(IContexteDessinGuides& contexte) const {
    // The snapped rectangle is passed as a span of one element, which borrows the member only for
    // the length of the call.
    for (const auto& guide : m_guides) guide->vDessine(contexte, {&m_accroche, 1});
}

// Uses the same guides and the same rectangle as the drawing, so that what is repainted matches
// what was drawn.
void CListeGuides::EffaceListeGuides(IContexteDessinGuides& contexte) const {
    for (const auto& guide : m_guides) guide->vEfface(contexte, {&m_accroche, 1});
}

// Building.

bool CGestionnaireGuides::vbObjetSansGuidesInterieurs(const IObjetGuides* objet) const {
    // A null object counts as having none. In `ConstruitGuidesObjet` a true answer suppresses the
    // edges, outer margins and middles as well, not just the inner guides.
    return !objet || objet->vbSansGuidesInterieurs();
}

// Applies the offsets of the walk in progress. The sums are held within 32 bits, so a caller that
// needs exact edges asks `bTenu` first.
CXRect CGestionnaireGuides::DansLeRepere(const CXRect& r) const {
    return {nSomme(r.gauche, m_decalageX), nSomme(r.haut, m_decalageY), nSomme(r.droite, m_decalageX),
            nSomme(r.bas, m_decalageY)};
}

// True when each edge, both as given and after the walk's offset, stays strictly inside the 32-bit
// range with `marge` to spare on both sides. The limits themselves are refused, since a coordinate
// lying there may be one that was cut: 2147483640 passes with a margin of 6 but not with 7.
bool CGestionnaireGuides::bTenu(const CXRect& r, int64_t marge) const {
    const auto bDedans = [=](int64_t bord) { return bord - marge > INT32_MIN && bord + marge < INT32_MAX; };
    return std::ranges::all_of(std::array{r.gauche, r.droite},
                               [&](int64_t x) { return bDedans(x) && bDedans(x + m_decalageX); }) &&
           std::ranges::all_of(std::array{r.haut, r.bas},
                               [&](int64_t y) { return bDedans(y) && bDedans(y + m_decalageY); });
}

// The result depends on when it is called: the same object gives another rectangle once the walk
// has entered or left a container.
CXRect CGestionnaireGuides::GetRectangleObjet(const IObjetGuides& objet) const {
    return DansLeRepere(objet.vGetRectangleGuide());
}

// When the object has no such rectangle, the result is false and no offset is applied, so
// `rectangle` must not be used.
bool CGestionnaireGuides::bGetRectangleAccroche(const IObjetGuides& objet, CXRect& rectangle) const {
    if (!objet.vbGetRectangleAccroche(rectangle)) return false;
    rectangle = DansLeRepere(rectangle);
    return true;
}

// The dragged objects must be known before the build starts, because the walk skips those in
// `m_deplaces`. An object without a registered identifier is only notified and is not put in that
// set.
bool CGestionnaireGuides::AjouteObjetsGuides(std::span<const IObjetGuides* const> objets) {
    // A second call starts afresh, records included, so that no object counts twice in a spacing.
    m_horizontaux = {};
    // The whole structure is replaced at once: `partages` holds plain pointers to guides that
    // `tous` owns, and the positions by coordinate index `tous`, so none of them may outlive it.
    m_verticaux = {};
    m_enregistrements.clear();
    m_parGauche.clear();
    m_parHaut.clear();
    m_deplaces.clear();
    for (const IObjetGuides* objet : objets) {
        if (objet->vnGetIdentifiantGuide() == kIdentifiantGuideNonInscrit)
            objet->vObjetNonInscrit();
        else
            m_deplaces.insert(objet);
    }
    DefinitObjetReference(objets.empty() ? nullptr : objets.front());
    return true;
}

// The object is only compared. When it is the container itself nothing is built, and after the
// clearing in `AjouteObjetsGuides` no guides remain; a null object with a container present still
// builds them all.
void CGestionnaireGuides::DefinitObjetReference(const IObjetGuides* objet) {
    if (objet != m_conteneur) ConstruitGuidesConteneur(*m_conteneur);
}

void CGestionnaireGuides::ConstruitGuidesConteneur(const IObjetGuides& conteneur) {
    // The dragged objects lie in the frame of the container's children.
    const CXPoint origine = conteneur.vGetOrigineObjetsGuides();
    // Starting from minus the origin makes the offset zero once the walk adds the origin back.
    // With an origin at x = 30, the container's own rectangle is shifted by -30, its children by
    // 0, and the children of a group whose corner is at 5 by 5. Widening before the negation keeps
    // the lowest 32-bit value from overflowing.
    m_decalageX = -int64_t{origine.x};
    m_decalageY = -int64_t{origine.y};
    ConstruitGuidesConteneur(conteneur, false);
    m_decalageX = m_decalageY = 0;
}

void CGestionnaireGuides::ConstruitGuidesConteneur(const IObjetGuides& conteneur, bool bInterieursFaits) {
    // Cut down, its rectangle would leave out children that lie inside it.
    const bool bLimite = !vbObjetSansGuidesInterieurs(&conteneur) && bTenu(conteneur.vGetRectangleGuide(), 0);
    // Must run before the offsets change, as must the reading of `limite`: the container's
    // rectangle is given in its parent's frame, while its children are given in its own.
    if (bLimite && !bInterieursFaits) ConstruitGuidesInterieurs(conteneur);
    const CXRect limite = GetRectangleObjet(conteneur);

    const CXPoint origine = conteneur.vGetOrigineObjetsGuides();
    m_decalageX += origine.x;
    m_decalageY += origine.y;
    conteneur.vPourChaqueObjetGuide([&](const IObjetGuides& objet) {
        // Returning here also leaves out everything the object holds, so the contents of a dragged
        // group give no guides either.
        if ((bLimite && !bSeChevauchent(GetRectangleObjet(objet), limite)) || m_deplaces.contains(&objet)) return;
        // An object that gives no guides itself is still entered below, since what it holds may
        // give some.
        const bool bGuides = !objet.vbSansGuides();
        if (bGuides) ConstruitGuidesObjet(objet);
        // What a group holds gives guides too. Its own inner ones are made already: made again, each would be drawn
        // twice and would count twice for its side when a tie is broken. Its children lie from its corner, which 32
        // bits may have cut.
        const CXPoint coin = objet.vGetOrigineObjetsGuides();
        // The corner is tested as a rectangle of no size; its shifted position is the offset that
        // the next level will use.
        if (objet.vbContientObjets() && bTenu({coin.x, coin.y, coin.x, coin.y}, 0))
            ConstruitGuidesConteneur(objet, bGuides);
    });
    // Taking the origin off again restores the caller's frame, on which the remaining siblings of
    // this container depend.
    m_decalageX -= origine.x;
    m_decalageY -= origine.y;
}

void CGestionnaireGuides::ConstruitGuidesObjet(const IObjetGuides& objet) {
    const int32_t mh = m_marges.exterieureHorizontale, mv = m_marges.exterieureVerticale;
    // The check comes before all the sums below, so no edge or margin coordinate is cut. The zero
    // in the maximum keeps negative margins from loosening it.
    if (vbObjetSansGuidesInterieurs(&objet) || !bTenu(objet.vGetRectangleGuide(), std::max({0, mh, mv}))) return;
    ConstruitGuidesInterieurs(objet);

    const CXRect r = GetRectangleObjet(objet);
    // One record is shared by the edges, outer margins and middles of the object. It keeps the
    // rectangle as it is now, so later moves of the object do not show until the guides are built
    // again.
    const auto enregistrement = Cree<const CEnregistrementObjetGuide>(&objet, r, mh, mv);
    AjouteGuideBord(enregistrement, r.haut, kHaut);
    AjouteGuideBord(enregistrement, r.bas, kBas);
    AjouteGuideBord(enregistrement, r.gauche, kGauche);
    AjouteGuideBord(enregistrement, r.droite, kDroite);
    // Outer margins lie away from the object: with a top at 100, a bottom at 150 and a margin of
    // 10, the guides are at 90 and 160.
    AjouteGuideMarge(enregistrement, nSomme(r.haut, -int64_t{mv}), kHaut);
    AjouteGuideMarge(enregistrement, nSomme(r.bas, mv), kBas);
    AjouteGuideMarge(enregistrement, nSomme(r.gauche, -int64_t{mh}), kGauche);
    AjouteGuideMarge(enregistrement, nSomme(r.droite, mh), kDroite);
    AjouteGuidesCentres(enregistrement, r, mh, mv);
    // Equal spacing is sought among these records only; those made for inner guides are not added.
    m_enregistrements.push_back(enregistrement);
    // Emptying the sorted lists makes the next query sort again and remake the spacing guides with
    // the new object.
    m_parGauche.clear();
    m_parHaut.clear();
}

void CGestionnaireGuides::ConstruitGuidesInterieurs(const IObjetGuides& objet) {
    CXRect r;
    if (!bGetRectangleAccroche(objet, r)) return;
    int64_t gauche = m_marges.interieureHorizontale, droite = gauche;
    int64_t haut = m_marges.interieureVerticale, bas = haut;
    // For the container, a reference rectangle that is not all zero replaces the margins, and the
    // guides then fall on its edges: with a container of 0..1000 and a reference of 100..900, both
    // side margins become 100 and the lines lie at 100 and 900.
    if (&objet == m_conteneur && m_reference != CXRect{}) {
        gauche = int64_t{m_reference.gauche} - r.gauche;
        droite = int64_t{r.droite} - m_reference.droite;
        haut = int64_t{m_reference.haut} - r.haut;
        bas = int64_t{r.bas} - m_reference.bas;
    }
    // Margins that meet or cross leave no room: a width of 40 with 20 on each side gives nothing.
    // Failing on one axis drops the inner guides of both, and the middle too.
    if (int64_t{r.droite} - r.gauche <= gauche + droite || int64_t{r.bas} - r.haut <= haut + bas) return;

    const auto enregistrement =
        Cree<const CEnregistrementObjetGuide>(&objet, r, m_marges.exterieureHorizontale, m_marges.exterieureVerticale);
    const auto ajoute = [&](uint32_t genre, int64_t coordonnee) {
        // Inner guides are not shared between objects, because each holds only along its own
        // object's extent.
        const auto guide = Cree<CGuideMarge>(genre, nSomme(coordonnee, 0), false);
        const auto [debut, fin] = bVertical(genre) ? std::pair{r.haut, r.bas} : std::pair{r.gauche, r.droite};
        guide->SetEtendue(debut, fin);
        guide->AjouteObjet(enregistrement);
        AjouteGuideInterieur(guide, &objet, debut, fin);
    };
    ajoute(kHaut, r.haut + haut);
    ajoute(kBas, r.bas - bas);
    ajoute(kGauche, r.gauche + gauche);
    ajoute(kDroite, r.droite - droite);
    // `kSansMilieu` in the place of the horizontal margin leaves out the line through the middle
    // of the height. The remaining one is a shared guide with no limit along its line.
    AjouteGuidesCentres(enregistrement, r, kSansMilieu, m_marges.exterieureVerticale);
}

void CGestionnaireGuides::AjouteGuideBord(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre) {
    AjouteGuidePartage<CGuideBord>(objet, coordonnee, genre);
}

void CGestionnaireGuides::AjouteGuideMarge(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre) {
    // The last argument makes it an outer margin, which has the same type as an edge.
    AjouteGuidePartage<CGuideMarge>(objet, coordonnee, genre, true);
}

void CGestionnaireGuides::AjouteGuideCentre(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre) {
    AjouteGuidePartage<CGuideCentre>(objet, coordonnee, genre);
}

void CGestionnaireGuides::AjouteGuidesCentres(const RefEnregistrement& objet, const CXRect& r, int32_t margeHorizontale,
                                              int32_t margeVerticale) {
    // The margins serve only as switches here, and their size has no effect on the line's place.
    if (margeHorizontale != kSansMilieu) AjouteGuideCentre(objet, nMilieu(r.haut, r.bas), kMilieuHauteur);
    if (margeVerticale != kSansMilieu) AjouteGuideCentre(objet, nMilieu(r.gauche, r.droite), kMilieuLargeur);
}

template <class Guide, class... Arguments>
void CGestionnaireGuides::AjouteGuidePartage(const RefEnregistrement& objet, int32_t coordonnee, uint32_t genre,
                                             Arguments... arguments) {
    // Objects at the same coordinate share a guide of the same type and purpose, which keeps its first kind.
    const auto guide = Cree<Guide>(genre, coordonnee, arguments...);
    // The coordinate fills the upper half; the type and the gap flag fill the lower. At one
    // coordinate an edge ends in 2, an outer margin in 3 and a middle in 16, so they stay apart,
    // while one object's left edge and another's right edge share a guide.
    const uint64_t cle = uint64_t{uint32_t(coordonnee)} << 32 | guide->nGetType() << 1 | guide->vbEspacement();
    // A new key starts as a null pointer, filled below through this reference. When the key is
    // already there, the guide just made served only to compute it and is dropped.
    CGuideAlignement*& partage = Guides(bVertical(genre)).partages[cle];
    if (!partage) {
        partage = guide.get();
        AjouteGuide(guide, objet->objet);
    }
    // Runs for the first object too, so `vGuideCree` sees a shared guide before it holds any
    // object.
    partage->AjouteObjet(objet);
}

void CGestionnaireGuides::AjouteGuide(Ref<CGuideAlignement> guide, const IObjetGuides* objet) {
    vGuideCree(*guide, objet, guide->nGetGenre());
    STGuides& guides = Guides(guide->vbVertical());
    // The position is the size before the guide is appended, so this line must come before the
    // `push_back` that moves the guide away.
    guides.parCoordonnee[guide->nGetCoordonnee()].push_back(static_cast<uint32_t>(guides.tous.size()));
    guides.tous.push_back(std::move(guide));
}

void CGestionnaireGuides::AjouteGuideInterieur(Ref<CGuideAlignement> guide, const IObjetGuides* objet, int32_t debut,
                                               int32_t fin) {
    vGuideCree(*guide, objet, guide->nGetGenre());
    STGuides& guides = Guides(guide->vbVertical());
    // Kept apart from `parCoordonnee`, so that a query can leave out those whose extent it does
    // not reach.
    STInterieurs& ligne = guides.interieursParCoordonnee[guide->nGetCoordonnee()];
    ligne.etendues.push_back({debut, fin, static_cast<uint32_t>(guides.tous.size())});
    // Sorting waits for the next query on this line, so adding many guides does not sort each
    // time.
    ligne.bTriees = false;
    guides.tous.push_back(std::move(guide));
}

void CGestionnaireGuides::InterieursAtteints(STInterieurs& ligne, int32_t debut, int32_t fin,
                                             std::vector<uint32_t>& positions) {
    auto& etendues = ligne.etendues;
    if (!ligne.bTriees) {
        // After the sort, `finsMax[i]` is the latest end among the extents 0 to i, which lets the
        // search below stop early.
        std::ranges::stable_sort(etendues, {}, &STInterieurs::STEtendue::debut);
        ligne.finsMax.clear();
        for (const auto& etendue : etendues)
            ligne.finsMax.push_back(std::max(etendue.fin, ligne.finsMax.empty() ? INT32_MIN : ligne.finsMax.back()));
        ligne.bTriees = true;
    }
    // Those that start no later than the rectangle's end, back to where none before ends as late as its start.
    for (auto i =
             size_t(std::ranges::upper_bound(etendues, fin, {}, &STInterieurs::STEtendue::debut) - etendues.begin());
         i > 0 && ligne.finsMax[i - 1] >= debut; --i) {
        // With extents 0..10, 20..30 and 40..50 and a rectangle of 35..45, the last is taken and
        // the walk stops at the second, as nothing up to there ends later than 30. Touching at an
        // end counts. Positions come out in falling order of start, so the caller sorts them.
        if (etendues[i - 1].fin >= debut) positions.push_back(etendues[i - 1].position);
    }
}

// The query.

const CGestionnaireGuides::Objets& CGestionnaireGuides::Exclus() {
    // The walk is done only when the query container changes; until then the same set is returned.
    if (m_conteneurRequete == m_exclusDe) return m_exclus;
    m_exclusDe = m_conteneurRequete;
    // Read before the clearing, because going from some excluded objects to none must also remake
    // the spacing guides.
    const bool bAvant = !m_exclus.empty();
    m_exclus.clear();
    const std::function<void(const IObjetGuides&, bool)> parcourt = [&](const IObjetGuides& conteneur, bool bExclu) {
        conteneur.vPourChaqueObjetGuide([&](const IObjetGuides& objet) {
            if (bExclu) m_exclus.insert(&objet);
            // Exclusion passes down to all descendants, but the object that asks for it is not
            // itself excluded by its own answer.
            if (objet.vbContientObjets()) parcourt(objet, bExclu || objet.vbExclutDescendants());
        });
    };
    if (m_conteneurRequete && !m_conteneurRequete->vnSansParcours(kRaisonParcoursExclus))
        parcourt(*m_conteneurRequete, false);
    // The spacing guides are made again without them.
    if (bAvant || !m_exclus.empty()) ++m_nGenerationExclus;
    return m_exclus;
}

bool CGestionnaireGuides::bAjusteRectangle(CXRect& rectangle, ListeGuides* liste) {
    return bAjuste(rectangle, kTous, Exclus(), liste);
}

// Leaves only the edges in `bords` free and excludes no object, unlike `bAjusteRectangle`.
bool CGestionnaireGuides::bAjusteRectangleTypes(CXRect& rectangle, uint32_t bords, ListeGuides* liste) {
    static const Objets kAucun;
    return bAjuste(rectangle, bords, kAucun, liste);
}

bool CGestionnaireGuides::bAjuste(CXRect& rectangle, uint32_t bords, const Objets& exclus, ListeGuides* liste) {
    std::vector<Ref<CGuideAlignement>> resultat;
    // Works on a copy, so when nothing snaps both `rectangle` and `liste` are left as they were.
    CXRect r = rectangle;
    for (const bool bVerticaux : {false, true}) {
        if (!(bords & (bVerticaux ? kVerticaux : kHorizontaux))) continue;
        // The horizontal guides go first, so the vertical ones are sought with the rectangle
        // already moved in height, which decides the inner guides it reaches.
        ChoisitGuides(resultat, r, Candidats(bVerticaux, r, exclus), AjouteGuidesEspacement(bVerticaux, exclus), bords);
    }
    if (resultat.empty()) return false;
    // Any stable order will do; this one draws the horizontal guides first, each axis in the order of the lines.
    std::ranges::stable_sort(resultat, {}, [](const auto& guide) {
        return std::pair{guide->vbVertical(), guide->nGetCoordonnee()};
    });
    // Must come before the assignment below, as the list receives both the snapped rectangle and
    // the original one.
    if (liste) liste->emplace(std::move(resultat), r, rectangle);
    rectangle = r;
    return true;
}

std::vector<CGuideAlignement*> CGestionnaireGuides::Candidats(bool bVerticaux, const CXRect& rectangle,
                                                              const Objets& exclus) {
    // Their order only decides the order in which the chosen ones are drawn: those at the same distance on the same
    // side all move the rectangle alike.
    STGuides& guides = Guides(bVerticaux);
    const auto bExclu = [&](const RefEnregistrement& objet) { return exclus.contains(objet->objet); };
    std::vector<CGuideAlignement*> candidats;
    const int32_t debut = bVerticaux ? rectangle.gauche : rectangle.haut;
    const int32_t fin = bVerticaux ? rectangle.droite : rectangle.bas;
    // An inner guide that the rectangle does not reach along its line cannot snap it.
    const int32_t debutLong = bVerticaux ? rectangle.haut : rectangle.gauche;
    const int32_t finLong = bVerticaux ? rectangle.bas : rectangle.droite;
    std::vector<uint32_t> positions;
    // Looking up each coordinate in reach makes the cost follow the snap distance rather than the
    // number of guides.
    for (const int32_t coordonnee : CoordonneesAPortee(debut, fin, m_nDistanceAccroche)) {
        positions.clear();
        if (const auto ligne = guides.parCoordonnee.find(coordonnee); ligne != guides.parCoordonnee.end())
            positions = ligne->second;
        if (const auto ligne = guides.interieursParCoordonnee.find(coordonnee);
            ligne != guides.interieursParCoordonnee.end()) {
            InterieursAtteints(ligne->second, debutLong, finLong, positions);
            // Puts shared and inner guides together in the order in which they were made.
            std::ranges::sort(positions);
        }
        for (const uint32_t position : positions) {
            CGuideAlignement* guide = guides.tous[position].get();
            // One excluded object is enough to reject a shared guide, even if others on it are not
            // excluded.
            if (exclus.empty() || std::ranges::none_of(guide->Objets(), bExclu)) candidats.push_back(guide);
        }
    }
    return candidats;
}

CGuideEspacement* CGestionnaireGuides::AjouteGuidesEspacement(bool bVerticaux, const Objets& exclus) {
    if (!m_bActif) return nullptr;
    Enregistrements& tries = bVerticaux ? m_parGauche : m_parHaut;
    STGuides& guides = Guides(bVerticaux);
    // Queries that exclude nothing use generation 0, so they do not reuse a spacing guide made
    // without some objects.
    const uint32_t generation = exclus.empty() ? 0 : m_nGenerationExclus;
    if (tries.empty() || !guides.espacement || guides.nGenerationExclus != generation) {
        tries = m_enregistrements;
        std::ranges::stable_sort(
            tries, {}, [&](const auto& objet) { return bVerticaux ? objet->rectangle.gauche : objet->rectangle.haut; });
        Enregistrements restent;
        std::ranges::copy_if(tries, back_inserter(restent),
                             [&](const auto& objet) { return !exclus.contains(objet->objet); });
        // A gap needs two objects, so with fewer there is no spacing guide and null is returned.
        // The kind given here only sets the axis.
        guides.espacement = restent.size() >= 2 ? Cree<CGuideEspacement>(bVerticaux ? kGauche : kHaut,
                                                                         std::move(restent), m_nDistanceAccroche)
                                                : nullptr;
        guides.nGenerationExclus = generation;
    }
    return guides.espacement.get();
}

void CGestionnaireGuides::ChoisitGuides(std::vector<Ref<CGuideAlignement>>& resultat, CXRect& rectangle,
                                        const std::vector<CGuideAlignement*>& candidats, CGuideEspacement* espacement,
                                        uint32_t bords) {
    // One more than the reach, so that a guide exactly at the limit is still taken.
    int64_t meilleure = int64_t{m_nDistanceAccroche} + 1;
    std::vector<Ref<CGuideAlignement>> negatifs, positifs;
    const auto considere = [&](CGuideAlignement& guide) {
        const int32_t d = guide.vnDistance(rectangle, nMasqueTypes(), bords);
        const int64_t distance = std::abs(int64_t{d});
        // A guide as near as the best so far is kept; only a farther one is refused.
        if (d == kSansAccroche || distance > m_nDistanceAccroche || distance > meilleure) return;
        // With a reach of 5 and distances 4, -3, 3, -3, the 4 is dropped at the first -3, leaving
        // two negative guides against one positive, and the rectangle moves by -3.
        if (distance < meilleure) {
            meilleure = distance;
            negatifs.clear();
            positifs.clear();
        }
        // A distance of 0 counts as positive. A guide with nothing to show is not added, though
        // its distance has already become the best.
        if (Ref<CGuideAlignement> montre = guide.vpclResultat()) (d < 0 ? negatifs : positifs).push_back(montre);
    };
    for (CGuideAlignement* guide : candidats) considere(*guide);
    // Asked last, it need not look further than the guides already found.
    if (espacement) {
        // When nothing was found, `meilleure` is still one past the reach, hence the minimum. The
        // reach must be set before the guide is asked.
        espacement->SetPortee(static_cast<int32_t>(std::min<int64_t>(meilleure, m_nDistanceAccroche)));
        considere(*espacement);
    }
    if (negatifs.empty() && positifs.empty()) return;
    // The side with more guides wins, the positive one on a tie; its first guide fixes the position.
    const auto& choisis = negatifs.size() > positifs.size() ? negatifs : positifs;
    // One adjustment is enough: the chosen guides share the same signed distance, so moving to the
    // first reaches them all, and all are shown.
    choisis.front()->vAjuste(rectangle, bords);
    resultat.insert(resultat.end(), choisis.begin(), choisis.end());
}

}  // namespace zo
