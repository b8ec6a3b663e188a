// pivot/definition/member_table.cpp: its order and its stored form.
#include "pivot/definition/member_table.h"

#include "runtime/streams/block.h"

namespace zo {
namespace {

// Orders the keys of the member table and moves the table to and from a stream, together with the
// collapsed and expanded members of each field. Writing puts the version first, then a block with
// the entries followed by one state per field. Reading mirrors that sequence value for value, so a
// change on one side needs the same change on the other. States carry no field name: they are
// matched by position, so the fields must come in the same order both times.
constexpr uint32_t kVersionMin = 20;
constexpr uint32_t kVersion = 21;  // The keys of older entries mean something else.
constexpr uint32_t kVersionMax = 120;
constexpr size_t kMot = sizeof(uint32_t);

void EcritCles(const CTableauTrieCles& cles, bool bRepliees, CFluxMemoire& flux) {
    for (size_t i = 0; i < cles.size(); ++i) {
        flux.EcritEntier(bRepliees);
        flux.EcritEntier(cles[i].size());
        CTableauValeursVM(VueDe(cles[i])).EcritMembres(flux);
    }
}

void EcritEtat(const CChampTCD& champ, CFluxMemoire& flux) {
    // One total covers both lists, and each key's flag tells them apart: two collapsed keys and
    // one expanded give 3, then flags 1, 1, 0. A field without state writes just 0.
    flux.EcritEntier(champ.etat ? champ.etat->replies.size() + champ.etat->deplies.size() : 0);
    if (!champ.etat) return;
    EcritCles(champ.etat->replies, true, flux);
    EcritCles(champ.etat->deplies, false, flux);
}

// The keys were written in their lists' order, which may be the database's; they are not sorted again.
std::optional<CEtatMembresTCD> LitEtat(CFluxMemoire& flux) {
    std::vector<CTableauValeursCle> replies, deplies;
    for (auto reste = flux.nLitCompte(2 * kMot).value_or(0); reste > 0 && flux.bOk(); --reste) {
        auto& liste = flux.nLitEntier() != 0 ? replies : deplies;
        liste.emplace_back(CTableauValeursVM::LitMembres(flux, flux.nLitCompte(kMot).value_or(0)).Vue());
    }
    // A state whose two lists are empty is stored as 0 too, so it reads back as no state.
    if (replies.empty() && deplies.empty()) return std::nullopt;
    CEtatMembresTCD etat;
    etat.replies.Copie(replies);
    etat.deplies.Copie(deplies);
    return etat;
}

CTableMembresTCD LitEntrees(CFluxMemoire& flux) {
    CTableMembresTCD table;
    // Five words is the least an entry takes: member count, axis, second key, state and flags,
    // with no members and no supplement.
    for (auto reste = flux.nLitCompte(5 * kMot).value_or(0); reste > 0 && flux.bOk(); --reste) {
        const uint32_t nbMembres = flux.nLitCompte(kMot).value_or(0);
        // The braces evaluate their items from left to right, which keeps the reads in stored
        // order; a call's arguments would not guarantee it.
        CEntreeMembreTCD& entree =
            table[{flux.Lit<EGenreAxe>(), CTableauValeursVM::LitMembres(flux, nbMembres), flux.nLitEntier()}];
        entree.etat = flux.Lit<int32_t>();
        entree.drapeaux = flux.nLitEntier();
        // Without the flag nothing was stored, and the entry keeps `kSansSupplement`.
        if (entree.drapeaux & CEntreeMembreTCD::kAvecSupplement) entree.supplement = flux.nLitEntier();
    }
    return table;
}

}  // namespace

bool STCleMembreTCD::operator<(const STCleMembreTCD& autre) const {
    if (axe != autre.axe) return axe < autre.axe;
    const int32_t ordre = nCompareCles(
        membres, autre.membres, [](size_t, const CValeurVM& a, const CValeurVM& b) { return nCompareGenerique(a, b); });
    return ordre != 0 ? ordre < 0 : secondeCle < autre.secondeCle;
}

void EcritTableMembres(const CTableMembresTCD& table, const Dimensions& champs, CFluxMemoire& flux) {
    flux.EcritEntier(kVersion);
    const CEcritureBloc bloc(flux);
    flux.EcritEntier(table.size());
    for (const auto& [cle, entree] : table) {
        flux.EcritEntier(cle.membres.size());
        flux.Ecrit<EGenreAxe>(cle.axe);
        cle.membres.EcritMembres(flux);
        flux.EcritEntier(cle.secondeCle);
        flux.Ecrit<int32_t>(entree.etat);
        flux.EcritEntier(entree.drapeaux);
        if (entree.drapeaux & CEntreeMembreTCD::kAvecSupplement) flux.EcritEntier(entree.supplement);
    }
    flux.EcritEntier(champs.size());
    for (const auto& champ : champs) EcritEtat(*champ, flux);
}

bool bLitTableMembres(CTableMembresTCD& table, const Dimensions& champs, CFluxMemoire& flux) {
    const uint32_t version = flux.nLitEntier();
    if (version < kVersionMin || version > kVersionMax) return false;
    CLectureBloc bloc(flux, ETailleBloc::Facultative);
    CTableMembresTCD entrees = LitEntrees(flux);
    if (flux.nLitEntier() != champs.size()) return false;
    // The states wait here until the whole block has been read.
    std::vector<std::optional<CEtatMembresTCD>> etats(champs.size());
    for (auto& etat : etats) etat = LitEtat(flux);
    if (!bloc.bTermine()) return false;

    // Version 20 is still read through to reach the states, but its entries are dropped.
    table = version >= kVersion ? std::move(entrees) : CTableMembresTCD();
    for (size_t i = 0; i < champs.size(); ++i) champs[i]->etat = std::move(etats[i]);
    return true;
}

}  // namespace zo
