// graphics/geometry/path_stream.cpp: the stored form of a path.
#include "graphics/geometry/path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

/// A code and a count of values.
constexpr size_t kTailleMinCommande = 2 * sizeof(uint32_t);

bool bValeursConviennent(ECommandePath code, std::span<const double> valeurs) {
    switch (code) {
        case ECommandePath::Ligne: return valeurs.size() == 4;
        case ECommandePath::Arc: return valeurs.size() == 6;
        case ECommandePath::Bezier: return valeurs.size() == 8;
        case ECommandePath::Polyligne:
        case ECommandePath::Polygone: return valeurs.size() % 2 == 1 && valeurs[0] == double(valeurs.size() / 2);
        default: return valeurs.empty();
    }
}

bool bFini(double valeur) {
    return std::isfinite(valeur);
}

}  // namespace

void CPath::EcritDansFlux(CFluxMemoire& flux) const {
    // The reader takes no more: a path of more commands would be saved and never opened again, so its save fails.
    if (m_commandes.size() > kMaxCommandes) throw std::length_error("a stored path holds a million commands at most");
    flux.EcritEntier(kVersionFormat);
    flux.EcritEntier(m_nReglage);
    flux.EcritEntier(static_cast<uint32_t>(m_commandes.size()));
    EcritCommandes(flux);
}

void CPath::EcritCommandes(CFluxMemoire& flux) const {
    Parcourt([&](const STCommandePath& commande) {
        flux.Ecrit<ECommandePath>(commande.code);
        flux.EcritEntier(static_cast<uint32_t>(commande.valeurs.size()));
        for (double valeur : commande.valeurs) flux.EcritReel(valeur);
    });
}

bool CPath::LitDepuisFlux(CFluxMemoire& flux) {
    // The older form has neither version nor setting: it starts with the count.
    uint32_t reglage = m_nReglage;
    uint32_t nombre = flux.nLitEntier();
    if (nombre == kVersionFormat) {
        reglage = flux.nLitEntier();
        nombre = flux.nLitEntier();
    }
    if (!flux.bExige(nombre <= kMaxCommandes && nombre <= flux.nReste() / kTailleMinCommande)) return false;

    CPath lu;
    std::vector<double> valeurs;
    for (uint32_t i = 0; i < nombre && flux.bOk(); ++i) {
        const auto code = flux.Lit<ECommandePath>();
        valeurs.resize(flux.nLitCompte(sizeof(double)).value_or(0));
        for (double& valeur : valeurs) valeur = flux.dLitReel();
        // A command that a value puts at no place a number holds would be drawn and crossed nowhere: it is left out.
        if (flux.bExige(bValeursConviennent(code, valeurs)) && std::ranges::all_of(valeurs, bFini))
            lu.Ajoute(code, valeurs);
    }
    if (!flux.bOk()) return false;

    m_commandes = std::move(lu.m_commandes);
    m_valeurs = std::move(lu.m_valeurs);
    m_nReglage = reglage;
    return true;
}

}  // namespace zo
