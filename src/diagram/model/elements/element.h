// diagram/model/elements/element.h: the base of everything that a diagram shows.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "diagram/model/elements/border_and_fill.h"
#include "diagram/model/elements/permissions.h"
#include "diagram/model/guide_object.h"
#include "diagram/text/text_content.h"
#include "graphics/geometry/transformation.h"

namespace zo {

class CArchiveDiagramme;
class CCollectionPointsDAttache;
class CContexteDessinDiagramme;
class CDiagChemin;
class CDiagGroupe;
class CDiagImage;
class CDiagLien;
class CDiagPointDAttache;
class CDiagramme;
class CDiagRectangle;
class CDiagTexte;
class CPorteeModification;
class IEditeurModele;
class IPeintre;
struct CStylo;
struct STDescCadre;

enum class ETypeForme : uint32_t { Forme = 1, Rectangle, Polygone, Lien, Image, Groupe, Ovale, Chemin };

/// What a box includes.
enum class EModeBoite : uint32_t {
    Geometrie = 0,
    AvecBordure = 1,
    Poignees = 2,
    Selection = 3,
    Dessin = 4,      ///< All that must be repainted when the element changes, its links included.
    Silencieux = 5,  ///< `Geometrie`, set without telling the diagram.
};

enum class EMoment : bool { Apres = false, Avant = true };
enum class EBoutLien : bool { Arrivee = false, Depart = true };
/// Whether a walk enters the element that it has just met.
enum class EParcours { Descend, Saute };

/// Receives an element and the frame of its parent.
using VisiteurDescendant = std::function<EParcours(CDiagForme&, const CTransformation2D&)>;
/// Whether an element already holds what a change would give it.
using GardeElement = std::function<bool(const Ref<CDiagForme>&)>;

/// A finite angle within one turn, 0 included and 360 not, as an element holds it: -1, which an angle of -361 would
/// become by a single turn, reads as no common rotation of a selection.
double dDansUnTour(double angle);

/// Whether both ends of `boite` along each axis lie at a place that a number holds.
inline bool bBoiteFinie(const CRectF& boite) {
    return std::isfinite(boite.x + boite.largeur) && std::isfinite(boite.y + boite.hauteur);
}
/// `boite`, but along an axis where it ends beyond every number, the place and the side of `sinon`.
CRectF BoiteFinieOu(const CRectF& boite, const CRectF& sinon);

/// Coordinates are diagram units in the frame of the parent; angles are degrees, clockwise.
class CDiagForme : public CObjetLangage<CDiagForme, ETypeModele::DiagForme>, public CCiblePoignee, public IObjetGuides {
public:
    /// Calls for no notification of its own; see element_setters.h for the changes that repaint and can be undone.
    static constexpr CRectF kBoiteInitiale{0, 0, 100, 100};

    uint32_t opacite = 100;  ///< Percent.
    uint32_t ombre = 0;
    std::u16string sTexteLibre1, sTexteLibre2, sTexteLibre3;
    uint32_t positionFixe = 0;      ///< Only a file sets it: a drag then leaves the element where it is.
    uint32_t motReserve = 1;        ///< Only a file clears it: the element's group then does not draw it.
    bool tailleAutomatique = true;  ///< An image still takes the size of its picture.
    bool place = false;             ///< Until then, the editor chooses where the element goes.

    CDiagForme();
    CDiagForme(const CDiagForme&) = delete;
    CDiagForme& operator=(const CDiagForme&) = delete;
    ~CDiagForme() override;

    // Kind.

    virtual ETypeForme vnGetType() const { return ETypeForme::Forme; }
    virtual CDiagGroupe* vpclCommeGroupe() { return nullptr; }
    virtual CDiagRectangle* vpclCommeRectangle() { return nullptr; }
    virtual CDiagChemin* vpclCommeChemin() { return nullptr; }
    virtual CDiagImage* vpclCommeImage() { return nullptr; }
    virtual CDiagLien* vpclCommeLien() { return nullptr; }
    bool bEstLien() const { return vnGetType() == ETypeForme::Lien; }

    // Place in the tree.

    CDiagGroupe* pclGetParent() const { return m_pParent; }
    /// For the group, which keeps its list in step.
    virtual void vSetParent(CDiagGroupe* parent) { m_pParent = parent; }
    /// The rank in the drawing order of the parent; -1 without one.
    int32_t nGetIndex() const { return m_nIndex; }
    void SetIndex(int32_t index) { m_nIndex = index; }
    virtual CDiagramme* vpclGetDiagramme() const;
    IEditeurModele* pclGetEditeurElement() const;
    CPorteeModification& pclGetPorteeModification() const;
    /// In drawing order. `transformation` is the frame of this element's parent.
    virtual void vPourChaqueDescendant(const CTransformation2D& /*transformation*/, const VisiteurDescendant&) const {}
    /// The whole subtree, this element first.
    void PourChaqueElement(const std::function<void(CDiagForme&)>& action);
    /// From the frame of the parent to the diagram's; the identity outside a diagram.
    CTransformation2D GetTransformationElement() const;

