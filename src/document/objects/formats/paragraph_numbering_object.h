// document/objects/formats/paragraph_numbering_object.h: docParagrapheNumérotation, a paragraph's place in a list.
#pragma once

#include "document/formats/paragraph_numbering.h"
#include "document/objects/document_object.h"
#include "document/undo/undo_manager.h"

namespace zo {

class CDocParagrapheNumerotationVM final
    : public CObjetDocument<CDocParagrapheNumerotationVM, ETypeModele::DocParagrapheNumerotation,
                            CLienNumerotationParagraphe> {
    using Commande = CCommandeNumerotationParagraphe;

public:
    /// The list of a paragraph that is in none.
    static constexpr int32_t kSansListe = -1;

    CDocParagrapheNumerotationVM() = default;
    CDocParagrapheNumerotationVM(IDocument& histoire, CElementW_p& paragraphe) {
        Attache(&histoire, {histoire, paragraphe});
    }

    /// From 1; 0 is not numbered.
    int32_t nGetNiveau() const { return Cible().nGetNiveau(); }
    /// A change that the history refuses says so.
    void SetNiveau(int32_t niveau, CXError& erreur) {
        if (!bEnregistreAction(Commande::PourNiveau(Cible(), niveau))) bSignaleRefus(piGetHistoire(), erreur);
    }
    int32_t nGetNumerotation() const { return Cible().nGetNumerotation().value_or(kSansListe); }
    void SetNumerotation(int32_t id, CXError& erreur) {
        if (!bEnregistreAction(Commande::PourNumerotation(Cible(), id))) bSignaleRefus(piGetHistoire(), erreur);
    }

    /// Takes the list and the level; the paragraph stays.
    void vCopieDepuis(const CDocParagrapheNumerotationVM& source, const STAppel& appel) override {
        if (!bEnregistre<Commande>(Cible(), source.Cible().nGetNumerotation(), source.nGetNiveau()))
            bSignaleRefus(piGetHistoire(), appel.erreur);
    }
    void vReinitialise(const STAppel&) override {}
};

}  // namespace zo
