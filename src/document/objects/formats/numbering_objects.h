// document/objects/formats/numbering_objects.h: docNumérotation and docNiveauNumérotation, a list and one of its
// levels.
//
// Each holds a free-standing copy, which receives every change and answers while no document has the list.
#pragma once

#include <variant>

#include "abi/vm_collections.h"
#include "document/formats/format_target.h"
#include "document/objects/document_object.h"

namespace zo {

class CDocNiveauNumerotationVM final
    : public CObjetDocument<CDocNiveauNumerotationVM, ETypeModele::DocNiveauNumerotation, std::monostate> {
public:
    CDocNiveauNumerotationVM() = default;
    CDocNiveauNumerotationVM(IDocument* document, int32_t id, int32_t indice, Ref<CNiveauNumerotation> libre);

    CCibleFormat Niveau() const { return CCibleFormat::Niveau(piGetHistoire(), m_nIdListe, m_nIndice, m_libre); }

    // In the language's codes.
    /// -1 for none.
    int32_t nGetAlignement() const;
    void SetAlignement(int32_t alignement, CXError& erreur);
    int32_t nGetFormat() const;
    void SetFormat(int32_t format, CXError& erreur);
    int32_t nGetSuffixe() const;
    void SetSuffixe(int32_t suffixe, CXError& erreur);

    void vCopieDepuis(const CDocNiveauNumerotationVM& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override { InitLibre(); }

private:
    void InitLibre();

    int32_t m_nIdListe = CTableNiveaux::kSansIdentifiant;
    int32_t m_nIndice = 0;
    Ref<CNiveauNumerotation> m_libre = Cree<CNiveauNumerotation>();
};

/// It is itself the array of its levels.
class CDocNumerotationVM final : public CObjetDocument<CDocNumerotationVM, ETypeModele::DocNumerotation, std::monostate,
                                                       ICollectionVM, IModificationCollectionVM> {
public:
    /// Changing it changes which list of the document the object stands for, and no list.
    int32_t identifiant = CTableNiveaux::kSansIdentifiant;

    CDocNumerotationVM() = default;
    CDocNumerotationVM(IDocument& document, int32_t id);

    CCibleFormat Liste() const { return CCibleFormat::Liste(piGetHistoire(), identifiant, m_libre); }
    Ref<ICollectionVM> piGetNiveaux() { return Ref<ICollectionVM>(this); }

    int64_t vnGetNombre() override { return Liste().Lit<INumerotation>(&INumerotation::nGetNbNiveaux); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override;
    Ref<IModificationCollectionVM> vpiGetModification() override { return Ref<IModificationCollectionVM>(this); }
    /// To a list that no document holds. `numero` receives the new level's number, counted from 1.
    EStatutVM veAjoute(IElementVM& objet, uint32_t& numero, const STAppel&) override;

    void vCopieDepuis(const CDocNumerotationVM& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override {}

private:
    bool bTenueParLeDocument() const;

    Ref<CTableNiveaux> m_libre = Cree<CTableNiveaux>();
};

}  // namespace zo
