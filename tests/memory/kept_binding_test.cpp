// tests/memory/kept_binding_test.cpp: when memory runs out while an object of the language is bound to a document, it
// keeps the binding that it had, or takes the new one whole, with the reset that lets it go.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/formats/list_definitions.h"
#include "document/objects/binding.h"
#include "document/objects/formats/numbering_objects.h"
#include "document/objects/text/text_run.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

/// A new document with one list, numbered 1, whose level `level` has the text `text`.
void newList(Ref<CDocument>& document, int32_t level, const char16_t* text) {
    document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    const auto model = Cree<CTableNiveaux>();
    model->pclGetNiveau(level)->EchangeTexteNiveau(text);
    ASSERT_EQ(AjouteNumerotation(*document, model), 1);
}

/// The object of level `level` of that list.
Ref<CDocNiveauNumerotationVM> levelOfTheList(CDocument& document, int32_t level) {
    CXError error;
    return RefVers<CDocNiveauNumerotationVM>(
        Cree<CDocNumerotationVM>(document, 1)->vpiGetItem(level, {nullptr, error}));
}

TEST(KeptBinding, IsTheOldOneOrTheNewOneThatAResetUnbinds) {
    const Ref<CDocument> first = pclCreeDocumentModele(), second = pclCreeDocumentModele();
    TLiaison<int> binding(first.get(), 1);
    const auto rebind = [&] { binding.Attache(second.get(), 2); };
    const auto check = [&] {
        const bool moved = binding.piGetHistoire() == second.get();
        EXPECT_EQ(binding.piGetHistoire(), moved ? second.get() : first.get());
        EXPECT_EQ(*binding, moved ? 2 : 1);
        (moved ? second : first)->Reinitialise();
        EXPECT_EQ(binding.piGetHistoire(), nullptr) << "still bound to a document that was reset";
        EXPECT_EQ(*binding, 0);
        binding.Attache(first.get(), 1);
    };
    EXPECT_GT(test::failEachAllocationInTurn(rebind, check), 0u);
}

TEST(KeptBinding, ACopyOfNewContentKeepsItsOwnOrTakesAWholeCopy) {
    const auto freeRun = [](const char16_t* text) {
        const auto run = Cree<CDocElementTexteVM>();
        run->Attache(nullptr, {.libre = Cree<CContenuTexte>()});
        run->SetTexte(text);
        return run;
    };
    const Ref<CDocElementTexteVM> source = freeRun(u"first"), copy = freeRun(u"old");
    CXError error;
    const auto assign = [&] { copy->vCopieDepuis(*source, {nullptr, error}); };
    const auto check = [&] {
        const CXString text = copy->sGetTexte();
        EXPECT_TRUE(text == u"old" || text == u"first");
        copy->SetTexte(u"second");
        EXPECT_EQ(source->sGetTexte(), u"first");
        copy->Attache(nullptr, {.libre = Cree<CContenuTexte>()});
        copy->SetTexte(u"old");
    };
    EXPECT_GT(test::failEachAllocationInTurn(assign, check), 0u);
}

