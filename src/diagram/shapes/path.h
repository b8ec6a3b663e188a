// diagram/shapes/path.h: the shape of a free vector path.
#pragma once

#include "diagram/model/elements/element.h"
#include "graphics/geometry/path.h"

namespace zo {

class CDiagChemin final : public CDiagForme {
public:
    CPath chemin;  ///< In percent of the box.

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagChemin; }
    ETypeForme vnGetType() const override { return ETypeForme::Chemin; }
    CDiagChemin* vpclCommeChemin() override { return this; }
    std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const override;
    bool vbAccepteBoite(const CRectF& boite) const override;
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vApresMiseEnUnites() override { PlaceCheminLu(); }
    void vCopieElement(const CDiagForme& source) override;
    void vReinitialiseElement() override;

protected:
    /// Another kind brings its box and not its path, which must keep a place under that box.
    bool vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const override;
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;

private:
    /// Along an axis where a file's box puts a point of the path at no place that a number holds, the box is the new
    /// element's: leaving the point out would change the curves that it joins.
    void PlaceCheminLu();
};

}  // namespace zo
