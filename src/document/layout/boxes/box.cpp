// document/layout/boxes/box.cpp: what a box learns from its ancestors.
#include "document/layout/boxes/box.h"

#include "document/layout/boxes/label_box.h"
#include "document/layout/boxes/page_box.h"
#include "graphics/geometry/path.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

namespace {

template <class T>
T* pclSiGenre(CBoite* boite, EGenreBoite genre) {
    return boite && boite->vnGetGenre() == genre ? static_cast<T*>(boite) : nullptr;
}

/// True when the drawing turns or mirrors a container that holds the box.
bool bSousRotation(const CBoite& boite) {
    for (CBoite* ancetre = boite.pclGetParent(); ancetre; ancetre = ancetre->pclGetParent())
        if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(ancetre);
            conteneur && (conteneur->rotation != 0 || conteneur->bMiroirH || conteneur->bMiroirV))
            return true;
    return false;
}

}  // namespace

void AjouteRectangleDessine(STRegion& region, CPath& polygones, const CBoite& boite, const CRectF& local) {
    if (!bSousRotation(boite)) {
        bAjouteRectangleRegion(region, boite.RectangleVersPage(local));
        return;
    }
    if (bRectangleVide(local)) return;
    // Neighbouring slices share an edge, which an even-odd fill would leave out.
    if (polygones.bEstVide()) polygones.SetReglage(CPath::kRemplissageEnroulement);
    polygones.AjoutePolygone4({boite.TransformePointVersPage({local.x, local.y}),
                               boite.TransformePointVersPage({local.dDroite(), local.y}),
                               boite.TransformePointVersPage({local.dDroite(), local.dBas()}),
                               boite.TransformePointVersPage({local.x, local.dBas()})});
}

CRectF CBoite::RectangleVersPage(CRectF local) const {
    for (CBoite* ancetre = m_pParent; ancetre; ancetre = ancetre->m_pParent) {
        if (!pclGetBoiteConteneur(ancetre)) continue;
        local.x += ancetre->rectangle.x;
        local.y += ancetre->rectangle.y;
    }
    return local;
}

CPointF CBoite::TransformePointVersPage(CPointF point) const {
    for (CBoite* ancetre = m_pParent; ancetre; ancetre = ancetre->m_pParent)
        if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(ancetre))
            point = conteneur->GetMatrice().Transforme(point);
    return point;
}

void CBoite::vInvalide() const {
    if (m_pParent) m_pParent->vInvalideRectangle(rectangle);
}

void CBoite::vInvalideRectangle(CRectF partie) const {
    partie.x += rectangle.x;
    partie.y += rectangle.y;
    if (m_pParent) m_pParent->vInvalideRectangle(partie);
}

const CBoitePage* CBoite::pclGetPage() const {
    const CBoite* boite = this;
    while (boite && boite->vnGetGenre() != EGenreBoite::Page) boite = boite->m_pParent;
    return static_cast<const CBoitePage*>(boite);
}

uint32_t CBoite::nPositionActuelle(uint32_t base, uint32_t decalage) const {
    if (base == kSansPosition) return kSansPosition;
    // Only the main story moves with its page: headers, footers and text boxes count their own characters.
    for (CBoite* ancetre = m_pParent; ancetre; ancetre = ancetre->m_pParent) {
        const CBoiteConteneur* conteneur = pclGetBoiteConteneur(ancetre);
        if (!conteneur) continue;
        if (conteneur->role == ERoleConteneur::ZoneTexte) break;
        if (conteneur->role != ERoleConteneur::Corps) continue;
        if (const CBoitePage* page = conteneur->pclGetPage()) return base + decalage + page->nGetDecalage();
    }
    return base + decalage;
}

bool CBoite::bEnumereElementsAttaches(IRequeteElementsAttaches& requete) const {
    for (const auto& element : m_attaches) {
        const IDescripteurLien* lien = element->pclGetDescripteurLien();
        if (lien && requete.nTraiteLien(*lien) == ESuiteVisite::Passe) return true;
        const IDescripteurChamp* champ = element->pclGetDescripteurChamp();
        if (champ && requete.nTraiteChamp(*champ) == ESuiteVisite::Passe) return true;
    }
    return false;
}

CBoiteParagraphe* pclGetBoiteParagraphe(CBoite* boite) {
    return pclSiGenre<CBoiteParagraphe>(boite, EGenreBoite::Paragraphe);
}

CBoiteFlottante* pclGetBoiteFlottante(CBoite* boite) {
    return pclSiGenre<CBoiteFlottante>(boite, EGenreBoite::Flottante);
}

CBoiteConteneur* pclGetBoiteConteneur(CBoite* boite) {
    return pclSiGenre<CBoiteConteneur>(boite, EGenreBoite::Conteneur);
}

CBoiteLibelleNumerotation* pclGetBoiteLibelle(CBoite* boite) {
    return pclSiGenre<CBoiteLibelleNumerotation>(boite, EGenreBoite::Libelle);
}

}  // namespace zo
