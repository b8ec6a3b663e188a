// pivot/computation/cell_tree.cpp: growing the tree at its right edge, and merging sub-trees into totals.
#include "pivot/computation/cell_tree.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>

#include "platform/memory.h"
#include "runtime/errors/error.h"

namespace zo {

// A tree holds several links for each fact: their size is most of its memory.
static_assert(sizeof(CLienTCD) == 56);

namespace {

/// The order of one level's links, taken once for the many comparisons of a sort or a merge: members kept once are
/// equal when they are the same, and most others are told apart by their glimpses.
auto OrdreDesLiens(const CChampTCD& champ) {
    const int32_t sens = champ.nSensApercus(EModeComparaison::Arbre);
    return [&champ, sens](const CLienTCD& a, const CLienTCD& b) {
        if (a.membre == b.membre) return 0;
        if (const auto ordre = sens ? nCompareApercus(a.membre->apercu, b.membre->apercu) : std::nullopt)
            return sens * *ordre;
        if (const auto ordre =
                sens ? nCompareSuites(*a.membre, a.membre->apercu, *b.membre, b.membre->apercu) : std::nullopt)
            return sens * *ordre;
        return champ.nCompareValeurs(a.membre->valeur, b.membre->valeur, EModeComparaison::Arbre);
    };
}

/// As `OrdreDesLiens`, from members and glimpses taken beside the links being merged.
class COrdreFusion {
public:
    explicit COrdreFusion(const CChampTCD& champ)
        : m_champ(champ), m_sens(champ.nSensApercus(EModeComparaison::Arbre)) {}
    /// What is taken beside each link.
    STApercuTexte Apercu(const STMembreTCD& membre) const { return membre.apercu; }
    int32_t operator()(const STMembreTCD* a, const STApercuTexte& apercuA, const STMembreTCD* b,
                       const STApercuTexte& apercuB) const {
        if (a == b) return 0;
        if (const auto ordre = m_sens ? nCompareApercus(apercuA, apercuB) : std::nullopt) return m_sens * *ordre;
        if (const auto ordre = m_sens ? nCompareSuites(*a, apercuA, *b, apercuB) : std::nullopt) return m_sens * *ordre;
        return m_champ.nCompareValeurs(a->valeur, b->valeur, EModeComparaison::Arbre);
    }

private:
    const CChampTCD& m_champ;
    const int32_t m_sens;
};

/// The same order from the ranks of the level's members: the glimpse taken beside a link holds its member's rank
/// instead, and two of them compare as numbers.
class COrdreRangs {
public:
    explicit COrdreRangs(const std::vector<uint32_t>& rangs) : m_rangs(rangs) {}
    STApercuTexte Apercu(const STMembreTCD& membre) const { return {.debut = m_rangs[membre.numero], .taille = 0}; }
    int32_t operator()(const STMembreTCD*, const STApercuTexte& apercuA, const STMembreTCD*,
                       const STApercuTexte& apercuB) const {
        return (apercuA.debut > apercuB.debut) - (apercuA.debut < apercuB.debut);
    }

private:
    const std::vector<uint32_t>& m_rangs;
};

/// A link being merged, with its member and that member's glimpse beside it: most comparisons of a merge then read
/// neither the link nor the member.
struct STLienFusionne {
    const CLienTCD* lien;
    const STMembreTCD* membre = nullptr;
    STApercuTexte apercu{};
};

/// A node's links lie side by side, but the members of a large level all over memory: a merge asks for the member of
/// the link that it takes this many links ahead in the same node, which it reads the glimpse and number of. The members
/// of a smaller level stay at hand.
constexpr size_t kMembresAnnonces = 8;
constexpr size_t kMembresLointains = size_t{1} << 14;

void AnnonceMembre(const CLienTCD* const suivant, const CLienTCD* const fin) {
    if (fin - suivant <= static_cast<ptrdiff_t>(kMembresAnnonces)) return;
    const STMembreTCD* membre = suivant[kMembresAnnonces].membre;
    // A packed member may cross a line.
    AnnonceLecture(&membre->apercu);
    AnnonceLecture(&membre->numero);
}

/// Merging many nodes pairwise takes fewer steps than a tournament while its copies of their links stay in the cache,
/// up to this size; past it, each pass over them missed the cache at every line. A tournament over a few nodes takes
/// about as many steps as the passes, without the copies.
constexpr size_t kFusionParPaires = size_t{4} << 20;
constexpr size_t kTournoiSeul = 16;

/// The links of the children of `liens` in their order, by passes that merge neighbouring nodes into a second array,
/// and where each member's links begin. Equal members keep the order of their nodes, as sums add up in that order.
template <class Ordre>
void FusionneParPaires(std::span<const CLienTCD* const> liens, const Ordre& nOrdre, size_t nombre, bool bAnnonce,
                       std::vector<const CLienTCD*>& ordre, std::vector<size_t>& groupes) {
    std::vector<STLienFusionne> suivants, fusionnes;
    std::vector<size_t> debuts;
    suivants.reserve(nombre);
    for (const CLienTCD* lien : liens) {
        debuts.push_back(suivants.size());
        const std::vector<CLienTCD>& enfants = lien->enfant->liens;
        for (const CLienTCD& suivant : enfants) {
            if (bAnnonce) AnnonceMembre(&suivant, enfants.data() + enfants.size());
            suivants.push_back({&suivant, suivant.membre, nOrdre.Apercu(*suivant.membre)});
        }
    }
    debuts.push_back(suivants.size());

    const auto bAvant = [&](const STLienFusionne& a, const STLienFusionne& b) {
        return nOrdre(a.membre, a.apercu, b.membre, b.apercu) < 0;
    };
    // A node left without a neighbour is copied as it is.
    if (debuts.size() > 2) fusionnes.resize(suivants.size(), STLienFusionne{nullptr});
    while (debuts.size() > 2) {
        std::vector<size_t> suivantsDebuts;
        for (size_t i = 0; i + 1 < debuts.size(); i += 2) {
            const auto premier = suivants.begin() + debuts[i];
            const auto milieu = suivants.begin() + debuts[i + 1];
            const auto fin = i + 2 < debuts.size() ? suivants.begin() + debuts[i + 2] : milieu;
            suivantsDebuts.push_back(debuts[i]);
            std::merge(premier, milieu, milieu, fin, fusionnes.begin() + debuts[i], bAvant);
        }
        suivantsDebuts.push_back(suivants.size());
        suivants.swap(fusionnes);
        debuts.swap(suivantsDebuts);
    }

    ordre.reserve(suivants.size());
    for (size_t i = 0; i < suivants.size(); ++i) {
        const STLienFusionne& lien = suivants[i];
        const STLienFusionne* premier = groupes.empty() ? nullptr : &suivants[groupes.back()];
        if (!premier || nOrdre(lien.membre, lien.apercu, premier->membre, premier->apercu) != 0) groupes.push_back(i);
        ordre.push_back(lien.lien);
    }
}

/// The same, by a tournament over the first link of each node that is not yet taken: one pass over the links where
/// they lie, with about as many comparisons. The link in play carries its member and glimpse beside it.
template <class Ordre>
void FusionneParTournoi(std::span<const CLienTCD* const> liens, const Ordre& nOrdre, size_t nombre, bool bAnnonce,
                        std::vector<const CLienTCD*>& ordre, std::vector<size_t>& groupes) {
    struct STCandidat {
        const STMembreTCD* membre = nullptr;  ///< None once its node has given all of its links.
        STApercuTexte apercu{};
        uint32_t noeud = 0;
        const CLienTCD* lien = nullptr;
    };
    const auto nombreNoeuds = static_cast<uint32_t>(liens.size());
    std::vector<std::pair<const CLienTCD*, const CLienTCD*>> restants(nombreNoeuds);
    for (uint32_t i = 0; i < nombreNoeuds; ++i) {
        const std::vector<CLienTCD>& suivants = liens[i]->enfant->liens;
        restants[i] = {suivants.data(), suivants.data() + suivants.size()};
    }
    const auto Prend = [&](STCandidat& candidat) {
        auto& [suivant, fin] = restants[candidat.noeud];
        candidat.lien = suivant == fin ? nullptr : suivant++;
        if (bAnnonce) AnnonceMembre(suivant, fin);
        candidat.membre = candidat.lien ? candidat.lien->membre : nullptr;
        if (candidat.membre) candidat.apercu = nOrdre.Apercu(*candidat.membre);
    };

    // Equal members go in the order of their nodes, as a stable merge puts them, so that sums add up in that order.
    const auto bAvant = [&](const STCandidat& a, const STCandidat& b) {
        if (!a.membre || !b.membre) return !b.membre && a.membre;
        const int32_t ordre = nOrdre(a.membre, a.apercu, b.membre, b.apercu);
        return ordre < 0 || (ordre == 0 && a.noeud < b.noeud);
    };
    // The nodes are the leaves of a tree whose inner places keep the candidate that lost there.
    std::vector<STCandidat> perdants(nombreNoeuds);
    STCandidat gagnant;
    if (nombreNoeuds > 0) {
        std::vector<STCandidat> gagnants(2 * size_t{nombreNoeuds});
        for (uint32_t i = 0; i < nombreNoeuds; ++i) {
            gagnants[nombreNoeuds + i].noeud = i;
            Prend(gagnants[nombreNoeuds + i]);
        }
        for (uint32_t i = nombreNoeuds - 1; i >= 1; --i) {
            const bool bPremier = bAvant(gagnants[2 * i], gagnants[2 * i + 1]);
            gagnants[i] = gagnants[2 * i + !bPremier];
            perdants[i] = gagnants[2 * i + bPremier];
        }
        gagnant = gagnants[1];
    }

    ordre.reserve(nombre);
    const STMembreTCD* membreGroupe = nullptr;
    STApercuTexte apercuGroupe{};
    while (gagnant.membre) {
        if (groupes.empty() || nOrdre(gagnant.membre, gagnant.apercu, membreGroupe, apercuGroupe) != 0) {
            groupes.push_back(ordre.size());
            membreGroupe = gagnant.membre;
            apercuGroupe = gagnant.apercu;
        }
        ordre.push_back(gagnant.lien);
        const uint32_t noeud = gagnant.noeud;
        Prend(gagnant);
        for (uint32_t i = (nombreNoeuds + noeud) / 2; i >= 1; i /= 2) {
            if (bAvant(perdants[i], gagnant)) std::swap(perdants[i], gagnant);
        }
    }
}

/// Whether moving `valeur` gives what a copy of it gives. A copy keeps no flag but those of a value, and makes a string
/// variant a plain string; a member keeps the copy's type word, which a save writes.
bool bDeplacementCommeCopie(const CValeurVM& valeur) {
    return valeur.nMotType() == (static_cast<uint16_t>(valeur.Type()) | (valeur.nMotType() & kDrapeauxValeur)) &&
           valeur.Type() != ETypeVM::Chaine148 && valeur.Type() != ETypeVM::Chaine149;
}

}  // namespace

bool bSansLiberation(const CValeurVM& valeur) {
    return valeur.bEstVide() || DescriptionTypeVM(valeur.Type()).forme == EFormeStockeeVM::Native;
}

CNoeudTCD::~CNoeudTCD() {
    if (!m_bLiensInertes) return;
    // Nothing of the links needs ending: their storage is given back as it lies, and the vector left empty.
    CLienTCD* const debut = liens.data();
    const size_t capacite = liens.capacity();
    std::construct_at(&liens);
    std::allocator<CLienTCD>().deallocate(debut, capacite);
}

void CNoeudTCD::NoteLiensFinaux() {
    m_bLiensInertes = std::ranges::all_of(liens, [](const CLienTCD& lien) {
        return !lien.enfant && lien.feuille.size() <= 1 && std::ranges::all_of(lien.feuille, bSansLiberation);
    });
}

CFeuilleTCD& CFeuilleTCD::operator=(const CFeuilleTCD& autre) {
    if (this == &autre) return *this;
    resize(0);
    resize(autre.m_taille);
    std::copy(autre.begin(), autre.end(), begin());
    return *this;
}

// A value that is moved from is left empty, so the other leaf needs nothing more.
CFeuilleTCD::CFeuilleTCD(CFeuilleTCD&& autre) noexcept : m_taille(std::exchange(autre.m_taille, 0)) {
    if (m_taille > 1) {
        m_suite = autre.m_suite;
        std::construct_at(&autre.m_premier);
    } else {
        std::construct_at(&m_premier, std::move(autre.m_premier));
    }
}

CFeuilleTCD& CFeuilleTCD::operator=(CFeuilleTCD&& autre) noexcept {
    if (this == &autre) return *this;
    Libere();
    if (autre.m_taille > 1) {
        m_suite = autre.m_suite;
        std::construct_at(&autre.m_premier);
    } else {
        std::construct_at(&m_premier, std::move(autre.m_premier));
    }
    m_taille = std::exchange(autre.m_taille, 0);
    return *this;
}

void CFeuilleTCD::Libere() noexcept {
    if (m_taille > 1)
        delete[] m_suite;
    else
        std::destroy_at(&m_premier);
}

void CFeuilleTCD::resize(size_t taille) {
    if (taille <= 1) {
        if (m_taille > 1) {
            CValeurVM premier = taille == 1 ? std::move(m_suite[0]) : CValeurVM();
            delete[] m_suite;
            std::construct_at(&m_premier, std::move(premier));
        } else if (taille == 0 || m_taille == 0) {
            m_premier = CValeurVM();
        }
    } else if (taille != m_taille) {
        auto suite = std::make_unique<CValeurVM[]>(taille);
        std::move(begin(), begin() + std::min<size_t>(m_taille, taille), suite.get());
        Libere();
        m_suite = suite.release();
    }
    m_taille = static_cast<uint32_t>(taille);
}

CAccumulateursTCD::CAccumulateursTCD(Mesures mesures) : m_mesures(std::move(mesures)) {
    for (const auto& mesure : m_mesures) {
        m_places.push_back({m_nTaille, mesure->pGetAgregation().eGetGenre()});
        m_nTaille += mesure->pGetAgregation().nNbAccumulateurs();
    }
}

const CAgregationMesureTCD* CAccumulateursTCD::pclAgregation(size_t mesure) const {
    const CAgregationMesureTCD& agregation = m_mesures[mesure]->pGetAgregation();
    return agregation.eGetGenre() == m_places[mesure].genre ? &agregation : nullptr;
}

CFeuilleTCD CAccumulateursTCD::FeuilleInitiale() const {
    CFeuilleTCD feuille;
    Initialise(feuille);
    return feuille;
}

void CAccumulateursTCD::Initialise(CFeuilleTCD& feuille) const {
    feuille.resize(m_nTaille);
    for (size_t i = 0; i < m_places.size(); ++i) {
        if (const auto* agregation = pclAgregation(i)) agregation->Initialise(&feuille[m_places[i].debut]);
    }
}

void CAccumulateursTCD::Prepare(std::span<const CValeurVM> valeurs, CFeuilleTCD& apport) const {
    apport.resize(m_nTaille);
    for (size_t i = 0; i < m_places.size(); ++i) {
        if (const auto* agregation = pclAgregation(i)) agregation->Prepare(valeurs[i], &apport[m_places[i].debut]);
    }
}

bool CAccumulateursTCD::bAccumule(CFeuilleTCD& feuille, const CFeuilleTCD& apport, CXError& erreur) const {
    for (size_t i = 0; i < m_places.size(); ++i) {
        const auto* agregation = pclAgregation(i);
        if (agregation && !agregation->bAccumule(&feuille[m_places[i].debut], &apport[m_places[i].debut], erreur))
            return false;
    }
    return true;
}

bool CAccumulateursTCD::bAccumuleFait(CFeuilleTCD& feuille, std::span<const CValeurVM> valeurs, CFeuilleTCD& apport,
                                      CXError& erreur) const {
    for (size_t i = 0; i < m_places.size(); ++i) {
        const auto* agregation = pclAgregation(i);
        if (!agregation) continue;
        CValeurVM* const accumulateurs = &feuille[m_places[i].debut];
        if (bDeplacementCommeCopie(valeurs[i])) {
            if (!agregation->bAccumuleValeur(accumulateurs, valeurs[i], erreur)) return false;
            continue;
        }
        apport.resize(m_nTaille);
        agregation->Prepare(valeurs[i], &apport[m_places[i].debut]);
        if (!agregation->bAccumule(accumulateurs, &apport[m_places[i].debut], erreur)) return false;
    }
    return true;
}

bool CAccumulateursTCD::bCommenceFeuille(CFeuilleTCD& feuille, std::span<const CValeurVM> valeurs, CFeuilleTCD& apport,
                                         CXError& erreur) const {
    const auto bReel = [&](size_t i) {
        return m_places[i].genre == EAgregation::Somme && pclAgregation(i) &&
               valeurs[i].nMotType() == static_cast<uint16_t>(ETypeVM::Reel64);
    };
    if (!std::ranges::all_of(std::views::iota(size_t{0}, m_places.size()), bReel)) {
        Initialise(feuille);
        return bAccumuleFait(feuille, valeurs, apport, erreur);
    }
    feuille.resize(m_nTaille);
    for (size_t i = 0; i < m_places.size(); ++i)
        feuille[m_places[i].debut] = CValeurVM::Adopte(ETypeVM::Reel64, valeurs[i].Charge());
    return true;
}

bool CAccumulateursTCD::bReprend(CFeuilleTCD& feuille, const CFeuilleTCD& apport, CXError& erreur) const {
    // A sum, a least or a greatest value of one leaf alone is that leaf's own; any other kind adds to its start.
    const auto bCopie = [&](size_t i) {
        const EAgregation genre = m_places[i].genre;
        return pclAgregation(i) &&
               (genre == EAgregation::Somme || genre == EAgregation::Minimum || genre == EAgregation::Maximum);
    };
    if (apport.size() != m_nTaille || !std::ranges::all_of(std::views::iota(size_t{0}, m_places.size()), bCopie)) {
        Initialise(feuille);
        return bAccumule(feuille, apport, erreur);
    }
    feuille.resize(m_nTaille);
    for (size_t i = 0; i < m_nTaille; ++i) CopieValeurVers(apport[i], feuille[i]);
    return true;
}

std::optional<CValeurVM> CAccumulateursTCD::ValeurFinale(const CFeuilleTCD& feuille, size_t mesure) const {
    const auto* agregation = mesure < m_places.size() ? pclAgregation(mesure) : nullptr;
    return agregation ? std::optional(agregation->ValeurFinale(&feuille[m_places[mesure].debut])) : std::nullopt;
}

static_assert(std::has_single_bit(sizeof(CMembresTCD)));

CBlocsMembresTCD::~CBlocsMembresTCD() {
    for (size_t numero = 0; numero < m_taille; ++numero) std::destroy_at(&(*this)[numero]);
    for (size_t bloc = 0; bloc < m_blocs.size(); ++bloc)
        std::allocator<STMembreTCD>().deallocate(m_blocs[bloc], kPremierBloc << bloc);
}

void CBlocsMembresTCD::AjouteBloc() {
    // The room of its address first, so that a block taken is never lost.
    if (m_blocs.size() == m_blocs.capacity()) m_blocs.reserve(std::max<size_t>(8, 2 * m_blocs.size()));
    m_blocs.push_back(std::allocator<STMembreTCD>().allocate(kPremierBloc << m_blocs.size()));
}

std::optional<int32_t> nCompareSuites(const STMembreTCD& a, const STApercuTexte& apercuA, const STMembreTCD& b,
                                      const STApercuTexte& apercuB) {
    constexpr size_t kOctets = STApercuTexte::kOctets;
    // The bytes of a text past its glimpse: none for a short one, which its glimpse holds whole.
    const auto Suite = [](const STMembreTCD& membre, const STApercuTexte& apercu) -> std::optional<std::string_view> {
        if (apercu.taille <= kOctets) return std::string_view();
        if (!membre.octets) return std::nullopt;
        return std::string_view(membre.octets + kOctets, apercu.taille - kOctets);
    };
    if (apercuA.taille == STApercuTexte::kAucun || apercuB.taille == STApercuTexte::kAucun ||
        apercuA.debut != apercuB.debut)
        return std::nullopt;
    const auto suiteA = Suite(a, apercuA);
    const auto suiteB = suiteA ? Suite(b, apercuB) : std::nullopt;
    // The glimpses hold the same first bytes, all of them ASCII: where the texts part is past them.
    return suiteB ? nCompareOctetsASCII(*suiteA, *suiteB) : std::nullopt;
}

uint32_t CMembresTCD::nHache(uint16_t type, std::span<const uint8_t> octets) {
    const std::string_view texte(reinterpret_cast<const char*>(octets.data()), octets.size());
    return static_cast<uint32_t>(std::hash<std::string_view>()(texte) ^ (type * 0x9E3779B97F4A7C15ULL));
}

const CMembresTCD::STPlace* CMembresTCD::pPremierePlace(const CValeurVM& membre) const {
    if (!bLointain() || membre.nMotType() == 0 || bEstTypeReference(membre.Type())) return nullptr;
    return &m_places[nHache(membre.nMotType(), membre.Octets()) & (m_places.size() - 1)];
}

void CMembresTCD::AnnoncePlace(const CValeurVM& membre) const {
    if (const STPlace* place = pPremierePlace(membre)) AnnonceLecture(place);
}

void CMembresTCD::AnnonceMembre(const CValeurVM& membre) const {
    const STPlace* place = pPremierePlace(membre);
    // Most new members find a free place at once; a known one is mostly in the first.
    if (place && place->numero != kLibre) AnnonceLecture(&m_membres[place->numero]);
}

const STMembreTCD& CMembresTCD::Interne(CValeurVM&& membre, const STApercuTexte& apercu) {
    const bool bObjet = bEstTypeReference(membre.Type());
    const auto octets = bObjet ? std::span<const uint8_t>() : membre.Octets();
    const uint32_t hache = nHache(membre.nMotType(), octets);
    if (!bObjet) {
        // Two glimpses that hold whole texts tell their bytes, without a read of the known member's host string.
        const bool bCourt = apercu.taille <= STApercuTexte::kOctets;
        for (size_t i = m_places.empty() ? 0 : hache & (m_places.size() - 1); i < m_places.size();
             i = (i + 1) & (m_places.size() - 1)) {
            const STPlace place = m_places[i];
            if (place.numero == kLibre) break;
            if (place.hache != hache) continue;
            const STMembreTCD& candidat = m_membres[place.numero];
            if (candidat.valeur.nMotType() == membre.nMotType() &&
                (bCourt && candidat.apercu.taille <= STApercuTexte::kOctets
                     ? candidat.apercu.debut == apercu.debut && candidat.apercu.taille == apercu.taille
                     : std::ranges::equal(candidat.valeur.Octets(), octets)))
                return candidat;
        }
    }
    if (2 * (m_membres.size() + 1) > m_places.size()) Agrandit();
    const auto numero = static_cast<uint32_t>(m_membres.size());
    // Made in its place, so that a member whose room cannot be had is not taken.
    STMembreTCD& nouveau = bDeplacementCommeCopie(membre)
                               ? m_membres.emplace_back(std::move(membre), apercu, numero)
                               : m_membres.emplace_back(std::as_const(membre), apercu, numero);
    // Members stay where they are, and so do the bytes of their values. A size that the glimpse had to cut short is
    // not one that the bytes could be read by.
    if (apercu.taille > STApercuTexte::kOctets && apercu.taille < STApercuTexte::kAucun - 1) {
        if (const auto texte = nouveau.valeur.VueTexteA(); texte && texte->size() == apercu.taille)
            nouveau.octets = texte->data();
    }
    if (!bObjet) {
        size_t i = hache & (m_places.size() - 1);
        while (m_places[i].numero != kLibre) i = (i + 1) & (m_places.size() - 1);
        m_places[i] = {hache, numero};
    }
    return nouveau;
}

void CMembresTCD::Agrandit() {
    // The places move only once the larger table is had: a refreshed tree shares this one with the tree that it
    // replaces.
    std::vector<STPlace> places(std::max<size_t>(64, 2 * m_places.size()));
    for (const STPlace& place : m_places) {
        if (place.numero == kLibre) continue;
        size_t i = place.hache & (places.size() - 1);
        while (places[i].numero != kLibre) i = (i + 1) & (places.size() - 1);
        places[i] = place;
    }
    m_places = std::move(places);
}

void CArbreCellulesTCD::Annonce(std::span<const CValeurVM> proche, std::span<const CValeurVM> lointain) const {
    const auto& membres = *m_membres;
    for (size_t niveau = 0; niveau < lointain.size() && niveau < membres.size(); ++niveau)
        membres[niveau].AnnoncePlace(lointain[niveau]);
    for (size_t niveau = 0; niveau < proche.size() && niveau < membres.size(); ++niveau)
        membres[niveau].AnnonceMembre(proche[niveau]);
}

bool CArbreCellulesTCD::bAjouteFait(std::span<CValeurVM> membres, std::span<const CValeurVM> mesures, CXError& erreur) {
    CLienTCD* lien = nullptr;
    bool bNouvelleFeuille = false;
    for (size_t niveau = 0; niveau < m_dimensions.size(); ++niveau) {
        Ref<CNoeudTCD>& noeud = lien ? lien->enfant : m_racine;
        if (!noeud) noeud = Cree<CNoeudTCD>();
        auto& liens = noeud->liens;
        // A member that the source hands out again, as it does for every fact of a key, is the last one as it stands.
        // The glimpse of a long member seldom tells it from the next, which then has to be read all the same.
        // Its glimpse, taken once, also goes with a new member.
        CValeurVM& membre = membres[niveau];
        std::optional<STApercuTexte> apercu;
        const auto Apercu = [&]() -> const STApercuTexte& {
            return apercu ? *apercu : apercu.emplace(STApercuTexte::De(membre));
        };
        const STMembreTCD* dernier = liens.empty() ? nullptr : liens.back().membre;
        const bool bMeme = dernier && (bMemeRepresentation(dernier->valeur, membre) ||
                                       (dernier->apercu.taille <= STApercuTexte::kOctets
                                            ? nCompare(niveau, dernier->valeur, dernier->apercu, membre, Apercu())
                                            : nCompareAuLong(niveau, *dernier, membre)) == 0);
        // A sub-tree that has its totals takes no more facts: a second link for its member is refused at closing.
        if (!bMeme || (liens.back().enfant && liens.back().enfant->total)) {
            if (!liens.empty() && !bEstDernier(niveau) && !bFerme(*liens.back().enfant, niveau + 1, erreur))
                return false;
            CMembresTCD& membresNiveau = (*m_membres)[niveau];
            liens.push_back({.membre = &membresNiveau.Interne(std::move(membre), Apercu())});
            m_bAnnonces = m_bAnnonces || membresNiveau.bLointain();
            bNouvelleFeuille = bEstDernier(niveau);
        }
        lien = &liens.back();
    }
    return bNouvelleFeuille ? m_accumulateurs.bCommenceFeuille(lien->feuille, mesures, m_apport, erreur)
                            : m_accumulateurs.bAccumuleFait(lien->feuille, mesures, m_apport, erreur);
}

int32_t CArbreCellulesTCD::nCompareAuLong(size_t niveau, const STMembreTCD& dernier, const CValeurVM& membre) const {
    const CChampTCD& champ = *m_dimensions[niveau];
    // A level that orders its texts by their bytes compares the member's kept bytes with the text of the fact's, read
    // once, as its comparison would after reading both.
    if (const int32_t sens = dernier.octets ? champ.nSensApercus(EModeComparaison::Arbre) : 0) {
        if (const auto texte = membre.VueTexteA()) {
            const auto ordre = nCompareOctetsASCII(std::string_view(dernier.octets, dernier.apercu.taille), *texte);
            if (ordre) return sens * *ordre;
        }
    }
    return champ.nCompareValeurs(dernier.valeur, membre, EModeComparaison::Arbre);
}

bool CArbreCellulesTCD::bFerme(CNoeudTCD& noeud, size_t niveau, CXError& erreur) const {
    if (noeud.total) return true;
    auto& liens = noeud.liens;
    if (!bEstDernier(niveau) && !bFerme(*liens.back().enfant, niveau + 1, erreur)) return false;

    const auto nOrdre = OrdreDesLiens(*m_dimensions[niveau]);
    const auto bEnDesordre = [&](const CLienTCD& a, const CLienTCD& b) { return nOrdre(a, b) >= 0; };
    if (std::ranges::adjacent_find(liens, bEnDesordre) != liens.end()) {
        std::ranges::stable_sort(liens, std::not_fn(bEnDesordre));
        if (std::ranges::adjacent_find(liens, bEnDesordre) != liens.end()) {
            erreur.SetErreur(EErreur::CalculIncoherent);
            erreur.AjouteTexteDebug(u"_bInsereCelluleDansNoeud");
            return false;
        }
    }
    liens.shrink_to_fit();
    noeud.NoteLiensFinaux();
    return bCalculeTotal(noeud, niveau, erreur);
}

bool CArbreCellulesTCD::bCalculeTotal(CNoeudTCD& noeud, size_t niveau, CXError& erreur) const {
    std::vector<const CLienTCD*> liens;
    liens.reserve(noeud.liens.size());
    for (const CLienTCD& lien : noeud.liens) liens.push_back(&lien);
    return bFusionne(liens, niveau, noeud.total.emplace(), erreur);
}

bool CArbreCellulesTCD::bFusionne(std::span<const CLienTCD* const> liens, size_t niveau, CLienTCD& somme,
                                  CXError& erreur) const {
    if (bEstDernier(niveau)) {
        if (liens.size() == 1) return m_accumulateurs.bReprend(somme.feuille, liens.front()->feuille, erreur);
        m_accumulateurs.Initialise(somme.feuille);
        return std::ranges::all_of(liens, [&](const CLienTCD* lien) {
            return m_accumulateurs.bAccumule(somme.feuille, lien->feuille, erreur);
        });
    }
    if (liens.size() == 1) {
        somme.enfant = liens.front()->enfant;
        return true;
    }

    // The links of each node are sorted, so that merging them orders all of them with about log2 of the number of
    // nodes comparisons for each, where sorting them together would cost many more.
    std::vector<const CLienTCD*> ordre;
    std::vector<size_t> groupes;
    size_t nombre = 0;
    for (const CLienTCD* lien : liens) nombre += lien->enfant->liens.size();
    const bool bAnnonce = (*m_membres)[niveau + 1].size() >= kMembresLointains;
    const auto Fusionne = [&](const auto& nOrdre) {
        if (liens.size() > kTournoiSeul && nombre * sizeof(STLienFusionne) <= kFusionParPaires)
            FusionneParPaires(liens, nOrdre, nombre, bAnnonce, ordre, groupes);
        else
            FusionneParTournoi(liens, nOrdre, nombre, bAnnonce, ordre, groupes);
    };
    if (const std::vector<uint32_t>* rangs = pRangsNiveau(niveau + 1, nombre, liens.size()))
        Fusionne(COrdreRangs(*rangs));
    else
        Fusionne(COrdreFusion(*m_dimensions[niveau + 1]));
    groupes.push_back(ordre.size());

    somme.enfant = Cree<CNoeudTCD>();
    somme.enfant->liens.reserve(groupes.size() - 1);
    for (size_t g = 0; g + 1 < groupes.size(); ++g) {
        const std::span groupe(ordre.begin() + groupes[g], ordre.begin() + groupes[g + 1]);
        CLienTCD& lien = somme.enfant->liens.emplace_back(CLienTCD{.membre = groupe.front()->membre});
        if (!bFusionne(groupe, niveau + 1, lien, erreur)) return false;
    }
    somme.enfant->NoteLiensFinaux();
    return bCalculeTotal(*somme.enfant, niveau + 1, erreur);
}

const std::vector<uint32_t>* CArbreCellulesTCD::pRangsNiveau(size_t niveau, size_t nombre, size_t nombreNoeuds) const {
    const CChampTCD& champ = *m_dimensions[niveau];
    const int32_t sens = champ.nSensApercus(EModeComparaison::Arbre);
    const CMembresTCD& membres = (*m_membres)[niveau];
    m_rangsNiveaux.resize(m_dimensions.size());
    STRangsNiveau& connus = m_rangsNiveaux[niveau];
    if (connus.sens == sens && connus.nbMembres == membres.size())
        return connus.rangs.empty() ? nullptr : &connus.rangs;
    // Ranking sorts all of the level's members: worth it while that takes no more comparisons than the merge, about
    // log2 of the number of nodes for each link, since the merges after it take the ranks as they stand. A level of a
    // few members under many nodes, as products under days, gains; one of many members, each under few nodes, not.
    const size_t n = membres.size();
    if (sens == 0 || n * std::bit_width(n) > nombre * std::bit_width(nombreNoeuds)) return nullptr;
    // The glimpses, their bytes and the VM's order of texts order such members totally, as a sort needs. A value
    // without a glimpse is left to the VM's order, in which one that it cannot compare equals any other.
    connus = {.rangs = {}, .nbMembres = n, .sens = sens};
    std::vector<const STMembreTCD*> ordre(n);
    for (uint32_t numero = 0; numero < n; ++numero) {
        ordre[numero] = &membres[numero];
        if (ordre[numero]->apercu.taille == STApercuTexte::kAucun) return nullptr;
    }
    const COrdreFusion nOrdre(champ);
    const auto nCompare = [&](const STMembreTCD* a, const STMembreTCD* b) {
        return nOrdre(a, a->apercu, b, b->apercu);
    };
    std::ranges::sort(ordre, [&](const STMembreTCD* a, const STMembreTCD* b) { return nCompare(a, b) < 0; });
    std::vector<uint32_t> rangs(n);
    for (size_t k = 1; k < n; ++k)
        rangs[ordre[k]->numero] = rangs[ordre[k - 1]->numero] + (nCompare(ordre[k - 1], ordre[k]) != 0);
    connus.rangs = std::move(rangs);
    return &connus.rangs;
}

void CArbreCellulesTCD::SupprimeAPartirDe(size_t niveau, const CValeurVM& depuis) {
    if (m_racine) Elague(m_racine, 0, niveau, depuis);
}

// Leaves `noeud` null when nothing of it is left.
void CArbreCellulesTCD::Elague(Ref<CNoeudTCD>& noeud, size_t niveau, size_t niveauDate, const CValeurVM& depuis) const {
    noeud = Cree<CNoeudTCD>(noeud->liens);
    for (auto& liens = noeud->liens; !liens.empty(); liens.pop_back()) {
        if (niveau == niveauDate) {
            if (nCompare(niveau, liens.back().membre->valeur, liens.back().membre->apercu, depuis,
                         STApercuTexte::De(depuis)) < 0)
                return;
        } else {
            Elague(liens.back().enfant, niveau + 1, niveauDate, depuis);
            if (liens.back().enfant) return;
        }
    }
    noeud = nullptr;
}

const CValeurVM& CArbreCellulesTCD::DernierMembre(size_t niveau) const {
    const CLienTCD* lien = &m_racine->liens.back();
    while (niveau-- > 0) lien = &lien->enfant->liens.back();
    return lien->membre->valeur;
}

const CFeuilleTCD* CArbreCellulesTCD::pclFeuille(const CleMembres& cle) const {
    const CLienTCD* lien = nullptr;
    const CNoeudTCD* noeud = pclRacine();
    for (size_t niveau = 0; noeud; ++niveau, noeud = lien->enfant.get()) {
        lien = &*noeud->total;
        if (!cle[niveau]) continue;
        const STApercuTexte apercu = STApercuTexte::De(*cle[niveau]);
        const auto nEcart = [&](const CLienTCD& candidat) {
            return nCompare(niveau, candidat.membre->valeur, candidat.membre->apercu, *cle[niveau], apercu);
        };
        const auto trouve = std::ranges::lower_bound(noeud->liens, 0, {}, nEcart);
        if (trouve == noeud->liens.end() || nEcart(*trouve) != 0) return nullptr;
        lien = &*trouve;
    }
    return lien ? &lien->feuille : nullptr;
}

}  // namespace zo
