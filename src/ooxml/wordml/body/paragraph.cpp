// ooxml/wordml/body/paragraph.cpp: the children, events and neighbours of a paragraph.
#include "ooxml/wordml/body/paragraph.h"

#include <algorithm>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/body/story.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsP[] = {
    Emplacement<&CElementW_p::proprietes>("w:pPr"),
    Liste<CElementW_r>("w:r"),
    Famille(kMarquesSignet),
    Liste<CElementW_hyperlink>("w:hyperlink"),
    Liste<CElementW_fldSimple>("w:fldSimple"),
    Liste<CElementW_sdt>("w:sdt"),
    Famille(kEnveloppes),
    Famille(kRevisions),
};

bool bRunSansContenu(const ElementPossede& element) {
    return element->pclEn<CElementW_r>() && std::ranges::all_of(element->Enfants(), [](const ElementPossede& contenu) {
               return contenu->nGetTypeElement() == ETypeElement::W_lastRenderedPageBreak;
           });
}

bool bEnfantSansRienAMontrer(const ElementPossede& element) {
    return bSansRienAMontrer(*element);
}

}  // namespace

bool bSansRienAMontrer(const CElementOOXML& element) {
    if (element.nGetLongueur() == 0) return true;
    if (const auto* run = element.pclEn<CElementW_r>()) return run->bGetCache();
    return !element.Enfants().empty() && std::ranges::all_of(element.Enfants(), bEnfantSansRienAMontrer);
}

const STSchema CElementW_p::kSchema{.enfants = kEnfantsP};

CElementW_pPr* CElementW_p::pclGetOuCreePPr() {
    return &Assure(proprietes);
}

CElementW_rPr* CElementW_p::pclGetProprietesMarque() const {
    return proprietes ? proprietes->marque.get() : nullptr;
}

CElementW_sectPr* CElementW_p::pclGetSection() const {
    return proprietes ? proprietes->section.get() : nullptr;
}

bool CElementW_p::bEstNumerote() const {
    const IReferenceNumerotation* reference = piGetNumerotation();
    return reference && reference->nGetIdNumerotation().value_or(0) >= 1 && reference->piGetNiveau();
}

// Only what takes no position is passed over, bookmark marks and section markers among it: the answer then starts
// where this paragraph ends, as the layout counts on when it spaces the two. A content control or any other wrapper
// that holds paragraphs ends the search, though it is no table: passing over it would space this paragraph against
// one that does not follow it, and skip the positions of those that it holds.
CElementW_p* CElementW_p::pclGetParagrapheSuivant() const {
    if (!bEstAttache()) return nullptr;
    const auto& conteneur = *pclGetParent()->pclEn<CConteneurOOXML>();
    for (const ElementPossede& suivant : conteneur.Enfants().subspan(conteneur.nIndiceElementTableau(this) + 1)) {
        if (auto* paragraphe = suivant->pclEn<CElementW_p>()) return paragraphe;
        if (suivant->nGetTypeElement() == ETypeElement::W_tbl || suivant->nGetLongueur() > 0) break;
    }
    return nullptr;
}

bool CElementW_p::bFinDeSectionSeule() const {
    return pclGetSection() && std::ranges::all_of(Enfants(), bRunSansContenu);
}

bool CElementW_p::bEstMasque() const {
    return static_cast<const IFormatCaractereResolu&>(*this).bGetCache() &&
           std::ranges::all_of(Enfants(), bEnfantSansRienAMontrer);
}

bool CElementW_p::bFinitHistoireOuCellule() const {
    const CElementOOXML* element = this;
    for (; const CElementOOXML* parent = element->pclGetParent(); element = parent) {
        const auto& conteneur = *parent->pclEn<CConteneurOOXML>();
        const auto suivants = conteneur.Enfants().subspan(conteneur.nIndiceElementTableau(element) + 1);
        if (std::ranges::any_of(suivants, [](const ElementPossede& suivant) {
                return suivant->nGetLongueur() > 0 || suivant->nGetTypeElement() == ETypeElement::W_tbl;
            }))
            return false;
        if (parent->nGetTypeElement() == ETypeElement::W_tc || parent->pclEn<IConteneurHistoire>()) return true;
    }
    return true;
}

EVisite CElementW_p::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return nVisiteEncadree(
        visiteur.nDebutParagraphe(*this), [&] { return vnVisiteEnfantsModele2(visiteur); },
        [&] { return visiteur.nFinParagraphe(*this); });
}

// A paragraph has one set of properties: a second, which a valid file never has, gives the first what it leaves out,
// as a run's does.
void CElementW_p::vAjouteEnfant(ElementPossede enfant) {
    if (bPrendSecondeSerie(proprietes, *enfant)) return;
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

uint32_t CElementW_p::vnCalculeLongueur() const {
    return bEstNumerote() + CConteneurOOXML::vnCalculeLongueur() + 1;
}

}  // namespace zo
