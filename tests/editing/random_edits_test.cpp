// tests/editing/random_edits_test.cpp: seeded edits of a body, a header and a table, undone and redone to the end.
#include <cstdlib>
#include <fstream>
#include <random>

#include "document/drawings/drawing_handle.h"
#include "document/editing/cell_position.h"
#include "document/editing/edit_options.h"
#include "document/editing/element_removal.h"
#include "document/editing/language_command.h"
#include "document/formats/range_formats.h"
#include "document/formats/style_commands.h"
#include "document/sections/section_break.h"
#include "document/services.h"
#include "document/tables/table_operations.h"
#include "document/undo/undo_manager.h"
#include "module/object_creation.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/text_box.h"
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

/// Its length in positions; a character outside ASCII takes more than one byte of `textOf`.
uint32_t lengthOf(IDocument& story) {
    const CVerrouLectureDocument lock(story);
    return story.pclGetRacine().nGetLongueur();
}

uint32_t setting(const char* name, uint32_t otherwise) {
    const char* value = std::getenv(name);
    return value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : otherwise;
}

CXBuffer fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return CXBuffer(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

/// A long run on a real file, which only a caller names: `ZO_SOAK_FILE=a.docx test_editing --gtest_filter=*File*`,
/// with ZO_SOAK_SEED and ZO_SOAK_EDITS (200). Every edit of the editing layer, parts of the history back and forth,
/// the whole history, then a layout, a save and the saved file read again.
TEST(RandomEditsOfAFile, AreUndoneRedoneLaidOutAndSaved) {
    const char* path = std::getenv("ZO_SOAK_FILE");
    if (!path) GTEST_SKIP() << "no file";
    Dice dice(setting("ZO_SOAK_SEED", 1));
    const auto below = [&](size_t limit) { return limit ? dice.below(limit) : 0u; };
    const uint32_t edits = setting("ZO_SOAK_EDITS", 200);

    Edited doc(fileBytes(path));
    IDocument& header = doc.header();
    // The first text box, if there is one: a story of its own, inside the body.
    Ref<IDocument> box;
    try {
        box = Ref(doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>()));
    } catch (const std::out_of_range&) {
    }
    std::vector<Ref<CPlageDocument>> ranges;
    const auto state = [&] {
        const IConteneurHistoire* top = header.piGetRacineHistoire();
        State now{withoutDrawingIds(bodyXml(*doc)), top ? withoutDrawingIds(xmlOf(top->Blocs())) : "", {}};
        for (const auto& range : ranges) now.ranges.emplace_back(range->nGetDebut(), range->nGetLongueur());
        return now;
    };
    const uint32_t size = lengthOf(doc);
    for (int i = 0; i < 6; ++i) ranges.push_back(doc.range(below(size), below(8)));

    const Edited source = richSource();
    const Edited model("<p>" + bold("b") + "</p>");
    const CMiseEnFormeCaractere format = CMiseEnFormeDocPlage(model.range(0, 1)).vGetFormatPosition();
    const std::array operations{&IOperationsTableau::SupprimeLigne,      &IOperationsTableau::InsereLigneAvant,
                                &IOperationsTableau::InsereLigneApres,   &IOperationsTableau::SupprimeColonne,
                                &IOperationsTableau::InsereColonneAvant, &IOperationsTableau::InsereColonneApres,
                                &IOperationsTableau::SupprimeTableau};
    const auto edit = [&](IDocument& story, uint32_t kind) {
        CTexteRiche& api = TexteRicheDe(story);
        const std::u16string text = sDepuisPageCode(textOf(story), kPageCodeUTF8);
        const uint32_t size = lengthOf(story);
        if (size == 0) return api.RemplaceTexte(u"again", 0, 0, 0);
        const uint32_t position = below(size);
        story.pclGetSuiviSelection()->Place(position);
        const auto range = pclCreePlageDocument(&story, position, below(15));
        const auto place = ChercheParagraphe(story.pclGetRacine(), position);
        if (!place) {
            ADD_FAILURE() << "no paragraph at " << position << " of " << size;
            return;
        }
        IParagrapheDocument& paragraph = *place->paragraphe;
        switch (kind) {
            case 0: return api.SaisitTexte(u"typed");
            case 1: return api.EffaceArriere(1);
            case 2: return api.EffaceAvant(1);
            case 3: return api.Tabulation(1);
            case 4: return api.InsereParagraphe(position);
            case 5: return void(api.EnregistreCommandeTableau(position, 2, 1));
            case 6: return void(api.pclInsereContenu(source->pclGetRacine(), position));
            case 7: return api.PlaceSignet(u"mark", *range);
            case 8: {
                const std::u16string_view texts[] = {u"", u"new\r\n", u"{\\rtf1 {\\b bold} text\\par more}", u"\t"};
                const uint32_t options[] = {0, kEditionDansLesChamps, kEditionSansRenvoiHorsChamp,
                                            kEditionDepuisUnChamp, kEditionGardeSignets};
                // Now and then a long stretch, across cells, tables and sections.
                const uint32_t length = below(8) ? below(25) : below(size - position + 1);
                return api.RemplaceTexte(texts[below(std::size(texts))], position, length,
                                         below(2) ? 0 : options[below(std::size(options))]);
            }
            case 9: {
                const uint32_t steps = api.nGetNbAnnulations();
                api.pclGetFormatCaractere(position, CMiseEnFormeCaractere()).SetGras(true);
                api.SaisitTexte(u"b");
                api.SaisitTexte(u"c");
                if (api.nGetNbAnnulations() > steps + 1) api.Annule();
                return;
            }
            case 10: return CMiseEnFormeDocPlage(range).vAppliqueFormat(format);
            case 11: return void(bEnregistre<CCommandeStyleFragment>(story, range->Etendue(), u"Link"));
            case 12: return void(bEnregistre<CCommandeStyleParagraphe>(story, paragraph, u"Head"));
            case 13: return void(bEnregistre<CCommandeLangueFragment>(*range, u"fr-FR"));
            case 14: return void(bEnregistre<CCommandeSupprimeElement>(story, paragraph));
            case 15: return void(bInsereSautSection(story, paragraph, EVoisinage::Apres, ETypeSautSection{}));
            case 16: return void(api.pclInsereImage(*picture(), position));
            case 17:
                if (const size_t star = text.find(u'*', position); star != std::string::npos)
                    if (const auto handle = api.pclGetPoigneeObjet(star)) handle->DeplaceAncre(below(size));
                return;
            case 18: return void(api.pclInsereContenuPlage(*range, below(size)));
            case 19: {
                // Cut and paste, as one step: the copy lands first, then the range goes.
                const CPorteeGroupe group(&story);
                const uint32_t length = range->nGetLongueur();
                const uint32_t target = below(size);
                api.pclInsereContenuPlage(*range, target);
                return api.RemplaceTexte(u"", range->nGetDebut(), std::min(length, range->nGetLongueur()), 0);
            }
            case 21: {
                const auto layout =
                    Cree<CMiseEnPageDoc>(CCibleFormat(&story, dynamic_cast<CElementOOXML*>(&paragraph)));
                if (below(2)) return layout->SetLongueur(EValeurParagraphe::RetraitGauche, below(20000));
                return layout->vSetAlignement(below(2) ? EAlignementParagraphe::Centre : EAlignementParagraphe::Droite);
            }
            case 22:
                if (const auto handle = api.pclGetPoigneeColonne(position, 0)) {
                    handle->Deplace(0, 0, static_cast<int32_t>(below(20000)) - 10000, below(3) * 5000);
                    handle->Termine();
                }
                return;
            case 23: {
                const std::u16string word = text.substr(position, 2);
                if (word.find_first_of(u"\n*") != std::u16string::npos) return;
                return void(api.nRemplaceTout(word, below(2) ? u"" : u"Zo\u00e9"));
            }
            case 24: return api.SupprimeSignet(u"mark");
            case 25: return api.MetAJourChamps(position, below(400));
            case 26: {
                // Joins a paragraph with the next, or with the one before.
                const size_t mark = text.find(u'\n', position);
                if (mark == std::u16string::npos) return;
                story.pclGetSuiviSelection()->Place(static_cast<uint32_t>(mark + below(2)));
                return mark % 2 ? api.EffaceAvant(1) : api.EffaceArriere(1);
            }
            default:  // twice as likely as the others
                if (const auto table = api.pclGetOperationsTableau(position))
                    (*table.*operations[below(operations.size())])();
        }
    };

    doc.history().Vide(false);
    std::vector<State> states{state()};
    for (uint32_t i = 0; i < edits && !HasFailure(); ++i) {
        const uint32_t where = below(8);
        IDocument& story = where < 2 && header.piGetRacineHistoire()         ? header
                           : where == 2 && box && box->piGetRacineHistoire() ? *box
                                                                             : static_cast<IDocument&>(doc);
        int64_t length = lengthOf(story);
        doc.changes();
        const uint32_t kind = below(28);
        edit(story, kind);
        // Replacing every match also reaches the headers and text boxes, which are stories of their own.
        for (const STModification& change : doc.changes())
            if (dynamic_cast<IDocument*>(change.element) == &story) length += change.delta;
        EXPECT_EQ(length, lengthOf(story)) << "edit " << i << " of kind " << kind;
        doc.history().FigeDerniereAction();
        if (doc.history().nGetNbAnnulations() == states.size()) states.push_back(state());
        ASSERT_EQ(state(), states.back()) << "edit " << i << " of kind " << kind << " changed something without a step";
        // Now and then, part of the history back and forth.
        if (below(10) == 0 && states.size() > 1) {
            const size_t back = 1 + below(std::min<size_t>(states.size() - 1, 5));
            for (size_t j = 0; j < back; ++j) doc.undo();
            ASSERT_EQ(state(), states[states.size() - 1 - back]) << "undoing " << back << " after edit " << i;
            for (size_t j = 0; j < back; ++j) doc.redo();
            ASSERT_EQ(state(), states.back()) << "redoing " << back << " after edit " << i;
        }
    }
    for (size_t i = states.size() - 1; i-- > 0;) {
        doc.undo();
        ASSERT_EQ(state(), states[i]) << "undoing to " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        doc.redo();
        ASSERT_EQ(state(), states[i]) << "redoing to " << i;
    }
    doc->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
    doc->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
    {
        // Opening a file brings its fields up to date, but for those of the pages; so do they here, to compare.
        const CVerrouEcritureDocument lock(doc);
        const CDrapeauxThread outsideHistory(EDrapeauThread::SansAnnulation);
        ServicesDocument().metAJourChamps(*doc, ~uint32_t{kChampsDeMiseEnPage}, true);
    }
    const std::string text = doc.text();
    CXBuffer bytes;
    CXError error;
    ASSERT_TRUE(doc->bEnregistreTampon(bytes, error)) << sVersUTF8(error.sGetMessage());
    const Edited again(bytes);
    EXPECT_EQ(again.text(), text);
    // The same content gives the same pages, whether laid out after its edits or afresh.
    again->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
    again->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
    EXPECT_EQ(again->piGetPages()->nGetNombrePages(), doc->piGetPages()->nGetNombrePages());
}

}  // namespace
}  // namespace zo::test
