// tests/memory/style_index_test.cpp: a style whose filing runs out of memory leaves the index of its part sound.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

std::unique_ptr<CElementW_style> named(const std::string& id) {
    auto style = std::make_unique<CElementW_style>();
    style->identifiant = id;
    style->nom = "name " + id;
    style->bParDefaut = true;
    return style;
}

/// The ninth style needs more slots than the first eight took, so each step of its filing gets its turn to fail.
TEST(StyleIndex, IsLeftSoundWhenAStyleCannotBeFiled) {
    for (size_t allowed = 0;; ++allowed) {
        const auto styles = Cree<CPartieDocx_styles>();
        for (int n = 0; n < 8; ++n) ASSERT_TRUE(styles->bAjouteStyle(named(std::to_string(n))));
        bool filed = false;
        {
            const MemoryShortage shortage(allowed);
            try {
                filed = styles->bAjouteStyle(named("new"));
            } catch (const std::bad_alloc&) {
            }
        }
        // Memory may also run out once the style is filed, as the part takes note of the change.
        const bool found = styles->pclChercheStyle("new") != nullptr;
        EXPECT_TRUE(found || !filed) << allowed;
        EXPECT_TRUE(!filed || styles->pclChercheStyleParNom("name new")) << allowed;
        EXPECT_EQ(styles->pclEnumereStyles().size(), found ? 9u : 8u) << allowed;
        // Each style leaves the index, the one that could not be filed too.
        for (const std::string id : {"new", "0", "1", "2", "3", "4", "5", "6", "7"}) styles->bSupprimeStyle(id, false);
        while (styles->nGetNombreEnfants() > 0) styles->Enfant(0).pclDetache();
        EXPECT_EQ(styles->pclGetStyleParDefaut(ETypeStyle::Paragraphe), nullptr) << allowed;
        if (filed) break;
    }
}

/// Undo puts back the styles that an edit took out, the last first. They are filed again without wanting memory, so
/// that an edit that memory ran out for, and that undoes itself at once, loses none of them.
TEST(StyleIndex, FilesAgainWithoutMemoryTheStylesThatComeBack) {
    // Texts too long to be held within a string, and a default mark, so that each map has an entry to give back.
    const auto id = [](int n) { return "an identifier too long to be held inline " + std::to_string(n); };
    const auto name = [](int n) { return "a name too long to be held inline " + std::to_string(n); };
    const auto styles = Cree<CPartieDocx_styles>();
    for (int n = 0; n < 20; ++n) {
        auto style = named(id(n));
        style->nom = name(n);
        ASSERT_TRUE(styles->bAjouteStyle(std::move(style)));
    }
    const std::vector<CElementW_style*> order = styles->pclEnumereStyles();
    std::vector<std::pair<std::unique_ptr<CElementW_style>, size_t>> taken;
    // A dozen, in no order, and few enough to leave the slots as they are.
    for (const int n : {0, 5, 7, 11, 1, 10, 2, 9, 3, 8, 6, 19}) {
        size_t index = 0;
        auto style = styles->piRetireStyle(sDepuisUTF8(id(n)), &index);
        ASSERT_NE(style, nullptr);
        taken.emplace_back(std::move(style), index);
    }
    bool felt = false;
    {
        const MemoryShortage shortage(0);
        try {
            for (; !taken.empty(); taken.pop_back())
                EXPECT_TRUE(styles->bAjouteStyle(std::move(taken.back().first), taken.back().second));
        } catch (const std::bad_alloc&) {
        }
        felt = shortage.felt();
    }
    EXPECT_FALSE(felt) << taken.size() << " styles still out";
    EXPECT_EQ(styles->pclEnumereStyles(), order);
    for (int n = 0; n < 20; ++n) {
        EXPECT_NE(styles->pclChercheStyle(id(n)), nullptr) << n;
        EXPECT_EQ(styles->pclChercheStyleParNom(name(n)), styles->pclChercheStyle(id(n))) << n;
    }
    EXPECT_EQ(styles->pclGetStyleParDefaut(ETypeStyle::Paragraphe), order.front());
}

/// 49 styles take 96 slots; the 26th to go makes the slots shrink, and moves the last style to a free one.
TEST(StyleIndex, IsLeftSoundWhenItCannotShrink) {
    for (size_t allowed = 0;; ++allowed) {
        const auto styles = Cree<CPartieDocx_styles>();
        for (int n = 0; n < 49; ++n) ASSERT_TRUE(styles->bAjouteStyle(named(std::to_string(n))));
        for (int n = 0; n < 25; ++n) styles->bSupprimeStyle(std::to_string(n), false);
        bool removed = false;
        {
            const MemoryShortage shortage(allowed);
            try {
                removed = styles->bSupprimeStyle("25", false);
            } catch (const std::bad_alloc&) {
            }
        }
        // What is enumerated is what the part holds, and every style is found in its slot.
        std::set<const CElementOOXML*> held;
        for (size_t i = 0; i < styles->nGetNombreEnfants(); ++i) held.insert(&styles->Enfant(i));
        for (const CElementW_style* style : styles->pclEnumereStyles()) EXPECT_TRUE(held.contains(style)) << allowed;
        EXPECT_EQ(styles->pclChercheStyle("48"), styles->pclChercheStyleParNom("name 48")) << allowed;
        for (int n = 25; n < 49; ++n) styles->bSupprimeStyle(std::to_string(n), false);
        EXPECT_TRUE(styles->pclEnumereStyles().empty()) << allowed;
        if (removed) break;
    }
}

