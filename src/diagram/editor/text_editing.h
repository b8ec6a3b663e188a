// diagram/editor/text_editing.h: the editing of an element's text in one of the host's two in-place editors.
#pragma once

#include "abi/diagram/text_editor.h"
#include "diagram/commands/command.h"
#include "diagram/model/elements/element.h"
#include "diagram/text/text_content.h"

namespace zo {

class CEditeurDiagramme;

/// The element's text follows each keystroke without a record; the end of the editing makes one undo step of it all,
/// unless another step comes first, which makes one of what has been typed so far.
class CEditionTexteEnPlace final : private IEcouteurEditionTexteBrut, private IEcouteurEditionTexteRiche {
public:
    explicit CEditionTexteEnPlace(CEditeurDiagramme& editeur) : m_editeur(editeur) {}
    ~CEditionTexteEnPlace();

    bool bEditeurBrutOuvert() const { return m_editeurBrut != nullptr; }
    /// Something has been typed that no step holds yet.
    bool bSaisieEnAttente() const { return m_element && bTexteModifie(); }

    void EditeTexteSelection(IPeintre& mesureur);
    /// Closes whichever editor is open, and keeps its text.
    void TermineEditionTexte() { bTermineEditionTexte(); }
    /// The same; false when the host refuses the text, which takes it back.
    bool bTermineEditionTexte();
    /// Closes it and records nothing, for the content that held the element is gone.
    void Abandonne();
    /// Moves the plain editor to where its text now lies on the screen.
    void SuitVue();
    /// Gives the plain editor the scale of a new zoom, at which its text is now drawn.
    void SuitZoom();
    /// Before the state of `cible` is kept for an undo step: when the edited element is `cible` or lies inside it, what
    /// has been typed so far becomes a step of its own, and the editing goes on from there.
    void ConsigneSaisie(const CDiagForme& cible);
    /// The same for whatever element is being edited, before a save writes what has been typed; false when the host
    /// refuses the text, which takes it back and closes the editor.
    bool bConsigneSaisie();
    /// Before `cible` leaves the diagram or has its content replaced: when the edited element is `cible` or lies inside
    /// it, the editing ends and keeps its text, for the editor must not go on typing into what has gone.
    void TermineEditionDans(const CDiagForme& cible);

    // See `IEditeurModele`.
    void ActualiseFormat(const CDiagForme& element);
    void PrepareFormat(const CDiagForme& element);
    IFormatTexteEnPlace* piGetFormat(const CDiagForme& element) const;

private:
    bool bOuvreEditeurBrut(IPeintre& mesureur);
    bool DemarreEditionTexteRiche(IPeintre& mesureur);
    void PasseEnEditionRiche();
    STFormatEditionTexte FormatBrut() const;
    CXRect GetRectangleEditionTexte(IPeintre& mesureur) const;
    CXRect GetRectangleEditionTexteRiche(IPeintre& mesureur) const;
    void DeplaceEditeurBrut(IPeintre& mesureur);
    void OublieEditeurs();
    bool bTexteModifie() const;
    /// After a keystroke: tells the host when what has been typed has made, or no longer makes, a step to undo.
    void SignaleSiEtapeOuverte(bool bAttendait) const;
    bool bEditeDans(const CDiagForme& cible) const;
    /// Gives the block back the size measured before the editing.
    void RemetMesure(CDiagTexte& bloc) const;
    /// Records the step of what has been typed, and asks the host; false when it refuses, which has undone it.
    bool bEnregistreSaisie(CDiagForme& element, Ref<CCommandeDiagramme> commande);

    bool vbTouche(uint32_t code) override;
    void vTexteModifie(std::u16string_view texte, IPeintre& mesureur) override;
    void vTexteModifie(std::string_view texte, IPeintre& mesureur) override;
    void vSelectionTexteModifiee() override;

    CEditeurDiagramme& m_editeur;
    Ref<IEditeurTexteBrut> m_editeurBrut;
    Ref<IEditeurTexteRiche> m_editeurRiche;
    Ref<CDiagForme> m_element;
    STContenuTexte m_avant;
    CXRect m_rectangle;  ///< The plain editor's.
    /// The background last given to the plain editor: a zoom gives it a new scale and keeps the rest.
    CCouleur m_couleurFondBrut = kCouleurTransparente;
    /// While a keystroke is taken in: the change of the text must not go back to the editor that it came from.
    bool m_bEnSaisie = false;
};

}  // namespace zo
