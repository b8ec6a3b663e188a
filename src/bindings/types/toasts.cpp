// bindings/types/toasts.cpp: Toast, its array of buttons, and a button.
#include "bindings/frame.h"
#include "widgets/toast.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

// The range is part of the parameter type, so the limit applies before the body runs.
template <class Classe, uint32_t Classe::*Membre, int32_t Max>
void SetBorne(Classe& objet, TDans<int32_t, STPlage{0, Max}> valeur) {
    // The value cannot be negative here, since the range starts at 0, so the cast to unsigned
    // keeps it unchanged.
    objet.*Membre = static_cast<uint32_t>(valeur.valeur);
}

/// A field that the language may set from 0 to `Max` only.
template <class Classe, uint32_t Classe::*Membre, int32_t Max>
consteval auto Borne(uint32_t id, uint32_t hachage) {
    // Reading uses the field pointer directly; only writing needs SetBorne. With a Max of 2, the
    // accepted values are 0, 1 and 2.
    return Propriete<kEntier, Membre, SetBorne<Classe, Membre, Max>>(id, hachage);
}

// Default for the toast and button properties; rows of the toast that differ name one of the two
// constants below.
constexpr uint64_t kDrapeauxUsuels = 0x4808069206498;
constexpr uint64_t kDrapeauxChoix = 0x48081E9206498;
constexpr uint64_t kDrapeauxRares = 0x48081EB206498;

// nombreA and nombreB accept 0 to 2 and the percentage 0 to 100, while nombreC is a plain field
// with no range. The duration has its own getter and setter. Buttons are offered without a setter:
// GetBoutons hands out the array object, and the buttons are then reached through that object.
constexpr auto kProprietesToast =
    Membres(kDrapeauxUsuels, Champ<kTexteUnicode, &CToastVM::texte1>(680, 0x0E18824D).Drapeaux(kDrapeauxRares),
            Champ<kTexteUnicode, &CToastVM::texte2>(681, 0x0E16620F),
            Propriete<Qualifie(kEntierQualifie, 0x14), &CToastVM::nGetDuree, &CToastVM::SetDuree>(682, 0xC4006E48),
            Borne<CToastVM, &CToastVM::nombreA, 2>(683, 0x674AD6E6).Drapeaux(kDrapeauxChoix),
            Borne<CToastVM, &CToastVM::nombreB, 2>(684, 0x936C2AB6).Drapeaux(kDrapeauxChoix),
            Champ<kEntier, &CToastVM::nombreC>(685, 0x6E792CEB),
            Champ<kBooleen, &CToastVM::drapeauA>(686, 0x367F8DA5).Drapeaux(kDrapeauxChoix),
            Borne<CToastVM, &CToastVM::pourcentage, 100>(687, 0x8453470A),
            Propriete<Objet(TableauToastBouton), &CToastVM::GetBoutons>(688, 0xA7991A1C),
            Champ<kBooleen, &CToastVM::drapeauB>(689, 0xA1BD787A).Drapeaux(kDrapeauxRares));

// A button holds just a text and a procedure, both bound directly to fields.
constexpr auto kProprietesBouton =
    Membres(kDrapeauxUsuels, Champ<kTexteUnicode, &CBoutonToastVM::texte>(691, 0x8D23B15E),
            Champ<kProcedure, &CBoutonToastVM::action>(692, 0xEFD4841E));

// The array has a bounded number of its own, 0 to 2, with the same hash as the toast's nombreB but
// stored in a different object.
constexpr auto kProprietesTableau =
    Membres(kDrapeauxChoix, Borne<CTableauBoutonToastVM, &CTableauBoutonToastVM::nombre, 2>(694, 0x936C2AB6));
// The enumerator is given the `liste` field itself, where the other tables here name a function.
constexpr auto kBoutons =
    Membres(0x48081E9206499, Enumerateur<Objet(BoutonToast), &CTableauBoutonToastVM::liste>(695, 0x0002B604, 0x20204));

// Toast is the only entry with methods, linked through kLiens; the array is the only one with an
// enumerator. All three can be constructed by the language.
constexpr std::array kTypes{
    Type<ETypeModele::Toast>({.constructeurs = kConstructeurDe<CToastVM>,
                              .methodes = kLiens<LienEtranger(679, 31, 279)>,
                              .proprietes = kProprietesToast}),
    Type<ETypeModele::BoutonToast>({.constructeurs = kConstructeurDe<CBoutonToastVM>, .proprietes = kProprietesBouton}),
    Type<ETypeModele::TableauToastBouton>({.constructeurs = kConstructeurDe<CTableauBoutonToastVM>,
                                           .proprietes = kProprietesTableau,
                                           .enumerateurs = kBoutons}),
};

}  // namespace

// `extern` gives the constant external linkage, which constexpr alone would not.
extern constexpr STFamille kFamilleToasts{.types = kTypes};

}  // namespace zo::liaison
