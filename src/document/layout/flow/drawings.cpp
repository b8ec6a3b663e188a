// document/layout/flow/drawings.cpp: places a drawing, in the line or against the page.
#include "document/layout/flow/drawing_boxes.h"
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

/// The drawings of a paragraph, at the positions that the layout's walk gives them.
class CCollecteurDessins final : public CVisiteurDocument {
public:
    using CVisiteurDocument::CVisiteurDocument;

    std::vector<std::pair<IObjetDessin*, uint32_t>> dessins;

private:
    EVisite vImage(IObjetDessin& objet) override {
        dessins.emplace_back(&objet, nGetPosition());
        return EVisite::Continue;
    }
};

}  // namespace

EModeHabillage CVisiteurMiseEnPage::nGetCoucheEffective(EModeHabillage mode) const {
    const bool bSansHabillage = m_contexte.reglages.mode == EModeVue::AjusteALaVue && m_cadre.heritage.imbrication == 0;
    return bSansHabillage && mode < EModeHabillage::DerriereTexte ? EModeHabillage::EnLigne : mode;
}

EVisite CVisiteurMiseEnPage::vImage(IObjetDessin& objet) {
    if (!m_paragraphe || bDejaPlace()) return EVisite::Continue;
    // A drawing of hidden text is hidden with it, in the line or not: its position goes by without a box.
    if (CFormatCaractereFige(*objet.pclGetElement(), ePortee()).bGetCache()) return EVisite::Continue;
    if (!bAvantElement()) return EVisite::Arrete;
    const EModeHabillage mode = nGetCoucheEffective(objet.nGetModeHabillage());
    std::unique_ptr<CBoite> boite =
        pclCreeBoiteDessin(m_contexte, objet, mode, m_cadre.heritage, nGetPosition(), NouvelAspect(nullptr).attaches);
    if (m_contexte.bInterrompu()) return EVisite::Arrete;
    if (mode == EModeHabillage::EnLigne) return nSuite(bPlaceObjetEnLigne(std::move(boite)));
    AjouteObjetAncre(std::move(boite), objet, mode);
    return EVisite::Continue;
}

bool CVisiteurMiseEnPage::bPlaceObjetEnLigne(std::unique_ptr<CBoite> boite) {
    const CSizeF taille{boite->rectangle.largeur, boite->rectangle.hauteur};
    // One that no page can hold stays where it comes.
    if (taille.hauteur <= m_cadre.hauteur) {
        while (!bRectangleTient(taille)) {
            if (bContourneObjets(taille) || bResserreAuBordDeColonne(taille.largeur)) continue;
            if (!m_ligne.bAContenu()) break;
            if (!bNouvelleLigne(nGetPosition())) return false;
        }
        if (bDepasse(m_dY + taille.hauteur, m_cadre.hauteur) && bNouvellePage(ERaisonPage::Debordement)) {
            if (m_ligne.bAContenu() && !bNouvelleLigne(nGetPosition())) return false;
            // Like a line, it goes on in the next column, or else on the next page.
            if (m_ligne.nGetPosition() > m_nDebutPage)
                return bRompt({m_ligne.nGetPosition(), ERaisonPage::Debordement, true});
        }
    }
    m_ligne.Ajoute({.nature = ENatureElement::Objet,
                    .position = nGetPosition(),
                    .largeur = taille.largeur,
                    .boite = std::move(boite)});
    return true;
}

STReperesTexte CVisiteurMiseEnPage::ReperesTexte() {
    const STBornesSonde bornes{m_cadre.gauche, dGetDroiteColonne(), dHauteurSonde()};
    const auto libre = m_exclusions.PlaceSonde({bornes.gauche, m_dY, 1, bornes.hauteurLigne}, bornes, true);
    return {.plume = {m_ligne.dGetX(), m_dY},
            .paragraphe = {dGetGaucheParagraphe(), m_paragraphe->haut},
            .gaucheColonne = bornes.gauche,
            .droiteColonne = bornes.droite,
            .gaucheLibre = libre ? libre->x : bornes.gauche};
}

