// officecrypt/compound/storage.h: a node in the tree of a compound file's entries.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "officecrypt/compound/compound_format.h"

namespace zo {

using composite::STEntreeComposite;

/// Holds one entry, storage or stream, and the nodes below it.
class CStockageComposite {
public:
    explicit CStockageComposite(STEntreeComposite entree = {}) : m_entree(std::move(entree)) {}

    STEntreeComposite& Entree() { return m_entree; }
    const std::vector<std::unique_ptr<CStockageComposite>>& Enfants() const { return m_enfants; }

    /// Appends a child or, `bTrie`, puts it in the directory's order: shorter names first, then by code unit.
    CStockageComposite& AjouteEnfant(STEntreeComposite entree, bool bTrie);
    /// The first child of exactly that name, or null.
    CStockageComposite* pclEnfant(std::u16string_view nom) const;
    /// The greatest identifier in this node and below it.
    uint32_t nIdentifiantMax() const;

private:
    STEntreeComposite m_entree;
    std::vector<std::unique_ptr<CStockageComposite>> m_enfants;
};

}  // namespace zo
