// diagram/editor/mouse/handle_operations.cpp: from the pointer to a new size, or to a new angle.
#include "diagram/editor/mouse/handle_operations.h"

#include "diagram/commands/geometry.h"
#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "graphics/geometry/matrix.h"

namespace zo {
namespace {

using namespace poignee;

constexpr double kPasRotation = 15;

// Halves go up, towards the larger number, on both sides of zero: with a step of 15, 22.5 gives 30
// and -22.5 gives -15.
double dArronditAuMultiple(double valeur, double pas) {
    return std::floor(valeur / pas + 0.5) * pas;
}

/// The direction in which a handle pulls, up to a half turn.
double dAnglePoignee(uint32_t code) {
    // The handles halfway up the sides pull along the width and those at the centre of the top and
    // bottom along the height, in the same way as DeltasDuPointeur drops the other axis.
    if (code & kMilieu) return 0;
    if (code & kCentre) return 90;
    return code == (kHaut | kGauche) || code == (kBas | kDroite) ? 45 : 135;
}

// Undoes the element's rotation, so that the movement is measured along its own sides: on an
// element turned by a quarter, a vertical drag changes the width. A vector has no position, hence
// a rotation without a centre.
CPointF TourneVecteurRepereElement(const CDiagForme& element, CPointF vecteur) {
    const double angle = element.vdGetRotation();
    return angle == 0 ? vecteur : CMatrice::Rotation(dEnRadians(-angle)).Transforme(vecteur);
}

}  // namespace

// Takes no snapshot: hovering also makes this operation, just to ask for its cursor. The state to
// restore is captured in bDemarre.
COperationRedimension::COperationRedimension(STEtatSouris& etat, CDiagForme& element, uint32_t codePoignee)
    : COperationSouris(etat), m_element(&element), m_nCode(codePoignee) {}

// Adds the element's rotation to the handle's direction and rounds to an eighth of a turn. A
// corner at 45 on an element turned by 30 gives 75, which rounds to 90, index 2, the vertical
// cursor. Opposite directions share a cursor, so the index wraps at four; a negative count
// converted to unsigned still wraps properly, because four divides the range of the type.
ECurseurDiagramme COperationRedimension::nGetCurseur() const {
    using enum ECurseurDiagramme;
    constexpr std::array kParHuitiemeDeTour{Horizontal, DiagonaleDescendante, Vertical, DiagonaleMontante};
    const double angle = dAnglePoignee(m_nCode) + m_element->vdGetRotation();
    constexpr double kHuitiemeDeTour = kQuartDeTour / 2;
    const auto huitiemes =
        static_cast<uint32_t>(nEntierBorne(dArronditAuMultiple(angle, kHuitiemeDeTour) / kHuitiemeDeTour));
    return kParHuitiemeDeTour[huitiemes % kParHuitiemeDeTour.size()];
}

bool COperationRedimension::bDemarre(const STEvenementSouris& evenement) {
    COperationSouris::bDemarre(evenement);
    // Later moves add their deltas to this first box and not to the current one, so rounding and
    // snapping do not build up during the drag.
    m_boite = m_element->vGetRectangle();
    m_avant.emplace(*m_element);
    // What the resize reshapes gives no guides: the links that hang on the element follow its edges.
    std::vector<const CDiagForme*> remodeles;
    AjouteEmportes(*m_element, remodeles);
    m_etat.accrochage.DemarreGuidesAlignement(*m_element, remodeles);
    // The press is treated as a first move and already writes a box to the element, so the box and
    // the snapshot must have been taken before it.
    vDeplace(evenement);
    return true;
}

// Turns the pointer's travel into changes of position and size. Pulling a left handle 10 to the
// right gives x +10 and width -10, which leaves the right edge in place; the top handles do the
// same with y and height.
CRectF COperationRedimension::DeltasDuPointeur(const STEvenementSouris& evenement) const {
    const CPointF point = Pointeur(evenement);
    const CPointF trajet = TourneVecteurRepereElement(*m_element, {point.x - m_depart.x, point.y - m_depart.y});
    CRectF deltas{0, 0, m_nCode & kCentre ? 0 : trajet.x, m_nCode & kMilieu ? 0 : trajet.y};
    if (m_nCode & kGauche) deltas.x = std::exchange(deltas.largeur, -deltas.largeur);
    if (m_nCode & kHaut) deltas.y = std::exchange(deltas.hauteur, -deltas.hauteur);
    return deltas;
}

// The order matters: snapping adjusts the raw deltas, then come the proportions and the minimum
// size, and the shift for a turned element is worked out last, from the final size.
CRectF COperationRedimension::CalculeDeltaRedimension(const STEvenementSouris& evenement) {
    CRectF deltas = DeltasDuPointeur(evenement);
    const bool bTourne = m_element->vdGetRotation() != 0;
    ListeGuides guides;
    if (!evenement.secondModificateur && !bTourne)
        guides = m_etat.accrochage.AjusteRedimension(*m_element, m_boite, m_nCode, deltas);
    // Set even when snapping was skipped, so that the guides of the previous move are replaced.
    m_etat.accrochage.SetListeGuides(std::move(guides));

    // Both sides must be above zero, since the ratio divides by the height and is itself a divisor
    // below.
    const bool bProportions = (m_element->vbGardeProportions() || evenement.premierModificateur) &&
                              m_boite.largeur > 0 && m_boite.hauteur > 0;
    // By the ratio of the sides: a side times the change can lie beyond every number where the ratio times it does not.
    const double rapport = bProportions ? m_boite.largeur / m_boite.hauteur : 1;
    // The leading side is chosen once, here, while a zero width change still tells that the height
    // is being dragged; the first call fills in the width, and the second must not change its
    // mind. With a box of 200 by 100, the bottom handle pulled by 30 gives a width change of 2 *
    // 30 = 60.
    const auto gardeProportions = [&, bSelonHauteur = deltas.largeur == 0] {
        if (!bProportions) return;
        if (bSelonHauteur)
            deltas.largeur = rapport * deltas.hauteur;
        else
            deltas.hauteur = deltas.largeur / rapport;
    };
    const double minimum = evenement.secondModificateur ? kTailleMinimale : m_editeur.Diagramme().dGetPasGrille();
    gardeProportions();
    RespecteMinimum(m_boite.hauteur, minimum, m_nCode & kHaut, deltas.y, deltas.hauteur);
    RespecteMinimum(m_boite.largeur, minimum, m_nCode & kGauche, deltas.x, deltas.largeur);
    // The minimum may have altered one side alone, so the ratio is applied again and has the last
    // word on the sizes.
    gardeProportions();

    if (bTourne) CompenseRotation(deltas);
    return deltas;
}

// A box turns about its centre, and a new size moves that centre, so the corner that should stay
// would drift on the screen. The drift is measured and taken off the position. For a box at 0,0 of
// 100 by 50, turned by 180 and widened by 20, the fixed corner goes from 100,50 to 120,50, so x
// changes by -20.
void COperationRedimension::CompenseRotation(CRectF& deltas) const {
    const auto coinFixe = [this](const CRectF& boite) {
        const CPointF centre = CentreBoite(boite);
        return CMatrice::RotationCentre(dEnRadians(m_element->vdGetRotation()), centre.x, centre.y)
            .Transforme({m_nCode & kGauche ? boite.dDroite() : boite.x, m_nCode & kHaut ? boite.dBas() : boite.y});
    };
    const CPointF avant = coinFixe(m_boite), apres = coinFixe(BoitePlusDeltas(m_boite, deltas));
    deltas = BoiteDecalee(deltas, avant.x - apres.x, avant.y - apres.y);
}

// Shows the size directly on the element, without a command; the one undoable step is made in
// vTermine.
void COperationRedimension::vDeplace(const STEvenementSouris& evenement) {
    m_element->SetRectangle(BoitePlusDeltas(m_boite, CalculeDeltaRedimension(evenement)));
}

void COperationRedimension::vTermine(const STEvenementSouris& evenement) {
    // Worked out from the release itself, not from the last move received. The deltas are relative
    // to the first box, so they describe the whole drag in one step.
    const CRectF deltas = ResultatPuisAbandon([&] { return CalculeDeltaRedimension(evenement); });
    // The snapping and the minimum size may leave the box as it was wherever the pointer stops; the element refuses a
    // box that would end beyond every number, as the proportions of a very long one can ask.
    if (bAuPointDepart(evenement) || deltas == CRectF{} || !m_element->vbAccepteBoite(BoitePlusDeltas(m_boite, deltas)))
        return;
    const auto etape = Cree<CCommandeRedimension>(m_editeur, *m_element, deltas);
    m_editeur.ExecuteEtEmpileCommande(etape);
    m_editeur.bSoumetModification(m_element.get(), EModificationDiagramme::Redimension, *etape);
}

// Needs the snapshot that bDemarre takes, so it must not be called on an operation that has not
// started.
void COperationRedimension::vAbandonne() {
    const CModificationElement modification(*m_element);
    m_avant->Restaure();
    m_etat.accrochage.TermineGuidesAlignement();
}

COperationRotation::COperationRotation(STEtatSouris& etat, CDiagForme& element)
    : COperationSouris(etat), m_element(&element) {}

// Refuses before it touches anything, so a press on an element that cannot turn leaves no
// operation under way.
bool COperationRotation::bDemarre(const STEvenementSouris& evenement) {
    if (!m_element->vbPeutPivoter()) return false;
    COperationSouris::bDemarre(evenement);
    m_dAngleDepart = m_element->vdGetRotation();
    // The angle and the links are captured before the first vDeplace, which already turns the
    // element.
    m_liens.Capture(*m_element);
    m_etat.accrochage.TermineGuidesAlignement();
    vDeplace(evenement);
    return true;
}

// Adds the turn of the pointer about the centre to the starting angle, so the element does not
// jump to the pointer. From 30, a pointer going from -90 to -48 gives 72, rounded to 75. The sum
// is rounded and not the turn, so the steps fall on multiples of 15 whatever the start. Passing
// the point where atan2 wraps shifts the result by a full turn, which is the same angle.
double COperationRotation::dCalculeAngleRotation(const STEvenementSouris& evenement) const {
    const CPointF centre = CentreBoite(m_element->vGetRectangle());
    const auto direction = [&](CPointF p) { return dEnDegres(std::atan2(p.y - centre.y, p.x - centre.x)); };
    const double angle = direction(Pointeur(evenement)) - direction(m_depart) + m_dAngleDepart;
    return evenement.secondModificateur ? angle : dArronditAuMultiple(angle, kPasRotation);
}

void COperationRotation::vDeplace(const STEvenementSouris& evenement) {
    m_element->SetRotation(dCalculeAngleRotation(evenement));
}

void COperationRotation::vTermine(const STEvenementSouris& evenement) {
    // Puts the first angle back so that the comparison below and the command both start from the
    // state before the drag. The calculation that follows uses the stored angle and press point,
    // which this leaves alone.
    vAbandonne();
    // The element holds its angle within one turn: a drag that comes round to where it started changes nothing.
    const double angle = dCalculeAngleRotation(evenement);
    if (m_element->bGardeRotation(angle)) return;
    const auto etape = Cree<CCommandeRotation>(m_editeur, *m_element, angle);
    m_editeur.ExecuteEtEmpileCommande(etape);
    m_editeur.bSoumetModification(m_element.get(), EModificationDiagramme::Rotation, *etape);
}

// The links come last: turning the element back can move them, and their captured geometry has to
// prevail.
void COperationRotation::vAbandonne() {
    m_element->SetRotation(m_dAngleDepart);
    m_liens.Restaure();
}

}  // namespace zo
