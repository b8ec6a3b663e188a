// diagram/editor/guides/guide.h: the lines that a dragged rectangle snaps to, and how each shows itself.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "abi/constant_slots.h"
#include "abi/geometry.h"
#include "abi/painting/pen.h"
#include "abi/ref.h"

namespace zo {

class IContexteDessinGuides;
class IObjetGuides;

/// The kind of a guide names the edge of a rectangle that it lines up with. The same bits, as an edge mask, say which
/// edges of a dragged rectangle may snap; a middle snaps only when both edges of its axis may.
namespace bord_guide {
inline constexpr uint32_t kGauche = 1, kDroite = 2, kHaut = 4, kBas = 8;
inline constexpr uint32_t kMilieuHauteur = 16;  ///< A horizontal line through the middle of a height.
inline constexpr uint32_t kMilieuLargeur = 32;  ///< A vertical line through the middle of a width.
inline constexpr uint32_t kVerticaux = kGauche | kDroite | kMilieuLargeur;
inline constexpr uint32_t kHorizontaux = kHaut | kBas | kMilieuHauteur;
inline constexpr uint32_t kTous = 63;
}  // namespace bord_guide

/// The families that a query accepts, by their bits in its type mask.
namespace type_guide {
inline constexpr uint32_t kBord = 1;  ///< Edges, outer margins and equal spacing.
inline constexpr uint32_t kInterieur = 4;
inline constexpr uint32_t kCentre = 8;
inline constexpr uint32_t kMasqueActif = 93;
/// No guide has this type, so that nothing snaps.
inline constexpr uint32_t kMasqueInactif = 2;
inline constexpr uint32_t kTous = 0xFFFFFFFF;
}  // namespace type_guide

/// A distance that does not snap.
inline constexpr int32_t kSansAccroche = 0x7FFFFFFF;

/// `a + b` within 32 bits.
int32_t nSomme(int64_t a, int64_t b);
/// The middle of `debut`..`fin`, the half truncated toward zero.
int32_t nMilieu(int32_t debut, int32_t fin);

/// An object that gives guides, as it was when they were built.
class CEnregistrementObjetGuide final : public CObjetRefCompte<> {
public:
    CEnregistrementObjetGuide(const IObjetGuides* objet, const CXRect& rectangle, int32_t margeHorizontale,
                              int32_t margeVerticale)
        : objet(objet), rectangle(rectangle), margeHorizontale(margeHorizontale), margeVerticale(margeVerticale) {}

    /// Only ever compared: the object may be gone by the time its guides are drawn.
    const IObjetGuides* const objet;
    /// In the frame of the container's children, where the dragged rectangle lies.
    const CXRect rectangle;
    const int32_t margeHorizontale, margeVerticale;
};

using RefEnregistrement = Ref<const CEnregistrementObjetGuide>;
using Enregistrements = std::vector<RefEnregistrement>;

/// A line at a coordinate: the x of a vertical guide, the y of a horizontal one.
class CGuideAlignement : public CObjetRefCompte<> {
public:
    CGuideAlignement(uint32_t genre, uint32_t type, int32_t coordonnee)
        : m_nGenre(genre), m_nType(type), m_nCoordonnee(coordonnee) {}

    virtual bool vbActif() const { return true; }
    /// `deplaces` are the dragged rectangles, as they have snapped.
    virtual void vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const = 0;
    /// Has what `vDessine` covers repainted.
    virtual void vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const = 0;
    /// Two guides with the same key are the same.
    virtual uintptr_t vpCle() const { return reinterpret_cast<uintptr_t>(this); }
    virtual bool vbMemeGuide(const CGuideAlignement& autre) const { return vpCle() == autre.vpCle(); }
    virtual bool vbVertical() const { return (m_nGenre & bord_guide::kVerticaux) != 0; }
    ZO_CONSTANTES(8, 2, 0)
    /// Margins and equal spacing keep a gap; edges and middles do not.
    virtual bool vbEspacement() const = 0;
    virtual uint32_t vnNbObjets() const { return static_cast<uint32_t>(m_objets.size()); }
    /// How far `rectangle` must move to lie on the guide, signed, when its edges `bords` may move and `types` accepts
    /// the guide; `kSansAccroche` otherwise.
    virtual int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) = 0;
    /// Moves the edges `bords` of `rectangle` by the guide's distance.
    virtual void vAjuste(CXRect& rectangle, uint32_t bords);
    /// The guide to show when this one is chosen, or none.
    virtual Ref<CGuideAlignement> vpclResultat() { return Ref<CGuideAlignement>(this); }

