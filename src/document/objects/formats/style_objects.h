// document/objects/formats/style_objects.h: docStyle and docTheme.
#pragma once

#include <variant>

#include "document/formats/style_properties.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"

namespace zo {

/// A new one is free-standing. One of a document's style that has left its document has none: it reads -1, false or an
/// empty text, and refuses changes.
class CDocStyleVM final : public CObjetDocument<CDocStyleVM, ETypeModele::DocStyle, CCibleFormat> {
public:
    CDocStyleVM() = default;
    CDocStyleVM(IDocument& document, CElementOOXML& style) : m_libre(nullptr) {
        Attache(&document, {&document, &style});
    }

    /// Its own style when it has one, else the document's. The changes of its own are steps of the history of the
    /// document that it was bound to, for as long as that document holds the content that it had then.
    CCibleFormat Style() const { return m_libre && !piGetHistoire() ? CCibleFormat(m_libre) : Cible(); }

    /// Nothing without a style.
    std::optional<CValeurVM> Lit(EProprieteStyle propriete) const;
    void EnregistreModification(EProprieteStyle propriete, const CValeurVM& valeur, CXError& erreur);
    Ref<CDocMiseEnFormeVM> pclGetMiseEnForme(CXError& erreur) const;
    Ref<CDocMiseEnPageVM> pclGetMiseEnPage(CXError& erreur) const;

    /// Changes the style that it stands for. One that has no style refuses the copy, as it refuses changes, and has
    /// none to give; a copy that the history refuses says so.
    void vCopieDepuis(const CDocStyleVM& source, const STAppel& appel) override {
        if (bVerifieStyle(appel.erreur) && source.bVerifieStyle(appel.erreur))
            bCopieStyle(Style(), source.Style(), &appel.erreur);
    }
    /// Starts again from a new free-standing style. One that had a document keeps it: the document's own style is
    /// left as it was, and the changes of the new style are steps of that document's history.
    void vReinitialise(const STAppel&) override {
        Ref<CStyleDoc> libre = Cree<CStyleDoc>();
        IDocument* histoire = piGetHistoire();
        if (histoire) Attache(histoire, CCibleFormat(histoire, libre));
        m_libre = std::move(libre);
    }

private:
    bool bVerifieStyle(CXError& erreur) const;

    /// Kept apart from the binding, which the document drops when it lets go of its content: the object's own style
    /// outlives that, as its values are the object's.
    Ref<CStyleDoc> m_libre = Cree<CStyleDoc>();
};

/// It has no member: assigning one gives this document the theme of the other.
class CDocThemeVM final : public CObjetDocument<CDocThemeVM, ETypeModele::DocTheme, std::monostate> {
public:
    explicit CDocThemeVM(IDocument* document = nullptr) { Attache(document, {}); }

    void vCopieDepuis(const CDocThemeVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}
};

}  // namespace zo
