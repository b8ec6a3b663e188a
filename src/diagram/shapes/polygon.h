// diagram/shapes/polygon.h: the shape of straight sides, closed and filled or open.
#pragma once

#include "abi/vm_collections.h"
#include "diagram/model/elements/element.h"
#include "diagram/shapes/vertex.h"

namespace zo {

class CDiagPolygone final : public CAvecInterfacesVM<CDiagForme, ICollectionVM, IModificationCollectionVM> {
public:
    using ListeSommets = std::vector<Ref<CDiagPoint>>;

    uint32_t bOuvert = 0;

    const ListeSommets& Sommets() const { return m_sommets; }
    /// Replaces the vertices; neither repaints nor can be undone.
    void SetSommets(std::span<const CPointF> pourcents);

    // Each of these is one undo step. With a position outside the list, nothing changes and the answer says so.

    void SetOuvert(uint32_t ouvert);
    void AjouteSommet(CPointF pourcent) { InsereSommet(m_sommets.size(), pourcent); }
    /// Refused for a percentage that puts the vertex at no place that a number holds.
    EStatutVM InsereSommet(size_t position, CPointF pourcent);
    EStatutVM RetireSommet(size_t position) { return RetirePlageSommets(position, position + 1); }
    void VideSommets();
    EStatutVM DeplaceSommet(size_t depuis, size_t vers);
    /// The vertex at `fin` stays.
    EStatutVM RetirePlageSommets(size_t debut, size_t fin);

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagPolygone; }
    ETypeForme vnGetType() const override { return ETypeForme::Polygone; }
    std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const override;
    bool vbAccepteBoite(const CRectF& boite) const override;
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vCopieElement(const CDiagForme& source) override;
    /// A new polygon: closed, without vertices.
    void vReinitialiseElement() override;

    // The vertices as the language reads and changes them. A point that it hands in is copied.

    int64_t vnGetNombre() override { return std::ssize(m_sommets); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override;
    Ref<IModificationCollectionVM> vpiGetModification() override { return Ref<IModificationCollectionVM>(this); }
    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) override;
    EStatutVM veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) override;
    EStatutVM veSupprime(uint32_t position, const STAppel&) override { return RetireSommet(position); }
    EStatutVM veSupprimeTout(const STAppel&) override;
    /// A polygon gives these two operations other meanings than the other collections do.
    EStatutVM veEchange(uint32_t a, uint32_t b) override { return DeplaceSommet(a, b); }
    EStatutVM veDeplace(uint32_t a, uint32_t b) override { return RetirePlageSommets(a, b); }
    void vApresMiseEnUnites() override { RetireSommetsSansPlace(); }

protected:
    /// Another kind brings its box and not its vertices, which must keep a place under that box.
    bool vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const override;
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;

private:
    /// A redo may find fewer vertices than `requis`, after an assignment; it then changes nothing.
    EStatutVM eModifieSommets(size_t requis, const std::function<void(ListeSommets&)>& changement);
    /// A vertex that a file puts at no place a number holds would put the outline nowhere: the language refuses such
    /// a vertex, and the file's is left out.
    void RetireSommetsSansPlace();

    ListeSommets m_sommets;
};

}  // namespace zo