    // Geometry.

    const CRectF& BoiteStockee() const { return m_boite; }
    /// Stores the box, and neither repaints nor moves the links.
    void StockeBoite(const CRectF& boite);
    virtual CRectF vGetRectangleBrut() const { return m_boite; }
    virtual CRectF vGetRectangle(EModeBoite mode = EModeBoite::Geometrie) const;
    /// Keeps the box that the element has instead of one that `vbAccepteBoite` refuses.
    virtual void SetRectangle(CRectF boite, EModeBoite mode = EModeBoite::Geometrie);
    /// Whether `boite` ends at a place that a number holds, and leaves every point that follows the box, as a polygon's
    /// vertices do, at one too: far enough out, a finite place and a finite side end beyond every number, and a finite
    /// box puts a finite percentage of it there.
    virtual bool vbAccepteBoite(const CRectF& boite) const { return bBoiteFinie(boite) && bPlaceFinie(boite); }
    /// Whether the element with `boite`, and all that it holds, lies at places that a number holds in the diagram's
    /// frame, through the groups that hold it: each box is relative to its group, so finite boxes may end beyond
    /// every number once their groups' places are added, where drawing, hit tests and link ends take them.
    bool bPlaceFinie(const CRectF& boite) const;
    /// In the diagram's frame. Every mode but `Dessin` gives the plain box.
    CRectF GetRectangleAbsolu(EModeBoite mode = EModeBoite::Geometrie) const;
    /// The drawn area in the diagram's frame, with the handles and frames that mark a selected element, whether or not
    /// it is selected now: where an element taken out of the selection showed them.
    CRectF GetRectangleAbsoluMarque() const;
    /// The plain box among the children of `groupe`, which encloses the element; in the diagram's frame without one.
    CRectF GetRectangleDans(const CDiagGroupe* groupe) const;
    /// What `AvecBordure` adds to the width and to the height.
    double dGetDebordBordure() const;
    void DeplaceElement(double dx, double dy);

    virtual double vdGetRotation() const { return m_dRotation; }
    /// Brings the angle within one turn, as `dDansUnTour` does: an element holds at least 0 and less than 360, 5 for
    /// 725, whatever sets it; only a file's turn is kept as it was stored. Ignores an angle that is not finite.
    void SetRotation(double angle);
    /// Whether `SetRotation(angle)` would leave the element as it is: so does an angle that would turn what a group
    /// holds to a place beyond every number, and any angle given to an element that never turns (`vbPeutPivoter`).
    bool bGardeRotation(double angle) const;
    /// Whether the angle is a new one that would turn the element, or what a group holds, to a place beyond every
    /// number.
    bool bRotationSansPlace(double angle) const;
    /// Makes `transformation` turn the element about its centre first.
    void AppliqueRotation(CTransformation2D& transformation) const;
    /// The identity after `AppliqueRotation`.
    CTransformation2D TransformationPropre() const;

    /// Where the segment from `p` to `q` crosses the outline, in the frame of `GetRectangleDans`.
    virtual std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const;

    // Hit tests.

    virtual bool bTestPoint(CPointF point, EModeBoite mode) const;
    /// Whether `point` lies on `boite` turned about its middle as the element is turned, left and top inclusive.
    bool bDansBoiteTournee(CPointF point, const CRectF& boite) const;
    /// The code of the handle under the point.
    virtual std::optional<uint32_t> bTestPoigneeRedimension(CPointF point,
                                                            const CTransformation2D& transformation) const;
    bool bTestPoigneeRotation(CPointF point, const CTransformation2D& transformation) const;
    virtual std::optional<EBoutLien> vbTestExtremite(CPointF /*point*/) const { return std::nullopt; }
    /// Centred where `transformation` puts the handle. Unless `bSansZoom`, its size undoes the editor's zoom.
    CRectF GetRectanglePoignee(uint32_t code, const CTransformation2D& transformation, bool bSansZoom) const;
    CRectF GetRectanglePoigneeRotation(const CTransformation2D& transformation, bool bSansZoom) const;

    // What the user may do.

    bool bAutorise(EAction action) const { return !m_permissions || m_permissions->bAutorise(action); }
    CDiagActionAutorisee& pclCreePermissions();
    bool vbDeplacable() const { return positionFixe == 0; }
    virtual bool vbGardeProportions() const { return !bAutorise(EAction::Deformer); }
    virtual bool vbPeutDeplacer() const { return true; }
    virtual bool vbPeutRedimensionner() const { return true; }
    virtual bool vbPeutPivoter() const { return true; }

