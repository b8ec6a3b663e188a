// document/objects/tables/table_object.cpp: the three collections of a table.
#include "document/objects/tables/table_object.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "document/locks.h"
#include "document/objects/tables/cell_object.h"
#include "document/objects/tables/row_column_objects.h"
#include "document/stories/element_span.h"
#include "document/tables/cell_grid.h"
#include "document/tables/table_commands.h"
#include "document/undo/undo_manager.h"
#include "module/indexed_collection.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "runtime/values/value.h"
#include "runtime/vm_object.h"

namespace zo {
namespace {

using LiaisonTableau = TLiaison<Poignee<CElementW_tbl>>;

struct STLignes {
    static size_t nNombre(const CElementW_tbl& tableau) { return tableau.nGetNombreLignes(); }
    static Ref<IElementVM> piItem(IDocument* histoire, CElementW_tbl& tableau, size_t rang) {
        return pclCreeAttache<CDocLigneVM>(histoire, IndexGrillesDe(*histoire).pclGetLigne(tableau, rang));
    }
    /// Rows that a content control holds are none of the collection's, and no removal reaches them: clearing would
    /// leave them standing while it answered that the table has no rows.
    static bool bToutAtteint(const CElementW_tbl& tableau) {
        return tableau.nGetNombreLignes() == tableau.nGetNombreEnfants() ||
               ElementsAvecEnveloppes<CElementW_tr>(tableau).size() == tableau.nGetNombreLignes();
    }
    static constexpr auto bAjoute = bAjouteLigne;
    static constexpr auto bInsere = bInsereLigne;
    static constexpr auto bSupprime = bSupprimeLigne;
};

struct STColonnes {
    static size_t nNombre(const CElementW_tbl& tableau) { return tableau.nGetNbColonnesGrille(); }
    static Ref<IElementVM> piItem(IDocument* histoire, CElementW_tbl& tableau, size_t rang) {
        return pclCreeAttache<CDocColonneVM>(histoire, STPlaceColonne{&tableau, rang});
    }
    /// The columns are those of the grid: a cell that reaches past it, as in a file whose grid is short or missing,
    /// stays once they have all gone. One that a content control holds has the edits refuse the table at once.
    static bool bToutAtteint(const CElementW_tbl& tableau) {
        const auto nColonnes = static_cast<int64_t>(tableau.nGetNbColonnesGrille());
        return std::ranges::all_of(tableau.Lignes(), [&](const CElementW_tr* ligne) {
            return std::ranges::all_of(ligne->Cellules(), [&](const CElementW_tc* cellule) {
                return cellule->place.colonne + cellule->nGetFusionHorizontale() <= nColonnes;
            });
        });
    }
    static constexpr auto bAjoute = bAjouteColonne;
    static constexpr auto bInsere = bInsereColonne;
    static constexpr auto bSupprime = bSupprimeColonne;
};

template <class Axe>
class TCollectionTableau final : public CCollectionIndexeeVM {
public:
    TCollectionTableau(IDocument* histoire, const Poignee<CElementW_tbl>& tableau) : m_liaison(histoire, tableau) {}

    int64_t vnGetNombre() override {
        const CVerrouLectureDocument verrou(m_liaison.piGetHistoire());
        const CElementW_tbl* tableau = pclGetTableau();
        return tableau ? static_cast<int64_t>(Axe::nNombre(*tableau)) : 0;
    }

    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override {
        const CVerrouLectureDocument verrou(m_liaison.piGetHistoire());
        if (position < 0 || position >= vnGetNombre()) return nullptr;
        return Axe::piItem(m_liaison.piGetHistoire(), *pclGetTableau(), static_cast<size_t>(position));
    }

    EStatutVM veAjouteNouveau(uint32_t& position, const STAppel& appel) override {
        return eModifie(appel, [&](IDocument& histoire, CElementW_tbl& tableau) {
            const size_t nouvelle = Axe::nNombre(tableau);
            if (!Axe::bAjoute(histoire, tableau)) return false;
            position = static_cast<uint32_t>(nouvelle);
            return true;
        });
    }

    EStatutVM veInsereNouveau(uint32_t position, const STAppel& appel) override {
        return eModifie(appel, [&](IDocument& histoire, CElementW_tbl& tableau) {
            return Axe::bInsere(histoire, tableau, position);
        });
    }

    EStatutVM veSupprime(uint32_t position, const STAppel& appel) override {
        return eModifie(appel, [&](IDocument& histoire, CElementW_tbl& tableau) {
            // Past the end, as in an empty collection, there is nothing to remove, which is no failure.
            return position >= Axe::nNombre(tableau) || Axe::bSupprime(histoire, tableau, position);
        });
    }