/// Renaming files the style anew; when memory runs out there, the style keeps its identifier and is found by it.
TEST(StyleIndex, IsLeftSoundWhenAStyleCannotBeRenamed) {
    for (size_t allowed = 0;; ++allowed) {
        const auto styles = Cree<CPartieDocx_styles>();
        for (int n = 0; n < 8; ++n) ASSERT_TRUE(styles->bAjouteStyle(named(std::to_string(n))));
        CElementW_style& style = *styles->pclChercheStyle("3");
        Ref<IRestauration> restauration;
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                restauration = style.pclSetIdentifiant(u"renamed");
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const std::string now(style.pszGetIdentifiant());
        EXPECT_EQ(now, restauration ? "renamed" : "3") << allowed;
        EXPECT_EQ(styles->pclChercheStyle(now), &style) << allowed;
        EXPECT_EQ(styles->pclChercheStyle(restauration ? "3" : "renamed"), nullptr) << allowed;
        EXPECT_EQ(styles->pclChercheStyleParNom("name 3"), &style) << allowed;
        if (restauration) restauration->Restaure();
        EXPECT_EQ(styles->pclChercheStyle("3"), &style) << allowed;
        for (int n = 0; n < 8; ++n) styles->bSupprimeStyle(std::to_string(n), false);
        EXPECT_TRUE(styles->pclEnumereStyles().empty()) << allowed;
        if (!felt) break;
    }
}

/// A restore that memory runs out for still writes the former text, which an edit that cannot be noted relies on; a
/// style that cannot be filed under it leaves the index, rather than being found under a text that is not its own, and
/// is filed again at its next change.
TEST(StyleIndex, NeverGivesARestoredStyleUnderATextThatIsNotItsOwn) {
    const auto styles = Cree<CPartieDocx_styles>();
    for (int n = 0; n < 8; ++n) ASSERT_TRUE(styles->bAjouteStyle(named(std::to_string(n))));
    CElementW_style& style = *styles->pclChercheStyle("3");
    const std::u16string longId = u"a much longer identifier than the first", longName = u"a much longer name than it";
    const Ref<IRestauration> idBack = style.pclSetIdentifiant(longId);
    const Ref<IRestauration> nameBack = style.pclSetNomStyle(longName);
    for (size_t allowed = 0;; ++allowed) {
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                idBack->Restaure();
                nameBack->Restaure();
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const std::string id(style.pszGetIdentifiant()), name(style.pszGetNomStyle());
        EXPECT_EQ(id, "3") << allowed;
        for (const std::string& other : {sVersUTF8(longId), std::string("3")}) {
            const CElementW_style* found = styles->pclChercheStyle(other);
            EXPECT_TRUE(found == nullptr || (found == &style && other == id)) << allowed << ' ' << other;
        }
        for (const std::string& other : {sVersUTF8(longName), std::string("name 3")}) {
            const CElementW_style* found = styles->pclChercheStyleParNom(other);
            EXPECT_TRUE(found == nullptr || (found == &style && other == name)) << allowed << ' ' << other;
        }
        if (!felt) {
            EXPECT_EQ(styles->pclChercheStyle("3"), &style);
            EXPECT_EQ(styles->pclChercheStyleParNom("name 3"), &style);
            break;
        }
        style.pclSetIdentifiant(longId);
        style.pclSetNomStyle(longName);
        EXPECT_EQ(styles->pclChercheStyle(sVersUTF8(longId)), &style) << allowed;
        EXPECT_EQ(styles->pclChercheStyleParNom(sVersUTF8(longName)), &style) << allowed;
    }
}

/// A change of type that the part cannot take note of is taken back; the default style of its type is then found as
/// the style is found by its identifier: both, or neither until its next change.
TEST(StyleIndex, KeepsADefaultStyleWholeWhenItsChangeOfTypeIsTakenBack) {
    for (size_t allowed = 0;; ++allowed) {
        const auto styles = Cree<CPartieDocx_styles>();
        ASSERT_TRUE(styles->bAjouteStyle(named("0")));
        CElementW_style& style = *styles->pclChercheStyle("0");
        Ref<IRestauration> back;
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                back = style.pclSetType(ETypeStyle::Caractere);
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const ETypeStyle type = back ? ETypeStyle::Caractere : ETypeStyle::Paragraphe;
        EXPECT_EQ(style.type, type) << allowed;
        const bool filed = styles->pclChercheStyle("0") == &style;
        EXPECT_EQ(styles->pclGetStyleParDefaut(type), filed ? &style : nullptr) << allowed;
        if (!felt) break;
    }
}

}  // namespace
}  // namespace zo::test