    // Style and text.

    CDiagBordure& Bordure() const { return *m_bordure; }
    CDiagFond& Fond() const { return *m_fond; }
    CDiagTexte& Texte() const { return *m_texte; }
    STDescCadre GetDescCadre() const;
    void SetBordureDepuisStylo(const CStylo& stylo, const CMatrice& matrice);
    /// Whether nobody has styled it yet.
    virtual bool vbAspectStandard() const;
    /// Offers its style to the editor, for the elements that are inserted next.
    void MemoriseStyleElement() const;
    /// Cleared while the text is edited in place.
    void SetAffichageTexte(bool bAffiche);
    CCouleur nGetCouleurFondEditionTexte() const;
    virtual void vTexteModifie();
    virtual CSizeF vGetTailleMaxTexte(const CRectF& boite) const { return {boite.largeur, boite.hauteur}; }
    virtual void vPlaceRectangleTexte(CRectF& /*boite*/) const {}

    // Anchor points. Positions are percentages of the box.

    std::span<const Ref<CDiagPointDAttache>> PointsDAttache() const;
    CCollectionPointsDAttache& CreeCollectionPointsDAttache();
    CDiagPointDAttache* pclCherchePointDAttache(CPointF pourcent) const;
    /// The point that is already there, or a new one.
    CDiagPointDAttache& pclAjoutePointDAttache(CPointF pourcent, bool bTemporaire);
    CDiagPointDAttache* pclPointDAttacheSousPoint(CPointF point) const;
    void VidePointsDAttache();
    /// To be called when a point joins the collection, or changes its identifier there: the parent indexes them.
    void SignalePointDAttache(int64_t identifiant);
    /// Adds the temporary points that a dragged link end may choose from, and takes them away again.
    void AffichePointsDAttache();
    void MasquePointsDAttache();
    bool bPointsDAttacheAffiches() const { return m_bPointsDAttacheAffiches; }
    void PourChaqueLienAttache(const std::function<void(CDiagLien&, EBoutLien)>& action) const;
    void RecalculeLiensPointsDAttache() const;

    // Drawing.

    virtual void vDessineElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation);
    /// Every change of what is drawn lies between the two moments; `CModificationElement` sends both.
    void NotifieModificationElement(EMoment moment) const;
    /// What stands for the moment after when its area cannot be worked out: the whole view is painted again, which
    /// takes no memory.
    void NotifieModificationVueEntiere() const noexcept;
    void InvalideElementMode(EModeBoite mode) const;

    // Copies and the stored form.

    /// Rotation, opacity, border and fill. With `bGardeVides`, a border or a fill that is absent here stays so.
    virtual void CopieStyle(const CDiagForme& source, bool bGardeVides);
    /// The fields of this class but the shadow and the anchor points. The element stays in its group, whose list holds
    /// it: a parent cleared here would leave the two disagreeing.
    void CopieDepuis(const CDiagForme& source);
    /// A whole copy, whose anchor points keep their identifiers; nothing for a plain `CDiagForme`.
    Ref<CDiagForme> pclCloneElement() const;
    /// Reads the stored form of `source`, which is of the same kind.
    void CopieParSerialisation(const CDiagForme& source);
    /// Takes the fields of this class that the stored form holds from `source`, its anchor points with their objects
    /// and its texts: what may run out of memory comes first, so that the element keeps its own fields or takes them
    /// all. The anchor points replace the element's, or with `bAjoutePoints` come after them, as reading a record
    /// into the element puts them. A child keeps its place in its group's drawing order.
    void PrendChamps(CDiagForme& source, bool bAjoutePoints);
    virtual bool bSerialiseElement(CArchiveDiagramme& archive);
    virtual void vApresChargement() {}
    /// After a file's box in percent of the group's size was turned into units: leaves out what the new box puts at no
    /// place that a number holds, as reading does with the box that it read.
    virtual void vApresMiseEnUnites() {}
    /// A new border, fill and text, and the box and style of a new element.
    void CreeSousObjetsElement();

    /// The language's assignment and reset, each one undo step. The assignment copies `source` as it is now.
    void vCopieDepuis(const CDiagForme& source, const STAppel& appel) final;
    void vReinitialise(const STAppel&) final;

    // The alignment guides: an element is an ordinary object that may be snapped to, and holds nothing.

