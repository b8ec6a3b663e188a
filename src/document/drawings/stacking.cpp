// document/drawings/stacking.cpp: listing the neighbours of an object from back to front, and changing its rank.
#include "document/drawings/stacking.h"

#include "document/document.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/base_visitor.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/overlapping_objects.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

using Pile = std::vector<IObjetDessin*>;

class CVisiteurObjetsFlottants final : public CVisiteurDocument {
public:
    Pile objets;

private:
    EVisite vImage(IObjetDessin& objet) override {
        if (objet.nGetModeHabillage() != EModeHabillage::EnLigne) objets.push_back(&objet);
        return EVisite::Continue;
    }
};

/// Empty when the object is not laid out.
Pile VoisinsSurLaPage(const CProprietesObjetFlottant& objet) {
    IDocument* histoire = objet.piGetDocument();
    const CDocument* document = histoire->pclGetDocument();
    CCollecteurObjetsSuperposes collecteur(objet.nGetPosition());
    if (document && document->piGetPages()) document->piGetPages()->CollecteObjetsFlottants(*histoire, collecteur);
    if (!collecteur.nGetIndiceCible()) return {};
    Pile pile;
    for (const STObjetSuperpose& voisin : collecteur.Objets()) {
        const CProprietesObjetFlottant trouve(histoire, STEtendue::De(voisin.identifiant, 1));
        if (trouve.piGetObjet()) pile.push_back(trouve.piGetObjet());
    }
    return pile;
}

Pile Voisins(const CProprietesObjetFlottant& objet) {
    Pile pile = VoisinsSurLaPage(objet);
    if (pile.empty()) {
        CVisiteurObjetsFlottants visiteur;
        visiteur.nParcourt(objet.piGetDocument()->pclGetRacine());
        pile = std::move(visiteur.objets);
    }
    // The pages may not have caught up with the last change.
    std::ranges::stable_sort(pile, {}, &IObjetDessin::nGetOrdreZ);
    return pile;
}

void SetOrdre(IDocument* histoire, IObjetDessin* objet, int64_t ordre) {
    CProprietesObjetFlottant(histoire, objet)
        .SetEntier(EProprieteObjet::OrdrePile, static_cast<int32_t>(std::min<int64_t>(ordre, INT32_MAX)));
}

/// Gives the objects, from back to front, these orders in one step. Those above the greatest order that a change
/// writes come down to just below the one in front of them, which keeps each in its place; the front one, written as
/// that greatest, keeps an order above it that the file gave.
void Pose(IDocument* histoire, const Pile& objets, std::vector<int64_t> ordres) {
    int64_t plafond = INT32_MAX;
    for (size_t i = ordres.size(); i-- > 0 && ordres[i] > plafond;) ordres[i] = plafond--;
    const CPorteeGroupe groupe(histoire);
    for (size_t i = 0; i < objets.size(); ++i) {
        if (ordres[i] != int64_t{objets[i]->nGetOrdreZ()}) SetOrdre(histoire, objets[i], ordres[i]);
    }
}

/// Puts the object at `dessous` in front of the next one, even when they had the same order. The whole pile is posed,
/// so that one in front of them that a file set above the greatest order that a change writes stays in front. Objects
/// of the same order stand in the order of the text, which would let either of the two pass a neighbour of its new
/// order too: from the one behind them on, each is raised above the one behind it, up to the first in front of the
/// two that stands above already.
void Echange(IDocument* histoire, Pile pile, size_t dessous) {
    std::vector<int64_t> ordres;
    ordres.reserve(pile.size());
    for (const IObjetDessin* objet : pile) ordres.push_back(objet->nGetOrdreZ());
    std::swap(pile[dessous], pile[dessous + 1]);
    for (size_t i = std::max<size_t>(dessous, 1); i < ordres.size(); ++i) {
        if (ordres[i] <= ordres[i - 1])
            ordres[i] = ordres[i - 1] + 1;
        else if (i > dessous + 1)
            break;
    }
    Pose(histoire, pile, std::move(ordres));
}

/// In front of the front one, and of the others that a file set above the greatest order that a change writes.
void AmeneAuPremierPlan(IDocument* histoire, const Pile& pile, IObjetDessin* objet) {
    Pile objets;
    std::vector<int64_t> ordres;
    for (IObjetDessin* autre : pile) {
        if (autre == objet) continue;
        objets.push_back(autre);
        ordres.push_back(autre->nGetOrdreZ());
    }
    objets.push_back(objet);
    ordres.push_back(int64_t{pile.back()->nGetOrdreZ()} + 1);
    Pose(histoire, objets, std::move(ordres));
}

/// Below the back one, unless that one has the lowest order that a drawing takes: the others then go up as far as it
/// takes, each keeping its place among them, also those that reach the greatest order that a change writes, and this
/// one takes that order. Set below it, the object would be raised back to it and stay in front of those that come
/// before it in the text.
void EnvoieALArriere(IDocument* histoire, const Pile& pile, IObjetDessin* objet) {
    const int64_t plusBas = pile.front()->nGetOrdreZ();
    if (plusBas > CElementWp_anchor::kOrdreZMin) return SetOrdre(histoire, objet, plusBas - 1);
    const int64_t ecart = CElementWp_anchor::kOrdreZMin + 1 - plusBas;
    Pile objets{objet};
    std::vector<int64_t> ordres{CElementWp_anchor::kOrdreZMin};
    for (IObjetDessin* autre : pile) {
        if (autre == objet) continue;
        objets.push_back(autre);
        ordres.push_back(int64_t{autre->nGetOrdreZ()} + ecart);
    }
    Pose(histoire, objets, std::move(ordres));
}

}  // namespace

void ChangeOrdre(const CProprietesObjetFlottant& objet, EChangementOrdre changement, CXError* erreur) {
    // Refused before the neighbours are looked for, so that it fails alike for an object that has none, or that stays
    // in line with the text.
    if (changement < EChangementOrdre::Avance || changement > EChangementOrdre::ArrierePlan) {
        if (erreur) erreur->SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(changement));
        return;
    }
    IDocument* histoire = objet.piGetDocument();
    if (!histoire || !objet.piGetObjet()) return;
    // A VML shape has no order to change: it stays behind them, and a change of its own would be a step that does
    // nothing.
    Pile pile = Voisins(objet);
    std::erase_if(pile, [](const IObjetDessin* voisin) { return voisin->bEstFormeVML(); });
    const auto place = std::ranges::find(pile, objet.piGetObjet());
    if (place == pile.end()) return;

    // One that is in front already, or behind already, stays as it is, with no step to undo: raising its order past
    // its own, or lowering it, would change nothing that shows, and each repeat would leave an empty step in the
    // history while the order crept toward the limits of the file's relativeHeight.
    const bool bEnAvant = changement == EChangementOrdre::Avance || changement == EChangementOrdre::PremierPlan;
    if (bEnAvant ? place + 1 == pile.end() : place == pile.begin()) return;
    // A change that the history refuses, as it does while a step is under way, is told to the caller that asks.
    if (erreur && bSignaleRefus(histoire, *erreur)) return;
    switch (changement) {
        case EChangementOrdre::Avance: Echange(histoire, pile, place - pile.begin()); return;
        case EChangementOrdre::Recule: Echange(histoire, pile, place - pile.begin() - 1); return;
        case EChangementOrdre::PremierPlan: AmeneAuPremierPlan(histoire, pile, *place); return;
        case EChangementOrdre::ArrierePlan: EnvoieALArriere(histoire, pile, *place); return;
    }
}

}  // namespace zo
