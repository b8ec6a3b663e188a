// ooxml/wordml/numbering/counters.cpp: counting a paragraph, and the snapshot of the counters.
#include "ooxml/wordml/numbering/counters.h"

#include <algorithm>
#include <bit>

#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

constexpr int32_t kNonCommence = INT32_MIN;
constexpr int64_t kListesSansDefinition = int64_t{1} << 32;

int64_t nCleCompteurs(const CElementW_num& liste) {
    return liste.abstractNumId ? *liste.abstractNumId : kListesSansDefinition + liste.identifiant;
}

int32_t nDebut(const CElementW_num& liste, int32_t indice) {
    const CElementW_lvl* niveau = liste.pclGetNiveauNum(indice);
    return niveau ? niveau->nGetDebut() : 0;
}

bool bRedemarreApres(const CElementW_lvl* niveau, int32_t indiceCompte) {
    return niveau && (niveau->nGetRedemarrage() < 0 || indiceCompte < niveau->nGetRedemarrage());
}

}  // namespace

std::span<const int32_t> CCompteursNumerotation::Compte(const CElementW_num& liste, int32_t niveau) {
    niveau = std::clamp(niveau, 0, kNiveauxMax - 1);
    STListe& etat = m_listes.try_emplace(liste.identifiant, STListe{nCleCompteurs(liste)}).first->second;
    std::vector<int32_t>& compteurs = m_parDefinition[etat.compteurs];
    if (std::ssize(compteurs) <= niveau) compteurs.resize(niveau + 1, kNonCommence);

    for (int32_t i = 0; i < niveau; ++i) {
        if (compteurs[i] == kNonCommence) compteurs[i] = nDebut(liste, i);
    }

    // A list's start override applies once, at its first paragraph of that level: where the level starts again after
    // its parent, it starts from the level's own start.
    const std::optional<int32_t> debutForce = liste.DebutForce(niveau);
    const uint32_t bit = debutForce ? 1u << niveau : 0;
    const bool bForce = (bit & ~etat.debutsAppliques) != 0;
    int32_t& compteur = compteurs[niveau];
    if (bForce) {
        compteur = *debutForce;
    } else if (compteur == kNonCommence) {
        compteur = nDebut(liste, niveau);
    } else if (compteur < INT32_MAX) {
        ++compteur;
    }
    etat.debutsAppliques |= bit;

    for (int32_t i = niveau + 1; i < std::ssize(compteurs); ++i) {
        if (bRedemarreApres(liste.pclGetNiveauNum(i), niveau)) compteurs[i] = kNonCommence;
    }
    return std::span(compteurs).first(niveau + 1);
}

// A definition's key is written in 64 bits, as a list that names no definition is keyed past their range; the
// snapshot is read back only by `bLit`.
void CCompteursNumerotation::Ecrit(CFluxMemoire& flux) const {
    flux.Ecrit<uint32_t>(m_parDefinition.size());
    for (const auto& [cle, compteurs] : m_parDefinition) {
        flux.Ecrit<int64_t>(cle);
        flux.Ecrit<uint64_t>(compteurs.size());
        for (const int32_t compteur : compteurs) flux.Ecrit<int32_t>(compteur);
    }
    flux.Ecrit<uint32_t>(m_listes.size());
    for (const auto& [identifiant, etat] : m_listes) {
        flux.Ecrit<int32_t>(identifiant);
        flux.Ecrit<int64_t>(etat.compteurs);
        flux.Ecrit<uint32_t>(std::bit_width(etat.debutsAppliques));
        if (etat.debutsAppliques != 0) flux.Ecrit<uint32_t>(etat.debutsAppliques);
    }
}

bool CCompteursNumerotation::bLit(CFluxMemoire& flux) {
    CCompteursNumerotation lus = *this;
    if (!lus.bLitDefinitions(flux) || !lus.bLitListes(flux)) return false;
    *this = std::move(lus);
    return true;
}

bool CCompteursNumerotation::bLitDefinitions(CFluxMemoire& flux) {
    for (uint32_t restantes = flux.nLitEntier(); restantes > 0 && flux.bOk(); --restantes) {
        std::vector<int32_t>& compteurs = m_parDefinition[flux.Lit<int64_t>()];
        const auto nNiveaux = flux.Lit<uint64_t>();
        if (!flux.bExige(nNiveaux <= kNiveauxMax)) break;
        compteurs.resize(nNiveaux);
        for (int32_t& compteur : compteurs) compteur = flux.Lit<int32_t>();
    }
    return flux.bOk();
}

bool CCompteursNumerotation::bLitListes(CFluxMemoire& flux) {
    for (uint32_t restantes = flux.nLitEntier(); restantes > 0 && flux.bOk(); --restantes) {
        STListe& etat = m_listes[flux.Lit<int32_t>()];
        etat.compteurs = flux.Lit<int64_t>();
        const uint32_t nBits = flux.nLitEntier();
        flux.bExige(nBits <= kNiveauxMax);
        etat.debutsAppliques = nBits > 0 ? flux.nLitEntier() : 0;
    }
    return flux.bOk();
}

}  // namespace zo
