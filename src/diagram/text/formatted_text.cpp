// diagram/text/formatted_text.cpp: has the host lay a formatted text out, keeps the result, and draws it.
#include "diagram/drawing/context.h"
#include "diagram/drawing/transformed_box.h"
#include "diagram/geometry/boxes.h"
#include "diagram/model/element.h"
#include "diagram/text/text_block.h"

namespace zo {
namespace {

CXSize TailleTronquee(double largeur, double hauteur) {
    return {nEntierBorne(largeur), nEntierBorne(hauteur)};
}

/// Room for one line and the caret.
double dHauteurMinEdition(const STContenuTexte& contenu) {
    return 2 * contenu.police.taille;
}

}  // namespace

void CDiagTexte::ViderCaches() {
    m_cache = {};
}

void CDiagTexte::DessineTexteFormate(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    if (!m_element) return;
    IPeintre& peintre = contexte.Peintre();
    const CRectF boite = m_element->vGetRectangle();
    const double echelle = transformation.echelleX;
    const CXSize taille = TailleTronquee(boite.largeur * echelle, boite.hauteur * echelle);

    bLivreMiseEnPage();
    // The screen is still waiting for a request that a page or a picture takes over.
    if (contexte.bImpression() && m_cache.demande) m_element->InvalideElementMode(EModeBoite::Dessin);
    if (echelle != m_cache.echelle || taille != m_cache.taille) m_cache = {.echelle = echelle, .taille = taille};

    if (!m_cache.miseEnPage || !m_cache.miseEnPage->vbAccepte(peintre)) {
        m_cache.miseEnPage = nullptr;
        if (!m_cache.document || !m_cache.document->vbAccepte(peintre, taille)) PrepareDocumentTexte(contexte, echelle);
        if (!m_cache.document) return;
        if (!contexte.bImpression()) {
            DemandeMiseEnPage();
            if (m_cache.demande) contexte.SignaleTexteEnAttente();
            return;
        }
        m_cache.demande = nullptr;
        m_cache.miseEnPage = m_cache.document->vpiMetEnPage(taille);
    }
    if (m_cache.miseEnPage) DessineMiseEnPageTexte(peintre, transformation);
}

void CDiagTexte::PrepareDocumentTexte(CContexteDessinDiagramme& contexte, double echelle) {
    IContexteDessinateurHTML* texteRiche = contexte.piGetContexteTexteRiche(echelle);
    if (!texteRiche) return;
    m_cache.document =
        texteRiche->vpiCreeDocument(m_contenu.texteFormate, m_contenu.EcritCSSTexte(kCouleurTransparente));
    m_cache.demande = nullptr;
}

void CDiagTexte::DemandeMiseEnPage() {
    if (m_cache.demande) return;
    const auto demande = Cree<CDemandeMiseEnPage>([texte = Poignee<CDiagTexte>(this)] {
        if (texte) texte->bLivreMiseEnPage();
    });
    // Noted first, for the answer may come before the call returns.
    m_cache.demande = demande;
    const Ref<IDocumentHTML> document = m_cache.document;
    document->vDemandeMiseEnPage(m_cache.taille, *demande);
}

bool CDiagTexte::bLivreMiseEnPage() {
    if (!m_cache.demande) return true;
    if (!m_cache.demande->bPrendReponse(m_cache.miseEnPage)) return false;
    m_cache.demande = nullptr;
    if (m_cache.miseEnPage && m_element) m_element->InvalideElementMode(EModeBoite::Dessin);
    return true;
}

void CDiagTexte::DessineMiseEnPageTexte(IPeintre& peintre, const CTransformation2D& transformation) const {
    const CRectF boite = m_element->vGetRectangle();
    const CXSize pixels = m_cache.miseEnPage->vGetTaille();
    const CXSize taille =
        TailleTronquee(std::max(pixels.largeur / m_cache.echelle, boite.largeur), pixels.hauteur / m_cache.echelle);
    DessineDansBoite(peintre, transformation, PlaceTexte(taille, boite),
                     [&](const CRectF& place) { m_cache.miseEnPage->vDessine(peintre, BordsTronques(place)); });
}

CRectF CDiagTexte::GetRectangleTexteFormate(const IPeintre& peintre, const CRectF& boite) const {
    if (m_cache.miseEnPage && m_cache.miseEnPage->vbAccepte(peintre)) {
        const CXSize pixels = m_cache.miseEnPage->vGetTaille();
        return PlaceTexteFormate(TailleTronquee(pixels.largeur / m_cache.echelle, pixels.hauteur / m_cache.echelle),
                                 boite);
    }
    const auto [largeur, hauteur] = m_contenu.tailleMesuree;
    if (largeur > 1.0 && hauteur > 1.0) return PlaceTexteFormate(TailleTronquee(largeur, hauteur), boite);

    CRectF interieur = GetRectangleInterieurTexte(boite);
    interieur.hauteur = std::max(interieur.hauteur, dHauteurMinEdition(m_contenu));
    return interieur;
}

CRectF CDiagTexte::PlaceTexteFormate(CXSize taille, const CRectF& boite) const {
    const CXSize min = TailleTronquee(GetRectangleInterieurTexte(boite).largeur, dHauteurMinEdition(m_contenu));
    return PlaceTexte({std::max(taille.largeur, min.largeur), std::max(taille.hauteur, min.hauteur)}, boite);
}

}  // namespace zo
