// ooxml/wordml/properties/tabs.cpp: the tables of tab stops.
#include "ooxml/wordml/properties/tabs.h"

#include <atomic>

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabularies.h"

namespace zo {
namespace {

// The words stand in the order of the enumerators, "none" for Aucun up to "middleDot" for
// PointsMedians, so a change to one list needs the same change in the other.
constexpr auto kPointilles =
    Vocabulaire(EPointille::Aucun, {"none", "dot", "hyphen", "underscore", "heavy", "middleDot"});

constexpr STAttribut kAttributs[] = {
    Attribut<&CElementW_tab::position, kTwips>("w:pos"),
    Attribut<&CElementW_tab::genre, kGenresTabulation>("w:val"),
    Attribut<&CElementW_tab::pointille, kPointilles>("w:leader"),
};

constexpr STEnfant kEnfants[] = {Liste<CElementW_tab>("w:tab")};

}  // namespace

// The counter hands back its old value, hence the + 1: the first stop gets 1, and 0 stays free for
// Aucune. Relaxed order is enough, as the numbers only have to differ and guard no other data.
EIdentiteTabulation CElementW_tab::NouvelleIdentite() {
    static std::atomic<uint64_t> derniere{0};
    return static_cast<EIdentiteTabulation>(derniere.fetch_add(1, std::memory_order_relaxed) + 1);
}

const STSchema CElementW_tab::kSchema{.attributs = kAttributs};
const STSchema CElementW_tabs::kSchema{.enfants = kEnfants, .bDeplieAlternatives = true, .bRejetteInconnus = true};

// A position of 10000 micrometres is about 566.9 twips, which no whole number of twips gives back
// exactly. So the remembered micrometres answer while they still convert to the present twips;
// once the twips change by another path, they are passed over without anyone having to clear them.
int32_t CElementW_tab::nGetPosition() const {
    const int32_t twips = position.value_or(0);
    return microns && nMicronsVersTwips(*microns) == twips ? *microns : nTwipsVersMicrons(twips);
}

void CElementW_tab::SetPosition(int32_t valeur) {
    ChangeLongueur(position, nMicronsVersTwips(valeur));
    microns = valeur;
}

}  // namespace zo
