// abi/exports.h: the library's ten entry points, the host's `Execution`, and the numbers and records that they
// exchange.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zo {

class IServiceVM;

inline constexpr uint32_t kVersionInterface = 27;

enum class EMessageExecution : uint32_t {
    Service = 3053,  ///< From the library to the host, with an `EServiceHote`.
    Attache = 3985,  ///< With an `STAttache`.
    Detache = 4875,
    ChangeLocale = 4878,  ///< With an `IServiceLocale`.
    AvantExecution = 4879,
    ResoutTypes = 4963,  ///< Answers 1, or 2 when the host lacks a type.
    Interroge = 5238,
    Suspend = 5684,
    Reprend = 5864,
};

enum class EServiceHote : uint32_t {
    Mode = 1,
    Langue = 2,
    VM = 7,
    Version = 8,
    Types = 9,
    Locale = 12,
    Allocateur = 13,
    Noms = 15,
    AdresseLangue = 18,
};

/// The host mode in which some models exchange values through the "PageGate" component.
inline constexpr uint32_t kModeHotePageGate = 30;

struct STAttache {
    static constexpr uint64_t kVersionAvecVM = 16;

    uint64_t version;
    void* moduleHote;  ///< The loader's handle of the module that exports the host's entry points.
    uint32_t arguments[2];
    IServiceVM* vm;  ///< Absent from a record older than `kVersionAvecVM`.
};
static_assert(sizeof(STAttache) == 32 && offsetof(STAttache, arguments) == 16 && offsetof(STAttache, vm) == 24);

enum class ECommandeComposante : uint64_t { RappelMessages = 2, TexteMessage = 3, NiveauMessage = 4 };

enum class ECodeProxy : int32_t { Fabriques = 11, Composant = 60 };

/// What `InfoComposante` is asked: each code names a field of the descriptor.
enum class EInfoComposante : uint32_t {
    Format = 0,
    Famille = 1,
    VersionMajeure = 2,
    VersionMineure = 3,
    Libelle = 4,
    Proprietes = 5,
    NbProprietes = 6,
    Constantes = 13,
    NbConstantes = 14,
    Variables = 15,
    NbVariables = 16,
    Types = 17,
    NbTypes = 18,
    TypesUtilises = 19,
    NbTypesUtilises = 20,
    Fonctions = 21,
    NbFonctions = 22,
    Enumerations = 23,
    NbEnumerations = 24,
    Combinaisons = 25,
    NbCombinaisons = 26,
    Titre = 27,
    Donnees = 28,
    TailleDonnees = 29,
    Genre = 32,
    Descripteur = 33,
};

// The library's exports, each under the name that follows `Export`.
using ExportCheckVersion = uint32_t();
using ExportbExternalInitLibrary = int32_t(void* instance);
using ExportExternalTermLibrary = void();
using ExportExecution = int64_t(EMessageExecution message, void* enregistrement);
using ExportDeclareProxy = void(void** proxy, uint16_t* nombre, void** proxyClient, uint16_t* nombreClient);
using ExportInfoComposante = int64_t(EInfoComposante code, int32_t indice);
using ExportCommandeComposante = int64_t(ECommandeComposante commande, void* argument);
using ExportpQueryProxy = void*(ECodeProxy code);
/// `bInitQKConvFromVM` and `bInitQKCalcFromVM`.
using ExportInitValeurs = int32_t(void* moduleHote, int32_t version, int32_t versionMin);

/// The host's own `Execution`.
using ExecutionHote = intptr_t(EMessageExecution message, EServiceHote service);

}  // namespace zo
