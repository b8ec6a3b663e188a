// abi/binding_records.h: the constant records that describe the module's types and global functions to the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/type_words.h"
#include "abi/vm_call.h"

namespace zo {

class CObjetVM;
class ICollectionBaseVM;
class IElementVM;
class IModeleVM;
class ITypeVM;

/// Answers a new object with a reference for the host, or null.
using FonctionConstructeur = IElementVM*(ListeArguments, STContexteAppel*, CXError*);
using FonctionCopie = void(CObjetVM* destination, CObjetVM* source, STContexteAppel*, CXError*);
using FonctionReinitialise = void(CObjetVM*, STContexteAppel*, CXError*);
using FonctionLecture = int32_t(CObjetVM*, STContexteAppel*, CXError*);
using FonctionLectureObjet = int32_t(CObjetVM*, STContexteAppel*);
/// A setter, or an overload flagged `kSurchargeMethode`.
using FonctionMethode = int32_t(CObjetVM*, ListeArguments, STContexteAppel*, CXError*);
/// Answers a collection with a reference for the host, or null.
using FonctionEnumerateur = ICollectionBaseVM*(CObjetVM*);
using FonctionInterface = IModeleVM*(CObjetVM*);
using FonctionGlobale = int32_t(STResultatAppel*, IComposantModule*, ListeArguments);

// Bits of a property's access word.
inline constexpr uint64_t kAccesLecture = 0x002;
inline constexpr uint64_t kAccesParDefaut = 0x100;  ///< The property that stands for the whole object.
inline constexpr uint64_t kAccesEcriture = 0x200;
inline constexpr uint64_t kAccesSousObjet = 0xC00;

// Bits of the word of a constructor or an overload, whose low byte is the number of arguments.
inline constexpr uint64_t kMasqueNbArguments = 0xFF;
inline constexpr uint64_t kSurchargeMethode = 0x100;
inline constexpr uint64_t kSurchargeConstructeur = 0x200;

struct STConstructeurType {
    FonctionConstructeur* fonction;
    uint64_t reserve;
    const MotType* signature;  ///< The result's word, then one for each argument.
    uint64_t mot;
};
static_assert(sizeof(STConstructeurType) == 32 && offsetof(STConstructeurType, signature) == 0x10);

struct STInterfaceType {
    uint64_t genre;
    uint64_t reserve;
    FonctionInterface* fonction;
};
static_assert(sizeof(STInterfaceType) == 24 && offsetof(STInterfaceType, fonction) == 0x10);

/// Makes a global function a method of a type.
struct STLienFonctionType {
    uint64_t id;
    uint64_t reserve[3];
    uint16_t indice;
    uint16_t famille;
};
static_assert(sizeof(STLienFonctionType) == 40 && offsetof(STLienFonctionType, indice) == 0x20);

struct STProprieteType {
    uint64_t id;
    uint64_t hachage;  ///< Of the name, which only the host knows.
    uint64_t reserve;
    uint64_t drapeaux;
    uint64_t mot;
    FonctionLecture* lecture;
    FonctionLectureObjet* lectureObjet;
    FonctionMethode* ecriture;
    FonctionMethode* secondeEcriture;
    uint64_t acces;
};
static_assert(sizeof(STProprieteType) == 80);
static_assert(offsetof(STProprieteType, drapeaux) == 0x18 && offsetof(STProprieteType, lecture) == 0x28 &&
              offsetof(STProprieteType, ecriture) == 0x38 && offsetof(STProprieteType, acces) == 0x48);

struct STEnumerateurType {
    uint64_t id;
    uint64_t hachage;
    uint64_t reserve;
    uint64_t drapeaux;
    uint64_t mot;  ///< Of the items.
    FonctionEnumerateur* fonction;
    uint64_t genre;
};
static_assert(sizeof(STEnumerateurType) == 56 && offsetof(STEnumerateurType, fonction) == 0x28);

struct STDescripteurType {
    uint64_t id;
    uint64_t reserve1[2];
    const char* descripteur;  ///< UTF-8.
    uint64_t drapeaux;
    uint64_t version;
    FonctionCopie* copie;
    void (*gardeType)(const ITypeVM*);  ///< Called by the host before it creates any object.
    uint64_t reserve2;
    const STConstructeurType* constructeurs;
    uint64_t nbConstructeurs;
    uint64_t nbInterfaces;
    const STInterfaceType* interfaces;
    uint64_t nbMethodes;
    const STLienFonctionType* const* methodes;
    uint64_t reserve3[2];
    uint64_t nbProprietes;
    const STProprieteType* proprietes;
    uint64_t reserve4[4];
    uint64_t nbEnumerateurs;
    const STEnumerateurType* enumerateurs;
    int32_t (*crochet)();
    uint64_t reserve5[3];
    FonctionReinitialise* reinitialise;
    uint64_t reserve6;
    const char* descripteurBase;
};
static_assert(sizeof(STDescripteurType) == 256);
static_assert(offsetof(STDescripteurType, descripteur) == 0x18 && offsetof(STDescripteurType, copie) == 0x30 &&
              offsetof(STDescripteurType, constructeurs) == 0x48 && offsetof(STDescripteurType, nbMethodes) == 0x68 &&
              offsetof(STDescripteurType, nbProprietes) == 0x88 &&
              offsetof(STDescripteurType, nbEnumerateurs) == 0xB8 && offsetof(STDescripteurType, crochet) == 0xC8 &&
              offsetof(STDescripteurType, reinitialise) == 0xE8 &&
              offsetof(STDescripteurType, descripteurBase) == 0xF8);

struct STSurchargeFonction {
    union {
        FonctionGlobale* fonction;
        FonctionMethode* methode;  ///< When the word has `kSurchargeMethode`.
    };
    uint64_t reserve;
    const MotType* signature;
    uint64_t mot;
};
static_assert(sizeof(STSurchargeFonction) == 32 && offsetof(STSurchargeFonction, signature) == 0x10);

struct STFonctionGlobale {
    uint64_t id;
    uint64_t reserve[2];
    uint64_t drapeaux;
    uint16_t indice;  ///< By which method links and call records name the function.
    uint8_t famille;
    uint8_t nbSurcharges;
    const STSurchargeFonction* surcharges;
};
static_assert(sizeof(STFonctionGlobale) == 48);
static_assert(offsetof(STFonctionGlobale, indice) == 0x20 && offsetof(STFonctionGlobale, nbSurcharges) == 0x23 &&
              offsetof(STFonctionGlobale, surcharges) == 0x28);

}  // namespace zo
