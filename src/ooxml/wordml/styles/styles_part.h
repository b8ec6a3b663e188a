// ooxml/wordml/styles/styles_part.h: the part that holds the styles, which is the document's style sheet.
#pragma once

#include <vector>

#include "ooxml/tree/part.h"
#include "ooxml/wordml/styles/defaults.h"
#include "ooxml/wordml/styles/style_index.h"
#include "runtime/restore_list.h"

namespace zo {

/// Identifiers and names are compared exactly. Look-ups change nothing, so readers may share the part.
class CPartieDocx_styles final : public CElementDecrit<CPartieDocx_styles, ETypeElement::PartieStyles, CPartieOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_docDefaults> docDefaults;

    /// The properties of the document's defaults; null in a part that was neither read nor filled.
    CElementW_rPr* pclGetRPrDefaut() const;
    CElementW_pPr* pclGetPPrDefaut() const;

    // Finding.

    /// An empty identifier names no style, not one that its file gave none: an element that names no style, or a
    /// style that links to none, would take that one's format.
    CElementW_style* pclChercheStyle(std::string_view identifiant) const {
        return identifiant.empty() ? nullptr : m_index.pclParIdentifiant(identifiant);
    }
    CElementW_style* piChercheStyle(std::u16string_view identifiant) const {
        return pclChercheStyle(sVersUTF8(identifiant));
    }
    CElementW_style* pclChercheStyleParNom(std::string_view nom) const { return m_index.pclParNom(nom); }
    CElementW_style* pclChercheStyleParNom(std::string_view nom, ETypeStyle type) const {
        return m_index.pclParNom(nom, type);
    }
    /// The style with this identifier, else the one with this name, of the type asked for when there is one of that
    /// name: the language names an unstyled text's style by the default style's name, which differs from its
    /// identifier in many files, and a file may give a paragraph style and a character style one name.
    CElementW_style* piChercheStyleOuNom(std::u16string_view texte, ETypeStyle type) const {
        const std::string utf8 = sVersUTF8(texte);
        if (CElementW_style* style = pclChercheStyle(utf8)) return style;
        CElementW_style* style = pclChercheStyleParNom(utf8, type);
        return style ? style : pclChercheStyleParNom(utf8);
    }
    CElementW_style* pclGetStyleParDefaut(ETypeStyle type) const { return m_index.pclParDefaut(type); }
    CElementW_style* piGetStyleParagrapheDefaut() const { return pclGetStyleParDefaut(ETypeStyle::Paragraphe); }
    /// The styles as they are now, in the order of `CIndexStyles`.
    std::vector<CElementW_style*> pclEnumereStyles() const { return m_index.Styles(); }

    // Adding and removing.

    /// Puts a style at an index among the children. When its identifier is taken, destroys it and answers false.
    bool bAjouteStyle(std::unique_ptr<CElementW_style> style, size_t indice = kAucun);
    /// Adds a copy of a style from anywhere; null when its identifier or its name, unless empty, is taken.
    CElementW_style* piAjouteCopieStyle(IStyleDocument& source);
    /// Takes a style out, and tells the index at which `bAjouteStyle` puts it back. Null when there is none.
    std::unique_ptr<CElementW_style> piRetireStyle(std::u16string_view identifiant, size_t* indice = nullptr);
    /// Destroys a style and, with `bAvecBases`, all that it is based on. False when there is none.
    bool bSupprimeStyle(std::string_view identifiant, bool bAvecBases);

    // The styles that the editor relies on, which are added when the document lacks them.

    /// The identifier of the style of a header's paragraphs, or a footer's; empty when it cannot be added.
    std::string ChargeStylesEnTetePiedDePage(bool bEntete);
    /// Adds that style when the document lacks it, for an edit that makes a header or footer: answers the record that
    /// takes it out again, or null when nothing was added.
    Ref<IRestauration> pclAssureStyleEntetePied(bool bEntete);
    /// "Table Grid", or null.
    CElementW_style* piGetStyleGrilleTableau() const;
    /// The same, once it and the default table style exist. Those that had to be added are appended to `ajoutes`.
    CElementW_style* piAssureStylesTableau(std::vector<CElementW_style*>* ajoutes = nullptr);

    /// For a style that a restore changed back while memory was short, and that the index could not file anew: it
    /// leaves the index, and is filed again at its next change.
    void OublieStyleNonClasse(const CElementW_style& style);

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    /// Second defaults, which a valid file never has, give the first what they leave out.
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;
    void vEnfantModifie(CElementOOXML& enfant) override;
    void SignaleSiNumerote(const CElementW_style& style) const;

    CIndexStyles m_index;
};

using ITableStyles = CPartieDocx_styles;

/// The styles in force for an element: those of the part that it is in, or else of its package. Null when there are
/// none.
CPartieDocx_styles* pclStylesDe(const CElementOOXML& element);

}  // namespace zo
