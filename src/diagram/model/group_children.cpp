// diagram/model/group_children.cpp: the list of a group's children, and the indexes that follow it.
#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>

#include "diagram/geometry/boxes.h"
#include "diagram/links/anchor_point.h"
#include "diagram/links/link.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/group.h"
#include "runtime/containers/room.h"

namespace zo {
namespace {

CDiagPointDAttache* pclPointParIdentifiant(const CDiagForme& element, int64_t identifiant) {
    for (const auto& point : element.PointsDAttache()) {
        if (point->nGetIdentifiant() == identifiant) return point.get();
    }
    return nullptr;
}

std::vector<int32_t> IndexTries(std::span<const STPlaceEnfant> places) {
    std::vector<int32_t> index;
    for (const STPlaceEnfant& place : places) index.push_back(place.index);
    std::ranges::sort(index);
    return index;
}

}  // namespace

CDiagGroupe::CDiagGroupe() = default;

CDiagGroupe::~CDiagGroupe() {
    InvalidePoignees();
    for (const auto& enfant : CedeEnfants()) enfant->SetIndex(-1);
}

std::vector<CDiagForme*> CDiagGroupe::EnfantsParIndex() const {
    std::vector<CDiagForme*> enfants;
    enfants.reserve(m_enfants.size());
    for (const auto& enfant : m_enfants) enfants.push_back(enfant.get());
    if (!std::ranges::is_sorted(enfants, {}, &CDiagForme::nGetIndex))
        std::ranges::stable_sort(enfants, {}, &CDiagForme::nGetIndex);
    return enfants;
}

void CDiagGroupe::RenumeroteEnfants() {
    int32_t index = 0;
    for (CDiagForme* enfant : EnfantsParIndex()) enfant->SetIndex(index++);
}

std::optional<size_t> CDiagGroupe::nGetPosition(const CDiagForme& element) const {
    if (element.m_pParent != this) return std::nullopt;
    if (element.m_nPosition >= m_enfants.size() || m_enfants[element.m_nPosition] != &element) {
        for (uint32_t position = 0; const auto& enfant : m_enfants) enfant->m_nPosition = position++;
    }
    return element.m_nPosition;
}

bool CDiagGroupe::bEstDans(const CDiagForme& element) const {
    return this == &element || (m_pParent && m_pParent->bEstDans(element));
}

// Joining and leaving. An element hears of its new parent last, for a link then calls out to the editor: by then the
// list, the parents and the indexes must agree.

void CDiagGroupe::Detache(CDiagForme& element) {
    if (CDiagGroupe* parent = element.m_pParent) parent->RetireEnfant(*parent->nGetPosition(element));
}

// Neither fails: an index that memory runs short for is dropped, and made again at the next look-up.

void CDiagGroupe::Accueille(CDiagForme& enfant) {
    enfant.m_pParent = this;
    try {
        IndexeBoite(enfant.m_boite);
        for (const auto& point : enfant.PointsDAttache()) IndexePointDAttache(enfant, point->nGetIdentifiant());
    } catch (const std::bad_alloc&) {
        OublieIndex();
    }
}

void CDiagGroupe::Congedie(CDiagForme& enfant) {
    DesindexeBoite(enfant.m_boite);
    enfant.m_pParent = nullptr;
    enfant.SetIndex(-1);
}

CDiagForme& CDiagGroupe::AjouteEnfant(Ref<CDiagForme> element) {
    CDiagForme& enfant = *element;
    // Room first, growing as the list would: an element that has left its group must find its place in this one.
    if (m_enfants.size() == m_enfants.capacity()) m_enfants.reserve(std::max<size_t>(2 * m_enfants.size(), 4));
    Detache(enfant);
    enfant.m_nPosition = static_cast<uint32_t>(m_enfants.size());
    enfant.SetIndex(static_cast<int32_t>(m_enfants.size()));
    m_enfants.push_back(std::move(element));
    Accueille(enfant);
    enfant.vSetParent(this);
    return enfant;
}

void CDiagGroupe::ReserveEnfants(size_t nombre) {
    PrevoitPlace(m_enfants, nombre);
}

void CDiagGroupe::RetireEnfant(size_t position) {
    const Ref<CDiagForme> enfant = m_enfants[position];
    enfant->InvalideElementMode(EModeBoite::Dessin);
    m_enfants.erase(m_enfants.begin() + position);
    // Undoing a run of additions removes the topmost each time, which changes no other index.
    if (const int32_t index = enfant->nGetIndex(); index != std::ssize(m_enfants)) {
        for (const auto& autre : m_enfants) autre->m_nIndex -= autre->m_nIndex > index;
    }
    Congedie(*enfant);
    enfant->vSetParent(nullptr);
}

CRetraitEnfants CDiagGroupe::PrepareRetrait(std::span<const Ref<CDiagForme>> elements) const {
    CRetraitEnfants retrait;
    size_t enfants = 0;
    for (const auto& element : elements) {
        if (retrait.m_elements.insert(element.get()).second && element->m_pParent == this) ++enfants;
    }
    retrait.m_places.reserve(enfants);
    retrait.m_liberes.reserve(enfants);
    return retrait;
}

void CDiagGroupe::RetireEnfants(CRetraitEnfants& retrait) {
    const auto bRetire = [&](const Ref<CDiagForme>& enfant) { return retrait.m_elements.contains(enfant.get()); };
    std::vector<STPlaceEnfant>& places = retrait.m_places;
    for (size_t position = 0; position < m_enfants.size(); ++position) {
        const Ref<CDiagForme>& enfant = m_enfants[position];
        if (bRetire(enfant)) places.push_back({enfant, position, enfant->nGetIndex()});
    }
    // Taken before the children leave: once out, they are held only by what this answers.
    std::vector<int32_t>& liberes = retrait.m_liberes;
    for (const STPlaceEnfant& place : places) liberes.push_back(place.index);
    std::ranges::sort(liberes);
    CSuiteModification suite;
    for (const STPlaceEnfant& place : places) suite([&] { place.element->InvalideElementMode(EModeBoite::Dessin); });
    std::erase_if(m_enfants, bRetire);

    for (const auto& enfant : m_enfants)
        enfant->m_nIndex -= static_cast<int32_t>(std::ranges::lower_bound(liberes, enfant->m_nIndex) - liberes.begin());
    for (const STPlaceEnfant& place : places) Congedie(*place.element);
    for (const STPlaceEnfant& place : places) suite([&] { place.element->vSetParent(nullptr); });
    suite.Termine();
}

void CDiagGroupe::ReplaceEnfants(std::span<const STPlaceEnfant> places) {
    std::vector<STPlaceEnfant> revenants;
    for (const STPlaceEnfant& place : places) {
        if (!bEstDans(*place.element)) revenants.push_back(place);
    }
    // All that takes memory comes first, before any of them leaves where it may be now: the room for the new list,
    // and for putting it in drawing order. The k-th of them to come back goes under every child whose index is now at
    // least its own less k.
    std::vector<int32_t> seuils = IndexTries(revenants);
    for (int32_t k = 0; int32_t & seuil : seuils) seuil -= k++;
    std::vector<Ref<CDiagForme>> liste;
    liste.reserve(m_enfants.size() + revenants.size());
    std::vector<CDiagForme*> ordre;
    ordre.reserve(liste.capacity());

    // One that the language put meanwhile into a group of no diagram leaves it: no history holds it there. One in
    // another diagram never comes here: the step is refused first (`CCommandeDiagramme::vbRejouable`).
    for (const STPlaceEnfant& place : revenants) Detache(*place.element);
    auto suivant = m_enfants.begin();
    for (const STPlaceEnfant& place : revenants) {
        while (liste.size() < place.position && suivant != m_enfants.end()) liste.push_back(*suivant++);
        liste.push_back(place.element);
    }
    liste.insert(liste.end(), suivant, m_enfants.end());

    for (const auto& enfant : m_enfants)
        enfant->m_nIndex += static_cast<int32_t>(std::ranges::upper_bound(seuils, enfant->m_nIndex) - seuils.begin());
    for (const STPlaceEnfant& place : revenants) place.element->SetIndex(place.index);
    m_enfants.swap(liste);
    for (const auto& enfant : m_enfants) ordre.push_back(enfant.get());
    // Sorts in place when it gets no memory of its own.
    std::ranges::stable_sort(ordre, {}, &CDiagForme::nGetIndex);
    for (int32_t index = 0; CDiagForme * enfant : ordre) enfant->SetIndex(index++);
    for (const STPlaceEnfant& place : revenants) Accueille(*place.element);

    CSuiteModification suite;
    for (const STPlaceEnfant& place : revenants) suite([&] { place.element->vSetParent(this); });
    suite.Termine();
}

void CDiagGroupe::VideEnfants() {
    for (const auto& enfant : CedeEnfants()) {
        enfant->SetIndex(-1);
        enfant->vSetParent(nullptr);
    }
}

std::vector<Ref<CDiagForme>> CDiagGroupe::CedeEnfants() {
    OublieIndex();
    for (const auto& enfant : m_enfants) enfant->m_pParent = nullptr;
    return std::exchange(m_enfants, {});
}

void CDiagGroupe::RestaureEnfants(std::vector<Ref<CDiagForme>> enfants) {
    std::unordered_set<const CDiagForme*> gardes;
    std::vector<CDiagForme*> arrivants;
    for (Ref<CDiagForme>& enfant : enfants) {
        // Changes that no editor saw may have put this group inside its former child.
        if (bEstDans(*enfant)) enfant = pclCreeElementParType(enfant->vnGetType());
        if (enfant->m_pParent == this)
            gardes.insert(enfant.get());
        else
            arrivants.push_back(enfant.get());
    }
    // Only once nothing more is allocated before they find their place here. Those of a snapshot that the language
    // put meanwhile into a group of no diagram leave it, as in `ReplaceEnfants`.
    for (CDiagForme* enfant : arrivants) Detache(*enfant);
    for (const auto& ancien : std::exchange(m_enfants, std::move(enfants))) {
        if (!gardes.contains(ancien.get())) Congedie(*ancien);
    }
    for (CDiagForme* enfant : arrivants) Accueille(*enfant);
    CSuiteModification suite;
    for (CDiagForme* enfant : arrivants) suite([&] { enfant->vSetParent(this); });
    suite.Termine();
}

// The indexes of boxes.

void CDiagGroupe::OublieIndex() {
    m_etendue.reset();
    m_coins.reset();
    m_indexPoints.reset();
}

// Neither fails: an index that has taken part of a box would no longer tell true, and is dropped.

void CDiagGroupe::IndexeBoite(const CRectF& boite) {
    try {
        if (m_etendue) m_etendue->Ajoute(boite);
        if (m_coins) m_coins->Ajoute(OrigineBoite(boite));
    } catch (const std::bad_alloc&) {
        OublieIndex();
    }
}

void CDiagGroupe::DesindexeBoite(const CRectF& boite) {
    try {
        if (m_etendue) m_etendue->Retire(boite);
        if (m_coins) m_coins->Retire(OrigineBoite(boite));
    } catch (const std::bad_alloc&) {
        OublieIndex();
    }
}

// An index is kept only once it holds every child: one that memory ran out for would miss some.

CRectF CDiagGroupe::RectangleEnglobantEnfants() const {
    if (m_etendue) return m_etendue->Rectangle();
    try {
        auto etendue = std::make_unique<CEtendue>();
        for (const auto& enfant : m_enfants) etendue->Ajoute(enfant->m_boite);
        m_etendue = std::move(etendue);
        return m_etendue->Rectangle();
    } catch (const std::bad_alloc&) {
        // The repaints that follow a change ask for it too, and must not fail: the children are walked instead.
    }
    double gauche = INFINITY, haut = INFINITY, droite = -INFINITY, bas = -INFINITY;
    for (const auto& enfant : m_enfants) {
        const CRectF& boite = enfant->m_boite;
        if (!CEtendue::bCompte(boite)) continue;
        gauche = std::min(gauche, boite.x);
        haut = std::min(haut, boite.y);
        droite = std::max(droite, boite.dDroite());
        bas = std::max(bas, boite.dBas());
    }
    return gauche > droite ? CRectF{} : CRectF{gauche, haut, droite - gauche, bas - haut};
}

bool CDiagGroupe::bPositionOccupee(CPointF point) const {
    if (!m_coins) {
        auto coins = std::make_unique<CIndexCoins>();
        for (const auto& enfant : m_enfants) coins->Ajoute(OrigineBoite(enfant->m_boite));
        m_coins = std::move(coins);
    }
    return m_coins->bContient(point);
}

// The index of anchor points.

void CDiagGroupe::IndexePointDAttache(CDiagForme& enfant, int64_t identifiant) {
    if (!m_indexPoints) return;
    try {
        m_indexPoints->candidats.emplace(identifiant, &enfant);
    } catch (...) {
        // An index without the point would miss it: it is made again at the next look-up.
        m_indexPoints.reset();
        throw;
    }
    if (m_indexPoints->candidats.size() > m_indexPoints->limite) m_indexPoints.reset();
}

CDiagPointDAttache* CDiagGroupe::pclPointDAttacheEnfant(int64_t identifiant) const {
    if (!m_indexPoints) {
        auto index = std::make_unique<STIndexPoints>();
        for (const auto& enfant : m_enfants) {
            for (const auto& point : enfant->PointsDAttache())
                index->candidats.emplace(point->nGetIdentifiant(), enfant.get());
        }
        index->limite = 2 * index->candidats.size() + m_enfants.size();
        m_indexPoints = std::move(index);
    }

    CDiagPointDAttache* trouve = nullptr;
    const CDiagForme* porteur = nullptr;
    const auto [debut, fin] = m_indexPoints->candidats.equal_range(identifiant);
    for (auto entree = debut; entree != fin; ++entree) {
        const CDiagForme* candidat = entree->second.get();
        if (!candidat || candidat->m_pParent != this) continue;
        if (porteur && nGetPosition(*porteur) <= nGetPosition(*candidat)) continue;
        if (CDiagPointDAttache* point = pclPointParIdentifiant(*candidat, identifiant)) {
            trouve = point;
            porteur = candidat;
        }
    }
    return trouve;
}

CDiagPointDAttache* CDiagGroupe::pclTrouvePointDAttache(int64_t identifiant) const {
    if (identifiant == CDiagPointDAttache::kSansIdentifiant) return nullptr;
    const CDiagGroupe* sommet = this;
    for (const CDiagGroupe* groupe = this; groupe; groupe = groupe->m_pParent) {
        if (CDiagPointDAttache* point = groupe->pclPointDAttacheEnfant(identifiant)) return point;
        sommet = groupe;
    }
    // Then within the groups, nearest level first: a shape that is grouped keeps the links that hung on it.
    std::vector<const CDiagGroupe*> niveau{sommet}, suivant;
    while (!niveau.empty()) {
        for (const CDiagGroupe* groupe : niveau) {
            for (const auto& enfant : groupe->m_enfants) {
                const CDiagGroupe* sousGroupe = enfant->vpclCommeGroupe();
                if (!sousGroupe) continue;
                if (CDiagPointDAttache* point = sousGroupe->pclPointDAttacheEnfant(identifiant)) return point;
                suivant.push_back(sousGroupe);
            }
        }
        niveau.swap(suivant);
        suivant.clear();
    }
    return nullptr;
}

void CDiagGroupe::RelieLiensEnfants() {
    for (const auto& enfant : m_enfants) {
        if (CDiagLien* lien = enfant->vpclCommeLien()) lien->RelieExtremites();
    }
}

void CDiagGroupe::RelieLiensLibresImbriques() {
    PourChaqueElement([this](CDiagForme& element) {
        CDiagLien* lien = element.vpclCommeLien();
        if (!lien || lien->pclGetParent() == this) return;
        const bool bLibre = !lien->Debut().pclGetElementAttache() || !lien->Fin().pclGetElementAttache();
        if (bLibre) lien->vApresChargement();
    });
}

void CDiagGroupe::RecalculeLiensAutour() const {
    for (const CDiagGroupe* autour = this; autour; autour = autour->pclGetParent())
        for (const auto& point : autour->PointsDAttache()) point->RecalculeLiens();
}

void CDiagGroupe::RecalculeLiensTraversants() const {
    if (bEstRacine()) return;  // It never moves.
    const auto bDedans = [this](const CDiagForme& element) {
        return element.m_pParent && element.m_pParent->bEstDans(*this);
    };
    std::vector<CDiagLien*> liens;
    const auto retient = [&](CDiagLien& lien) {
        if (std::ranges::find(liens, &lien) == liens.end()) liens.push_back(&lien);
    };
    const std::function<void(const CDiagGroupe&)> parcourt = [&](const CDiagGroupe& groupe) {
        for (const auto& enfant : groupe.m_enfants) {
            enfant->PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien) {
                if (!bDedans(lien)) retient(lien);
            });
            if (CDiagLien* lien = enfant->vpclCommeLien()) {
                for (const CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
                    const CDiagForme* element = extremite->pclGetElementAttache();
                    if (element && extremite->bEstAttachee() && !bDedans(*element)) retient(*lien);
                }
            }
            if (const CDiagGroupe* sousGroupe = enfant->vpclCommeGroupe()) parcourt(*sousGroupe);
        }
    };
    parcourt(*this);
    // As for an element: a group out of the diagram of a link moves it no more.
    const CDiagramme* ici = vpclGetDiagramme();
    for (CDiagLien* lien : liens) {
        if (const CDiagramme* la = lien->vpclGetDiagramme(); !la || la == ici) lien->Actualise();
    }
}

}  // namespace zo
