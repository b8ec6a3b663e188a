// diagram/commands/stacking.cpp: works out the new drawing order, in which locked elements hold their neighbours back.
#include "diagram/commands/stacking.h"

#include "diagram/model/group.h"
#include "diagram/model/model_editor.h"

namespace zo {
namespace {

// Works out a new drawing order for the children of one group, then sets that order or the former
// one. The constructor records each child with its present and wanted index, and sorts the records
// with a comparison in which only movable elements can change sides. Both resulting lists hold the
// unselected children too, so applying and undoing alike number the whole group again from 0. The
// selection must not be empty.
struct STEnregistrementOrdre {
    CDiagForme* element;
    bool selectionne;
    int64_t ancien, nouveau;
};

// With five children and the lowest selected one at 1, a target of 2 sends 1 to 2 and 3 to 4,
// while a target of 3 sends both to 3.
int64_t nIndexVoulu(int64_t ancien, int64_t courant, int64_t cible, int64_t nombre) {
    if (cible < 1) return 0;
    if (cible >= nombre) return nombre;
    return std::abs(cible - courant) == 1 ? ancien + cible - courant : cible;
}

/// Negative when `a` goes under `b`.
int64_t CompareEnregistrementsOrdre(const STEnregistrementOrdre& a, const STEnregistrementOrdre& b) {
    const bool bMobiles = a.element->bAutorise(EAction::ChangerOrdre) && b.element->bAutorise(EAction::ChangerOrdre);
    if (!bMobiles || a.selectionne == b.selectionne) return a.ancien - b.ancien;
    if (b.selectionne) return -CompareEnregistrementsOrdre(b, a);
    // On the very index aimed at, the direction decides: from 1 to 2 gives 2 - 1, above the
    // element there; from 3 to 2 gives 2 - 3, below it.
    return a.nouveau - (a.nouveau == b.ancien ? a.ancien : b.ancien);
}

/// A locked element between others makes the comparison cyclic, which the standard sorts do not allow.
void TrieParFusion(std::span<STEnregistrementOrdre> liste) {
    if (liste.size() < 2) return;
    auto gauche = liste.first(liste.size() / 2), droite = liste.subspan(liste.size() / 2);
    TrieParFusion(gauche);
    TrieParFusion(droite);

    std::vector<STEnregistrementOrdre> fusion;
    while (fusion.size() < liste.size()) {
        // Say A goes from 0 to 2, B is locked at 1 and C is at 2: A is under B, B under C, yet A
        // over C. A meets B first here, and so stays at the bottom.
        const bool bDroite =
            gauche.empty() || (!droite.empty() && CompareEnregistrementsOrdre(gauche.front(), droite.front()) > 0);
        auto& moitie = bDroite ? droite : gauche;
        fusion.push_back(moitie.front());
        moitie = moitie.subspan(1);
    }
    std::ranges::copy(fusion, liste.begin());
}

}  // namespace

CCommandeOrdre::CCommandeOrdre(const CDiagSelection& selection, int32_t courant, int32_t cible)
    : m_editeur(selection.Elements().front()->pclGetEditeurElement()) {
    const std::vector<CDiagForme*> enfants = selection.Elements().front()->pclGetParent()->EnfantsParIndex();
    std::vector<STEnregistrementOrdre> enregistrements;
    for (CDiagForme* enfant : enfants) {
        m_avant.emplace_back(enfant);
        enregistrements.push_back({enfant, selection.bContient(*enfant), enfant->nGetIndex(),
                                   nIndexVoulu(enfant->nGetIndex(), courant, cible, std::ssize(enfants))});
    }
    TrieParFusion(enregistrements);
    for (const auto& enregistrement : enregistrements) m_apres.emplace_back(enregistrement.element);
}

void CCommandeOrdre::Ordonne(const ListeElements& ordre) const {
    for (int32_t index = 0; const auto& element : ordre) element->SetIndex(index++);
    if (m_editeur) m_editeur->Selection().SignaleSelectionRemplacee();
}

}  // namespace zo
