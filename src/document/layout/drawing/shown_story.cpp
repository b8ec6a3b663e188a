// document/layout/drawing/shown_story.cpp: lists the boxes of one story on one page.
#include "document/layout/drawing/shown_story.h"

#include "document/layout/boxes/floating_box.h"
#include "document/layout/boxes/paragraph_box.h"
#include "document/stories/holders.h"
#include "ooxml/drawingml/objects/overlapping_objects.h"

namespace zo {

namespace {

// Finds the boxes in which one story shows on a page, and answers questions about positions from
// them. `CHistoireAffichee` gathers them once, when it is built: it goes down into plain
// containers, but takes a drawing as a single box of one position, because the text inside belongs
// to another story. The two commands walk the same kind of tree in drawing order, one to hand
// drawings to a collector, the other to stop at the drawing of a given position. Repeated
// containers are passed over throughout, or the same positions would be met twice.
uint32_t nPositionsCouvertes(const CBoite& boite) {
    const EGenreBoite genre = boite.vnGetGenre();
    return genre == EGenreBoite::Flottante || genre == EGenreBoite::Conteneur ? 1 : boite.vnGetNombreCaracteres(true);
}

class CCommandeObjetsSuperposes final : public ICommandeMiseEnPage {
public:
    explicit CCommandeObjetsSuperposes(CCollecteurObjetsSuperposes& collecteur) : m_collecteur(collecteur) {}

    ESuiteVisite nVisiteObjet(CBoiteFlottante& objet) override { return nAjoute(objet); }
    ESuiteVisite nVisiteConteneur(CBoiteConteneur& conteneur, EPhaseVisite) override {
        if (conteneur.bRepetition) return ESuiteVisite::Passe;
        return conteneur.bEstObjetDessin() ? nAjoute(conteneur) : ESuiteVisite::Continue;
    }

private:
    // A drawing without a position is left out, as the collector knows each one by its position.
    // Its content is passed over either way.
    ESuiteVisite nAjoute(const CBoite& boite) {
        // What a drawing covers is where its own turn draws it. The drawings of one story lie in the same containers,
        // whose turns move them all alike and leave them overlapping as they are; the bounds of what those turn would
        // make drawings side by side overlap.
        if (boite.vnGetPosition() != kSansPosition)
            m_collecteur.Ajoute(boite.vnGetPosition(),
                                boite.RectangleVersPage(RectangleTournePropre(boite, boite.vGetRectangleCouvert())));
        return ESuiteVisite::Passe;
    }

    CCollecteurObjetsSuperposes& m_collecteur;
};

/// Finds the drawing that is laid out at a position.
class CCommandeDecalageAffiche final : public ICommandeMiseEnPage {
public:
    explicit CCommandeDecalageAffiche(uint32_t position) : m_nPosition(position) {}

    // Stays empty unless the walk meets a drawing at the position.
    std::optional<CPointF> decalage;

    ESuiteVisite nVisiteObjet(CBoiteFlottante& objet) override {
        return objet.source ? nNote(objet, objet.decalageAffiche) : ESuiteVisite::Passe;
    }
    ESuiteVisite nVisiteConteneur(CBoiteConteneur& conteneur, EPhaseVisite) override {
        if (conteneur.bRepetition) return ESuiteVisite::Passe;
        return conteneur.bEstObjetDessin() ? nNote(conteneur, conteneur.decalageAffiche) : ESuiteVisite::Continue;
    }

private:
    ESuiteVisite nNote(const CBoite& boite, CPointF ici) {
        // Another drawing is passed over without a look inside, where positions count in another
        // story. The first match ends the walk.
        if (boite.vnGetPosition() != m_nPosition) return ESuiteVisite::Passe;
        decalage = ici;
        return ESuiteVisite::Arrete;
    }

