// widgets/token_collection.h: the ordered tokens of a token field.
#pragma once

#include "module/boundary.h"
#include "module/indexed_collection.h"
#include "widgets/token.h"

namespace zo {

class CCollectionJetonVM final
    : public CObjetLangage<CCollectionJetonVM, ETypeModele::CollectionJeton, ICollectionJetons> {
public:
    /// Makes new tokens, and tells the bound list once.
    void vCopieDepuis(const CCollectionJetonVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override { vVide(); }

    /// The tokens as the language walks and edits them.
    Ref<ICollectionVM> piGetEnumeration() const { return m_jetons; }

    void vVide() override;
    int32_t vnGetNombre() const override { return static_cast<int32_t>(m_jetons->Items().size()); }
    IJeton* vpiGetJeton(int32_t indice) const override;
    int32_t vnInsere(IJeton& jeton, int32_t indice) override;
    bool vbSupprime(int32_t indice) override;
    bool vbSupprimeTout() override;
    void vLie(IEcouteurJetons* liste) override;
    IEcouteurJetons* vpiGetListe() const override { return m_jetons->liste.get(); }

private:
    /// Counted apart, because the language may still hold it when the collection is gone.
    struct CJetons final : CCollectionObjetsVM<CJetonVM> {
        // Both or neither.
        Ref<IEcouteurJetons> liste;
        Ref<ICollectionJetons> collection;

        void vApresModification(CJetonVM* arrive) override;
        /// Tokens made by reading past the end are the field's as those that the language adds.
        void vApresCroissance(std::span<const Ref<CJetonVM>> nouveaux) override;
    };

    const Ref<CJetons> m_jetons = Cree<CJetons>();
};

class CFabriqueJetons final : public CObjetRefCompte<IFabriqueJetons> {
public:
    Ref<ICollectionJetons> vpiCreeCollection() override { return CreeOuRien<CCollectionJetonVM>(); }
    Ref<IJeton> vpiCreeJeton() override { return CreeOuRien<CJetonVM>(); }
};

}  // namespace zo
