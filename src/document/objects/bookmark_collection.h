// document/objects/bookmark_collection.h: the bookmarks of a document, as fragments that are found by name.
#pragma once

#include <map>

#include "document/document.h"
#include "module/keyed_collection.h"

namespace zo {

class CCollectionSignets final : public CCollectionCleVM {
public:
    explicit CCollectionSignets(Ref<CDocument> document) : m_document(std::move(document)) {}

    EStatutVM veExiste(const CValeurVM& cle, bool& existe) override;
    /// A name that no bookmark has gives an empty fragment at the start of the body.
    EStatutVM veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel& appel) override;
    EStatutVM veSet(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) override;
    EStatutVM veAjoute(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) override;
    EStatutVM veSupprime(const CValeurVM& cle, const STAppel& appel) override;
    EStatutVM veSupprimeTout(const STAppel& appel) override;
    EStatutVM veGetCourant(IResultatVM& resultat, const STAppel& appel) override;

private:
    std::vector<CValeurVM> vtabCles() override;
    /// Null when there is no such bookmark; see `ChercheSignet`.
    Ref<CPlageDocument> pclCherche(std::u16string_view nom, bool* pbExact = nullptr) const;
    Ref<CPlageDocument> pclPlageDe(const CValeurVM& valeur, CXError& erreur) const;
    /// Whether the document has any bookmark.
    bool bASignets() const;

    const Ref<CDocument> m_document;
    /// Those that the enumeration found when it started.
    std::map<std::u16string, Ref<CPlageDocument>, std::less<>> m_enumeres;
};

}  // namespace zo
