// document/editing/replace_command.h: the command through which text enters and leaves a story.
#pragma once

#include "document/editing/steps/insertion_point.h"
#include "document/undo/command.h"
#include "ooxml/wordml/formatting/character_format_value.h"

namespace zo {

/// An insertion replaces an empty range, and a removal replaces a range by nothing. Letters typed one after another are
/// one step of the history, and so are digits.
class CCommandeRemplacePlage final : public CCommandeEdition {
public:
    /// A negative length counts backwards. With a format, what is inserted takes it, and so do the keystrokes that
    /// this command absorbs: a format chosen on the caret and the word typed after it are one step.
    CCommandeRemplacePlage(IDocument& histoire, std::u16string_view texte, uint32_t debut, int32_t longueur,
                           uint32_t options, std::optional<CMiseEnFormeCaractere> format = std::nullopt);

    /// Where the last application put the text.
    STEtendue Insere() const { return m_insere; }

    uint32_t nGetGenreFusion() const override { return kGenreFusion; }
    bool bFusionne(IActionAnnulable& suivante) override;
    void FermeFusion() override { m_bFusionnable = false; }

private:
    static constexpr uint32_t kGenreFusion = 2;

    /// The paragraph where a range starts, with its label, and the paragraph with a label that starts where it ends.
    /// Joining two paragraphs gives the first the properties of one of them: it may gain a label or lose its own, and
    /// the label of the next one may go.
    struct STEtiquettesAuxBords {
        const CElementW_p* tete = nullptr;
        uint32_t debutTete = 0;
        bool bTeteNumerotee = false;
        const CElementW_p* suivant = nullptr;
        uint32_t debutSuivant = 0;

        /// The label that the first paragraph has gained since, 1, or lost, -1.
        int32_t nEtiquetteTete() const;
        /// Whether the paragraph that started at `fin` has joined the first, and its label has gone with it.
        bool bSuivantPris(uint32_t fin) const;
    };

    bool Applique() override;
    STEtiquettesAuxBords EtiquettesAuxBords(STEtendue etendue);
    bool bRemplace(CJournalEdition& journal, STEtendue& etendue, const STEtiquettesAuxBords& etiquettes);
    bool bInsere(std::optional<CPointInsertion> point);
    std::optional<CPointInsertion> Point(CJournalEdition& journal, uint32_t position,
                                         const STMarquesApres* apres = nullptr);
    void ReinitialiseSiVide(CJournalEdition& journal);

    std::u16string m_sTexte;
    const STEtendue m_etendue;
    const uint32_t m_nOptions;
    const std::optional<CMiseEnFormeCaractere> m_format;
    STEtendue m_insere;
    /// What the last application changed beyond its range, in the positions before it; often empty.
    STEtendue m_touche;
    /// The last application ended a paragraph elsewhere than where it put its text.
    bool m_bScindeACote = false;
    /// The last application typed on in the text before it. A keystroke joins a step only then, or redo would put it
    /// elsewhere.
    bool m_bSuitUnTexte = false;
    bool m_bFusionnable = true;
};

/// The options of a replacement of what `segments` cover, as a range walks them: a span that is just what a bookmark
/// holds keeps the bookmarks that it holds, so that the text written over it, through the range or as an occurrence
/// of a search, stays in that bookmark, rather than taking it away.
uint32_t nOptionsRemplacementDe(std::span<const STSegmentTexte> segments);

}  // namespace zo
