// diagram/model/elements/element_geometry.cpp: the boxes of an element, its rotation, and what a point hits of it.
#include <algorithm>
#include <cmath>

#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/geometry/intersections.h"
#include "diagram/links/link.h"
#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"
#include "diagram/model/selection.h"
#include "diagram/text/text_block.h"
#include "graphics/geometry/matrix.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

/// What a box that includes the border keeps free besides it.
constexpr double kMargeBordure = 3;
constexpr double kMargePoignees = 10;
/// How far the rotation handle hangs below the box.
constexpr double kDistancePoigneeRotation = 30;
/// Resize handles are easier to hit than their drawn size.
constexpr double kTolerancePoignee = 1.25;
/// An element's drawn area takes in its links, and theirs. Going no further keeps links attached in a ring finite.
constexpr int kNiveauxDeLiens = 2;

CRectF Agrandie(CRectF boite, double supplement) {
    boite.largeur += supplement;
    boite.hauteur += supplement;
    return boite;
}

/// Going through the corners would round the size of a box that does not move.
CRectF BoiteDans(const CTransformation2D& repere, const CRectF& boite) {
    return repere.directe == CMatrice{} ? boite : repere.TransformeRectangle(boite);
}

CRectF CarreTransforme(const CRectF& carre, const CTransformation2D& transformation, double echelle) {
    return clGetCarrePoignee(transformation.directe.Transforme(CentreBoite(carre)), carre.largeur * echelle);
}

}  // namespace

CRectF BoiteFinieOu(const CRectF& boite, const CRectF& sinon) {
    CRectF finie = boite;
    if (!std::isfinite(boite.x + boite.largeur)) finie.x = sinon.x, finie.largeur = sinon.largeur;
    if (!std::isfinite(boite.y + boite.hauteur)) finie.y = sinon.y, finie.hauteur = sinon.hauteur;
    return finie;
}

void CDiagForme::StockeBoite(const CRectF& boite) {
    if (m_pParent) m_pParent->DesindexeBoite(m_boite);
    m_boite = boite;
    if (m_pParent) m_pParent->IndexeBoite(m_boite);
}

double CDiagForme::dGetDebordBordure() const {
    return m_bordure->trait.epaisseur + kMargeBordure;
}

bool CDiagForme::bSelectionne() const {
    const IEditeurModele* editeur = pclGetEditeurElement();
    return editeur && editeur->Selection().bContient(*this);
}

CRectF CDiagForme::RectangleAvecTexte(CRectF boite) const {
    boite = BoiteElargie(boite, m_bordure->trait.epaisseur / 2);
    m_texte->EtendRectangleTexte(boite);
    return boite;
}

CRectF CDiagForme::RectangleDessin(int niveauxDeLiens, bool bMarque) const {
    const CTransformation2D rotation = TransformationPropre();
    CRectF boite = vGetRectangleBrut();
    if (rotation.angle != 0) boite = rotation.TransformeRectangle(boite);
    boite = RectangleAvecTexte(boite);
    if (niveauxDeLiens > 0) {
        // A link that reaches far away would take the box beyond every number: along that axis it keeps its own.
        PourChaqueLienAttache([&](const CDiagForme& lien, EBoutLien) {
            boite = BoiteFinieOu(UnionRectangles(boite, lien.RectangleDessin(niveauxDeLiens - 1, lien.bSelectionne())),
                                 boite);
        });
    }
    boite = Agrandie(boite, dGetDebordBordure());
    if (!bMarque) return boite;
    boite = BoiteElargie(boite, kMargePoignees);
    return vbPeutPivoter() ? UnionRectangles(boite, GetRectanglePoigneeRotation(rotation, true)) : boite;
}

CRectF CDiagForme::vGetRectangle(EModeBoite mode) const {
    switch (mode) {
        case EModeBoite::AvecBordure: return Agrandie(vGetRectangleBrut(), dGetDebordBordure());
        case EModeBoite::Poignees: return BoiteElargie(vGetRectangleBrut(), kMargePoignees);
        case EModeBoite::Selection:
            return BoiteElargie(Agrandie(RectangleAvecTexte(vGetRectangleBrut()), dGetDebordBordure()),
                                bSelectionne() ? 2 * kMargePoignees : kMargePoignees);
        case EModeBoite::Dessin: return RectangleDessin(kNiveauxDeLiens, bSelectionne());
        default: return vGetRectangleBrut();
    }
}

