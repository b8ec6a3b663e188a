// document/spelling/word_visitor.h: turns the text of a story into words, each with its place and its language.
#pragma once

#include <string>
#include <vector>

#include "abi/host_spelling.h"
#include "abi/host_unicode.h"
#include "document/visitors/base_visitor.h"
#include "document/visitors/position_records.h"
#include "runtime/text/host_string.h"

namespace zo {

struct STMotLu {
    STEtendue etendue;
    std::u16string texte;
    uint32_t langue = 0;
};

/// Whether a text starts like a web address; `longueur` is then that of the prefix.
bool bPrefixeURL(std::u16string_view texte, size_t& longueur);

/// Alphabetic characters make words, and so do the characters that the host's checker claims. A word goes on from one
/// text to the next.
class CCollecteurMots {
public:
    /// Only the words that overlap `interet` are kept. The checker may be null.
    CCollecteurMots(STEtendue interet, ICorrecteurOrtho* correcteur) : m_interet(interet), m_piCorrecteur(correcteur) {}

    void AjouteTexte(std::u16string_view texte, uint32_t position);
    /// Another language ends the word.
    void SetLangue(uint32_t langue);
    void TermineMot();

    bool bDansUnMot() const { return !m_courant.texte.empty(); }
    /// No word is begun or waits to be taken.
    bool bSansMot() const { return m_mots.empty() && !bDansUnMot(); }
    /// The words that have ended since the last call.
    std::vector<STMotLu> PrendMots() { return std::exchange(m_mots, {}); }

private:
    bool bEstDansMot(char32_t caractere) const;
    /// A character that a word goes on over, without ending.
    static bool bPasseDansMot(char32_t caractere);
    static bool bEstLiant(char32_t caractere);

    const STEtendue m_interet;
    ICorrecteurOrtho* const m_piCorrecteur;
    uint32_t m_nLangue = 0;
    STMotLu m_courant;
    std::vector<STMotLu> m_mots;
};

/// Walks only the blocks that its range of interest needs.
class CVisiteurOrthographe : public CVisiteurDocument {
public:
    CVisiteurOrthographe(STEtendue interet, ICorrecteurOrtho* correcteur);

    /// The caller holds the story's lock.
    void Execute(const CRacineHistoire& racine);

protected:
    /// Gets the words that overlap the range, a paragraph at a time; false ends the walk.
    virtual bool bRecoitMots(std::vector<STMotLu> mots) = 0;
    /// Asked before a text when no word is pending, so that a walk may end there to go on later from that text, or
    /// from the range's start when the text comes before it (the walk begins at the start of the block that holds the
    /// range's start); false ends it.
    virtual bool bAvantTexte() { return true; }

private:
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) final;
    EVisite vTexte(INoeudTexte& texte) final;
    EVisite vDebutLien(IHyperlienDocument& lien) final;
    EVisite vFinLien(IHyperlienDocument& lien) final;

    void vTexteOrthographe(INoeudTexte& texte, std::u16string_view caracteres);
    bool bVerifieParagraphe();

    const STEtendue m_interet;
    const Ref<IGestionnaireUnicode> m_unicode;
    CXString m_sLangue;
    CCollecteurMots m_collecteur;
    bool m_bAbandonne = false;
};

}  // namespace zo
