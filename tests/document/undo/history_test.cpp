// tests/document/undo/history_test.cpp: recording, merging, grouping, and commands that are undone and redone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "document/editing/replace_command.h"
#include "document/formats/style_sheet.h"
#include "document/guarded_document.h"
#include "document/objects/document_vm.h"
#include "document/objects/properties_object.h"
#include "document/rich_text_interface.h"
#include "document/stories/header_commands.h"
#include "document/undo/property_command.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/fake_pages.h"

namespace zo::test {
namespace {

/// Appends letters to a string; merges with the next until it is closed.
class Typing final : public CCommandeEdition {
public:
    Typing(IDocument& story, std::string& text, std::string letters)
        : CCommandeEdition(story), text_(text), letters_(std::move(letters)) {}

private:
    bool Applique() override {
        Garde([&text = text_, size = text_.size()] { text.resize(size); });
        text_ += letters_;
        if (letters_ == "half") {
            // Memory runs out partway, and again for the undo.
            bDefaitApresEchec(*CreeRestauration([] { throw std::bad_alloc(); }));
            throw std::bad_alloc();
        }
        return letters_ != "refused";
    }
    uint32_t nGetGenreFusion() const override { return 2; }
    bool bFusionne(IActionAnnulable& next) override {
        if (closed_) return false;
        letters_ += static_cast<Typing&>(next).letters_;
        Absorbe(static_cast<Typing&>(next));
        return true;
    }
    void FermeFusion() override { closed_ = true; }

    std::string& text_;
    std::string letters_;
    bool closed_ = false;
};

struct History : testing::Test {
    bool type(const char* letters) { return bEnregistre<Typing>(doc, text, letters); }
    std::pair<size_t, size_t> counts() const {
        return {doc.history().nGetNbAnnulations(), doc.history().nGetNbRetablissements()};
    }
    using Counts = std::pair<size_t, size_t>;

