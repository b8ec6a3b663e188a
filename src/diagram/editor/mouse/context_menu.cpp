// diagram/editor/mouse/context_menu.cpp: the three menus, and what the selection leaves of them.
#include "diagram/editor/mouse/context_menu.h"

#include "diagram/model/selection.h"

namespace zo {
namespace {

/// The host's numbers for its commands.
namespace commande {
constexpr uint32_t kSeparateur = 0;
constexpr uint32_t kCopier = 31901, kCouper = 31902, kSupprimer = 31909, kSelectionnerTout = 31910;
constexpr uint32_t kDupliquer = 32240, kColler = 32241;
constexpr uint32_t kSupprimerPointDePassage = 32243, kSupprimerPointsDePassage = 32244;
}  // namespace commande

// An entry with no action, such as select all or paste, does not depend on the selection. With two
// actions, each is looked for on its own, so cutting is offered even when one selected element
// permits deletion and another permits copying.
struct STEntreeMenu {
    uint32_t commande;
    /// Each must be permitted by some selected element.
    std::optional<EAction> action = {}, autreAction = {};
};

constexpr STEntreeMenu kMenuFond[] = {{commande::kSelectionnerTout}, {commande::kColler}};
constexpr STEntreeMenu kMenuPointDePassage[] = {
    {commande::kSupprimerPointDePassage, EAction::EditerPointsDePassage},
    {commande::kSupprimerPointsDePassage, EAction::EditerPointsDePassage},
};
constexpr STEntreeMenu kMenuElement[] = {
    {commande::kSupprimer, EAction::Supprimer},
    {commande::kSeparateur},
    {commande::kCouper, EAction::Supprimer, EAction::Copier},
    {commande::kCopier, EAction::Copier},
    {commande::kSeparateur},
    {commande::kDupliquer, EAction::Copier},
};

class CMenuDiagramme final : public CObjetRefCompte<IMenuDiagramme> {
public:
    explicit CMenuDiagramme(std::vector<uint32_t> commandes) : m_commandes(std::move(commandes)) {}

    uint32_t vnGetNombre() const override { return static_cast<uint32_t>(m_commandes.size()); }
    uint32_t vnGetCommande(uint32_t indice) const override {
        // An index past the end reads as a separator, so vbEstSeparateur answers true for it as
        // well.
        return indice < m_commandes.size() ? m_commandes[indice] : commande::kSeparateur;
    }
    bool vbEstSeparateur(uint32_t indice) const override { return vnGetCommande(indice) == commande::kSeparateur; }

private:
    std::vector<uint32_t> m_commandes;
};

std::span<const STEntreeMenu> Entrees(const STResultatTestEditeur& touche) {
    // The element is tested first, since the hit test gives a passage point only along with its
    // link. A link touched away from its existing points falls through to the element's menu.
    if (!touche.element) return kMenuFond;
    if (touche.pointDePassage != kSansPointDePassage) return kMenuPointDePassage;
    return kMenuElement;
}

}  // namespace

Ref<IMenuDiagramme> piCreeMenuContextuel(const STResultatTestEditeur& touche, const CDiagSelection& selection) {
    const auto bPermis = [&](std::optional<EAction> action) {
        // With an empty selection nothing is permitted, which leaves just the entries that ask for
        // no action.
        return !action || std::ranges::any_of(selection.Elements(),
                                              [&](const auto& element) { return element->bAutorise(*action); });
    };
    std::vector<uint32_t> commandes;
    bool bSepare = false;
    for (const STEntreeMenu& entree : Entrees(touche)) {
        if (entree.commande == commande::kSeparateur) {
            // A separator is remembered rather than added, and is written when a command follows
            // it, so none comes first, last or twice in a row. If copying alone is permitted, the
            // result is 31901, 0, 32240: the first separator is dropped because the list is still
            // empty.
            bSepare = !commandes.empty();
        } else if (bPermis(entree.action) && bPermis(entree.autreAction)) {
            if (std::exchange(bSepare, false)) commandes.push_back(commande::kSeparateur);
            commandes.push_back(entree.commande);
        }
    }
    // The background menu cannot end here, as its entries need no permission; the other two can.
    if (commandes.empty()) return nullptr;
    return Cree<CMenuDiagramme>(std::move(commandes));
}

}  // namespace zo
