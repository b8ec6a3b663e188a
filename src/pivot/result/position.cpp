// pivot/result/position.cpp: its headers, by name.
#include "pivot/result/position.h"

#include <algorithm>
#include <optional>

#include "abi/host_locale.h"
#include "module/boundary.h"
#include "runtime/errors/error.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

bool bEstConnu(IValidateurNoms& validateur, std::u16string_view nom, CXError* erreur) {
    if (validateur.vpChercheNom(nom)) return true;
    if (erreur) erreur->SetErreur(EErreur::EnteteInconnu, nom);
    return false;
}

}  // namespace

void CEnteteTCD::SetValeur(const CValeurVM& valeur) {
    membre = valeur;
    bTous = false;
}

CEnteteTCD* CPositionTCD::pclCherche(std::u16string_view nom) const {
    const auto trouve = m_entetes.find(sMappeTexte(kMappeMinuscules, nom));
    return trouve == m_entetes.end() ? nullptr : trouve->second.get();
}

CEnteteTCD* CPositionTCD::pclChercheOuCree(std::u16string_view nom, CXError* erreur) {
    if (CEnteteTCD* existant = pclCherche(nom)) return existant;
    if (m_validateur && !bEstConnu(*m_validateur, nom, erreur)) return nullptr;
    return (m_entetes[sMappeTexte(kMappeMinuscules, nom)] = Cree<CEnteteTCD>(nom)).get();
}

// A name that this position's control does not know fails the copy, which then changes nothing, rather than leave
// a position that names fewer members than its source and says nothing of it.
void CPositionTCD::vCopieDepuis(const CPositionTCD& source, const STAppel& appel) {
    // The new headers are made before the old ones go, so that a copy that runs out of memory changes nothing.
    std::map<std::u16string, Ref<CEnteteTCD>> entetes;
    for (const auto& [cle, entete] : source.m_entetes) {
        if (m_validateur && !bEstConnu(*m_validateur, entete->nom, &appel.erreur)) return;
        const auto copie = Cree<CEnteteTCD>(entete->nom);
        copie->membre = entete->membre;
        copie->bTous = entete->bTous;
        entetes.emplace(cle, copie);
    }
    drapeau = source.drapeau;
    m_entetes.swap(entetes);
}

void CPositionTCD::vReinitialise(const STAppel&) {
    drapeau = false;
    m_entetes.clear();
}

Ref<IElementVM> CPositionTCD::vpiAccede(int32_t mode, std::span<const CValeurVM> indices, const STAppel& appel) {
    if (indices.empty()) return nullptr;
    const CXString nom = indices.front().sEnChaine();
    return Ref(mode == kModeRecherche ? pclCherche(nom) : pclChercheOuCree(nom, &appel.erreur));
}

// The value is copied before anything changes, so that running out of memory neither makes a header without it nor
// leaves one that stood for all its members standing for the member that it had before.
CEnteteTCD* CPositionTCD::pclFixeEntete(std::u16string_view nom, const CValeurVM* valeur, bool bTous) {
    std::optional<CValeurVM> copie;
    if (valeur) copie = *valeur;
    CEnteteTCD* entete = pclChercheOuCree(nom, nullptr);
    if (!entete) return nullptr;
    if (copie) entete->membre = std::move(*copie);
    entete->bTous = bTous;
    return entete;
}

const CValeurVM* CPositionTCD::pclValeur(std::u16string_view nom) const {
    return SansException([&]() -> const CValeurVM* {
        const CEnteteTCD* entete = pclCherche(nom);
        return entete && !entete->bTous ? &entete->membre : nullptr;
    });
}

bool CPositionTCD::bVerifieNoms(IValidateurNoms& validateur, CXError& erreur) const {
    return SansException(
        [&] {
            return std::ranges::all_of(
                m_entetes, [&](const auto& entree) { return bEstConnu(validateur, entree.second->nom, &erreur); });
        },
        &erreur);
}

Ref<IElementVM> CPositionTCD::pclElement() {
    return SansException([&] { return vpiGetElement(); });
}

IElementVM* CPositionTCD::pclFixe(std::u16string_view nom, const CValeurVM* valeur, bool bTous) {
    return SansException([&]() -> IElementVM* { return pclFixeEntete(nom, valeur, bTous); });
}

}  // namespace zo
