// ooxml/wordml/tables/widths.cpp: how widths are read, written and converted.
#include "ooxml/wordml/tables/width_forms.h"

#include "ooxml/wordml/tables/property_merge.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

// Converts table widths between attribute text, a stored number and microns, and resolves cell
// margins by side. Reading keeps a percentage both as a count of fiftieths and as its own text;
// other text is read as twips. Writing prefers the kept text, so a change of the number has to
// clear it.
constexpr double kUnitesParPourcent = 50;

constexpr STEnfant kEnfantsMarges[] = {
    Propriete<&CMargesCellule::haut>("w:top", kAttributsLargeur),
    Propriete<&CMargesCellule::debut>("w:start", kAttributsLargeur),
    Propriete<&CMargesCellule::gauche>("w:left", kAttributsLargeur),
    Propriete<&CMargesCellule::bas>("w:bottom", kAttributsLargeur),
    Propriete<&CMargesCellule::fin>("w:end", kAttributsLargeur),
    Propriete<&CMargesCellule::droite>("w:right", kAttributsLargeur),
};

}  // namespace

bool STFormeLargeur::bLit(std::string_view texte, STValeurLargeur& champ) const {
    // The blanks that an attribute may end with hide no sign: "50% " is half the width, not 50 twips.
    if (SansBlancs(texte).ends_with('%')) {
        // "12.5%" is stored as 12.5 * 50 = 625, beside the text with its blanks.
        champ = {nTronque<int32_t>(std::round(LitMesure(texte).valeur * kUnitesParPourcent)), std::string(texte)};
        return true;
    }
    return kTwips.bLit(texte, champ.nombre);
}

TexteAttribut STFormeLargeur::Texte(const STValeurLargeur& valeur, std::string& tampon) const {
    return valeur.textePourcent.empty() ? kTwips.Texte(valeur.nombre, tampon) : valeur.textePourcent;
}

int32_t STLargeur::nGetMicrons() const {
    return nTwipsVersMicrons(valeur.nombre);
}

void STLargeur::SetMicrons(int32_t microns) {
    // Left in place, the old percentage would be written instead of the new number, and eGetType
    // would still answer Pourcentage.
    valeur.textePourcent.clear();
    ChangeLongueur(valeur.nombre, nMicronsVersTwips(microns));
}

double STLargeur::dGetPourcent() const {
    return valeur.nombre / kUnitesParPourcent;
}

const STSchema CMargesCellule::kSchema{
    .enfants = kEnfantsMarges, .bRejetteInconnus = true, .bRejetteAttributsInconnus = true};

std::optional<STLargeur>& CMargesCellule::Marge(ECoteBordure cote) {
    // With neither name present this gives the empty `gauche`, so a margin set through the
    // reference becomes "w:left".
    if (cote == ECoteBordure::Gauche) return debut && !gauche ? debut : gauche;
    if (cote == ECoteBordure::Droite) return fin && !droite ? fin : droite;
    return cote == ECoteBordure::Haut ? haut : bas;
}

void CMargesCellule::PrendManquantes(CMargesCellule& seconde) {
    using M = CMargesCellule;
    // The six names are matched as they stand, "start" apart from "left", not by side as in Marge.
    for (std::optional<STLargeur> M::*cote : {&M::haut, &M::debut, &M::gauche, &M::bas, &M::fin, &M::droite}) {
        PrendSiAbsent(*this, this->*cote, seconde, seconde.*cote);
    }
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
