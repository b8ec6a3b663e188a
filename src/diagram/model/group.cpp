// diagram/model/group.cpp: a group's geometry, copies and stored form.
#include "diagram/model/group.h"

#include <unordered_map>

#include "diagram/geometry/boxes.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/link.h"
#include "diagram/model/archive.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "diagram/text/text_block.h"
#include "runtime/geometry/rectangles.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

/// Its children's boxes were percentages of the group's size.
constexpr uint32_t kVersionEnPourcent = 2601;
constexpr STVersionsBloc kVersionsGroupe{2602, kVersionEnPourcent, 2701};
/// A kind, then at least the header of a block.
constexpr size_t kTailleMinEnfant = 12;

CRectF MiseALEchelle(const CRectF& boite, double sx, double sy) {
    return {boite.x * sx, boite.y * sy, boite.largeur * sx, boite.hauteur * sy};
}

/// The box of a child that an old file stores in percent of its group's size. A side that no number holds once it is
/// in units is passed over, as one that the file holds so, and is the new element's; so are the place and the side of
/// an axis where the box would end beyond every number.
CRectF BoiteDepuisPourcents(const CRectF& pourcents, double largeur, double hauteur) {
    const auto part = [](double longueur, double pourcent, double neuve) {
        // The size times the percent, then divided: the other order is a last digit off for most sizes (10 percent of
        // 7 would read 0.7000000000000001).
        const double valeur = dPartEnPourcents(longueur, pourcent);
        return std::isfinite(valeur) ? valeur : neuve;
    };
    const CRectF& neuve = CDiagForme::kBoiteInitiale;
    const CRectF boite{part(largeur, pourcents.x, neuve.x), part(hauteur, pourcents.y, neuve.y),
                       part(largeur, pourcents.largeur, neuve.largeur),
                       part(hauteur, pourcents.hauteur, neuve.hauteur)};
    return BoiteFinieOu(boite, neuve);
}

/// Hangs the ends of the links among `enfants` on the points of `enfants` that they name, as `RelieLiensEnfants` finds
/// them once `enfants` are a group's children: the first child in the list that holds the identifier. Done before the
/// children go in, it takes the memory that hanging an end needs while failing still changes nothing.
void AccrocheLiensEntreEux(std::span<const Ref<CDiagForme>> enfants) {
    std::unordered_map<int64_t, CDiagPointDAttache*> points;
    for (const auto& enfant : enfants) {
        for (const auto& point : enfant->PointsDAttache()) points.emplace(point->nGetIdentifiant(), point.get());
    }
    for (const auto& enfant : enfants) {
        const CDiagLien* lien = enfant->vpclCommeLien();
        if (!lien) continue;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            const int64_t identifiant = extremite->nGetIdentifiant();
            const auto trouve = points.find(identifiant);
            if (identifiant != CDiagPointDAttache::kSansIdentifiant && trouve != points.end())
                extremite->SetPointDAttache(trouve->second, EEffetAttache::Aucun);
        }
    }
}

}  // namespace

CRectF RectangleRelatif(const CDiagForme& element, CPointF origine) {
    return BoiteDecalee(element.vGetRectangle(), -origine.x, -origine.y);
}

void CDiagGroupe::AppliqueTransformationEnfants(CTransformation2D& transformation) const {
    transformation.TranslateApres(BoiteStockee().x, BoiteStockee().y);
}

CTransformation2D CDiagGroupe::RepereEnfants(CTransformation2D transformation) const {
    AppliqueRotation(transformation);
    AppliqueTransformationEnfants(transformation);
    return transformation;
}

void CDiagGroupe::vPourChaqueDescendant(const CTransformation2D& transformation,
                                        const VisiteurDescendant& visiteur) const {
    const CTransformation2D repere = RepereEnfants(transformation);
    for (CDiagForme* enfant : EnfantsParIndex()) {
        if (visiteur(*enfant, repere) == EParcours::Descend) enfant->vPourChaqueDescendant(repere, visiteur);
    }
}

void CDiagGroupe::vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const {
    for (const auto& enfant : m_enfants) action(*enfant);
}

CXPoint CDiagGroupe::vGetOrigineObjetsGuides() const {
    const CXRect boite = vGetRectangleGuide();
    return {boite.gauche, boite.haut};
}

CRectF CDiagGroupe::vGetRectangle(EModeBoite mode) const {
    CRectF boite = CDiagForme::vGetRectangle(mode);
    if (mode != EModeBoite::Dessin) return boite;
    const CTransformation2D repere = RepereEnfants({});
    for (const auto& enfant : m_enfants) {
        // Every child, not only a turned one: a child that the language has moved out of the box, or a turned child
        // of a group among the children, draws beyond it, and a move of the group must repaint where it was. The
        // child's drawing holds its links, which may reach far away: as for an element, the box keeps its own along an
        // axis that no number would hold.
        boite = BoiteFinieOu(UnionRectangles(boite, repere.TransformeRectangle(enfant->vGetRectangle(mode))), boite);
    }
    return boite;
}

