// pivot/computation/cell_tree.h: the accumulated measures of every combination of members, totals included.
#pragma once

#include <bit>
#include <memory>
#include <utility>
#include <vector>

#include "pivot/fields/field.h"
#include "pivot/fields/measure.h"

namespace zo {

struct CNoeudTCD;

#pragma pack(push, 4)

/// The accumulators of one combination of members, measure after measure. A single one, the most common, is held in
/// place; more lie side by side in an array of their own, whose address takes the single one's room.
class CFeuilleTCD {
public:
    CFeuilleTCD() : m_premier() {}
    explicit CFeuilleTCD(size_t taille) : CFeuilleTCD() { resize(taille); }
    CFeuilleTCD(const CFeuilleTCD& autre) : CFeuilleTCD() { *this = autre; }
    CFeuilleTCD(CFeuilleTCD&& autre) noexcept;
    CFeuilleTCD& operator=(const CFeuilleTCD& autre);
    CFeuilleTCD& operator=(CFeuilleTCD&& autre) noexcept;
    ~CFeuilleTCD() { Libere(); }

    size_t size() const { return m_taille; }
    bool empty() const { return m_taille == 0; }
    CValeurVM* data() { return m_taille > 1 ? m_suite : &m_premier; }
    const CValeurVM* data() const { return m_taille > 1 ? m_suite : &m_premier; }
    CValeurVM& operator[](size_t i) { return data()[i]; }
    const CValeurVM& operator[](size_t i) const { return data()[i]; }
    CValeurVM* begin() { return data(); }
    CValeurVM* end() { return data() + m_taille; }
    const CValeurVM* begin() const { return data(); }
    const CValeurVM* end() const { return data() + m_taille; }
    /// Keeps the values that stay, as a vector does.
    void resize(size_t taille);

private:
    /// Ends whichever of the two the leaf holds.
    void Libere() noexcept;

    uint32_t m_taille = 0;
    union {
        CValeurVM m_premier;  ///< Up to one value.
        CValeurVM* m_suite;   ///< All of them, when there are more than one.
    };
};

#pragma pack(pop)

/// Whether ending the value releases nothing: it is empty, or its payload is all that it is, as a number's.
bool bSansLiberation(const CValeurVM& valeur);

#pragma pack(push, 4)

/// A member of one level, kept once however many links lead to it. Packed, as a large level holds many.
struct STMembreTCD {
    CValeurVM valeur;
    /// Of `valeur`, which orders it against most others without asking the VM.
    STApercuTexte apercu = STApercuTexte::De(valeur);
    /// Its place among the members of its level, in the order of their arrival: a table by these numbers finds what
    /// stands for a member without reading more of it.
    uint32_t numero = 0;
    /// The bytes of a text longer than its glimpse, whose size the glimpse gives, for the comparisons that glimpses
    /// which begin alike leave open: read through `valeur`, each would ask the value's type for them. Null for any
    /// other member.
    const char* octets = nullptr;
};

#pragma pack(pop)

/// Members in blocks, each taken whole at once and twice as large as the one before: a member stays where it is as
/// others come, a small level takes little room, and a member's number finds its block and place by its highest bit. A
/// deque's blocks of ten members, and its table of them, spread a large level over twice the memory and added a read of
/// the table to each look-up.
class CBlocsMembresTCD {
public:
    CBlocsMembresTCD() = default;
    CBlocsMembresTCD(CBlocsMembresTCD&& autre) noexcept
        : m_blocs(std::move(autre.m_blocs)), m_taille(std::exchange(autre.m_taille, 0)) {}
    CBlocsMembresTCD(const CBlocsMembresTCD&) = delete;
    CBlocsMembresTCD& operator=(const CBlocsMembresTCD&) = delete;
    ~CBlocsMembresTCD();

