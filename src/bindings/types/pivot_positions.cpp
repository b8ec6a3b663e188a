// bindings/types/pivot_positions.cpp: tcdPosition and its headers.
#include "bindings/frame.h"
#include "pivot/result/position.h"

namespace zo::liaison {
namespace {

// Shared default of the three tables below; the header's bTous row states a different value.
constexpr uint64_t kDrapeaux = 0x48081EB200018;

constexpr auto kProprietesEntete =
    Membres(kDrapeaux, Propriete<kValeur, &CEnteteTCD::GetValeur, &CEnteteTCD::SetValeur>(375, 0xD53DC134).ParDefaut(),
            Champ<kBooleen, &CEnteteTCD::bTous>(376, 0x0CEB58EB).Drapeaux(0x48081EB204018));

constexpr auto kProprietesPosition =
    Membres(kDrapeaux, Champ<kBooleen, &CPositionTCD::drapeau>(378, 0x4158693D).SecondeEcriture());

// The position acts as its own enumeration source: the reference points at the same object, and no
// separate collection is built.
Ref<IAccesVM> piEntetes(CPositionTCD& position) {
    return Ref<IAccesVM>(&position);
}

// Headers are handed to the language through this enumerator, which pairs their element type with
// piEntetes.
constexpr auto kEntetes =
    Membres(kDrapeaux, Enumerateur<Objet(ETypeUtilise::TcdEntetePosition), piEntetes>(379, 0xAE85AFEA, 0x20206));

// The header type gets kConstructeurNul, whereas a position has a real constructor; headers are
// reached by enumerating a position.
constexpr std::array kTypes{
    Type<ETypeModele::TcdEntetePosition>({.constructeurs = kConstructeurNul, .proprietes = kProprietesEntete}),
    Type<ETypeModele::TcdPosition>(
        {.constructeurs = kConstructeurDe<CPositionTCD>, .proprietes = kProprietesPosition, .enumerateurs = kEntetes}),
};

}  // namespace

extern constexpr STFamille kFamillePositions{.types = kTypes};

}  // namespace zo::liaison
