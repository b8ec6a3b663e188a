// diagram/model/element_setters.h: the changes that the language makes to an element, each one undo step.
#pragma once

#include <cstdint>
#include <string_view>

namespace zo {

class CDiagForme;

/// These four take a link along as a whole: its free ends and its passage points move, or stretch, with its box. A
/// box that the element does not accept (`vbAccepteBoite`) is refused: false, and nothing changes.
bool bSetXAvecAnnulation(CDiagForme& element, double x);
bool bSetYAvecAnnulation(CDiagForme& element, double y);
/// A size that is not above 0 becomes 1. A group's children keep theirs.
bool bSetLargeurAvecAnnulation(CDiagForme& element, double largeur);
bool bSetHauteurAvecAnnulation(CDiagForme& element, double hauteur);
/// False, and nothing changes, for an angle that would turn the element to a place beyond every number.
bool bSetRotationAvecAnnulation(CDiagForme& element, double angle);
void SetTexteLibreAvecAnnulation(CDiagForme& element, std::u16string_view texte);
/// The second and third free texts draw nothing, but an element's snapshots hold them as they hold the first.
void SetTexteLibre2AvecAnnulation(CDiagForme& element, std::u16string_view texte);
void SetTexteLibre3AvecAnnulation(CDiagForme& element, std::u16string_view texte);

/// These two also change every descendant, and offer the new style to the editor.
void SetOpaciteAvecAnnulation(CDiagForme& element, int32_t pourcent);
void SetOmbreAvecAnnulation(CDiagForme& element, bool bOmbre);

}  // namespace zo
