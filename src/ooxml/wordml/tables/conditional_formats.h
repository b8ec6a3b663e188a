// ooxml/wordml/tables/conditional_formats.h: which conditional parts of a table style apply to each row and cell.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zo {

class CElementW_tbl;
class CElementW_tr;
class CElementW_tc;

/// Flags. A row has only those about rows, a cell those about columns; a look-up combines the two.
enum EDrapeauTableau : uint8_t {
    kPremiereLigne = 0x01,
    kDerniereLigne = 0x02,
    kPremiereColonne = 0x04,
    kDerniereColonne = 0x08,
    kColonneImpaire = 0x10,
    kColonnePaire = 0x20,
    kLigneImpaire = 0x40,
    kLignePaire = 0x80,
};

/// What a conditional part (`w:tblStylePr`) formats.
enum class EZoneTableau : uint8_t {
    Tableau,
    PremiereLigne,
    DerniereLigne,
    PremiereColonne,
    DerniereColonne,
    ColonnesImpaires,
    ColonnesPaires,
    LignesImpaires,
    LignesPaires,
    CoinNordEst,
    CoinNordOuest,
    CoinSudEst,
    CoinSudOuest,
};

struct STPrioriteZone {
    EZoneTableau zone;
    uint8_t drapeaux;

    constexpr bool bSApplique(uint8_t drapeauxCellule) const { return (drapeauxCellule & drapeaux) == drapeaux; }
};

/// The order in which the parts are tried.
inline constexpr STPrioriteZone kPrioritesZones[] = {
    {EZoneTableau::CoinNordOuest, kPremiereLigne | kPremiereColonne},
    {EZoneTableau::CoinNordEst, kPremiereLigne | kDerniereColonne},
    {EZoneTableau::CoinSudOuest, kDerniereLigne | kPremiereColonne},
    {EZoneTableau::CoinSudEst, kDerniereLigne | kDerniereColonne},
    {EZoneTableau::PremiereColonne, kPremiereColonne},
    {EZoneTableau::DerniereColonne, kDerniereColonne},
    {EZoneTableau::PremiereLigne, kPremiereLigne},
    {EZoneTableau::DerniereLigne, kDerniereLigne},
    {EZoneTableau::LignesImpaires, kLigneImpaire},
    {EZoneTableau::LignesPaires, kLignePaire},
    {EZoneTableau::ColonnesImpaires, kColonneImpaire},
    {EZoneTableau::ColonnesPaires, kColonnePaire},
    {EZoneTableau::Tableau, 0},
};

/// What a row hands on to the next one.
struct STEtatBandes {
    bool bEnTete = true;
    bool bImpaire = true;
};

/// What is computed for a row. None of it is stored in the file.
struct STPlaceLigne {
    uint8_t drapeaux = 0;
    bool bDeTete = false;
    bool bDerniere = false;
    STEtatBandes suite;
};

/// The same for a cell.
struct STPlaceCellule {
    uint8_t drapeaux = 0;
    bool bDeTete = false;
    bool bDerniere = false;
    bool bAtteintDerniereLigne = false;
    bool bFusionSansTete = false;  ///< It continues a merge that no cell above starts at its column.
    uint32_t nLignes = 1;          ///< That it covers, by a vertical merge.
    int64_t colonne = 0;           ///< Of the grid, where it starts.
};

/// The places that a pass has written, each with what it held before, so that an edit's undo gives them back without
/// a new pass, which would want memory.
class CPlacesAnterieures {
public:
    /// Before the pass writes the place.
    void Note(CElementW_tr& ligne);
    void Note(CElementW_tc& cellule);
    /// The tree must be as the pass left it.
    void Restaure() noexcept;

private:
    std::vector<std::pair<CElementW_tr*, STPlaceLigne>> m_lignes;
    std::vector<std::pair<CElementW_tc*, STPlaceCellule>> m_cellules;
};

/// Computes the place of every row and cell. With `anterieures`, what it writes is noted there first.
void CalculeFormatsConditionnelsTableau(CElementW_tbl& tableau, CPlacesAnterieures* anterieures = nullptr);

/// The same once one row has entered or left a table that was up to date. At the table's end this costs only that row,
/// unless it continues a merge.
void MetAJourFormatsApresInsertion(CElementW_tbl& tableau, CElementW_tr& ligne,
                                   CPlacesAnterieures* anterieures = nullptr);
void MetAJourFormatsApresRetrait(CElementW_tbl& tableau, const CElementW_tr& ligne,
                                 CPlacesAnterieures* anterieures = nullptr);

}  // namespace zo