/// A list that takes another's place keeps its own document, list and levels, or takes all three: the levels that it
/// answers with once its document has let the list go are those of the list that it stands for.
TEST(KeptBinding, AListsCopyTakesTheDocumentTheListAndItsLevelsTogether) {
    Ref<CDocument> first, second;
    Ref<CDocNumerotationVM> copy, source;
    const auto fresh = [&] {
        newList(first, 1, u"(old)");
        newList(second, 1, u"(new)");
        copy = Cree<CDocNumerotationVM>(*first, 1);
        source = Cree<CDocNumerotationVM>(*second, 1);
    };
    const auto levelText = [&] {
        return sVersUTF8(copy->Liste().Lit<INumerotation>(
            [](INumerotation& list) { return list.piGetNiveau(1)->GetTexteNiveau(); }));
    };
    const auto seen = [&] {
        IDocument* document = copy->piGetHistoire();
        std::string state = document == first.get() ? "first " : document == second.get() ? "second " : "none ";
        state += levelText();
        if (document) {
            EXPECT_EQ(eSupprimeNumerotationInutilisee(*document, 1), ESuppressionListe::Supprimee);
        }
        return state + ", left alone " + levelText();
    };
    CXError error;
    test::expectOldOrNewAfterEachFailure(
        fresh,
        [&] {
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        seen, std::string("first (old), left alone (old)"), std::string("second (new), left alone (new)"));
}

/// A level that is reset stays the level of its list, or leaves it for a level of its own with nothing set.
TEST(KeptBinding, AResetLevelKeepsItsListOrLeavesItForAnEmptyLevel) {
    Ref<CDocument> document;
    Ref<CDocNiveauNumerotationVM> level;
    const auto fresh = [&] {
        newList(document, 1, u"(old)");
        level = levelOfTheList(*document, 1);
        ASSERT_TRUE(level);
    };
    const auto seen = [&] {
        const std::u16string text = level->Niveau().Lit<INiveauNumerotation>(&INiveauNumerotation::GetTexteNiveau);
        return std::string(level->piGetHistoire() ? "bound " : "free ") + sVersUTF8(text);
    };
    CXError error;
    test::expectOldOrNewAfterEachFailure(
        fresh,
        [&] {
            level->vReinitialise({nullptr, error});
        },
        seen, std::string("bound (old)"), std::string("free "));
}

/// A level that no document has takes all of another such level, or keeps all of its own.
TEST(KeptBinding, AFreeLevelsCopyTakesAllOfTheSourceOrNothing) {
    const auto freeLevel = [](int32_t start, const char16_t* text) {
        auto level = Cree<CDocNiveauNumerotationVM>();
        bEchange(level->Niveau(), &INiveauNumerotation::nSetDebut, start);
        bEchange(level->Niveau(), &INiveauNumerotation::EchangeTexteNiveau, std::u16string(text));
        return level;
    };
    const Ref<CDocNiveauNumerotationVM> source = freeLevel(5, u"(the new level)");
    Ref<CDocNiveauNumerotationVM> copy;
    const auto seen = [&] {
        const CCibleFormat level = copy->Niveau();
        return std::to_string(level.Lit<INiveauNumerotation>(&INiveauNumerotation::nGetDebut)) + " " +
               sVersUTF8(level.Lit<INiveauNumerotation>(&INiveauNumerotation::GetTexteNiveau));
    };
    CXError error;
    test::expectOldOrNewAfterEachFailure([&] { copy = freeLevel(2, u"(the old level)"); },
                                         [&] {
                                             copy->vCopieDepuis(*source, {nullptr, error});
                                         },
                                         seen, std::string("2 (the old level)"), std::string("5 (the new level)"));
}

/// A level that takes the place of a level of a document's list is bound there with that level's values, or stays free
/// with its own: the values that it answers once the document has let the list go are those of the place it took.
TEST(KeptBinding, ALevelsCopyTakesThePlaceAndTheValuesTogether) {
    Ref<CDocument> document;
    Ref<CDocNiveauNumerotationVM> source, copy;
    const auto fresh = [&] {
        newList(document, 0, u"(the list's level)");
        source = levelOfTheList(*document, 0);
        ASSERT_TRUE(source);
        copy = Cree<CDocNiveauNumerotationVM>();
        bEchange(copy->Niveau(), &INiveauNumerotation::EchangeTexteNiveau, std::u16string(u"(its own)"));
    };
    const auto text = [&] {
        return sVersUTF8(copy->Niveau().Lit<INiveauNumerotation>(&INiveauNumerotation::GetTexteNiveau));
    };
    const auto seen = [&] {
        std::string state = std::string(copy->piGetHistoire() ? "bound " : "free ") + text();
        if (copy->piGetHistoire()) {
            EXPECT_EQ(eSupprimeNumerotationInutilisee(*document, 1), ESuppressionListe::Supprimee);
        }
        return state + ", left alone " + text();
    };
    CXError error;
    test::expectOldOrNewAfterEachFailure(
        fresh,
        [&] {
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        seen, std::string("free (its own), left alone (its own)"),
        std::string("bound (the list's level), left alone (the list's level)"));
}

}  // namespace
}  // namespace zo
