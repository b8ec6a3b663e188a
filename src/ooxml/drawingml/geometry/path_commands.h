// ooxml/drawingml/geometry/path_commands.h: a path of a geometry, and the commands that trace it.
#pragma once

#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/geometry/guides.h"

namespace zo {

/// Here and below, a text is an operand: a number or the name of a guide.
class CElementA_pt final : public CElementDecrit<CElementA_pt, ETypeElement::A_pt> {
public:
    static const STSchema kSchema;

    std::string x, y;

    /// In pixels.
    CPointF EvaluePointChemin(const CContexteGuides& guides) const;
};

/// Its list holds its points, and nothing else.
class CCommandeChemin : public CConteneurOOXML {
public:
    static const STSchema kSchema;

    /// Adds nothing while a point is missing.
    void AjouteAuChemin(CPath& chemin, const CContexteGuides& guides) const;

    /// Drops the points beyond those that it takes.
    void vAjouteEnfant(ElementPossede enfant) override;

protected:
    using CConteneurOOXML::CConteneurOOXML;

private:
    virtual size_t vnNombrePoints() const { return 0; }
    virtual void vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points,
                                 const CContexteGuides& guides) const = 0;
};

class CElementA_close final : public CElementDecrit<CElementA_close, ETypeElement::A_close, CCommandeChemin> {
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF>, const CContexteGuides&) const override;
};

class CElementA_moveTo final : public CElementDecrit<CElementA_moveTo, ETypeElement::A_moveTo, CCommandeChemin> {
    size_t vnNombrePoints() const override { return 1; }
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const override;
};

class CElementA_lnTo final : public CElementDecrit<CElementA_lnTo, ETypeElement::A_lnTo, CCommandeChemin> {
    size_t vnNombrePoints() const override { return 1; }
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const override;
};

class CElementA_arcTo final : public CElementDecrit<CElementA_arcTo, ETypeElement::A_arcTo, CCommandeChemin> {
public:
    static const STSchema kSchema;

    std::string rayonX, rayonY, debut, balayage;

private:
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF>, const CContexteGuides& guides) const override;
};

class CElementA_quadBezTo final
    : public CElementDecrit<CElementA_quadBezTo, ETypeElement::A_quadBezTo, CCommandeChemin> {
    size_t vnNombrePoints() const override { return 2; }
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const override;
};

class CElementA_cubicBezTo final
    : public CElementDecrit<CElementA_cubicBezTo, ETypeElement::A_cubicBezTo, CCommandeChemin> {
    size_t vnNombrePoints() const override { return 3; }
    void vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const override;
};

class CElementA_path final : public CElementDecrit<CElementA_path, ETypeElement::A_path, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    uint64_t largeur = 0, hauteur = 0;  ///< Of its own coordinates, which are stretched to the box; 0 for EMU.
    EModeRemplissageChemin remplissage = EModeRemplissageChemin::Normal;
    bool bContour = true;
    bool bExtrusion = true;

    STSousChemin ConstruitSousChemin(const CContexteGuides& guides) const;
};

class CElementA_pathLst final : public CElementDecrit<CElementA_pathLst, ETypeElement::A_pathLst, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    void ConstruitSousChemins(STDescTrait& description, const CContexteGuides& guides) const;
};

}  // namespace zo
