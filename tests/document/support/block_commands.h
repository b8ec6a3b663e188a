// tests/document/support/block_commands.h: the least commands that change a story, for the tests of what runs them.
#pragma once

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "tests/document/support/document_fixture.h"

namespace zo::test {

/// Puts a block before the first of a story.
class PrependBlock final : public CCommandeEdition {
public:
    PrependBlock(IDocument& story, std::function<ElementPossede()> make)
        : CCommandeEdition(story), make_(std::move(make)) {}

private:
    bool Applique() override {
        IConteneurHistoire& story = *Histoire().piGetRacineHistoire();
        CJournalEdition journal;
        const CElementOOXML& block = journal.Insere({&story.Blocs(), story.BlocA(0).indice}, make_());
        Garde(journal.pclRestauration());
        SignaleTexte(0, 0, static_cast<int32_t>(block.nGetLongueur()));
        return true;
    }

    std::function<ElementPossede()> make_;
};

/// Takes out the block of a story that holds a position.
class RemoveBlock final : public CCommandeEdition {
public:
    RemoveBlock(IDocument& story, uint32_t position) : CCommandeEdition(story), position_(position) {}

private:
    bool Applique() override {
        IConteneurHistoire& story = *Histoire().piGetRacineHistoire();
        const size_t index = story.BlocA(position_).indice;
        CElementOOXML& block = story.Blocs().Enfant(index);
        const uint32_t start = story.nDebutDuBloc(index), length = block.nGetLongueur();
        CJournalEdition journal;
        journal.Retire(block);
        Garde(journal.pclRestauration());
        SignaleTexte(start, length, -static_cast<int32_t>(length));
        return true;
    }

    const uint32_t position_;
};

inline bool prependParagraph(IDocument& story, std::u16string text) {
    return bEnregistre<PrependBlock>(story, [text] {
        auto paragraph = std::make_unique<CElementW_p>();
        paragraph->AjouteEnFin(std::make_unique<CElementW_r>()).AjouteEnFin(std::make_unique<CElementW_t>(text));
        return paragraph;
    });
}

/// A paragraph that holds a text box, in which there is a paragraph with these runs.
inline std::string textBoxParagraph(const std::string& runs) {
    return "<p><r><drawing><wp:inline><a:graphic><a:graphicData><wps:wsp><wps:txbx><txbxContent><p>" + runs +
           "</p></txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></drawing></r></p>";
}

}  // namespace zo::test
