// ooxml/wordml/inline/run_content.h: what a run holds: text, breaks, tabs, symbols and their like.
#pragma once

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/element.h"
#include "ooxml/wordml/editing/edit_result.h"
#include "ooxml/wordml/formatting/element_formats.h"
#include "runtime/text/host_string.h"

namespace zo {

enum class ETypeSaut : uint32_t { Page = 0, Colonne = 1, Ligne = 2 };
/// The sides that must be clear of floating objects before text resumes after a line break.
enum class EEffacementSaut : uint32_t { Aucun = 0, Gauche = 1, Droite = 2, Tous = 3 };

/// Whatever is shown in the format of its run, and through which that format is edited.
class IEditionRun : public CElementOOXML, public INoeudDocument, public CFormatCaractereElement {
public:
    IFormatCaractereResolu* pclGetFormatCaractere() { return this; }
    /// Gives the run properties of its own; null when it has some.
    Ref<IRestauration> pclAssureProprietesRun();
    /// An empty id removes the style. Null, with nothing changed, when the run has no properties of its own.
    Ref<IRestauration> pclSetStyleCaractereRun(std::u16string_view id);

    CElementOOXML* pclGetElement() override { return this; }
    INoeudDocument* pclGetInterfaceModele() final { return this; }

protected:
    explicit IEditionRun(ETypeElement type) : CElementOOXML(type) {}
};

/// One piece of a paragraph's text. What does not apply to its kind answers as below.
class INoeudTexte : public IEditionRun {
public:
    EGenreTexte nGetGenreTexte() const;
    virtual CXString GetTexte() const { return {}; }
    virtual ETypeSaut nGetTypeSaut() const { return ETypeSaut::Ligne; }
    virtual EEffacementSaut nGetEffacement() const { return EEffacementSaut::Aucun; }
    virtual char16_t nGetCaractereSymbole() const { return 0; }
    virtual CXString GetPoliceSymbole() const { return {}; }
    /// Null unless it is a text, a break or a tab: the editor formats nothing else.
    IEditionRun* pclGetEditionRun();

    INoeudTexte* pclEnTexte() final { return this; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) final { return visiteur.nTexte(*this); }

protected:
    explicit INoeudTexte(ETypeElement type) : IEditionRun(type) {}

private:
    uint32_t vnCalculeLongueur() const override { return nCaracteresDuGenre(nGetGenreTexte(), 0); }
};

/// Writes a text as character data, asking for the blanks at its ends (spaces, tabs, line breaks) to be preserved.
void EcritTexteDeRun(CContexteEcritureXML& contexte, std::u16string_view texte);

/// Run content that carries characters.
class CTexteDeRun : public INoeudTexte {
public:
    CXString GetTexte() const final { return m_sTexte; }
    void vSetTexte(CXString texte);
    /// Makes the text its own, with room for `longueur` characters: until it is shared again, a replacement that stays
    /// within that room takes no memory.
    void PrevoitTexte(size_t longueur);
    /// Replaces `n` characters from `debut` where they stand, leaving some: within the room made, it takes no memory.
    void RemplaceCaracteres(size_t debut, size_t n, std::u16string_view texte);

    void vAjouteTexte(std::string_view texte) final;
    void vEcrit(CContexteEcritureXML& contexte) const final { EcritTexteDeRun(contexte, m_sTexte); }

protected:
    explicit CTexteDeRun(ETypeElement type) : INoeudTexte(type) {}

private:
    uint32_t vnCalculeLongueur() const final { return static_cast<uint32_t>(m_sTexte.size()); }

    CXString m_sTexte;
};

class CElementW_t final : public CElementDecrit<CElementW_t, ETypeElement::W_t, CTexteDeRun> {
public:
    CElementW_t() = default;
    explicit CElementW_t(CXString texte) { vSetTexte(std::move(texte)); }

    /// Restoring swaps the two texts, so restoring once more gives the new one again.
    Ref<IRestauration> pclSetTexte(CXString texte);
    /// Moves the characters from `position` on into a new run: right after this text and with the same properties, or
    /// else at the end of `cible`, without properties.
    STEdition<CElementW_t> pclScindeTexte(uint32_t position, IParagrapheDocument* cible = nullptr);
};

class CElementW_delText final : public CElementDecrit<CElementW_delText, ETypeElement::W_delText, CTexteDeRun> {};

class CElementW_br final : public CElementDecrit<CElementW_br, ETypeElement::W_br, INoeudTexte> {
public:
    static const STSchema kSchema;

    explicit CElementW_br(ETypeSaut typeSaut = ETypeSaut::Ligne) : type(typeSaut) {}

    ETypeSaut type;
    EEffacementSaut effacement = EEffacementSaut::Aucun;

    ETypeSaut nGetTypeSaut() const override { return type; }
    EEffacementSaut nGetEffacement() const override { return effacement; }
};

class CElementW_sym final : public CElementDecrit<CElementW_sym, ETypeElement::W_sym, INoeudTexte> {
public:
    static const STSchema kSchema;

    CXString police;
    uint16_t caractere = 0;

    char16_t nGetCaractereSymbole() const override { return caractere; }
    CXString GetPoliceSymbole() const override { return police; }
};

/// Run content of which the type says everything.
template <ETypeElement Type>
class TContenuSansValeur final : public CElementDecrit<TContenuSansValeur<Type>, Type, INoeudTexte> {};

using CElementW_noBreakHyphen = TContenuSansValeur<ETypeElement::W_noBreakHyphen>;
using CElementW_softHyphen = TContenuSansValeur<ETypeElement::W_softHyphen>;
using CElementW_dayShort = TContenuSansValeur<ETypeElement::W_dayShort>;
using CElementW_monthShort = TContenuSansValeur<ETypeElement::W_monthShort>;
using CElementW_yearShort = TContenuSansValeur<ETypeElement::W_yearShort>;
using CElementW_dayLong = TContenuSansValeur<ETypeElement::W_dayLong>;
using CElementW_monthLong = TContenuSansValeur<ETypeElement::W_monthLong>;
using CElementW_yearLong = TContenuSansValeur<ETypeElement::W_yearLong>;
using CElementW_annotationRef = TContenuSansValeur<ETypeElement::W_annotationRef>;
using CElementW_footnoteRef = TContenuSansValeur<ETypeElement::W_footnoteRef>;
using CElementW_endnoteRef = TContenuSansValeur<ETypeElement::W_endnoteRef>;
using CElementW_separator = TContenuSansValeur<ETypeElement::W_separator>;
using CElementW_continuationSeparator = TContenuSansValeur<ETypeElement::W_continuationSeparator>;
using CElementW_pgNum = TContenuSansValeur<ETypeElement::W_pgNum>;
using CElementW_cr = TContenuSansValeur<ETypeElement::W_cr>;
using CElementW_tabCaractere = TContenuSansValeur<ETypeElement::W_tabCaractere>;
using CElementW_lastRenderedPageBreak = TContenuSansValeur<ETypeElement::W_lastRenderedPageBreak>;

}  // namespace zo
