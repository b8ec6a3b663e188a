// runtime/referenced_value.cpp: resolving and storing a referenced value.
#include "runtime/referenced_value.h"

#include "runtime/streams/block.h"

namespace zo {
namespace {

// The first version whose block holds an opacity after the identifier.
constexpr uint32_t kVersionAvecOpacite = 1;

}  // namespace

Ref<IValeurFournie> CValeurReferencee::piGetObjetLie() const {
    return bEstLiee() ? m_fournisseur->vpiGetObjet(m_nIdentifiant) : nullptr;
}

// A bound value can still lack an object, when the provider answers null for the identifier; the
// local value then serves.
uint32_t CValeurReferencee::nGetValeur() const {
    const auto objet = piGetObjetLie();
    return objet ? objet->vnGetValeur() : m_nValeur;
}

void CValeurReferencee::SetValeur(uint32_t valeur) {
    m_nValeur = valeur;
    SetIdentifiants(kSansIdentifiant);
}

void CValeurReferencee::SetIdentifiants(uint64_t identifiant, uint32_t second) {
    m_nIdentifiant = identifiant;
    m_nSecondIdentifiant = second;
}

bool CValeurReferencee::bEgal(const CValeurReferencee& autre) const {
    // The local value counts only when neither side is bound, since a bound one falls back on it
    // only when the provider has no object.
    return m_nIdentifiant == autre.m_nIdentifiant && m_nSecondIdentifiant == autre.m_nSecondIdentifiant &&
           m_nOpacite == autre.m_nOpacite && (bEstLiee() || autre.bEstLiee() || m_nValeur == autre.m_nValeur);
}

void CValeurReferencee::EcritDansFlux(CFluxMemoire& flux) const {
    // The block must outlive the writes below, because its destructor fills in the size.
    const CEcritureBloc bloc(flux, kVersionAvecOpacite);
    flux.EcritEntier(nGetValeur());
    flux.Ecrit<uint64_t>(m_nIdentifiant);
    flux.EcritEntier(m_nOpacite);
}

bool CValeurReferencee::LitDepuisFlux(CFluxMemoire& flux) {
    CLectureBloc bloc(flux);
    const uint32_t version = flux.nLitEntier();
    const uint32_t valeur = flux.nLitEntier();
    const auto identifiant = flux.Lit<uint64_t>();
    const uint32_t opacite = version >= kVersionAvecOpacite ? flux.nLitEntier() : kOpaque;
    // Everything is read into locals first, so a failed or overrun block leaves the members as
    // they were.
    if (!bloc.bTermine()) return false;

    m_nValeur = valeur;
    m_nIdentifiant = identifiant;
    m_nOpacite = opacite;
    return true;
}

}  // namespace zo
