// ooxml/wordml/body/paragraph.h: the paragraph, as an element and as the model sees it.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/tree/node.h"
#include "ooxml/wordml/formatting/element_formats.h"

namespace zo {

class CElementW_pPr;
class CElementW_rPr;
class CElementW_sectPr;
class INoeudParagraphe;

/// Also named `IParagrapheDocument`. Its list holds the inline content, and nothing else.
class CElementW_p final : public CElementDecrit<CElementW_p, ETypeElement::W_p, CConteneurOOXML, INoeudDocument,
                                                CFormatParagrapheElement, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_pPr> proprietes;

    IFormatParagraphe* pclGetFormatParagraphe() { return this; }
    /// That of the paragraph mark.
    IFormatCaractereResolu* pclGetFormatCaractere() { return this; }
    CElementW_pPr* pclGetOuCreePPr();
    /// The run properties of the paragraph mark, or null.
    CElementW_rPr* pclGetProprietesMarque() const;
    /// The properties of the section that ends with this paragraph, or null.
    CElementW_sectPr* pclGetSection() const;
    /// The operations that edit it (ooxml/wordml/editing/paragraph_node.h).
    INoeudParagraphe pclGetNoeud();

    /// Whether it has a list label, which takes its first position.
    bool bEstNumerote() const;
    /// The next paragraph of the same container; null when a table, a content control or the end comes first.
    CElementW_p* pclGetParagrapheSuivant() const;
    /// Whether it ends a section and has nothing to show.
    bool bFinDeSectionSeule() const;
    /// Whether it is hidden: its mark is hidden text, and so is all that it holds. A hidden paragraph takes no line;
    /// a paragraph that shows some of its text keeps its line, even when its mark is hidden.
    bool bEstMasque() const;
    /// Whether it ends its story or its cell: nothing that takes a position comes after it there, content controls
    /// and custom XML around it included. A hidden paragraph that ends them, with nothing shown before it, keeps its
    /// line, so that a page or a cell that shows nothing else keeps one.
    bool bFinitHistoireOuCellule() const;

    EVisite nAccepteVisiteur(IVisiteurDocument& visiteur) { return vnVisiteModele2(visiteur); }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    uint32_t vnCalculeLongueur() const override;
};

/// The nearest paragraph at or above a node, or null.
inline IParagrapheDocument* pclConteneurTexte(INoeudDocument& noeud) {
    return noeud.pclGetElement()->pclChercheAncetre<CElementW_p>();
}
/// The format of that paragraph, or null.
inline IFormatParagraphe* pclGetFormatParagraphe(INoeudDocument& noeud) {
    return pclConteneurTexte(noeud);
}

/// Whether content of a paragraph shows nothing: it takes no position, is a run of hidden text (drawings and all), or
/// holds only such things.
bool bSansRienAMontrer(const CElementOOXML& element);

}  // namespace zo
