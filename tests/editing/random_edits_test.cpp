// tests/editing/random_edits_test.cpp: seeded edits of a body, a header, a text box and their tables, undone and redone
// to the end, then laid out, saved and read again.
#include <algorithm>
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
#include "document/visitors/range_visitor.h"
#include "module/object_creation.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "tests/editing/editing_fixture.h"
#include "tests/editing/reported_changes.h"

namespace zo::test {
namespace {

class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}

    /// Zero when there is nothing to choose from.
    uint32_t below(size_t limit) { return limit ? static_cast<uint32_t>(engine_() % limit) : 0; }

private:
    std::mt19937 engine_;
};

/// Its length in positions; a character outside ASCII takes more than one byte of `textOf`.
uint32_t lengthOf(IDocument& story) {
    const CVerrouLectureDocument lock(story);
    return story.pclGetRacine().nGetLongueur();
}

CMiseEnFormeCaractere boldFormat() {
    const Edited model("<p>" + bold("b") + "</p>");
    return CMiseEnFormeDocPlage(model.range(0, 1)).vGetFormatPosition();
}

/// What the edits copy in. Once an edit has changed the result of the AUTHOR field, a field update has something to
/// bring back.
struct Sources {
    const Edited rich = richSource();
    const Edited listed{item("{item}") + "<p>" + link("{link}") + field("X", "{f}") + field("AUTHOR", "{a}") + "</p>" +
                            item("{last}", 1) + item(link("{lin}")),
                        withList()};
    const CMiseEnFormeCaractere bold = boldFormat();
};

/// Where an edit falls, and what it may draw on.
struct Spot {
    Dice& dice;
    const Sources& sources;
    IDocument& story;
    CTexteRiche& api;
    const std::u16string text;  ///< One character for each position, as `textOf` shows them.
    const uint32_t size, position;
    const Ref<CPlageDocument> range;  ///< At `position`, of up to 14 positions.
    IParagrapheDocument& paragraph;   ///< The one at `position`.

    uint32_t below(size_t limit) const { return dice.below(limit); }
};

/// The spot's position, or as often the start of one of the story's pieces (a text, a link's, a field's part), where
/// the next key may go into another text than the one before it.
uint32_t nearAPieceStart(const Spot& at) {
    if (at.below(2)) return at.position;
    const CVerrouLectureDocument lock(at.story);
    const auto pieces = RecupereElementsPlage(at.story.pclGetRacine(), 0, static_cast<int32_t>(at.size));
    return pieces.empty() ? at.position : pieces[at.below(pieces.size())].format.debut;
}

/// Which runs draw a kind of edit.
enum Family : unsigned {
    kText = 1,         ///< typing, keys, text and what comes with it
    kStructure = 2,    ///< formats, styles, paragraphs, sections, objects and tables
    kPlainString = 4,  ///< a replacement that a string can model
};

/// One kind of edit: how it picks its arguments from the dice and the spot, and applies itself.
struct EditKind {
    const char* name;
    unsigned families;
    unsigned weight;  ///< Its share of the draws, against 1 for most kinds.
    void (*apply)(const Spot&);
};