void CDiagGroupe::SetRectangle(CRectF boite, EModeBoite mode) {
    if (!(boite.largeur > 0 && boite.hauteur > 0)) return;
    const CRectF ancienne = BoiteStockee();
    // Once the box has changed, the children scale with it, whatever its repaint or its links find no memory for.
    CSuiteModification suite;
    suite([&] { CDiagForme::SetRectangle(boite, mode); });

    const auto facteur = [](double avant, double apres) { return avant == 0 ? 1 : apres / avant; };
    const double sx = facteur(ancienne.largeur, BoiteStockee().largeur);
    const double sy = facteur(ancienne.hauteur, BoiteStockee().hauteur);
    if (sx != 1 || sy != 1) {
        suite([&] { TransformeEnfants([=](const CRectF& enfant) { return MiseALEchelle(enfant, sx, sy); }); });
        // The outline that cuts a link hanging on the group is that of its children, which have all moved now.
        suite([&] { RecalculeLiensPointsDAttache(); });
    }
    suite.Termine();
}

void CDiagGroupe::TransformeEnfants(const std::function<CRectF(const CRectF&)>& transforme) {
    // A link follows its shapes at once, so the links go first: afterwards their boxes would be transformed twice.
    // Each child moves whatever the others' links or repaints find no memory for.
    CSuiteModification suite;
    for (const bool bLiens : {true, false}) {
        for (const auto& enfant : m_enfants) {
            if (enfant->bEstLien() == bLiens) suite([&] { enfant->SetRectangle(transforme(enfant->vGetRectangle())); });
        }
    }
    suite.Termine();
}

CRectF CDiagGroupe::BoiteAvecEnfant(const CDiagForme& enfant) const {
    return m_enfants.empty() ? enfant.vGetRectangle() : BoiteEnglobante(BoiteStockee(), enfant.vGetRectangle());
}

void CDiagGroupe::AjusteRectanglePourEnfant(CDiagForme& enfant) {
    if (bEstRacine()) return;
    const CRectF ancienne = BoiteStockee();
    const CRectF boite = BoiteAvecEnfant(enfant);
    const bool bMemeOrigine = bProches(OrigineBoite(boite), OrigineBoite(ancienne));
    // The group, its children and the new child each take their box, whatever follows the others' boxes.
    CSuiteModification suite;
    if (!bMemeOrigine || !bProches(boite.largeur, ancienne.largeur) || !bProches(boite.hauteur, ancienne.hauteur))
        suite([&] { CDiagForme::SetRectangle(boite); });
    if (!bMemeOrigine) {
        suite([&] {
            TransformeEnfants(
                [&](const CRectF& r) { return BoiteDecalee(r, ancienne.x - boite.x, ancienne.y - boite.y); });
        });
    }
    suite([&] { enfant.SetRectangle(RectangleRelatif(enfant, OrigineBoite(boite))); });
    suite.Termine();
}

std::vector<CPointF> CDiagGroupe::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    std::vector<CPointF> points;
    for (const auto& enfant : m_enfants)
        std::ranges::copy(enfant->vIntersectionSegment(p, q, groupe), back_inserter(points));
    return points;
}

bool CDiagGroupe::vbAspectStandard() const {
    return CDiagForme::vbAspectStandard() &&
           std::ranges::all_of(m_enfants, [](const auto& enfant) { return enfant->vbAspectStandard(); });
}

void CDiagGroupe::CopieStyle(const CDiagForme& source, bool bGardeVides) {
    CDiagForme::CopieStyle(source, bGardeVides);
    for (const auto& enfant : m_enfants) enfant->CopieStyle(source, bGardeVides);
}

void CDiagGroupe::CopieDepuis(const CDiagGroupe& source) {
    if (&source == this) return;
    // Either group may lie inside the other.
    const Ref<const CDiagGroupe> garde(&source);
    std::vector<Ref<CDiagForme>> clones;
    clones.reserve(source.m_enfants.size());
    // Each clone keeps its source's index, as a group saved and read again does: the copy draws its children in the
    // source's order, not in the order of the list, which the language may have changed with a swap or a move.
    for (const auto& enfant : source.m_enfants) clones.push_back(enfant->pclCloneElement());
    AccrocheLiensEntreEux(clones);
    STChampsCopies champs = PrepareCopie(source);

    const CModificationElement modification(*this);
    // Should memory run out before the clones are in, the children come back: the group keeps its children and its
    // own fields, or takes all the clones and the source's fields, which it then takes without memory. The style lands
    // on the group alone. Once the clones are in, what follows runs whatever fails, and the links among them already
    // hang on their points.
    std::vector<Ref<CDiagForme>> anciens = CedeEnfants();
    CSuiteModification suite;
    try {
        RemplaceEnfants(std::move(clones));
    } catch (...) {
        if (m_enfants.empty()) {
            m_enfants = std::move(anciens);
            for (const auto& enfant : m_enfants) enfant->m_pParent = this;
            throw;
        }
        suite.Retient();
    }
    CopieChamps(source, std::move(champs));
    for (const auto& ancien : anciens) {
        ancien->SetIndex(-1);
        suite([&] { ancien->vSetParent(nullptr); });
    }
    suite([&] { RenumeroteEnfants(); });
    suite([&] { RelieLiensEnfants(); });
    suite([&] { RelieLiensLibresImbriques(); });
    suite([&] { RecalculeLiensPointsDAttache(); });
    suite.Termine();
}

