// bindings/frame/members.h: the rows of a type's tables of properties, enumerators and method links.
#pragma once

#include "abi/binding_records.h"
#include "abi/model_types.h"
#include "abi/vm_collections.h"
#include "bindings/frame/functions.h"
#include "bindings/frame/invocation.h"
#include "module/guarded_collection.h"

namespace zo::liaison {

/// A member's record while its row is written. Each operation states where it departs from the usual.
template <class Enregistrement>
struct TLigne {
    Enregistrement enregistrement;

    /// In place of the flags of the whole table.
    consteval TLigne Drapeaux(uint64_t drapeaux) const {
        TLigne ligne = *this;
        ligne.enregistrement.drapeaux = drapeaux;
        return ligne;
    }
    consteval TLigne Acces(uint64_t acces) const {
        TLigne ligne = *this;
        ligne.enregistrement.acces = acces;
        return ligne;
    }
    /// The property that stands for the whole object.
    consteval TLigne ParDefaut() const { return Acces(enregistrement.acces | kAccesParDefaut); }
    /// Moves the setter to the record's second slot.
    consteval TLigne SecondeEcriture() const {
        TLigne ligne = *this;
        std::swap(ligne.enregistrement.ecriture, ligne.enregistrement.secondeEcriture);
        return ligne;
    }
};

/// A table of properties, or of enumerators, with the flags that its rows have unless they say otherwise.
template <class Enregistrement, class... Suivantes>
consteval auto Membres(uint64_t drapeaux, TLigne<Enregistrement> premiere, Suivantes... suivantes) {
    std::array table{premiere.enregistrement, suivantes.enregistrement...};
    for (Enregistrement& membre : table) {
        if (!membre.drapeaux) membre.drapeaux = drapeaux;
    }
    return table;
}

template <MotType Mot, auto Lecture>
int32_t nLitPropriete(CObjetVM* objet, STContexteAppel* contexte, CXError* erreur) {
    return nSertMethode(Execute<Lecture, Mot, ObjetAppele(mot::kObjet)>, objet, nullptr, 0, contexte, erreur);
}

template <MotType Mot, auto Lecture>
int32_t nLitProprieteObjet(CObjetVM* objet, STContexteAppel* contexte) {
    return nSertLectureObjet(Execute<Lecture, Mot, ObjetAppele(mot::kObjet)>, objet, contexte);
}

/// The parameter in which a setter takes the value: the first after the object that the frame does not supply.
template <class Objet, class Premier, class... Suivants>
constexpr auto ValeurEcrite(STListe<Objet, Premier, Suivants...>) {
    if constexpr (ParametreDuCadre<std::remove_cvref_t<Premier>>)
        return ValeurEcrite(STListe<Objet, Suivants...>());
    else
        return std::type_identity<std::remove_cvref_t<Premier>>();
}

/// `Lecture` takes the object; `Ecriture` takes the object and the value. Either may be `nullptr`. A setter of an
/// object takes it by pointer or `Ref`, so that a null reaches the model, which says what it means.
template <MotType Mot, auto Lecture, auto Ecriture = nullptr>
consteval TLigne<STProprieteType> Propriete(uint32_t id, uint32_t hachage) {
    STProprieteType propriete{.id = id, .hachage = hachage, .mot = Mot, .acces = kAccesLecture};
    if constexpr (kCodeParmi<Mot, mot::kObjet, mot::kObjetValeur>) {
        propriete.lectureObjet = nLitProprieteObjet<Mot, Lecture>;
        propriete.acces |= kAccesEcriture | kAccesSousObjet;
    } else if constexpr (!std::is_null_pointer_v<decltype(Lecture)>) {
        propriete.lecture = nLitPropriete<Mot, Lecture>;
    }
    if constexpr (!std::is_null_pointer_v<decltype(Ecriture)>) {
        if constexpr (kCodeParmi<Mot, mot::kObjet>) {
            using Valeur = typename decltype(ValeurEcrite(ParametresDe(Ecriture)))::type;
            static_assert(std::is_pointer_v<Valeur> || kInstanceDe<Valeur, Ref>, "an object is set by pointer or Ref");
        }
        propriete.ecriture = nAppelleMethode<Ecriture, mot::kRien, mot::kObjet, Mot>;
        propriete.acces |= kAccesEcriture;
    }
    return {propriete};
}

template <auto Membre>
struct TEcritureChamp;

template <class Classe, class Valeur, Valeur Classe::*Membre>
struct TEcritureChamp<Membre> {
    static void Ecrit(Classe& objet, const Valeur& valeur) { objet.*Membre = valeur; }
};

/// A property that reads and writes a public field as it stands.
template <MotType Mot, auto Membre>
consteval TLigne<STProprieteType> Champ(uint32_t id, uint32_t hachage) {
    return Propriete<Mot, Membre, &TEcritureChamp<Membre>::Ecrit>(id, hachage);
}

/// The kind word of a collection that is walked by position; the few others are each in their own row.
inline constexpr uint64_t kEnumerateurIndexe = 0x20204;

template <auto Collection>
ICollectionBaseVM* piEnumere(CObjetVM* objet) {
    Ref<ICollectionBaseVM> resultat;
    void* const entree = &objet;
    Sert(nullptr, nullptr, [&](const STAppelFonction& appel) {
        Invocation<Collection, ObjetAppele(mot::kObjet)>::bAppelle(
            appel, &entree, [&](auto&& collection) { resultat = piGardeCollection(pPointeurDe(collection)); });
    });
    return resultat.pCede();
}

/// `Collection` takes the object and answers its collection, whose items have the word `Mot`.
template <MotType Mot, auto Collection>
consteval TLigne<STEnumerateurType> Enumerateur(uint32_t id, uint32_t hachage, uint64_t genre = kEnumerateurIndexe) {
    return {{.id = id, .hachage = hachage, .mot = Mot, .fonction = piEnumere<Collection>, .genre = genre}};
}

/// Makes the global function with the id `fonction` a method.
consteval STLienFonctionType Lien(uint32_t id, uint32_t fonction) {
    return {.id = id, .indice = nIndiceFonction(fonction), .famille = kFamilleModele};
}

/// The same for a function of another component.
consteval STLienFonctionType LienEtranger(uint32_t id, uint16_t famille, uint16_t indice) {
    return {.id = id, .indice = indice, .famille = famille};
}

template <STLienFonctionType... Liens>
inline constexpr std::array<const STLienFonctionType*, sizeof...(Liens)> kLiens{&Liens...};

}  // namespace zo::liaison
