// diagram/model/model_editor.h: what the model asks of the editor that shows it.
#pragma once

#include <string_view>

#include "abi/geometry.h"
#include "abi/ref.h"
#include "runtime/handle.h"

namespace zo {

class CCommandeDiagramme;
class CDiagForme;
class CDiagSelection;
class CPorteeModification;
class IFormatTexteEnPlace;
class IPeintre;
struct CTransformation2D;

class IEditeurModele : public IObjetRefCompte, public CCiblePoignee {
public:
    // The view. Rectangles are in diagram units.

    /// Percent.
    virtual double vdGetZoom() const = 0;
    /// Pixels per diagram unit; 1 while the diagram draws itself into a picture.
    virtual double dGetEchelleTraits() const = 0;
    virtual void SetDessinHorsEcran(bool bHorsEcran) = 0;
    virtual CRectF vGetRectangleVisible() const = 0;
    virtual CPointF ConvertitEcranVersDiagramme(CXPoint point) const = 0;
    virtual void InvalideRectangle(const CRectF& rectangle) = 0;
    /// Repaints the whole view.
    virtual void NotifieTailleVue() = 0;
    virtual void MetAJourDefilementSiBesoin() = 0;
    /// After a load: the view and its scroll bars follow.
    virtual void CentrePage() = 0;
    virtual void DessineGrille(IPeintre& peintre, const CTransformation2D& transformation) = 0;
    virtual void DessineBordsPages(IPeintre& peintre, const CTransformation2D& transformation) = 0;

    // Editing.

    virtual CDiagSelection& Selection() const = 0;
    virtual CPorteeModification& Portee() = 0;
    /// Makes an undo step of a command that has been applied, and tells the host.
    virtual void EnregistreCommande(Ref<CCommandeDiagramme> commande) = 0;
    /// The open scope has gathered its first change, which can be undone from now on: the host is told, as of a step.
    virtual void SignaleEtapeOuverte() {}
    /// Drops every undo step, and what the open scope has gathered, after a change that they do not hold.
    virtual void OublieHistorique() noexcept = 0;
    /// Adds an element to the top level, as one undo step; false when that is refused.
    virtual bool bInsereElement(Ref<CDiagForme> element, bool bIndicateurHote) = 0;
    /// Follows the addition of an element that has no place yet.
    virtual void PlaceElementAjoute(CDiagForme& element) = 0;
    /// The link that the next ones drawn with the mouse will look like.
    virtual void SetModeleLien(CDiagForme& lien) = 0;
    /// Keeps the style of `element` for the next ones, unless the host declines.
    virtual void MemoriseStyle(const CDiagForme& element) = 0;
    /// When `element` is being edited in place, shows its text's new format there.
    virtual void ActualiseFormatEdition(const CDiagForme& element) = 0;
    /// A colour or the font of the text of `element` is about to change. When a part of that text is selected in the
    /// plain in-place editor, editing goes on in the formatted one.
    virtual void PrepareFormatEdition(const CDiagForme& /*element*/) {}
    /// The state of `element` and its descendants is about to be kept for an undo step. What has been typed in place
    /// into one of them becomes a step of its own first, for the step that is kept must not take the text back to
    /// what no step holds.
    virtual void ConsigneEditionEnCours(const CDiagForme& /*element*/) {}
    /// A change is about to be made and recorded, whatever it changes. What has been typed in place was typed before
    /// it: that becomes a step of its own first, or an undo of the typing would show it undone after the change.
    virtual void ConsigneSaisieAvantEtape() {}
    /// `element` is about to leave the diagram, or to have its content replaced: an in-place editing of it or of one of
    /// its descendants ends as it ends for the user, and what it typed becomes a step of its own before that one.
    virtual void TermineEditionDans(const CDiagForme& /*element*/) {}
    /// A step that is no drag's is about to be made. A drag's changes are in no step until its release, which takes
    /// them back first: the drag under way is cancelled, or the step would keep what only the drag had made, and the
    /// release undo what the step did.
    virtual void AbandonneGlisser() {}
    /// The formatted in-place editor, lent, while `element` is being edited in it.
    virtual IFormatTexteEnPlace* piGetFormatEdition(const CDiagForme& /*element*/) { return nullptr; }

    // The document.

    /// The content has been replaced as a whole.
    virtual void ReinitialiseApresChargement() = 0;
    /// The diagram is now as its file holds it.
    virtual void MarqueSauvegarde() = 0;
    virtual void SignaleCheminDocument(std::u16string_view chemin) = 0;
    virtual void SignaleBibliothequesModifiees() = 0;

protected:
    ~IEditeurModele() = default;
};

}  // namespace zo
