// diagram/links/link_end.cpp: attaching an end, placing it on its element, changing and storing it.
#include "diagram/links/link_end.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/geometry/intersections.h"
#include "diagram/geometry/segments.h"
#include "diagram/links/link.h"
#include "diagram/links/route.h"
#include "diagram/model/group.h"
#include "diagram/model/selection.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

constexpr uint32_t kVersionExtremite = 2;
constexpr uint32_t kVersionAvecModeAttache = 2;

/// Inside the box, the sides share it along the diagonal from the top-left corner and the upright middle line.
ECoteAttache eCoteDuPourcent(CPointF p) {
    using enum ECoteAttache;
    if (p.x == 0) return Gauche;
    if (p.x == 100) return Droite;
    if (p.y == 0) return Haut;
    if (p.y == 100) return Bas;
    if (p.x <= 50) return p.y > p.x ? Gauche : Haut;
    return p.x > p.y ? Droite : Bas;
}

/// The side by which a route leaves `depuis` for `vers`.
ECoteAttache eCoteDeSortie(CPointF depuis, CPointF vers) {
    const double dx = vers.x - depuis.x, dy = vers.y - depuis.y;
    if (std::abs(dx) >= std::abs(dy)) return dx <= 0 ? ECoteAttache::Gauche : ECoteAttache::Droite;
    return dy < 0 ? ECoteAttache::Haut : ECoteAttache::Bas;
}

/// Where the segment from `dehors` to `dedans`, in the frame of the element's parent, first meets the element.
std::optional<CPointF> PremierCroisement(const CDiagForme& element, CPointF dehors, CPointF dedans,
                                         bool bContourPropre) {
    CTableauPointF points;
    if (bContourPropre) points = element.vIntersectionSegment(dehors, dedans, element.pclGetParent());
    if (points.empty()) points = IntersectionContourSegment(element, dehors, dedans, element.pclGetParent());

    std::optional<CPointF> premier;
    double distanceMin = std::numeric_limits<double>::infinity();
    for (const CPointF point : points) {
        if (const double distance = dDistance(point, dehors); distance < distanceMin) {
            distanceMin = distance;
            premier = point;
        }
    }
    return premier;
}

}  // namespace

CDiagExtremite::CDiagExtremite(CDiagLien& lien, EBoutLien bout, CPointF position)
    : m_pLien(lien.pclGetSelection() ? nullptr : &lien),
      m_selection(lien.pclGetSelection()),
      m_position(position),
      m_eBout(bout) {}

CDiagExtremite::~CDiagExtremite() = default;

double CDiagExtremite::dGetTailleFleche() const {
    // Thinner than 1, a line takes from its marks' size: a small one then leaves them none, rather than less.
    return m_pLien ? std::max(0.0, 2 * (m_pLien->Bordure().trait.epaisseur - 1) + m_pLien->dGetTailleFlecheDefaut())
                   : 0;
}

bool CDiagExtremite::bTestPointExtremite(CPointF point) const {
    return bPointDansBoite(point, clGetCarrePoignee(m_position, kCoteGrandePoignee));
}

void CDiagExtremite::TientPointDAttache(CDiagPointDAttache* point) {
    if (m_pointDAttache == point) return;
    // From one point to another the entry itself moves, which takes no memory: a command that has put elements in the
    // place of others can still hang the links on the new ones, or back on the old ones.
    if (m_pLien && point && m_pointDAttache) {
        CDiagPointDAttache::TLiens& liens = point->Liens(m_eBout);
        liens.splice(liens.end(), m_pointDAttache->Liens(m_eBout), m_inscription);
        m_pointDAttache = Ref(point);
        return;
    }
    // Entered on the new point first: when that runs out of memory, the end still holds the old one.
    CDiagPointDAttache::TLiens::iterator inscription{};
    if (m_pLien && point) inscription = point->Liens(m_eBout).insert(point->Liens(m_eBout).end(), m_pLien);
    if (m_pLien && m_pointDAttache) m_pointDAttache->Liens(m_eBout).erase(m_inscription);
    m_pointDAttache = Ref(point);
    m_inscription = inscription;
}

void CDiagExtremite::QuitteLien() {
    TientPointDAttache(nullptr);
    m_nIdentifiant = CDiagPointDAttache::kSansIdentifiant;
    m_pLien = nullptr;
}

void CDiagExtremite::Reinitialise(CPointF position) {
    TientPointDAttache(nullptr);
    m_nIdentifiant = CDiagPointDAttache::kSansIdentifiant;
    m_position = position;
    m_eCote = ECoteAttache::Gauche;
    m_eStyle = EStyleExtremite::FlecheEncochee;
    m_eModeAttache = EModeAttache::Automatique;
}

