// tests/memory/numbering_index_test.cpp: lists and definitions that memory runs out for keep their part sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

std::unique_ptr<CElementW_num> list(int32_t id) {
    auto num = std::make_unique<CElementW_num>();
    num->identifiant = id;
    num->abstractNumId = id;
    return num;
}

/// A numbering part read from the children given, inside the numbering element.
Ref<CPartieDocx_numbering> numberingOf(const std::string& children) {
    auto numbering = Cree<CPartieDocx_numbering>();
    CXError erreur;
    const std::string text = R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                             children + "</w:numbering>";
    EXPECT_TRUE(numbering->bAnalyseTexte(text, erreur));
    return numbering;
}

/// Lists and definitions share identifiers, so that a child taken out must not take a namesake's entry with it.
TEST(NumberingIndex, IsLeftSoundWhenAChildCannotBeFiled) {
    for (size_t allowed = 0;; ++allowed) {
        const auto numbering = Cree<CPartieDocx_numbering>();
        for (int32_t id = 1; id <= 3; ++id) numbering->AjouteEnFin(list(id));
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                numbering->AjouteEnFin(list(2));
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        // The newcomer, filed or not, goes; the first of its namesakes stays found.
        const CElementW_num* first = numbering->pclChercheNum(2);
        ASSERT_NE(first, nullptr) << allowed;
        if (numbering->nGetNombreEnfants() == 4) numbering->Enfant(3).pclDetache();
        EXPECT_EQ(numbering->pclChercheNum(2), first) << allowed;
        while (numbering->nGetNombreEnfants() > 0) numbering->Enfant(0).pclDetache();
        EXPECT_EQ(numbering->pclChercheNum(2), nullptr) << allowed;
        if (!felt) break;
    }
}

/// Undo puts back the lists that an edit took out, the last first, and files them again without wanting memory, however
/// many there are.
TEST(NumberingIndex, FilesAgainWithoutMemoryTheListsThatComeBack) {
    const auto numbering = Cree<CPartieDocx_numbering>();
    for (int32_t id = 1; id <= 12; ++id) numbering->AjouteEnFin(list(id));
    std::vector<std::pair<ElementPossede, size_t>> taken;
    for (const int32_t id : {3, 1, 12, 7, 2, 9, 4, 11, 5, 10, 8, 6}) {
        CElementW_num* num = numbering->pclChercheNum(id);
        ASSERT_NE(num, nullptr);
        const size_t index = numbering->nIndiceElementTableau(num);
        taken.emplace_back(num->pclDetache(), index);
    }
    bool felt = false;
    {
        const MemoryShortage shortage(0);
        try {
            for (; !taken.empty(); taken.pop_back())
                numbering->InsereElementTableau(taken.back().second, std::move(taken.back().first));
        } catch (const std::bad_alloc&) {
        }
        felt = shortage.felt();
    }
    EXPECT_FALSE(felt) << taken.size() << " lists still out";
    for (int32_t id = 1; id <= 12; ++id) {
        ASSERT_NE(numbering->pclChercheNum(id), nullptr) << id;
        EXPECT_EQ(numbering->nIndiceElementTableau(numbering->pclChercheNum(id)), static_cast<size_t>(id - 1)) << id;
    }
}

/// Four new levels fill the room that they were given, so that keeping the other child needs more.
TEST(NumberingIndex, KeepsADefinitionWholeWhenItsLevelsCannotBeReplaced) {
    for (size_t allowed = 0;; ++allowed) {
        const auto numbering = numberingOf(
            R"(<w:abstractNum w:abstractNumId="1"><w:name w:val="old"/><w:lvl w:ilvl="0"/><w:kept/><w:lvl w:ilvl="1"/>)"
            R"(</w:abstractNum><w:abstractNum w:abstractNumId="2"><w:name w:val="new"/><w:lvl w:ilvl="0"/>)"
            R"(<w:lvl w:ilvl="1"/><w:lvl w:ilvl="2"/><w:lvl w:ilvl="3"/></w:abstractNum>)"
            R"(<w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>)");
        CElementW_abstractNum& definition = *numbering->pclChercheAbstractNum(1);
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                definition.RemplitDepuis(*numbering->pclChercheNum(2));
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        size_t kept = 0;
        for (const ElementPossede& enfant : definition.Enfants()) kept += enfant->pszGetNom() == "kept";
        EXPECT_EQ(kept, 1u) << allowed;
        const int32_t levels = definition.nGetNbNiveaux();
        EXPECT_TRUE(levels >= 2 && levels <= 6) << allowed << ": " << levels;
        if (!felt) {
            EXPECT_EQ(levels, 4);
            EXPECT_EQ(definition.nom, "new");
            break;
        }
    }
}

/// A list that names a definition which the part lacks gets it, filled, from the levels that it is given, or the part
/// stays as it was: never an empty definition.
TEST(NumberingIndex, AddsAMissingDefinitionWholeOrNotAtAll) {
    Ref<CPartieDocx_numbering> numbering;
    const auto fresh = [&] {
        numbering =
            numberingOf(R"(<w:abstractNum w:abstractNumId="2"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/></w:lvl>)"
                        R"(<w:lvl w:ilvl="1"><w:lvlText w:val="%2."/></w:lvl></w:abstractNum>)"
                        R"(<w:num w:numId="1"><w:abstractNumId w:val="5"/></w:num>)"
                        R"(<w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>)");
    };
    const auto seen = [&] {
        const CElementW_abstractNum* definition = numbering->pclChercheAbstractNum(5);
        return std::to_string(numbering->nGetNombreEnfants()) + " children, " +
               (definition ? std::to_string(definition->nGetNbNiveaux()) + " levels" : "no definition");
    };
    expectOldOrNewAfterEachFailure(
        fresh, [&] { numbering->pclChercheNum(1)->SetNiveaux(*numbering->pclChercheNum(2)); }, seen,
        std::string("3 children, no definition"), std::string("4 children, 2 levels"));
}

/// A list with levels of its own takes all of the levels that it is given over its definition's, or none.
TEST(NumberingIndex, OverridesAllTheLevelsOrNone) {
    Ref<CPartieDocx_numbering> numbering;
    const auto fresh = [&] {
        numbering =
            numberingOf(R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:lvlText w:val="a"/></w:lvl>)"
                        R"(<w:lvl w:ilvl="1"><w:lvlText w:val="b"/></w:lvl></w:abstractNum>)"
                        R"(<w:abstractNum w:abstractNumId="2"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/></w:lvl>)"
                        R"(<w:lvl w:ilvl="1"><w:lvlText w:val="%2."/></w:lvl></w:abstractNum>)"
                        R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/><w:lvlOverride w:ilvl="0"><w:lvl w:ilvl="0">)"
                        R"(<w:lvlText w:val="own"/></w:lvl></w:lvlOverride></w:num>)"
                        R"(<w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>)");
    };
    const auto seen = [&] {
        CElementW_num& list = *numbering->pclChercheNum(1);
        return sVersUTF8(list.piGetNiveau(0)->GetTexteNiveau()) + " " +
               sVersUTF8(list.piGetNiveau(1)->GetTexteNiveau());
    };
    expectOldOrNewAfterEachFailure(
        fresh, [&] { numbering->pclChercheNum(1)->SetNiveaux(*numbering->pclChercheNum(2)); }, seen,
        std::string("own b"), std::string("%1. %2."));
}

}  // namespace
}  // namespace zo::test
