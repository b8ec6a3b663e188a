// document/layout/drawing/draw_command.cpp: the views of the boxes, each made on the stack for one call of the context.
#include "document/layout/drawing/draw_command.h"

#include "abi/painting/painter.h"
#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/boxes/box_painting.h"
#include "document/layout/boxes/run_painter.h"
#include "document/layout/drawing/frozen_boxes.h"
#include "document/layout/drawing/shown_story.h"
#include "graphics/geometry/path.h"

namespace zo {

namespace {

/// A view that is its own drawable.
template <class Interface, class Boite>
class TVue : public Interface, public IDessinable {
public:
    // The view borrows the box and copies nothing, so it must not outlive it. What has to last
    // longer is made by piFige.
    explicit TVue(Boite& boite) : m_boite(boite) {}

    IDessinable& Dessinable() override { return *this; }
    CRectF GetRectangle() const override { return m_boite.rectangle; }

protected:
    // Protected, so that no view is destroyed through this template: the visits at the end destroy
    // them as locals of their final class.
    ~TVue() = default;

    // The constness comes with the type Boite: views that only read and draw name a const box,
    // while those of a page and a container, which also walk the contents, do not.
    Boite& m_boite;
};

// Adds what paragraphs, objects and labels share: a position, and the links and fields attached to
// the box. The members are reached through this-> because they lie in a base that depends on the
// template's parameters, where a plain name is not looked up.
template <class Interface, class Boite>
class TVueBoite : public TVue<Interface, Boite> {
public:
    using TVue<Interface, Boite>::TVue;

    uint32_t nGetPosition() const override { return this->m_boite.vnGetPosition(); }
    bool bEnumereElementsAttaches(IRequeteElementsAttaches& requete) const override {
        return this->m_boite.bEnumereElementsAttaches(requete);
    }
};

// Control goes back and forth here: nVisitePage hands this view to the context, and the context
// may call vnVisite, which walks the page's contents with a new command on the context it is
// given. Each box met there reaches that context as a view in its turn. The command holds nothing
// but the reference to the context, so a new one for each level loses no state.
class CVuePage final : public TVue<IVuePage, CBoitePage> {
public:
    using TVue::TVue;

    uint32_t nGetIndice() const override { return m_boite.nGetIndice(); }
    uint32_t nGetNumero() const override { return m_boite.numero; }
    uint32_t nGetPosition() const override { return m_boite.vnGetPosition(); }
    uint32_t nGetFinPlage() const override { return m_boite.nGetFinPlage(); }
    EGenrePage nGetVariante() const override { return m_boite.nGetVariante(); }
    STMargesBoitePage GetMarges() const override { return m_boite.format.marges; }
    STInfosPage GetInfos() const override { return m_boite.infos; }
    // The caller chooses the rectangle, so a part of the page can be filled alone; Dessine passes
    // the whole page.
    void RemplitFond(IPeintre& peintre, const CRectF& rectangle, const STParamDessin& parametres) const override {
        RemplitRectangle(peintre, rectangle, CouleurOuBlanc(m_boite.couleur), parametres.opacite);
    }
    ESuiteVisite vnVisite(IContexteDessin& contexte, EModeParcours mode) override {
        CCommandeDessin commande(contexte);
        return m_boite.VisiteContenu(commande, mode);
    }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres) override {
        RemplitFond(peintre, m_boite.rectangle, parametres);
    }
};

// One view serves headers, bodies, footers and the other containers: the method of the context
// that receives it tells them apart, and so does its role.
class CVueConteneur final : public TVue<IVueBoiteConteneur, CBoiteConteneur> {
public:
    using TVue::TVue;