    std::string text;
    int told = 0;
    Document doc{"<p>{z}</p>"};
    CAbonnement onState = doc->Centre().etatAnnulation.Abonne([this] { ++told; });
};

TEST_F(History, MergesUntilTheLastActionIsClosed) {
    type("a"), type("b");
    doc.history().FigeDerniereAction();
    type("c");
    EXPECT_EQ(counts(), Counts(2, 0));
    doc.undo(), doc.undo(), doc.undo();
    EXPECT_EQ(text, "");
    doc.redo();
    EXPECT_EQ(text, "ab");
    type("d");
    EXPECT_EQ(counts(), Counts(2, 0));
    doc.redo();
    EXPECT_EQ(told, 7);
}

// A step of another kind closes the last one, and so does a group, even one of steps that would merge: typing after
// that step's undo starts a step of its own. A group that ends empty is no step, and closes nothing.
TEST_F(History, AStepOfAnotherKindClosesTheLastOne) {
    const struct {
        const char* what;
        std::function<void()> step;
        Counts after;
        std::string undone;
    } cases[] = {
        {"another kind", [&] { prependParagraph(doc, u"p"); }, Counts(2, 0), "a"},
        {"a group",
         [&] {
             const CPorteeGroupe group(doc);
             type("x");
         },
         Counts(2, 0), "a"},
        {"an empty group", [&] { const CPorteeGroupe group(doc); }, Counts(1, 0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.history().Vide(false);
        text.clear();
        type("a");
        c.step();
        if (doc.history().nGetNbAnnulations() > 1) doc.undo();
        type("b");
        EXPECT_EQ(counts(), c.after);
        doc.undo();
        EXPECT_EQ(text, c.undone);
    }
}

TEST_F(History, ACommandThatGivesUpLeavesNoTrace) {
    EXPECT_FALSE(type("refused"));
    EXPECT_EQ(text, "");
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_EQ(told + doc->nGetEtatModification(), 0);
}

TEST_F(History, OnlyTheOutermostGroupWithContentIsAStep) {
    type("a");
    doc.undo();
    told = 0;
    { const CPorteeGroupe empty(doc); }
    EXPECT_EQ(counts(), Counts(0, 1));
    {
        const CPorteeGroupe outer(doc);
        type("b");
        {
            const CPorteeGroupe inner(doc);
            type("c");
        }
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(counts(), Counts(1, 0));
    EXPECT_EQ(told, 1);

    doc.history().DebutGroupe();
    type("d");
    doc.undo();
    doc.history().FinGroupe();
    EXPECT_EQ(text, "bc");
    EXPECT_EQ(counts(), Counts(1, 1));

    doc.history().DebutGroupe();
    type("e");
    told = 0;
    doc.redo();
    doc.history().FinGroupe();
    EXPECT_EQ(text, "bce");
    EXPECT_EQ(counts(), Counts(2, 0));
    EXPECT_EQ(told, 1);
}

TEST_F(History, AGroupThatAnExceptionLeavesTakesBackItsOwnSteps) {
    type("a");
    doc.undo();
    told = 0;
    const auto failing = [&](const char* letters) {
        const CPorteeGroupe group(doc);
        type(letters), type(letters);
        throw std::runtime_error("refused halfway");
    };
    EXPECT_THROW(failing("b"), std::runtime_error);
    EXPECT_EQ(text, "");
    EXPECT_EQ(counts(), Counts(0, 1)) << "nothing is left of it, and what there was to redo stays";
    EXPECT_EQ(told + doc->nGetEtatModification(), 0);

    // Inside another group, the steps before it and after it are the outer group's one step.
    {
        const CPorteeGroupe outer(doc);
        type("c");
        EXPECT_THROW(failing("d"), std::runtime_error);
        EXPECT_EQ(text, "c");
        type("e");
    }
    EXPECT_EQ(text, "ce");
    EXPECT_EQ(counts(), Counts(1, 0));
    doc.undo();
    EXPECT_EQ(text, "");
    doc.redo();
    EXPECT_EQ(text, "ce");

    // An inner group that ended well is the outer group's, and goes with it.
    const auto outerFails = [&] {
        const CPorteeGroupe outer(doc);
        type("f");
        {
            const CPorteeGroupe inner(doc);
            type("g");
        }
        throw std::runtime_error("refused halfway");
    };
    EXPECT_THROW(outerFails(), std::runtime_error);
    EXPECT_EQ(text, "ce");
    EXPECT_EQ(counts(), Counts(1, 0));
}

TEST_F(History, AFailedGroupLeavesWhatThereWasToRedo) {
    type("a");
    doc.undo();
    const auto failing = [&] {
        const CPorteeGroupe group(doc);
        type("b");
        {
            // As the layout rewrites page numbers while the operation goes on.
            const CPorteeSuiteDerniereEtape follows;
            const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
            type("p");
        }
        throw std::runtime_error("refused halfway");
    };
    EXPECT_THROW(failing(), std::runtime_error);
    EXPECT_EQ(text, "");
    EXPECT_EQ(counts(), Counts(0, 1));
    doc.redo();
    EXPECT_EQ(text, "a");
    doc.undo();
    EXPECT_EQ(text, "") << "the step to redo holds nothing of the failed group";
}

/// Page numbers that the layout rewrites follow from the last step, and go with it: a scope that fails takes back its
/// own steps and what followed them, but keeps what followed the steps taken before it began.
TEST_F(History, AFailedScopeKeepsWhatFollowedTheStepsBeforeIt) {
    const auto rewrite = [&](const char* numbers) {
        const CPorteeSuiteDerniereEtape follows;
        const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
        type(numbers);
    };
    const struct {
        const char* what;
        std::vector<std::string> inside;  ///< "#" for a rewrite.
        const char* left;
    } cases[] = {
        {"before its first step", {"#", "b"}, "a#"},
        {"after its first step", {"b", "#"}, "a"},
        {"with no step of its own", {"#"}, "a#"},
    };
    for (const auto& c : cases) {
        text.clear();
        doc.history().Vide(false);
        {
            const CPorteeGroupe outer(doc);
            type("a");
            const auto failing = [&] {
                const CPorteeGroupe inner(doc);
                for (const std::string& step : c.inside) step == "#" ? rewrite("#") : (void)type(step.c_str());
                throw std::runtime_error("refused halfway");
            };
            EXPECT_THROW(failing(), std::runtime_error) << c.what;
            EXPECT_EQ(text, c.left) << c.what;
        }
        EXPECT_EQ(counts(), Counts(1, 0)) << c.what;
        doc.undo();
        EXPECT_EQ(text, "") << c.what;
        doc.redo();
        EXPECT_EQ(text, c.left) << c.what;
    }
}

/// Page numbers that the layout rewrites while a group is open but holds no step yet follow from the steps before it:
/// the group ends empty and leaves no step, and what there was to undo or redo stays whole.
TEST_F(History, WhatFollowsTheLastStepPassesAGroupThatHoldsNoStep) {
    const auto rewrittenInAnEmptyGroup = [&] {
        const CPorteeGroupe group(doc);
        const CPorteeSuiteDerniereEtape follows;
        const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
        type("p");
    };
    type("a");
    rewrittenInAnEmptyGroup();
    EXPECT_EQ(text, "ap");
    EXPECT_EQ(counts(), Counts(1, 0));
    doc.undo();
    EXPECT_EQ(text, "");
    EXPECT_EQ(counts(), Counts(0, 1));

    rewrittenInAnEmptyGroup();
    EXPECT_EQ(counts(), Counts(0, 1)) << "the step to redo is kept";
    doc.redo();
    EXPECT_EQ(text, "ap");
}

/// Without memory to finish an edit or to undo it, a change is left that no step holds: the document is still to save.
TEST_F(History, AChangeMadeInPartIsStillToSave) {
    for (const bool withSteps : {false, true}) {
        if (withSteps) type("a");
        doc.history().MarqueEnregistre();
        EXPECT_THROW(type("half"), std::bad_alloc);
        EXPECT_EQ(counts(), Counts(0, 0));
        EXPECT_EQ(doc->nGetEtatModification(), 1u) << (withSteps ? "with steps to drop" : "with none");
    }
}

/// A change outside the history, inside the failing scope, drops the steps before it: those that follow it are still
/// the scope's own, and go, while the document stays changed.
TEST_F(History, AFailedGroupThatWasEmptiedTakesBackTheStepsThatFollowed) {
    const auto emptied = [&] {
        const CPorteeGroupe inner(doc);
        bExecuteHorsHistorique<Typing>(doc, text, "b");
        type("c"), type("d");
        throw std::runtime_error("refused halfway");
    };
    const auto failing = [&] {
        const CPorteeGroupe inner(doc);
        type("e");
        throw std::runtime_error("refused halfway");
    };
    {
        const CPorteeGroupe outer(doc);
        type("a");
        EXPECT_THROW(emptied(), std::runtime_error);
        EXPECT_EQ(text, "ab");
        EXPECT_THROW(failing(), std::runtime_error);
    }
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_EQ(doc->nGetEtatModification(), 1u) << "the change outside the history is still to save";
}

/// An edit whose own undo has run out of memory too has left content that the steps before it do not fit.
TEST_F(History, AFailedGroupDropsTheStepsThatAnInterruptedUndoLeftBehind) {
    const auto failing = [&] {
        const CPorteeGroupe group(doc);
        type("a"), type("b");
        text += "x";
        bDefaitApresEchec(*CreeRestauration([] { throw std::bad_alloc(); }));
        throw std::bad_alloc();
    };
    EXPECT_THROW(failing(), std::bad_alloc);
    EXPECT_EQ(text, "abx");
    EXPECT_EQ(counts(), Counts(0, 0));
    type("c");
    doc.undo();
    EXPECT_EQ(text, "abx") << "the next edit is undone again";
}

TEST_F(History, AGroupReportsEveryChildAndUndoReportsTheOpposite) {
    {
        const CPorteeGroupe group(doc);
        prependParagraph(doc, u"a");
        prependParagraph(doc, u"bcd");
    }
    const CTableauModifications applied = doc.changes();
    IDocument* body = doc.get();
    using enum ENatureModification;
    EXPECT_EQ(applied, (CTableauModifications{{body, 0, 0, 2, Insertion}, {body, 0, 0, 4, Insertion}}));
    doc.undo();
    EXPECT_EQ(doc.changes(), (CTableauModifications{{body, 0, 4, -4, Remplacement}, {body, 0, 2, -2, Remplacement}}));
    doc.redo();
    EXPECT_EQ(doc.changes(), applied);
    EXPECT_EQ(textOf(doc), "bcd\na\nz\n");
}

TEST_F(History, AFailedGroupReportsTheOppositeOfItsSteps) {
    const auto failing = [&] {
        const CPorteeGroupe group(doc);
        prependParagraph(doc, u"a");
        prependParagraph(doc, u"bcd");
        throw std::runtime_error("refused halfway");
    };
    EXPECT_THROW(failing(), std::runtime_error);
    IDocument* body = doc.get();
    using enum ENatureModification;
    EXPECT_EQ(doc.changes(), (CTableauModifications{{body, 0, 0, 2, Insertion},
                                                    {body, 0, 0, 4, Insertion},
                                                    {body, 0, 4, -4, Remplacement},
                                                    {body, 0, 2, -2, Remplacement}}));
    EXPECT_EQ(textOf(doc), "z\n");
}

TEST_F(History, UnrecordedActionsAreStillReported) {
    const CDrapeauxThread unrecorded(EDrapeauThread::SansAnnulation);
    const CPorteeGroupe group(doc);
    prependParagraph(doc, u"a");
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_EQ(doc.changes().size(), 1);
}

// The buttons are told of an action that is not recorded, and of a history emptied only when that is asked.
TEST_F(History, TellsTheButtonsOfEachChangeOfItsState) {
    type("a"), type("b");
    doc.history().FigeDerniereAction();
    type("c");
    doc.undo();
    told = 0;
    {
        const CDrapeauxThread unrecorded(EDrapeauThread::SansAnnulation);
        type("x");
    }
    EXPECT_EQ(counts(), Counts(1, 1));
    EXPECT_EQ(told, 1);
    doc.history().Vide(false);
    EXPECT_EQ(told, 1);
    type("d");
    told = 0;
    doc.history().Vide(true);
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(doc->nGetEtatModification(), 0u);
}

TEST_F(History, AnActionOutsideTheHistoryDropsItsStepsAndKeepsAGroupOpen) {
    type("a");
    doc.history().FigeDerniereAction();
    type("b");
    doc.undo();
    told = 0;
    EXPECT_TRUE(bExecuteHorsHistorique<Typing>(doc, text, "c"));
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_GE(told, 1) << "the buttons follow the history";
    EXPECT_EQ(doc->nGetEtatModification(), 1u) << "the document is still changed";
    doc.undo(), doc.redo();
    EXPECT_EQ(text, "ac");

    // One that does nothing leaves the history as it was; in a group, what follows is still one step.
    type("d");
    EXPECT_FALSE(bExecuteHorsHistorique<Typing>(doc, text, "refused"));
    EXPECT_EQ(counts(), Counts(1, 0));
    {
        const CPorteeGroupe group(doc);
        type("e");
        bExecuteHorsHistorique<Typing>(doc, text, "f");
        type("g"), type("h");
    }
    EXPECT_EQ(counts(), Counts(1, 0));
    doc.undo();
    EXPECT_EQ(text, "acdef");
}

/// A change outside the history drops the steps before the document is let go: an undo made by one who hears of the
/// history, as by another thread, finds none to replay on what the change has moved. A change that follows the last
/// step, as a field's update does, is told of as it is joined to that step.
TEST_F(History, AChangeOutsideTheHistoryDropsItsStepsBeforeTheDocumentIsFree) {
    type("a");
    doc.history().FigeDerniereAction();
    std::vector<size_t> heard;
    const CAbonnement listening = doc->Centre().etatAnnulation.Abonne([&] {
        heard.push_back(doc.history().nGetNbAnnulations());
        doc.undo();
    });
    {
        const CPorteeSuiteDerniereEtape following;
        EXPECT_TRUE(bExecuteHorsHistorique<Typing>(doc, text, "b"));
    }
    EXPECT_THAT(heard, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(0u)));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(counts(), Counts(0, 0));
}

// Those who follow the history are told once the document's lock is let go: another thread may then read it.
TEST_F(History, TellsItsStateOnceTheDocumentIsFree) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a step", [&] { type("a"); }},
        {"a document property",
         [&] {
             EXPECT_TRUE(
                 pclCreeAttache<CDocProprieteVM>(doc.get())->bSetTexte(EProprieteDocument::Titre, CXString(u"New")));
         }},
        {"a document setting, which its member records under the lock",
         [&] {
             CXError error;
             Cree<CDocumentVM>(Ref<CDocument>(doc.get()))->SetPagesPairesImpaires(true, error);
             EXPECT_FALSE(error.bEnErreur());
         }},
        {"a property that the host sets in the package",
         [&] {
             pclGardeDocument(Ref(doc.get()))
                 ->pclGetPaquet()
                 ->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"Host"));
         }},
        {"a setting that the host writes in the package, which drops the steps before",
         [&] {
             ASSERT_GT(doc.history().nGetNbAnnulations(), 0u);
             pclGardeDocument(Ref(doc.get()))->pclGetPaquet()->SetCouleurFond(0x445566u);
         }},
        {"a step that a writer makes under its lock",
         [&] {
             const CVerrouEcritureDocument writing(doc.get());
             type("b");
         }},
        {"a selection that a writer moves under its lock",
         [&] {
             const CVerrouEcritureDocument writing(doc.get());
             doc->pclGetSuiviSelection()->Place(doc->pclGetSuiviSelection()->nGetDebut() == 0 ? 1 : 0);
         }},
        {"a group that ends under the writer's lock",
         [&] {
             const CVerrouEcritureDocument writing(doc.get());
             const CVerrouEcritureDocument again(doc.get());
             const CPorteeGroupe group(doc.get());
             type("c");
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        std::thread reader;
        std::atomic<bool> bRead = false;
        bool bReadWhileTold = false;
        const CAbonnement listening = doc->Centre().etatAnnulation.Abonne([&] {
            if (reader.joinable()) return;
            reader = std::thread([&] {
                const CVerrouLectureDocument reading(doc.get());
                bRead = true;
            });
            for (int i = 0; i < 2000 && !bRead; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bReadWhileTold = bRead;
        });
        c.change();
        ASSERT_TRUE(reader.joinable());
        reader.join();
        EXPECT_TRUE(bReadWhileTold);
    }
}

// However many steps a writer makes under its lock, the state is told once, when the writer lets the document go.
TEST_F(History, TellsItsStateOnceTheWriterLetsGo) {
    {
        const CVerrouEcritureDocument writing(doc.get());
        type("a");
        doc.history().FigeDerniereAction();
        type("b");
        doc.undo();
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(text, "a");
    type("c");
    EXPECT_EQ(told, 2);
}

// A listener that fails to hear the state keeps none after it from hearing; the step is made all the same. Told at
// once, the failure is the caller's; told as the writer lets the document go, it is no one's.
TEST_F(History, AListenerThatThrowsStopsNoOther) {
    int heard = 0;
    const CAbonnement failing = doc->Centre().etatAnnulation.Abonne([] { throw std::runtime_error("listener"); });
    const CAbonnement after = doc->Centre().etatAnnulation.Abonne([&] { ++heard; });
    {
        const CVerrouEcritureDocument writing(doc.get());
        type("a");
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(heard, 1);
    doc.history().FigeDerniereAction();
    EXPECT_THROW(type("b"), std::runtime_error);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(counts(), Counts(2, 0));
}

TEST_F(History, TheModifiedTagLeadsBackToTheSavedState) {
    prependParagraph(doc, u"a");
    doc.history().MarqueEnregistre();
    prependParagraph(doc, u"b");
    std::string tags;
    for (const auto step : {&Document::undo, &Document::undo, &Document::redo, &Document::redo}) {
        (doc.*step)();
        tags += std::to_string(doc->nGetEtatModification());
    }
    EXPECT_EQ(tags, "0101");

    // Typing that goes on after a save is a step of its own, whose undo leads back to what was saved; the step before
    // the save leads to a state that no file holds. So it goes when the host saves by itself and clears the tag.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"a save", [&] { doc.history().MarqueEnregistre(); }},
        {"the host's save", [&] { doc->SetEtatModification(0); }},
    };
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        doc.history().FigeDerniereAction();
        const std::string before = text;
        type("c");
        save();
        type("d");
        doc.undo();
        EXPECT_EQ(text, before + "c");
        EXPECT_EQ(doc->nGetEtatModification(), 0u);
        doc.undo();
        EXPECT_EQ(text, before);
        EXPECT_EQ(doc->nGetEtatModification(), 1u);
        doc.redo(), doc.redo();
        EXPECT_EQ(text, before + "cd");
        EXPECT_EQ(doc->nGetEtatModification(), 1u);
    }
}

TEST_F(History, APropertyFindsTheSuccessorOfItsElement) {
    prependParagraph(doc, u"a");
    const auto write = EcritureSur(doc.nth<CElementW_t>(), [](CElementW_t& t) { return t.pclSetTexte(u"b"); });
    bEnregistre<CCommandePropriete>(doc.get(), STPorteePropriete::Plage(0, 1), write);
    doc.undo(), doc.undo(), doc.redo(), doc.redo();
    EXPECT_EQ(textOf(doc), "b\nz\n");
}

TEST_F(History, ASectionPropertyAsksForFieldsBothWays) {
    const FakePages& pages = FakePages::of(*doc);
    auto& section = doc.nth<CElementW_sectPr>();
    bEnregistre<CCommandePropriete>(doc.get(), STPorteePropriete::Section(true),
                                    EcritureSur(section, &CElementW_sectPr::nGetTypeDebut,
                                                &CElementW_sectPr::SetTypeDebut, EDebutSection::Continu));
    EXPECT_EQ(section.nGetTypeDebut(), EDebutSection::Continu);
    EXPECT_EQ(doc.changes().at(0).nature, ENatureModification::ToutLeDocument);
    doc.undo();
    EXPECT_EQ(section.nGetTypeDebut(), EDebutSection::PageSuivante);
    EXPECT_EQ(pages.fieldRequests.size(), 2);
}

TEST_F(History, EditsOfATextBoxFollowItThroughRedo) {
    const Story model(textBoxParagraph("{in}"));
    bEnregistre<PrependBlock>(doc, [&] { return model.nth<CElementW_p>().pclClone(nullptr); });
    const auto box = [&]() -> IDocument& { return *doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>()); };
    prependParagraph(box(), u"new");
    doc.undo(), doc.undo(), doc.redo(), doc.redo();
    EXPECT_EQ(textOf(box()), "new\nin\n");
}

// A choice that is not understood leaves the text box of the fallback as the one shown and edited.
TEST(HistoryInAnAlternateContent, APropertyFindsTheSuccessorOfItsElementInTheFallback) {
    Document doc(R"(<p><r><mc:AlternateContent><mc:Choice Requires="future"><drawing/></mc:Choice><mc:Fallback>)"
                 "<pict><v:shape><v:textbox><txbxContent><p>{in}</p></txbxContent></v:textbox></v:shape></pict>"
                 "</mc:Fallback></mc:AlternateContent></r>{x}</p>");
    CElementOOXML* content = nullptr;  // The walks of the document's events pass over the branches.
    VisiteArbre(
        doc.nth<CElementW_body>(),
        [&](CElementOOXML& element) {
            if (element.pclEn<CElementW_txbxContent>()) content = &element;
            return EVisite::Entre;
        },
        true);
    ASSERT_TRUE(content);
    IDocument& box = *doc->piGetPorteurDe(*content->pclEn<CElementW_txbxContent>());
    prependParagraph(box, u"a");
    CElementW_t& t = *content->Enfants()[0]->Enfants()[0]->Enfants()[0]->pclEn<CElementW_t>();
    const auto write = EcritureSur(t, [](CElementW_t& text) { return text.pclSetTexte(u"b"); });
    bEnregistre<CCommandePropriete>(&box, STPorteePropriete::Plage(0, 1), write);
    ASSERT_EQ(textOf(box), "b\nin\n");
    doc.undo(), doc.undo(), doc.redo(), doc.redo();
    EXPECT_EQ(textOf(box), "b\nin\n");
}

TEST_F(History, AHeaderKeepsItsContentThroughUndoAndRedo) {
    const auto saved = [&] { return Saved(*doc->pclGetPaquet()).entries.count("word/header1.xml"); };
    prependParagraph(doc.header(), u"top");
    doc.undo(), doc.undo();
    EXPECT_EQ(saved(), 0);
    doc.redo(), doc.redo();
    EXPECT_EQ(textOf(doc.header()), "top\n\n");

    EXPECT_TRUE(ModifieEntetePied(*doc, doc.nth<CElementW_sectPr>(), EGenrePage::Impaire, true, false));
    EXPECT_EQ(saved(), 0);
    doc.undo();
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(textOf(doc.header()), "top\n\n");
}

/// "hello" over a style sheet of one paragraph style, which emptying the sheet drops.
Document helloWithAStyleSheet() {
    return Document("<p>{hello}</p>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  R"(<w:style w:type="paragraph" w:styleId="P"><w:name w:val="Plain"/></w:style>)");
    });
}

/// The host hears of the selection while a step is made, undone or redone, and may ask for another change then: played
/// in the middle of the step, it would move the text that the rest of the step works on.
TEST(HistoryHeardOnTheWay, AChangeAskedForWhileAStepIsPlayedIsRefused) {
    using Asks = void (*)(ITexteRiche&);
    const struct {
        const char* asks;
        Asks ask;
    } asked[] = {
        {"an edit", [](ITexteRiche& text) { text.RemplaceTexte(u"X", 0, 0, 0); }},
        {"an undo", [](ITexteRiche& text) { text.Annule(); }},
        {"a redo", [](ITexteRiche& text) { text.Refait(); }},
    };
    const struct {
        const char* during;
        int undone, redone;
        const char* text;
        std::pair<size_t, size_t> counts;
    } played[] = {
        {"an edit", 0, 0, "Ahe\n", {2, 0}},
        {"an undo", 1, 0, "Ahello\n", {1, 1}},
        {"a redo", 1, 1, "Ahe\n", {2, 0}},
    };
    for (const auto& a : asked) {
        for (const auto& p : played) {
            const std::string what = std::string(a.asks) + " asked for during " + p.during;
            Document doc("<p>{hello}</p>");
            ITexteRiche& text = *doc->piGetTexteRiche();
            doc.selection().Place(5);
            text.RemplaceTexte(u"A", 0, 0, 0);
            text.FigeSaisie();
            int heard = 0;
            bool armed = false;
            const CAbonnement listening = doc->Centre().selection.Abonne([&](CSuiviSelection&) {
                if (!std::exchange(armed, false)) return;
                ++heard;
                a.ask(text);
            });
            armed = p.undone == 0;
            text.RemplaceTexte(u"", 3, 3, 0);
            for (int i = 0; i < p.undone; ++i) {
                armed = i + 1 == p.undone && p.redone == 0;
                doc.undo();
            }
            for (int i = 0; i < p.redone; ++i) {
                armed = i + 1 == p.redone;
                doc.redo();
            }
            armed = false;
            EXPECT_GT(heard, 0) << what;
            EXPECT_EQ(textOf(doc), p.text) << what;
            EXPECT_EQ(std::pair(doc.history().nGetNbAnnulations(), doc.history().nGetNbRetablissements()), p.counts)
                << what;
            while (doc.history().nGetNbAnnulations() > 0) doc.undo();
            EXPECT_EQ(textOf(doc), "hello\n") << what << ": every step still fits the text";
        }
    }
}

/// A change outside the history that the host makes while a step is undone or redone is still to save, even when the
/// step leads back to the state saved.
TEST(HistoryHeardOnTheWay, AChangeOutsideTheHistoryMadeWhileAStepIsPlayedIsStillToSave) {
    using Changes = void (*)(Document&);
    const struct {
        const char* what;
        Changes change;
    } changes[] = {
        {"a document property",
         [](Document& doc) {
             EXPECT_TRUE(
                 pclCreeAttache<CDocProprieteVM>(doc.get())->bSetTexte(EProprieteDocument::Titre, CXString(u"New")));
         }},
        {"the style sheet emptied", [](Document& doc) { VideStyles(doc); }},
    };
    for (const auto& c : changes) {
        for (const bool redo : {false, true}) {
            const std::string what = std::string(c.what) + (redo ? " during a redo" : " during an undo");
            Document doc = helloWithAStyleSheet();
            ITexteRiche& text = *doc->piGetTexteRiche();
            if (!redo) doc.history().MarqueEnregistre();
            text.RemplaceTexte(u"A", 0, 0, 0);
            if (redo) {
                doc.history().MarqueEnregistre();
                doc.undo();
            }
            bool armed = true;
            const CAbonnement listening = doc->Centre().selection.Abonne([&](CSuiviSelection&) {
                if (std::exchange(armed, false)) c.change(doc);
            });
            redo ? doc.redo() : doc.undo();
            EXPECT_FALSE(armed) << what;
            EXPECT_EQ(textOf(doc), redo ? "Ahello\n" : "hello\n") << what;
            EXPECT_NE(doc->nGetEtatModification(), 0u) << what;
        }
    }
}

/// A listener of the changes that records an edit while the changes of a step are posted: those who hear after it
/// would hear of the edit before the step that it follows.
TEST(HistoryHeardOnTheWay, AChangeAskedForWhileAStepIsPostedIsRefused) {
    for (const int played : {0, 1, 2}) {
        Document doc("<p>{hello}</p>");
        ITexteRiche& text = *doc->piGetTexteRiche();
        text.RemplaceTexte(u"", 3, 2, 0);
        if (played == 2) doc.undo();
        bool armed = true;
        bool recorded = false;
        const CAbonnement asking = doc->Centre().modifications.Abonne([&](const CTableauModifications&) {
            if (std::exchange(armed, false)) recorded = bEnregistre<CCommandeRemplacePlage>(*doc.get(), u"X", 0, 0, 0);
        });
        std::vector<int32_t> heard;
        const CAbonnement hearing = doc->Centre().modifications.Abonne([&](const CTableauModifications& liste) {
            for (const STModification& entree : liste) heard.push_back(entree.delta);
        });
        if (played == 0) {
            EXPECT_TRUE(bEnregistre<CCommandeRemplacePlage>(*doc.get(), u"", 0, 1, 0));
        }
        if (played == 1) doc.undo();
        if (played == 2) doc.redo();
        EXPECT_FALSE(recorded) << played;
        EXPECT_EQ(heard, std::vector<int32_t>({played == 0 ? -1 : played == 1 ? 2 : -2})) << played;
    }
}

/// A listener that drops the history while a step is redone (as emptying the style sheet does), and then a redo that
/// runs out of memory and takes itself back whole: there is no history left to put the step back into.
TEST(HistoryHeardOnTheWay, ARedoThatFailsAfterTheHistoryWasDroppedLeavesItDropped) {
    class Forgets final : public CObjetRefCompte<IActionAnnulable> {
    public:
        explicit Forgets(Document& doc) : doc_(doc) {}
        bool nExecute(CTableauModifications&) override { return true; }
        void Annule(CTableauModifications&) override {}
        bool nRefait(CTableauModifications&) override {
            doc_.history().OublieHistorique();
            throw std::bad_alloc();
        }
        bool bDefaiteEntiere() const override { return true; }
        IDocument* piGetHistoire() override { return doc_.get(); }

    private:
        Document& doc_;
    };
    Document doc("<p>{hello}</p>");
    ASSERT_TRUE(bEnregistreAction(Cree<Forgets>(doc)));
    doc.undo();
    ASSERT_EQ(doc.history().nGetNbRetablissements(), 1u);
    EXPECT_THROW(doc.redo(), std::bad_alloc);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
    EXPECT_EQ(doc.history().nGetNbRetablissements(), 0u);
    EXPECT_NE(doc->nGetEtatModification(), 0u);
}

/// The style sheet emptied posts its change outside any step: an edit that a listener asks for then is refused as it is
/// during a step's, which those who hear after it would hear of first.
TEST(HistoryHeardOnTheWay, AChangeAskedForWhileAChangeOutsideTheHistoryIsPostedIsRefused) {
    Document doc = helloWithAStyleSheet();
    bool armed = true;
    bool recorded = false;
    const CAbonnement asking = doc->Centre().modifications.Abonne([&](const CTableauModifications&) {
        if (std::exchange(armed, false)) recorded = bEnregistre<CCommandeRemplacePlage>(*doc.get(), u"X", 0, 0, 0);
    });
    size_t heard = 0;
    const CAbonnement hearing =
        doc->Centre().modifications.Abonne([&](const CTableauModifications& liste) { heard += liste.size(); });
    VideStyles(doc);
    EXPECT_FALSE(armed);
    EXPECT_FALSE(recorded);
    EXPECT_EQ(heard, 1u);
    EXPECT_EQ(textOf(doc), "hello\n");
}

/// The style sheet emptied drops the steps before the document is let go: one who hears of the history then (told of a
/// selection that a listener of the change moved) finds no step to replay, such as a removed style that would come
/// back alone into the emptied sheet.
TEST(HistoryHeardOnTheWay, EmptyingTheStyleSheetDropsTheStepsBeforeTheDocumentIsFree) {
    Document doc("<p>{hello}</p>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  R"(<w:style w:type="paragraph" w:styleId="P"><w:name w:val="Plain"/></w:style>
            <w:style w:type="paragraph" w:styleId="Q"><w:name w:val="Quote"/></w:style>)");
    });
    ASSERT_TRUE(bSupprimeStyleInutilise(doc, u"Q"));
    bool armed = true;
    const CAbonnement moving = doc->Centre().modifications.Abonne([&](const CTableauModifications&) {
        if (std::exchange(armed, false)) doc->pclGetSuiviSelection()->Place(1);
    });
    std::vector<size_t> heard;
    const CAbonnement listening = doc->Centre().etatAnnulation.Abonne([&] {
        heard.push_back(doc.history().nGetNbAnnulations());
        doc.undo();
    });
    VideStyles(doc);
    EXPECT_FALSE(armed);
    EXPECT_THAT(heard, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(0u)));
    EXPECT_EQ(doc->pclGetPaquet()->piGetStyles()->piChercheStyle(u"Q"), nullptr);
    EXPECT_EQ(doc->pclGetPaquet()->piGetStyles()->piChercheStyle(u"P"), nullptr);
}

