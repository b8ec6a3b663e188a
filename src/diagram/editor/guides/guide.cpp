// diagram/editor/guides/guide.cpp: the distances and the drawing of each kind of guide.
#include "diagram/editor/guides/guide.h"

#include <algorithm>
#include <functional>
#include <string>

#include "abi/painting/log_font.h"
#include "abi/painting/painter.h"
#include "diagram/editor/guides/drawing_context.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "platform/mul_div.h"

namespace zo {
namespace {

using namespace bord_guide;

// Measures how far a dragged rectangle lies from each kind of guide, moves it by that distance,
// and paints or repaints the guide. Distances are signed, so that adding one to an edge puts the
// edge on the line, and `kSansAccroche` stands for no match. The kinds share the base's coordinate
// and the extent of its objects across the axis. Drawing maps diagram units to the screen and
// needs a painter; erasing only invalidates diagram rectangles. Both work out their geometry from
// the moved rectangles they are given, so erasing must receive those that were drawn.
constexpr CCouleur kCouleurGuide = 0x0080FF;
constexpr CCouleur kCouleurCote = 0x0040FF;
constexpr uint8_t kOpaciteBande = 48;
/// Where a dimension line crosses what its two rectangles have in common.
constexpr double kPositionCote = 0.6;

// In pixels at 96 dots per inch, whatever the zoom.
constexpr int32_t kDemiMarque = 2;
constexpr int32_t kRetraitEtiquette = 3, kPlaceEtiquette = 50, kHauteurMinEtiquette = 6;
constexpr int32_t kHauteurPolice = 9;

// What erasing adds around a drawing: line widths for a line, diagram units for a band.
constexpr uint32_t kDebordLigne = 4;
// These must stay at least as large as what drawing adds: a margin band is painted one unit beyond
// its edges and erased two beyond.
constexpr int64_t kDebordBande = 2, kDebordCote = 2;

// Scales by the dots per inch alone: a size of 50 stays 50 at 96 and becomes 75 at 144.
int32_t nPixels(const IContexteDessinGuides& contexte, int32_t taille) {
    return MulDiv(taille, contexte.vnGetPointsParPouce(), kUnitesParPouce);
}

CStylo StyloGuide(const IContexteDessinGuides& contexte, CCouleur couleur, EStyleTrait style) {
    CStylo stylo = CStylo::Plein(couleur, contexte.vnEpaisseurTrait(), contexte.vnGetOpacite());
    stylo.style = style;
    return stylo;
}

void DessineLigne(const IContexteDessinGuides& contexte, IPeintre& peintre, const CStylo& stylo, CXPoint a, CXPoint b) {
    peintre.vDessineLigne(stylo, contexte.vPointVersEcran(a.x, a.y), contexte.vPointVersEcran(b.x, b.y));
}

/// An x around a point.
void DessineMarque(const IContexteDessinGuides& contexte, IPeintre& peintre, CCouleur couleur, CXPoint point) {
    const CStylo stylo = StyloGuide(contexte, couleur, EStyleTrait::Plein);
    const CXPoint p = contexte.vPointVersEcran(point.x, point.y);
    // The arms are added after the point is mapped, so the cross keeps its size at any zoom: at 96
    // dots per inch it runs from 2 pixels before the point to 2 after.
    const int32_t h = nPixels(contexte, kDemiMarque);
    peintre.vDessineLigne(stylo, {p.x - h, p.y - h}, {p.x + h, p.y + h});
    peintre.vDessineLigne(stylo, {p.x - h, p.y + h}, {p.x + h, p.y - h});
}

Ref<IPolice> piPoliceEtiquette(const IContexteDessinGuides& contexte, IPeintre& peintre) {
    constexpr uint8_t kQualiteLissee = 5, kFamilleSansEmpattement = 0x20;
    // A negative height asks for the height of the characters, not of the line cell, as is usual
    // for a `LOGFONTW`.
    LOGFONTW logique{.lfHeight = nPixels(contexte, -kHauteurPolice),
                     .lfWeight = kGraisseNormale,
                     .lfQuality = kQualiteLissee,
                     .lfPitchAndFamily = kFamilleSansEmpattement};
    logique.SetNom(u"Segoe UI");
    CDescPolice description;
    description.DepuisLogFont(logique);
    Ref<IPolice> police = piCreePolice(peintre);
    DecritPolice(*police, description);
    return police;
}

/// Above a level line from `a` to `b`, or beside an upright one.
void DessineEtiquette(const IContexteDessinGuides& contexte, IPeintre& peintre, const IPolice& police,
                      std::u16string_view texte, CXPoint a, CXPoint b, bool bAuDessus) {
    const int32_t retrait = nPixels(contexte, kRetraitEtiquette), place = nPixels(contexte, kPlaceEtiquette);
    const bool bDebout = !bAuDessus;
    // At 96 dots per inch the label of a level line fills from 50 to 3 pixels above it; that of an
    // upright one starts 3 pixels to its right, ends 50 to its right, and is as high as the line
    // is long.
    const CXRect etiquette =
        bDebout ? CXRect{a.x + retrait, a.y, b.x + place, b.y} : CXRect{a.x, a.y - place, b.x, b.y - retrait};
    // In practice this drops labels beside short upright lines, since the box above a level line
    // takes its height from the constants, 47 pixels at 96 dots per inch.
    if (etiquette.bas - etiquette.haut <= nPixels(contexte, kHauteurMinEtiquette)) return;
    // Text above a level line sits at the bottom of its tall box, next to the line; text beside an
    // upright one is centred along it.
    const CFormatTexte format{.alignementVertical = bDebout ? EAlignementTexte::Centre : EAlignementTexte::Fin};
    peintre.vDessineTextePNT(texte, police, {kCouleurCote}, &format, EnReels(etiquette));
}

}  // namespace

// Adds in 64 bits and clamps, so that coordinates near the limits saturate instead of wrapping:
// `INT32_MAX` plus 1 stays `INT32_MAX`. Callers widen an operand before negating it, because
// `-INT32_MIN` does not fit in 32 bits.
int32_t nSomme(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Half the length is cut towards zero, so 10 and 15 give 12. The length is taken in 64 bits
// because the two ends may lie further apart than an `int32_t` holds.
int32_t nMilieu(int32_t debut, int32_t fin) {
    return nSomme(debut, (int64_t{fin} - debut) / 2);
}

// The base.

void CGuideAlignement::vAjuste(CXRect& rectangle, uint32_t bords) {
    // By the distance that chose the guide, whatever its family: moved by the nearer of its edges, a rectangle that
    // snapped by its middle would put an edge on the line instead, further away than any guide reaches, and one that
    // snapped one margin off would go by its other edge when it is narrower than the margin.
    const int32_t d = vnDistance(rectangle, type_guide::kTous, bords);
    // The sentinel is no distance; added to the edges, it would displace the rectangle.
    if (d == kSansAccroche) return;
    int32_t& debut = vbVertical() ? rectangle.gauche : rectangle.haut;
    int32_t& fin = vbVertical() ? rectangle.droite : rectangle.bas;
    // With both edges in `bords` the rectangle moves and keeps its size; with one, only that edge
    // moves and the rectangle is resized.
    if (bords & nBordDebut()) debut = nSomme(debut, d);
    if (bords & nBordFin()) fin = nSomme(fin, d);
}

// With the line at 100 and a rectangle from 90 to 130, the start is 10 short and the end 30 past,
// so the answer is 10. Without either edge of this axis in `bords` there is no match.
int32_t CGuideAlignement::nDistanceBord(const CXRect& rectangle, uint32_t bords) const {
    int32_t distance = kSansAccroche;
    if (bords & nBordDebut()) distance = nSomme(m_nCoordonnee, -int64_t{nDebut(rectangle)});
    if (bords & nBordFin()) {
        const int32_t fin = nSomme(m_nCoordonnee, -int64_t{nFin(rectangle)});
        // The comparison is strict, so at equal distances the start wins: a rectangle from 90 to
        // 110 around a line at 100 answers 10, not -10.
        if (distance == kSansAccroche || std::abs(int64_t{fin}) < std::abs(int64_t{distance})) distance = fin;
    }
    return distance;
}

int32_t CGuideAlignement::nDistanceExterieure(const CXRect& rectangle, uint32_t bords) const {
    // A guide before the object takes the rectangle's end, one after it the rectangle's start.
    if ((m_nGenre & (kHaut | kGauche)) && (bords & nBordFin())) return nSomme(m_nCoordonnee, -int64_t{nFin(rectangle)});
    if ((m_nGenre & (kBas | kDroite)) && (bords & nBordDebut()))
        return nSomme(m_nCoordonnee, -int64_t{nDebut(rectangle)});
    return kSansAccroche;
}

void CGuideAlignement::AjouteObjet(RefEnregistrement objet) {
    const CXRect& r = objet->rectangle;
    // Kept up to date as objects are added, so that `Etendue` need not walk them at each paint.
    m_etendueObjets = {std::min(m_etendueObjets.first, nDebutLong(r)), std::max(m_etendueObjets.second, nFinLong(r))};
    m_objets.push_back(std::move(objet));
}

// Widens a copy, so that where the rectangles were dragged earlier never stays in the objects' own
// extent.
std::pair<int32_t, int32_t> CGuideAlignement::Etendue(std::span<const CXRect> deplaces) const {
    std::pair etendue = m_etendueObjets;
    for (const CXRect& r : deplaces)
        etendue = {std::min(etendue.first, nDebutLong(r)), std::max(etendue.second, nFinLong(r))};
    return etendue;
}

// `debut` and `fin` run along the guide's axis and `etendue` across it. They come in 64 bits so
// that callers can add a border before the clamping here.
CXRect CGuideAlignement::Rectangle(int64_t debut, int64_t fin, std::pair<int32_t, int32_t> etendue) const {
    const int32_t d = nSomme(debut, 0), f = nSomme(fin, 0);
    return vbVertical() ? CXRect{d, etendue.first, f, etendue.second} : CXRect{etendue.first, d, etendue.second, f};
}

// Edges and middles.

int32_t CGuideBord::vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) {
    return (m_nType & types) ? nDistanceBord(rectangle, bords) : kSansAccroche;
}

void CGuideBord::vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    IPeintre* peintre = contexte.vpiGetPeintre();
    if (!peintre) return;
    // The last pixel of a rectangle is the one before its end.
    const int32_t ligne = m_nCoordonnee - ((m_nGenre & (kDroite | kBas)) ? 1 : 0);
    const auto marques = [&](const CXRect& r) {
        // Each rectangle gets a cross at both ends of its side on the line; the end is exclusive,
        // hence the 1 taken off.
        for (const int32_t bout : {nDebutLong(r), nFinLong(r) - 1})
            DessineMarque(contexte, *peintre, kCouleurGuide, Point(ligne, bout));
    };
    std::ranges::for_each(deplaces, marques);
    for (const auto& objet : m_objets) marques(objet->rectangle);
    const auto [debut, fin] = Etendue(deplaces);
    DessineLigne(contexte, *peintre, StyloGuide(contexte, kCouleurGuide, veGetStyle()), Point(ligne, debut),
                 Point(ligne, fin));
}

