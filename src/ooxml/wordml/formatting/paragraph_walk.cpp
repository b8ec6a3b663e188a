// ooxml/wordml/formatting/paragraph_walk.cpp: the order in which the sources of paragraph properties are asked.
#include "ooxml/wordml/formatting/paragraph_walk.h"

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using Propriete = EProprieteParagraphe;

/// Null outside a table. A text box takes nothing from the table that it is anchored in.
const CElementW_style* pclStyleDuTableau(const CElementW_p& paragraphe) {
    const CElementOOXML* element = paragraphe.pclGetParent();
    while (element && element->nGetTypeElement() != ETypeElement::W_txbxContent) {
        if (const auto* tableau = element->pclEn<CElementW_tbl>()) return tableau->pclGetStyleEnVigueur();
        element = element->pclGetParent();
    }
    return nullptr;
}

/// Offers each w:pPr that defines a property, nearest first, to a visitor that answers true to stop. So does every
/// step.
template <class Visiteur>
class CParcoursParagraphe {
public:
    CParcoursParagraphe(Propriete propriete, Visiteur visiteur) : m_propriete(propriete), m_visiteur(visiteur) {}

    bool ParcourtFormatsParagraphe(const CElementOOXML& depart) {
        if (const auto* paragraphe = depart.pclEn<CElementW_p>()) return bParagraphe(*paragraphe);
        if (const auto* niveau = depart.pclEn<CElementW_lvl>()) return bOffre(niveau->pPr.get());
        return bStyle(depart.pclEn<CElementW_style>());
    }

private:
    bool bParagraphe(const CElementW_p& paragraphe) {
        CElementW_pPr* propres = paragraphe.proprietes.get();
        if (bOffreAvecNiveau(propres) || (propres && bAnnuleLesRetraits(*propres))) return true;

        // The document's defaults come last wherever the paragraph stands, inside a content control as in the body, a
        // cell or a text box: they are the document's, and a paragraph looks the same with or without a control.
        const CPartieDocx_styles* styles = pclStylesDe(paragraphe);
        if (!styles) return false;
        const bool bNomme = propres && !propres->idStyle.empty();
        return bStyle(bNomme ? styles->pclChercheStyle(propres->idStyle)
                             : styles->pclGetStyleParDefaut(ETypeStyle::Paragraphe)) ||
               bStyle(pclStyleDuTableau(paragraphe)) || bOffre(styles->pclGetPPrDefaut());
    }

    /// A paragraph that turns off the numbering of its style loses the indents that came with it.
    bool bAnnuleLesRetraits(const CElementW_pPr& propres) const {
        const bool bRetrait = m_propriete >= Propriete::RetraitGauche && m_propriete <= Propriete::RetraitPremiereLigne;
        const CElementW_numPr* reference = propres.numerotation.get();
        return bRetrait && reference && reference->idNumerotation == 0 && !reference->pclGetNiveauNumerotation();
    }

    bool bStyle(const CElementW_style* premier) {
        return premier && premier->pclChercheDansHeritage(
                              [this](const CElementW_style& style) { return bOffreAvecNiveau(style.pPr.get()); });
    }

    /// The properties, then those of the list level that they name.
    bool bOffreAvecNiveau(CElementW_pPr* proprietes) {
        if (bOffre(proprietes)) return true;
        const CElementW_numPr* reference = proprietes ? proprietes->numerotation.get() : nullptr;
        if (!reference) return false;
        if (!m_bAvecNumerotation) m_bAvecNumerotation = reference->nGetIdNumerotation().value_or(0) >= 0;
        const CElementW_lvl* niveau = *m_bAvecNumerotation ? reference->pclGetNiveauNumerotation() : nullptr;
        return niveau && bOffre(niveau->pPr.get());
    }

    bool bOffre(CElementW_pPr* source) {
        return source && source->bProprieteParagrapheDefinie(m_propriete) && m_visiteur(*source);
    }

    const Propriete m_propriete;
    Visiteur m_visiteur;
    /// Settled by the nearest numbering reference: a negative id leaves every list level out.
    std::optional<bool> m_bAvecNumerotation;
};

}  // namespace

CElementW_pPr* pclChercheProprietesParagraphe(CElementOOXML& depart, EProprieteParagraphe propriete) {
    auto* paragraphe = depart.pclEn<CElementW_p>();
    if (paragraphe && propriete == Propriete::Propre) return paragraphe->pclGetOuCreePPr();
    CElementW_pPr* trouve = nullptr;
    CParcoursParagraphe(propriete, [&](CElementW_pPr& source) {
        trouve = &source;
        return true;
    }).ParcourtFormatsParagraphe(depart);
    return trouve;
}

std::vector<CElementW_pPr*> ListeProprietesParagraphe(const CElementOOXML& depart, EProprieteParagraphe propriete) {
    std::vector<CElementW_pPr*> sources;
    CParcoursParagraphe(propriete, [&](CElementW_pPr& source) {
        sources.push_back(&source);
        return false;
    }).ParcourtFormatsParagraphe(depart);
    return sources;
}

}  // namespace zo
