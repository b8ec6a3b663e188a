// document/editing/steps/insertion_point.h: where new content goes at a position, and the steps that put it there.
#pragma once

#include <optional>

#include "document/editing/detached_content.h"
#include "document/editing/edit_options.h"
#include "ooxml/wordml/editing/paragraph_node.h"

namespace zo {

class CElementW_rPr;

/// The bookmark marks that a new text is to stay before where it takes the place of a range's first piece, rather
/// than follow every mark that stands there: those that followed the piece, and the ends of the bookmarks that began
/// before it.
struct STMarquesApres {
    std::vector<const INoeudDocument*> marques;
    std::vector<int32_t> finsDe;

    bool bRetient(const STSegmentTexte& segment) const;
};

/// A place in a paragraph. Each insertion leaves it after what was inserted, and is noted in the journal.
///
/// The result of a field takes nothing: at either of its ends the point moves out of the field, and strictly inside
/// there is no point, unless the options allow it.
class CPointInsertion {
public:
    /// Which side a position at the start of a link belongs to.
    enum class EBordLien { Dehors, Dedans };

    /// After any bookmark marks that stand there, up to the first that `apres` holds back, and after a list label. A
    /// story without paragraph is given one.
    static std::optional<CPointInsertion> Cherche(CJournalEdition& journal, const CRacineHistoire& racine,
                                                  uint32_t position, uint32_t options,
                                                  EBordLien bord = EBordLien::Dehors,
                                                  const STMarquesApres* apres = nullptr);
    /// Where the range of a segment starts.
    static std::optional<CPointInsertion> Dans(CJournalEdition& journal, const STSegmentTexte& segment,
                                               uint32_t options);

    /// That of the first insertion, which need not be the one that was asked for.
    uint32_t nGetPosition() const { return m_nPosition; }
    IParagrapheDocument& Paragraphe() const { return *m_pParagraphe; }
    /// Whether a text inserted here goes on from the characters before it, in their own text.
    bool bSuitUnTexte() const { return m_nDecalage > 0 && pclTexte() && !m_pFormat; }

    /// Texts go into the run that the point touches. From now on, they have these properties instead.
    void ImposeFormat(const CElementW_rPr& proprietes) { m_pFormat = &proprietes; }
    /// Moves out of the link that it is in: before it when it is at its start, else after it.
    void SortDuLien();
    /// The same out of what a paragraph's split would not cut around it (`bScinde`): a link, a simple field, a content
    /// control. A text that ends a paragraph there would otherwise have its break fall beside that, and the characters
    /// that it put inside before the break would follow it.
    void SortDeLInsecable();

    bool bInsereTexte(std::u16string_view texte);
    bool bInsereRun(EContenuRun contenu);
    bool bInsereContenu(const CContenuDetache& contenu);
    /// Ends the paragraph here. The point goes to the start of the new one.
    bool bScinde();
    /// Whether a paragraph has ended elsewhere than at the point: beside the link, simple field or text box that holds
    /// it, which is not cut.
    bool bAScindeACote() const { return m_bScindeACote; }

private:
    CPointInsertion(CJournalEdition& journal, IParagrapheDocument& paragraphe, INoeudDocument* noeud, uint32_t decalage,
                    uint32_t position)
        : m_pJournal(&journal),
          m_pParagraphe(&paragraphe),
          m_pNoeud(noeud),
          m_nDecalage(decalage),
          m_nPosition(position) {}

    static std::optional<CPointInsertion> EntreLesRuns(CJournalEdition& journal, const CRacineHistoire& racine,
                                                       uint32_t position);
    bool bSortDuChamp(const STSegmentTexte& segment);
    void Contourne(CElementOOXML& englobant);
    void VaACote(INoeudDocument& noeud, EVoisinage cote);
    CElementW_t* pclTexte() const;
    /// Splits the text that the point is inside, and answers on which side of its node the point then is.
    EVoisinage Ouvre();

    CJournalEdition* m_pJournal;
    IParagrapheDocument* m_pParagraphe;
    /// Null for all that the paragraph holds.
    INoeudDocument* m_pNoeud;
    /// In a text, the characters before the point. For any other node, 0 before it and 1 after.
    uint32_t m_nDecalage;
    uint32_t m_nPosition;
    const CElementW_rPr* m_pFormat = nullptr;
    bool m_bScindeACote = false;
};

/// Replaces some characters of a text. The record keeps only those.
void RemplaceCaracteres(CJournalEdition& journal, CElementW_t& element, size_t debut, size_t longueur,
                        std::u16string_view texte);

/// Has a paragraph build a content on one side of a node. Null when that is refused.
INoeudDocument* pclConstruitContenu(CJournalEdition& journal, IParagrapheDocument& paragraphe, INoeudDocument* noeud,
                                    EVoisinage cote, const CContenuDetache& contenu);

/// Whether a segment is a piece of its paragraph, or its mark: not an instruction, nor a bookmark mark between blocks.
bool bEstDansSonParagraphe(const STSegmentTexte& segment);

}  // namespace zo