void CGuideBord::vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    // In the editor's context a cross reaches 2 pixels around a line that may be drawn one before
    // the coordinate, 3 in all, which these 4 cover.
    const int64_t w = contexte.vnLongueurDiagramme(kDebordLigne * contexte.vnEpaisseurTrait());
    const auto [debut, fin] = Etendue(deplaces);
    contexte.vInvalideRectangle(Rectangle(m_nCoordonnee - w, m_nCoordonnee + w, {nSomme(debut, -w), nSomme(fin, w)}));
}

int32_t CGuideCentre::vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) {
    if (!(m_nType & types)) return kSansAccroche;
    const int32_t bord = nDistanceBord(rectangle, bords);
    const uint32_t lesDeux = nBordDebut() | nBordFin();
    // With a single edge being dragged, moving it by a distance shifts the middle by only half of
    // that, so the middle would miss the line; only the edge counts then.
    if ((bords & lesDeux) != lesDeux) return bord;
    const int32_t milieu = nSomme(m_nCoordonnee, -int64_t{nMilieu(nDebut(rectangle), nFin(rectangle))});
    // The middle wins a tie. With the line at 100 and a rectangle from 80 to 110, the nearer edge
    // answers -10 and the middle, at 95, answers 5, which is kept.
    return std::abs(int64_t{bord}) >= std::abs(int64_t{milieu}) ? milieu : bord;
}

