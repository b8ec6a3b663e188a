// bindings/types/tokens.cpp: Jeton and CollectionJeton.
#include "bindings/frame.h"
#include "widgets/token_collection.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

// The token's text getters take a mode, but a property getter has none to offer. This wrapper
// fixes it to Affiche and serves both texts.
template <auto Lecture>
CXString sTexteAffiche(CJetonVM& jeton) {
    return (jeton.*Lecture)(EModeTexteJeton::Affiche);
}

CXString sGetValeur(CJetonVM& jeton) {
    // The stored value may be of another type, so reading converts it to text and leaves the
    // stored value alone.
    return jeton.vGetValeur().sEnChaine();
}

void SetValeur(CJetonVM& jeton, const CXString& texte) {
    // A write stores a string value: assigning "12" keeps the text "12", not the number 12.
    jeton.SetValeur(CValeurVM::Chaine(texte));
}

template <ECouleurJeton Laquelle>
Ref<ICouleurVM> piCouleur(CJetonVM& jeton, const STAppel& appel) {
    // The call is passed along with the chosen colour, so the token can work in the context of the
    // caller.
    return jeton.piGetObjetCouleur(Laquelle, appel);
}

// Texts 1 and 2 are read through sTexteAffiche, whereas text 3 has a getter without a mode. Both
// colours are read-only slots that return objects.
constexpr auto kProprietesJeton = Membres(
    0x8049000000, Propriete<kChaine, sTexteAffiche<&CJetonVM::sGetTexte1>, &CJetonVM::vSetTexte1>(670, 0x8D23B15E),
    Propriete<kChaine, sGetValeur, SetValeur>(671, 0xD53DC134).ParDefaut(),
    Propriete<kChaine, sTexteAffiche<&CJetonVM::sGetTexte2>, &CJetonVM::vSetTexte2>(672, 0xF0621B33)
        .Drapeaux(0x8081CB200084),
    Propriete<ObjetValeur(CouleurBis), piCouleur<ECouleurJeton::Premiere>>(673, 0xE7B20E04),
    Propriete<ObjetValeur(CouleurBis), piCouleur<ECouleurJeton::Seconde>>(674, 0x6E792CEB),
    Propriete<kChaine, &CJetonVM::vsGetTexte3, &CJetonVM::vSetTexte3>(675, 0x0CD93AF9));

// Tokens are reached by enumerating the collection, which has no properties of its own.
constexpr auto kJetons =
    Membres(0x8049200000, Enumerateur<Objet(Jeton), &CCollectionJetonVM::piGetEnumeration>(677, 0x0D615B65, 0x20204));

constexpr std::array kTypes{
    Type<ETypeModele::Jeton>({.constructeurs = kConstructeurDe<CJetonVM>, .proprietes = kProprietesJeton}),
    Type<ETypeModele::CollectionJeton>({.constructeurs = kConstructeurDe<CCollectionJetonVM>, .enumerateurs = kJetons}),
};

}  // namespace

extern constexpr STFamille kFamilleJetons{.types = kTypes};

}  // namespace zo::liaison