    uint32_t nGetGenre() const { return m_nGenre; }
    uint32_t nGetType() const { return m_nType; }
    int32_t nGetCoordonnee() const { return m_nCoordonnee; }
    const Enregistrements& Objets() const { return m_objets; }
    void AjouteObjet(RefEnregistrement objet);
    /// Along the line, for a guide that holds only there.
    void SetEtendue(int32_t debut, int32_t fin) {
        m_nDebutEtendue = debut;
        m_nFinEtendue = fin;
    }

protected:
    /// Where the line meets `rectangle`, at its start and its end edge.
    int32_t nDebut(const CXRect& rectangle) const { return vbVertical() ? rectangle.gauche : rectangle.haut; }
    int32_t nFin(const CXRect& rectangle) const { return vbVertical() ? rectangle.droite : rectangle.bas; }
    /// The same along the line.
    int32_t nDebutLong(const CXRect& rectangle) const { return vbVertical() ? rectangle.haut : rectangle.gauche; }
    int32_t nFinLong(const CXRect& rectangle) const { return vbVertical() ? rectangle.bas : rectangle.droite; }
    /// The edge bits of the line's axis.
    uint32_t nBordDebut() const { return vbVertical() ? bord_guide::kGauche : bord_guide::kHaut; }
    uint32_t nBordFin() const { return vbVertical() ? bord_guide::kDroite : bord_guide::kBas; }
    /// The nearer of the two edges that `bords` lets move, the start one on a tie.
    int32_t nDistanceBord(const CXRect& rectangle, uint32_t bords) const;
    /// A rectangle that is to end at a guide before the object, or to begin at one after it.
    int32_t nDistanceExterieure(const CXRect& rectangle, uint32_t bords) const;
    /// What the dragged rectangles and the objects span along the line.
    std::pair<int32_t, int32_t> Etendue(std::span<const CXRect> deplaces) const;
    /// The rectangle that spans `debut`..`fin` on the line's axis and `etendue` along the line.
    CXRect Rectangle(int64_t debut, int64_t fin, std::pair<int32_t, int32_t> etendue) const;
    CXPoint Point(int32_t coordonnee, int32_t position) const {
        return vbVertical() ? CXPoint{coordonnee, position} : CXPoint{position, coordonnee};
    }

    const uint32_t m_nGenre, m_nType;
    const int32_t m_nCoordonnee;
    int32_t m_nDebutEtendue = INT32_MIN, m_nFinEtendue = INT32_MAX;
    Enregistrements m_objets;
    /// What the objects span along the line; a guide may have thousands.
    std::pair<int32_t, int32_t> m_etendueObjets{INT32_MAX, INT32_MIN};
};

/// A line at an edge of one or more objects.
class CGuideBord : public CGuideAlignement {
public:
    CGuideBord(uint32_t genre, int32_t coordonnee, uint32_t type = type_guide::kBord)
        : CGuideAlignement(genre, type, coordonnee) {}

    bool vbEspacement() const override { return false; }
    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;
    void vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const final;
    void vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const final;

private:
    virtual EStyleTrait veGetStyle() const { return EStyleTrait::Plein; }
};

/// A line through the middle of one or more objects. It takes a middle that is at least as near as the edges.
class CGuideCentre final : public CGuideBord {
public:
    CGuideCentre(uint32_t genre, int32_t coordonnee) : CGuideBord(genre, coordonnee, type_guide::kCentre) {}

    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;

private:
    EStyleTrait veGetStyle() const override { return EStyleTrait::TiretPointPoint; }
};

/// A margin outside an object's edge, shared like an edge; or inside one object's edge, holding only along that
/// object's extent. It shows the margin as a band.
class CGuideMarge final : public CGuideAlignement {
public:
    CGuideMarge(uint32_t genre, int32_t coordonnee, bool bExterieur)
        : CGuideAlignement(genre, bExterieur ? type_guide::kBord : type_guide::kInterieur, coordonnee),
          m_bExterieur(bExterieur) {}

    bool vbEspacement() const override { return true; }
    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;
    void vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const override;
    void vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const override;

private:
    /// The edge of the first object that the band starts from.
    int32_t nBordObjet() const;

    const bool m_bExterieur;
};

/// What an equal-spacing match shows: the gap `ecart` between the dragged rectangle and the object `voisin`, and the
/// gaps of the same length between others, each as a dimension line with its length written beside it.
class CGuideEspacementTrouve final : public CGuideAlignement {
public:
    /// Two objects with the gap between them, in the order of the axis.
    struct STEcart {
        RefEnregistrement avant, apres;
    };

    CGuideEspacementTrouve(uint32_t genre, int32_t coordonnee, RefEnregistrement voisin, int32_t ecart,
                           std::vector<STEcart> ecarts);

    uintptr_t vpCle() const override;
    bool vbEspacement() const override { return true; }
    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;
    void vDessine(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const override;
    void vEfface(IContexteDessinGuides& contexte, std::span<const CXRect> deplaces) const override;

private:
    /// The dimension line between `a` and `b`, from its first end to its second.
    std::pair<CXPoint, CXPoint> Cote(const CXRect& a, const CXRect& b) const;
    /// That of the new gap, then the others.
    std::vector<std::pair<CXPoint, CXPoint>> Cotes(std::span<const CXRect> deplaces) const;

    const int32_t m_nEcart;
    const std::vector<STEcart> m_ecarts;
};

}  // namespace zo
