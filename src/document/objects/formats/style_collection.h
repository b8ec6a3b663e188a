// document/objects/formats/style_collection.h: the styles of a document, by identifier.
#pragma once

#include "document/story.h"
#include "module/keyed_collection.h"

namespace zo {

class CPartieDocx_styles;

class CCollectionStyles final : public CCollectionCleVM {
public:
    /// It may be null.
    explicit CCollectionStyles(IDocument* document) : m_document(document) {}

    EStatutVM veExiste(const CValeurVM& cle, bool& existe) override;
    /// An identifier that names no style gives an empty value.
    EStatutVM veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel& appel) override;
    /// These keep the styles that something depends on.
    EStatutVM veSupprime(const CValeurVM& cle, const STAppel& appel) override;
    EStatutVM veSupprimeTout(const STAppel&) override;
    EStatutVM veAjouteSansCle(const CValeurVM& valeur, CValeurVM& cle, const STAppel& appel) override;

private:
    std::vector<CValeurVM> vtabCles() override;
    /// Null when there is none; only of use while the caller holds the lock.
    CPartieDocx_styles* pclGetFeuille() const;

    const Ref<IDocument> m_document;
};

}  // namespace zo
