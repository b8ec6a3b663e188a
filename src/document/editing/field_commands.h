// document/editing/field_commands.h: the edits of a field's instruction and result, and of the entries of a table of
// contents.
#pragma once

#include <span>

#include "document/editing/detached_content.h"
#include "document/undo/command.h"
#include "ooxml/wordml/editing/edit_result.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {

/// Inserts content beside or into a node. Like the next ones, it is made under the lock.
class CCommandeAuNoeud : public CCommandeEdition {
public:
    /// What the last application made; null once that is undone.
    CElementOOXML* pclGetInsere() const { return m_insere.get(); }

protected:
    CCommandeAuNoeud(IDocument& histoire, INoeudDocument& noeud)
        : CCommandeEdition(histoire), m_noeud(noeud.pclGetElement()) {}

    /// The new characters follow those of the node, unless this says otherwise.
    virtual uint32_t nDecalage(const CElementOOXML& noeud) const { return noeud.nGetLongueur(); }
    virtual STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& noeud) = 0;

private:
    bool Applique() final;

    CRepereElement m_noeud;
    Poignee<CElementOOXML> m_insere;
};

/// A text of a field's result just before a node of it: the end character, or the old result that it replaces. Its
/// tabs and breaks become the elements that stand for them, and a CR LF, which a result cannot end a paragraph with, a
/// line break. It takes `format` when there is one, else the format of the paragraph mark, or none with `bSansFormat`,
/// as the result of a simple field does.
class CCommandeInsereChampTexte final : public CCommandeAuNoeud {
public:
    CCommandeInsereChampTexte(IDocument& histoire, INoeudDocument& avant, std::u16string_view texte,
                              const IFormatCaractereResolu* format, bool bSansFormat = false);
    /// With the properties of a run as they are, or none.
    CCommandeInsereChampTexte(IDocument& histoire, INoeudDocument& avant, std::u16string_view texte,
                              const CElementW_rPr* proprietes);

private:
    uint32_t nDecalage(const CElementOOXML&) const override { return 0; }
    STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& fin) override;

    const CXString m_sTexte;
    /// Those that each new run takes, as their sources hold them: kept from the start, so that a redo gives the same.
    std::unique_ptr<CElementW_rPr> m_proprietes;
    bool m_bFormatMarque = false;
};

/// A text, or else a tab, at the end of a link or of a simple field. Its tabs and breaks become elements, as above.
/// What it makes is the last run.
class CCommandeInsereChampCode final : public CCommandeAuNoeud {
public:
    CCommandeInsereChampCode(IDocument& histoire, INoeudDocument& conteneur, std::u16string_view texte,
                             EGenreTexte genre = EGenreTexte::Texte)
        : CCommandeAuNoeud(histoire, conteneur), m_sTexte(texte), m_eGenre(genre) {}

private:
    uint32_t nDecalage(const CElementOOXML& conteneur) const override { return conteneur.nGetLongueur() - 1; }
    STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& conteneur) override;

    const CXString m_sTexte;
    const EGenreTexte m_eGenre;
};

/// Any content, such as the field of a page number, after a text or a tab.
class CCommandeMarqueTexteTdm final : public CCommandeAuNoeud {
public:
    CCommandeMarqueTexteTdm(IDocument& histoire, INoeudTexte& texte, Ref<CContenuDetache> contenu)
        : CCommandeAuNoeud(histoire, texte), m_contenu(std::move(contenu)) {}

private:
    STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& texte) override;

    const Ref<CContenuDetache> m_contenu;
};

/// A paragraph mark after a link. What it makes is the new paragraph.
class CCommandeResultatLien final : public CCommandeAuNoeud {
public:
    CCommandeResultatLien(IDocument& histoire, INoeudDocument& lien) : CCommandeAuNoeud(histoire, lien) {}

private:
    STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& lien) override;
};

/// Gives a field another instruction. The results that follow from it are the caller's to update, as steps of the same
/// group: undoing them first gives back the results that the old instruction had.
class CCommandeCodeChamp final : public CCommandeEdition {
public:
    /// The first piece takes the whole text, and the others go.
    CCommandeCodeChamp(IDocument& histoire, std::span<IInstructionChamp* const> morceaux, std::u16string_view texte);
    CCommandeCodeChamp(IDocument& histoire, IChampSimple& champ, std::u16string_view texte);

private:
    bool Applique() override;
    bool bChangeChampSimple(IChampSimple& champ);
    bool bChangeMorceaux();

    TRepere<IChampSimple> m_champSimple;
    std::vector<TRepere<IInstructionChamp>> m_morceaux;
    const CXString m_sTexte;
};

}  // namespace zo
