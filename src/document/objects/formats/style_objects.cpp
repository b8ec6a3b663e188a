// document/objects/formats/style_objects.cpp: a style's members, and the assignment of a theme.
#include "document/objects/formats/style_objects.h"

#include "document/formats/style_sheet.h"
#include "document/undo/undo_manager.h"

namespace zo {

bool CDocStyleVM::bVerifieStyle(CXError& erreur) const {
    const bool bExiste = Style().bExiste<IStyleDocument>();
    if (!bExiste) erreur.SetErreur(EErreur::OperationImpossible);
    return bExiste;
}

std::optional<CValeurVM> CDocStyleVM::Lit(EProprieteStyle propriete) const {
    return Style().Lit<IStyleDocument>([&](const IStyleDocument& style) {
        CValeurVM valeur;
        return bLitProprieteStyle(propriete, style, valeur) ? std::optional(valeur) : std::nullopt;
    });
}

void CDocStyleVM::EnregistreModification(EProprieteStyle propriete, const CValeurVM& valeur, CXError& erreur) {
    if (bVerifieStyle(erreur)) bModifieStyle(Style(), propriete, valeur, &erreur);
}

Ref<CDocMiseEnFormeVM> CDocStyleVM::pclGetMiseEnForme(CXError& erreur) const {
    return bVerifieStyle(erreur) ? pclCreeDocMiseEnFormeVM(Style()) : Cree<CDocMiseEnFormeVM>();
}

Ref<CDocMiseEnPageVM> CDocStyleVM::pclGetMiseEnPage(CXError& erreur) const {
    return bVerifieStyle(erreur) ? pclCreeDocMiseEnPageVM(Style()) : Cree<CDocMiseEnPageVM>();
}

void CDocThemeVM::vCopieDepuis(const CDocThemeVM& source, const STAppel& appel) {
    // Between objects of one document, from a document without a theme, or without a document on either side, there
    // is nothing to take over: the copy does nothing, as the setters of a free-standing object do, and refuses nothing.
    // The history refuses one asked for while a step is under way, which is told.
    IDocument* histoire = piGetHistoire();
    if (histoire && source.piGetHistoire() && !bCopieTheme(*histoire, *source.piGetHistoire()) &&
        histoire->pclGetDocument() != source.piGetHistoire()->pclGetDocument())
        bSignaleRefus(histoire, appel.erreur);
}

}  // namespace zo
