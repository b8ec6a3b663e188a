// document/layout/boxes/box.cpp: what a box learns from its ancestors.
#include "document/layout/boxes/box.h"

#include <optional>

#include "document/layout/boxes/label_box.h"
#include "document/layout/boxes/page_box.h"
#include "graphics/geometry/bounds.h"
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
        if (const CBoiteConteneur* conteneur = pclGetBoiteConteneur(ancetre); conteneur && conteneur->bEstTourne())
            return true;
    return false;
}

/// How the drawing turns the box's own frame within its container: a turned or mirrored container about its centre, a
/// turned picture about its own. Nothing for a box drawn upright.
std::optional<CMatrice> TourPropre(const CBoite& boite) {
    if (boite.vnGetGenre() == EGenreBoite::Conteneur) {
        const auto& conteneur = static_cast<const CBoiteConteneur&>(boite);
        if (!conteneur.bEstTourne()) return std::nullopt;
        return conteneur.GetMatrice() * CMatrice::Translation(-boite.rectangle.x, -boite.rectangle.y);
    }
    const auto* image =
        boite.vnGetGenre() == EGenreBoite::Flottante ? dynamic_cast<const CBoiteImage*>(&boite) : nullptr;
    if (!image || image->rotation == 0) return std::nullopt;
    const CRectF& cadre = boite.rectangle;
    return CMatrice::RotationCentre(image->rotation, cadre.x + cadre.largeur / 2, cadre.y + cadre.hauteur / 2);
}

bool bDessineTourne(const CBoite& boite) {
    return TourPropre(boite) || bSousRotation(boite);
}

}  // namespace

CPointF PointDessine(const CBoite& boite, CPointF local) {
    if (const auto tour = TourPropre(boite)) local = tour->Transforme(local);
    return boite.TransformePointVersPage(local);
}

CRectF RectangleTournePropre(const CBoite& boite, const CRectF& local) {
    const auto tour = TourPropre(boite);
    return tour ? tour->RectangleEnglobant(local) : local;
}

CRectF RectangleDessine(const CBoite& boite, const CRectF& local) {
    if (!bDessineTourne(boite)) return boite.RectangleVersPage(local);
    CLimites limites;
    for (const double x : {local.x, local.dDroite()})
        for (const double y : {local.y, local.dBas()}) limites.Ajoute(PointDessine(boite, {x, y}));
    return limites.Rectangle();
}

void AjouteRectangleDessine(STRegion& region, CPath& polygones, const CBoite& boite, const CRectF& local) {
    if (!bDessineTourne(boite)) {
        bAjouteRectangleRegion(region, boite.RectangleVersPage(local));
        return;
    }
    if (bRectangleVide(local)) return;
    // Neighbouring slices share an edge, which an even-odd fill would leave out.
    if (polygones.bEstVide()) polygones.SetReglage(CPath::kRemplissageEnroulement);
    polygones.AjoutePolygone4({PointDessine(boite, {local.x, local.y}), PointDessine(boite, {local.dDroite(), local.y}),
                               PointDessine(boite, {local.dDroite(), local.dBas()}),
                               PointDessine(boite, {local.x, local.dBas()})});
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

// What is painted again is what the drawing covers: the bounds of a part of a turned box, or of one in a turned
// container, as they turn it.

void CBoite::vInvalide() const {
    if (m_pParent) m_pParent->vInvalideRectangle(RectangleTournePropre(*this, rectangle));
}

void CBoite::vInvalideRectangle(CRectF partie) const {
    partie.x += rectangle.x;
    partie.y += rectangle.y;
    if (m_pParent) m_pParent->vInvalideRectangle(RectangleTournePropre(*this, partie));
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
