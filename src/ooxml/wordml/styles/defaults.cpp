// ooxml/wordml/styles/defaults.cpp: the tables of the defaults, and what they are when a file gives none.
#include "ooxml/wordml/styles/defaults.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

// Supplies the document-wide text and paragraph defaults, and keeps apart the two ways in which
// they come about. A new document gets real values through `vCreeContenuParDefaut`, whereas after
// a read `vApresLecture` only makes sure that the child objects exist. While children are being
// added, `vAjouteEnfant` first offers each one to the slots as a possible duplicate, and passes it
// to the base class only when no slot takes it. The outer element drives the two inner ones in
// both cases.
constexpr STEspacementParagraphe kEspacementParDefaut{
    .apres = 160, .regle = ERegleInterligne::Proportionnelle, .interligne = 259};

constexpr STEnfant kEnfantsCaractere[] = {Emplacement<&CElementW_rPrDefault::rPr>("w:rPr")};
constexpr STEnfant kEnfantsParagraphe[] = {Emplacement<&CElementW_pPrDefault::pPr>("w:pPr")};
constexpr STEnfant kEnfantsDefauts[] = {
    Emplacement<&CElementW_docDefaults::rPrDefault>("w:rPrDefault"),
    Emplacement<&CElementW_docDefaults::pPrDefault>("w:pPrDefault"),
};

}  // namespace

const STSchema CElementW_rPrDefault::kSchema{
    .enfants = kEnfantsCaractere, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true, .bGardeBranches = true};
const STSchema CElementW_pPrDefault::kSchema{
    .enfants = kEnfantsParagraphe, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true, .bGardeBranches = true};
const STSchema CElementW_docDefaults::kSchema{
    .enfants = kEnfantsDefauts, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true, .bGardeBranches = true};

void CElementW_rPrDefault::vCreeContenuParDefaut() {
    Assure(rPr).vCreeContenuParDefaut();
}

// What a file leaves unsaid is left unsaid once read: filling it with a new document's values would show the text
// otherwise here, and, once saved, in every other program. Only a new document is given those values.
void CElementW_rPrDefault::vApresLecture() {
    Assure(rPr);
}

void CElementW_pPrDefault::vCreeContenuParDefaut() {
    // In the units of WordprocessingML, 160 after is 8 points (160 / 20), and a proportional 259
    // is about 1.08 lines (259 / 240).
    Assure(pPr).espacement = kEspacementParDefaut;
}

void CElementW_pPrDefault::vApresLecture() {
    Assure(pPr);
}

void CElementW_docDefaults::vCreeContenuParDefaut() {
    // Each half is tested by itself, so one that is already there keeps its content and only a
    // missing one is filled.
    if (!rPrDefault) Assure(rPrDefault).vCreeContenuParDefaut();
    if (!pPrDefault) Assure(pPrDefault).vCreeContenuParDefaut();
}

void CElementW_docDefaults::vApresLecture() {
    // The hook is called by hand because a child made on this line was never read, and would
    // otherwise lack its own property set.
    Assure(rPrDefault).vApresLecture();
    Assure(pPrDefault).vApresLecture();
}

void CElementW_rPrDefault::vAjouteEnfant(ElementPossede enfant) {
    // The child is passed by reference and moved only if it was refused. One that was absorbed is
    // released with the parameter on return.
    if (!bPrendSecondeSerie(rPr, *enfant)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_rPrDefault::PrendManquantes(CElementW_rPrDefault& seconde) {
    PrendSerie(*this, rPr, seconde, seconde.rPr);
    PrendResteManquant(*this, seconde);
}

void CElementW_pPrDefault::vAjouteEnfant(ElementPossede enfant) {
    if (!bPrendSecondeSerie(pPr, *enfant)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_pPrDefault::PrendManquantes(CElementW_pPrDefault& seconde) {
    PrendSerie(*this, pPr, seconde, seconde.pPr);
    PrendResteManquant(*this, seconde);
}

void CElementW_docDefaults::vAjouteEnfant(ElementPossede enfant) {
    // Both slots must refuse before the move, since `enfant` no longer holds the element after it.
    if (!bPrendSecondeSerie(rPrDefault, *enfant) && !bPrendSecondeSerie(pPrDefault, *enfant))
        CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_docDefaults::PrendManquantes(CElementW_docDefaults& seconde) {
    // `this` is the element that came first and has precedence. If it has only `rPrDefault` and
    // the second has both, the paragraph half comes from the second.
    PrendSerie(*this, rPrDefault, seconde, seconde.rPrDefault);
    PrendSerie(*this, pPrDefault, seconde, seconde.pPrDefault);
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
