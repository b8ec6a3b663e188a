// pivot/computation/cell_tree_storage.cpp: the tree as numbered node records, each shared node once.
#include <algorithm>
#include <unordered_map>

#include "pivot/computation/cell_tree.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

constexpr uint32_t kSansRacine = 0xFFFFFFFF;
constexpr size_t kTailleMinValeur = 6;

/// Numbers the nodes depth first: a node, its children, its total.
class CNumerotation {
public:
    std::vector<const CNoeudTCD*> noeuds;
    std::unordered_map<const CNoeudTCD*, uint32_t> indices;

    void Visite(const CNoeudTCD* noeud) {
        if (!noeud || !indices.emplace(noeud, noeuds.size()).second) return;
        noeuds.push_back(noeud);
        for (const CLienTCD& lien : noeud->liens) Visite(lien.enfant.get());
        Visite(noeud->total->enfant.get());
    }
};

/// A node as it is stored: its links still name their nodes by index, the total's last.
struct STEnregistrement {
    Ref<CNoeudTCD> noeud;
    bool bDernier = false;
    std::vector<uint32_t> enfants;
    std::vector<CValeurVM> membres;  ///< Until the level is known, whose members they join.
    std::optional<size_t> niveau;    ///< Once it is linked.
};

bool bLitEnregistrement(CFluxMemoire& flux, size_t accumulateurs, std::vector<STEnregistrement>& tous) {
    const bool bDernier = flux.nLitEntier() != 0;
    const uint32_t indice = flux.nLitEntier();
    const uint32_t nbLiens = flux.nLitCompte(kTailleMinValeur * (1 + (bDernier ? accumulateurs : 0))).value_or(0);
    // A tree writes each node once, and only nodes that have links: a record given twice, or without links, comes
    // from no tree.
    if (indice >= tous.size() || tous[indice].noeud || nbLiens == 0) return false;

    STEnregistrement& lu = tous[indice] = {Cree<CNoeudTCD>(), bDernier};
    const auto litSuite = [&](CLienTCD& lien) {
        if (!bDernier) return lu.enfants.push_back(flux.nLitEntier());
        lien.feuille.resize(accumulateurs);
        for (CValeurVM& valeur : lien.feuille) valeur.LitDepuisFlux(flux);
    };
    lu.noeud->liens.resize(nbLiens);
    lu.membres.resize(nbLiens);
    for (size_t i = 0; i < nbLiens; ++i) {
        lu.membres[i].LitDepuisFlux(flux);
        litSuite(lu.noeud->liens[i]);
    }
    litSuite(lu.noeud->total.emplace());
    return flux.bOk();
}

/// A node has one level, and each link goes one down: that rules cycles out, and bounds the recursion.
Ref<CNoeudTCD> pclLie(std::vector<STEnregistrement>& tous, uint32_t indice, size_t niveau,
                      std::vector<CMembresTCD>& membres) {
    if (indice >= tous.size()) return nullptr;
    STEnregistrement& lu = tous[indice];
    if (lu.niveau) return lu.niveau == niveau ? lu.noeud : nullptr;
    if (lu.bDernier != (niveau + 1 == membres.size())) return nullptr;
    lu.niveau = niveau;
    for (size_t i = 0; i < lu.membres.size(); ++i)
        lu.noeud->liens[i].membre = &membres[niveau].Interne(std::move(lu.membres[i]));
    lu.membres.clear();
    for (size_t i = 0; i < lu.enfants.size(); ++i) {
        CLienTCD& lien = i < lu.noeud->liens.size() ? lu.noeud->liens[i] : *lu.noeud->total;
        lien.enfant = pclLie(tous, lu.enfants[i], niveau + 1, membres);
        if (!lien.enfant) return nullptr;
    }
    return lu.noeud;
}

}  // namespace

void CArbreCellulesTCD::EcritNoeuds(CFluxMemoire& flux) const {
    CNumerotation numeros;
    numeros.Visite(pclRacine());
    flux.EcritEntier(numeros.noeuds.size());
    flux.EcritEntier(m_racine ? 0 : kSansRacine);

    const auto ecritSuite = [&](const CLienTCD& lien) {
        if (lien.enfant) flux.EcritEntier(numeros.indices.at(lien.enfant.get()));
        for (const CValeurVM& valeur : lien.feuille) valeur.EcritDansFlux(flux);
    };
    for (const CNoeudTCD* noeud : numeros.noeuds) {
        flux.EcritEntier(!noeud->total->enfant);
        flux.EcritEntier(numeros.indices.at(noeud));
        flux.EcritEntier(noeud->liens.size());
        for (const CLienTCD& lien : noeud->liens) {
            lien.membre->valeur.EcritDansFlux(flux);
            ecritSuite(lien);
        }
        ecritSuite(*noeud->total);
    }
}

bool CArbreCellulesTCD::bLitNoeuds(CFluxMemoire& flux, uint32_t nombre) {
    const uint32_t racine = flux.nLitEntier();
    std::vector<STEnregistrement> tous(nombre);
    for (uint32_t i = 0; i < nombre; ++i) {
        if (!bLitEnregistrement(flux, m_accumulateurs.nTaille(), tous)) return false;
    }
    if (!m_membres || m_membres->size() != m_dimensions.size()) {
        m_membres = std::make_shared<std::vector<CMembresTCD>>(m_dimensions.size());
        // Ranks are of the members that they were given for, by their numbers.
        m_rangsNiveaux.clear();
    }
    m_racine = m_dimensions.empty() ? nullptr : pclLie(tous, racine, 0, *m_membres);
    return m_racine != nullptr;
}

}  // namespace zo
