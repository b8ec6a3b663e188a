// diagram/model/selection_properties.h: reads a property of all the selected elements at once, and sets it on them all.
//
// A getter answers the value that the elements share, or else the unset value: -1 unless it says otherwise. A setter is
// one undo step, and skips the elements that forbid the change.
#pragma once

#include <string>

#include "diagram/model/selection.h"

namespace zo {

struct STContenuTexte;

/// One of the four values of a box.
using ChampBoite = double CRectF::*;

double dGetChampBoiteCommun(const CDiagSelection& selection, ChampBoite champ);
/// A width or height not above 0 becomes 1. False, and nothing changes, when an element that the change concerns does
/// not accept its box with the value (`vbAccepteBoite`), as that element's own setter refuses it. Elements that
/// already stand at that box make no step.
bool bSetChampBoiteSelection(CDiagSelection& selection, ChampBoite champ, double valeur);

double dGetRotationCommune(const CDiagSelection& selection);
/// Adds or takes away one turn at most. False, and nothing changes, when the angle would turn one of the elements that
/// the change concerns to a place beyond every number, as that element's own setter refuses it.
bool bSetRotationSelection(CDiagSelection& selection, double angle);

// These two setters also change the descendants of groups.
int32_t nGetOpaciteCommune(const CDiagSelection& selection);
void SetOpaciteSelection(CDiagSelection& selection, int32_t pourcent);
int32_t nGetOmbreCommune(const CDiagSelection& selection);
/// Any value but 0 gives a shadow, and is stored as 1, as the element's own setter stores it.
void SetOmbreSelection(CDiagSelection& selection, int32_t ombre);

/// Unset as soon as an element is no rectangle.
double dGetDiametreCoinCommun(const CDiagSelection& selection);
void SetDiametreCoinSelection(CDiagSelection& selection, double diametre);

/// The third free text; empty when unset.
std::u16string GetTexteLibreCommun(const CDiagSelection& selection);
void SetTexteLibreSelection(CDiagSelection& selection, std::u16string_view texte);

/// An `ETypeForme`; 0 for an empty selection.
int32_t nGetTypeCommun(const CDiagSelection& selection);
/// The lowest stacking index, from 1; 0 for an empty selection.
int32_t nGetRangSelection(const CDiagSelection& selection);

/// The first element's text, with each part of its format unset where another element differs; `mixtes` receives
/// the `EFormatMixte` bits of those parts.
STContenuTexte GetFormatTexteCommun(const CDiagSelection& selection, uint32_t* mixtes = nullptr);

// New objects that hold the common values, and whose setters change the selected elements.
Ref<CDiagFond> pclGetFondCommun(CDiagSelection& selection);
Ref<CDiagBordure> pclGetBordureCommune(CDiagSelection& selection);
Ref<CDiagTexte> pclGetTexteCommun(CDiagSelection& selection);
Ref<CDiagLien> pclGetLienCommun(CDiagSelection& selection);

}  // namespace zo
