// pivot/computation/saved_state.cpp: the parts of a state, and the checks that it fits the model.
#include "pivot/computation/saved_state.h"

#include <vector>

#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

constexpr uint32_t kSignature = 0x339824CD;
constexpr uint32_t kVersionDrapeaux = 2;
constexpr uint32_t kVersion = 3;
constexpr uint32_t kVersionMax = 101;
constexpr size_t kTailleMinNoeud = 3 * sizeof(uint32_t);

std::nullptr_t Echec(EErreur code, CXError& erreur) {
    erreur.SetErreur(code);
    return nullptr;
}

bool bLitEntete(CFluxMemoire& flux, STEnteteCalculTCD& entete) {
    const uint32_t signature = flux.nLitEntier(), version = flux.nLitEntier();
    if (signature != kSignature || version < 1 || version > kVersionMax) return false;
    entete.drapeaux = version >= kVersionDrapeaux ? flux.nLitEntier() : 0;
    if (!bLitChamps(entete.dimensions, flux, ELectureChamps::Calcul) || !bLitMesures(entete.mesures, flux) ||
        flux.nLitEntier() != CAccumulateursTCD(entete.mesures).nTaille())
        return false;
    if (entete.drapeaux & IModeleTCD::kAvecBlocSource) entete.blocSource = flux.LitOctets(flux.nLitEntier());
    return flux.bOk();
}

/// The model's own measures where they are the stored ones, since only those have their procedures resolved.
Mesures MesuresDuModele(Mesures stockees, const Mesures& duModele) {
    const Mesures bases = MesuresDeBase(duModele);
    for (size_t i = 0; i < stockees.size(); ++i) {
        if (const auto place = nChercheMesure(bases, *stockees[i], i)) stockees[i] = bases[*place];
    }
    return stockees;
}

}  // namespace

void EcritCalculTCD(const CCalculTCD& calcul, CFluxMemoire& flux, uint32_t drapeaux, const CDefinitionTCD& definition,
                    std::span<const uint8_t> blocSource) {
    const CAccumulateursTCD& accumulateurs = calcul.Arbre().Accumulateurs();
    for (const uint32_t mot : {kSignature, kVersion, drapeaux}) flux.EcritEntier(mot);
    EcritChamps(calcul.GetDimensions(), flux);
    EcritMesures(accumulateurs.GetMesures(), flux);
    flux.EcritEntier(accumulateurs.nTaille());
    if (drapeaux & IModeleTCD::kAvecBlocSource) {
        flux.EcritEntier(blocSource.size());
        flux.Ecrit(blocSource);
    }
    if (drapeaux & IModeleTCD::kAvecDefinition) definition.Ecrit(flux);
    calcul.Arbre().EcritNoeuds(flux);
    if (drapeaux & IModeleTCD::kAvecMembres) definition.EcritMembres(flux);
}

bool bLitEnteteCalculTCD(CFluxMemoire& flux, STEnteteCalculTCD& entete, CXError& erreur) {
    if (bLitEntete(flux, entete)) return true;
    erreur.SetErreur(EErreur::CalculSauveIllisible);
    return false;
}

Ref<CCalculTCD> LitCalculTCD(CFluxMemoire& flux, const STEnteteCalculTCD& entete, const Dimensions& champs,
                             const Mesures& mesures, CDefinitionTCD* courante, Ref<CDefinitionTCD>& chargee,
                             CXError& erreur) {
    if (entete.drapeaux & IModeleTCD::kAvecDefinition) {
        auto definition = Cree<CDefinitionTCD>();
        if (!definition->bLit(flux)) return Echec(EErreur::CalculSauveIllisible, erreur);
        chargee = std::move(definition);
        if (courante && !courante->bMemeDisposition(*chargee)) return Echec(EErreur::CalculSauveIncompatible, erreur);
    }
    if (!CCalculTCD({entete.dimensions, entete.mesures}).bConvient(champs, mesures, erreur))
        return Echec(EErreur::CalculSauveIncompatible, erreur);

    // Two equal dimensions are two of the model's fields, as when they were computed. A dimension that finds no field
    // but one that another took, as a field held twice finds beside one that differs from it only in its texts, leaves
    // that other field without a dimension, and its members would be shown as its total alone.
    Dimensions dimensions;
    std::vector<bool> pris(champs.size());
    for (const auto& indice : PlacesDesChamps(entete.dimensions, champs)) {
        if (!indice || pris[*indice]) return Echec(EErreur::CalculSauveIllisible, erreur);
        pris[*indice] = true;
        dimensions.push_back(champs[*indice]);
    }

    // A count of 0 is a state without facts, which loads nothing and is no error; a count that the bytes left cannot
    // hold is a damaged state.
    const auto nombre = flux.nLitCompte(kTailleMinNoeud);
    if (nombre == 0u) return nullptr;
    CArbreCellulesTCD arbre(std::move(dimensions), MesuresDuModele(entete.mesures, mesures));
    const bool bAvecMembres = courante && entete.drapeaux & IModeleTCD::kAvecMembres;
    if (!nombre || !arbre.bLitNoeuds(flux, *nombre) || (bAvecMembres && !courante->bLitMembres(flux)))
        return Echec(EErreur::CalculSauveIllisible, erreur);
    return Cree<CCalculTCD>(std::move(arbre));
}

}  // namespace zo
