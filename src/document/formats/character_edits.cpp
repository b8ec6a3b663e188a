// document/formats/character_edits.cpp: which w:rPr a change goes to, and what undoes it.
#include "document/formats/character_edits.h"

#include "document/undo/preserved_field.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/saved_properties.h"
#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/formatting/run_walk.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/styles/style.h"

namespace zo {
namespace {

constexpr uint64_t kToutesLesProprietes = ~uint64_t{0};

/// Made when they are missing; null for an element that can have none.
CElementW_rPr* pclProprietesPropres(CJournalEdition& journal, CElementOOXML& element) {
    if (auto* style = element.pclEn<CElementW_style>()) return &journal.Assure(*style, style->rPr);
    if (auto* niveau = element.pclEn<CElementW_lvl>()) return &journal.Assure(*niveau, niveau->rPr);
    if (auto* paragraphe = element.pclEn<CElementW_p>()) {
        CElementW_pPr& proprietes = journal.Assure(*paragraphe, paragraphe->proprietes);
        return &journal.Assure(proprietes, proprietes.marque);
    }
    // Run content is formatted through its run, which may hold more, such as a tab and the text after it, that the
    // change is not for.
    CElementW_r* run = element.pclEn<CElementW_r>();
    if (!run) run = pclIsoleDansSonRun(journal, element);
    return run ? &journal.Assure(*run, run->proprietes) : nullptr;
}

/// Calls `action(effective format, own properties)` for the element, or for each run of a simple field.
template <class Action>
void PourChaqueCible(CJournalEdition& journal, IFormatCaractereResolu& format, const Action& action) {
    if (auto* champ = format.pclGetElement()->pclEn<CElementW_fldSimple>()) {
        for (CElementW_r* run : champ->RunsDuResultat()) PourChaqueCible(journal, *run, action);
    } else if (CElementW_rPr* propres = pclProprietesPropres(journal, *format.pclGetElement())) {
        action(format, *propres);
    }
}

/// With `bExact`, undo puts the properties back as they were, a value that they lacked included.
void Ecrit(CJournalEdition& journal, IFormatCaractereResolu& format, CElementW_rPr& propres,
           EProprieteCaractere propriete, const ValeurCaractere& valeur, bool bExact) {
    using enum EProprieteCaractere;
    if (bExact || propres.bEstDefini(propriete) || propriete == Style) {
        SauveProprietes(journal, propres, kToutesLesProprietes);
    } else {
        const ValeurCaractere heritee = format.GetValeurCaractere(propriete);
        journal.Ajoute(propres, [=](CElementW_rPr& cible) { cible.SetValeurCaractere(propriete, heritee); });
    }
    if ((propriete == Soulignement || propriete == CouleurSoulignement) && !propres.bEstDefini(propriete)) {
        // The two are one element, which hides the inherited one whole: a style too, whose underline comes from the
        // style that it is based on. Taken as that element holds it, its colour keeps its theme.
        const auto* heritee =
            dynamic_cast<const CElementW_rPr*>(pclChercheFormatEffectif(*format.pclGetElement(), Soulignement));
        const EProprieteCaractere autre = propriete == Soulignement ? CouleurSoulignement : Soulignement;
        if (heritee) {
            FusionneFormatCaractere(propres, nMasqueRun(EBitRun::Soulignement), *heritee);
        } else {
            propres.SetValeurCaractere(autre, format.GetValeurCaractere(autre));
        }
    }
    // A value that the properties hold already is left as it is, so that its theme colour or theme font stays.
    if (!propres.bEstDefini(propriete) || propres.GetValeurCaractere(propriete) != valeur)
        propres.SetValeurCaractere(propriete, valeur);
}

}  // namespace

void EcritCaractere(CJournalEdition& journal, IFormatCaractereResolu& format, EProprieteCaractere propriete,
                    const ValeurCaractere& valeur) {
    const CElementOOXML* element = format.pclGetElement();
    if (!element) return format.SetValeurCaractere(propriete, valeur);
    // Others take what a style or a list level lacks from elsewhere: the text of a character style from its
    // paragraph's style, a label from its paragraph. The value that the style or level itself inherits, written back
    // by undo, would then override that.
    const bool bExact = element->pclEn<CElementW_style>() || element->pclEn<CElementW_lvl>();
    PourChaqueCible(journal, format, [&](IFormatCaractereResolu& effectif, CElementW_rPr& propres) {
        Ecrit(journal, effectif, propres, propriete, valeur, bExact);
    });
}

ITrame* piTrameAModifier(CJournalEdition& journal, IFormatCaractereResolu& format) {
    // An inherited shading, as a character style gives it, becomes the run's own: a change to its fill leaves its
    // pattern as it was.
    const ITrame* heritee = format.piGetTrame();
    CElementW_rPr& propres = *pclProprietesPropres(journal, *format.pclGetElement());
    journal.Ajoute(pclPreserveChamp(propres, &CElementW_rPr::trame));
    const auto* source = propres.trame ? nullptr : dynamic_cast<const CElementOOXML*>(heritee);
    if (source) propres.pclPlace(propres.trame, source->pclClone(&propres));
    propres.SetTrame(true);
    return propres.piGetTrame();
}

void CopieFormatCaractere(CJournalEdition& journal, IFormatCaractereResolu& format,
                          const IFormatCaractereResolu& modele) {
    if (!format.pclGetElement()) return format.CopieDepuisFormatEffectif(modele);
    // The model may inherit from the properties that are about to change.
    const CMiseEnFormeCaractere voulu(modele);
    PourChaqueCible(journal, format, [&](const IFormatCaractereResolu& effectif, CElementW_rPr& propres) {
        SauveProprietes(journal, propres, kToutesLesProprietes);
        propres.CopieDepuisFormatEffectif(voulu);
        // That leaves out the default values, which are needed where something else is inherited.
        for (const EProprieteCaractere propriete : kProprietesCaractere) {
            if (bEstPolice(propriete) || propriete > EProprieteCaractere::Barre) continue;
            const ValeurCaractere valeur = voulu.GetValeurCaractere(propriete);
            if (effectif.GetValeurCaractere(propriete) != valeur) propres.SetValeurCaractere(propriete, valeur);
        }
    });
}

}  // namespace zo
