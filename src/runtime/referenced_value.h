// runtime/referenced_value.h: a value, most often a colour, that is held locally or taken from a provider.
#pragma once

#include <cstdint>

#include "abi/value_provider.h"

namespace zo {

class CFluxMemoire;

class CValeurReferencee {
public:
    static constexpr uint32_t kNonDefinie = 0xFBADC0DE;
    static constexpr uint64_t kSansIdentifiant = UINT64_MAX;
    static constexpr uint32_t kSansSecondIdentifiant = UINT32_MAX;
    /// Opacity is in percent.
    static constexpr uint32_t kOpaque = 100;

    CValeurReferencee() = default;
    explicit CValeurReferencee(uint32_t valeur, uint32_t opacite = kOpaque) : m_nValeur(valeur), m_nOpacite(opacite) {}

    /// The provider's value when it has one for the identifier, else the local one.
    uint32_t nGetValeur() const;
    /// Sets the local value and drops both identifiers; the provider and the opacity stay.
    void SetValeur(uint32_t valeur);

    uint32_t nGetOpacite() const { return m_nOpacite; }
    void SetOpacite(uint32_t opacite) { m_nOpacite = opacite; }

    void SetFournisseur(IFournisseurValeurs* fournisseur) { m_fournisseur = Ref(fournisseur); }
    IFournisseurValeurs* piGetFournisseur() const { return m_fournisseur.get(); }
    void SetIdentifiants(uint64_t identifiant, uint32_t second = kSansSecondIdentifiant);
    uint64_t nGetIdentifiant() const { return m_nIdentifiant; }
    uint32_t nGetSecondIdentifiant() const { return m_nSecondIdentifiant; }
    bool bEstLiee() const { return m_fournisseur && m_nIdentifiant != kSansIdentifiant; }
    /// The provider's object that it is bound to, if any.
    Ref<IValeurFournie> piGetObjetLie() const;

    /// Same identifiers and opacity and, when neither is bound, the same local value.
    bool bEgal(const CValeurReferencee& autre) const;
    bool operator==(const CValeurReferencee& autre) const { return bEgal(autre); }

    /// Stores the current value, so that a reader without the provider sees the same colour.
    void EcritDansFlux(CFluxMemoire& flux) const;
    /// Keeps the provider. Nothing changes when the stream fails.
    bool LitDepuisFlux(CFluxMemoire& flux);

private:
    Ref<IFournisseurValeurs> m_fournisseur;
    uint32_t m_nValeur = kNonDefinie;
    uint64_t m_nIdentifiant = kSansIdentifiant;
    uint32_t m_nSecondIdentifiant = kSansSecondIdentifiant;
    uint32_t m_nOpacite = kOpaque;
};

}  // namespace zo
