// diagram/editor/guides/guide_manager.cpp: building the guides of a container, and choosing among them.
#include "diagram/editor/guides/guide_manager.h"

#include <set>

#include "diagram/model/group.h"

namespace zo {
namespace {

/// Between an object's edge and its margin guides, outside and inside alike.
constexpr int64_t kMarge = 6;

/// The guides at the smallest distance met so far, by the way in which they pull.
struct STPlusProches {
    int64_t distance = kDistanceAccroche;
    std::vector<Ref<CGuideAlignement>> enArriere, enAvant;

    void Considere(const Ref<CGuideAlignement>& guide, const STBoiteGuide& boite, STBordsMobiles bords) {
        const std::optional<int64_t> d = guide->vnDistance(boite, bords);
        if (!d || std::abs(*d) > distance) return;
        if (std::abs(*d) < distance) *this = {std::abs(*d), {}, {}};
        (*d < 0 ? enArriere : enAvant).push_back(guide);
    }
};

/// Where a guide must lie to be in reach of an edge of `boite`, or of its middle.
std::set<int64_t> CoordonneesAPortee(STPlageGuide boite) {
    std::set<int64_t> coordonnees;
    for (const int64_t repere : {boite.debut, boite.nMilieu(), boite.fin}) {
        for (int64_t d = -kDistanceAccroche; d <= kDistanceAccroche; ++d) coordonnees.insert(repere + d);
    }
    return coordonnees;
}

bool bSeChevauchent(const STBoiteGuide& a, const STBoiteGuide& b) {
    return a.x.Intersection(b.x).nLongueur() > 0 && a.y.Intersection(b.y).nLongueur() > 0;
}

}  // namespace

void CListeGuides::DessineListeGuides(IPeintre& peintre, const CVueDiagramme& vue) const {
    for (const auto& guide : guides) guide->vDessine(peintre, vue, boite);
}

void CListeGuides::EffaceListeGuides(const CVueDiagramme& vue) const {
    for (const auto& guide : guides) guide->vEfface(vue, boite);
}

CGestionnaireGuides::CGestionnaireGuides(const CDiagGroupe& conteneur, const IObjetGuides& deplace) {
    const auto boite = STBoiteGuide::Depuis(conteneur.vGetRectangleGuide());
    // The top level offers what is in view, which its own box does not hold once the view has scrolled.
    std::optional<STBoiteGuide> limite;
    if (!conteneur.bEstRacine()) limite = {{0, boite.x.nLongueur()}, {0, boite.y.nLongueur()}};

    std::vector<STBoiteGuide> objets;
    ConstruitGuidesInterieurs(limite.value_or(boite));
    ConstruitGuidesConteneur(conteneur, limite, deplace, objets);
    for (const EAxe axe : {EAxe::X, EAxe::Y}) Guides(axe).espacement.emplace(axe, objets);
}

void CGestionnaireGuides::ConstruitGuidesConteneur(const IObjetGuides& conteneur,
                                                   const std::optional<STBoiteGuide>& limite,
                                                   const IObjetGuides& deplace, std::vector<STBoiteGuide>& objets) {
    conteneur.vPourChaqueObjetGuide([&](const IObjetGuides& enfant) {
        auto boite = STBoiteGuide::Depuis(enfant.vGetRectangleGuide());
        if (limite) boite = {boite.x.Decale(limite->x.debut), boite.y.Decale(limite->y.debut)};
        if (&enfant == &deplace || (limite && !bSeChevauchent(boite, *limite))) return;
        ConstruitGuidesObjet(boite);
        objets.push_back(boite);
        if (enfant.vbContientObjets()) ConstruitGuidesConteneur(enfant, boite, deplace, objets);
    });
}

template <class Guide>
void CGestionnaireGuides::AjouteGuide(Ref<Guide> STLigne::*partage, EAxe axe, EBordGuide bord, int64_t coordonnee,
                                      const STBoiteGuide& objet) {
    STLigne& ligne = Guides(axe).lignes[coordonnee];
    Ref<Guide>& guide = ligne.*partage;
    if (!guide) ligne.tous.push_back(guide = Cree<Guide>(axe, bord, coordonnee));
    guide->AjouteObjet(objet);
}

void CGestionnaireGuides::ConstruitGuidesObjet(const STBoiteGuide& objet) {
    using enum EBordGuide;
    ConstruitGuidesInterieurs(objet);
    for (const EAxe axe : {EAxe::X, EAxe::Y}) {
        AjouteGuide(&STLigne::bord, axe, Debut, objet[axe].debut, objet);
        AjouteGuide(&STLigne::bord, axe, Fin, objet[axe].fin, objet);
        AjouteGuide(&STLigne::marge, axe, Debut, objet[axe].debut - kMarge, objet);
        AjouteGuide(&STLigne::marge, axe, Fin, objet[axe].fin + kMarge, objet);
        AjouteGuide(&STLigne::centre, axe, Milieu, objet[axe].nMilieu(), objet);
    }
}

void CGestionnaireGuides::ConstruitGuidesInterieurs(const STBoiteGuide& objet) {
    if (std::min(objet.x.nLongueur(), objet.y.nLongueur()) <= 2 * kMarge) return;
    const auto ajoute = [&](EAxe axe, EBordGuide bord, int64_t coordonnee) {
        const auto guide = Cree<CGuideInterieur>(axe, bord, coordonnee);
        guide->AjouteObjet(objet);
        Guides(axe).lignes[coordonnee].tous.push_back(guide);
    };
    for (const EAxe axe : {EAxe::X, EAxe::Y}) {
        ajoute(axe, EBordGuide::Debut, objet[axe].debut + kMarge);
        ajoute(axe, EBordGuide::Fin, objet[axe].fin - kMarge);
    }
    AjouteGuide(&STLigne::centre, EAxe::X, EBordGuide::Milieu, objet.x.nMilieu(), objet);
}

std::optional<CListeGuides> CGestionnaireGuides::bAjusteRectangle(const STBoiteGuide& boite, STBordsBoite bords) {
    CListeGuides resultat{{}, boite};
    ChoisitGuides(EAxe::Y, bords.y, resultat);
    ChoisitGuides(EAxe::X, bords.x, resultat);
    if (resultat.guides.empty()) return std::nullopt;
    return resultat;
}

void CGestionnaireGuides::ChoisitGuides(EAxe axe, STBordsMobiles bords, CListeGuides& resultat) {
    if (!bords.debut && !bords.fin) return;
    auto& [lignes, espacement] = Guides(axe);
    STBoiteGuide& boite = resultat.boite;

    STPlusProches proches;
    for (const int64_t coordonnee : CoordonneesAPortee(boite[axe])) {
        const auto ligne = lignes.find(coordonnee);
        if (ligne == lignes.end()) continue;
        for (const auto& guide : ligne->second.tous) proches.Considere(guide, boite, bords);
    }
    if (const auto guide = espacement->vpclResultat(boite, proches.distance, bords))
        proches.Considere(guide, boite, bords);

    const bool bRecule = proches.enArriere.size() > proches.enAvant.size();
    const auto& choisis = bRecule ? proches.enArriere : proches.enAvant;
    if (choisis.empty()) return;
    boite[axe] = bords.Decale(boite[axe], bRecule ? -proches.distance : proches.distance);
    resultat.guides.insert(resultat.guides.end(), choisis.begin(), choisis.end());
}

}  // namespace zo
