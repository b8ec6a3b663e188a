// tests/editing/random_edits_test.cpp: seeded edits of a body, a header and a table, undone and redone to the end.
#include <random>

#include "document/drawings/drawing_handle.h"
#include "document/editing/cell_position.h"
#include "document/editing/element_removal.h"
#include "document/editing/language_command.h"
#include "document/formats/range_formats.h"
#include "document/formats/style_commands.h"
#include "document/sections/section_break.h"
#include "document/tables/table_operations.h"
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

/// Redo gives a drawing a new one.
std::string withoutDrawingIds(std::string xml) {
    const std::string start = "docPr id=\"";
    for (size_t at = 0; (at = xml.find(start, at)) != std::string::npos;) {
        at += start.size();
        xml.erase(at, xml.find('"', at) - at);
    }
    return xml;
}

class RandomEdits : public testing::TestWithParam<uint32_t> {
protected:
    State state() const {
        // A header leaves with its section.
        const IConteneurHistoire* top = header.piGetRacineHistoire();
        State now{withoutDrawingIds(bodyXml(*doc)), top ? withoutDrawingIds(xmlOf(top->Blocs())) : "", {}};
        for (const auto& range : ranges) now.ranges.emplace_back(range->nGetDebut(), range->nGetLongueur());
        return now;
    }

    /// Makes 60 edits, then walks the whole history back and forth, and saves.
    void play(const std::function<void(IDocument&)>& edit) {
        for (int i = 0; i < 6; ++i) ranges.push_back(doc.range(dice.below(20), dice.below(8)));
        doc.history().Vide(false);
        std::vector<State> states{state()};
        for (int i = 0; i < 60 && !HasFailure(); ++i) {
            IDocument& story =
                dice.below(4) == 0 && header.piGetRacineHistoire() ? header : static_cast<IDocument&>(doc);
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
        expectASoundFile();
    }

    void expectASoundFile() {
        const std::string body = toShort(bodyXml(*doc));
        for (const char* fault : {"</tbl></tc>", "<tc/>", "</tcPr></tc>"})
            EXPECT_EQ(body.find(fault), std::string::npos) << fault;
        const std::string text = doc.text();
        CXBuffer bytes;
        CXError error;
        ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
        ASSERT_TRUE(doc->bCharge(nullptr, CValeurVM::BufferPartage(bytes), {}, EModeOuverture::Lecture, 0, error));
        EXPECT_EQ(doc.text(), text);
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
        switch (dice.below(11)) {
            case 0: return api.SaisitTexte(u"typed");
            case 9: {
                // Bold chosen on the caret, then two keys: one step, unless the second goes elsewhere (into a link
                // that starts there), which this walk cannot follow, so that step is taken back.
                const uint32_t steps = api.nGetNbAnnulations();
                api.pclGetFormatCaractere(position, CMiseEnFormeCaractere()).SetGras(true);
                api.SaisitTexte(u"b");
                api.SaisitTexte(u"c");
                if (api.nGetNbAnnulations() > steps + 1) api.Annule();
                return;
            }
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

TEST_P(RandomEdits, OfFormatsAndStructureAreUndoneAndRedoneExactly) {
    const Edited source = richSource();
    const Edited model("<p>" + bold("b") + "</p>");
    const CMiseEnFormeCaractere format = CMiseEnFormeDocPlage(model.range(0, 1)).vGetFormatPosition();
    const std::array operations{&IOperationsTableau::SupprimeLigne,      &IOperationsTableau::InsereLigneAvant,
                                &IOperationsTableau::InsereLigneApres,   &IOperationsTableau::SupprimeColonne,
                                &IOperationsTableau::InsereColonneAvant, &IOperationsTableau::InsereColonneApres,
                                &IOperationsTableau::SupprimeTableau};
    play([&](IDocument& story) {
        CTexteRiche& api = TexteRicheDe(story);
        const std::string text = textOf(story);
        if (text.empty()) return api.RemplaceTexte(u"again", 0, 0, 0);
        const uint32_t position = dice.below(text.size());
        const auto range = pclCreePlageDocument(&story, position, dice.below(15));
        IParagrapheDocument& paragraph = *ChercheParagraphe(story.pclGetRacine(), position)->paragraphe;
        switch (dice.below(14)) {
            case 0: return CMiseEnFormeDocPlage(range).vAppliqueFormat(format);
            case 1: return void(bEnregistre<CCommandeStyleFragment>(story, range->Etendue(), u"Link"));
            case 2: return void(bEnregistre<CCommandeStyleParagraphe>(story, paragraph, u"Head"));
            case 3: return void(bEnregistre<CCommandeLangueFragment>(*range, u"fr-FR"));
            case 4: return void(bEnregistre<CCommandeSupprimeElement>(story, paragraph));
            case 5: return void(bInsereSautSection(story, paragraph, EVoisinage::Apres, ETypeSautSection{}));
            case 6: return void(api.pclInsereImage(*picture(), position));
            case 7: return api.pclGetPoigneeObjet(text.find('*', position))->DeplaceAncre(dice.below(text.size()));
            case 8: return void(api.pclInsereContenu(source->pclGetRacine(), position));
            case 9: return void(api.pclInsereContenuPlage(*range, dice.below(text.size())));
            case 10: return api.InsereParagraphe(position);
            case 11: return api.RemplaceTexte(dice.below(2) ? u"" : u"new", position, dice.below(25), 0);
            default:
                if (const auto table = api.pclGetOperationsTableau(position))
                    (*table.*operations[dice.below(operations.size())])();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 25u));

}  // namespace
}  // namespace zo::test
