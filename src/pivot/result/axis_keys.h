// pivot/result/axis_keys.h: the keys of an axis while a result is laid out, and those that it lacks.
#pragma once

#include <set>
#include <string>

#include "pivot/fields/field.h"
#include "pivot/result/value_blocks.h"

namespace zo {

struct STMembreTCD;

/// Keeps them in display order, and gives each a number that later insertions do not change. An insertion or a
/// look-up that runs out of memory may leave the order or the index by bytes half made: the layout fails with it and
/// lets its axes go, and a result once laid out reads only the keys (`Cle`, `Etend`, `nCompare`).
class CClesAxeTCD {
public:
    using Cles = std::vector<CTableauValeursVM>;
    /// A key that the axis holds, a member for each field; it may move while keys are inserted, and not after.
    using VueCle = CBlocsValeursTCD::VueGroupe;
    /// The number of the key without any member.
    static constexpr uint32_t kTotal = 0;

    /// `dimensions` are the computation's, and `places` tells which of them each field reads
    /// (`CDefinitionTCD::DimensionsDesListes`).
    CClesAxeTCD(Dimensions champs, const Dimensions& dimensions, std::vector<std::optional<size_t>> places);
    CClesAxeTCD(const CClesAxeTCD&) = delete;

    const Dimensions& Champs() const { return m_champs; }
    /// The axis's own members, out of those of all the dimensions.
    CTableauValeursVM Extrait(const CleMembres& membres) const;
    /// The other way round, for the levels up to `niveau`.
    CleMembres Etend(VueCle cle, size_t niveau) const;

    uint32_t nInsere(const CTableauValeursVM& cle);
    std::optional<uint32_t> nCherche(const CTableauValeursVM& cle) const;
    /// The same for the key that the axis's own members make, out of those of all the dimensions: a key that came
    /// before is found without being copied. `arbre` may give the tree's members behind them, one for each dimension
    /// or null, whose glimpses then stand for the texts that they hold whole.
    uint32_t nInsere(const CleMembres& membres, std::span<const STMembreTCD* const> arbre = {});
    /// The table by the numbers of the tree's members that `nInsere` reads for `dimension`, when the axis keeps one.
    const std::vector<uint32_t>* pClesParMembre(size_t dimension) const {
        return m_dimensionDuNiveau.size() == 1 && m_dimensionDuNiveau[0] == dimension ? &m_parMembre : nullptr;
    }
    /// Forgets the members of the last key inserted: the next keys may come from members elsewhere.
    void OublieDerniere() { m_derniere.clear(); }
    /// Whether the axis has none of these members.
    bool bEstTotal(const CleMembres& membres) const;
    std::optional<uint32_t> nCherche(const CleMembres& membres, std::span<const STMembreTCD* const> arbre = {}) const;
    /// The total counts.
    size_t nNombre() const { return m_cles.nNombre() + m_bTotal; }
    /// That of the first key, which is the total when there is no other.
    uint32_t nPremier() const;
    /// Their numbers in order, the total last.
    std::vector<uint32_t> Ordonnees() const;
    /// Ends the members of those keys, in that order.
    void TermineCles(std::span<const uint32_t> numeros);
    /// The key of that number; the total's has no member.
    VueCle Cle(uint32_t numero) const { return numero == kTotal ? VueCle(m_cleTotal) : m_cles.Vue(numero - 1); }
    int32_t nCompare(VueCle a, VueCle b) const;

    /// The periods that a date filter wants shown.
    Cles ClesDuFiltre(const IFiltreDatesTCD& filtre) const;
    /// The missing keys that give a level all its members: every year between its first and its last, every period of
    /// its parent's, or else every member that shows anywhere at that level.
    Cles ClesDeTousLesMembres(size_t niveau) const;

private:
    /// The numbers of the keys by their members' types and bytes, which find a key that came before without comparing
    /// it with others: a result asks for each key once for every cell and total that it has. One table for all, with
    /// the bytes side by side.
    class CNumerosParOctets {
    public:
        std::optional<uint32_t> nCherche(std::string_view octets) const;
        /// `octets` must not be there yet.
        void Ajoute(std::string_view octets, uint32_t numero);

    private:
        static constexpr uint32_t kLibre = UINT32_MAX;
        static uint32_t nHache(std::string_view octets);
        std::string_view Octets(uint32_t entree) const;

        std::vector<uint32_t> m_places;  ///< Entries, or kLibre.
        std::vector<uint32_t> m_haches, m_numeros, m_fins;
        std::string m_octets;
    };
    /// Orders the numbers of keys, or a number and a key that the axis may not hold.
    struct STOrdre {
        using is_transparent = void;
        const CClesAxeTCD* axe;
        bool operator()(uint32_t a, uint32_t b) const { return axe->nCompareNumeros(a, b) < 0; }
        bool operator()(uint32_t a, VueCle b) const { return axe->nCompare(axe->Cle(a), b) < 0; }
        bool operator()(VueCle a, uint32_t b) const { return axe->nCompare(a, axe->Cle(b)) < 0; }
    };

