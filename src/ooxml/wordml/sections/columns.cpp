// ooxml/wordml/sections/columns.cpp: the tables of `w:cols` and `w:col`, and the change of their number.
#include "ooxml/wordml/sections/columns.h"

#include <utility>

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

// At 1440 twips to the inch, 708 is just under 12.5 mm.
constexpr uint32_t kTwipsParDefaut = 708;

constexpr STAttribut kAttributsCol[] = {
    Attribut<&CElementW_col::espacement, kTwips>("w:space"),
    Attribut<&CElementW_col::largeur, kTwips>("w:w"),
};

constexpr STAttribut kAttributsCols[] = {
    Attribut<&CElementW_cols::largeursEgales>("w:equalWidth"),
    Attribut<&CElementW_cols::espacement, kTwips>("w:space"),
    Attribut<&CElementW_cols::nombre>("w:num").SaufSi(0).Si<&CElementW_cols::bNombreAEcrire>(),
    Attribut<&CElementW_cols::separateur>("w:sep"),
};

constexpr STEnfant kEnfantsCols[] = {Liste<CElementW_col>("w:col")};

}  // namespace

const STSchema CElementW_col::kSchema{.attributs = kAttributsCol};
const STSchema CElementW_cols::kSchema{.attributs = kAttributsCols, .enfants = kEnfantsCols};

void CElementW_col::vCreeContenuParDefaut() {
    espacement = largeur = kTwipsParDefaut;
}

// Columns are equal unless largeursEgales is exactly false, so a list read without `w:equalWidth`
// is not written either. A column outside any `w:cols` is written.
bool CElementW_col::bDoitEcrire() const {
    const auto* colonnes = pclChercheAncetre<CElementW_cols>();
    return !colonnes || !colonnes->bLargeursEgales();
}

void CElementW_cols::vCreeContenuParDefaut() {
    largeursEgales = true;
    espacement = kTwipsParDefaut;
}

// With unequal columns, a number of 3 over a list of 2 is left out, and a number of 2 is written.
// The comparison is cmp_equal because nombre is signed and the count is not: a negative number
// then matches no count instead of turning into a huge one.
bool CElementW_cols::bNombreAEcrire() const {
    return bLargeursEgales() || std::cmp_equal(nombre, nCompteColonnes());
}

// The rank counts the `w:col` children alone, so a child of another type does not shift it.
CElementW_col* CElementW_cols::pclGetColonne(size_t rang) const {
    const std::vector<CElementW_col*> colonnes = ListeEnfantsParType<CElementW_col>();
    return rang < colonnes.size() ? colonnes[rang] : nullptr;
}

// At most one of the two loops runs. From 2 columns to 4, the first adds ranks 2 and 3; from 4 to
// 2, the second removes rank 3 and then 2. Each step goes through the journal, whose restoration
// is the caller's means to undo them together. The field nombre is not touched: SetNombre changes
// it separately.
Ref<IRestauration> CElementW_cols::pclSetNombreColonnes(size_t nColonnes) {
    const std::vector<CElementW_col*> anciennes = ListeEnfantsParType<CElementW_col>();
    CJournalEdition journal;
    for (size_t i = anciennes.size(); i < nColonnes; ++i) {
        journal.Insere(STPlace::EnFin(*this), std::make_unique<CElementW_col>()).vCreeContenuParDefaut();
    }
    // The test reads i before it is lowered, so the body sees the last index first and the
    // unsigned counter is safe to bring down to 0.
    for (size_t i = anciennes.size(); i-- > nColonnes;) journal.Retire(*anciennes[i]);
    return journal.pclRestauration();
}

}  // namespace zo