    CMatrice GetMatrice() const override { return m_boite.GetMatrice(); }
    ERoleConteneur nGetRole() const override { return m_boite.role; }
    uint32_t nGetPosition() const override { return m_boite.vnGetPosition(); }
    uint32_t nGetPositionFin() const override { return m_boite.nGetPositionFin(); }
    uint32_t nGetNombreCaracteres() const override { return m_boite.nombreCaracteres; }
    // The same function gives the records of the hit test their element, so the two can be
    // compared.
    uint64_t nGetProprietaire() const override { return nIdentiteHistoireDe(m_boite); }
    CSizeF GetTaille() const override { return {m_boite.rectangle.largeur, m_boite.rectangle.hauteur}; }
    CRectF GetRectangleExterieur() const override { return m_boite.GetRectangleExterieur(); }
    double dGetRotation() const override { return m_boite.rotation; }
    ESuiteVisite nVisite(IContexteDessin& contexte, EModeParcours mode) override {
        CCommandeDessin commande(contexte);
        return m_boite.vnAccepte(commande, mode);
    }
    /// The context has composed the container's matrix, and restores the state when the container is left.
    void Dessine(IPeintre& peintre, const STParamDessin&) override {
        // Drawing a container paints nothing, it only narrows the clip; hence the opacity is not
        // read, and one that does not clip has nothing to do.
        if (!m_boite.bRogne) return;
        const STDebords& debords = m_boite.debords;
        const CRectF& rectangle = m_boite.rectangle;
        CPath cadre;
        // In the container's own coordinates, so its x and y on the page are left out. The
        // overflows widen the frame on each side: a box of 200 by 50 with 5 at the left and right,
        // 2 above and 3 below gives a clip from (-5, -2), of 210 by 55.
        cadre.AjouteRectangleF({-debords.gauche, -debords.haut, rectangle.largeur + debords.gauche + debords.droite,
                                rectangle.hauteur + debords.haut + debords.bas});
        // Intersected, so that a container inside another never shows more than the outer clip
        // lets through.
        peintre.vClipPath(cadre, EClippingMode::Intersection);
    }
};

class CDessinParagraphe final : public TVueBoite<IVueParagraphe, const CBoiteParagraphe> {
public:
    using TVueBoite::TVueBoite;

    uint32_t nGetPositionDepuisX(double x, bool avecMarques) const override {
        return m_boite.vnGetPositionDepuisX(x, avecMarques);
    }
    uint32_t nGetNombreCaracteres(bool avecFin) const override { return m_boite.vnGetNombreCaracteres(avecFin); }
    // Returns the former value, so that the caller can put it back. It must be set before Dessine
    // or pclCreeIterateurTexte, which both read it.
    bool bSetIndicateur(bool marquesVisibles) override { return std::exchange(m_bMarques, marquesVisibles); }
    Ref<IDessinablePartage> pclCreeIterateurTexte() const override { return piFige(m_boite, m_bMarques); }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres) override {
        DessineBoiteTexte(peintre, m_boite, {m_boite.rectangle.x, m_boite.rectangle.y}, parametres.opacite, m_bMarques);
    }

private:
    // Starts from the setting of the box's resources. A change stays in this view: the box is
    // const, and the next visit starts from the setting again.
    bool m_bMarques = m_boite.Ressources().bMarquesVisibles;
};

class CVueObjet final : public TVueBoite<IVueObjet, const CBoiteFlottante> {
public:
    using TVueBoite::TVueBoite;

    EPlanObjet nGetPlan() const override {
        // The layer in front of the text is tested first, so a border placed there stays in front;
        // a border on another layer goes behind, even one that is laid out with the text.
        if (m_boite.couche == ECouche::DevantTexte) return EPlanObjet::DevantTexte;
        const bool derriere = m_boite.couche == ECouche::DerriereTexte || m_boite.vnGetGenre() == EGenreBoite::Bordure;
        return derriere ? EPlanObjet::DerriereTexte : EPlanObjet::AvecTexte;
    }
    Ref<IDessinablePartage> pclFige() const override { return piFige(m_boite); }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres) override { m_boite.vDessine(peintre, parametres); }
};

class CVueLibelle final : public TVueBoite<IVueLibelle, const CBoiteLibelleNumerotation> {
public:
    using TVueBoite::TVueBoite;

    Ref<IDessinablePartage> pclFige() const override { return piFige(m_boite); }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres) override {
        // Unlike a paragraph's view, this one has no switch for the marks: the label is asked at
        // each drawing.
        m_boite.Dessine(peintre, parametres, m_boite.vbMarquesVisibles());
    }
};

