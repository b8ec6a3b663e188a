// diagram/model/group.h: the element that holds others, and the one that is a diagram's top level.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "abi/vm_collections.h"
#include "diagram/geometry/corner_index.h"
#include "diagram/geometry/extent.h"
#include "diagram/model/elements/element.h"

namespace zo {

/// Where a child lay, so that it can be put back.
struct STPlaceEnfant {
    Ref<CDiagForme> element;
    size_t position;
    int32_t index;
};

/// What removing some children of a group takes, made beforehand, so that the removal itself needs no memory.
class CRetraitEnfants {
public:
    /// Where the children lay, once they are out.
    const std::vector<STPlaceEnfant>& Places() const { return m_places; }

private:
    friend class CDiagGroupe;
    std::unordered_set<const CDiagForme*> m_elements;
    std::vector<STPlaceEnfant> m_places;
    std::vector<int32_t> m_liberes;
};

/// Children have two orders: their position in the list, which the language enumerates, and their index, in which they
/// are drawn and hit. Their boxes are relative to the group's top-left corner.
class CDiagGroupe : public CAvecInterfacesVM<CDiagForme, ICollectionVM, IModificationCollectionVM> {
public:
    /// How deep the language may nest groups: well within what a reader accepts.
    static constexpr size_t kImbricationMax = 200;

    CDiagGroupe();
    ~CDiagGroupe() override;

    virtual bool bEstRacine() const { return false; }
    /// Makes `transformation` start from the frame of the children, rotation aside.
    virtual void AppliqueTransformationEnfants(CTransformation2D& transformation) const;

    const std::vector<Ref<CDiagForme>>& Enfants() const { return m_enfants; }
    /// Bottom first.
    std::vector<CDiagForme*> EnfantsParIndex() const;
    /// Nothing when `element` is not a child.
    std::optional<size_t> nGetPosition(const CDiagForme& element) const;
    /// The union of the children's plain boxes; all zeros without any.
    CRectF RectangleEnglobantEnfants() const;
    /// Whether a child has its top-left corner there.
    bool bPositionOccupee(CPointF point) const;

    /// Last in the list, and on top. `element` leaves the group that it is in, if any.
    CDiagForme& AjouteEnfant(Ref<CDiagForme> element);
    /// Makes room for that many more children, so that adding free elements fails, if it does, only once they are in.
    void ReserveEnfants(size_t nombre);
    void RetireEnfant(size_t position);
    /// Removes those of `elements` that are children, in one pass, and answers where they lay.
    std::vector<STPlaceEnfant> RetireEnfants(std::span<const Ref<CDiagForme>> elements) {
        CRetraitEnfants retrait = PrepareRetrait(elements);
        RetireEnfants(retrait);
        return std::move(retrait.m_places);
    }
    /// For a removal that must not fail once something else has changed. Those of the elements that are children then
    /// must still be, and no child may be added meanwhile.
    CRetraitEnfants PrepareRetrait(std::span<const Ref<CDiagForme>> elements) const;
    /// Takes no memory; `retrait` then tells where they lay. When memory runs out for what follows (repaints, what
    /// each child is told), the rest still runs, and then the first failure is thrown.
    void RetireEnfants(CRetraitEnfants& retrait);
    /// Undoes `RetireEnfants`. When memory runs out, either nothing has changed or the children are all back, and the
    /// failure is thrown once what follows has run, as above.
    void ReplaceEnfants(std::span<const STPlaceEnfant> places);
    void VideEnfants();
    /// Puts `enfants`, which lie in no group, in place of the children, in that order and with the indexes that they
    /// hold. Nothing changes when memory runs out first; once they are in, each still hears of its new group, and then
    /// the first failure is thrown.
    void RemplaceEnfants(std::vector<Ref<CDiagForme>> enfants) { RestaureEnfants(std::move(enfants)); }
    /// Gives the children the indexes 0, 1, 2... in their present drawing order.
    void RenumeroteEnfants();
    /// Grows the box to hold `enfant`, whose box is in the frame of this group's parent, and makes that box relative.
    void AjusteRectanglePourEnfant(CDiagForme& enfant);
    /// The box that the group grows to, to hold `enfant` as well as its children.
    CRectF BoiteAvecEnfant(const CDiagForme& enfant) const;

    /// Among the children's anchor points, then among those of each enclosing group's children, and only then among
    /// those of the children of every group below the outermost one, level by level.
    CDiagPointDAttache* pclTrouvePointDAttache(int64_t identifiant) const;
    /// Attaches the ends of the links among the children to the anchor points that they name.
    void RelieLiensEnfants();
    /// The links in the groups among the children that have a free end look for its point again, as once a diagram is
    /// read: a group read or cloned alone holds links that hang on it, or on what lies beside it, which only its
    /// place finds.
    void RelieLiensLibresImbriques();
    /// Computes the links that cross the group's edge, which its moves and turns shift in one frame but not the other.
    void RecalculeLiensTraversants() const;
    /// Computes the links that hang on the group, or on a group around it, which the outlines of the group's
    /// descendants cut: to be called once a child has joined or left it.
    void RecalculeLiensAutour() const;