void CDiagExtremite::SetPointDAttache(CDiagPointDAttache* point, EEffetAttache effet) {
    if (!m_pLien || m_pointDAttache == point) return;
    if (effet != EEffetAttache::Aucun) m_pLien->NotifieEtRecalculeLien(EMoment::Avant);
    TientPointDAttache(point);
    if (effet == EEffetAttache::PrendIdentifiant)
        m_nIdentifiant = point ? point->nGetIdentifiant() : CDiagPointDAttache::kSansIdentifiant;
    if (effet != EEffetAttache::Aucun) RejointApresAttache();
}

void CDiagExtremite::RejointApresAttache() {
    const bool bAvant = std::exchange(m_bRejoint, true);
    try {
        m_pLien->NotifieEtRecalculeLien(EMoment::Apres);
    } catch (...) {
        m_bRejoint = bAvant;
        throw;
    }
    m_bRejoint = bAvant;
}

void CDiagExtremite::RelieParIdentifiant(EEffetAttache effet) {
    const CDiagGroupe* groupe = m_pLien ? m_pLien->pclGetParent() : nullptr;
    const bool bCherche = groupe && m_nIdentifiant != CDiagPointDAttache::kSansIdentifiant;
    SetPointDAttache(bCherche ? groupe->pclTrouvePointDAttache(m_nIdentifiant) : nullptr, effet);
}

CDiagPointDAttache* CDiagExtremite::pclPointDIdentifiant(int64_t identifiant) const {
    const CDiagGroupe* groupe = m_pLien ? m_pLien->pclGetParent() : nullptr;
    return groupe ? groupe->pclTrouvePointDAttache(identifiant) : nullptr;
}

void CDiagExtremite::SetPositionEtAttache(const STPositionAttache& cible) {
    ReplaceAttache(cible, pclPointDIdentifiant(cible.identifiant));
}

bool CDiagExtremite::bGardePositionEtAttache(const STPositionAttache& cible) const {
    if (cible.identifiant != m_nIdentifiant) return false;
    const CDiagPointDAttache* point = pclPointDIdentifiant(cible.identifiant);
    // An end that follows the point that it holds lies where the point puts it, on the point or cut on its element's
    // outline, whatever place the target names: the target's is the point's own.
    if (point && point == m_pointDAttache.get() && bSuitPointDAttache()) return true;
    return cible.position == m_position && (point == m_pointDAttache.get() || (!point && bTientPointEnAttente()));
}

void CDiagExtremite::ReplaceAttache(const STPositionAttache& cible, CDiagPointDAttache* point) {
    if (m_pLien) m_pLien->NotifieEtRecalculeLien(EMoment::Avant);
    // The point is held first: when memory runs out for the link's entry on it, the end stays as it was.
    SetPointDAttache(point, EEffetAttache::Aucun);
    m_position = cible.position;
    m_nIdentifiant = cible.identifiant;
    if (m_pLien) RejointApresAttache();
}

Ref<CDiagPointDAttache> CDiagExtremite::pclCreePointDAttacheAttente() {
    if (!m_pointDAttache) {
        const auto attente = Cree<CDiagPointDAttache>();
        attente->m_bEnAttente = true;
        TientPointDAttache(attente.get());
    }
    return m_pointDAttache;
}

void CDiagExtremite::CopieExtremite(const CDiagExtremite& source) {
    m_position = source.m_position;
    m_eStyle = source.m_eStyle;
    m_eModeAttache = source.m_eModeAttache;
    m_eCote = source.m_eCote;
    m_nIdentifiant = CDiagPointDAttache::kSansIdentifiant;
    TientPointDAttache(nullptr);
}

bool CDiagExtremite::bTientPointEnAttente() const {
    return m_pointDAttache && m_pointDAttache->m_bEnAttente && !m_pointDAttache->pclGetElement();
}

CPointF CDiagExtremite::GetPositionAncrage() const {
    return PlaceTenue(GetPositionAncrageBrute());
}

CPointF CDiagExtremite::GetPositionAncrageBrute() const {
    CPointF position = m_position;
    if (bSuitPointDAttache()) m_pointDAttache->bGetPositionDans(m_pLien ? m_pLien->pclGetParent() : nullptr, position);
    return position;
}

bool CDiagExtremite::bSuitPointDAttache() const {
    if (!bEstAttachee()) return false;
    if (m_bRejoint) return true;
    const CDiagramme* ici = m_pLien ? m_pLien->vpclGetDiagramme() : nullptr;
    const CDiagForme* element = m_pointDAttache->pclGetElement();
    return !ici || !element || element->vpclGetDiagramme() == ici;
}