    size_t size() const { return m_taille; }
    STMembreTCD& operator[](size_t numero) { return *pPlace(numero); }
    const STMembreTCD& operator[](size_t numero) const { return *pPlace(numero); }
    /// Made in its place; when that fails, nothing is added.
    template <class... Arguments>
    STMembreTCD& emplace_back(Arguments&&... arguments) {
        if (m_taille == (kPremierBloc << m_blocs.size()) - kPremierBloc) AjouteBloc();
        STMembreTCD* const place = &(*this)[m_taille];
        std::construct_at(place, std::forward<Arguments>(arguments)...);
        ++m_taille;
        return *place;
    }

private:
    static constexpr int kBitsPremierBloc = 5;
    static constexpr size_t kPremierBloc = size_t{1} << kBitsPremierBloc;
    void AjouteBloc();
    /// Block b holds the numbers from kPremierBloc * (2^b - 1) on: the highest bit of the number plus kPremierBloc
    /// tells it, and the other bits the place within it.
    STMembreTCD* pPlace(size_t numero) const {
        const size_t rang = numero + kPremierBloc;
        const int haut = std::bit_width(rang) - 1;
        return m_blocs[haut - kBitsPremierBloc] + (rang - (size_t{1} << haut));
    }

    std::vector<STMembreTCD*> m_blocs;
    size_t m_taille = 0;
};

/// The order of two members of a level that orders its texts as `nCompareGenerique` does, when their glimpses begin
/// alike and one of them is longer: from the bytes past the glimpses. Nothing when these members do not tell it.
std::optional<int32_t> nCompareSuites(const STMembreTCD& a, const STApercuTexte& apercuA, const STMembreTCD& b,
                                      const STApercuTexte& apercuB);

/// The distinct members of one level, found by their types and bytes. A member stays where it is as others come. The
/// tree finds a level's table by the level's number at each new link: aligned to a line, its size is a power of two,
/// which makes that a shift.
class alignas(64) CMembresTCD {
public:
    /// A member new to the level is taken from `membre`, which is then left empty; a known one leaves it as it is.
    const STMembreTCD& Interne(CValeurVM&& membre) {
        const STApercuTexte apercu = STApercuTexte::De(membre);
        return Interne(std::move(membre), apercu);
    }
    /// With the member's glimpse, when the caller already took it.
    const STMembreTCD& Interne(CValeurVM&& membre, const STApercuTexte& apercu);
    /// Asks for the place that `Interne` of `membre` reads first, when the level is too large for its places to stay
    /// at hand: a fact that comes a few after finds it in the cache.
    void AnnoncePlace(const CValeurVM& membre) const;
    /// Then for the known member that this place names, once the place itself is likely at hand.
    void AnnonceMembre(const CValeurVM& membre) const;
    /// Whether its places are too many to stay in a core's own cache, which is when asking for them ahead pays.
    bool bLointain() const { return m_places.size() >= kPlacesLointaines; }

    size_t size() const { return m_membres.size(); }
    /// By the member's number.
    const STMembreTCD& operator[](uint32_t numero) const { return m_membres[numero]; }

private:
    static constexpr uint32_t kLibre = UINT32_MAX;
    static constexpr size_t kPlacesLointaines = size_t{1} << 15;
    /// A member's number beside its hash, which places it and turns away nearly every other member without a read of
    /// it: a large level's members lie all over memory, and each read of one at random is a miss.
    struct STPlace {
        uint32_t hache = 0;
        uint32_t numero = kLibre;
    };
    void Agrandit();
    /// Of a member's whole type word and bytes.
    static uint32_t nHache(uint16_t type, std::span<const uint8_t> octets);
    /// Where the look-up of `membre` starts, when the places are many enough to be asked for; null for an object.
    const STPlace* pPremierePlace(const CValeurVM& membre) const;

