// diagram/editor/guides/guide.h: the lines that a dragged box snaps to, and how each shows itself.
#pragma once

#include <optional>
#include <vector>

#include "abi/painting/pen.h"
#include "abi/ref.h"
#include "diagram/editor/guides/guide_box.h"

namespace zo {

class CVueDiagramme;
class IPeintre;

/// The largest distance from which a box snaps.
inline constexpr int64_t kDistanceAccroche = 3;

/// The side of its object that a guide stands at: left or top, right or bottom.
enum class EBordGuide { Debut, Fin, Milieu };

/// A line across one axis. It keeps the boxes of the objects that define it, as they were when the drag began.
class CGuideAlignement : public CObjetRefCompte<> {
public:
    CGuideAlignement(EAxe axe, EBordGuide bord, int64_t coordonnee)
        : m_eAxe(axe), m_eBord(bord), m_nCoordonnee(coordonnee) {}

    bool vbVertical() const { return m_eAxe == EAxe::X; }
    void AjouteObjet(const STBoiteGuide& boite) { m_objets.push_back(boite); }

    /// How far the edges `bords` of `boite` must move along the axis to lie on the guide; nothing when the guide is not
    /// for them.
    virtual std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const = 0;
    /// `boite` is the box that has snapped.
    virtual void vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const = 0;
    /// Has what `vDessine` covers repainted.
    virtual void vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const = 0;

protected:
    /// What `boite` and the objects span along the line.
    STPlageGuide Etendue(const STBoiteGuide& boite) const;
    /// The distance for a box that is to end at a guide before the object, or to begin at one after it.
    std::optional<int64_t> nDistanceExterieure(const STBoiteGuide& boite, STBordsMobiles bords) const;

    const EAxe m_eAxe;
    const EBordGuide m_eBord;
    const int64_t m_nCoordonnee;
    std::vector<STBoiteGuide> m_objets;
};

/// Takes the nearer edge of a box.
class CGuideBord : public CGuideAlignement {
public:
    using CGuideAlignement::CGuideAlignement;

    std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const override;
    void vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const final;
    void vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const final;

private:
    virtual EStyleTrait veGetStyle() const { return EStyleTrait::Plein; }
};

/// Takes the middle of a box, or an edge that is nearer.
class CGuideCentre final : public CGuideBord {
public:
    using CGuideBord::CGuideBord;

    std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const override;

private:
    EStyleTrait veGetStyle() const override { return EStyleTrait::TiretPointPoint; }
};

/// Keeps a box at a margin outside an object, and shows that margin as a band.
class CGuideMarge : public CGuideAlignement {
public:
    using CGuideAlignement::CGuideAlignement;

    std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const override {
        return nDistanceExterieure(boite, bords);
    }
    void vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const final;
    void vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const final;

private:
    /// From the object's edge to the line.
    STPlageGuide Bande() const;
};

/// The same inside its one object, for a box that reaches that object.
class CGuideInterieur final : public CGuideMarge {
public:
    using CGuideMarge::CGuideMarge;

    std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const override;
};

/// Keeps a box as far from an object as others are from each other, and writes that length in each such gap.
class CGuideEspacementTrouve final : public CGuideAlignement {
public:
    /// The box goes on the side `bord` of `voisin`.
    CGuideEspacementTrouve(EAxe axe, EBordGuide bord, const STBoiteGuide& voisin, int64_t ecart);

    /// Two objects with the same gap between them, in the order of the axis.
    void AjouteEcart(const STBoiteGuide& avant, const STBoiteGuide& apres) { m_cotes.push_back(Cote(avant, apres)); }

    std::optional<int64_t> vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const override {
        return nDistanceExterieure(boite, bords);
    }
    void vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const override;
    void vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const override;

private:
    /// The dimension line between two boxes, as a box without thickness.
    STBoiteGuide Cote(const STBoiteGuide& avant, const STBoiteGuide& apres) const;
    /// That of the new gap, then the others.
    std::vector<STBoiteGuide> Cotes(const STBoiteGuide& boite) const;

    int64_t m_nEcart;
    std::vector<STBoiteGuide> m_cotes;
};

}  // namespace zo