// Margins.

int32_t CGuideMarge::vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) {
    if (!(m_nType & types)) return kSansAccroche;
    if (m_bExterieur) return nDistanceExterieure(rectangle, bords);
    // An inner margin only attracts a rectangle that meets its extent across the axis, touching
    // being enough: for an extent from 100 to 200, one that ends at 100 still counts and one that
    // ends at 99 does not.
    if (nFinLong(rectangle) < m_nDebutEtendue || nDebutLong(rectangle) > m_nFinEtendue) return kSansAccroche;
    // An inner margin takes the rectangle's edge on its own side, a left margin the left edge, and
    // only if that edge is being dragged. Outer margins pair opposite edges instead.
    const uint32_t bord = m_nGenre & bords;
    if (bord & (kHaut | kGauche)) return nSomme(m_nCoordonnee, -int64_t{nDebut(rectangle)});
    if (bord & (kBas | kDroite)) return nSomme(m_nCoordonnee, -int64_t{nFin(rectangle)});
    return kSansAccroche;
}

// The edge of the object that the margin is measured from. It reads the first object, so callers
// must first check that there is one.
int32_t CGuideMarge::nBordObjet() const {
    const CXRect& objet = m_objets.front()->rectangle;
    return (m_nGenre & (kHaut | kGauche)) ? nDebut(objet) : nFin(objet);
}

