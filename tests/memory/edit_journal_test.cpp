// tests/memory/edit_journal_test.cpp: a step of an edit that memory runs out for loses nothing that its undo cannot
// put back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ooxml/tree/visitors.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

/// The content of the runs, whichever runs hold it.
std::string contentOf(CElementOOXML& paragraph) {
    struct Collector final : IVisiteurDOM {
        EVisite nVisite(CElementOOXML& element) override {
            if (const auto* text = element.pclEn<CElementW_t>()) {
                content += sVersUTF8(text->GetTexte().Vue());
            } else if (!element.pclEn<CElementW_r>() && element.nGetTypeElement() != ETypeElement::W_p) {
                content += '[' + std::string(element.pszGetNom()) + ']';
            }
            return EVisite::Entre;
        }
        std::string content;
    } collector;
    paragraph.vnAccepteVisiteur(collector);
    return collector.content;
}

struct Paragraph {
    Paragraph() {
        CXError error;
        EXPECT_TRUE(document->bAnalyseTexte(
            R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>)"
            R"(<w:r><w:t>ab</w:t><w:tab/><w:t>cd</w:t><w:br/></w:r><w:r><w:t>ef</w:t></w:r></w:p></w:body></w:document>)",
            error));
    }
    CElementW_p& p() const { return *document->pclGetCorps()->pclChercheEnfant<CElementW_p>(); }
    CElementW_r& run(size_t index) const { return *p().ListeEnfantsParType<CElementW_r>().at(index); }

    Ref<CPartieDocx_document> document = Cree<CPartieDocx_document>();
};

TEST(EditJournal, UndoesWhateverAStepDidBeforeMemoryRanOut) {
    using Step = void (*)(CJournalEdition&, const Paragraph&);
    const std::pair<const char*, Step> steps[] = {
        {"removal",
         [](CJournalEdition& journal, const Paragraph& paragraph) { journal.Retire(paragraph.run(0).Enfant(1)); }},
        {"move",
         [](CJournalEdition& journal, const Paragraph& paragraph) {
             journal.Deplace(paragraph.run(0).Enfant(1), STPlace::EnFin(paragraph.run(1)));
         }},
        {"move of children",
         [](CJournalEdition& journal, const Paragraph& paragraph) {
             journal.DeplaceEnfants(paragraph.run(0), 1, paragraph.run(1));
         }},
    };
    for (const auto& [name, step] : steps) {
        std::optional<Paragraph> paragraph(std::in_place);
        const std::string before = contentOf(paragraph->p());
        ASSERT_EQ(before, "ab[tab]cd[br]ef");
        std::optional<CJournalEdition> journal(std::in_place);
        const size_t refused = failEachAllocationInTurn([&] { step(*journal, *paragraph); },
                                                        [&] {
                                                            if (const auto record = journal->pclRestauration()) {
                                                                record->Restaure();
                                                            }
                                                            EXPECT_EQ(contentOf(paragraph->p()), before) << name;
                                                            paragraph.emplace();
                                                            journal.emplace();
                                                        });
        EXPECT_GT(refused, 0u) << name;
    }
}

// A text that a copy shares takes a block of its own as its characters are replaced, as the undo of typing does once
// the typed text was copied: when memory runs out for the block, the text is left as it was, not cut short.
TEST(EditJournal, ReplacesTheCharactersOfASharedTextWholeOrNotAtAll) {
    const std::u16string before = u"abcdef";
    const std::u16string inserted(40, u'x');  // More than the room that the rest of the text leaves.
    std::unique_ptr<CElementW_t> text;
    CXString copy;
    expectOldOrNewAfterEachFailure(
        [&] {
            text = std::make_unique<CElementW_t>(CXString(before));
            copy = text->GetTexte();
        },
        [&] { text->RemplaceCaracteres(2, 1, inserted); }, [&] { return std::u16string(text->GetTexte().Vue()); },
        before, u"ab" + inserted + u"def");
    EXPECT_EQ(copy.Vue(), before);
}

}  // namespace
}  // namespace zo::test
