// bindings/frame/functions.h: the records of global functions and of their overloads.
#pragma once

#include "abi/binding_records.h"
#include "abi/model_types.h"
#include "bindings/frame/invocation.h"

namespace zo::liaison {

/// Ids run from 1 to 119, without 52 and 58; indexes run from 0 without a gap.
consteval uint16_t nIndiceFonction(uint32_t id) {
    if (id < 1 || id > 119 || id == 52 || id == 58) throw "no global function has this id";
    return static_cast<uint16_t>(id - 1 - (id > 52) - (id > 58));
}

template <auto Operation, MotType Resultat, MotType... Mots>
int32_t nAppelleFonction(STResultatAppel* resultat, IComposantModule* composant, ListeArguments arguments) {
    return nSertFonction(Execute<Operation, Resultat, Mots...>, resultat, composant, arguments);
}

template <auto Operation, MotType Resultat, MotType Objet, MotType... Mots>
int32_t nAppelleMethode(CObjetVM* objet, ListeArguments arguments, STContexteAppel* contexte, CXError* erreur) {
    static_assert(mot::Code(Objet) == mot::kObjet && sizeof...(Mots) <= kNbArgumentsMax);
    return nSertMethode(Execute<Operation, Resultat, ObjetAppele(Objet), Mots...>, objet, arguments, sizeof...(Mots),
                        contexte, erreur);
}

/// An overload: its body, the word of its result, then those of its arguments.
template <auto Operation, MotType Resultat, MotType... Mots>
consteval STSurchargeFonction Surcharge() {
    return {.fonction = nAppelleFonction<Operation, Resultat, Mots...>,
            .signature = kSignature<Resultat, Mots...>,
            .mot = sizeof...(Mots)};
}

/// An overload that the host calls as it calls a setter, on its first argument.
template <auto Operation, MotType Resultat, MotType... Mots>
consteval STSurchargeFonction Methode() {
    return {.methode = nAppelleMethode<Operation, Resultat, Mots...>,
            .signature = kSignature<Resultat, Mots...>,
            .mot = sizeof...(Mots) | kSurchargeMethode};
}

consteval STFonctionGlobale Fonction(uint32_t id, uint64_t drapeaux, std::span<const STSurchargeFonction> surcharges) {
    return {.id = id,
            .drapeaux = drapeaux,
            .indice = nIndiceFonction(id),
            .famille = kFamilleModele,
            .nbSurcharges = static_cast<uint8_t>(surcharges.size()),
            .surcharges = surcharges.data()};
}

}  // namespace zo::liaison
