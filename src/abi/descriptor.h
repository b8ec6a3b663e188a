// abi/descriptor.h: the record from which the host learns all that the library offers.
#pragma once

#include "abi/binding_records.h"

namespace zo {

// Lays out the constant tables that a module gives the host, with `STDescripteurComposant` as the
// root. The root points to the tables of functions, constants, variables and types, and holds
// their lengths apart, in a block of 32-bit counts, so a table and its count must change together.
// It also carries the function that makes the module's component. The assertions pin sizes and
// offsets for 8-byte pointers.
struct STConstante {
    uint64_t id;
    uint64_t nom;
    uint64_t reserve;
    uint64_t type;
    uint64_t valeur;
    uint64_t famille;
};
static_assert(sizeof(STConstante) == 48);

/// A variable of the module, which the host reaches through `IComposantModule::vpGetVariable`.
struct STVariableModule {
    uint64_t id;
    uint64_t reserve[2];
    uint64_t drapeaux;
    uint16_t indice;
    uint8_t famille;
    uint8_t code;
};
// The fields end at byte 36, and alignment to 8 rounds the record up to 40.
static_assert(sizeof(STVariableModule) == 40 && offsetof(STVariableModule, famille) == 0x22);

struct STDescripteurComposant {
    uint64_t taille;
    const STDescripteurComposant* suivant;
    const char16_t* const* titres;    ///< Ended by null.
    const char16_t* const* libelles;  ///< The same.
    const STFonctionGlobale* fonctions;
    const STConstante* constantes;
    const STVariableModule* variables;
    const void* enumerations;
    const void* proprietes;
    const void* combinaisons;
    const char* const* typesUtilises;  ///< UTF-8 descriptors.
    // A table of pointers to records, whereas `fonctions` points to the records themselves.
    const STDescripteurType* const* types;
    const uint8_t* donnees;
    const void* reserve1;
    IComposantModule* (*fabrique)();
    int32_t famille;
    int32_t genre;
    int32_t versionMajeure;
    int32_t versionMineure;
    int32_t nbFonctions;
    int32_t nbConstantes;
    int32_t nbVariables;
    int32_t nbEnumerations;
    int32_t nbProprietes;
    int32_t nbCombinaisons;
    int32_t nbTypesUtilises;
    int32_t nbTypes;
    int32_t tailleDonnees;
    int32_t reserve2;
    int32_t format;
    int32_t reserve3[5];
    const char16_t* nom;
};
static_assert(sizeof(STDescripteurComposant) == 208);
// The twenty 32-bit words from `famille` on fill bytes 120 to 199, so `nom` falls on 200 without
// padding.
static_assert(offsetof(STDescripteurComposant, fonctions) == 32 &&
              offsetof(STDescripteurComposant, typesUtilises) == 80 &&
              offsetof(STDescripteurComposant, fabrique) == 112 && offsetof(STDescripteurComposant, famille) == 120 &&
              offsetof(STDescripteurComposant, nbFonctions) == 136 &&
              offsetof(STDescripteurComposant, nbTypes) == 164 && offsetof(STDescripteurComposant, format) == 176 &&
              offsetof(STDescripteurComposant, nom) == 200);

}  // namespace zo
