// widgets/token.cpp: a token's texts and colours, and its talk with its owner.
#include "widgets/token.h"

#include <utility>

#include "abi/vm_host.h"
#include "module/boundary.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

constexpr ECouleurJeton kCouleurs[] = {ECouleurJeton::Premiere, ECouleurJeton::Seconde};

size_t nIndice(ECouleurJeton laquelle) {
    return static_cast<size_t>(laquelle);
}

}  // namespace

CJetonVM::CJetonVM() : m_veille([this](ICouleurVM& objet) { SurCouleurModifiee(objet); }) {}

void CJetonVM::vReinitialise(const STAppel&) {
    vSetTexte1({});
    vSetTexte2({});
    SetValeur(CValeurVM(ETypeVM::Texte));
    for (const auto laquelle : kCouleurs) SetCouleur(laquelle, {kCouleurNonDefinie});
    vSetTexte3({});
}

void CJetonVM::vCopieDepuis(const CJetonVM& source, const STAppel&) {
    // The value is the one part whose copy takes memory: it is made before any step, so that running out of memory
    // leaves the token as it was.
    CValeurVM valeur = source.m_valeur;
    if (!source.m_sTexte1.empty()) vSetTexte1(source.m_sTexte1);
    PrendValeur(std::move(valeur));
    if (!source.m_sTexte2.empty()) vSetTexte2(source.m_sTexte2);
    for (const auto laquelle : kCouleurs) SetCouleur(laquelle, source.GetCouleur(laquelle));
    vSetTexte3(source.m_sTexte3);
}

void CJetonVM::Notifie() {
    // The owner may let go of this token, and so of itself, while it is being told.
    if (const auto proprietaire = m_proprietaire) proprietaire->vJetonModifie(*this);
}

void CJetonVM::vSetValeur(const CValeurVM& valeur) {
    SansException([&] { SetValeur(valeur); });
}

void CJetonVM::SetValeur(const CValeurVM& valeur) {
    PrendValeur(CValeurVM(valeur));
}

void CJetonVM::PrendValeur(CValeurVM&& valeur) {
    m_valeur = std::move(valeur);
    Notifie();
}

int32_t CJetonVM::vnCompareValeur(std::u16string_view texte) const {
    return SansException([&] {
        int32_t ordre = 0;
        return bEstEchecValeur(CValeurVM::nCompare(m_valeur, CValeurVM::Texte(texte), ordre)) ? 0 : ordre;
    });
}

void CJetonVM::vSetTexte1(const CXString& texte) {
    m_sTexte1 = texte;
    Notifie();
}

CXString CJetonVM::sGetTexte1(EModeTexteJeton mode) const {
    if (mode != EModeTexteJeton::Affiche || !m_sTexte1.empty()) return m_sTexte1;
    CXString texte;
    return m_proprietaire && m_proprietaire->vbFormateValeur(m_valeur, texte) ? texte : m_valeur.sEnChaine();
}

void CJetonVM::vSetTexte2(const CXString& texte) {
    m_sTexte2 = texte;
    Notifie();
}

CXString CJetonVM::sGetTexte2(EModeTexteJeton mode) const {
    return mode == EModeTexteJeton::Affiche && m_sTexte2.empty() ? sGetTexte1(mode) : m_sTexte2;
}

STCouleurTranslucide CJetonVM::GetCouleur(ECouleurJeton laquelle) const {
    const auto& [valeur, objet] = m_couleurs[nIndice(laquelle)];
    return objet ? STCouleurTranslucide::De(*objet) : valeur;
}

void CJetonVM::SetCouleur(ECouleurJeton laquelle, STCouleurTranslucide couleur) {
    if (m_proprietaire) m_proprietaire->vbValideCouleur(laquelle, couleur);
    STCouleur& tenue = m_couleurs[nIndice(laquelle)];
    tenue.valeur = couleur;
    Montre(tenue);
    Notifie();
}

void CJetonVM::SetCouleurPourHote(ECouleurJeton laquelle, STCouleurTranslucide couleur) noexcept {
    SansException([&] { SetCouleur(laquelle, couleur); });
}

void CJetonVM::Montre(const STCouleur& couleur) {
    if (!couleur.objet) return;
    // Hearing our own change would vet it again, for ever with an owner that never answers the same colour.
    const bool bActive = m_veille.bSetActive(false);
    const CEnSortie reveille([&] { m_veille.bSetActive(bActive); });
    couleur.objet->vSetCouleur(couleur.valeur.couleur, couleur.valeur.opacite);
}

Ref<ICouleurVM> CJetonVM::piGetObjetCouleur(ECouleurJeton laquelle, const STAppel& appel) {
    auto& [valeur, objet] = m_couleurs[nIndice(laquelle)];
    if (objet || !appel.vm) return objet;

    const auto element = appel.vm->pclCreeObjetEtranger(kDescripteurCouleur, &appel.erreur);
    auto nouvel = Ref(element ? element->vpiGetBase()->vpiCouleur() : nullptr);
    if (!nouvel) return nullptr;
    // Pushed before the watch starts, which would only vet it again. The token keeps the object once it hears it: one
    // kept unheard, as when registering runs out of memory, would take the language's changes past the owner.
    nouvel->vSetCouleur(valeur.couleur, valeur.opacite);
    m_veille.Ecoute(*nouvel);
    objet = std::move(nouvel);
    return objet;
}

void CJetonVM::SurCouleurModifiee(const ICouleurVM& objet) {
    const auto laquelle = m_couleurs.front().objet == &objet ? ECouleurJeton::Premiere : ECouleurJeton::Seconde;
    auto couleur = STCouleurTranslucide::De(objet);
    const Ref<CJetonVM> garde(this);  // The caller may hold only the colour.
    if (!m_proprietaire) return;
    if (m_proprietaire->vbValideCouleur(laquelle, couleur)) return SetCouleur(laquelle, couleur);
    // A colour that the owner refuses is not the token's: the object shows the token's own again.
    Montre(m_couleurs[nIndice(laquelle)]);
}

void CJetonVM::vSetProprietaire(IEcouteurJetons* proprietaire) {
    const Ref<CJetonVM> garde(this);  // The owner may remove this token when it hears of the first colour.
    m_proprietaire = Ref(proprietaire);
    for (const auto laquelle : kCouleurs) SetCouleurPourHote(laquelle, GetCouleur(laquelle));
}

}  // namespace zo
