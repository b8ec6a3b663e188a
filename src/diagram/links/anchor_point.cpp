// diagram/links/anchor_point.cpp: identifiers, position and assignment of anchor points.
#include "diagram/links/anchor_point.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/links/link.h"
#include "diagram/model/group.h"

namespace zo {
namespace {

/// No counter gets this far by counting. A stored identifier beyond it is kept, but does not use the counter up.
constexpr int64_t kIdentifiantSuiviMax = INT64_MAX / 2;

std::atomic<int64_t> gProchainIdentifiant{1};

/// From the frame of the group's parent into that of its children.
CPointF VersEnfants(const CDiagGroupe& groupe, CPointF point) {
    if (const double angle = groupe.vdGetRotation(); angle != 0) {
        const CPointF centre = CentreBoite(groupe.BoiteStockee());
        point = CMatrice::RotationCentre(dEnRadians(-angle), centre.x, centre.y).Transforme(point);
    }
    CTransformation2D decalage;
    groupe.AppliqueTransformationEnfants(decalage);
    return {point.x - decalage.directe.m[2], point.y - decalage.directe.m[5]};
}

/// From the frame of the group's children into that of its parent.
CPointF VersParent(const CDiagGroupe& groupe, CPointF point) {
    CTransformation2D repere;
    groupe.AppliqueRotation(repere);
    groupe.AppliqueTransformationEnfants(repere);
    return repere.directe.Transforme(point);
}

}  // namespace

CPointF PointEntreGroupes(CPointF point, const CDiagGroupe* depuis, const CDiagGroupe* vers) {
    if (depuis == vers || !depuis || !vers) return point;
    // Up from `depuis` to the first group that encloses `vers`, then down to `vers`.
    std::vector<const CDiagGroupe*> descente;
    for (const CDiagGroupe* groupe = vers; groupe; groupe = groupe->pclGetParent()) descente.push_back(groupe);
    const auto commun = [&](const CDiagGroupe* groupe) { return std::ranges::find(descente, groupe); };
    CPointF converti = point;
    const CDiagGroupe* montee = depuis;
    for (; montee && commun(montee) == descente.end(); montee = montee->pclGetParent())
        converti = VersParent(*montee, converti);
    if (!montee) return point;
    for (auto groupe = std::make_reverse_iterator(commun(montee)); groupe != descente.rend(); ++groupe)
        converti = VersEnfants(**groupe, converti);
    return converti;
}

CDiagPointDAttache::CDiagPointDAttache(CDiagForme* element)
    : m_nIdentifiant(nNouvelIdentifiant()), m_element(element) {}

int64_t CDiagPointDAttache::nNouvelIdentifiant() {
    return gProchainIdentifiant++;
}

int64_t CDiagPointDAttache::nProchainIdentifiant() {
    return gProchainIdentifiant;
}

void CDiagPointDAttache::ReserveIdentifiant(int64_t identifiant) {
    if (identifiant > kIdentifiantSuiviMax) return;
    int64_t prochain = gProchainIdentifiant;
    while (prochain <= identifiant && !gProchainIdentifiant.compare_exchange_weak(prochain, identifiant + 1)) {
    }
}

void CDiagPointDAttache::SetIdentifiant(int64_t identifiant) {
    m_nIdentifiant = identifiant;
    if (m_element) m_element->SignalePointDAttache(identifiant);
    ReserveIdentifiant(identifiant);
}

Ref<CDiagForme> CDiagPointDAttache::pclGetElementLangage() const {
    return m_element ? Ref<CDiagForme>(m_element.get()) : Cree<CDiagForme>();
}

CPointF CDiagPointDAttache::PourcentsBornes(CPointF position) {
    const auto borne = [](double pourcent) { return std::isnan(pourcent) ? 0 : std::clamp(pourcent, 0.0, 100.0); };
    return {borne(position.x), borne(position.y)};
}

void CDiagPointDAttache::SetPositionPourcent(CPointF position) {
    m_position = PourcentsBornes(position);
    RecalculeLiens();
}

bool CDiagPointDAttache::bGetPositionAbsolue(CPointF& point, bool bAvecRotation) const {
    if (!m_element) return false;
    const CRectF boite = m_element->vGetRectangle();
    point = PointEnPourcents(boite, m_position);
    if (bAvecRotation && m_element->vdGetRotation() != 0)
        point = m_element->TransformationPropre().directe.Transforme(point);
    return true;
}

bool CDiagPointDAttache::bGetPositionDans(const CDiagGroupe* groupe, CPointF& point) const {
    if (!bGetPositionAbsolue(point)) return false;
    point = PointEntreGroupes(point, m_element->pclGetParent(), groupe);
    return true;
}

bool CDiagPointDAttache::bTestPoint(CPointF point) const {
    CPointF centre;
    return bGetPositionAbsolue(centre) && bPointDansBoite(point, clGetCarrePoignee(centre, kCoteGrandePoignee));
}

void CDiagPointDAttache::RecalculeLiens() const {
    // An element that has left the diagram of a link, which the language may still move, moves it no more: the change
    // would be none of that diagram's steps. Back in it, the element takes the link along again.
    const CDiagramme* ici = m_element ? m_element->vpclGetDiagramme() : nullptr;
    PourChaqueLien([ici](CDiagLien& lien, EBoutLien) {
        if (const CDiagramme* la = lien.vpclGetDiagramme(); !la || la == ici) lien.Actualise();
    });
}

CDiagExtremite* CDiagPointDAttache::pclPremiereExtremite() const {
    if (!m_liensEntrants.empty()) return &m_liensEntrants.front()->Fin();
    return m_liensSortants.empty() ? nullptr : &m_liensSortants.front()->Debut();
}

void CDiagPointDAttache::ModifiePositionPourcent(CPointF position) {
    if (!m_element) return SetPositionPourcent(position);
    // A snapshot of the element gives back this very point, which each redo moves again; a move to where it is held
    // already is none.
    if (PourcentsBornes(position) == m_position) return;
    if (!bTenu()) {
        // Taken off its element, it is none of the element's snapshots, which would give back the element and leave
        // the point where the change put it: the element's step writes back where it was.
        AbandonneGlisser(*m_element);
        const auto place = [point = Ref(this)](CPointF vers) { point->SetPositionPourcent(vers); };
        return ExecuteAvecAnnulation(
            *m_element, [=] { place(position); }, [=, avant = m_position] { place(avant); });
    }
    ExecuteModificationEtat(*m_element,
                            [point = Ref(this), position](CDiagForme&) { point->SetPositionPourcent(position); });
}

namespace {

/// An end hangs only on an element of its own diagram, or on one that is in none yet and may be added to it: the file
/// would name a point that it lacks, and the other diagram's changes would move the link outside its own history.
bool bMemeDiagramme(const CDiagExtremite& extremite, const CDiagForme& element) {
    const CDiagramme* ici = extremite.pclGetLien() ? extremite.pclGetLien()->vpclGetDiagramme() : nullptr;
    const CDiagramme* la = element.vpclGetDiagramme();
    return !ici || !la || ici == la;
}

}  // namespace

const CDiagForme* CDiagPointDAttache::pclGetElementTenant() const {
    return bTenu() ? pclGetElement() : nullptr;
}

bool CDiagPointDAttache::bTenu() const {
    return m_element &&
           std::ranges::any_of(m_element->PointsDAttache(), [this](const auto& point) { return point.get() == this; });
}

bool CDiagPointDAttache::bLiensPeuventSuivre(const CDiagForme& element) const {
    bool bPeuvent = true;
    PourChaqueLien(
        [&](CDiagLien& lien, EBoutLien bout) { bPeuvent = bPeuvent && bMemeDiagramme(lien.Extremite(bout), element); });
    return bPeuvent;
}

bool CDiagPointDAttache::bPeutPasserA(const CDiagForme& element) const {
    const CDiagramme* la = element.vpclGetDiagramme();
    const CDiagramme* ici = m_element ? m_element->vpclGetDiagramme() : nullptr;
    return (!la || !ici || la == ici) && bLiensPeuventSuivre(element);
}

void CDiagPointDAttache::vCopieDepuis(const CDiagPointDAttache& source, const STAppel&) {
    if (&source == this) return;
    if (!m_bEnAttente && bTenu()) {
        // A point that its element holds stays that element's, under its own identifier, and takes the source's place
        // on it. Bearing the source's identifier, or drawn on the source's element, it would take or give away links
        // when the file is read again.
        ModifiePositionPourcent(source.m_position);
    } else if (!m_bEnAttente) {
        // The ends attached here go on naming the point, as when a stored point is read; they do not follow it into
        // another diagram.
        if (source.m_element && !bLiensPeuventSuivre(*source.m_element)) return;
        const auto ecrit = [point = Ref(this)](int64_t identifiant, const Ref<CDiagForme>& element, CPointF position) {
            point->SetIdentifiant(identifiant);
            point->PourChaqueLien(
                [&](CDiagLien& lien, EBoutLien bout) { lien.Extremite(bout).SetIdentifiant(identifiant); });
            point->m_element = element.get();
            point->m_position = position;
        };
        const auto copie = [=, identifiant = source.m_nIdentifiant, element = Ref(source.m_element.get()),
                            position = source.m_position] { ecrit(identifiant, element, position); };
        // No snapshot of the element holds the point, which it does not hold: the undo writes back what it was.
        if (CDiagForme* porteur = m_element.get()) {
            AbandonneGlisser(*porteur);
            ExecuteAvecAnnulation(*porteur, copie,
                                  [=, identifiant = m_nIdentifiant, element = Ref(porteur), position = m_position] {
                                      ecrit(identifiant, element, position);
                                  });
        } else {
            copie();
        }
    } else if (CDiagExtremite* extremite = pclPremiereExtremite();
               extremite && source.m_element && !m_element && bMemeDiagramme(*extremite, *source.m_element)) {
        // The language's objects are never constant, and the end has to hold the very one that it was given.
        const Ref<CDiagPointDAttache> cible(const_cast<CDiagPointDAttache*>(&source));
        extremite->ModifieAvecAnnulation(
            [cible](CDiagExtremite& bout) { bout.SetPointDAttache(cible.get(), EEffetAttache::PrendIdentifiant); });
    }
}

void CDiagPointDAttache::vReinitialise(const STAppel&) {
    const Ref<CDiagPointDAttache> garde(this);
    std::vector<Ref<CDiagExtremite>> extremites;
    PourChaqueLien([&](CDiagLien& lien, EBoutLien bout) { extremites.emplace_back(&lien.Extremite(bout)); });
    // One step; the point stays its element's, which holds it in its list.
    std::optional<CGardePortee> etape;
    if (m_element) etape.emplace(m_element->pclGetPorteeModification());
    for (const auto& extremite : extremites) {
        extremite->ModifieAvecAnnulation(
            [](CDiagExtremite& bout) { bout.SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant); });
    }
    ModifiePositionPourcent({});
}

}  // namespace zo
