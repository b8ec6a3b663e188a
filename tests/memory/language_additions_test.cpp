// tests/memory/language_additions_test.cpp: a style that the language adds to a document, the levels that it gives a
// list, or a resource that it adds to a planning's list, come whole with what the language is answered, or not at all,
// when memory runs out.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/formats/free_numbering.h"
#include "document/objects/formats/numbering_objects.h"
#include "document/objects/formats/style_collection.h"
#include "document/objects/formats/style_objects.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "planning/model/resource_model.h"
#include "planning/resources/resource.h"
#include "planning/resources/resource_list.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

/// The key names the style that was added, in one step; a refusal leaves neither the style nor a step.
TEST(LanguageAdditions, AStyleComesWithItsKeyOrNotAtAll) {
    Ref<CDocument> document;
    Ref<CCollectionStyles> styles;
    Ref<CDocStyleVM> style;
    CValeurVM key;
    EStatutVM status = EStatutVM::Refuse;
    size_t steps = 0;
    CXError error;
    const auto prepare = [&] {
        document = pclCreeDocumentModele();
        ASSERT_TRUE(document->bNouveau(error));
        styles = Cree<CCollectionStyles>(document.get());
        style = Cree<CDocStyleVM>();
        for (const EProprieteStyle property : {EProprieteStyle::Identifiant, EProprieteStyle::Nom})
            style->EnregistreModification(property, CValeurVM::Texte(u"An added style"), error);
        key = CValeurVM();
        status = EStatutVM::Refuse;
        steps = document->Annulation().nGetNbAnnulations();
    };
    const auto add = [&] {
        status =
            styles->veAjouteSansCle(CValeurVM::Objet(static_cast<IElementVM*>(style.get())), key, {nullptr, error});
    };
    const auto check = [&](size_t allowed) {
        const bool added = document->pclGetPaquet()->piGetStyles()->piChercheStyle(u"An added style") != nullptr;
        EXPECT_EQ(document->Annulation().nGetNbAnnulations(), steps + (added ? 1 : 0)) << allowed;
        if (added) {
            EXPECT_EQ(status, EStatutVM::Succes) << allowed << ": the style is added, and the language is refused";
            EXPECT_EQ(key.sEnChaine().Vue(), u"An added style") << allowed;
        } else {
            EXPECT_NE(status, EStatutVM::Succes) << allowed;
        }
    };
    prepare();
    add();
    check(0);
    ASSERT_EQ(status, EStatutVM::Succes);
    EXPECT_GT(test::failEachAllocationInTurn(prepare, add, check), 0u);
}

/// A list of no document takes all of another's levels or keeps its own, each in the level object that it had.
TEST(LanguageAdditions, AListTakesAllOfTheLevelsOrNone) {
    const auto list = [](const char16_t* first, const char16_t* second) {
        auto levels = Cree<CTableNiveaux>();
        levels->pclGetNiveau(0)->EchangeTexteNiveau(first);
        levels->pclGetNiveau(1)->EchangeTexteNiveau(second);
        levels->pclGetNiveau(1)->nSetDebut(7);
        return levels;
    };
    const Ref<CTableNiveaux> source = list(u"(new first)", u"(new second)");
    Ref<CTableNiveaux> target;
    Ref<CNiveauNumerotation> held;
    const auto seen = [&] {
        std::string state = target->pclGetNiveau(0) == held.get() ? "" : "another object; ";
        for (int32_t level = 0; level < target->nGetNbNiveaux(); ++level)
            state += sVersUTF8(target->pclGetNiveau(level)->GetTexteNiveau()) + " ";
        return state;
    };
    test::expectOldOrNewAfterEachFailure(
        [&] {
            target = list(u"(old first)", u"(old second)");
            held = Ref(target->pclGetNiveau(0));
        },
        [&] { target->SetNiveaux(*source); }, seen, std::string("(old first) (old second) "),
        std::string("(new first) (new second) "));
}

/// A list of no document that is given a level has it whole, numbered after the others, or stays as it was.
TEST(LanguageAdditions, AListIsGivenAWholeLevelOrNone) {
    const auto level = Cree<CDocNiveauNumerotationVM>();
    bEchange(level->Niveau(), &INiveauNumerotation::EchangeTexteNiveau, std::u16string(u"(the added level)"));
    bEchange(level->Niveau(), &INiveauNumerotation::nSetDebut, 4);
    Ref<CDocNumerotationVM> list;
    uint32_t number = 0;
    const auto seen = [&] {
        return list->Liste().Lit<INumerotation>([&](INumerotation& levels) {
            std::string state = std::to_string(levels.nGetNbNiveaux()) + " levels, number " + std::to_string(number);
            for (int32_t i = 0; i < levels.nGetNbNiveaux(); ++i) {
                const INiveauNumerotation* kept = levels.piGetNiveau(i);
                state += "; " + sVersUTF8(kept->GetTexteNiveau()) + " from " + std::to_string(kept->nGetDebut());
            }
            return state;
        });
    };
    CXError error;
    test::expectOldOrNewAfterEachFailure(
        [&] {
            list = Cree<CDocNumerotationVM>();
            number = 0;
            ASSERT_EQ(list->veAjoute(*level, number, {nullptr, error}), EStatutVM::Succes);
            number = 0;
        },
        [&] {
            list->veAjoute(*level, number, {nullptr, error});
        },
        seen, std::string("1 levels, number 0; (the added level) from 4"),
        std::string("2 levels, number 2; (the added level) from 4; (the added level) from 4"));
}

/// An addition that succeeds answers success with the added row's name and position; one that memory refuses answers
/// no success and leaves the list with its one row. The name is made before the row is added, so that no shortage can
/// come between the row and its answer.
TEST(LanguageAdditions, AResourceComesWithItsNameOrNotAtAll) {
    Ref<CModelePlanningRessources> planning;
    Ref<ICollectionNommeeVM> rows;
    const auto resource = Cree<CRessource>();
    resource->SetTexte2Ressource(CXString(u"Ann"));
    CValeurVM name;
    int32_t position = 0;
    EStatutVM status = EStatutVM::Refuse;
    const auto prepare = [&] {
        planning = Cree<CModelePlanningRessources>();
        planning->nAjouteRessourceTexte(u"Bob", kALaFin);
        const auto list = Cree<CPlanningRessources>();
        list->SetListeRessources(planning.get());
        rows = list->piGetEnumeration();
        name = CValeurVM();
        status = EStatutVM::Refuse;
    };
    const auto add = [&] { status = rows->vpiGetModification()->veAjoute(*resource, position, name); };
    const auto check = [&](size_t allowed) {
        if (planning->nGetNbRessources() == 2) {
            EXPECT_EQ(status, EStatutVM::Succes) << allowed << ": a row was added, and the addition answered a refusal";
            EXPECT_EQ(name.sEnChaine().Vue(), u"Ann") << allowed << ": the added row's name is not the one answered";
            EXPECT_EQ(position, 1) << allowed << ": the added row's position is not the one answered";
        } else {
            EXPECT_EQ(planning->nGetNbRessources(), 1) << allowed << ": the list lost a row";
            EXPECT_NE(status, EStatutVM::Succes) << allowed << ": no row was added, and the addition answered success";
        }
    };
    prepare();
    add();
    check(0);
    ASSERT_EQ(status, EStatutVM::Succes);
    EXPECT_GT(test::failEachAllocationInTurn(prepare, add, check), 0u);
}

}  // namespace
}  // namespace zo