    uint32_t vnGetIdentifiantGuide() const override { return kIdentifiantGuideOrdinaire; }
    bool vbContientObjets() const override { return false; }
    /// Its box, truncated.
    CXRect vGetRectangleGuide() const override;
    void vObjetNonInscrit() const override {}
    void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>&) const override {}
    bool vbSansGuides() const override { return false; }
    bool vbSansGuidesInterieurs() const override { return false; }
    bool vbGetRectangleAccroche(CXRect& rectangle) const override {
        rectangle = vGetRectangleGuide();
        return true;
    }
    bool vbExclutDescendants() const override { return false; }
    uint32_t vnSansParcours(uint32_t) const override { return 0; }
    CXPoint vGetOrigineObjetsGuides() const override { return {}; }

protected:
    /// Whether `source` may be copied here; a refusal goes into the call's error.
    virtual bool vbAccepteCopie(const CDiagForme& /*source*/, const STAppel&) const { return true; }
    /// What the assignment and the reset change. They run again at each redo.
    virtual void vCopieElement(const CDiagForme& source) { CopieDepuis(source); }
    virtual void vReinitialiseElement() { CreeSousObjetsElement(); }

    virtual void vDessineForme(IPeintre&, const CTransformation2D&, const CRectF& /*boite*/, const STDescCadre&) {}
    /// The halo, the shape, the text and the anchor markers.
    virtual void vDessineAvecStyle(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation);
    virtual void vDessinePointsDAttache(IPeintre& peintre, const CTransformation2D& transformation) const;
    void DessineTexteElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation);
    /// This class's record after the unchecked word with which rectangles, polygons and ovals begin.
    bool bSerialiseFormeSimple(CArchiveDiagramme& archive);

private:
    friend class CDiagActionAutorisee;
    friend class CDiagGroupe;

    CTransformation2D RepereDans(const CDiagGroupe* groupe) const;
    CRectF RectangleDessin(int niveauxDeLiens, bool bMarque) const;
    CRectF RectangleAvecTexte(CRectF boite) const;
    bool bSelectionne() const;
    bool bRestreint() const { return m_permissions && m_permissions->masque != CDiagActionAutorisee::kToutes; }
    /// The angle that copying the style of `source` gives: the one that the source shows, which for a link is none
    /// whatever its record holds; an element that never turns keeps its own.
    double dRotationCopiee(const CDiagForme& source) const;
    double dGetFacteurZoom() const;
    CCouleur CouleurHalo() const;
    void SerialisePointsDAttache(CArchiveDiagramme& archive);
    void SerialisePermissions(CArchiveDiagramme& archive);

    /// What copying another element's fields takes memory for, made before any of them changes.
    struct STChampsCopies {
        std::u16string sTexteLibre1, sTexteLibre2, sTexteLibre3;
        STContenuTexte texte;
    };
    /// Changes nothing that the element holds, but may give it a permissions object that permits everything.
    STChampsCopies PrepareCopie(const CDiagForme& source);
    /// The fields of `CopieDepuis`, which then takes no memory: the children's style and the links are left alone.
    void CopieChamps(const CDiagForme& source, STChampsCopies champs);

    CDiagGroupe* m_pParent = nullptr;  ///< The group clears it when it lets go.
    int32_t m_nIndex = -1;
    uint32_t m_nPosition = 0;  ///< Where the parent last saw it in its list.
    CRectF m_boite;
    double m_dRotation = 0;
    Ref<CDiagBordure> m_bordure;
    Ref<CDiagFond> m_fond;
    Ref<CDiagTexte> m_texte;
    Ref<CDiagActionAutorisee> m_permissions;
    Ref<CCollectionPointsDAttache> m_pointsDAttache;
    bool m_bTexteAffiche = true;
    bool m_bPointsDAttacheAffiches = false;
};

/// Repaints an element's old area now, and its new one when the scope is left.
class [[nodiscard]] CModificationElement {
public:
    explicit CModificationElement(const CDiagForme& element) : m_element(element) {
        element.NotifieModificationElement(EMoment::Avant);
    }
    CModificationElement(const CModificationElement&) = delete;
    CModificationElement& operator=(const CModificationElement&) = delete;
    /// Nothing may leave a destructor: memory that runs out for the new area, or for the count of pages, has the
    /// whole view painted again.
    ~CModificationElement() {
        try {
            m_element.NotifieModificationElement(EMoment::Apres);
        } catch (...) {
            m_element.NotifieModificationVueEntiere();
        }
    }

private:
    const CDiagForme& m_element;
};

/// Nothing for `Forme` and for unknown kinds.
Ref<CDiagForme> pclCreeElementParType(ETypeForme type);
/// The kind that precedes an element's record. Answers `element`, or without one a new element of the kind that was
/// read; an unknown kind fails the archive.
Ref<CDiagForme> pclEchangeTypeElement(CArchiveDiagramme& archive, CDiagForme* element);

/// Top to bottom, then left to right. A strict order even when a file holds coordinates that are not numbers.
bool bAvantParPosition(const CDiagForme& a, const CDiagForme& b);

}  // namespace zo
