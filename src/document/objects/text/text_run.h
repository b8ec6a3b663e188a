// document/objects/text/text_run.h: the language's docElémentTexte, one piece of text in one format.
#pragma once

#include "document/editing/detached_content.h"
#include "document/objects/document_object.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {

/// A piece of a story, or else one that is to be inserted.
struct STPlaceTexte {
    Poignee<INoeudTexte> texte = {};
    Ref<CContenuTexte> libre = {};
    Ref<IElementVM> miseEnForme = {};  ///< Made on first request.
};

class CDocElementTexteVM final : public CObjetDocument<CDocElementTexteVM, ETypeModele::DocElementTexte, STPlaceTexte> {
public:
    CXString sGetTexte() const;
    /// The history does not record it, and drops the steps that it holds, which no longer fit the text. Run content
    /// without characters, a tab or a break, takes no other text than the one it reads: the error says so, as it does
    /// when the history refuses the change.
    void SetTexte(const CXString& texte, CXError* erreur = nullptr);
    /// The id of the character style.
    CXString sGetStyle() const;
    void SetStyle(const CXString& style, CXError& erreur);
    Ref<IElementVM> pclGetMiseEnForme();

    /// New content that the source holds is copied, so that a change to either leaves the other as it was; a copy of
    /// a place in a story stands for the same place. Its formatting object is made again on first request.
    void vCopieDepuis(const CDocElementTexteVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}
};

}  // namespace zo