    /// Of two keys that the axis holds, by the glimpses of their members' texts, which order most keys without asking
    /// the VM.
    int32_t nCompareNumeros(uint32_t a, uint32_t b) const;
    /// A key that its bytes, when it has any, did not find.
    uint32_t nPlace(CTableauValeursVM cle, const std::string* octets);
    /// Gives `m_parOctets` the keys that it lacks, and every key from then on.
    void IndexeOctets() const;
    /// Moves the members of a new key after those of the others.
    void Garde(CTableauValeursVM&& cle);
    /// Whether equal bytes alone make `cle` equal to another key of the axis: each of its members is an 8-bit text of
    /// ASCII characters, of the type of the others at its level, in a field that orders such texts byte by byte.
    bool bEgaleParSesOctets(const CTableauValeursVM& cle) const;
    /// Sorts the keys that wait, the first time; after that, places all the keys in the tree.
    void Ordonne() const;
    void PasseAArbre() const;
    /// Calls `f` with each key's number, in order.
    void PourChaque(const auto& f) const;
    /// The number of the first key that does not come before `cle`, or 0.
    uint32_t nPremierDepuis(VueCle cle) const;

    /// The tree's member that makes the whole key, when the axis has one field and `arbre` has its member; else null.
    const STMembreTCD* pclMembreSeul(const CleMembres& membres, std::span<const STMembreTCD* const> arbre) const;
    /// Leaves the types and bytes of the axis's members in `m_octets`; false when one is an object, or none is there.
    bool bOctetsDe(const CleMembres& membres, std::span<const STMembreTCD* const> arbre, bool& bTotal) const;
    bool bUneCleCommencePar(const CTableauValeursVM& debut, size_t niveau) const;
    std::vector<CValeurVM> Annees(size_t niveau) const;
    /// The distinct beginnings, above `niveau`, of the runs of keys that share them, unless the first key of the run
    /// has no member there.
    Cles Prefixes(size_t niveau) const;
    std::vector<CValeurVM> Periodes(size_t niveau, const CValeurVM& parent) const;
    std::vector<CValeurVM> MembresPresents(size_t niveau) const;

    const Dimensions m_champs;
    const size_t m_nDimensions;
    std::vector<std::optional<size_t>> m_dimensionDuNiveau;
    const CTableauValeursVM m_cleTotal;
    /// Each key's members by its number, less one, those of one key side by side: a key keeps its number.
    CBlocsValeursTCD m_cles;
    /// While every key is one that its bytes find (`bEgaleParSesOctets`), the new ones wait to be sorted, all at once
    /// when the order is first asked for: keys mostly come out of order, and a sort of those that came costs less than
    /// placing each among the others.
    mutable std::vector<uint32_t> m_ordonnees;
    /// A key that waits, with what orders it at its first level when it differs: the glimpse of its member there,
    /// reversed for a field in descending order, or 0 without a member.
    struct STAttente {
        uint64_t rang;
        uint32_t numero;
    };
    mutable std::vector<STAttente> m_enAttente;
    /// Once another came, all are placed here as they come, and the two arrays are no longer used.
    mutable std::set<uint32_t, STOrdre> m_arbre{STOrdre{this}};
    mutable bool m_bParArbre = false;
    /// Of each field, the type of the keys' members while they are found by their bytes, or 0 before the first.
    std::vector<uint16_t> m_typesParOctets;
    mutable CNumerosParOctets m_parOctets;
    /// While every key is one that its bytes find and comes from a member of the tree at the axis's one field, each
    /// key has the bytes of a member of one level, and the level keeps a single member for them: a member that has no
    /// key yet makes a new one, which no look-up by bytes has to find. Those keys stay out of `m_parOctets` until
    /// another look-up or another key comes: at many members its table took a read at random for each.
    mutable bool m_bSansOctets = true;
    /// For each key's number, the glimpses of its members, one for each field.
    std::vector<STApercuTexte> m_apercus;
    /// Of each field, while a key is placed (`CChampTCD::nSensApercus`).
    std::vector<int32_t> m_sensApercus;
    mutable std::string m_octets;
    /// The addresses of the axis's members in the last key inserted from a combination's, and its number: cells come
    /// in the tree's order, so that on one axis or the other most repeat the key of the cell before, from the same
    /// members of the tree.
    std::vector<const CValeurVM*> m_derniere;
    uint32_t m_nDerniere = kTotal;
    /// For an axis of one field, the key of each member of the tree at its dimension, by the member's number, once
    /// one of its cells has come, or kSansCle: a row that comes back is then found without its bytes.
    static constexpr uint32_t kSansCle = UINT32_MAX;
    std::vector<uint32_t> m_parMembre;
    bool m_bTotal = false;
};

}  // namespace zo
