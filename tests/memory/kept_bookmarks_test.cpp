// tests/memory/kept_bookmarks_test.cpp: an enumeration of a document's bookmarks that cannot start again, because
// memory ran out, goes on over the bookmarks that it had.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/objects/bookmark_collection.h"
#include "document/objects/text/fragment.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// Keeps what a collection hands out.
struct Received final : IResultatVM {
    void vSetEntier(int32_t) override {}
    void vSetTexte(const char16_t*) override {}
    void vSetVide() override {}
    void vSetObjet(Ref<IElementVM> objet) override { fragment = Ref(pclObjetDe<CDocFragmentVM>(objet.get())); }
    void vSetChaine(const CXString& texte) override { key = texte.Vue(); }

    Ref<CDocFragmentVM> fragment;
    std::u16string key;
};

TEST(KeptBookmarks, AnEnumerationThatCannotStartAgainGoesOnOverWhatItHad) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    CTexteRiche& texte = TexteRicheDe(*document);
    texte.Remplace(u"abcdef", 0, 0, 0);
    const std::map<std::u16string, int32_t> starts{{u"first", 1}, {u"second", 2}, {u"third", 4}};
    for (const auto& [name, start] : starts)
        ASSERT_TRUE(texte.bAjouteSignet(name, *pclCreePlageDocument(document.get(), start, 1)));
    const auto bookmarks = Cree<CCollectionSignets>(document);
    const STAppel call{nullptr, error};

    const auto underWay = [&] { ASSERT_FALSE(bookmarks->vbPremier()); };
    const auto startOver = [&] { bookmarks->vbPremier(); };
    const auto check = [&](size_t allowed) {
        // Whichever enumeration holds, each name that it gives leads to that bookmark.
        size_t seen = 0;
        do {
            Received key, item;
            ASSERT_EQ(bookmarks->veGetCleCourante(key), EStatutVM::Succes) << allowed;
            EStatutVM status = EStatutVM::Refuse;
            EXPECT_NO_THROW(status = bookmarks->veGetCourant(item, call)) << allowed;
            ASSERT_EQ(status, EStatutVM::Succes) << allowed;
            ASSERT_TRUE(item.fragment) << allowed;
            EXPECT_EQ(item.fragment->nGetDebut(), starts.at(key.key) + 1) << allowed;
            ++seen;
        } while (!bookmarks->vbSuivant());
        EXPECT_EQ(seen, starts.size()) << allowed;
    };
    EXPECT_GT(test::failEachAllocationInTurn(underWay, startOver, check), 0u);
}

}  // namespace
}  // namespace zo