void CGuideMarge::vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    IPeintre* peintre = contexte.vpiGetPeintre();
    if (!peintre || m_objets.empty()) return;
    const int32_t bord = nBordObjet();
    // The band fills the space between the object's edge and the line, whichever comes first, plus
    // one unit on each side: an edge at 100 and a line at 92 give 91 to 101.
    const CXRect bande = Rectangle(int64_t{std::min(bord, m_nCoordonnee)} - 1,
                                   int64_t{std::max(bord, m_nCoordonnee)} + 1, Etendue(deplaces));
    const CBrosse brosse(kCouleurGuide, contexte.vnAppliqueOpacite(kOpaciteBande));
    peintre->vRemplitRectangle(brosse, nullptr, contexte.vRectangleVersEcran(bande));
}

void CGuideMarge::vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    if (m_objets.empty()) return;
    const int64_t bord = nBordObjet(), ligne = m_nCoordonnee;
    const auto [debut, fin] = Etendue(deplaces);
    contexte.vInvalideRectangle(Rectangle(std::min(ligne, bord) - kDebordBande, std::max(ligne, bord) + kDebordBande,
                                          {nSomme(debut, -kDebordBande), nSomme(fin, kDebordBande)}));
}

// Equal spacing.

CGuideEspacementTrouve::CGuideEspacementTrouve(uint32_t genre, int32_t coordonnee, RefEnregistrement voisin,
                                               int32_t ecart, std::vector<STEcart> ecarts)
    : CGuideAlignement(genre, type_guide::kBord, coordonnee), m_nEcart(ecart), m_ecarts(std::move(ecarts)) {
    AjouteObjet(std::move(voisin));
}

uintptr_t CGuideEspacementTrouve::vpCle() const {
    // The cast to `uint32_t` keeps a negative coordinate from spreading its sign over the upper
    // half, which holds the kind.
    size_t cle = std::hash<uint64_t>{}((uint64_t{m_nGenre} << 32) ^ uint32_t(m_nCoordonnee));
    const auto melange = [&cle](size_t valeur) { cle ^= valeur + 0x9E3779B97F4A7C15 + (cle << 6) + (cle >> 2); };
    melange(std::hash<int32_t>{}(m_nEcart));
    // Hashes the addresses of the shared records rather than this guide's own, so that two results
    // made separately for the same match get the same key. The mixing depends on order, so the
    // gaps must be listed in the same order too.
    melange(std::hash<const void*>{}(m_objets.front().get()));
    for (const auto& [avant, apres] : m_ecarts) {
        melange(std::hash<const void*>{}(avant.get()));
        melange(std::hash<const void*>{}(apres.get()));
    }
    return cle;
}