    CBlocsMembresTCD m_membres;
    /// By the hash of each member's type and bytes; an object, which they do not tell, is never found again. The whole
    /// type word counts: its flags tell a null value from a plain one, and a value read in the older stored form keeps
    /// the high bits that it was stored with, which a save writes back. The level's comparison, not this table, decides
    /// which facts share a link, so two entries of one text never make two members of a level.
    std::vector<STPlace> m_places;
};

/// Leads to the next level's node or, at the last level, holds a leaf.
struct CLienTCD {
    const STMembreTCD* membre = nullptr;  ///< None for a total.
    Ref<CNoeudTCD> enfant;
    CFeuilleTCD feuille;
};

/// The members of one dimension under given members of those before it. Totals and refreshed trees share it.
struct CNoeudTCD : CObjetRefCompte<> {
    CNoeudTCD() = default;
    explicit CNoeudTCD(std::vector<CLienTCD> liens) : liens(std::move(liens)) {}
    ~CNoeudTCD() override;

    /// Once its links are final: when they lead nowhere and their leaves hold values that own nothing, as sums of reals
    /// do, their memory goes back at the end without a read of any of them. Most of a large tree lies in such links,
    /// read last long before.
    void NoteLiensFinaux();

    std::vector<CLienTCD> liens;
    /// Over all the links; the total of a single link shares its node. A node that has none is still being filled, and
    /// its links are in the order of their arrival rather than in the dimension's.
    std::optional<CLienTCD> total;

private:
    bool m_bLiensInertes = false;
};

/// Where each measure's accumulators lie in a leaf.
class CAccumulateursTCD {
public:
    /// None of `mesures` is derived.
    explicit CAccumulateursTCD(Mesures mesures = {});

    const Mesures& GetMesures() const { return m_mesures; }
    size_t nTaille() const { return m_nTaille; }
    CFeuilleTCD FeuilleInitiale() const;
    /// Makes an empty leaf the initial one.
    void Initialise(CFeuilleTCD& feuille) const;
    /// Lays a fact's measure values out as a leaf.
    void Prepare(std::span<const CValeurVM> valeurs, CFeuilleTCD& apport) const;
    bool bAccumule(CFeuilleTCD& feuille, const CFeuilleTCD& apport, CXError& erreur) const;
    /// What `Prepare` of `valeurs` and then `bAccumule` make. A value is read where it lies unless its copy would
    /// change it; only those are laid out in `apport`.
    bool bAccumuleFait(CFeuilleTCD& feuille, std::span<const CValeurVM> valeurs, CFeuilleTCD& apport,
                       CXError& erreur) const;
    /// What `Initialise` and then `bAccumuleFait` make of a new leaf. Sums whose first values are reals without flags
    /// take them as they stand, without the integer 0 that they would replace.
    bool bCommenceFeuille(CFeuilleTCD& feuille, std::span<const CValeurVM> valeurs, CFeuilleTCD& apport,
                          CXError& erreur) const;
    /// Makes `feuille` what `Initialise` and then `bAccumule` of `apport` alone make.
    bool bReprend(CFeuilleTCD& feuille, const CFeuilleTCD& apport, CXError& erreur) const;
    /// Nothing past the last measure.
    std::optional<CValeurVM> ValeurFinale(const CFeuilleTCD& feuille, size_t mesure) const;

private:
    /// A copy of the kinds, so that changing a measure afterwards cannot make its accumulators overlap another's.
    struct STPlace {
        size_t debut;
        EAgregation genre;
    };
    /// Null once the measure has changed its kind.
    const CAgregationMesureTCD* pclAgregation(size_t mesure) const;

    Mesures m_mesures;
    std::vector<STPlace> m_places;
    size_t m_nTaille = 0;
};

/// Facts must come grouped by their members, the first dimension first. A node is then complete as soon as a fact
/// differs above it, and gets its totals at that moment, so no fact is ever kept.
class CArbreCellulesTCD {
public:
    CArbreCellulesTCD() = default;
    CArbreCellulesTCD(Dimensions dimensions, Mesures mesures)
        : m_dimensions(std::move(dimensions)),
          m_accumulateurs(std::move(mesures)),
          m_membres(std::make_shared<std::vector<CMembresTCD>>(m_dimensions.size())) {}

    const Dimensions& GetDimensions() const { return m_dimensions; }
    const CAccumulateursTCD& Accumulateurs() const { return m_accumulateurs; }
    /// Null without facts.
    const CNoeudTCD* pclRacine() const { return m_racine.get(); }