    /// The element's fields, and a clone of each child.
    void CopieDepuis(const CDiagGroupe& source);
    /// Takes the fields and the very children of `source`, which is left empty.
    void PrendContenu(CDiagGroupe& source);

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagGroupe; }
    ETypeForme vnGetType() const override { return ETypeForme::Groupe; }
    CDiagGroupe* vpclCommeGroupe() override { return this; }
    void vPourChaqueDescendant(const CTransformation2D& transformation,
                               const VisiteurDescendant& visiteur) const override;
    CRectF vGetRectangle(EModeBoite mode = EModeBoite::Geometrie) const override;
    /// Scales the children with the box. A box without area is ignored.
    void SetRectangle(CRectF boite, EModeBoite mode = EModeBoite::Geometrie) override;
    std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const override;
    bool vbAspectStandard() const override;
    void CopieStyle(const CDiagForme& source, bool bGardeVides) override;
    void vDessineElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) override;
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    bool vbContientObjets() const override { return true; }
    void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const override;
    /// Its children lie relative to its corner.
    CXPoint vGetOrigineObjetsGuides() const override;

    // The children as the language reads and changes them; each change is one undo step.

    int64_t vnGetNombre() override { return std::ssize(m_enfants); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    Ref<IModificationCollectionVM> vpiGetModification() override { return Ref<IModificationCollectionVM>(this); }
    /// Appends the element itself, which must be in no group and must not hold this one.
    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) override;
    /// Inserts a clone, with anchor points of its own.
    EStatutVM veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) override;
    EStatutVM veSupprime(uint32_t position, const STAppel& appel) override;
    EStatutVM veSupprimeTout(const STAppel& appel) override;
    EStatutVM veEchange(uint32_t a, uint32_t b) override;
    EStatutVM veDeplace(uint32_t depuis, uint32_t vers) override;

protected:
    /// Refuses a group that would nest deeper than a file is read.
    bool vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const override;
    void vCopieElement(const CDiagForme& source) override;
    void vDessineAvecStyle(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) override;
    void vDessinePointsDAttache(IPeintre& peintre, const CTransformation2D& transformation) const override;

private:
    friend class CDiagForme;

    /// Which children may hold each identifier. Entries are only added, and are checked when they are read.
    struct STIndexPoints {
        std::unordered_multimap<int64_t, Poignee<CDiagForme>> candidats;
        size_t limite = 0;  ///< Beyond this size, too many entries are stale: the index is dropped.
    };

    CTransformation2D RepereEnfants(CTransformation2D transformation) const;
    static void Detache(CDiagForme& element);
    void Accueille(CDiagForme& enfant);
    void Congedie(CDiagForme& enfant);
    void IndexeBoite(const CRectF& boite);
    void DesindexeBoite(const CRectF& boite);
    void IndexePointDAttache(CDiagForme& enfant, int64_t identifiant);
    CDiagPointDAttache* pclPointDAttacheEnfant(int64_t identifiant) const;
    void OublieIndex();
    /// Empties the list without a word to the children, whose parent is then none.
    std::vector<Ref<CDiagForme>> CedeEnfants();
    void RestaureEnfants(std::vector<Ref<CDiagForme>> enfants);
    void TransformeEnfants(const std::function<CRectF(const CRectF&)>& transforme);
    /// Whether this group is `element`, or lies inside it.
    bool bEstDans(const CDiagForme& element) const;

    EStatutVM eVerifieNouvelEnfant(CDiagForme* element, CXError& erreur) const;
    /// Whether, grown to `boite` to hold `enfant`, the group and the child with all it holds lie at places that a
    /// number holds in the diagram's frame.
    bool bAccueillePlace(const CDiagForme& enfant, const CRectF& boite) const;
    void InsereAvecAnnulation(Ref<CDiagForme> element, size_t position);
    /// `bSansEffet` for a change that would leave the list as it is: it is then no step.
    EStatutVM eModifieListe(uint32_t positionMax, std::function<void(CDiagGroupe&)> changement,
                            bool bSansEffet = false);

    /// The size in units that a file's children stored in percent of this group's size are read in, while they are.
    CSizeF TailleLueEnUnites() const;

    std::vector<Ref<CDiagForme>> m_enfants;
    /// While its children are read in percent of its size: that size in units.
    std::optional<CSizeF> m_tailleEnUnites;
    // These are made on first need, then follow each change.
    mutable std::unique_ptr<CEtendue> m_etendue;
    mutable std::unique_ptr<CIndexCoins> m_coins;
    mutable std::unique_ptr<STIndexPoints> m_indexPoints;
};

/// Its children lie in the diagram's own frame, and its box is whatever the diagram shows.
class CDiagGroupeRacine final : public CDiagGroupe {
public:
    explicit CDiagGroupeRacine(CDiagramme* diagramme);

    bool bEstRacine() const override { return true; }
    void AppliqueTransformationEnfants(CTransformation2D&) const override {}
    CDiagramme* vpclGetDiagramme() const override { return m_diagramme.get(); }
    CRectF vGetRectangleBrut() const override;
    void SetRectangle(CRectF, EModeBoite = EModeBoite::Geometrie) override {}
    void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const override;
    /// With an editor, the part of the diagram in view, which holds the children that give guides.
    CXRect vGetRectangleGuide() const override;
    CXPoint vGetOrigineObjetsGuides() const override { return {}; }

private:
    Poignee<CDiagramme> m_diagramme;
};

/// How many levels of groups lie at and below `element`.
size_t nHauteur(const CDiagForme& element);

/// The box of `element` as seen from `origine`.
CRectF RectangleRelatif(const CDiagForme& element, CPointF origine);

/// `repere`, then the frame of the children of `groupe`, were its box `boite` and its rotation `angle`.
CTransformation2D RepereEnfantsAvec(CTransformation2D repere, const CDiagGroupe& groupe, const CRectF& boite,
                                    double angle);
/// Whether `boite`, which `repere` takes into the diagram's frame, ends there at places that a number holds.
bool bBoiteFinieDans(const CTransformation2D& repere, const CRectF& boite);
/// Whether `element`, with `boite` and `angle`, and all that it holds lie at places that a number holds, where
/// `repere` takes them from the element's parent: through the groups to the diagram's frame, as drawing goes.
bool bPlaceFinieDans(const CTransformation2D& repere, const CDiagForme& element, const CRectF& boite, double angle);

}  // namespace zo
