// tests/memory/kept_bookmarks_test.cpp: when memory runs out, an enumeration of a document's bookmarks that cannot
// start again goes on over the bookmarks that it had, and the names in use are all still known.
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

Ref<CDocument> withText() {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    EXPECT_TRUE(document->bNouveau(error));
    TexteRicheDe(*document).Remplace(u"abcdef", 0, 0, 0);
    return document;
}

TEST(KeptBookmarks, AnEnumerationThatCannotStartAgainGoesOnOverWhatItHad) {
    const Ref<CDocument> document = withText();
    CTexteRiche& texte = TexteRicheDe(*document);
    const std::map<std::u16string, int32_t> starts{{u"first", 1}, {u"second", 2}, {u"third", 4}};
    for (const auto& [name, start] : starts)
        ASSERT_TRUE(texte.bAjouteSignet(name, *pclCreePlageDocument(document.get(), start, 1)));
    const auto bookmarks = Cree<CCollectionSignets>(document);
    CXError error;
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

/// The names in use are gathered again after an undo; a gathering that memory cuts short must not pass for whole.
TEST(KeptBookmarks, ANameInUseIsRefusedAfterAnAdditionThatRanOutOfMemory) {
    Ref<CDocument> document;
    const auto range = [&] { return pclCreePlageDocument(document.get(), 2, 1); };
    const auto prepare = [&] {
        document = withText();
        CTexteRiche& texte = TexteRicheDe(*document);
        ASSERT_TRUE(texte.bAjouteSignet(u"kept", *range()));
        ASSERT_TRUE(texte.bAjouteSignet(u"undone", *range()));
        texte.Annule();
    };
    const auto add = [&] { TexteRicheDe(*document).bAjouteSignet(u"new", *range()); };
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(TexteRicheDe(*document).bAjouteSignet(u"kept", *range())) << allowed;
    };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, add, check), 0u);
}

}  // namespace
}  // namespace zo