    const uint32_t m_nPosition;
};

}  // namespace

std::optional<CPointF> DecalageAfficheDe(CBoiteConteneur& racine, uint32_t position) {
    CCommandeDecalageAffiche commande(position);
    racine.vnAccepte(commande, EModeParcours::Dessin);
    return commande.decalage;
}

uint64_t nIdentiteHistoireDe(const CBoiteConteneur& conteneur) {
    // Climbs from the container outwards, and the nearest drawing with an owner wins. A text box
    // in a header thus answers its own identity, not the header's; a drawing without an owner is
    // climbed past.
    for (const CBoiteConteneur* boite = &conteneur; boite; boite = pclGetBoiteConteneur(boite->pclGetParent())) {
        if (const CElementOOXML* element = boite->bEstObjetDessin() ? boite->proprietaire.get() : nullptr)
            return CEnveloppeElement::nIdentiteDe(*element);
        const CBoitePage* page = boite->pclGetPage();
        if (page && boite == &page->entete) return page->identiteEntete.value_or(0);
        if (page && boite == &page->pied) return page->identitePied.value_or(0);
    }
    return 0;
}

std::vector<CBoiteConteneur*> ZonesTexteDe(CBoiteConteneur& partie) {
    std::vector<CBoiteConteneur*> zones;
    partie.PourChaqueDescendant([&](CBoite& boite) {
        CBoiteConteneur* zone = pclGetBoiteConteneur(&boite);
        // The owner is tested because a box can outlast the shape that it was made for.
        if (zone && zone->role == ERoleConteneur::ZoneTexte && zone->proprietaire) zones.push_back(zone);
    });
    return zones;
}

CHistoireAffichee::CHistoireAffichee(CBoiteConteneur& racine) : m_racine(racine) {
    Releve(racine);
    // Starts from the first box, so that no default value enters the minimum: boxes at 40 to 45
    // and 45 to 60 give 40 to 60.
    if (!m_boites.empty()) m_etendue = m_boites.front().etendue;
    for (const STBoiteSituee& situee : m_boites)
        m_etendue = {std::min(m_etendue.debut, situee.etendue.debut), std::max(m_etendue.fin, situee.etendue.fin)};
    const CBoitePage* page = racine.pclGetPage();
    m_plage = page && &racine == &page->corps ? STEtendue{page->vnGetPosition(), page->nGetFinPlage()}
                                              : STEtendue{0, kSansPosition};
    // Widened to hold what is shown. An empty extent is kept out, as its bounds mean nothing and
    // could pull the start down.
    if (!m_etendue.bVide()) m_plage = {std::min(m_plage.debut, m_etendue.debut), std::max(m_plage.fin, m_etendue.fin)};
}

void CHistoireAffichee::Releve(const CBoiteConteneur& conteneur) {
    for (CBoite* boite = conteneur.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        if (const CBoiteConteneur* interieur = pclGetBoiteConteneur(boite);
            interieur && !interieur->bEstObjetDessin()) {
            if (!interieur->bRepetition) Releve(*interieur);
            continue;
        }
        const STEtendue etendue = STEtendue::De(boite->vnGetPosition(), nPositionsCouvertes(*boite));
        // A box that covers no position could not be found by one, so it is not listed.
        if (!etendue.bVide()) m_boites.push_back({boite, etendue});
    }
}

const STBoiteSituee* CHistoireAffichee::pclLocalise(uint32_t position, bool enFinDeLigne) const {
    for (const STBoiteSituee& situee : m_boites) {
        if (position < situee.etendue.debut) continue;
        if (position < situee.etendue.fin) return &situee;
        // With texts at 10 to 20 and 20 to 30, position 20 gives the first when `enFinDeLigne` is
        // set, and the second otherwise.
        if (!enFinDeLigne || position != situee.etendue.fin) continue;
        const CBoiteParagraphe* texte = pclGetBoiteParagraphe(situee.boite);
        if (!texte) continue;
        const CSegmentLigne& dernier = texte->segments.back();
        // After a paragraph's end or a line break, the position belongs to what follows, so the
        // search goes on to the box that starts there.
        if (!dernier.bFinitParagraphe() && dernier.genre != EGenreSegment::SautLigne) return &situee;
    }
    return nullptr;
}

bool bCollecteObjetsSuperposes(CBoiteConteneur& racine, CCollecteurObjetsSuperposes& collecteur) {
    // Tested before the walk only: a target found on this page still answers true, and it is the
    // call for the next page that answers false.
    if (!collecteur.bDebutPasse()) return false;
    CCommandeObjetsSuperposes commande(collecteur);
    racine.vnAccepte(commande, EModeParcours::Dessin);
    return true;
}

}  // namespace zo
