// document/editing/table_shape.h: inserting an empty table, and dragging the borders of a cell.
#pragma once

#include <algorithm>

#include "document/editing/cell_position.h"
#include "document/rich_text_interface.h"
#include "document/undo/command.h"

namespace zo {

/// The paragraph is split at the position, and the table goes between its halves; at 0, before it.
class CCommandeInsereTableau final : public CCommandeEdition {
public:
    /// As wide as the walks of a table follow its grid, and as far as the cover counts of merged cells go.
    static constexpr int32_t kColonnesMax = 4096;
    /// Some gigabyte of elements, and tens of thousands of pages: more than a story is made to hold.
    static constexpr int64_t kCellulesMax = int64_t{1} << 20;

    /// Fewer than one column or one row is one.
    static bool bDimensionsAdmises(int32_t colonnes, int32_t lignes) {
        return colonnes <= kColonnesMax && int64_t{std::max(colonnes, 1)} * std::max(lignes, 1) <= kCellulesMax;
    }

    CCommandeInsereTableau(IDocument& histoire, uint32_t position, uint32_t colonnes, uint32_t lignes)
        : CCommandeEdition(histoire), m_nPosition(position), m_nColonnes(colonnes), m_nLignes(lignes) {}

    /// The table's characters, after the last application: past the position, when the paragraph there was split.
    STEtendue Insere() const { return m_insere; }

private:
    bool Applique() override;
    IParagrapheDocument* pclOuvrePlace();
    void AppliqueStyle(ITableauDocument& tableau);

    const uint32_t m_nPosition;
    const uint32_t m_nColonnes;
    const uint32_t m_nLignes;
    STEtendue m_insere;
};

/// One move of a drag, in micrometres.
struct STDeplacementBordure {
    int32_t colonne = 0;
    int32_t ligne = 0;
};

/// Moves the right or the lower border of the cell at a position. Further moves of the same border merge into it.
class CCommandeRedimensionneTableau final : public CCommandeEdition {
public:
    /// No column or row gets smaller.
    static constexpr int32_t kDimensionMin = 2500;

    /// `hauteurAffichee` is the row's as laid out: a row of automatic height starts from it, and one of at least its
    /// height from it when it is the taller.
    CCommandeRedimensionneTableau(IDocument& histoire, uint32_t position, int32_t hauteurAffichee,
                                  STDeplacementBordure deplacement)
        : CCommandeEdition(histoire),
          m_nPosition(position),
          m_nHauteurAffichee(hauteurAffichee),
          m_deplacements{deplacement} {}

    uint32_t nGetGenreFusion() const override { return kGenreFusion; }
    bool bFusionne(IActionAnnulable& suivante) override;
    void FermeFusion() override { m_bFusionnable = false; }

private:
    static constexpr uint32_t kGenreFusion = 3;

    bool Applique() override;
    /// Whether it changed anything.
    bool bDeplaceColonne(const STPositionCellule& place, int32_t delta);
    void DeplaceLigne(ILigneDocument& ligne, int32_t delta);
    bool bFixeLargeur(ITableauDocument& tableau, size_t colonne, int32_t largeur);

    const uint32_t m_nPosition;
    const int32_t m_nHauteurAffichee;
    /// Redo repeats them one by one, since each may have been stopped short.
    std::vector<STDeplacementBordure> m_deplacements;
    bool m_bFusionnable = true;
};

class CPoigneeBordureTableau final : public CObjetRefCompte<IPoigneeBordureTableau> {
public:
    CPoigneeBordureTableau(IDocument& histoire, uint32_t position, uint64_t mode)
        : m_histoire(&histoire), m_nPosition(position), m_nHauteurAffichee(static_cast<int32_t>(mode >> 32)) {}

    void Deplace(int32_t, int32_t, int32_t deltaColonne, int32_t deltaLigne) override;
    void Termine() override;

private:
    const Poignee<IDocument> m_histoire;
    const uint32_t m_nPosition;
    const int32_t m_nHauteurAffichee;
};

}  // namespace zo
