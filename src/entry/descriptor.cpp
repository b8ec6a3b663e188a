// entry/descriptor.cpp: the descriptor's tables, and the answers that the host reads from them.
#include "entry/descriptor.h"

#include <array>

#include "abi/model_types.h"
#include "bindings/frame/registry.h"
#include "bindings/frame/used_types.h"
#include "module/module_component.h"

namespace zo {
namespace {

// Builds one constant descriptor of the module over static tables, and answers the host's
// questions about it one field at a time. Numbers and addresses alike come back as a 64-bit
// integer, with 0 for what does not exist. The host receives the addresses of the tables
// themselves, not copies, so these must stay in place as long as it may read them. Each table's
// count is given apart from its address, and the two must agree.
constexpr int32_t kNbTextes = 3;
// One entry longer than the count, for the null that ends the table.
constexpr const char16_t* kTextes[kNbTextes + 1] = {u"", u"", u"", nullptr};

/// The host knows the constants by their ids.
constexpr auto kConstantes = [] {
    constexpr uint64_t kPremierId = 120;
    std::array<STConstante, 178> constantes{};
    // The 178 ids run without a gap from 120 to 297; the next one, 298, is the variable's.
    for (size_t i = 0; i < constantes.size(); ++i) constantes[i] = {.id = kPremierId + i, .famille = kFamilleModele};
    return constantes;
}();

constexpr STVariableModule kVariable{.id = 298, .famille = kFamilleModele, .code = mot::kChaineUnicode};

/// Handed to the host, never read.
constexpr std::array<uint8_t, 19461> kDonnees{};

// The registry's addresses and sizes are taken once, when this is built, so its tables must be
// complete by then and must not move or grow later. Fields that are not named here, such as the
// properties and enumerations, keep the defaults of the type.
const STDescripteurComposant gstDescripteur{
    .taille = sizeof(STDescripteurComposant),
    .titres = kTextes,
    .libelles = kTextes,
    .fonctions = RegistreLiaisons().Fonctions().data(),
    .constantes = kConstantes.data(),
    .variables = &kVariable,
    .typesUtilises = gtabTypesUtilises.data(),
    .types = RegistreLiaisons().Types().data(),
    .donnees = kDonnees.data(),
    .fabrique = piCreeComposantModule,
    .famille = kFamilleModele,
    .genre = 2,
    .versionMajeure = 15,
    .versionMineure = 1,
    .nbFonctions = static_cast<int32_t>(RegistreLiaisons().Fonctions().size()),
    .nbConstantes = kConstantes.size(),
    .nbVariables = 1,
    .nbTypesUtilises = gtabTypesUtilises.size(),
    .nbTypes = static_cast<int32_t>(RegistreLiaisons().Types().size()),
    .tailleDonnees = kDonnees.size(),
    .format = 18,
    .nom = kNomComposant,
};

int64_t nAdresse(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

/// The host's index is checked, so that a wrong one reads nothing beyond the table: it answers null, as the entry that
/// ends the table does.
int64_t nTexte(const char16_t* const* textes, int32_t indice) {
    return indice >= 0 && indice < kNbTextes ? nAdresse(textes[indice]) : 0;
}

}  // namespace

// The index counts for the two text tables alone. The switch has no default, so a code outside it
// reaches the 0 at the end.
int64_t nInfoComposante(EInfoComposante code, int32_t indice) {
    using enum EInfoComposante;
    const STDescripteurComposant& d = gstDescripteur;
    switch (code) {
        case Format: return d.format;
        case Famille: return d.famille;
        case VersionMajeure: return d.versionMajeure;
        case VersionMineure: return d.versionMineure;
        case Libelle: return nTexte(d.libelles, indice);
        case Proprietes: return nAdresse(d.proprietes);
        case NbProprietes: return d.nbProprietes;
        case Constantes: return nAdresse(d.constantes);
        case NbConstantes: return d.nbConstantes;
        case Variables: return nAdresse(d.variables);
        case NbVariables: return d.nbVariables;
        case Types: return nAdresse(d.types);
        case NbTypes: return d.nbTypes;
        case TypesUtilises: return nAdresse(d.typesUtilises);
        case NbTypesUtilises: return d.nbTypesUtilises;
        case Fonctions: return nAdresse(d.fonctions);
        case NbFonctions: return d.nbFonctions;
        case Enumerations: return nAdresse(d.enumerations);
        case NbEnumerations: return d.nbEnumerations;
        case Combinaisons: return nAdresse(d.combinaisons);
        case NbCombinaisons: return d.nbCombinaisons;
        case Titre: return nTexte(d.titres, indice);
        case Donnees: return nAdresse(d.donnees);
        case TailleDonnees: return d.tailleDonnees;
        case Genre: return d.genre;
        case Descripteur: return nAdresse(&d);
    }
    return 0;
}

IComposantModule* piCreeComposantModule() {
    // The descriptor also holds this function as its `fabrique`, to be called with no guard around
    // it, so a shortage of memory must come out as null and not as an exception.
    return new (std::nothrow) CComposantModule;
}

}  // namespace zo
