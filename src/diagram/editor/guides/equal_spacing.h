// diagram/editor/guides/equal_spacing.h: finds where a dragged rectangle would repeat a gap between the objects that
// face it.
#pragma once

#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

#include "diagram/editor/guides/guide.h"

namespace zo {

/// For one axis: kind `kHaut` on the y axis, `kGauche` on the x axis. It is never shown itself: its result is a
/// `CGuideEspacementTrouve`.
///
/// The gaps, whose number is the square of that of the objects, are never tried one by one against every object.
/// While the same objects face the rectangle, they are indexed once: by their ends and their starts along the axis,
/// and the gaps by length. A query then walks out from the rectangle, nearest neighbour first, and stops at the first
/// neighbour that repeats a gap, at the longest gap that exists, or where nothing closer can be found.
class CGuideEspacement final : public CGuideAlignement {
public:
    /// A match further than `portee` is none.
    CGuideEspacement(uint32_t genre, Enregistrements objets, int32_t portee);

    /// Narrows the distance within which a match counts, to that of guides already found, which it must equal.
    void SetPortee(int32_t portee) { m_nPortee = portee; }

    bool vbEspacement() const override { return true; }
    /// The type mask does not apply. Of several matches at the same distance, the one with the smallest gap, then the
    /// one whose neighbour comes first along the axis.
    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;
    void vAjuste(CXRect&, uint32_t) override {}
    /// What the last distance found, or none.
    Ref<CGuideAlignement> vpclResultat() override;
    void vDessine(IContexteDessinGuides&, std::span<const CXRect>) const override {}
    void vEfface(IContexteDessinGuides&, std::span<const CXRect>) const override {}

private:
    /// The dragged rectangle would lie `ecart` away from the side `genre` of `voisin`.
    struct STCandidat {
        int32_t ecart;
        uint32_t genre;  ///< `kBas` or `kDroite` after the object, `kHaut` or `kGauche` before it.
        const CEnregistrementObjetGuide* voisin;
    };
    struct STPlage {
        int32_t debut, fin;
    };
    /// A candidate with what decides between those of the same gap: its neighbour's place among those that face the
    /// rectangle, then the side of the distance (positive first) and of the neighbour (after it first).
    struct STClasse {
        STCandidat candidat;
        uint32_t indice, ordre;
        auto Cle() const { return std::tuple{candidat.ecart, indice, ordre}; }
    };
    /// The objects that face the rectangle and end at the same place, by the first of them.
    struct STFin {
        int32_t fin;
        uint32_t premier;
    };
    /// Those that start at the same place: `membres` from `premier`, in their order, with the smallest end.
    struct STDebut {
        int32_t debut;
        uint32_t premier, nombre;
        int32_t finMin;
        /// The smallest end of this and every later start.
        int32_t finMinSuivants;
    };

    STPlage Axe(const CEnregistrementObjetGuide& objet) const;
    bool bApres(uint32_t genre) const { return genre & (bord_guide::kBas | bord_guide::kDroite); }
    void RetientObjetsEnFace(const CXRect& rectangle);
    /// Of no object, only empties the index, which cannot fail.
    void IndexeObjetsEnFace();
    /// Fills `m_parFin`, `m_parDebut` and `m_membres` from the ends and starts of the objects that face the rectangle.
    void IndexeParBord(std::span<const int32_t> debuts, std::span<const int32_t> fins);
    /// Lists the gaps by length when they are few and short enough; otherwise leaves the table empty.
    void ListeEcartsParLongueur();
    /// The match with the smallest gap for the rectangle moved by `distance`, of either sign.
    std::optional<STCandidat> MeilleurCandidat(STPlage rectangle, int32_t distance, uint32_t bords);
    /// The nearest object that the rectangle starting at `debut` would follow at a gap no longer than `borne`.
    std::optional<STClasse> Apres(int64_t debut, int64_t borne);
    /// The nearest object that the rectangle ending at `fin` would precede at a gap no longer than `borne`.
    std::optional<STClasse> Avant(int64_t fin, int64_t borne);
    /// Where the first and the last gap of that length begin; nothing when there is none.
    std::optional<STPlage> DebutsDesEcarts(int32_t ecart);
    /// Where the gaps are listed by length, true when none has that one, which is cheap enough for every neighbour.
    bool bAucunEcart(int64_t ecart) const { return !m_longueursPresentes.empty() && !bLongueurPresente(size_t(ecart)); }
    /// The bit of a length of the table: some gap has it.
    bool bLongueurPresente(size_t longueur) const {
        return m_longueursPresentes[longueur / kBitsParMot] >> (longueur % kBitsParMot) & 1;
    }

    const bool m_bVertical;
    int32_t m_nPortee;
    /// The starts and ends of all objects across the axis, sorted: how many of them lie before the rectangle's edges
    /// says which objects face it.
    std::vector<int32_t> m_debutsTravers, m_finsTravers;
    static constexpr std::pair<size_t, size_t> kSansCle{SIZE_MAX, SIZE_MAX};
    std::pair<size_t, size_t> m_cleEnFace = kSansCle;

    // Of those that face it.
    std::vector<const CEnregistrementObjetGuide*> m_enFace;  ///< In the order of the axis.
    std::vector<const CEnregistrementObjetGuide*> m_tampon;  ///< Where a new set of them is sorted out.
    std::vector<int32_t> m_debuts, m_fins;                   ///< Sorted, each once.
    std::vector<STFin> m_parFin;
    std::vector<STDebut> m_parDebut;
    std::vector<uint32_t> m_membres;  ///< Of each start in turn.
    /// The longest gap between them, or 0.
    int64_t m_nEcartMax = 0;
    /// Indexed by length when the gaps are few enough to list and their lengths short enough; an empty range
    /// (start after end) where there is no gap of that length.
    std::vector<STPlage> m_ecartsParLongueur;
    static constexpr size_t kBitsParMot = 64;
    /// A bit for each length of the table that some gap has: most lengths asked for have none, and the bits stay
    /// near at hand where the table does not.
    std::vector<uint64_t> m_longueursPresentes;
    /// Otherwise each length is looked up when asked and kept.
    std::unordered_map<int32_t, std::optional<STPlage>> m_ecartsCherches;
    /// The last match.
    std::optional<STCandidat> m_trouve;
};

}  // namespace zo
