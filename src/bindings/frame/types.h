// bindings/frame/types.h: the record of a type, made from its tables.
#pragma once

#include "bindings/frame/members.h"
#include "bindings/frame/type_catalog.h"
#include "module/type_handles.h"

namespace zo::liaison {

template <auto Creation, MotType... Mots>
IElementVM* piConstruit(ListeArguments arguments, STContexteAppel* contexte, CXError* erreur) {
    Ref<IElementVM> resultat;
    Sert(contexte, erreur, [&](const STAppelFonction& appel) {
        Invocation<Creation, Mots...>::bAppelle(appel, arguments, [&](Ref<IElementVM> objet) { resultat = objet; });
    });
    return resultat.pCede();
}

/// `Creation` takes the arguments and answers a `Ref` to the new object.
template <auto Creation, MotType... Mots>
consteval STConstructeurType Constructeur() {
    return {.fonction = piConstruit<Creation, Mots...>,
            .signature = kSignature<mot::kRien, Mots...>,
            .mot = kSurchargeConstructeur | sizeof...(Mots)};
}

/// The usual list of constructors: one, without argument.
template <class Classe>
inline constexpr std::array kConstructeurDe{Constructeur<&Cree<Classe>>()};

inline Ref<IElementVM> piAucunObjet() {
    return nullptr;
}

/// For a type that the language cannot create.
inline constexpr std::array kConstructeurNul{Constructeur<&piAucunObjet>()};

template <class Interface>
IModeleVM* piInterfaceDe(CObjetVM* objet) {
    return dynamic_cast<Interface*>(objet);
}

/// The extra interface of a type whose class implements `Interface`.
template <EGenreInterface Genre, class Interface>
inline constexpr std::array kInterfaceDe{
    STInterfaceType{.genre = static_cast<uint64_t>(Genre), .fonction = piInterfaceDe<Interface>}};

// What every record holds. Copy and reset are the object's own operations.
void CopieObjet(CObjetVM* destination, CObjetVM* source, STContexteAppel* contexte, CXError* erreur);
/// For a type whose record copies nothing, though its objects copy themselves when the host asks them.
void CopieNulle(CObjetVM* destination, CObjetVM* source, STContexteAppel* contexte, CXError* erreur);
void ReinitialiseObjet(CObjetVM* objet, STContexteAppel* contexte, CXError* erreur);
int32_t nCrochetNul();

template <ETypeModele TypeModele>
void GardeType(const ITypeVM* poignee) {
    GardeTypeModele(TypeModele, poignee);
}

struct STTablesType {
    std::span<const STConstructeurType> constructeurs;
    std::span<const STInterfaceType> interfaces;
    std::span<const STLienFonctionType* const> methodes;
    std::span<const STProprieteType> proprietes;
    std::span<const STEnumerateurType> enumerateurs;
    decltype(&CopieObjet) copie = CopieObjet;
};

/// Stops the build when a member's id is out of order, or is another type's.
consteval void VerifieIds(ETypeModele type, const STTablesType& tables) {
    const size_t suivant = static_cast<size_t>(type) + 1;
    const uint64_t fin = suivant < kNbTypesModele ? kCatalogueTypes[suivant].id : kFinIdsMembres;
    uint64_t precedent = IdentiteType(type).id;
    const auto verifie = [&](uint64_t id) {
        if (id <= precedent || id >= fin) throw "the id of a member is out of order, or outside its type's range";
        precedent = id;
    };
    for (const STLienFonctionType* lien : tables.methodes) verifie(lien->id);
    for (const STProprieteType& propriete : tables.proprietes) verifie(propriete.id);
    for (const STEnumerateurType& enumerateur : tables.enumerateurs) verifie(enumerateur.id);
}

template <ETypeModele TypeModele>
consteval STDescripteurType Type(const STTablesType& tables) {
    VerifieIds(TypeModele, tables);
    const STIdentiteType& identite = IdentiteType(TypeModele);
    return {.id = identite.id,
            .descripteur = identite.descripteur,
            .drapeaux = identite.drapeaux,
            .version = 2,
            .copie = tables.copie,
            .gardeType = GardeType<TypeModele>,
            .constructeurs = tables.constructeurs.data(),
            .nbConstructeurs = tables.constructeurs.size(),
            .nbInterfaces = tables.interfaces.size(),
            .interfaces = tables.interfaces.data(),
            .nbMethodes = tables.methodes.size(),
            .methodes = tables.methodes.data(),
            .nbProprietes = tables.proprietes.size(),
            .proprietes = tables.proprietes.data(),
            .nbEnumerateurs = tables.enumerateurs.size(),
            .enumerateurs = tables.enumerateurs.data(),
            .crochet = nCrochetNul,
            .reinitialise = ReinitialiseObjet,
            .descripteurBase = identite.base};
}

}  // namespace zo::liaison
