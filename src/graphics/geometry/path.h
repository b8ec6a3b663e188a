// graphics/geometry/path.h: the vector path that shapes keep and painters draw.
#pragma once

#include <array>
#include <span>

#include "graphics/geometry/arc.h"

namespace zo {

class CFluxMemoire;

/// A stored path may hold other codes too; they have no values and draw nothing.
enum class ECommandePath : uint32_t {
    DebutFigure = 0,
    FermeFigure = 1,
    Ligne = 2,
    Arc = 3,
    Bezier = 4,
    Polyligne = 5,
    Polygone = 6,  ///< A closed figure of its own.
    FinFigure = 7,
};

/// One command of a path, valid until the path changes.
struct STCommandePath {
    ECommandePath code;
    std::span<const double> valeurs;

    /// The points of a line, Bézier, polyline or polygon; other commands have none.
    size_t nPoints() const { return code == ECommandePath::Arc ? 0 : valeurs.size() / 2; }
    CPointF Point(size_t i) const {
        const size_t x = valeurs.size() % 2 + 2 * i;  // A polyline's values start with its point count.
        return {valeurs[x], valeurs[x + 1]};
    }
    STArc Arc() const { return {{valeurs[0], valeurs[1], valeurs[2], valeurs[3]}, valeurs[4], valeurs[5]}; }
};

/// After `DebuteFigure` a painter joins each command to the one before; otherwise only those that touch.
class CPath {
public:
    /// The setting that fills by winding number; any other fills even-odd.
    static constexpr uint32_t kRemplissageEnroulement = 1;
    static constexpr uint32_t kVersionFormat = 200;
    static constexpr uint32_t kMaxCommandes = 1'000'000;

    bool bEstVide() const { return m_commandes.empty(); }
    size_t nGetNombreCommandes() const { return m_commandes.size(); }
    STCommandePath Commande(size_t i) const;
    template <class Visiteur>
    void Parcourt(Visiteur&& visiteur) const {
        for (size_t i = 0; i < m_commandes.size(); ++i) visiteur(Commande(i));
    }

    uint32_t nGetReglage() const { return m_nReglage; }
    void SetReglage(uint32_t reglage) { m_nReglage = reglage; }
    /// A painter draws the path through it.
    const CMatrice& GetMatrice() const { return m_matrice; }
    void SetMatrice(const CMatrice& matrice) { m_matrice = matrice; }
    /// Where the operations "from the point" start; only they move it.
    CPointF GetPointCourant() const { return m_pointCourant; }
    void SetPointCourant(CPointF point) { m_pointCourant = point; }
    int32_t nGetFiguresOuvertes() const { return m_nFiguresOuvertes; }

    void DebuteFigure();
    void FermeFigure();
    void AjouteLigne(double x1, double y1, double x2, double y2) { AjouteLignePoints({x1, y1}, {x2, y2}); }
    void AjouteLignePoints(CPointF a, CPointF b);
    /// Angles as in `STArc`.
    void AjouteArc(double x, double y, double largeur, double hauteur, double debut, double balayage);
    void AjouteBezier(CPointF debut, CPointF controle1, CPointF controle2, CPointF fin);
    void AjoutePolyligne(std::span<const CPointF> points) { AjoutePoints(ECommandePath::Polyligne, points); }
    void AjoutePolygone(std::span<const CPointF> points) { AjoutePoints(ECommandePath::Polygone, points); }
    void AjoutePolygone4(const std::array<CPointF, 4>& points) { AjoutePolygone(points); }
    void AjouteRectangle(const CRectangle2D& rectangle) { AjouteRectangleF(EnReels(rectangle)); }
    void AjouteRectangleF(const CRectF& rectangle);

    void AjouteBezierDepuisPoint(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void AjouteBezierQuadratique(double qx, double qy, double x, double y);
    /// The arc on which the current point lies at the angle `debut`; nothing when a radius is nil.
    void AjouteArcDepuisPoint(double rx, double ry, double debut, double balayage);

    /// Copies all but the current point, whole or not at all.
    void Affecte(const CPath& autre);
    /// Maps every point. An arc whose image is no arc becomes Béziers.
    void Transforme(const CMatrice& matrice);
    /// Takes in the control points of Béziers, and the top left corner of an arc's box.
    CRectF GetRectangleEnglobant() const;
    /// Adds the points that those bounds take in; a path without any adds none, where its bounds are all zero.
    void Etend(CLimites& limites) const;
    /// The same commands, values and matrix.
    bool bMemeTrace(const CPath& autre) const;

    /// Version, setting, command count, then the commands. Throws `std::length_error`, with nothing written, for more
    /// commands than a reader takes.
    void EcritDansFlux(CFluxMemoire& flux) const;
    /// False, with the path unchanged, for too many commands or values that do not suit their command. A command with
    /// a value that is infinite or no number at all is left out.
    bool LitDepuisFlux(CFluxMemoire& flux);

private:
    struct STEntree {
        ECommandePath code;
        size_t finValeurs;

        bool operator==(const STEntree&) const = default;
    };

    /// Whole or not at all: `remplit` appends the values.
    template <class Remplit>
    void AjouteCommande(ECommandePath code, const Remplit& remplit);
    void Ajoute(ECommandePath code, std::span<const double> valeurs);
    void AjoutePoints(ECommandePath code, std::span<const CPointF> points);
    void AjouteArcTransforme(const STArc& arc, const CMatrice& matrice);
    void EcritCommandes(CFluxMemoire& flux) const;

    std::vector<STEntree> m_commandes;
    std::vector<double> m_valeurs;
    uint32_t m_nReglage = 0;
    int32_t m_nFiguresOuvertes = 0;
    CMatrice m_matrice;
    CPointF m_pointCourant;
};

/// An area made of rectangles, which may overlap.
struct CRegionF {
    std::vector<CRectF> rectangles;
};

/// Origin and size, each to the nearest whole number; a half rounds up.
CRectangle2D ArrondiRectangle(const CRectF& rectangle);

}  // namespace zo
