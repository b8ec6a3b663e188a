// document/objects/formats/character_format_object.h: docMiseEnForme, the language's character format.
#pragma once

#include "document/formats/character_formats.h"
#include "document/objects/document_object.h"

namespace zo {

class CPlageDocument;

/// A front over the format of some owner. A new one is free-standing, with nothing set. On a caret, it shows and
/// changes the format that the next text will take, outside the history.
class CDocMiseEnFormeVM final
    : public CObjetDocument<CDocMiseEnFormeVM, ETypeModele::DocMiseEnForme, Ref<CMiseEnFormeDoc>> {
public:
    /// `repli` stands for what of the owner outlives the document's content, once the document lets go of it.
    explicit CDocMiseEnFormeVM(Ref<CMiseEnFormeDoc> format = Cree<CMiseEnFormeDocLibre>(),
                               Ref<CMiseEnFormeDoc> repli = nullptr);

    /// One of `kProprietesMiseEnForme`, in the model's codes.
    CValeurVM GetValeur(EProprieteCaractere propriete) const;
    /// A change that the history refuses says so.
    void SetValeur(EProprieteCaractere propriete, const CValeurVM& valeur, CXError* erreur = nullptr);

    // Those whose codes are the language's own, or are checked.
    int32_t nGetSoulignement() const;
    void SetSoulignement(int32_t style, CXError& erreur);
    /// -1 for none.
    CCouleur GetSurlignage() const;
    void SetSurlignage(CCouleur couleur, CXError& erreur);
    void SetPositionVerticale(int32_t position, CXError& erreur);

    /// Takes the values that the source has, in one step; the owner stays. Where the source has none, not set or not
    /// the same over all its text, this keeps its own, but a free-standing one is then not set either.
    void vCopieDepuis(const CDocMiseEnFormeVM& source, const STAppel&) override;
    /// A free-standing one starts again from the not-set markers. One bound to an owner stays bound to it, so that its
    /// later changes still reach it: a document's text, paragraph, style or level, whose history records them, or
    /// content, a style or a level that is in no document yet.
    void vReinitialise(const STAppel&) override;

private:
    bool bEstLibre() const { return dynamic_cast<const CMiseEnFormeDocLibre*>(Cible().get()) != nullptr; }
    /// Nothing where the format has no value: not set, or not the same over all its text.
    std::optional<CValeurVM> ValeurEnVigueur(EProprieteCaractere propriete) const;

    /// What the format that it was made over reads as once the document has let go of it.
    CMiseEnFormeDoc::EAbsence m_eSansCible = CMiseEnFormeDoc::EAbsence::SansCible;
};

Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(Ref<CPlageDocument> plage);
/// Of a paragraph's mark (`{histoire, paragraphe}`), a style, a list level, or detached content (`{contenu, format}`).
Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(CCibleFormat cible);
/// Of a text, a simple field, or the instructions of a complex one.
Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(IDocument* histoire, const std::vector<CElementOOXML*>& elements);

}  // namespace zo
