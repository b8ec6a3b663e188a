// document/objects/drawings/text_box_object.h: docElémentZoneDeTexte, a text box in a document.
#pragma once

#include "document/objects/drawings/drawing_object.h"

namespace zo {

class CDocElementZoneDeTexteVM final
    : public TDocObjetFlottant<CDocElementZoneDeTexteVM, ETypeModele::DocElementZoneDeTexte> {
public:
    /// The name that the drawing gives itself, not that of its shape.
    CXString sGetNom() const { return GetPropriete(EProprieteObjet::Nom).sEnChaine(); }
    void SetNom(const CXString& nom, CXError& erreur) {
        SetPropriete(EProprieteObjet::Nom, CValeurVM::Chaine(nom), erreur);
    }

    /// A docFragment over its text, without the last paragraph mark.
    Ref<IElementVM> piGetContenu(CXError& erreur) const;

    // Objects of the host, filled at each call. Each change of one goes back to the text box as one step to undo, for
    // as long as that is in its document.

    Ref<IElementVM> piGetFond(IVMHote* vm, CXError& erreur);
    Ref<IElementVM> piGetTrait(IVMHote* vm, CXError& erreur) const;

private:
    bool bExigeForme(CXError& erreur) const;
};

}  // namespace zo
