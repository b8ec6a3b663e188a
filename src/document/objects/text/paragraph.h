// document/objects/text/paragraph.h: the language's docParagraphe.
#pragma once

#include "abi/vm_collections.h"
#include "document/objects/document_object.h"
#include "document/visitors/position_records.h"
#include "ooxml/wordml/editing/journal.h"
#include "runtime/text/host_string.h"

namespace zo {

class CDocElementVM;

struct STPlaceParagraphe {
    /// A paragraph, or a table: the arrays of paragraphs count those too.
    Poignee<CElementOOXML> bloc;

    /// What the language has written as the number, which holds for one generation of the document.
    struct STNumero {
        int32_t valeur;
        uint64_t generation;
    };
    std::optional<STNumero> numero = {};

    // Made on first request, then handed out again.
    Ref<IElementVM> miseEnForme = {}, miseEnPage = {}, numerotation = {}, tableau = {};
};

/// Its positions, which count from 1, are always those of the present; they are 0 while it is not in its story.
class CDocParagrapheVM final : public CObjetDocument<CDocParagrapheVM, ETypeModele::DocParagraphe, STPlaceParagraphe> {
public:
    /// Null unless it is in its story. The caller holds the lock.
    CElementOOXML* pclGetBloc() const;

    int32_t nGetDebut() const;
    /// After its mark.
    int32_t nGetFin() const;
    int32_t nGetNumero() const;
    /// Changes only this object.
    void SetNumero(int32_t numero);
    CXString sGetStyle() const;
    /// Refused for a table.
    void SetStyle(std::u16string_view style, CXError& erreur);

    /// The `ETypeSautSection` of the break between the paragraph and its neighbour on one side.
    uint32_t nGetSautSection(EVoisinage cote) const;
    /// Refused where no break can stand, and for a table.
    void SetSautSection(EVoisinage cote, uint32_t type, CXError& erreur);

    Ref<IElementVM> pclGetMiseEnForme(CXError& erreur);
    Ref<IElementVM> pclGetDocMiseEnPage(CXError& erreur);
    Ref<IElementVM> pclGetNumerotation();
    Ref<IElementVM> pclGetSection() const;
    /// The innermost table that it is, or is in.
    Ref<IElementVM> pclGetTableau(CXError& erreur);
    Ref<IElementVM> pclGetCellule(CXError& erreur) const;
    /// In a text box, the element of the text box.
    Ref<CDocElementVM> pclGetElement() const;
    Ref<ICollectionVM> pclGetElements() const;

    void vCopieDepuis(const CDocParagrapheVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}

private:
    STContextePosition Contexte() const;
    IParagrapheDocument* pclGetParagraphe() const;
    uint64_t nGetGeneration() const;
};

}  // namespace zo
