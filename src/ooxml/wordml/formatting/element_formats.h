// ooxml/wordml/formatting/element_formats.h: the effective formats of an element (see docs/formatting.md).
//
// An element gets one by naming it among the interfaces of its `CElementDecrit`. They have no state: each call walks
// from the element to the first source that has an answer. A setter changes the nearest properties that it meets, which
// may be those of a style, so whoever means to format the element alone gives it properties of its own first.
#pragma once

#include "ooxml/wordml/formatting/character_format.h"
#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

/// For a paragraph (its mark), a run and its content, a hyperlink, a style, a list level, and a w:numPr (its label).
class CFormatCaractereElement : public IFormatCaractereResolu {
public:
    bool bEstDefini(EProprieteCaractere propriete, EPortee portee = EPortee::Effective) const final;
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete, EPortee portee = EPortee::Effective) const final;
    ITrame* piGetTrame(EPortee portee = EPortee::Effective) const final;
    void SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) final;
    /// These two never reach an inherited source.
    void EffacePresents(uint64_t masque, STSauvegardeFormat* sauvegarde) final;
    void RestaurePresents(const STSauvegardeFormat& sauvegarde) final;
    void CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) final;
    /// Compares the nearest w:rPr alone.
    bool bEgalFormatEffectif(const IFormatCaractereResolu& autre) const final;
    CElementOOXML* pclGetElement() override = 0;

protected:
    ~CFormatCaractereElement() = default;

private:
    CElementOOXML& Depart() const { return *const_cast<CFormatCaractereElement*>(this)->pclGetElement(); }
};

/// For a paragraph, a style and a list level.
class CFormatParagrapheElement : public IFormatParagraphe {
public:
    /// The style of a style is its own id.
    ValeurParagraphe GetValeurParagraphe(EValeurParagraphe code) const final;
    /// Setting the style, like the numbering, gives a paragraph its own w:pPr.
    void SetValeurParagraphe(EValeurParagraphe code, const ValeurParagraphe& valeur) final;
    bool bLongueurMasquee(EValeurParagraphe code) const final;
    /// Indents, spacing, alignment, their flags and the shading; not the style.
    void CopieDepuis(const IFormatParagraphe& source) final;

    IBordure* piGetBordure(ECoteBordure cote) const final;
    ITrame* piGetOmbrage() const final;
    /// Inherited borders are first copied to the nearest w:pPr.
    IBordure* piCreeBordure(ECoteBordure cote) final;
    ITrame* piCreeOmbrage() final;

    IReferenceNumerotation* piGetNumerotation() const final;
    void SetNumerotation(bool bActive, int32_t idNumerotation, int32_t niveau) final;

    std::vector<ITabulation*> pclGetTabulationsEffectives() const final;
    size_t nGetNbTabulations() const final;
    ITabulation* piGetTabulation(size_t indice) const final;
    std::unique_ptr<CElementW_tab> piRetireTabulation(size_t indice) final;
    void SupprimeTabulation(size_t indice) final;
    ITabulation* InsereTabulation(std::unique_ptr<CElementW_tab> tabulation, size_t indice) final;
    CElementOOXML* pclGetElement() override = 0;

protected:
    ~CFormatParagrapheElement() = default;

private:
    CElementOOXML& Depart() const { return *const_cast<CFormatParagrapheElement*>(this)->pclGetElement(); }
};

}  // namespace zo