// The text of a paragraph that comes before an object's anchor flows around the object too: its room is taken before
// the first line. An object placed by the character or the line has no place until its anchor is reached; when it
// lands over the text before it, the page is laid out again with the object kept where it landed, and its room taken
// from the paragraph's start. When the walk reaches the object, its own box takes the room again.
//
// Room that would leave the paragraph's first line no place on the page is not taken: each page that the paragraph
// runs over before the anchor would take it again, and show a single line past its foot. Nor is the room of an object
// whose anchor a first walk of the page did not reach: the object goes with its anchor to a later page.
void CVisiteurMiseEnPage::ReserveObjetsAncres(IParagrapheDocument& paragraphe) {
    CCollecteurDessins collecteur(m_paragraphe->debut);
    paragraphe.nAccepteVisiteur(collecteur);
    struct STReserve {
        const IObjetDessin* objet;
        uint32_t position;
        bool bSelonColonne;  ///< Its place would be another in another column.
    };
    std::vector<STReserve> reserves;
    for (const auto& [objet, position] : collecteur.dessins) {
        const EModeHabillage mode = nGetCoucheEffective(objet->nGetModeHabillage());
        if (position < m_nReprise || mode == EModeHabillage::EnLigne || mode >= EModeHabillage::DerriereTexte) continue;
        if (CFormatCaractereFige(*objet->pclGetElement(), ePortee()).bGetCache()) continue;
        const STPlanObjets& plan = m_contexte.planObjets;
        if (plan.bSansPlace(*objet, vnGetColonne())) continue;
        if (const CRectF* place = plan.pclPlace(*objet)) {
            m_exclusions.InsereExclusion({RectangleExclusion(*objet, mode, *place, m_cadre.reperes), position});
            reserves.push_back({objet, position, false});
            continue;
        }
        CSizeF taille{dEnPixels(std::max(objet->nGetLargeur(), 0)), dEnPixels(std::max(objet->nGetHauteur(), 0))};
        // A shape that fits itself to its text is as high as its text makes it, which only its box knows.
        if (bTailleSelonTexte(*objet)) {
            const auto boite = pclCreeBoiteDessin(m_contexte, *objet, mode, m_cadre.heritage, position, {});
            if (m_contexte.bInterrompu()) return;
            taille = {boite->rectangle.largeur, boite->rectangle.hauteur};
        }
        STReperesTexte texte = ReperesTexte();
        const CRectF rectangle = RectangleObjet(*objet, mode, taille, m_cadre.reperes, texte);
        texte.plume = {texte.plume.x + 1, texte.plume.y + 1};
        if (RectangleObjet(*objet, mode, taille, m_cadre.reperes, texte) != rectangle) continue;
        m_exclusions.InsereExclusion({RectangleExclusion(*objet, mode, rectangle, m_cadre.reperes), position});
        texte.paragraphe = {texte.paragraphe.x + 1, texte.paragraphe.y + 1};
        texte.gaucheColonne += 1;
        texte.droiteColonne += 1;
        texte.gaucheLibre += 1;
        reserves.push_back(
            {objet, position, RectangleObjet(*objet, mode, taille, m_cadre.reperes, texte) != rectangle});
    }
    if (reserves.empty()) return;
    // What moving the line below the room changes, so that the room can be given back.
    const CPointF avant{m_ligne.dGetX(), m_dY};
    const double hautCadreAvant = m_paragraphe->hautCadre;
    EviteObjets();
    if (!bDepasse(m_dY + dHauteurSonde(), m_cadre.hauteur)) {
        const uint32_t debut = std::max(m_paragraphe->debut, m_nReprise);
        for (const auto& [objet, position, bSelonColonne] : reserves) {
            m_reservesAvantAncre.push_back(
                {objet, position, debut, bSelonColonne ? std::optional(vnGetColonne()) : std::nullopt});
        }
        return;
    }
    for (const STReserve& reserve : reserves) m_exclusions.RetireObjet(reserve.position);
    m_dY = avant.y;
    m_paragraphe->hautCadre = hautCadreAvant;
    m_ligne.Deplace(avant.x);
}

bool CVisiteurMiseEnPage::bCouvreTexteAvant(const CRectF& exclusion) {
    const double gauche = dGetGaucheParagraphe(), haut = m_paragraphe->hautCadre;
    const CRectF lignes{gauche, haut, dGetDroiteColonne() - gauche, m_dY - haut};
    const CRectF ligne{m_ligne.dGetDebut(), m_dY, m_ligne.dGetX() - m_ligne.dGetDebut(), dHauteurSonde()};
    return (m_dY > haut && bEmpiete(exclusion, lignes)) || (m_ligne.bAContenu() && bEmpiete(exclusion, ligne));
}

void CVisiteurMiseEnPage::AjouteObjetAncre(std::unique_ptr<CBoite> boite, const IObjetDessin& objet,
                                           EModeHabillage mode) {
    CRectF& rectangle = boite->rectangle;
    const CSizeF taille{rectangle.largeur, rectangle.hauteur};
    const CRectF* place = m_contexte.planObjets.pclPlace(objet);
    STReperesTexte texte = ReperesTexte();
    rectangle = place ? *place : RectangleObjet(objet, mode, taille, m_cadre.reperes, texte);
    const CPointF decalage = DecalageAffiche(objet, mode, rectangle, m_cadre.reperes, texte);
    if (auto* image = dynamic_cast<CBoiteFlottante*>(boite.get())) image->decalageAffiche = decalage;
    if (CBoiteConteneur* conteneur = pclGetBoiteConteneur(boite.get())) conteneur->decalageAffiche = decalage;
    const CRectF exclusion = RectangleExclusion(objet, mode, rectangle, m_cadre.reperes);
    // One whose place follows the pen and that lands over the text before it keeps that place in the next walk, where
    // that text flows around it. Only its last layout in the walk counts: a cell that is fitted to its text lays it
    // out again, and the place that another width gave the object is none of the cell that is shown.
    if (!place) {
        bool bGarde = false;
        if (!bRectangleVide(exclusion) && bCouvreTexteAvant(exclusion)) {
            texte.plume = {texte.plume.x + 1, texte.plume.y + 1};
            bGarde = RectangleObjet(objet, mode, taille, m_cadre.reperes, texte) != rectangle;
        }
        auto& places = m_contexte.objetsAppris.places;
        if (bGarde) {
            places.insert_or_assign(&objet,
                                    STPlaceSuivantPlume{m_cadre.heritage.proprietaire, nGetPosition(), rectangle});
        } else if (!places.empty()) {
            places.erase(&objet);
        }
    }
    if (!m_contexte.planObjets.colonnesSansPlace.empty() && m_contexte.planObjets.bSansPlace(objet, vnGetColonne()))
        m_contexte.objetsAppris.dementis.try_emplace(&objet, nGetPosition());
    m_exclusions.RetireObjet(nGetPosition());
    m_exclusions.InsereExclusion({exclusion, nGetPosition()});
    if (bAncreALaPage(objet)) vObjetAncreALaPage(*boite);
    m_ligne.Ajoute({.nature = ENatureElement::ObjetAncre, .position = nGetPosition(), .boite = std::move(boite)});
}

}  // namespace zo
