// ooxml/wordml/settings/settings.cpp: the tables of the settings, and their values.
#include "ooxml/wordml/settings/settings.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

// Ties the document settings to their XML and answers what they say. The tables map attributes and
// child elements to the fields of each class, and the schemas further down hand those tables to
// the shared reading and writing code. Queries look up a child element and fall back to a default
// when it is absent, so nothing is cached beside the tree. The one setting that is changed here
// goes through a journal, whose record lets the caller undo it.
constexpr STAttribut kAttributsTabulation[] = {Attribut<&CElementW_defaultTabStop::twips, kTwips>("w:val")};
// One table serves both on/off settings. Since `valeur` is optional, an element without `w:val`
// stays distinct from one that says true or false.
template <class Reglage>
constexpr STAttribut kAttributsReglage[] = {Attribut<&Reglage::valeur>("w:val")};
constexpr STAttribut kAttributsCompatibilite[] = {
    Attribut<&CElementW_compatSetting::nom>("w:name"),
    Attribut<&CElementW_compatSetting::uri>("w:uri"),
    Attribut<&CElementW_compatSetting::valeur>("w:val"),
};
constexpr STEnfant kEnfantsCompat[] = {Liste<CElementW_compatSetting>("w:compatSetting")};
constexpr STEnfant kEnfantsReglages[] = {
    Liste<CElementW_trackRevisions>("w:trackRevisions"),
    Liste<CElementW_defaultTabStop>("w:defaultTabStop"),
    Liste<CElementW_evenAndOddHeaders>("w:evenAndOddHeaders"),
    Liste<CElementW_compat>("w:compat"),
};

// clang-format off
/// The settings that the schema puts before `w:evenAndOddHeaders`.
constexpr std::string_view kAvantEntetesPairesImpaires[] = {
    "writeProtection", "view", "zoom", "removePersonalInformation", "removeDateAndTime", "doNotDisplayPageBoundaries",
    "displayBackgroundShape", "printPostScriptOverText", "printFractionalCharacterWidth", "printFormsData",
    "embedTrueTypeFonts", "embedSystemFonts", "saveSubsetFonts", "saveFormsData", "mirrorMargins",
    "alignBordersAndEdges", "bordersDoNotSurroundHeader", "bordersDoNotSurroundFooter", "gutterAtTop",
    "hideSpellingErrors", "hideGrammaticalErrors", "activeWritingStyle", "proofState", "formsDesign",
    "attachedTemplate", "linkStyles", "stylePaneFormatFilter", "stylePaneSortMethod", "documentType", "mailMerge",
    "revisionView", "trackRevisions", "doNotTrackMoves", "doNotTrackFormatting", "documentProtection",
    "autoFormatOverride", "styleLockTheme", "styleLockQFSet", "defaultTabStop", "autoHyphenation",
    "consecutiveHyphenLimit", "hyphenationZone", "doNotHyphenateCaps", "showEnvelope", "summaryLength",
    "clickAndTypeStyle", "defaultTableStyle",
};
// clang-format on

size_t nPlaceEntetesPairesImpaires(std::span<const ElementPossede> reglages) {
    // Walks back from the end past each child that is not in the list, and so stops just after the
    // last one that must come first. For zoom, defaultTabStop, compat it goes from 3 to 2, and the
    // new element lands before compat. Without such a child, or with no children, the place is 0.
    size_t place = reglages.size();
    while (place > 0 && std::ranges::count(kAvantEntetesPairesImpaires, reglages[place - 1]->pszGetNom()) == 0) --place;
    return place;
}

template <class Reglage>
bool bEstActif(const CPartieDocx_settings& reglages) {
    // Three cases: no element gives false, an element without a value gives true, and one with a
    // value gives that value.
    const Reglage* reglage = reglages.pclChercheEnfant<Reglage>();
    return reglage && reglage->valeur.value_or(true);
}

}  // namespace

const STSchema CElementW_defaultTabStop::kSchema{.attributs = kAttributsTabulation};
// The header declares both specialisations, so that other sources use these definitions instead of
// instantiating the member themselves.
template <>
const STSchema CElementW_evenAndOddHeaders::kSchema{.attributs = kAttributsReglage<CElementW_evenAndOddHeaders>};
template <>
const STSchema CElementW_trackRevisions::kSchema{.attributs = kAttributsReglage<CElementW_trackRevisions>};
const STSchema CElementW_compatSetting::kSchema{.attributs = kAttributsCompatibilite};
const STSchema CElementW_compat::kSchema{.enfants = kEnfantsCompat};
const STSchema CPartieDocx_settings::kSchema{.enfants = kEnfantsReglages};

void CElementW_compat::vCreeContenuParDefaut() {
    // Adds the entry without looking for an earlier one, so this is meant for an element that has
    // none yet.
    auto& mode = AjouteEnFin(std::make_unique<CElementW_compatSetting>());
    mode.nom = "compatibilityMode";
    mode.uri = "http://schemas.microsoft.com/office/word";
    mode.valeur = "15";
}

uint32_t CPartieDocx_settings::nGetTabulationDefautTwips() const {
    const auto* tabulation = pclChercheEnfant<CElementW_defaultTabStop>();
    // Without the element the answer is 720 twips, which is half an inch at 1440 to the inch.
    return tabulation ? uint32_t{tabulation->twips} : CElementW_defaultTabStop::kTwipsParDefaut;
}

bool CPartieDocx_settings::bSuiviRevisions() const {
    return bEstActif<CElementW_trackRevisions>(*this);
}

bool CPartieDocx_settings::bEntetesPairesImpaires() const {
    return bEstActif<CElementW_evenAndOddHeaders>(*this);
}

void CPartieDocx_settings::SetEntetesPairesImpaires(bool bActif) {
    // The undo record is dropped here; a caller that needs undo uses the other method.
    pclSetEntetesPairesImpaires(bActif);
}

Ref<IRestauration> CPartieDocx_settings::pclSetEntetesPairesImpaires(bool bActif) {
    using Reglage = CElementW_evenAndOddHeaders;
    // Each step is noted before it is made, so that undo gives the settings back as the file had them.
    CJournalEdition journal;
    if (!bActif) {
        // Off is expressed by absence, not by a false value. Every element of the type has to go,
        // as one left behind could still read as on.
        for (Reglage* reglage : ListeEnfantsParType<Reglage>()) journal.Retire(*reglage);
        return journal.pclRestauration();
    }
    auto* reglage = pclChercheEnfant<Reglage>();
    if (reglage) {
        // The old value is copied into the closure before it is overwritten below, so undo can
        // bring back a missing value as well as false.
        journal.Ajoute(*reglage, [ancienne = reglage->valeur](Reglage& meme) { meme.valeur = ancienne; });
    } else {
        reglage = &journal.Insere(STPlace{this, nPlaceEntetesPairesImpaires(Enfants())}, std::make_unique<Reglage>());
    }
    // Set on both paths: it overrides an explicit false, and gives a new element its value.
    reglage->valeur = true;
    return journal.pclRestauration();
}

void CPartieDocx_settings::vCreeContenuParDefaut() {
    DeclareEspacesNomsUsuels(*this);
    // Only the compatibility element is filled in. The queries above then answer 720 twips and off
    // for the rest, as their elements are absent.
    AssureEnfant<CElementW_compat>().vCreeContenuParDefaut();
}

}  // namespace zo