void CDiagGroupe::PrendContenu(CDiagGroupe& source) {
    // The fields first, which either all change or none; then the very children, which take no memory.
    PrendChamps(source, false);
    std::vector<Ref<CDiagForme>> anciens = CedeEnfants();
    m_enfants = source.CedeEnfants();
    for (const auto& enfant : m_enfants) enfant->m_pParent = this;
    CSuiteModification suite;
    for (const auto& ancien : anciens) {
        ancien->SetIndex(-1);
        suite([&] { ancien->vSetParent(nullptr); });
    }
    suite.Termine();
}

// Its group, reading it in percent too, turns its box into units only once it has read it whole.
CSizeF CDiagGroupe::TailleLueEnUnites() const {
    const CRectF& boite = BoiteStockee();
    const CDiagGroupe* groupe = pclGetParent();
    if (!groupe || !groupe->m_tailleEnUnites) return {boite.largeur, boite.hauteur};
    const CRectF enUnites =
        BoiteDepuisPourcents(boite, groupe->m_tailleEnUnites->largeur, groupe->m_tailleEnUnites->hauteur);
    return {enUnites.largeur, enUnites.hauteur};
}

bool CDiagGroupe::bSerialiseElement(CArchiveDiagramme& archive) {
    const bool bCreeEnfants = archive.bLit() && !archive.bInstantane();
    if (bCreeEnfants) VideEnfants();
    CBlocVersion bloc(archive, kVersionsGroupe);
    if (!bloc || !CDiagForme::bSerialiseElement(archive)) return false;
    if (archive.bInstantane()) {
        std::vector<Ref<CDiagForme>> enfants = m_enfants;
        archive.EchangeObjet(enfants);
        if (archive.bLit()) RestaureEnfants(std::move(enfants));
    }

    const uint32_t nombre = archive.nEchangeCompte(m_enfants.size(), kTailleMinEnfant);
    const bool bEnPourcent = archive.bLit() && bloc.nVersion() == kVersionEnPourcent && !bEstRacine();
    const CValeurTemporaire taille(m_tailleEnUnites, bEnPourcent ? std::optional(TailleLueEnUnites()) : std::nullopt);
    for (uint32_t i = 0; i < nombre; ++i) {
        const Ref<CDiagForme> enfant = pclEchangeTypeElement(archive, bCreeEnfants ? nullptr : m_enfants[i].get());
        if (!enfant) return false;
        if (bCreeEnfants) AjouteEnfant(enfant);
        if (!enfant->bSerialiseElement(archive)) return false;
        if (m_tailleEnUnites) {
            enfant->StockeBoite(
                BoiteDepuisPourcents(enfant->BoiteStockee(), m_tailleEnUnites->largeur, m_tailleEnUnites->hauteur));
            enfant->vApresMiseEnUnites();
        }
    }
    if (archive.bLit()) {
        RenumeroteEnfants();
        for (const auto& enfant : m_enfants) enfant->vApresChargement();
        // A link in a nested group may hang on a shape that the file holds after that group.
        if (bEstRacine() && !archive.bInstantane()) RelieLiensLibresImbriques();
    }
    return bloc.bTermineBlocVersion();
}

CDiagGroupeRacine::CDiagGroupeRacine(CDiagramme* diagramme) : m_diagramme(diagramme) {}

CRectF CDiagGroupeRacine::vGetRectangleBrut() const {
    if (!m_diagramme) return {};
    const CSizeF taille = m_diagramme->GetTailleContenu(EModeContenu::Vue);
    CRectF boite{0, 0, taille.largeur, taille.hauteur};
    for (const auto& enfant : Enfants()) {
        const CRectF dessin = enfant->vGetRectangle(EModeBoite::Dessin);
        boite.x = std::min(boite.x, dessin.x);
        boite.y = std::min(boite.y, dessin.y);
    }
    return boite;
}

CXRect CDiagGroupeRacine::vGetRectangleGuide() const {
    // The part in view rather than the root's box, which starts at the origin and is as large as the view: once the
    // view has scrolled away from the origin, that box would meet none of the children in view, which the guides of a
    // drag are limited to, and nothing would snap.
    const IEditeurModele* editeur = pclGetEditeurElement();
    return editeur ? BordsTronques(editeur->vGetRectangleVisible()) : CDiagGroupe::vGetRectangleGuide();
}

void CDiagGroupeRacine::vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const {
    const IEditeurModele* editeur = pclGetEditeurElement();
    const CRectF vue = editeur ? editeur->vGetRectangleVisible() : vGetRectangleBrut();
    for (const auto& enfant : Enfants()) {
        if (bRectanglesSeChevauchent(enfant->vGetRectangle(EModeBoite::Dessin), vue)) action(*enfant);
    }
}

}  // namespace zo
