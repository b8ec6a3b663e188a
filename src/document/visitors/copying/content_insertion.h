// document/visitors/copying/content_insertion.h: turns content to be pasted into one edit for each of its blocks.
#pragma once

#include "document/visitors/copying/insertion_names.h"
#include "ooxml/wordml/editing/edit_result.h"

namespace zo {

/// A paragraph or a table on its way in.
struct STBlocAInserer {
    const CElementOOXML& source;
    ElementPossede copie;  ///< Adjusted to the destination, but for its relationships, styles and lists.
    CElementOOXML& ancre;  ///< The block that it follows.
    uint32_t position = 0;
    /// It has come in with its table already, and is only shown for what it refers to.
    bool bDansLigne = false;
    // For a paragraph.
    uint32_t longueur = 0;  ///< Without its mark.
    bool bPremier = false;
    bool bDernier = false;
};

/// Executes and records the commands of an insertion.
class ICibleInsertion {
public:
    virtual void Scinde(uint32_t position) = 0;
    /// These answer the block that the next one is to follow; null gives the insertion up.
    virtual CElementOOXML* pclInsereParagraphe(STBlocAInserer bloc) = 0;
    virtual CElementOOXML* pclInsereTableau(STBlocAInserer bloc) = 0;
    /// See `pclInsereFinSignetA`.
    virtual void InsereFinSignet(uint32_t position, int32_t id) = 0;

protected:
    ~ICibleInsertion() = default;
};

class CVisiteurInsertionContenu final : private IVisiteurDocument {
public:
    /// `paragraphe` is the one at `position`. With `bDecaleImage`, a pasted shape that stands alone is moved a little,
    /// so that it does not hide its original.
    CVisiteurInsertionContenu(ICibleInsertion& cible, IParagrapheDocument& paragraphe, uint32_t position,
                              bool bDecaleImage);

    /// The caller holds the write lock and has opened an undo group. The source must not be in the story that changes.
    void Execute(const SourceContenu& source);

private:
    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite nDebutTableau(ITableauDocument& tableau) override;
    EVisite nFinTableau(ITableauDocument&) override;
    EVisite nFinSignet(ISignetTexte& signet) override;

    /// `bDernier` for the last paragraph of the source.
    STBlocAInserer Prepare(const CElementOOXML& source, bool bDernier);

    ICibleInsertion& m_cible;
    CElementOOXML* m_pAncre;
    uint32_t m_nPosition;
    const bool m_bDecaleImage;
    CRegistreNomsInsertion m_registre;
    /// The marks of ranges that stood before a table, for the next paragraph, or for the table when it is the last.
    std::vector<ElementPossede> m_marquesEnAttente;
    bool m_bScinde = false;
    uint32_t m_nParagraphes = 0;
    uint32_t m_nParagraphesVus = 0;
    uint32_t m_nBlocs = 0;  ///< Those that no table of the source holds.
    uint32_t m_nBlocsVus = 0;
    uint32_t m_nTableauxOuverts = 0;
};

/// Puts the end mark of a bookmark at a position. Nothing is done when no paragraph is there.
STEdition<INoeudDocument> pclInsereFinSignetA(const CRacineHistoire& racine, uint32_t position, int32_t id);

}  // namespace zo
