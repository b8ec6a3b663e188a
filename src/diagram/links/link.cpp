// diagram/links/link.cpp: the box, the hit tests, the changes and the stored form of a link.
#include "diagram/links/link.h"

#include <algorithm>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/segments.h"
#include "diagram/links/route.h"
#include "diagram/model/selection.h"
#include "diagram/text/text_block.h"

namespace zo {
namespace {

constexpr uint32_t kVersionLien = 2;
constexpr uint32_t kVersionAvecPassages = 2;
/// A link's text may be this much larger than its box before it wraps.
constexpr double kDebordTexte = 2000;

/// Where `point` goes when its box goes from `avant` to `apres`.
CPointF PointEntraine(CPointF point, const CRectF& avant, const CRectF& apres) {
    const auto rapport = [](double ancienne, double nouvelle) { return ancienne == 0 ? 1 : nouvelle / ancienne; };
    return {apres.x + (point.x - avant.x) * rapport(avant.largeur, apres.largeur),
            apres.y + (point.y - avant.y) * rapport(avant.hauteur, apres.hauteur)};
}

}  // namespace

CDiagLien::CDiagLien(CDiagSelection* selection) : m_selection(selection) {
    const CRectF& boite = BoiteStockee();
    m_debut = Cree<CDiagExtremite>(*this, EBoutLien::Depart, CPointF{boite.x, boite.dBas()});
    m_fin = Cree<CDiagExtremite>(*this, EBoutLien::Arrivee, CPointF{boite.dDroite(), boite.y});
}

CDiagLien::~CDiagLien() {
    m_debut->QuitteLien();
    m_fin->QuitteLien();
}

std::span<const Ref<CDiagPointDePassage>> CDiagLien::PointsDePassage() const {
    if (!m_pointsDePassage) return {};
    return m_pointsDePassage->Points();
}

CTableauPointF CDiagLien::PositionsDePassage() const {
    CTableauPointF positions;
    positions.reserve(PointsDePassage().size());
    for (const auto& point : PointsDePassage()) positions.push_back(point->GetPosition());
    return positions;
}

CCollectionPointsDePassage& CDiagLien::CreeCollectionPointsDePassage() {
    if (!m_pointsDePassage) m_pointsDePassage = Cree<CCollectionPointsDePassage>(*this);
    return *m_pointsDePassage;
}

void CDiagLien::VidePointsDePassage() {
    if (m_pointsDePassage) m_pointsDePassage->Vide();
}

void CDiagLien::RelieExtremites() {
    if (!pclGetParent()) return;
    m_debut->RelieParIdentifiant(EEffetAttache::Recalcule);
    m_fin->RelieParIdentifiant(EEffetAttache::Recalcule);
}

void CDiagLien::RecalculeLien() {
    const CRectF avant = BoiteStockee();
    for (CDiagExtremite* extremite : {m_debut.get(), m_fin.get()}) {
        extremite->RejointPointDAttache();
        extremite->CalculeCoteAttache();
    }
    // The box holds the anchor points, so that its middle lines do not depend on where the outlines cut the route.
    CalculeBoiteLien();
    m_debut->AjusteExtremiteContour();
    m_fin->AjusteExtremiteContour();
    // The box is the link's outline, part of each enclosing group's, and places its own anchor points: the links on
    // them follow it. A link that they bring back here, as one on its own group, is computed without going round again.
    if (BoiteStockee() == avant || m_bSuitLiens) return;
    m_bSuitLiens = true;
    try {
        RecalculeLiensPointsDAttache();
    } catch (...) {
        m_bSuitLiens = false;
        throw;
    }
    m_bSuitLiens = false;
}

CRectF CDiagLien::BoiteRoute(const void* point, CPointF position) const {
    // Every corner of a route takes its coordinates from these points.
    CLimites limites;
    bool bTenu = point == nullptr;
    const auto ajoute = [&](const void* candidat, CPointF place) {
        bTenu = bTenu || candidat == point;
        limites.Ajoute(candidat == point ? position : place);
    };
    ajoute(m_debut.get(), m_debut->GetPosition());
    ajoute(m_fin.get(), m_fin->GetPosition());
    for (const auto& passage : PointsDePassage()) ajoute(passage.get(), passage->GetPosition());
    if (!bTenu) limites.Ajoute(position);
    return BoiteElargie(limites.Rectangle(),
                        Bordure().trait.epaisseur + std::max(0.0, m_dMarge) + dGetPlusGrandeFleche());
}

bool CDiagLien::bAccepteDeplacement(const void* point, CPointF position) const {
    const CRectF route = BoiteRoute(point, position);
    return bBoiteFinie(route) && bPlaceFinie(route);
}

void CDiagLien::CalculeBoiteLien() {
    // Ends that no setter refused can still lie too far apart, as on elements far apart: along that axis the box keeps
    // its place, as every element's does.
    CRectF boite = BoiteFinieOu(BoiteRoute(nullptr, {}), BoiteStockee());
    StockeBoite(boite);  // The text is placed on the route, which runs through the stored box.
    Texte().EtendRectangleTexte(boite);
    if (boite != BoiteStockee()) StockeBoite(BoiteFinieOu(boite, BoiteStockee()));
}

void CDiagLien::NotifieEtRecalculeLien(EMoment moment) {
    if (moment == EMoment::Apres) RecalculeLien();
    NotifieModificationElement(moment);
}

void CDiagLien::Actualise() {
    NotifieEtRecalculeLien(EMoment::Avant);
    NotifieEtRecalculeLien(EMoment::Apres);
}

void CDiagLien::ModifieLienAvecAnnulation(const TChangement& changement, const GardeElement& bGarde) {
    const auto modifie = [changement](CDiagForme& element) {
        if (CDiagLien* lien = element.vpclCommeLien()) {
            changement(*lien);
            lien->vTexteModifie();
        }
    };
    if (m_selection)
        m_selection->ModifieElements(EAction::EditerPointsDePassage, EDescendance::AvecEnfants, modifie, bGarde);
    else
        ExecuteModificationEtat(*this, modifie);
}

void CDiagLien::ModifieModeRoutage(EModeRoutage mode) {
    if (mode != EModeRoutage::Droit && mode != EModeRoutage::Orthogonal) return;
    // The same mode still drops the passage points; without any it changes nothing, and is no step. What stands for a
    // selection holds the first link's points, and no step undoes its own mode: it is the selected links that say.
    const auto bGarde = [mode](const CDiagLien& lien) {
        return lien.m_eModeRoutage == mode && lien.PointsDePassage().empty();
    };
    const auto bLienGarde = [&](const Ref<CDiagForme>& element) {
        const CDiagLien* lien = element->vpclCommeLien();
        return !lien || bGarde(*lien);
    };
    // Passage points that a drag under way has put are in no step, and would pass for the link's own: the drag ends
    // before the link is compared. Through a selection, the links that the change reaches are compared, those inside a
    // selected group too, and the drag ends only when one of them lacks the mode, as for every setter of a selection;
    // a drag only ever adds passage points, so that they are compared again without them.
    if (m_selection) {
        if (m_selection->bGardeApresGlisser(EAction::EditerPointsDePassage, EDescendance::AvecEnfants, bLienGarde))
            return;
    } else {
        AbandonneGlisser(*this);
        if (bGarde(*this)) return;
    }
    ModifieLienAvecAnnulation(
        [mode](CDiagLien& lien) {
            lien.SetModeRoutage(mode);
            lien.VidePointsDePassage();
        },
        bLienGarde);
}

bool CDiagLien::bTenuParSesExtremites() const {
    return m_debut->bEstAttachee() && m_fin->bEstAttachee() && PointsDePassage().empty();
}

void CDiagLien::CopieDepuis(const CDiagLien& source) {
    if (&source == this) return;
    // The new passage points are made first: when memory runs out for them, the link is left as it was.
    CCollectionPointsDePassage& passages = CreeCollectionPointsDePassage();
    std::vector<Ref<CDiagPointDePassage>> points = passages.NouveauxPoints(source.PositionsDePassage());
    CDiagForme::CopieDepuis(source);
    m_dMarge = source.m_dMarge;
    m_dTailleFleche = source.m_dTailleFleche;
    m_eModeRoutage = source.m_eModeRoutage;
    m_debut->CopieExtremite(*source.m_debut);
    m_fin->CopieExtremite(*source.m_fin);
    passages.Remplace(std::move(points));
}

void CDiagLien::RemplaceValeursMixtes(const CDiagLien& lien) {
    if (m_eModeRoutage == EModeRoutage::Mixte) m_eModeRoutage = lien.m_eModeRoutage;
    for (const EBoutLien bout : {EBoutLien::Depart, EBoutLien::Arrivee}) {
        if (Extremite(bout).eGetStyle() == EStyleExtremite::Mixte)
            Extremite(bout).SetStyle(lien.Extremite(bout).eGetStyle());
    }
}

void CDiagLien::vCopieElement(const CDiagForme& source) {
    if (const auto* lien = dynamic_cast<const CDiagLien*>(&source))
        CopieDepuis(*lien);
    else
        CDiagForme::CopieDepuis(source);
    // The box follows the ends, which the copy sets free where they were cut, or leaves as they were for a shape's box:
    // as after a reset, the next change of the text would compute it anew, and its undo would not give it back.
    RecalculeLien();
}

void CDiagLien::vReinitialiseElement() {
    CreeSousObjetsElement();
    m_dMarge = 0;
    m_dTailleFleche = kTailleFlecheDefaut;
    m_eModeRoutage = EModeRoutage::Orthogonal;
    const CRectF& boite = BoiteStockee();
    m_debut->Reinitialise({boite.x, boite.dBas()});
    m_fin->Reinitialise({boite.dDroite(), boite.y});
    VidePointsDePassage();
    // The box follows the ends, as after any change of them: left at the new element's, it would be computed anew by
    // the next change of the text, and an undo of that change would not give it back.
    RecalculeLien();
}

void CDiagLien::vSetParent(CDiagGroupe* parent) {
    NotifieEtRecalculeLien(EMoment::Avant);
    CDiagForme::vSetParent(parent);
    NotifieEtRecalculeLien(EMoment::Apres);
}

void CDiagLien::SetRectangle(CRectF boite, EModeBoite mode) {
    if (mode == EModeBoite::AvecBordure) {
        boite.largeur -= dGetDebordBordure();
        boite.hauteur -= dGetDebordBordure();
    }
    const CModificationElement modification(*this);
    const auto entraine = [&](auto& point) {
        point.SetPosition(PointEntraine(point.GetPosition(), BoiteStockee(), boite));
    };
    entraine(*m_debut);
    for (const auto& point : PointsDePassage()) entraine(*point);
    entraine(*m_fin);
    place = true;
    RecalculeLien();
}

bool CDiagLien::bTestPoint(CPointF point, EModeBoite mode) const {
    if (vbTestExtremite(point)) return true;
    if (!bPointDansBoite(point, BoiteElargie(vGetRectangle(mode), kToleranceTrace))) return false;
    const CTableauPointF trace = RecalculeTraceLien(*this);
    const auto bPres = [&](CPointF a, CPointF b) { return bPointPresSegment(point, a, b, kToleranceTrace); };
    return std::ranges::adjacent_find(trace, bPres) != trace.end();
}

std::optional<EBoutLien> CDiagLien::vbTestExtremite(CPointF point) const {
    if (!bAutorise(EAction::DeplacerExtremites)) return std::nullopt;
    for (const EBoutLien bout : {EBoutLien::Depart, EBoutLien::Arrivee})
        if (Extremite(bout).bTestPointExtremite(point)) return bout;
    return std::nullopt;
}

void CDiagLien::vTexteModifie() {
    RecalculeLien();
    CDiagForme::vTexteModifie();
}

CSizeF CDiagLien::vGetTailleMaxTexte(const CRectF& boite) const {
    return {boite.largeur + kDebordTexte, boite.hauteur + kDebordTexte};
}

void CDiagLien::vPlaceRectangleTexte(CRectF& boite) const {
    if (m_eModeRoutage == EModeRoutage::Droit) return;
    const CTableauPointF trace = ParcourtTrace(*this);
    if (trace.size() < 3) return;
    // The corner of an L, the second corner of a Z, or the first passage point.
    const CPointF coin = trace[trace.size() == 3 ? 1 : 2];
    boite = BoiteDecalee(boite, boite.largeur * (coin.x - 50) / 100, boite.hauteur * (coin.y - 50) / 100);
}

bool CDiagLien::bSerialiseElement(CArchiveDiagramme& archive) {
    CBlocVersion bloc(archive, {kVersionLien});
    if (!bloc || !CDiagForme::bSerialiseElement(archive)) return false;
    m_bInstantaneLu = archive.bLit() && archive.bInstantane();
    if (!m_debut->bSerialiseExtremite(archive) || !m_fin->bSerialiseExtremite(archive)) return false;
    // Kept as stored, so that a plain open and save gives them back; below none, either takes no room (`BoiteRoute`,
    // `dGetTailleFleche`), and a margin other than 0 leaves the ends without marks.
    archive.EchangeFini(m_dMarge, m_dTailleFleche);
    // A routing that names none of ours is kept as stored, and routes straight.
    archive.Echange(m_eModeRoutage);
    if (bloc.nVersion() >= kVersionAvecPassages)
        CreeCollectionPointsDePassage().Serialise(archive);
    else
        VidePointsDePassage();
    return bloc.bTermineBlocVersion();
}

void CDiagLien::vApresChargement() {
    const CRectF boite = BoiteStockee();
    const auto bouts = [&] { return std::pair(m_debut->GetPosition(), m_fin->GetPosition()); };
    const auto boutsLus = bouts();

    // An end that a snapshot gave its anchor point back keeps it: a copy of its element may bear the same identifier.
    const bool bInstantane = std::exchange(m_bInstantaneLu, false);
    for (CDiagExtremite* extremite : {m_debut.get(), m_fin.get()}) {
        if (!bInstantane && pclGetParent() && !extremite->pclGetElementAttache())
            extremite->RelieParIdentifiant(EEffetAttache::Aucun);
    }
    RecalculeLien();
    // Unless its elements have moved meanwhile, the link is exactly as it was stored.
    if (bouts() == boutsLus) StockeBoite(boite);
}

}  // namespace zo
