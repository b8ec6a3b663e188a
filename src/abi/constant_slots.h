// abi/constant_slots.h: the operations of an interface that have no name, and only ever answer a constant.
#pragma once

#include <cstdint>

namespace zo {

/// Tells the operations of one run apart.
template <int Rang>
struct STRangConstante {};

}  // namespace zo

/// Fills the slots `premier` to `premier + nombre - 1` of an interface with operations that answer `reponse`.
#define ZO_CONSTANTES(premier, nombre, reponse) ZO_CONSTANTES_##nombre(vnConstante##premier, reponse)

// The operations of a run share one name, so the rank in the parameter's type makes each an
// overload with a slot of its own; without it the second would redeclare the first. `premier` only
// goes into that name: the slot itself comes from where the macro stands in the class.
#define ZO_CONSTANTE(nom, rang, reponse)                      \
    virtual uint32_t nom(::zo::STRangConstante<rang>) const { \
        return reponse;                                       \
    }
#define ZO_CONSTANTES_1(nom, reponse) ZO_CONSTANTE(nom, 1, reponse)
// Each length declares the shorter run and then one operation more: `ZO_CONSTANTES(7, 2, 0)` gives
// two overloads of `vnConstante7`, with ranks 1 and 2, that both answer 0. As a run has one
// answer, the order of its overloads does not matter.
#define ZO_CONSTANTES_2(nom, reponse) ZO_CONSTANTES_1(nom, reponse) ZO_CONSTANTE(nom, 2, reponse)
#define ZO_CONSTANTES_3(nom, reponse) ZO_CONSTANTES_2(nom, reponse) ZO_CONSTANTE(nom, 3, reponse)
#define ZO_CONSTANTES_4(nom, reponse) ZO_CONSTANTES_3(nom, reponse) ZO_CONSTANTE(nom, 4, reponse)
#define ZO_CONSTANTES_5(nom, reponse) ZO_CONSTANTES_4(nom, reponse) ZO_CONSTANTE(nom, 5, reponse)
#define ZO_CONSTANTES_6(nom, reponse) ZO_CONSTANTES_5(nom, reponse) ZO_CONSTANTE(nom, 6, reponse)
#define ZO_CONSTANTES_7(nom, reponse) ZO_CONSTANTES_6(nom, reponse) ZO_CONSTANTE(nom, 7, reponse)
#define ZO_CONSTANTES_8(nom, reponse) ZO_CONSTANTES_7(nom, reponse) ZO_CONSTANTE(nom, 8, reponse)
#define ZO_CONSTANTES_9(nom, reponse) ZO_CONSTANTES_8(nom, reponse) ZO_CONSTANTE(nom, 9, reponse)
#define ZO_CONSTANTES_10(nom, reponse) ZO_CONSTANTES_9(nom, reponse) ZO_CONSTANTE(nom, 10, reponse)
#define ZO_CONSTANTES_11(nom, reponse) ZO_CONSTANTES_10(nom, reponse) ZO_CONSTANTE(nom, 11, reponse)
#define ZO_CONSTANTES_12(nom, reponse) ZO_CONSTANTES_11(nom, reponse) ZO_CONSTANTE(nom, 12, reponse)
#define ZO_CONSTANTES_13(nom, reponse) ZO_CONSTANTES_12(nom, reponse) ZO_CONSTANTE(nom, 13, reponse)
#define ZO_CONSTANTES_14(nom, reponse) ZO_CONSTANTES_13(nom, reponse) ZO_CONSTANTE(nom, 14, reponse)
#define ZO_CONSTANTES_15(nom, reponse) ZO_CONSTANTES_14(nom, reponse) ZO_CONSTANTE(nom, 15, reponse)
#define ZO_CONSTANTES_16(nom, reponse) ZO_CONSTANTES_15(nom, reponse) ZO_CONSTANTE(nom, 16, reponse)
// The count is pasted into a macro's name, so it must be a plain number from 1 to 17. A longer run
// is split, with the second part named after its own first slot: 2 and 17, then 19.
#define ZO_CONSTANTES_17(nom, reponse) ZO_CONSTANTES_16(nom, reponse) ZO_CONSTANTE(nom, 17, reponse)
