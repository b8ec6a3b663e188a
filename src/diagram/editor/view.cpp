// diagram/editor/view.cpp: maps between diagram and screen, zooms, scrolls, and keeps the scroll bars up to date.
#include "diagram/editor/view.h"

#include <cmath>

#include "diagram/drawing/diagram_drawing.h"
#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"

namespace zo {
namespace {

/// What a zoom that fits the content leaves free on each side, as a share of the content.
constexpr double kMargeAjustement = 0.025;

}  // namespace

// The whole parts go through fmod and the fraction is added back: 23.5 with a step of 10.7 gives
// 23 mod 10, then 3.5. A step below 1 would floor to 0 and give no number.
double dResteGrille(double position, double pas) {
    const double entier = std::floor(position);
    return std::fmod(entier, std::floor(pas)) + (position - entier);
}

void CVueDiagramme::SetTaille(CXSize taille) {
    m_taille = {std::max(taille.largeur, 0), std::max(taille.hauteur, 0)};
    SuitVisible();
}

void CVueDiagramme::SetResolution(int32_t resolution) {
    // The scale changes with it, and so does what the view shows of the diagram.
    if (std::exchange(m_nResolution, resolution) != resolution) SuitVisible();
}

// The scroll bars come last because their range is computed from the origin that centring may have
// just moved. During a thumb drag the page is not centred, since the thumb's position counts from
// a frozen start.
void CVueDiagramme::SuitVisible() {
    NotifieTailleVue();
    if (!m_bOrigineFixee && !m_etendueGelee) CentrePage();
    MetAJourBarresDefilement(EBarreDefilement::LesDeux);
}

void CVueDiagramme::SetAffichage(bool STAffichageDiagramme::*option, bool bValeur) {
    if (std::exchange(m_affichage.*option, bValeur) != bValeur) NotifieTailleVue();
}

double CVueDiagramme::dGetEchelle() const {
    // A resolution of zero or less counts as 96. At 144 and a zoom of 200 the scale is 144 * 200 /
    // 9600 = 3 pixels per unit.
    return (m_nResolution > 0 ? m_nResolution : kUnitesParPouce) * m_dZoom / (100 * kUnitesParPouce);
}

CTransformation2D CVueDiagramme::GetMatriceEcran() const {
    // The origin is taken away before scaling, so it stays in diagram units: at scale 2 with an
    // origin of 10, the point 15 falls on pixel 10.
    CTransformation2D transformation;
    transformation.Translate(-m_origine.x, -m_origine.y);
    transformation.MetALEchelle(dGetEchelle(), dGetEchelle());
    return transformation;
}

CXPoint CVueDiagramme::PointDiagrammeVersEcran(CPointF point) const {
    const CPointF ecran = GetMatriceEcran().directe.Transforme(point);
    return {nEntierBorne(ecran.x), nEntierBorne(ecran.y)};
}

CXRect CVueDiagramme::RectangleDiagrammeVersEcran(const CRectF& rectangle) const {
    return BordsTronques(GetMatriceEcran().TransformeRectangle(rectangle));
}

CPointF CVueDiagramme::ConvertitDistanceEcran(CXPoint distance) const {
    return {distance.x / dGetEchelle(), distance.y / dGetEchelle()};
}

CPointF CVueDiagramme::ConvertitEcranVersDiagramme(CXPoint point) const {
    const CPointF distance = ConvertitDistanceEcran(point);
    return {m_origine.x + distance.x, m_origine.y + distance.y};
}

CRectF CVueDiagramme::RectangleEcranVersDiagramme(const CXRect& rectangle) const {
    const CPointF coin = ConvertitEcranVersDiagramme({rectangle.gauche, rectangle.haut});
    const CRectF pixels = EnReels(rectangle);
    return {coin.x, coin.y, pixels.largeur / dGetEchelle(), pixels.hauteur / dGetEchelle()};
}

CRectF CVueDiagramme::GetRectangleVisible() const {
    return RectangleEcranVersDiagramme({0, 0, m_taille.largeur, m_taille.hauteur});
}

void CVueDiagramme::InvalideRectangle(const CRectF& rectangle) const {
    const CXRect ecran = RectangleDiagrammeVersEcran(rectangle);
    // The far edges were cut towards zero, so one at 10.7 became 10, and the extra pixel covers
    // the part cut off. Adding 1.0 makes the sum real, so that an edge at the largest integer does
    // not overflow.
    m_editeur.Hote().vInvalide(
        {ecran.gauche, ecran.haut, nEntierBorne(ecran.droite + 1.0), nEntierBorne(ecran.bas + 1.0)});
}

void CVueDiagramme::InvalideElement(const CDiagForme& element) const {
    InvalideRectangle(element.GetRectangleAbsolu(EModeBoite::Dessin));
}

void CVueDiagramme::InvalideElementMarque(const CDiagForme& element) const {
    InvalideRectangle(element.GetRectangleAbsoluMarque());
}

void CVueDiagramme::NotifieTailleVue() const {
    m_editeur.Hote().vInvalide({0, 0, m_taille.largeur, m_taille.hauteur});
}

// `nouvelleOrigine` is called once the new zoom is in place, so it can convert points at the new
// scale. The host is told the clamped zoom, not the one asked for.
void CVueDiagramme::SetZoom(double zoom, const std::function<CPointF()>& nouvelleOrigine) {
    m_dZoom = std::clamp(zoom, kZoomMin, kZoomMax);
    SetPositionDefilement(nouvelleOrigine());
    // Needed even after the scroll, which returns early without a repaint when the origin stays
    // the same.
    NotifieTailleVue();
    m_editeur.Hote().vZoomModifie(m_dZoom);
    m_editeur.Diagramme().ContexteTexteRiche() = nullptr;
    ViderCachesTexte(m_editeur.Diagramme().Racine());
    m_editeur.EditionTexte().SuitZoom();
    // The visible size depends on the scale, so the range can change even when the origin has not.
    MetAJourBarresDefilement(EBarreDefilement::LesDeux);
}

void CVueDiagramme::ZoomAutourPoint(double zoom, CXPoint point) {
    // Written as a negation so that a NaN is refused too; the clamp in `SetZoom` would let it
    // through.
    if (!(zoom > 0)) return;
    // `avant` is computed as the lambda is made, still at the old scale, and `apres` at the new
    // one. From origin 0 and scale 1, doubling the zoom around pixel 100 gives 100 before and 50
    // after, so the origin moves to 50 and unit 100 stays on pixel 100.
    SetZoom(zoom, [&, avant = ConvertitEcranVersDiagramme(point)] {
        const CPointF apres = ConvertitEcranVersDiagramme(point);
        return CPointF{m_origine.x - (apres.x - avant.x), m_origine.y - (apres.y - avant.y)};
    });
}

void CVueDiagramme::ZoomAjuste() {
    const CRectF contenu = m_editeur.Diagramme().RectangleEnglobantEnfants();
    if (!(contenu.largeur > 0 && contenu.hauteur > 0)) return;
    // The smaller ratio lets both axes fit: content of 400 by 200 in a view of 800 by 600 gives
    // min(2, 3) = 2. The resolution is then divided out, because `dGetEchelle` multiplies by it
    // again.
    double facteur = std::min(m_taille.largeur / contenu.largeur, m_taille.hauteur / contenu.hauteur);
    if (m_nResolution > 0) facteur = facteur * kUnitesParPouce / m_nResolution;
    // A factor of 2 becomes 2 * 0.95 * 100 = 190 percent. A view without size gives 0, which
    // `SetZoom` raises to `kZoomMin`.
    SetZoom(facteur * (1 - 2 * kMargeAjustement) * 100, [&] {
        return CPointF{contenu.x - contenu.largeur * kMargeAjustement, contenu.y - contenu.hauteur * kMargeAjustement};
    });
}

// An unchanged origin returns before `bFixee` is looked at, so such a call neither fixes nor frees
// the view.
void CVueDiagramme::SetPositionDefilement(CPointF origine, bool bFixee) {
    // One that no number holds would show nothing, and no scroll from there could bring the view back.
    if (origine == m_origine || !std::isfinite(origine.x) || !std::isfinite(origine.y)) return;
    const CPointF ancienne = std::exchange(m_origine, origine);
    m_bOrigineFixee = bFixee;
    NotifieTailleVue();
    MetAJourBarresChangees(origine.x != ancienne.x, origine.y != ancienne.y);
}

CPointF CVueDiagramme::OrigineCentree() const {
    const CDiagMiseEnPage& page = m_editeur.Diagramme().MiseEnPage();
    // With 1000 units visible and a page 800 wide, the origin becomes -100, leaving 100 free on
    // each side. A page wider than the view starts at 0.
    const double surplus = GetRectangleVisible().largeur - TaillePageEnUnites(page.taille).largeur;
    return {page.bValide() && surplus > 0 ? -surplus / 2 : 0, 0};
}

void CVueDiagramme::CentrePage() {
    m_origine = OrigineCentree();
}

void CVueDiagramme::RecentrePage() {
    SetPositionDefilement(OrigineCentree(), false);
}

void CVueDiagramme::RevientALOrigine() {
    NotifieTailleVue();
    // Set directly, so that the bars are refreshed even if the origin was already there. With the
    // flag cleared, the next resize centres the page again.
    m_origine = {};
    m_bOrigineFixee = false;
    MetAJourBarresDefilement(EBarreDefilement::LesDeux);
}

CVueDiagramme::STEtendue CVueDiagramme::CalculeEtendueContenu() const {
    const CDiagramme& diagramme = m_editeur.Diagramme();
    const CRectF visible = GetRectangleVisible(), contenu = diagramme.RectangleEnglobantEnfants();
    // Without a valid page, the range reaches one view past the distance of the origin from 0: an
    // origin of -50 with 400 visible gives 450. With one, the sheets replace this end.
    CPointF fin{std::abs(m_origine.x) + visible.largeur, std::abs(m_origine.y) + visible.hauteur};
    if (diagramme.MiseEnPage().bValide()) {
        const CSizeF page = TaillePageEnUnites(diagramme.MiseEnPage().taille);
        const STNombrePages pages = diagramme.nGetNombrePages();
        fin = {page.largeur * pages.colonnes, page.hauteur * pages.lignes};
    }
    const double pas = diagramme.dGetPasGrille();
    return {{std::min({m_origine.x, 0.0, contenu.x}), std::min({m_origine.y, 0.0, contenu.y})},
            {std::max(contenu.dDroite(), fin.x) + pas, std::max(contenu.dBas(), fin.y) + pas}};
}

void CVueDiagramme::MetAJourBarresDefilement(EBarreDefilement barres) {
    // Stored before the host is told, so that a `GetInfoDefilement` made during that call reads
    // the new range.
    m_etendue = m_etendueGelee ? *m_etendueGelee : CalculeEtendueContenu();
    m_editeur.Hote().vMetAJourDefilement(barres);
    m_editeur.EditionTexte().SuitVue();
}

void CVueDiagramme::MetAJourBarresChangees(bool bHorizontale, bool bVerticale) {
    using enum EBarreDefilement;
    if (bHorizontale || bVerticale)
        MetAJourBarresDefilement(!bVerticale ? Horizontale : bHorizontale ? LesDeux : Verticale);
}

void CVueDiagramme::MetAJourDefilementSiBesoin() {
    const auto [debut, fin] = CalculeEtendueContenu();
    MetAJourBarresChangees(debut.x != m_etendue.debut.x || fin.x != m_etendue.fin.x,
                           debut.y != m_etendue.debut.y || fin.y != m_etendue.fin.y);
}

void CVueDiagramme::MetAJourNombrePages(EMoment moment) {
    if (m_editeur.Diagramme().bMetAJourNombrePages(moment)) MetAJourBarresDefilement(EBarreDefilement::LesDeux);
}

STInfoDefilement CVueDiagramme::GetInfoDefilement(EBarreDefilement barre) const {
    STEtendue etendue = m_etendueGelee.value_or(m_etendue);
    // An end still at its default means that no range has been computed yet.
    if (etendue.fin == CPointF{}) etendue = CalculeEtendueContenu();
    const bool bVerticale = barre == EBarreDefilement::Verticale;
    const auto axe = bVerticale ? &CPointF::y : &CPointF::x;
    const double page = bVerticale ? GetRectangleVisible().hauteur : GetRectangleVisible().largeur;
    // Counted from the start of the range, which `Defile` adds back: an origin of 30 in a range
    // from -20 is position 50.
    return {.maximum = etendue.fin.*axe,
            .page = page,
            .position = m_origine.*axe - etendue.debut.*axe,
            .pasLigne = m_editeur.Diagramme().dGetPasGrille(),
            .pasPage = page};
}

void CVueDiagramme::Defile(const STEvenementDefilement& evenement) {
    const auto axe = evenement.barre == EBarreDefilement::Verticale ? &CPointF::y : &CPointF::x;
    if (evenement.phase == EPhaseDefilement::DebutSuivi && !m_etendueGelee) m_etendueGelee = CalculeEtendueContenu();
    // The position counts from where the range started when the thumb was taken: counted from a start that follows
    // the origin, the view would run ahead of the thumb as soon as it passes 0.
    CPointF origine = m_origine;
    origine.*axe = (m_etendueGelee ? m_etendueGelee->debut : m_etendue.debut).*axe + evenement.position;
    if (evenement.phase != EPhaseDefilement::FinSuivi) return SetPositionDefilement(origine);
    // Released only after the new origin was computed from the frozen start, and before scrolling,
    // so that the bars get a fresh range. If the origin is already there, the scroll does nothing
    // and the check after it refreshes them.
    m_etendueGelee.reset();
    SetPositionDefilement(origine);
    // Let go, the thumb ranges over the content as it now is.
    MetAJourDefilementSiBesoin();
}

}  // namespace zo
