// widgets/maps/point_list.h: the overlays that are a list of positions: the polygon and the polyline.
#pragma once

#include "abi/vm_host.h"
#include "widgets/maps/shape.h"

namespace zo {

class CListePointsCarte : public CFormeVectorielleCarte, public IListePointsCarte {
public:
    bool drapeau = false;

    /// The language's array of positions, created on first use; nothing when it cannot be.
    Ref<ITableauVM> piGetPoints(const STAppel& appel);
    /// Copies the items of `points`.
    void SetPoints(ITableauVM& points, const STAppel& appel);

    uint32_t vnGetNombrePoints() const final { return m_points ? m_points->vnGetNombre() : 0; }
    STCoordonnees vGetPoint(uint32_t indice) const final;
    void vAjoutePoint(const STAppel& appel, double latitude, double longitude) final;
    bool vbGetDrapeau() const final { return drapeau; }
    void vSetDrapeau(bool b) final { drapeau = b; }

protected:
    using CFormeVectorielleCarte::CFormeVectorielleCarte;

    /// Checks the points, last first, and then their number.
    bool bVerifiePoints(uint32_t minimum, EErreur tropPeu, CXError* erreur) const;
    /// Throws when memory runs out, and then leaves the points as they were.
    void AjoutePoint(const STAppel& appel, double latitude, double longitude);

private:
    bool vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) final;

    Ref<ITableauVM> m_points;
};

class CPolygoneCarte final : public CListePointsCarte {
public:
    CPolygoneCarte() : CListePointsCarte(u"Polygon") {}

    ETypeModele veGetTypeModele() const override { return ETypeModele::CartePolygone; }
    void vReinitialise(const STAppel&) override { *this = CPolygoneCarte(); }
    Ref<IFormeCarte> vpiClone(const STAppel& appel) const override { return piCloneEn<CPolygoneCarte>(appel); }
    bool vbVerifie(CXError* erreur) override { return bVerifiePoints(3, EErreur::PolygoneIncomplet, erreur); }
    IListePointsCarte* vpiCommePolygone() override { return this; }
};

class CPolyligneCarte final : public CListePointsCarte {
public:
    CPolyligneCarte() : CListePointsCarte(u"Polyline") {}

    ETypeModele veGetTypeModele() const override { return ETypeModele::CartePolyligne; }
    void vReinitialise(const STAppel&) override { *this = CPolyligneCarte(); }
    Ref<IFormeCarte> vpiClone(const STAppel& appel) const override { return piCloneEn<CPolyligneCarte>(appel); }
    bool vbVerifie(CXError* erreur) override { return bVerifiePoints(2, EErreur::PolyligneIncomplete, erreur); }
    IListePointsCarte* vpiCommePolyligne() override { return this; }
};

}  // namespace zo