CPointF CDiagExtremite::PlaceTenue(CPointF position) const {
    // Groups far apart can put an anchor beyond every number in the frame of the link: along that axis the end keeps
    // its place, as a box does.
    if (!std::isfinite(position.x)) position.x = m_position.x;
    if (!std::isfinite(position.y)) position.y = m_position.y;
    return position;
}

CPointF CDiagExtremite::VersRepereElement(CPointF point) const {
    const CDiagForme* element = pclGetElementAttache();
    if (!element || !m_pLien) return point;
    return PointEntreGroupes(point, m_pLien->pclGetParent(), element->pclGetParent());
}

CPointF CDiagExtremite::DepuisRepereElement(CPointF point) const {
    const CDiagForme* element = pclGetElementAttache();
    if (!element || !m_pLien) return point;
    return PointEntreGroupes(point, element->pclGetParent(), m_pLien->pclGetParent());
}

void CDiagExtremite::RejointPointDAttache() {
    m_position = GetPositionAncrage();
}

void CDiagExtremite::CalculeCoteAttache() {
    if (bSuitPointDAttache()) m_eCote = eCoteDuPourcent(m_pointDAttache->GetPositionPourcent());
}

void CDiagExtremite::AjusteExtremiteContour() {
    const CDiagForme* element = pclGetElementAttache();
    if (!element || !bSuitPointDAttache() || m_eModeAttache == EModeAttache::SurPoint) return;
    const bool bAutomatique = m_eModeAttache == EModeAttache::Automatique;
    if (bAutomatique && !m_pointDAttache->bEstInterieur()) return;

    CPointF dedans, dehors;
    if (!bGetSegmentExtremite(*this, dedans, dehors, true)) return;
    const bool bContourPropre = bAutomatique || m_eModeAttache == EModeAttache::SurContour;
    const std::optional<CPointF> croisement =
        PremierCroisement(*element, VersRepereElement(dehors), VersRepereElement(dedans), bContourPropre);
    if (croisement) m_position = PlaceTenue(DepuisRepereElement(*croisement));
    m_eCote = eCoteDeSortie(m_position, croisement ? dehors : dedans);
}

void CDiagExtremite::ModifieAvecAnnulation(const TChangement& changement,
                                           const std::function<bool(const CDiagExtremite&)>& bGarde) {
    const auto modifie = [changement, bout = m_eBout](CDiagForme& element) {
        if (CDiagLien* lien = element.vpclCommeLien()) {
            changement(lien->Extremite(bout));
            lien->RecalculeLien();
        }
    };
    if (m_pLien) return ExecuteModificationEtat(*m_pLien, modifie);
    // An end that stands for a selection changes too, or going back to its first value would pass for no change.
    changement(*this);
    if (!m_selection) return;
    const auto bLienGarde = [&, bout = m_eBout](const Ref<CDiagForme>& element) {
        const CDiagLien* lien = element->vpclCommeLien();
        return !lien || bGarde(lien->Extremite(bout));
    };
    if (bGarde && m_selection->bGardeApresGlisser(EAction::DeplacerExtremites, EDescendance::SansEnfants, bLienGarde))
        return;
    m_selection->ModifieElements(EAction::DeplacerExtremites, EDescendance::SansEnfants, modifie,
                                 bGarde ? GardeElement(bLienGarde) : GardeElement());
}

