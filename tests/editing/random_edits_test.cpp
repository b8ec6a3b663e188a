// tests/editing/random_edits_test.cpp: seeded edits of a body, a header and a table, undone and redone to the end.
#include <random>

#include "document/editing/cell_position.h"
#include "tests/editing/editing_fixture.h"

namespace zo::test {
namespace {

class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}

    uint32_t below(size_t limit) { return static_cast<uint32_t>(engine_() % limit); }

private:
    std::mt19937 engine_;
};

/// All that the history must bring back.
struct State {
    std::string body, header;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;

    bool operator==(const State&) const = default;
};

void PrintTo(const State& state, std::ostream* out) {
    *out << toShort(state.body) << toShort(state.header) << testing::PrintToString(state.ranges);
}

class RandomEdits : public testing::TestWithParam<uint32_t> {
protected:
    State state() const {
        State now{bodyXml(*doc), xmlOf(header.piGetRacineHistoire()->Blocs()), {}};
        for (const auto& range : ranges) now.ranges.emplace_back(range->nGetDebut(), range->nGetLongueur());
        return now;
    }

    /// Makes 60 edits, then walks the whole history back and forth.
    void play(const std::function<void(IDocument&)>& edit) {
        for (int i = 0; i < 6; ++i) ranges.push_back(doc.range(dice.below(20), dice.below(8)));
        doc.history().Vide(false);
        std::vector<State> states{state()};
        for (int i = 0; i < 60 && !HasFailure(); ++i) {
            IDocument& story = dice.below(4) == 0 ? header : static_cast<IDocument&>(doc);
            auto length = static_cast<int64_t>(textOf(story).size());
            doc.changes();
            edit(story);
            for (const STModification& change : doc.changes()) length += change.delta;
            EXPECT_EQ(length, static_cast<int64_t>(textOf(story).size())) << "edit " << i;
            doc.history().FigeDerniereAction();
            if (doc.history().nGetNbAnnulations() == states.size()) states.push_back(state());
            ASSERT_EQ(state(), states.back()) << "edit " << i << " changed something without a step";
        }
        for (size_t i = states.size() - 1; i-- > 0;) {
            doc.undo();
            ASSERT_EQ(state(), states[i]) << "undoing to " << i;
        }
        for (size_t i = 1; i < states.size(); ++i) {
            doc.redo();
            ASSERT_EQ(state(), states[i]) << "redoing to " << i;
        }
    }

    Dice dice{GetParam()};
    Edited doc{"<p>{one }" + bold("two") + "</p><p>{three}</p>" +
                   table({"<p>{left}</p><p>{more}</p>", "<p>{right}</p>"}) + "<p>{four}</p><p/>",
               withList()};
    IDocument& header = doc.header();
    std::vector<Ref<CPlageDocument>> ranges;
};

TEST_P(RandomEdits, MatchAPlainString) {
    const std::pair<std::u16string, std::string> texts[] = {{u"", ""},        {u"", ""},
                                                            {u"x", "x"},      {u"some words", "some words"},
                                                            {u"\r\n", "\n"},  {u"a\r\n\r\nb", "a\n\nb"},
                                                            {u"\tc\n", "*c*"}};
    play([&](IDocument& story) {
        std::string model = textOf(story);
        const uint32_t start = dice.below(model.size());
        // A string knows no cells, so a range stays in its own and spares the mark that ends it.
        const auto cellAt = [&](uint32_t position) {
            const auto place = ChercheCellule(story.pclGetRacine(), position);
            return place ? place->cellule : nullptr;
        };
        uint32_t length = 0;
        for (const uint32_t wanted = dice.below(12); length < wanted; ++length) {
            if (start + length + 1 >= model.size() || cellAt(start + length + 1) != cellAt(start)) break;
        }
        const auto& [text, shown] = texts[dice.below(std::size(texts))];
        TexteRicheDe(story).RemplaceTexte(text, start, length, 0);
        EXPECT_EQ(textOf(story), model.replace(start, length, shown));
    });
}

TEST_P(RandomEdits, OfEveryKindAreUndoneAndRedoneExactly) {
    const Edited source(item("{item}") + "<p>" + link("{link}") + field("X", "{f}") + "</p>" + item("{last}", 1),
                        withList());
    play([&](IDocument& story) {
        CTexteRiche& api = TexteRicheDe(story);
        const uint32_t position = dice.below(textOf(story).size());
        story.pclGetSuiviSelection()->Place(position);
        switch (dice.below(10)) {
            case 0: return api.SaisitTexte(u"typed");
            case 1: return api.EffaceArriere(1);
            case 2: return api.EffaceAvant(1);
            case 3: return api.Tabulation(1);
            case 4: return api.InsereParagraphe(position);
            case 5: return void(api.EnregistreCommandeTableau(position, 2, 1));
            case 6: return void(api.pclInsereContenu(source->pclGetRacine(), position));
            case 7: return api.PlaceSignet(u"mark", *pclCreePlageDocument(&story, position, dice.below(9)));
            default: return api.RemplaceTexte(dice.below(2) ? u"" : u"new\r\n", position, dice.below(25), 0);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 25u));

}  // namespace
}  // namespace zo::test
