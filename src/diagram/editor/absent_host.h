// diagram/editor/absent_host.h: the listener of an editor that no control shows.
#pragma once

#include "abi/diagram/listener.h"

namespace zo {

/// It hears nothing, accepts everything, and has no windows.
class CEcouteurAbsent final : public IEcouteurEditeurDiagramme {
public:
    uint32_t nGetNiveauRestriction() override { return 0; }
    void vInvalide(const CXRect&) override {}
    void vSetCheminDocument(std::u16string_view) override {}
    void vSetCurseur(ECurseurDiagramme) override {}
    void vSelectionModifiee() override {}
    void vBibliothequesModifiees() override {}
    void vActiveSelection() override {}
    bool vbAccepteInsertion(IElementVM&) override { return true; }
    // CEditionDiagramme::Supprime asks once, with the first element of its list, before it ends
    // the text editing and runs the command; false here would make every such deletion do nothing.
    bool vbAccepteSuppression(IElementVM&) override { return true; }
    bool vbAccepteSelection(IElementVM&) override { return true; }
    // The element comes as a pointer and is not looked at, so a null one is accepted too.
    bool vbAccepteModification(IElementVM*, const STModificationDiagramme&, int32_t) override { return true; }
    // The text is dropped: after a picture that cannot be decoded, the null from pclDecodeImage is
    // the only sign left.
    void vSignaleErreur(std::u16string_view) override {}
    void vSurvolGlisserModele(const CXRect&) override {}
    void vFinGlisserModele() override {}
    uint32_t nGetRestriction() override { return 0; }
    void vZoomModifie(double) override {}
    void vMetAJourDefilement(EBarreDefilement) override {}
    void vEtatAnnulationModifie(bool) override {}
    bool vbAccepteDoubleClic(IElementVM&) override { return true; }
    void vOperationHote20(CXPoint&) override {}
    bool vbStyleMemorise() override { return false; }
    // Null means that there is no editor to type in, so a caller must test the result before using
    // it.
    Ref<IEditeurTexteBrut> piCreeEditeurTexte() override { return nullptr; }
    Ref<IEditeurTexteRiche> piCreeEditeurTexteRiche() override { return nullptr; }
    void vAfficheMenuContextuel(CXPoint, Ref<IMenuDiagramme>) override {}
    // The callback is never called from here, so nothing may wait for it.
    void vDemarreMinuterie(uint32_t, Ref<IRappelMinuterie>) override {}
};

}  // namespace zo
