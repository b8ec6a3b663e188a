// ooxml/wordml/styles/style.cpp: the tables of a style, and what it inherits from.
#include "ooxml/wordml/styles/style.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/cell_properties.h"
#include "ooxml/wordml/tables/property_merge.h"
#include "ooxml/wordml/tables/row.h"
#include "ooxml/wordml/tables/row_properties.h"
#include "ooxml/wordml/tables/table_properties.h"

namespace zo {
namespace {

using Style = CElementW_style;

// Describes how a style and its conditional table parts map to XML, and resolves two links: from a
// style to its base, and from a table cell to the conditional parts that apply to it. Simple child
// elements become plain fields, property sets go into owned slots, and conditional parts stay in
// the child list, where `pclConditionnelSuivant` searches for them. The base is stored as an
// identifier and looked up in the styles part on each call, so no pointer to another style is
// held.
constexpr auto kTypesStyle =
    Vocabulaire(ETypeStyle::Paragraphe, {"paragraph", "character", "table", "numbering"}).Sinon(ETypeStyle::Paragraphe);
// The words are listed in the order of the enum, from `Tableau` on, so a zone added to one must
// take the same place in the other. Unlike the style types above, there is no fallback word here.
constexpr auto kZones =
    Vocabulaire(EZoneTableau::Tableau, {"wholeTable", "firstRow", "lastRow", "firstCol", "lastCol", "band1Vert",
                                        "band2Vert", "band1Horz", "band2Horz", "neCell", "nwCell", "seCell", "swCell"});

constexpr STAttribut kAttributsConditionnel[] = {Attribut<&CElementW_tblStylePr::zone, kZones>("w:type")};
constexpr STEnfant kEnfantsConditionnel[] = {
    Emplacement<&CPorteurProprietes::pPr>("w:pPr"),     Emplacement<&CPorteurProprietes::rPr>("w:rPr"),
    Emplacement<&CPorteurProprietes::tblPr>("w:tblPr"), Emplacement<&CPorteurProprietes::trPr>("w:trPr"),
    Emplacement<&CPorteurProprietes::tcPr>("w:tcPr"),
};

// The on/off attributes take "on" as on, like every on/off value of the format: reading it as off would take a
// style's default or custom mark away on a plain open and save.
constexpr STAttribut kAttributsStyle[] = {
    Attribut<&Style::type, kTypesStyle>("w:type"),
    Attribut<&Style::bPersonnalise>("w:customStyle").SaufSi(false),
    Attribut<&Style::bParDefaut>("w:default").SaufSi(false),
    Attribut<&Style::identifiant>("w:styleId").SiNonVide(),
};
// The entries follow the sequence that the schema sets for the children of `w:style`; a new one
// belongs at its schema position.
constexpr STEnfant kEnfantsStyle[] = {
    Valeur<&Style::nom>("w:name"),
    Valeur<&Style::alias>("w:aliases"),
    Valeur<&Style::base>("w:basedOn"),
    Valeur<&Style::suivant>("w:next"),
    Valeur<&Style::lie>("w:link"),
    Valeur<&Style::redefinitionAuto>("w:autoRedefine"),
    Valeur<&Style::cache>("w:hidden"),
    Valeur<&Style::prioriteUI>("w:uiPriority"),
    Valeur<&Style::semiCache>("w:semiHidden"),
    Valeur<&Style::afficheSiUtilise>("w:unhideWhenUsed"),
    Valeur<&Style::formatRapide>("w:qFormat"),
    Valeur<&Style::verrouille>("w:locked"),
    Valeur<&Style::personnel>("w:personal"),
    Valeur<&Style::personnelRedaction>("w:personalCompose"),
    Valeur<&Style::personnelReponse>("w:personalReply"),
    Valeur<&Style::rsid, kHuitCaracteres>("w:rsid"),
    Emplacement<&Style::pPr>("w:pPr"),
    Emplacement<&Style::rPr>("w:rPr"),
    Emplacement<&CPorteurProprietes::tblPr>("w:tblPr"),
    Emplacement<&CPorteurProprietes::trPr>("w:trPr"),
    Emplacement<&CPorteurProprietes::tcPr>("w:tcPr"),
    Liste<CElementW_tblStylePr>("w:tblStylePr"),
};

}  // namespace

const STSchema CElementW_tblStylePr::kSchema{.attributs = kAttributsConditionnel,
                                             .enfants = kEnfantsConditionnel,
                                             .bDeplieAlternatives = true,
                                             .bGardeBranches = true};
const STSchema CElementW_style::kSchema{
    .attributs = kAttributsStyle, .enfants = kEnfantsStyle, .bDeplieAlternatives = true};

void CPorteurProprietes::vAjouteEnfant(ElementPossede enfant) {
    // The chain stops at the first slot that absorbs the child. Nothing is moved until all five
    // have refused, so each test still sees a valid element.
    if (bPrendSecondeSerie(pPr, *enfant) || bPrendSecondeSerie(rPr, *enfant) || bPrendSecondeSerie(tblPr, *enfant) ||
        bPrendSecondeSerie(trPr, *enfant) || bPrendSecondeSerie(tcPr, *enfant)) {
        return;
    }
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this method without end.
    CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

CElementW_style* CElementW_style::pclGetBase() const {
    // The view is empty both for a missing base and for an empty one, so `*base` below is reached
    // only when it holds a value.
    const CPartieDocx_styles* styles = pszGetBaseSur().empty() ? nullptr : pclStylesDe(*this);
    return styles ? styles->pclChercheStyle(*base) : nullptr;
}

CElementW_tblStylePr* CElementW_style::pclConditionnelSuivant(uint8_t drapeaux, uint32_t& curseur) const {
    // A style without children ends at once, with the cursor unchanged. Once the cursor has
    // reached the end of the table, further calls give null.
    while (!Enfants().empty() && curseur < std::size(kPrioritesZones)) {
        // The cursor moves on before any test, so the next call resumes after this entry. If entry
        // 0 does not apply, entry 1 has no part here and entry 2 has one, that part is returned
        // with the cursor at 3. The caller keeps the cursor and passes the same flags each time.
        const STPrioriteZone& priorite = kPrioritesZones[curseur++];
        if (!priorite.bSApplique(drapeaux)) continue;
        for (const ElementPossede& enfant : Enfants()) {
            auto* conditionnel = enfant->pclEn<CElementW_tblStylePr>();
            // The first part for a zone wins; a later one for the same zone is passed over.
            if (conditionnel && conditionnel->zone == priorite.zone) return conditionnel;
        }
    }
    return nullptr;
}

}  // namespace zo
