// bindings/frame/results.h: turns what a model's operation answers into the native form that the host takes.
#pragma once

#include "abi/vm_call.h"
#include "bindings/frame/native_forms.h"

namespace zo::liaison {

/// Where a call's result goes: either of the two frames.
class CRetour {
public:
    explicit CRetour(STContexteAppel* contexte) : m_pContexte(contexte) {}
    explicit CRetour(const STResultatAppel* resultat) : m_pResultat(resultat) {}

    /// Lends `natif` to the host.
    void Prete(const void* natif, MotType mot);
    /// Gives the host a reference to `objet`.
    template <class T>
    void Cede(Ref<T> objet, MotType mot) {
        if (!piVM()) return;
        T* natif = objet.pCede();
        Prete(&natif, mot);
    }
    void CedeObjet(Ref<IElementVM> objet);

    /// The object that `CedeObjet` handed over.
    IElementVM* piObjet() const { return m_objet.get(); }
    /// What the host answered.
    int32_t nReponse() const { return m_nReponse; }

private:
    IVMHote* piVM() const;

    STContexteAppel* m_pContexte = nullptr;
    const STResultatAppel* m_pResultat = nullptr;
    Ref<IElementVM> m_objet;
    int32_t m_nReponse = 0;
};

template <class T>
auto* pPointeurDe(T& objet) {
    if constexpr (std::is_pointer_v<T>)
        return objet;
    else if constexpr (kInstanceDe<std::remove_const_t<T>, Ref>)
        return objet.get();
    else
        return &objet;
}

template <class T>
IElementVM* piElementDe(T* objet) {
    if constexpr (std::is_convertible_v<T*, IElementVM*>)
        return objet;
    else
        return objet ? objet->vpiElement() : nullptr;
}

template <class Car, class T>
void RendTexte(CRetour& retour, MotType mot, const T& texte) {
    if constexpr (std::is_pointer_v<T>) {
        static constexpr Car kVide[1] = {};
        const Car* natif = texte ? texte : kVide;
        retour.Prete(&natif, mot);
    } else if constexpr (requires { texte.c_str(); }) {
        RendTexte<Car>(retour, mot, texte.c_str());
    } else {
        RendTexte<Car>(retour, mot, std::basic_string<Car>(texte));
    }
}

template <MotType Mot>
void RendZero(CRetour& retour);

template <MotType Mot, class T>
void Rend(CRetour& retour, T&& resultat) {
    using namespace mot;
    using V = std::remove_cvref_t<T>;
    using N = Natif<Mot>;
    if constexpr (kInstanceDe<V, std::optional>) {
        resultat ? Rend<Mot>(retour, *resultat) : RendZero<Mot>(retour);
    } else if constexpr (kCodeParmi<Mot, kObjet>) {
        retour.CedeObjet(Ref(piElementDe(pPointeurDe(resultat))));
    } else if constexpr (kCodeParmi<Mot, kObjetValeur, kTableau, kProcedure>) {
        retour.Cede(Ref<std::remove_pointer_t<N>>(pPointeurDe(resultat)), Code(Mot) == kObjetValeur ? Code(Mot) : Mot);
    } else if constexpr (PointeurObjet<N>) {
        const std::remove_pointer_t<N>* natif = pPointeurDe(resultat);
        retour.Prete(&natif, Mot);
    } else if constexpr (PointeurTexte<N>) {
        RendTexte<std::remove_const_t<std::remove_pointer_t<N>>>(retour, Mot, resultat);
    } else if constexpr (kCodeParmi<Mot, kBooleen>) {
        const int32_t natif = static_cast<bool>(resultat);
        retour.Prete(&natif, Mot);
    } else if constexpr (std::same_as<V, N>) {
        retour.Prete(&resultat, Mot);
    } else {
        const N natif = static_cast<N>(resultat);
        retour.Prete(&natif, Mot);
    }
}

/// The result of a call that was not made: 0, false, an empty text, no object.
template <MotType Mot>
void RendZero(CRetour& retour) {
    Rend<Mot>(retour, Natif<Mot>{});
}

}  // namespace zo::liaison