/// An operation that fails takes back the steps of its group; a listener that drops the history meanwhile (as emptying
/// the style sheet does), or empties it (as the language may), lets go of the group and of the step that is being
/// undone: the undo goes on over a step that is still there, and the history stays dropped.
TEST(HistoryHeardOnTheWay, AGroupTakenBackAfterTheHistoryWasDroppedLeavesItDropped) {
    using Drops = void (*)(Document&);
    const struct {
        const char* what;
        Drops drop;
        bool toSave;
    } drops[] = {
        {"the style sheet emptied", [](Document& doc) { VideStyles(doc); }, true},
        {"the history emptied", [](Document& doc) { doc.history().Vide(true); }, false},
    };
    for (const auto& d : drops) {
        Document doc = helloWithAStyleSheet();
        ITexteRiche& text = *doc->piGetTexteRiche();
        text.RemplaceTexte(u"", 0, 1, 0);
        bool armed = false;
        const CAbonnement listening = doc->Centre().selection.Abonne([&](CSuiviSelection&) {
            if (std::exchange(armed, false)) d.drop(doc);
        });
        {
            CPorteeGroupe outer(doc.get());
            CPorteeGroupe group(doc.get());
            text.RemplaceTexte(u"AB", 0, 0, 0);
            text.RemplaceTexte(u"C", 0, 0, 0);
            armed = true;
            group.Abandonne();
        }
        EXPECT_FALSE(armed) << d.what;
        EXPECT_EQ(textOf(doc), "ABello\n") << d.what << ": the step being undone is, those let go of stay done";
        EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u) << d.what;
        EXPECT_EQ(doc.history().nGetNbRetablissements(), 0u) << d.what;
        EXPECT_EQ(doc.history().pclGetGroupeOuvert(), nullptr) << d.what;
        if (d.toSave) {
            EXPECT_NE(doc->nGetEtatModification(), 0u) << d.what;
        }
        text.RemplaceTexte(u"D", 0, 0, 0);
        EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u) << d.what;
        doc.undo();
        EXPECT_EQ(textOf(doc), "ABello\n") << d.what;
    }
}

}  // namespace
}  // namespace zo::test
