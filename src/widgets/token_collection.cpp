// widgets/token_collection.cpp: the control's operations are the language's, and both tell the bound list.
#include "widgets/token_collection.h"

#include "runtime/errors/error.h"

namespace zo {

void CCollectionJetonVM::CJetons::vApresModification(CJetonVM* arrive) {
    if (!liste) return;
    // The list may remove the token or unbind itself while it is being told.
    const Ref<CJetonVM> jeton(arrive);
    const auto listeLiee = liste;
    const auto collectionLiee = collection;
    listeLiee->vListeModifiee(*collectionLiee);
    if (jeton) jeton->vSetProprietaire(listeLiee.get());
}

void CCollectionJetonVM::CJetons::vApresCroissance(std::span<const Ref<CJetonVM>> nouveaux) {
    const auto listeLiee = liste;
    if (!listeLiee) return;
    vApresModification(nullptr);
    for (const auto& jeton : nouveaux) jeton->vSetProprietaire(listeLiee.get());
}

void CCollectionJetonVM::vCopieDepuis(const CCollectionJetonVM& source, const STAppel& appel) {
    std::vector<Ref<CJetonVM>> copies;
    copies.reserve(source.m_jetons->Items().size());
    for (const auto& jeton : source.m_jetons->Items())
        copies.emplace_back(Cree<CJetonVM>())->vCopieDepuis(*jeton, appel);
    // Held apart, because the bound field may change the collection while it hears of them; taken before anything
    // changes, so that running out of memory leaves the old tokens in place.
    const std::vector<Ref<CJetonVM>> arrivees = copies;
    m_jetons->Items() = std::move(copies);
    m_jetons->vApresModification(nullptr);
    // The copies replace tokens that the bound field owned: it owns them too, or it would not hear of their changes.
    if (const auto liste = m_jetons->liste) {
        for (const auto& jeton : arrivees) jeton->vSetProprietaire(liste.get());
    }
}

IJeton* CCollectionJetonVM::vpiGetJeton(int32_t indice) const {
    return indice >= 0 && indice < vnGetNombre() ? m_jetons->Items()[indice].get() : nullptr;
}

int32_t CCollectionJetonVM::vnInsere(IJeton& jeton, int32_t indice) {
    // The host calls this past the boundary: memory that runs out leaves the collection as it was, and the host is
    // told.
    CXError ignoree;
    const EStatutVM statut = SansException([&] {
        return m_jetons->veInsere(indice, *jeton.vpiElement(), {nullptr, ignoree});
    });
    return statut == EStatutVM::Succes ? indice : -1;
}

bool CCollectionJetonVM::vbSupprime(int32_t indice) {
    CXError ignoree;
    return m_jetons->veSupprime(indice, {nullptr, ignoree}) == EStatutVM::Succes;
}

bool CCollectionJetonVM::vbSupprimeTout() {
    CXError ignoree;
    return m_jetons->veSupprimeTout({nullptr, ignoree}) == EStatutVM::Succes;
}

void CCollectionJetonVM::vVide() {
    vbSupprimeTout();
}

void CCollectionJetonVM::vLie(IEcouteurJetons* liste) {
    const Ref<ICollectionJetons> moi(this);  // The binding may be the last to hold this collection.
    m_jetons->liste = Ref(liste);
    m_jetons->collection = liste ? moi : nullptr;
}

}  // namespace zo
