// document/objects/formats/numbering_collection.h: the lists of a document, by identifier.
#pragma once

#include "document/story.h"
#include "module/keyed_collection.h"

namespace zo {

class CCollectionNumerotations final : public CCollectionCleVM {
public:
    /// It may be null.
    explicit CCollectionNumerotations(IDocument* document) : m_document(document) {}

    EStatutVM veExiste(const CValeurVM& cle, bool& existe) override;
    EStatutVM veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel&) override;
    EStatutVM veSet(const CValeurVM& cle, const CValeurVM& valeur, const STAppel&) override;
    /// These keep the lists that are in use.
    EStatutVM veSupprime(const CValeurVM& cle, const STAppel& appel) override;
    EStatutVM veSupprimeTout(const STAppel&) override;
    EStatutVM veAjouteSansCle(const CValeurVM& valeur, CValeurVM& cle, const STAppel&) override;

private:
    std::vector<CValeurVM> vtabCles() override;
    /// Nothing without a document, or when the key is no integer.
    std::optional<int32_t> IdentifiantDe(const CValeurVM& cle) const;
    bool bContient(int32_t id) const;

    const Ref<IDocument> m_document;
};

}  // namespace zo
