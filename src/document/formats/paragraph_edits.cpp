// document/formats/paragraph_edits.cpp: which w:pPr a change goes to, and what undoes it.
#include "document/formats/paragraph_edits.h"

#include <algorithm>

#include "document/undo/preserved_field.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/paragraph_values.h"
#include "ooxml/wordml/formatting/paragraph_walk.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"

namespace zo {
namespace {

using Para = CElementW_pPr;

/// Made when they are missing; null for a format that is in no document.
Para* pclProprietesPropres(CJournalEdition& journal, IFormatParagraphe& format) {
    CElementOOXML* element = format.pclGetElement();
    if (!element) return nullptr;
    if (auto* style = element->pclEn<CElementW_style>()) return &journal.Assure(*style, style->pPr);
    if (auto* niveau = element->pclEn<CElementW_lvl>()) return &journal.Assure(*niveau, niveau->pPr);
    auto* paragraphe = element->pclEn<CElementW_p>();
    return &journal.Assure(*paragraphe, paragraphe->proprietes);
}

void SauveGroupes(CJournalEdition& journal, Para& propres) {
    journal.Ajoute(propres, [retrait = propres.retrait, espacement = propres.espacement,
                             justification = propres.justification](Para& cible) {
        cible.retrait = retrait;
        cible.espacement = espacement;
        cible.justification = justification;
    });
}

/// The line spacing and its rule are inherited as one, so neither can be set without the other.
void ReprendInterligne(CElementOOXML& element, Para& propres) {
    const Para* source = pclChercheProprietesParagraphe(element, EProprieteParagraphe::Interligne);
    if (source == &propres) return;
    for (const auto code : {EValeurParagraphe::RegleInterligne, EValeurParagraphe::InterligneMultiple}) {
        AccesA(code).ecrit(propres, AccesA(code).Lit(source));
    }
}

template <class Enfant>
Para* pclPrepare(CJournalEdition& journal, IFormatParagraphe& format, CEnfant<Enfant> Para::*champ) {
    Para* propres = pclProprietesPropres(journal, format);
    if (propres) journal.Ajoute(pclPreserveChamp(*propres, champ));
    return propres;
}

}  // namespace

void EcritParagraphe(CJournalEdition& journal, IFormatParagraphe& format, EValeurParagraphe code,
                     const ValeurParagraphe& valeur) {
    Para* propres = pclProprietesPropres(journal, format);
    if (propres) {
        SauveGroupes(journal, *propres);
        if (AccesA(code).source == EProprieteParagraphe::Interligne)
            ReprendInterligne(*format.pclGetElement(), *propres);
    }
    format.SetValeurParagraphe(code, valeur);
    // A format of no document raises the flag of the spacing for a space alone, not for the line rule or spacing,
    // yet a document that takes the format writes that group only when its flag is up: unraised, the line spacing
    // given to a free style or level would not reach the document that it is added to.
    const std::optional<EValeurParagraphe> drapeau = DrapeauDe(code);
    if (!propres && drapeau) format.SetValeurParagraphe(*drapeau, true);
}

void CopieFormatParagraphe(CJournalEdition& journal, IFormatParagraphe& format, const IFormatParagraphe& modele) {
    if (Para* propres = pclPrepare(journal, format, &Para::trame)) SauveGroupes(journal, *propres);
    format.CopieDepuis(modele);
}

void PrepareBordures(CJournalEdition& journal, IFormatParagraphe& format) {
    pclPrepare(journal, format, &Para::bordures);
}

void PrepareOmbrage(CJournalEdition& journal, IFormatParagraphe& format) {
    Para* propres = pclPrepare(journal, format, &Para::trame);
    if (!propres || propres->trame) return;
    const Para* source = pclChercheProprietesParagraphe(*format.pclGetElement(), EProprieteParagraphe::Trame);
    if (source) propres->pclPlace(propres->trame, source->trame->pclClone(propres));
}

void PrepareNumerotation(CJournalEdition& journal, IFormatParagraphe& format) {
    pclPrepare(journal, format, &Para::numerotation);
}

void PrepareTabulations(CJournalEdition& journal, IFormatParagraphe& format) {
    Para* propres = pclPrepare(journal, format, &Para::tabulations);
    if (!propres || propres->tabulations) return;
    const Para* source = pclChercheProprietesParagraphe(*format.pclGetElement(), EProprieteParagraphe::Tabulations);
    if (source) propres->pclPlace(propres->tabulations, source->tabulations->pclClone(propres));
}

void AnnuleTabulationHeritee(IFormatParagraphe& format, int32_t position, EIdentiteTabulation identite) {
    const int32_t place = nMicronsVersTwips(position);
    for (size_t i = 0; i < format.nGetNbTabulations(); ++i) {
        if (format.piGetTabulation(i)->nGetPlace() == place) return;
    }
    const std::vector<ITabulation*> effectives = format.pclGetTabulationsEffectives();
    if (std::ranges::find(effectives, place, &ITabulation::nGetPlace) == effectives.end()) return;
    ITabulation* annulation =
        format.InsereTabulation(std::make_unique<CElementW_tab>(identite), CConteneurOOXML::kAucun);
    annulation->SetGenre(EGenreTabulation::Efface);
    annulation->SetPosition(position);
}

}  // namespace zo