bool CDiagExtremite::bModifieCoordonnee(double CPointF::*coordonnee, double valeur, CXError& erreur) {
    // As for an element's place: a coordinate that is no finite number puts the end nowhere.
    if (!std::isfinite(valeur)) {
        erreur.SetErreur(EErreur::ValeurInvalide, valeur);
        return false;
    }
    // A drag under way of this end, or of its link, holds a place and an anchor point that no step holds: they are
    // taken back before the end is compared with the value, which it is to keep whatever the release would make.
    if (m_pLien) AbandonneGlisser(*m_pLien);
    // Through a selection that holds no link, nothing changes, and the drag goes on.
    if (m_selection && m_selection->bTientLien(EAction::DeplacerExtremites))
        m_selection->AbandonneGlisser(EAction::DeplacerExtremites);
    // Its anchor point places an end that holds one: the value would not stay, and its step would change nothing. The
    // waiting point that the language was handed has no element, and places nothing until an element's point is
    // assigned to it. What stands for a selection holds none: the ends of the selected links that their points place
    // are left where they are, as the elements that forbid the change are, and with nothing else to change there is no
    // step.
    if (bPlaceeParSonPoint()) {
        erreur.SetErreur(EErreur::ExtremiteAttachee);
        return false;
    }
    // What stands for a selection holds the first link's end, which the other selected links need not share.
    if (!m_selection && m_position.*coordonnee == valeur) return true;  // No step.
    // Through what stands for a selection, each link that the change reaches is asked as its own end would ask it: one
    // that cannot take the value refuses it for them all, as a box that one selected element cannot take does.
    const auto bAccepte = [&](const CDiagExtremite& extremite) {
        CPointF place = extremite.m_position;
        place.*coordonnee = valeur;
        return extremite.bPlaceeParSonPoint() || extremite.m_pLien->bAccepteDeplacement(&extremite, place);
    };
    bool bAccepteTout = !m_pLien || bAccepte(*this);
    if (m_selection) {
        const ListeElements elements =
            m_selection->RecupereElementsAutorises(EAction::DeplacerExtremites, EDescendance::SansEnfants);
        bAccepteTout = std::ranges::all_of(elements, [&](const Ref<CDiagForme>& element) {
            const CDiagLien* lien = element->vpclCommeLien();
            return !lien || bAccepte(lien->Extremite(m_eBout));
        });
    }
    if (!bAccepteTout) {
        erreur.SetErreur(EErreur::ValeurInvalide, valeur);
        return false;
    }
    ModifieAvecAnnulation(
        [=](CDiagExtremite& extremite) {
            if (!extremite.bPlaceeParSonPoint()) extremite.m_position.*coordonnee = valeur;
        },
        [=](const CDiagExtremite& extremite) {
            return extremite.bPlaceeParSonPoint() || extremite.m_position.*coordonnee == valeur;
        });
    return true;
}

void CDiagExtremite::ModifieStyle(EStyleExtremite style) {
    if (style < EStyleExtremite::Aucun || style > EStyleExtremite::Losange) return;
    // What stands for a selection keeps what it was last given through an undo of the links: they say.
    if (!m_selection && style == m_eStyle) return;
    ModifieAvecAnnulation([style](CDiagExtremite& extremite) { extremite.SetStyle(style); },
                          [style](const CDiagExtremite& extremite) { return extremite.m_eStyle == style; });
}

void CDiagExtremite::ModifieModeAttache(EModeAttache mode) {
    if (mode < EModeAttache::Automatique || mode > EModeAttache::SurContour) return;
    if (!m_selection && mode == m_eModeAttache) return;  // What stands for a selection holds the first link's.
    ModifieAvecAnnulation([mode](CDiagExtremite& extremite) { extremite.SetModeAttache(mode); },
                          [mode](const CDiagExtremite& extremite) { return extremite.m_eModeAttache == mode; });
}

void CDiagExtremite::vCopieDepuis(const CDiagExtremite&, const STAppel& appel) {
    appel.erreur.SetErreur(EErreur::DiagrammeInvalide);
}

void CDiagExtremite::vReinitialise(const STAppel&) {
    if (m_selection)
        m_eStyle = EStyleExtremite::FlecheEncochee;
    else
        ModifieStyle(EStyleExtremite::FlecheEncochee);
}

bool CDiagExtremite::bSerialiseExtremite(CArchiveDiagramme& archive) {
    // A snapshot gives back the point that was held; a file only names it. The waiting point that the language was
    // handed stays the end's through an undo, for assigning an element's point to it still attaches the end.
    const bool bPointTenu = (bEstAttachee() && pclGetElementAttache()) || bTientPointEnAttente();
    Ref<CDiagPointDAttache> point = !archive.bLit() && bPointTenu ? m_pointDAttache : nullptr;
    archive.EchangeObjet(point);
    // Held before anything is read: when memory runs out for the link's entry on it, the end stays as it was.
    if (archive.bLit() && (point || !archive.bInstantane() || !bTientPointEnAttente())) TientPointDAttache(point.get());

    CBlocVersion bloc(archive, {kVersionExtremite});
    archive.Echange(m_nIdentifiant);
    // The point that it names may be missing, as one is once its shape is deleted: a point made later must not take
    // its id, or the end would hang on that point when the file is read again.
    if (archive.bLit()) CDiagPointDAttache::ReserveIdentifiant(m_nIdentifiant);
    archive.EchangeFini(m_position);
    // A side, mark or attachment that names none of ours is kept as it was stored, so that a file opened and saved
    // again gives it back: the mark then draws nothing, the attachment meets the element's box, and the side leaves
    // the mark as it is drawn.
    archive.Echange(m_eCote, m_eStyle);
    if (bloc.nVersion() >= kVersionAvecModeAttache) archive.Echange(m_eModeAttache);
    if (archive.bLit() && point && !point->m_bEnAttente) m_nIdentifiant = point->nGetIdentifiant();
    return bloc.bTermineBlocVersion();
}

}  // namespace zo
