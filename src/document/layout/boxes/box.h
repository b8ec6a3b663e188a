// document/layout/boxes/box.h: the base of everything that is laid out. Geometry is in pixels at 96 an inch.
#pragma once

#include <memory>
#include <vector>

#include "document/layout/boxes/attached_items.h"
#include "document/layout/boxes/box_command.h"
#include "document/layout/boxes/box_resources.h"

namespace zo {

struct CSegmentLigne;
class CPath;

enum class EGenreBoite : uint8_t { Paragraphe, Page, Flottante, Bordure, Libelle, Conteneur, Signet };

/// The wrapping modes of a drawing (`EModeHabillage`, which converts by value), then the flow of the text.
enum class ECouche : uint8_t { EnLigne, Carre, Rapproche, AuTravers, HautEtBas, DerriereTexte, DevantTexte, Flux };

/// Where a box starts in its story, as it was laid out. Read it back with `CBoite::vnGetPosition`.
struct STPositionBoite {
    uint32_t base = kSansPosition;  ///< The start of its paragraph.
    uint32_t decalage = 0;
};

class CBoite {
public:
    virtual ~CBoite() = default;
    CBoite& operator=(const CBoite&) = delete;

    CRectF rectangle;  ///< From the origin of its container.
    STPositionBoite position;

    virtual EGenreBoite vnGetGenre() const = 0;
    virtual ECouche vnGetCouche() const { return ECouche::Flux; }
    virtual ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours mode) = 0;
    /// A copy in no container and without attached items; null for a kind that is not copied with its container.
    virtual std::unique_ptr<CBoite> pclClone() const { return nullptr; }

    virtual size_t vnGetNombreSegments() const { return 0; }
    virtual CSegmentLigne* vpclGetSegment(size_t) { return nullptr; }

    /// The first position covered, following the shifts of its page; `kSansPosition` when it covers none.
    virtual uint32_t vnGetPosition() const { return nPositionActuelle(position.base, position.decalage); }
    /// The number of characters before an offset from its left edge.
    virtual uint32_t vnGetPositionDepuisX(double /*x*/, bool /*avecMarques*/) const { return 0; }
    virtual uint32_t vnGetNombreCaracteres(bool /*avecFin*/) const { return 0; }

    /// What it covers in the coordinates of its container.
    virtual CRectF vGetRectangleCouvert() const { return rectangle; }
    CRectF vGetRectanglePage() const { return RectangleVersPage(vGetRectangleCouvert()); }
    /// From the coordinates of its container, by the origins of the containers alone.
    CRectF RectangleVersPage(CRectF local) const;
    /// Likewise, but through their rotations and mirrors too.
    CPointF TransformePointVersPage(CPointF point) const;

    /// Asks for the box to be painted again.
    virtual void vInvalide() const;
    /// `partie` is from the box's own origin.
    virtual void vInvalideRectangle(CRectF partie) const;

    CBoite* pclGetSuivante() const { return m_pSuivante; }
    CBoite* pclGetParent() const { return m_pParent; }
    /// Null for a box that is on no page yet.
    const CBoitePage* pclGetPage() const;
    CRessourcesBoites& Ressources() const { return *m_ressources; }

    ElementsAttaches Attaches() const { return m_attaches; }
    /// Shows each link and field to the query, until it answers `Passe`; true when it did.
    bool bEnumereElementsAttaches(IRequeteElementsAttaches& requete) const;

protected:
    CBoite(CRessourcesBoites& ressources, ElementsAttaches attaches, CBoite* parent = nullptr)
        : m_pParent(parent), m_ressources(&ressources), m_attaches(attaches.begin(), attaches.end()) {}
    CBoite(const CBoite& autre)
        : rectangle(autre.rectangle), position(autre.position), m_ressources(autre.m_ressources) {}

    /// What a position recorded at layout has become, for a box that stands where this one does.
    uint32_t nPositionActuelle(uint32_t base, uint32_t decalage = 0) const;

private:
    friend class CBoiteConteneur;
    friend class CBoitePage;

    CBoite* m_pSuivante = nullptr;
    CBoite* m_pPrecedente = nullptr;
    CBoite* m_pParent = nullptr;
    Ref<CRessourcesBoites> m_ressources;
    std::vector<Ref<IElementAttache>> m_attaches;
};

// Null for null, and for a box of another kind.

CBoiteParagraphe* pclGetBoiteParagraphe(CBoite* boite);
CBoiteFlottante* pclGetBoiteFlottante(CBoite* boite);
CBoiteConteneur* pclGetBoiteConteneur(CBoite* boite);
CBoiteLibelleNumerotation* pclGetBoiteLibelle(CBoite* boite);

// Where the drawing puts what lies on a box: through the turns and mirrors of the containers that hold it, and, on the
// box's own frame, through its own turn, that of a turned or mirrored container or of a turned picture. The rectangles
// of the boxes leave them all out.

/// A point in the coordinates of the box's container, on the page.
CPointF PointDessine(const CBoite& boite, CPointF local);
/// The bounds of such a rectangle through the box's own turn alone, in the coordinates of its container.
CRectF RectangleTournePropre(const CBoite& boite, const CRectF& local);
/// The bounds on the page of a rectangle in the coordinates of the box's container.
CRectF RectangleDessine(const CBoite& boite, const CRectF& local);
/// Adds such a rectangle to the region as a rectangle of the page, or, where it is turned, to the path as the polygon
/// of its corners.
void AjouteRectangleDessine(STRegion& region, CPath& polygones, const CBoite& boite, const CRectF& local);

}  // namespace zo
