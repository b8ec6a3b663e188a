// ooxml/wordml/properties/shading.cpp: the attributes of a shading.
#include "ooxml/wordml/properties/shading.h"

#include "ooxml/values/color_forms.h"

namespace zo {
namespace {

// clang-format off
constexpr auto kMotifs = Vocabulaire(EMotifTrame::Nul, {
    "nil", "clear", "solid", "horzStripe", "vertStripe", "reverseDiagStripe", "diagStripe", "horzCross", "diagCross",
    "thinHorzStripe", "thinVertStripe", "thinReverseDiagStripe", "thinDiagStripe", "thinHorzCross", "thinDiagCross",
    "pct5", "pct10", "pct12", "pct15", "pct20", "pct25", "pct30", "pct35", "pct37", "pct40", "pct45", "pct50", "pct55",
    "pct60", "pct62", "pct65", "pct70", "pct75", "pct80", "pct85", "pct87", "pct90", "pct95"
}).Sinon(EMotifTrame::Nul);
// clang-format on
static_assert(kMotifs.mots.back().code == EMotifTrame::Pct95);

// Couleur and remplissage are the same type, and it is the attribute table given to each Groupe
// that keeps them apart, one for the pattern's colour and one for the fill.
constexpr STAttribut kAttributs[] = {
    Attribut<&CElementW_shd::motif, kMotifs>("w:val"),
    Groupe<&CElementW_shd::couleur>(kAttributsCouleur),
    Groupe<&CElementW_shd::remplissage>(kAttributsCouleurFond),
};

}  // namespace

// Goes through the interface alone, so the source can be another kind of ITrame. From a
// CElementW_shd the colours come as nAffichee gives them and are set as explicit ones: the copy
// takes the colour that shows, not the way the source names it.
void ITrame::CopieDe(const ITrame* source) {
    if (!source || source == this) return;
    SetMotif(source->nGetMotif());
    SetRemplissage(source->GetRemplissage());
    SetCouleur(source->GetCouleur());
}

// Compares the colours that show, so two shadings that reach one colour by different ways are
// equal. Null equals no shading here; the case of two nulls belongs to bTramesEgales.
bool ITrame::bEgal(const ITrame* autre) const {
    return autre && nGetMotif() == autre->nGetMotif() && GetRemplissage() == autre->GetRemplissage() &&
           GetCouleur() == autre->GetCouleur();
}

const STSchema CElementW_shd::kSchema{.attributs = kAttributs};

void CElementW_shd::vApresLecture() {
    vApresChargement();
}

// Colours copied within one theme are already resolved, so they are worked out again only when the
// copy follows another theme than its source.
void CElementW_shd::vApresCopie(const CElementOOXML& source) {
    if (bSuitUnAutreTheme(*this, source)) vApresChargement();
}

void CElementW_shd::vApresChargement() {
    ResoutCouleurTheme(couleur, *this);
    ResoutCouleurTheme(remplissage, *this);
}

}  // namespace zo
