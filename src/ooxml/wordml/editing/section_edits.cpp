// ooxml/wordml/editing/section_edits.cpp: adding and removing sections, with their markers.
#include "ooxml/wordml/editing/section_edits.h"

#include <algorithm>

#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {
namespace {

/// The body of which a block is a child, or null.
CElementW_body* pclCorpsDe(const CElementOOXML& bloc) {
    return bloc.bEstAttache() ? bloc.pclGetParent()->pclEn<CElementW_body>() : nullptr;
}

/// The first marker after an element of a body, or null.
CMarqueSection* pclMarqueSuivante(const CElementOOXML& element) {
    const auto& corps = *element.pclChercheAncetre<CElementW_body>();
    const size_t rang = corps.nMarquesAvant(corps.nIndiceDuBloc(element) + 1);
    return rang < corps.MarquesSection().size() ? corps.MarquesSection()[rang]->pclEn<CMarqueSection>() : nullptr;
}

EDebutSection eDebutApres(ETypeSautSection type) {
    switch (type) {
        case ETypeSautSection::PageSuivante: return EDebutSection::PageSuivante;
        case ETypeSautSection::PagePaire: return EDebutSection::PagePaire;
        case ETypeSautSection::PageImpaire: return EDebutSection::PageImpaire;
        case ETypeSautSection::Continu: return EDebutSection::Continu;
        default: return EDebutSection::Aucun;
    }
}

/// The copy of a section for the one that a break makes: without headers and footers of its own, and without a tracked
/// change of its properties, which is the change of the section that it was recorded on, by its author and its id; the
/// new section has the properties in force.
struct CCopieSansReferences final : IObservateurClone {
    bool bAvantCloneElement(CElementOOXML*, const CElementOOXML& source) override {
        const ETypeElement type = source.nGetTypeElement();
        return type != ETypeElement::W_headerReference && type != ETypeElement::W_footerReference &&
               source.Nom() != STNom("w:sectPrChange");
    }
};

/// Moves the header and footer references of `source`, headers first and each in its order, to the start of `cible`:
/// those of the kinds of page for which `cible` has none of its own. So `cible` goes on showing what it showed, and the
/// pages that `source` had are given the same.
void TransmetReferences(CJournalEdition& journal, const CElementW_sectPr& source, CElementW_sectPr& cible) {
    const auto bPropre = [&](const IReferenceEntetePied& reference) {
        return std::ranges::any_of(cible.Enfants(), [&](const ElementPossede& enfant) {
            const auto* sienne = enfant->pclEn<IReferenceEntetePied>();
            return sienne && sienne->nGetGenreReference() == reference.nGetGenreReference();
        });
    };
    std::vector<IReferenceEntetePied*> transmises;
    for (const ETypeElement type : {ETypeElement::W_headerReference, ETypeElement::W_footerReference}) {
        for (const ElementPossede& enfant : source.Enfants()) {
            auto* reference = enfant->pclEn<IReferenceEntetePied>();
            if (reference && reference->nGetTypeElement() == type && !bPropre(*reference))
                transmises.push_back(reference);
        }
    }
    STPlace place{&cible, 0};
    for (IReferenceEntetePied* reference : transmises) {
        journal.Deplace(*reference, place);
        ++place.indice;
    }
}

/// Gives the paragraph a copy of the section that it is in, and moves the headers and footers there.
void ScindeSection(CJournalEdition& journal, CElementW_p& paragraphe, CElementW_sectPr& section) {
    CElementW_pPr& proprietes = journal.Assure(paragraphe, paragraphe.proprietes);
    CCopieSansReferences sansReferences;
    auto& copie = journal.Insere(STPlace::Champ(proprietes),
                                 Transtype<CElementW_sectPr>(section.pclClone(&proprietes, &sansReferences)));
    TransmetReferences(journal, section, copie);
    AccueilleSections(journal, paragraphe);
}

}  // namespace

void RetireMarquesSection(CJournalEdition& journal, CElementOOXML& bloc) {
    for (const CElementW_sectPr* section : SectionsClosesPar(bloc)) {
        CMarqueSection* marque = pclMarqueDe(*section);
        CMarqueSection* suivante = marque ? pclMarqueSuivante(*marque) : nullptr;
        if (!suivante) continue;
        journal.Deplace(*suivante, STPlace::De(*marque));
        journal.Retire(*marque);
    }
}

void SupprimeSections(CJournalEdition& journal, CElementOOXML& bloc) {
    for (const CElementW_sectPr* section : SectionsClosesPar(bloc)) {
        const CMarqueSection* marque = pclMarqueDe(*section);
        const CMarqueSection* suivante = marque ? pclMarqueSuivante(*marque) : nullptr;
        if (CElementW_sectPr* heritiere = suivante ? suivante->pclGetSection() : nullptr) {
            TransmetReferences(journal, *section, *heritiere);
        }
    }
    RetireMarquesSection(journal, bloc);
}

void AccueilleSections(CJournalEdition& journal, CElementOOXML& bloc) {
    const std::vector<CElementW_sectPr*> sections = SectionsClosesPar(bloc);
    if (sections.empty()) return;
    const CElementW_sectPr* englobante = pclCorpsDe(bloc) ? pclSectionDe(bloc) : nullptr;
    if (!englobante) {
        for (CElementW_sectPr* section : sections) journal.Retire(*section);
        return;
    }
    // The first new section starts where the one around the block did, and that one now starts after the block.
    CMarqueSection& marque = *pclMarqueDe(*englobante);
    STPlace place = STPlace::De(marque);
    journal.Deplace(marque, STPlace::De(bloc));
    for (CElementW_sectPr* section : sections) {
        journal.Insere(place, std::make_unique<CMarqueSection>(*section));
        place = STPlace::De(bloc);
    }
}

Ref<IRestauration> pclSautSection(IParagrapheDocument& paragraphe, ETypeSautSection type) {
    CElementW_sectPr* section = pclCorpsDe(paragraphe) ? pclSectionDe(paragraphe) : nullptr;
    if (!section) return nullptr;
    CJournalEdition journal;
    if (!paragraphe.pclGetSection()) ScindeSection(journal, paragraphe, *section);
    const CMarqueSection* marque = pclMarqueSuivante(paragraphe);
    if (CElementW_sectPr* suivante = marque ? marque->pclGetSection() : nullptr) {
        journal.Ajoute(*suivante, [ancien = suivante->debut](CElementW_sectPr& cible) { cible.debut = ancien; });
        suivante->SetTypeDebut(eDebutApres(type));
    }
    return journal.pclRestauration();
}

Ref<IRestauration> pclSautSectionAvant(IParagrapheDocument& paragraphe, ETypeSautSection type) {
    CElementW_p* precedent = pclParagrapheVoisin(paragraphe, EVoisinage::Avant);
    return precedent ? pclSautSection(*precedent, type) : nullptr;
}

}  // namespace zo
