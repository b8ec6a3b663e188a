// diagram/text/formatted_text.cpp: has the host lay a formatted text out, keeps the result, and draws it.
#include "diagram/drawing/context.h"
#include "diagram/drawing/transformed_box.h"
#include "diagram/geometry/boxes.h"
#include "diagram/model/elements/element.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/painter_access.h"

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

double CDiagTexte::dLargeurTexteFormate() const {
    // A centred text may spread into the margins. Any other starts at one of them, and would cross the far side.
    const double largeur = m_element->vGetTailleMaxTexte(m_element->vGetRectangle()).largeur;
    return m_contenu.alignementHorizontal == EAlignementTexte::Centre ? largeur : largeur - 2 * m_contenu.marge;
}

void CDiagTexte::PrepareTexteFormate(CContexteDessinDiagramme& contexte, double echelle) {
    if (!m_element || m_contenu.texteFormate.Vue().empty()) return;
    const IPeintre& peintre = contexte.Peintre();
    const CXSize taille =
        TailleTronquee(dLargeurTexteFormate() * echelle, m_element->vGetRectangle().hauteur * echelle);

    // The screen may still be waiting for a request that a page or a picture now takes over.
    if (!bLivreMiseEnPage() && contexte.bImpression()) m_element->InvalideElementMode(EModeBoite::Dessin);
    if (echelle != m_cache.echelle || taille != m_cache.taille) m_cache = {.echelle = echelle, .taille = taille};
    if (m_cache.miseEnPage && m_cache.miseEnPage->vbAccepte(peintre)) return;

    m_cache.miseEnPage = nullptr;
    if (!m_cache.document || !m_cache.document->vbAccepte(peintre, taille)) PrepareDocumentTexte(contexte, echelle);
    if (!m_cache.document) return;
    if (contexte.bImpression()) {
        m_cache.demande = nullptr;
        m_cache.miseEnPage = piMetEnPageHTML(*m_cache.document, taille);
    } else {
        DemandeMiseEnPage();
        if (m_cache.demande) contexte.SignaleTexteEnAttente();
    }
}

void CDiagTexte::DessineTexteFormate(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    PrepareTexteFormate(contexte, transformation.echelleX);
    if (m_element && m_cache.miseEnPage) DessineMiseEnPageTexte(contexte.Peintre(), transformation);
}

void CDiagTexte::PrepareDocumentTexte(CContexteDessinDiagramme& contexte, double echelle) {
    IContexteDessinateurHTML* texteRiche = contexte.piGetContexteTexteRiche(echelle);
    if (!texteRiche) return;
    m_cache.document =
        piCreeDocumentHTML(*texteRiche, m_contenu.texteFormate, m_contenu.EcritCSSTexte(kCouleurTransparente));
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

// An answer of none, which the host gives when memory runs out, leaves the text undrawn until the next drawing asks
// again. No good layout is kept to stand in for it: the cache lets one go only when the text, its scale or its size
// changed, or when the painter no longer takes it, so it would draw what is no longer there. Nor is the host asked
// again at once, which would go on asking as long as memory stays short.
bool CDiagTexte::bLivreMiseEnPage() {
    if (!m_cache.demande) return true;
    if (!m_cache.demande->bPrendReponse(m_cache.miseEnPage)) return false;
    m_cache.demande = nullptr;
    if (m_cache.miseEnPage && m_element) m_element->InvalideElementMode(EModeBoite::Dessin);
    return true;
}

CXSize CDiagTexte::TailleMiseEnPage() const {
    const CXSize pixels = m_cache.miseEnPage->vGetTaille();
    return TailleTronquee(pixels.largeur / m_cache.echelle, pixels.hauteur / m_cache.echelle);
}

std::optional<CRectF> CDiagTexte::GetRectangleMiseEnPage() const {
    if (!m_element || !m_cache.miseEnPage) return std::nullopt;
    return PlaceTexte(TailleMiseEnPage(), m_element->vGetRectangle());
}

void CDiagTexte::DessineMiseEnPageTexte(IPeintre& peintre, const CTransformation2D& transformation) const {
    CXSize taille = TailleMiseEnPage();
    taille.largeur = std::max(taille.largeur, nEntierBorne(dLargeurTexteFormate()));
    DessineDansBoite(peintre, transformation, PlaceTexte(taille, m_element->vGetRectangle()),
                     [&](const CRectF& place) { m_cache.miseEnPage->vDessine(peintre, BordsTronques(place)); });
}

CRectF CDiagTexte::GetRectangleTexteFormate(const IPeintre& peintre, const CRectF& boite) const {
    if (m_cache.miseEnPage && m_cache.miseEnPage->vbAccepte(peintre))
        return PlaceTexteFormate(TailleMiseEnPage(), boite);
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