class CVueSignet final : public TVue<IVueSignet, const CBoiteSignet> {
public:
    using TVue::TVue;

    CXString sGetNom() const override { return CXString(m_boite.nom); }
    CXString sGetNumero() const override { return CXString(m_boite.sGetNumero()); }
    uint32_t nGetIndicePage() const override {
        const CBoitePage* page = m_boite.pclGetPage();
        // A bookmark box that hangs from no page answers 0.
        return page ? page->nGetIndice() : 0;
    }
    void Dessine(IPeintre& peintre, const STParamDessin& parametres) override {
        m_boite.DessineSignet(peintre, parametres);
    }
};

// An overlay element is not a box, so this view does without TVue. Its drawable side is inherited
// privately and reached through Dessinable. The drawing parameters are ignored: an opacity asked
// by the context does not apply to overlays.
class CVueSurimpression final : public IVueSurimpression, private IDessinable {
public:
    explicit CVueSurimpression(const CElementSurimpression& element) : m_element(element) {}

    IDessinable& Dessinable() override { return *this; }
    bool bEstCurseur() const override { return m_element.bEstCurseur(); }
    bool bEstActif() const override { return m_element.Description().bActif; }
    uint64_t nGetCle() const override { return m_element.Description().cle; }

private:
    CRectF GetRectangle() const override { return m_element.GetLimites(); }
    void Dessine(IPeintre& peintre, const STParamDessin&) override { m_element.Dessine(peintre); }

    const CElementSurimpression& m_element;
};

}  // namespace

// The outcome of the contents is not used: the context's answer alone decides how the walk goes
// on. Each phase gets a new view, so nothing set on one carries over to the next.
ESuiteVisite CCommandeDessin::nVisitePage(CBoitePage& page, EPhaseVisite phase, ESuiteVisite) {
    CVuePage vue(page);
    return m_contexte.nDessinePage(vue, phase);
}

ESuiteVisite CCommandeDessin::nVisiteParagraphe(CBoiteParagraphe& boite) {
    CDessinParagraphe vue(boite);
    return m_contexte.nDessineParagraphe(vue);
}

ESuiteVisite CCommandeDessin::nVisiteSurimpression(CElementSurimpression& element, EZonePage zone) {
    CVueSurimpression vue(element);
    // The zone crosses the interface as a plain number: 0 for the header, 1 for the body, 2 for
    // the footer.
    return m_contexte.nDessineSurimpression(vue, static_cast<uint32_t>(zone));
}

ESuiteVisite CCommandeDessin::nVisiteObjet(CBoiteFlottante& objet) {
    CVueObjet vue(objet);
    return m_contexte.nDessineObjet(vue);
}

ESuiteVisite CCommandeDessin::nVisiteEntete(CBoiteConteneur& entete, EPhaseVisite phase) {
    CVueConteneur vue(entete);
    return m_contexte.nDessineEntete(vue, phase);
}

ESuiteVisite CCommandeDessin::nVisiteCorps(CBoiteConteneur& corps, EPhaseVisite phase) {
    CVueConteneur vue(corps);
    return m_contexte.nDessineCorps(vue, phase);
}

ESuiteVisite CCommandeDessin::nVisitePied(CBoiteConteneur& pied, EPhaseVisite phase) {
    CVueConteneur vue(pied);
    return m_contexte.nDessinePied(vue, phase);
}

ESuiteVisite CCommandeDessin::nVisiteLibelle(CBoiteLibelleNumerotation& libelle) {
    CVueLibelle vue(libelle);
    return m_contexte.nDessineLibelle(vue);
}

ESuiteVisite CCommandeDessin::nVisiteConteneur(CBoiteConteneur& conteneur, EPhaseVisite phase) {
    CVueConteneur vue(conteneur);
    return m_contexte.nDessineConteneur(vue, phase);
}

ESuiteVisite CCommandeDessin::nVisiteSignet(CBoiteSignet& signet) {
    CVueSignet vue(signet);
    return m_contexte.nDessineSignet(vue);
}

}  // namespace zo