void CDiagForme::SetRectangle(CRectF boite, EModeBoite mode) {
    if (mode == EModeBoite::AvecBordure) boite = Agrandie(boite, -dGetDebordBordure());
    if (!vbAccepteBoite(boite)) return;
    const bool bNotifie = mode != EModeBoite::Silencieux;
    const bool bMemeTaille = bProches(boite.largeur, m_boite.largeur) && bProches(boite.hauteur, m_boite.hauteur);

    if (bNotifie) NotifieModificationElement(EMoment::Avant);
    StockeBoite(boite);
    place = true;
    if (bNotifie) NotifieModificationElement(EMoment::Apres);

    RecalculeLiensPointsDAttache();
    if (!bMemeTaille) m_texte->ViderCaches();
    if (IEditeurModele* editeur = pclGetEditeurElement(); editeur && bNotifie) editeur->MetAJourDefilementSiBesoin();
}

void CDiagForme::DeplaceElement(double dx, double dy) {
    SetRectangle(BoiteDecalee(vGetRectangle(), dx, dy));
}

CTransformation2D CDiagForme::RepereDans(const CDiagGroupe* groupe) const {
    if (!m_pParent || m_pParent == groupe) return {};
    return m_pParent->RepereEnfants(m_pParent->RepereDans(groupe));
}

CTransformation2D CDiagForme::GetTransformationElement() const {
    return vpclGetDiagramme() ? RepereDans(nullptr) : CTransformation2D{};
}

CRectF CDiagForme::GetRectangleAbsolu(EModeBoite mode) const {
    return BoiteDans(GetTransformationElement(),
                     mode == EModeBoite::Dessin ? vGetRectangle(mode) : vGetRectangleBrut());
}

CRectF CDiagForme::GetRectangleAbsoluMarque() const {
    // A group's drawn area holds its children's; its own part is the one that the marks widen.
    const CRectF dessin = vGetRectangle(EModeBoite::Dessin);
    return BoiteDans(GetTransformationElement(),
                     BoiteFinieOu(UnionRectangles(dessin, RectangleDessin(kNiveauxDeLiens, true)), dessin));
}

CRectF CDiagForme::GetRectangleDans(const CDiagGroupe* groupe) const {
    return groupe ? BoiteDans(RepereDans(groupe), vGetRectangleBrut()) : GetRectangleAbsolu();
}

double dDansUnTour(double angle) {
    angle = std::fmod(angle, kTour);
    if (angle < 0) angle += kTour;
    return angle >= kTour ? 0 : angle;  // What a tiny negative angle rounds to.
}

namespace {

/// `repere` with a turn by `angle` about the middle of `boite`, as an element turns.
CTransformation2D RepereTourne(CTransformation2D repere, const CRectF& boite, double angle) {
    if (angle != 0) {
        const CPointF centre = CentreBoite(boite);
        repere.TourneAutour(angle, centre.x, centre.y);
    }
    return repere;
}

}  // namespace

CTransformation2D RepereEnfantsAvec(CTransformation2D repere, const CDiagGroupe& groupe, const CRectF& boite,
                                    double angle) {
    if (groupe.bEstRacine()) return repere;
    repere = RepereTourne(repere, boite, angle);
    repere.TranslateApres(boite.x, boite.y);
    return repere;
}

bool bBoiteFinieDans(const CTransformation2D& repere, const CRectF& boite) {
    return bBoiteFinie(BoiteDans(repere, boite));
}

bool bPlaceFinieDans(const CTransformation2D& repere, const CDiagForme& element, const CRectF& boite, double angle) {
    if (!bBoiteFinieDans(repere, boite)) return false;
    // Turned, its corners reach beyond its box.
    if (angle != 0 && !bBoiteFinieDans(RepereTourne(repere, boite, angle), boite)) return false;
    const auto* groupe = dynamic_cast<const CDiagGroupe*>(&element);
    if (!groupe || groupe->Enfants().empty()) return true;
    const CTransformation2D enfants = RepereEnfantsAvec(repere, *groupe, boite, angle);
    return std::ranges::all_of(groupe->Enfants(), [&](const auto& enfant) {
        return bPlaceFinieDans(enfants, *enfant, enfant->vGetRectangleBrut(), enfant->vdGetRotation());
    });
}

