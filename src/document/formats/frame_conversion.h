// document/formats/frame_conversion.h: borders as the language's frame, and a shading as its background.
#pragma once

#include <array>
#include <optional>

#include "abi/drawing_values.h"
#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

class CXError;

/// What a frame says of one side.
struct STBordureCote {
    EStyleBordure style = EStyleBordure::Nul;
    std::optional<CCouleur> couleur;
    uint32_t epaisseur = 0;  ///< In micrometres.

    bool operator==(const STBordureCote&) const = default;
};
/// By `ECoteCadre`; nothing for a line that the frame lacks.
using STBordures = std::array<std::optional<STBordureCote>, ICadreVM::kNbParties>;

/// What a background says of a shading. It has no say on the fill colour.
struct STMotifFond {
    EMotifTrame motif = EMotifTrame::Nul;
    CCouleur couleur = kCouleurNoire;

    bool operator==(const STMotifFond&) const = default;
};
/// Nothing for a background without a colour, or where there is no shading.
using ValeurFond = std::optional<STMotifFond>;

/// A side that the format lacks leaves its line as it is.
void LitBordures(const IBorduresEtOmbrage& format, ICadreVM& cadre);
/// A line that shows what the frame would read of the side's present border keeps that border's style or colour, which
/// the frame has no words for: "wave" reads as a plain line and automatic as black.
STBordures BorduresDe(const ICadreVM& cadre, const std::optional<STBordures>& actuelles = std::nullopt);
STBordures BorduresDe(const IBorduresEtOmbrage& format);
/// Every side exists afterwards, even one that has no line. A value that a side has already is left as it is, so that
/// its theme colour stays.
void EcritBordures(IBorduresEtOmbrage& format, const STBordures& bordures);

/// False, with the module's error, when a line of the frame has a colour that no file holds, which would be saved as
/// some other colour, or a width that none holds: below 0, past what the model keeps in micrometres, or no number at
/// all, which would be saved as no width.
bool bTraitsEnregistrables(const ICadreVM& cadre, CXError& erreur);
/// False, with the module's error, when a side would take a width past what the file allows a border of its style. A
/// side that keeps the width that it has, in the same unit, is let through: a file may hold more, and giving back what
/// was read changes nothing.
bool bEpaisseursEnregistrables(const STBordures& voulues, const std::optional<STBordures>& actuelles, CXError& erreur);
/// The same for the colour of a background.
bool bCouleurEnregistrable(const IValeurColoree& valeur, CXError& erreur);

/// The fill colour, when there is a shading.
std::optional<CCouleur> RemplissageDe(const ITrame* trame);
ValeurFond FondDe(const ITrame* trame);
/// A background that shows the present pattern as it read it keeps that pattern, which it may have no words for: the
/// thin hatches read as the others.
ValeurFond FondDe(const IFondVM& fond, const std::optional<ValeurFond>& actuel = std::nullopt);
void LitFond(const ValeurFond& valeur, IFondVM& fond);
/// A value that the shading has already, as the language sees it, is left as it is, so that its theme colour stays.
void EcritFond(ITrame& trame, const ValeurFond& valeur);

}  // namespace zo