    /// Asks for what `bAjouteFait` will read at each level for the members of two facts that come later: the places
    /// of those of `lointain`, and the known members of those of `proche`, which comes sooner. Either may be empty.
    void Annonce(std::span<const CValeurVM> proche, std::span<const CValeurVM> lointain) const;
    /// Whether `Annonce` asks for anything: not before a level has many members.
    bool bAnnonce() const { return m_bAnnonces; }
    /// A member new to its level is moved out of `membres`, which the caller reads no more.
    bool bAjouteFait(std::span<CValeurVM> membres, std::span<const CValeurVM> mesures, CXError& erreur);
    /// Computes the totals that are still missing.
    bool bTermine(CXError& erreur) { return !m_racine || bFerme(*m_racine, 0, erreur); }

    /// Drops the last paths, as long as their member at `niveau` is `depuis` or later, and opens the tree for facts
    /// from there on. What it changes is copied first, so a copy of the tree stays as it is.
    void SupprimeAPartirDe(size_t niveau, const CValeurVM& depuis);
    /// The member at that level of the last path.
    const CValeurVM& DernierMembre(size_t niveau) const;

    /// The leaf of these members, one for each dimension; null when no fact has them.
    const CFeuilleTCD* pclFeuille(const CleMembres& cle) const;

    void EcritNoeuds(CFluxMemoire& flux) const;
    /// False unless the records make a tree of this one's depth.
    bool bLitNoeuds(CFluxMemoire& flux, uint32_t nombre);

private:
    bool bEstDernier(size_t niveau) const { return niveau + 1 == m_dimensions.size(); }
    /// The order of a member whose text is longer than its glimpse against a fact's value at its level.
    int32_t nCompareAuLong(size_t niveau, const STMembreTCD& dernier, const CValeurVM& membre) const;
    int32_t nCompare(size_t niveau, const CValeurVM& a, const STApercuTexte& apercuA, const CValeurVM& b,
                     const STApercuTexte& apercuB) const {
        return m_dimensions[niveau]->nCompareValeurs(a, apercuA, b, apercuB, EModeComparaison::Arbre);
    }

    /// The ranks of the members of `niveau` in its order, by their numbers, when a merge of `nombre` links over
    /// `nombreNoeuds` nodes gains by them; null otherwise.
    const std::vector<uint32_t>* pRangsNiveau(size_t niveau, size_t nombre, size_t nombreNoeuds) const;

    bool bFerme(CNoeudTCD& noeud, size_t niveau, CXError& erreur) const;
    /// What the links of one level lead to, added up.
    bool bFusionne(std::span<const CLienTCD* const> liens, size_t niveau, CLienTCD& somme, CXError& erreur) const;
    bool bCalculeTotal(CNoeudTCD& noeud, size_t niveau, CXError& erreur) const;
    void Elague(Ref<CNoeudTCD>& noeud, size_t niveau, size_t niveauDate, const CValeurVM& depuis) const;

    Dimensions m_dimensions;
    CAccumulateursTCD m_accumulateurs;
    Ref<CNoeudTCD> m_racine;
    CFeuilleTCD m_apport;
    /// One for each level. A copy of the tree shares them: what it adds is only found by the trees that link to it.
    std::shared_ptr<std::vector<CMembresTCD>> m_membres;
    bool m_bAnnonces = false;
    /// Of a level whose members are all texts that begin with ASCII, as many levels of many nodes are: a merge then
    /// compares two numbers for each pair of links instead of their members. They stand while the level has no new
    /// member and its field the same order of glimpses.
    struct STRangsNiveau {
        std::vector<uint32_t> rangs;  ///< Empty when the level's members cannot be ranked.
        size_t nbMembres = SIZE_MAX;  ///< That the ranks, or their absence, are of.
        int32_t sens = 0;
    };
    mutable std::vector<STRangsNiveau> m_rangsNiveaux;
};

}  // namespace zo
