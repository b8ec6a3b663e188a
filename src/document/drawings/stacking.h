// document/drawings/stacking.h: moves a floating object in front of its neighbours, or behind them.
#pragma once

#include "document/drawings/drawing_holder.h"

namespace zo {

class CXError;

enum class EChangementOrdre : int32_t { Avance = 1, Recule = 2, PremierPlan = 3, ArrierePlan = 4 };

/// One step to undo. The neighbours are the objects that overlap it on its page or, while it is not laid out, all those
/// that float in its story. The caller holds the write lock. An unknown change is an error, when one is asked for.
void ChangeOrdre(const CProprietesObjetFlottant& objet, EChangementOrdre changement, CXError* erreur = nullptr);

}  // namespace zo
