// abi/diagram/listener.h: what the diagram editor asks of the control that shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/diagram/input.h"
#include "abi/diagram/text_editor.h"
#include "abi/vm_element.h"

namespace zo {

enum class ECurseurDiagramme : uint32_t {
    Normal = 0,
    Deplacement = 1,
    DiagonaleDescendante = 2,
    DiagonaleMontante = 3,
    Horizontal = 4,
    Vertical = 5,
    Point = 6,
    Ajout = 7,
    CopieStyle = 8,
    Rotation = 9,
    CopieStyleSansCible = 10,
};

enum class EModificationDiagramme : uint32_t {
    Deplacement = 0x1,
    Redimension = 0x100,
    Texte = 0x10000,
    Rotation = 0x1000000,
};

struct STModificationDiagramme {
    EModificationDiagramme genre;
};

/// The host gives the commands their texts, and calls the editor's operation for the one that is chosen.
class IMenuDiagramme : public IObjetRefCompte {
public:
    virtual uint32_t vnGetNombre() const = 0;                   // 2
    virtual uint32_t vnGetCommande(uint32_t indice) const = 0;  // 3
    ZO_CONSTANTES(4, 1, 0)
    virtual bool vbEstSeparateur(uint32_t indice) const = 0;  // 5

protected:
    ~IMenuDiagramme() = default;
};

class IRappelMinuterie : public IObjetRefCompte {
public:
    /// Once, on the editor's thread. It does nothing when the editor is gone.
    virtual void vExecute() = 0;  // 2

protected:
    ~IRappelMinuterie() = default;
};

/// Rectangles and points are pixels of the control.
class IEcouteurEditeurDiagramme {
public:
    /// From 2 on, a restricted control lets `vbStyleMemorise` refuse insertions too.
    virtual uint32_t nGetNiveauRestriction() = 0;                     // 1
    virtual void vInvalide(const CXRect& rectangle) = 0;              // 2
    virtual void vSetCheminDocument(std::u16string_view chemin) = 0;  // 3
    virtual void vSetCurseur(ECurseurDiagramme curseur) = 0;          // 4
    virtual void vSelectionModifiee() = 0;                            // 5
    virtual void vBibliothequesModifiees() = 0;                       // 6
    /// The host is expected to start editing the text of the selected element.
    virtual void vActiveSelection() = 0;                         // 7
    virtual bool vbAccepteInsertion(IElementVM& element) = 0;    // 8
    virtual bool vbAccepteSuppression(IElementVM& premier) = 0;  // 9
    virtual bool vbAccepteSelection(IElementVM& element) = 0;    // 10
    /// The change has been recorded; false undoes it. `indice` is always -1.
    virtual bool vbAccepteModification(IElementVM* element, const STModificationDiagramme& modification,
                                       int32_t indice) = 0;          // 11
    virtual void vSignaleErreur(std::u16string_view message) = 0;    // 12
    virtual void vSurvolGlisserModele(const CXRect& rectangle) = 0;  // 13
    virtual void vFinGlisserModele() = 0;                            // 14
    /// Anything but 0 makes the editor read-only.
    virtual uint32_t nGetRestriction() = 0;                         // 15
    virtual void vZoomModifie(double zoom) = 0;                     // 16
    virtual void vMetAJourDefilement(EBarreDefilement barres) = 0;  // 17
    virtual void vEtatAnnulationModifie(bool bIndicateur) = 0;      // 18
    virtual bool vbAccepteDoubleClic(IElementVM& element) = 0;      // 19
    /// Turns a point that the language gives into pixels of the client area.
    virtual void vOperationHote20(CXPoint& point) = 0;  // 20
    /// Whether new elements take the style that was last given to one.
    virtual bool vbStyleMemorise() = 0;                                                        // 21
    virtual Ref<IEditeurTexteBrut> piCreeEditeurTexte() = 0;                                   // 22
    virtual Ref<IEditeurTexteRiche> piCreeEditeurTexteRiche() = 0;                             // 23
    virtual void vAfficheMenuContextuel(CXPoint point, Ref<IMenuDiagramme> menu) = 0;          // 24
    virtual void vDemarreMinuterie(uint32_t millisecondes, Ref<IRappelMinuterie> rappel) = 0;  // 25

protected:
    ~IEcouteurEditeurDiagramme() = default;
};

}  // namespace zo