bool CDiagForme::bPlaceFinie(const CRectF& boite) const {
    return bPlaceFinieDans(RepereDans(nullptr), *this, boite, vdGetRotation());
}

bool CDiagForme::bRotationSansPlace(double angle) const {
    return vbPeutPivoter() && std::isfinite(angle) && dDansUnTour(angle) != m_dRotation &&
           !bPlaceFinieDans(RepereDans(nullptr), *this, vGetRectangleBrut(), dDansUnTour(angle));
}

bool CDiagForme::bGardeRotation(double angle) const {
    // An element that never turns, as a link, takes no angle: it would not show it, and a style copied from it would
    // turn another element by it.
    return !vbPeutPivoter() || !std::isfinite(angle) || dDansUnTour(angle) == m_dRotation || bRotationSansPlace(angle);
}

double CDiagForme::dRotationCopiee(const CDiagForme& source) const {
    return vbPeutPivoter() ? source.vdGetRotation() : m_dRotation;
}

void CDiagForme::SetRotation(double angle) {
    // An angle that is not finite is no turn at all.
    if (bGardeRotation(angle)) return;
    angle = dDansUnTour(angle);
    const CModificationElement modification(*this);
    m_dRotation = angle;
    RecalculeLiensPointsDAttache();
}

void CDiagForme::AppliqueRotation(CTransformation2D& transformation) const {
    const CPointF centre = CentreBoite(m_boite);
    if (const double angle = vdGetRotation(); angle != 0) transformation.TourneAutour(angle, centre.x, centre.y);
}

CTransformation2D CDiagForme::TransformationPropre() const {
    CTransformation2D transformation;
    AppliqueRotation(transformation);
    return transformation;
}

std::vector<CPointF> CDiagForme::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    return IntersectionContourSegment(*this, p, q, groupe);
}

CXRect CDiagForme::vGetRectangleGuide() const {
    return BordsTronques(vGetRectangle());
}

bool CDiagForme::bDansBoiteTournee(CPointF point, const CRectF& boite) const {
    if (const double angle = vdGetRotation(); angle != 0) {
        const CPointF centre = CentreBoite(boite);
        point = CMatrice::RotationCentre(dEnRadians(-angle), centre.x, centre.y).Transforme(point);
    }
    return bPointDansBoite(point, boite);
}

bool CDiagForme::bTestPoint(CPointF point, EModeBoite mode) const {
    return bDansBoiteTournee(point, vGetRectangle(mode));
}

double CDiagForme::dGetFacteurZoom() const {
    const IEditeurModele* editeur = pclGetEditeurElement();
    return editeur ? editeur->vdGetZoom() / 100 : 1;
}

CRectF CDiagForme::GetRectanglePoignee(uint32_t code, const CTransformation2D& transformation, bool bSansZoom) const {
    return CarreTransforme(clGetRectanglePoignee(code, m_boite), transformation,
                           bSansZoom ? 1 : kTolerancePoignee / dGetFacteurZoom());
}

CRectF CDiagForme::GetRectanglePoigneeRotation(const CTransformation2D& transformation, bool bSansZoom) const {
    const CRectF dessous = clGetRectanglePoignee(poignee::kBas | poignee::kCentre, m_boite);
    return CarreTransforme(BoiteDecalee(dessous, 0, kDistancePoigneeRotation), transformation,
                           bSansZoom ? 1 : 1 / dGetFacteurZoom());
}

std::optional<uint32_t> CDiagForme::bTestPoigneeRedimension(CPointF point,
                                                            const CTransformation2D& transformation) const {
    if (!bAutorise(EAction::Redimensionner)) return std::nullopt;
    // The handles of a small element would leave nothing of its body to drag: the body as it is drawn, turned with the
    // element as its handles are.
    const bool bPetit = 3 * kCotePoignee >= std::min(m_boite.largeur, m_boite.hauteur);
    if (bPetit && bDansBoiteTournee(point, m_boite)) return std::nullopt;
    for (const uint32_t code : kCodesPoignees) {
        if (bPointDansBoite(point, GetRectanglePoignee(code, transformation, false))) return code;
    }
    return std::nullopt;
}

bool CDiagForme::bTestPoigneeRotation(CPointF point, const CTransformation2D& transformation) const {
    return vbPeutPivoter() && bAutorise(EAction::Pivoter) &&
           bPointDansBoite(point, GetRectanglePoigneeRotation(transformation, false));
}

}  // namespace zo