int32_t CGuideEspacementTrouve::vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) {
    return (m_nType & types) ? nDistanceExterieure(rectangle, bords) : kSansAccroche;
}

std::pair<CXPoint, CXPoint> CGuideEspacementTrouve::Cote(const CXRect& a, const CXRect& b) const {
    // Across the gap, at a point of what the two have in common along it.
    const int64_t debut = std::max(nDebutLong(a), nDebutLong(b)), fin = std::min(nFinLong(a), nFinLong(b));
    // For spans of 0 to 100 and 50 to 200, the common part is 50 to 100 and the line crosses at
    // 80. Spans that share nothing give a negative length, which puts the line between them: 0 to
    // 10 and 30 to 40 give 18.
    const auto position = nSomme(static_cast<int64_t>(kPositionCote * double(fin - debut) + double(debut)), 0);
    return {Point(nFin(a), position), Point(nDebut(b), position)};
}

std::vector<std::pair<CXPoint, CXPoint>> CGuideEspacementTrouve::Cotes(std::span<const CXRect> deplaces) const {
    // Starts from the first rectangle rather than a default one, whose coordinates would otherwise
    // be drawn into the union.
    CXRect u = deplaces.empty() ? CXRect{} : deplaces.front();
    for (const CXRect& r : deplaces) {
        u = {std::min(u.gauche, r.gauche), std::min(u.haut, r.haut), std::max(u.droite, r.droite),
             std::max(u.bas, r.bas)};
    }
    const CXRect& voisin = m_objets.front()->rectangle;
    // `Cote` expects the rectangle that comes first along the axis as its first argument, so the
    // kind decides whether the dragged union or the neighbour leads. The repeated gaps follow,
    // already in that order.
    std::vector cotes{(m_nGenre & (kGauche | kHaut)) ? Cote(u, voisin) : Cote(voisin, u)};
    for (const auto& [avant, apres] : m_ecarts) cotes.push_back(Cote(avant->rectangle, apres->rectangle));
    return cotes;
}

void CGuideEspacementTrouve::vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    IPeintre* peintre = contexte.vpiGetPeintre();
    if (!peintre) return;
    const Ref<IPolice> police = piPoliceEtiquette(contexte, *peintre);
    // The label shows the gap in diagram units, whatever the zoom. Digits and a sign are plain
    // ASCII, so widening each `char` gives valid UTF-16.
    const std::string chiffres = std::to_string(m_nEcart);
    const std::u16string texte(chiffres.begin(), chiffres.end());
    const CStylo stylo = StyloGuide(contexte, kCouleurCote, EStyleTrait::Plein);
    for (const auto& [a, b] : Cotes(deplaces)) {
        const CXPoint ea = contexte.vPointVersEcran(a.x, a.y), eb = contexte.vPointVersEcran(b.x, b.y);
        peintre->vDessineLigne(stylo, ea, eb);
        if (police) DessineEtiquette(contexte, *peintre, *police, texte, ea, eb, vbVertical());
    }
}

void CGuideEspacementTrouve::vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const {
    // The label has a fixed size on the screen, so it covers more of the diagram when zoomed out:
    // at a scale of 0.5, its 50 pixels take 100 units.
    const int64_t etiquette = contexte.vnLongueurDiagramme(nPixels(contexte, kPlaceEtiquette));
    for (const auto& [a, b] : Cotes(deplaces)) {
        // The ends are put in order because a dragged rectangle that overlaps its neighbour makes
        // the line run backwards.
        CXRect zone{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The label stands above a level line and beside an upright one.
        if (vbVertical()) {
            zone.haut = nSomme(zone.haut, -etiquette);
            zone.bas = nSomme(zone.bas, kDebordCote);
        } else {
            zone.gauche = nSomme(zone.gauche, -kDebordCote);
            zone.droite = nSomme(zone.droite, etiquette);
        }
        // The last unit on every side also covers the ends of the line, which lie exactly on the
        // edges of the zone along its length.
        contexte.vInvalideRectangle(
            {nSomme(zone.gauche, -1), nSomme(zone.haut, -1), nSomme(zone.droite, 1), nSomme(zone.bas, 1)});
    }
}

}  // namespace zo