    EStatutVM veSupprimeTout(const STAppel& appel) override {
        return eModifie(appel, [](IDocument& histoire, CElementW_tbl& tableau) {
            // An empty collection has nothing to clear, whatever else the table holds.
            if (Axe::nNombre(tableau) == 0) return true;
            if (!Axe::bToutAtteint(tableau)) return false;
            // A removal refused partway takes back those before it: a failure leaves the table as it was.
            CPorteeGroupe groupe(histoire);
            for (size_t reste = Axe::nNombre(tableau); reste > 0; --reste) {
                if (Axe::bSupprime(histoire, tableau, 0)) continue;
                groupe.Abandonne();
                return false;
            }
            return true;
        });
    }

private:
    CElementW_tbl* pclGetTableau() const { return pclSiDansHistoire(m_liaison.piGetHistoire(), *m_liaison); }

    /// A change that the command refuses (a column edit in a table whose wrappers hold cells) is the call's error.
    template <class Modifie>
    EStatutVM eModifie(const STAppel& appel, Modifie modifie) {
        const CVerrouEcritureDocument verrou(m_liaison.piGetHistoire());
        CElementW_tbl* tableau = pclGetTableau();
        if (!tableau) return EStatutVM::Indisponible;
        if (modifie(*m_liaison.piGetHistoire(), *tableau)) return EStatutVM::Succes;
        bSignaleRefus(appel);
        return EStatutVM::Refuse;
    }

    LiaisonTableau m_liaison;
};

using CCollectionLignesTableau = TCollectionTableau<STLignes>;
using CCollectionColonnesTableau = TCollectionTableau<STColonnes>;

/// An index of the grid as the language gave it: a number that no 32-bit integer holds names no cell, rather than the
/// one that it wraps round to, or the first.
int64_t nIndexGrille(const CValeurVM& indice) {
    return indice.EnIndice().value_or(-1);
}

/// The row or the column that the message names, from 1: a number that no index holds as the language gave it, not
/// as the row before the first that it stands for here. An integer of 64 bits keeps all its digits, which a real
/// would round past 2^53; a real is the shortest text that reads back as it.
std::string sRangNomme(const CValeurVM& indice) {
    if (const std::optional<int32_t> rang = indice.EnIndice()) return std::to_string(int64_t{*rang} + 1);
    // The next number, which may lie past the type's own bound, is counted in the unsigned type or below 0.
    if (indice.Type() == ETypeVM::Entier64) {
        const int64_t n = indice.nEnEntier64();
        return n >= 0 ? std::to_string(static_cast<uint64_t>(n) + 1) : std::to_string(n + 1);
    }
    if (const std::span<const uint8_t> octets = indice.Octets();
        indice.Type() == ETypeVM::Naturel64 && octets.size() == sizeof(uint64_t)) {
        uint64_t n = 0;
        std::memcpy(&n, octets.data(), sizeof n);
        return n == UINT64_MAX ? "18446744073709551616" : std::to_string(n + 1);
    }
    char chiffres[32];
    return {chiffres, std::to_chars(std::begin(chiffres), std::end(chiffres), indice.dEnReel() + 1).ptr};
}

class CCollectionCellulesTableau final : public CObjetRefCompte<IAccesVM> {
public:
    CCollectionCellulesTableau(IDocument* histoire, const Poignee<CElementW_tbl>& tableau)
        : m_liaison(histoire, tableau) {}

    Ref<IElementVM> vpiAccede(int32_t, std::span<const CValeurVM> indices, const STAppel& appel) override {
        if (indices.size() != 2) return nullptr;
        const int64_t ligne = nIndexGrille(indices[0]);
        const int64_t colonne = nIndexGrille(indices[1]);
        IDocument* histoire = m_liaison.piGetHistoire();
        const CVerrouLectureDocument verrou(histoire);
        const CElementW_tbl* tableau = pclSiDansHistoire(histoire, *m_liaison);
        const auto [cellule, bCouverte] =
            tableau ? IndexGrillesDe(*histoire).Cellule(*tableau, ligne, colonne) : STCelluleGrille();
        if (cellule)
            return pclCreeAttache<CDocCelluleVM>(histoire, STPlaceCelluleVM{cellule, ligne, colonne, bCouverte});

        CXError erreur;
        const std::string ligneNommee = sRangNomme(indices[0]), colonneNommee = sRangNomme(indices[1]);
        const auto aucune =
            pclCreeEnErreur<CDocCelluleVM>(erreur, EErreur::CelluleIntrouvable, ligneNommee, colonneNommee);
        aucune->vLeveErreur(appel.vm, erreur);
        return aucune;
    }

private:
    LiaisonTableau m_liaison;
};

}  // namespace

CElementW_tbl* CDocTableauVM::pclGetTableau() const {
    return pclSiDansHistoire(piGetHistoire(), Cible());
}

Ref<ICollectionVM> CDocTableauVM::piGetLignes() const {
    return Cree<CCollectionLignesTableau>(piGetHistoire(), Cible());
}

Ref<ICollectionVM> CDocTableauVM::piGetColonnes() const {
    return Cree<CCollectionColonnesTableau>(piGetHistoire(), Cible());
}

Ref<IAccesVM> CDocTableauVM::piGetCellules() const {
    return Cree<CCollectionCellulesTableau>(piGetHistoire(), Cible());
}

}  // namespace zo
