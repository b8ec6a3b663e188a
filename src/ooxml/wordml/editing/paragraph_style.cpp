// ooxml/wordml/editing/paragraph_style.cpp: applies a style or a language to a whole paragraph, or a style to one run.
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/saved_properties.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

// Clears only the properties that the mask names. The record is taken first, since it copies the
// values as they stand, and a run that has none of them gets no record at all.
void Efface(CJournalEdition& journal, CElementW_r& run, uint64_t masque) {
    if (!run.proprietes || (run.proprietes->presence & masque) == 0) return;
    SauveProprietes(journal, *run.proprietes, masque);
    run.proprietes->EffacePresents(masque, nullptr);
}

// Null properties and properties without a style both give an empty view, so "no style" compares
// equal to an empty id. The view looks into the properties: read it again after any change to
// them.
std::string_view sStyleDe(const CElementW_rPr* proprietes) {
    return proprietes && proprietes->bPresent(EBitRun::Style) ? proprietes->idStyle : std::string_view();
}

void SetStyle(CJournalEdition& journal, CElementW_rPr& proprietes, std::u16string_view id) {
    SauveProprietes(journal, proprietes, nMasqueRun(EBitRun::Style));
    proprietes.SetStyleCaractere(id);
}

// The mark's properties hang below the paragraph's, so those are made first. Both steps go into
// the caller's journal and are undone together.
CElementW_rPr& AssureMarque(CJournalEdition& journal, CElementW_p& paragraphe) {
    CElementW_pPr& proprietes = journal.Assure(paragraphe, paragraphe.proprietes);
    return journal.Assure(proprietes, proprietes.marque);
}

void SetStyleParagraphe(CJournalEdition& journal, CElementW_p& paragraphe, const std::string& id) {
    // A paragraph without properties already has no style, so an empty id does not create
    // properties just to hold nothing.
    if (paragraphe.proprietes ? paragraphe.proprietes->idStyle == id : id.empty()) return;
    CElementW_pPr& proprietes = journal.Assure(paragraphe, paragraphe.proprietes);
    // The old id is captured by value here, before the next statement overwrites it.
    journal.Ajoute(proprietes,
                   [ancien = proprietes.idStyle](CElementW_pPr& cible) { cible.SetIdStyleParagraphe(ancien); });
    proprietes.SetIdStyleParagraphe(id);
}

/// Those of links and simple fields too; not those of text boxes.
template <class Action>
void PourChaqueRun(const CElementOOXML& conteneur, const Action& action) {
    // The walk stops at a run and does not enter it, which is what keeps text boxes out. The
    // action may change a run's properties, but must not add or remove children of the lists being
    // walked.
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (auto* run = enfant->pclEn<CElementW_r>()) {
            action(*run);
        } else {
            PourChaqueRun(*enfant, action);
        }
    }
}

struct STStyleAApplique {
    std::string id;  ///< Empty for none, which is also how the default style is applied.
    bool bCaractere = false;
};

// Nothing means refused; an empty id means that styles are to be taken away. Without a styles
// part, each id that is not empty is refused.
std::optional<STStyleAApplique> ResoutStyle(const CPartieDocx_styles* styles, std::u16string_view id) {
    if (id.empty()) return STStyleAApplique{};
    const CElementW_style* style = styles ? styles->piChercheStyleOuNom(id, ETypeStyle::Paragraphe) : nullptr;
    // A style that the document lacks is refused, as a name that no style has, or one of the wrong kind, is: the
    // text may be a name misspelt, which the paragraph would keep as an identifier that names nothing. Only the
    // entries of a table of contents take an identifier as it is given (`CCommandeStyleEntree`).
    if (!style) return std::nullopt;
    // Tested before the kind, so a default style of any kind comes out as an empty id with
    // `bCaractere` false.
    if (style->bEstParDefaut()) return STStyleAApplique{};
    // A character style gives way to its linked style when that is found: one linked to a
    // paragraph style "Titre" yields {"Titre", false}, and the paragraph is styled instead of its
    // runs.
    if (style->nGetTypeStyle() == ETypeStyle::Caractere) {
        if (const CElementW_style* lie = styles->pclChercheStyle(style->pszGetStyleLie())) style = lie;
    }
    const ETypeStyle type = style->nGetTypeStyle();
    if (type != ETypeStyle::Paragraphe && type != ETypeStyle::Caractere) return std::nullopt;
    return STStyleAApplique{std::string(style->pszGetIdentifiant()), type == ETypeStyle::Caractere};
}

}  // namespace

Ref<IRestauration> IEditionRun::pclSetStyleCaractereRun(std::u16string_view id) {
    CJournalEdition journal;
    const auto* run = pclChercheAncetre<CElementW_r>();
    // A run without properties is left as it is; `pclAssureProprietesRun` gives it some
    // beforehand. The id is not looked up among the styles here.
    if (run && run->proprietes) SetStyle(journal, *run->proprietes, id);
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclAssureProprietes() {
    CJournalEdition journal;
    journal.Assure(m_paragraphe, m_paragraphe.proprietes);
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclAssureProprietesMarque() {
    CJournalEdition journal;
    AssureMarque(journal, m_paragraphe);
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclAppliqueStyle(const CPartieDocx_styles* styles, std::u16string& id,
                                                      bool bToutEffacer) {
    const std::optional<STStyleAApplique> style = ResoutStyle(styles, id);
    if (!style) return nullptr;
    // From here on `id` is the resolved identifier, no longer the caller's text, and the lambda
    // below relies on that.
    id = sDepuisUTF8(style->id);
    // Empty for a paragraph style, so the mark then loses its character style; in turn, a
    // character style takes the paragraph's style away.
    const std::string idCaractere = style->bCaractere ? style->id : "";

    CJournalEdition journal;
    SetStyleParagraphe(journal, m_paragraphe, style->bCaractere ? "" : style->id);
    if (sStyleDe(m_paragraphe.pclGetProprietesMarque()) != idCaractere) {
        SetStyle(journal, AssureMarque(journal, m_paragraphe), sDepuisUTF8(idCaractere));
    }
    PourChaqueRun(m_paragraphe, [&](CElementW_r& run) {
        const auto styleDuRun = [&] { return sStyleDe(run.proprietes.get()); };
        // With a paragraph style and `bToutEffacer` false, a run styled "Accent" keeps its direct
        // format, while a run without a style loses it.
        if (bToutEffacer || styleDuRun().empty()) Efface(journal, run, kFormatDirect);
        if ((style->bCaractere || id.empty()) && styleDuRun() != idCaractere) {
            SetStyle(journal, journal.Assure(run, run.proprietes), id);
        }
        // Catches the runs whose style the step above has just removed. With an empty id, a run
        // styled "Accent" passes the first test untouched, loses its style, and only now its
        // direct format.
        if (styleDuRun().empty()) Efface(journal, run, kFormatDirect);
    });
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclSetLangue(CXString langue) {
    constexpr uint64_t kLangues = nMasqueRun(EBitRun::Langues);
    CJournalEdition journal;
    // The runs and the mark share one journal, so a single undo brings all their languages back.
    PourChaqueRun(m_paragraphe, [&](CElementW_r& run) { Efface(journal, run, kLangues); });
    CElementW_rPr& marque = AssureMarque(journal, m_paragraphe);
    SauveProprietes(journal, marque, kLangues);
    marque.SetLangue(std::move(langue));
    return journal.pclRestauration();
}

}  // namespace zo