constexpr EditKind kEditKinds[] = {
    {"typing", kText, 1, [](const Spot& at) { at.api.SaisitTexte(u"typed"); }},
    {"bold chosen at the caret, then two keys", kText, 1,
     [](const Spot& at) {
         // One step, unless the second key goes elsewhere (into a link that starts there), which the run cannot
         // follow, so that step is taken back.
         const uint32_t caret = nearAPieceStart(at);
         at.story.pclGetSuiviSelection()->Place(caret);
         const uint32_t steps = at.api.nGetNbAnnulations();
         at.api.pclGetFormatCaractere(caret, CMiseEnFormeCaractere()).SetGras(true);
         at.api.SaisitTexte(u"b");
         at.api.SaisitTexte(u"c");
         if (at.api.nGetNbAnnulations() > steps + 1) at.api.Annule();
     }},
    {"a word typed key by key", kText, 1,
     [](const Spot& at) {
         // The keys merge into the step of the first, whose redo must then give the whole word where each key went.
         // A key that cannot go on in the text of the one before it starts a step of its own, which is taken back, so
         // that the edit stays one step.
         at.story.pclGetSuiviSelection()->Place(nearAPieceStart(at));
         const uint32_t steps = at.api.nGetNbAnnulations();
         for (const char16_t key : std::u16string_view(u"w\u00f6rd")) at.api.SaisitTexte({&key, 1});
         while (at.api.nGetNbAnnulations() > steps + 1) at.api.Annule();
     }},
    {"backspace", kText, 1, [](const Spot& at) { at.api.EffaceArriere(1); }},
    {"delete", kText, 1, [](const Spot& at) { at.api.EffaceAvant(1); }},
    {"paragraph join", kText, 1,
     [](const Spot& at) {
         // With the next paragraph, or with the one before.
         const size_t mark = at.text.find(u'\n', at.position);
         if (mark == std::u16string::npos) return;
         at.story.pclGetSuiviSelection()->Place(static_cast<uint32_t>(mark + at.below(2)));
         return mark % 2 ? at.api.EffaceAvant(1) : at.api.EffaceArriere(1);
     }},
    {"tab", kText, 1, [](const Spot& at) { at.api.Tabulation(1); }},
    {"paragraph split", kText | kStructure, 1, [](const Spot& at) { at.api.InsereParagraphe(at.position); }},
    {"table insertion", kText, 1, [](const Spot& at) { void(at.api.EnregistreCommandeTableau(at.position, 2, 1)); }},
    {"content import", kText | kStructure, 2,
     [](const Spot& at) {
         const Edited& source = at.below(2) ? at.sources.rich : at.sources.listed;
         void(at.api.pclInsereContenu(source->pclGetRacine(), at.position));
     }},
    {"bookmark", kText, 1, [](const Spot& at) { at.api.bPlaceSignet(u"mark", *at.range); }},
    {"bookmark removal", kText, 1, [](const Spot& at) { at.api.bSupprimeSignet(u"mark"); }},
    {"text replacement", kText | kStructure, 2,
     [](const Spot& at) {
         const std::u16string_view texts[] = {u"", u"new", u"new\r\n", u"{\\rtf1 {\\b bold} text\\par more}", u"\t"};
         const uint32_t options[] = {0, kEditionDansLesChamps, kEditionSansRenvoiHorsChamp, kEditionDepuisUnChamp,
                                     kEditionGardeSignets};
         // Now and then a long stretch, across cells, tables and sections.
         const uint32_t length = at.below(8) ? at.below(25) : at.below(at.size - at.position + 1);
         at.api.RemplaceTexte(texts[at.below(std::size(texts))], at.position, length,
                              at.below(2) ? 0 : options[at.below(std::size(options))]);
     }},
    {"replacement of every match", kText, 1,
     [](const Spot& at) {
         const std::u16string word = at.text.substr(at.position, 2);
         if (word.find_first_of(u"\n*") != std::u16string::npos) return;
         void(at.api.nRemplaceTout(word, at.below(2) ? u"" : u"Zo\u00e9"));
     }},
    {"cut and paste", kText, 1,
     [](const Spot& at) {
         // One step: the copy lands first, then the range goes.
         const CPorteeGroupe group(&at.story);
         const uint32_t length = at.range->nGetLongueur();
         void(at.api.pclInsereContenuPlage(*at.range, at.below(at.size)));
         at.api.RemplaceTexte(u"", at.range->nGetDebut(), std::min(length, at.range->nGetLongueur()), 0);
     }},
    {"field update", kText, 1, [](const Spot& at) { at.api.MetAJourChamps(at.position, at.below(400)); }},
    {"character format", kStructure, 1,
     [](const Spot& at) { CMiseEnFormeDocPlage(at.range).vAppliqueFormat(at.sources.bold); }},
    {"character style", kStructure, 1,
     [](const Spot& at) { void(bEnregistre<CCommandeStyleFragment>(at.story, at.range->Etendue(), u"Link")); }},
    {"paragraph style", kStructure, 1,
     [](const Spot& at) { void(bEnregistre<CCommandeStyleParagraphe>(at.story, at.paragraph, u"Head")); }},
    {"paragraph indent or alignment", kStructure, 1,
     [](const Spot& at) {
         const auto layout = Cree<CMiseEnPageDoc>(CCibleFormat(&at.story, dynamic_cast<CElementOOXML*>(&at.paragraph)));
         if (at.below(2)) return layout->SetLongueur(EValeurParagraphe::RetraitGauche, at.below(20000));
         layout->vSetAlignement(at.below(2) ? EAlignementParagraphe::Centre : EAlignementParagraphe::Droite);
     }},
    {"language", kStructure, 1,
     [](const Spot& at) { void(bEnregistre<CCommandeLangueFragment>(*at.range, u"fr-FR")); }},
    {"paragraph removal", kStructure, 1,
     [](const Spot& at) { void(bEnregistre<CCommandeSupprimeElement>(at.story, at.paragraph)); }},
    {"section break", kStructure, 1,
     [](const Spot& at) { void(bInsereSautSection(at.story, at.paragraph, EVoisinage::Apres, ETypeSautSection{})); }},
    {"picture", kStructure, 1, [](const Spot& at) { void(at.api.pclInsereImage(*picture(), at.position)); }},
    {"anchor move", kStructure, 1,
     [](const Spot& at) {
         // The first floating object from the position on, or else from the story's start; where a star is some
         // other thing than an object, nothing moves and no step is made.
         const uint32_t target = at.below(at.size);
         const uint32_t steps = at.api.nGetNbAnnulations();
         for (const auto& [from, to] : {std::pair<size_t, size_t>{at.position, at.size}, {0, at.position}}) {
             for (size_t star = at.text.find(u'*', from); star < to; star = at.text.find(u'*', star + 1)) {
                 at.api.pclGetPoigneeObjet(static_cast<uint32_t>(star))->DeplaceAncre(target);
                 if (at.api.nGetNbAnnulations() != steps) return;
             }
         }
     }},
    {"range copy", kStructure, 1,
     [](const Spot& at) { void(at.api.pclInsereContenuPlage(*at.range, at.below(at.size))); }},
    {"column border drag", kStructure, 1,
     [](const Spot& at) {
         if (const auto handle = at.api.pclGetPoigneeColonne(at.position, 0)) {
             handle->Deplace(0, 0, static_cast<int32_t>(at.below(20000)) - 10000, at.below(3) * 5000);
             handle->Termine();
         }
     }},
    {"table operation", kStructure, 2,
     [](const Spot& at) {
         constexpr std::array operations{
             &IOperationsTableau::SupprimeLigne,      &IOperationsTableau::InsereLigneAvant,
             &IOperationsTableau::InsereLigneApres,   &IOperationsTableau::SupprimeColonne,
             &IOperationsTableau::InsereColonneAvant, &IOperationsTableau::InsereColonneApres,
             &IOperationsTableau::SupprimeTableau};
         if (const auto table = at.api.pclGetOperationsTableau(at.position))
             (*table.*operations[at.below(operations.size())])();
     }},
    {"replacement by a plain string", kPlainString, 1,
     [](const Spot& at) {
         // A string knows no cells, so the range stays in its own and spares the mark that ends it.
         const auto cellAt = [&](uint32_t position) {
             const auto place = ChercheCellule(at.story.pclGetRacine(), position);
             return place ? place->cellule : nullptr;
         };
         uint32_t length = 0;
         for (const uint32_t wanted = at.below(12); length < wanted; ++length) {
             const uint32_t next = at.position + length + 1;
             if (next >= at.size || cellAt(next) != cellAt(at.position)) break;
         }
         const std::pair<std::u16string_view, std::u16string_view> texts[] = {
             {u"", u""},        {u"", u""},
             {u"x", u"x"},      {u"some words", u"some words"},
             {u"\r\n", u"\n"},  {u"a\r\n\r\nb", u"a\n\nb"},
             {u"\tc\n", u"*c*"}};
         const auto& [text, shown] = texts[at.below(std::size(texts))];
         at.api.RemplaceTexte(text, at.position, length, 0);
         EXPECT_EQ(textOf(at.story), sVersUTF8(std::u16string(at.text).replace(at.position, length, shown)));
     }},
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

/// Marks of a table cell that an edit left without its content.
constexpr const char* kCellFaults[] = {"</tbl></tc>", "<tc/>", "</tcPr></tc>"};

/// Seeded edits of the kinds of some families, in the body, the first header and the first text box. Each edit is
/// checked against the change entries it posts and against the last state; now and then the last few are undone and
/// redone, at the end all of them; then the document is laid out, saved and read again.
class EditRun {
public:
    EditRun(Edited& doc, uint32_t seed, unsigned families) : doc_(doc), dice_(seed) {
        for (const EditKind& kind : kEditKinds)
            if (kind.families & families) drawn_.insert(drawn_.end(), kind.weight, &kind);
        // A text box is a story of its own, inside the body.
        try {
            box_ = Ref(doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>()));
        } catch (const std::out_of_range&) {
        }
        const uint32_t size = lengthOf(doc);
        for (int i = 0; i < 6; ++i) ranges_.push_back(doc.range(dice_.below(size), dice_.below(8)));
    }

    void play(uint32_t edits) {
        const std::string original = toShort(bodyXml(*doc_));
        doc_.history().Vide(false);
        states_ = {state()};
        for (uint32_t i = 0; i < edits && !testing::Test::HasFailure(); ++i) {
            const EditKind& kind = *drawn_[dice_.below(drawn_.size())];
            const std::string what = "edit " + std::to_string(i) + " (" + kind.name + ")";
            edit(pickStory(), kind, what);
            doc_.history().FigeDerniereAction();
            if (doc_.history().nGetNbAnnulations() == states_.size()) states_.push_back(state());
            ASSERT_EQ(state(), states_.back()) << what << " changed something without a step";
            if (dice_.below(10) == 0 && states_.size() > 1) {
                walkBackAndForth(1 + dice_.below(std::min<size_t>(states_.size() - 1, 5)), what);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
        if (testing::Test::HasFailure()) return;
        walkBackAndForth(states_.size() - 1, "the whole history");
        if (!testing::Test::HasFailure()) expectASoundFile(original);
    }

private:
    State state() const {
        // A header leaves with its section.
        const IConteneurHistoire* top = header_.piGetRacineHistoire();
        State now{withoutDrawingIds(bodyXml(*doc_)), top ? withoutDrawingIds(xmlOf(top->Blocs())) : "", {}};
        for (const auto& range : ranges_) now.ranges.emplace_back(range->nGetDebut(), range->nGetLongueur());
        return now;
    }

    /// The stories that are there now: the body always, the header and the text box while their sections are.
    std::vector<IDocument*> stories() const {
        std::vector<IDocument*> there{&static_cast<IDocument&>(doc_)};
        if (header_.piGetRacineHistoire()) there.push_back(&header_);
        if (box_ && box_->piGetRacineHistoire()) there.push_back(box_.get());
        return there;
    }

    IDocument& pickStory() {
        const uint32_t where = dice_.below(8);
        if (where < 2 && header_.piGetRacineHistoire()) return header_;
        if (where == 2 && box_ && box_->piGetRacineHistoire()) return *box_;
        return doc_;
    }

    using StoryPlaces = std::vector<std::pair<IDocument*, Places>>;

    StoryPlaces places() const {
        StoryPlaces there;
        for (IDocument* one : stories()) there.emplace_back(one, placesOf(*one));
        return there;
    }

    /// Each story that is still there holds, outside what its change entries report, what it held before.
    void expectChangesCover(const StoryPlaces& before, const CTableauModifications& changes, const std::string& what) {
        const std::vector<IDocument*> after = stories();
        for (const auto& [one, was] : before)
            if (std::ranges::find(after, one) != after.end()) {
                EXPECT_EQ(uncoveredChanges(was, placesOf(*one), changes, *one), "") << what << " in the "
                                                                                    << (one == &header_     ? "header"
                                                                                        : one == box_.get() ? "text box"
                                                                                                            : "body");
            }
    }

    /// Applies the kind at a place drawn in the story; every story then has the length that its change entries say,
    /// and they cover all that changed.
    void edit(IDocument& story, const EditKind& kind, const std::string& what) {
        std::vector<std::pair<IDocument*, int64_t>> lengths;
        for (IDocument* one : stories()) lengths.emplace_back(one, lengthOf(*one));
        const StoryPlaces before = places();
        doc_.changes();
        CTexteRiche& api = TexteRicheDe(story);
        if (const uint32_t size = lengthOf(story); size == 0) {
            api.RemplaceTexte(u"again", 0, 0, 0);
        } else {
            const uint32_t position = dice_.below(size);
            story.pclGetSuiviSelection()->Place(position);
            const auto range = pclCreePlageDocument(&story, position, dice_.below(15));
            const auto place = ChercheParagraphe(story.pclGetRacine(), position);
            if (!place) {
                ADD_FAILURE() << what << ": no paragraph at " << position << " of " << size;
                return;
            }
            kind.apply({dice_, sources_, story, api, sDepuisPageCode(textOf(story), kPageCodeUTF8), size, position,
                        range, *place->paragraphe});
        }
        // Replacing every match also reaches the headers and text boxes, which are stories of their own.
        const CTableauModifications changes = doc_.changes();
        for (const STModification& change : changes)
            for (auto& [one, length] : lengths)
                if (piHistoireDe(change) == one) length += change.delta;
        const std::vector<IDocument*> after = stories();
        for (const auto& [one, length] : lengths)
            if (std::ranges::find(after, one) != after.end()) {
                EXPECT_EQ(length, lengthOf(*one)) << what << " in story " << (one == &story ? "edited" : "other");
            }
        expectChangesCover(before, changes, what);
    }

    /// Undoes the last `steps` and redoes them, each compared with the state it should come back to.
    void walkBackAndForth(size_t steps, const std::string& after) {
        const size_t last = states_.size() - 1;
        for (size_t i = 1; i <= steps; ++i) {
            const StoryPlaces before = places();
            doc_.changes();
            doc_.undo();
            const std::string what =
                "undoing " + std::to_string(i) + " of " + std::to_string(steps) + " after " + after;
            ASSERT_EQ(state(), states_[last - i]) << what;
            expectChangesCover(before, doc_.changes(), what);
        }
        for (size_t i = steps; i-- > 0;) {
            const StoryPlaces before = places();
            doc_.changes();
            doc_.redo();
            const std::string what =
                "redoing to " + std::to_string(steps - i) + " of " + std::to_string(steps) + " after " + after;
            ASSERT_EQ(state(), states_[last - i]) << what;
            expectChangesCover(before, doc_.changes(), what);
        }
    }

    /// No cell lost its content; and the same text and pages come back from the saved file, read afresh or into the
    /// edited document.
    void expectASoundFile(const std::string& original) {
        const std::string body = toShort(bodyXml(*doc_));
        for (const char* fault : kCellFaults)
            if (original.find(fault) == std::string::npos) {
                EXPECT_EQ(body.find(fault), std::string::npos) << fault;
            }
        doc_->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
        doc_->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
        {
            // Opening a file brings its fields up to date, but for those of the pages; so do they here, to compare.
            const CVerrouEcritureDocument lock(doc_);
            const CDrapeauxThread outsideHistory(EDrapeauThread::SansAnnulation);
            ServicesDocument().metAJourChamps(*doc_, ~uint32_t{kChampsDeMiseEnPage}, true);
        }
        const std::string text = doc_.text();
        CXBuffer bytes;
        CXError error;
        ASSERT_TRUE(doc_->bEnregistreTampon(bytes, error)) << sVersUTF8(error.sGetMessage());
        const Edited again(bytes);
        EXPECT_EQ(again.text(), text);
        // The same content gives the same pages, whether laid out after its edits or afresh.
        again->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
        again->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
        EXPECT_EQ(again->piGetPages()->nGetNombrePages(), doc_->piGetPages()->nGetNombrePages());
        ASSERT_TRUE(doc_->bCharge(nullptr, CValeurVM::BufferPartage(bytes), {}, EModeOuverture::Lecture, 0, error));
        EXPECT_EQ(doc_.text(), text);
    }

    Edited& doc_;
    Dice dice_;
    const Sources sources_;
    std::vector<const EditKind*> drawn_;
    IDocument& header_ = doc_.header();
    Ref<IDocument> box_;
    std::vector<Ref<CPlageDocument>> ranges_;
    std::vector<State> states_;
};

class RandomEdits : public testing::TestWithParam<uint32_t> {
protected:
    /// Sixty edits of the families' kinds.
    void play(unsigned families) { EditRun(doc, GetParam(), families).play(60); }

    Edited doc{"<p>{one }" + bold("two") + "</p><p>{three}</p>" +
                   table({"<p>{left}</p><p>{more}</p>", "<p>{right}</p>"}) + "<p>{four}</p><p/>",
               withList()};
};

TEST_P(RandomEdits, MatchAPlainString) {
    play(kPlainString);
}

TEST_P(RandomEdits, OfTextAreUndoneAndRedoneExactly) {
    play(kText);
}

TEST_P(RandomEdits, OfFormatsAndStructureAreUndoneAndRedoneExactly) {
    play(kStructure);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 40u));

uint32_t setting(const char* name, uint32_t otherwise) {
    const char* value = std::getenv(name);
    return value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : otherwise;
}

CXBuffer fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return CXBuffer(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

/// A long run on a real file, which only a caller names: `ZO_SOAK_FILE=a.docx test_editing --gtest_filter=*File*`,
/// with ZO_SOAK_SEED (1) and ZO_SOAK_EDITS (220). Every kind of edit but the plain string's, whose model knows no
/// fields, objects or sections.
TEST(RandomEditsOfAFile, AreUndoneRedoneLaidOutAndSaved) {
    const char* path = std::getenv("ZO_SOAK_FILE");
    if (!path) GTEST_SKIP() << "no file";
    Edited doc(fileBytes(path));
    EditRun(doc, setting("ZO_SOAK_SEED", 1), kText | kStructure).play(setting("ZO_SOAK_EDITS", 220));
}

}  // namespace
}  // namespace zo::test
