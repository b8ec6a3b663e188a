// bindings/frame/registry.h: gathers the records of every family into the lists that the descriptor points to.
#pragma once

#include <span>
#include <vector>

#include "abi/binding_records.h"

namespace zo {

/// The types and global functions that one file binds.
struct STFamille {
    std::span<const STDescripteurType> types;
    std::span<const STFonctionGlobale> fonctions;
};

/// The families that bindings/families.inc lists.
std::span<const STFamille* const> FamillesDuModule();

class CRegistreLiaisons {
public:
    explicit CRegistreLiaisons(std::span<const STFamille* const> familles);

    /// Both in the order of their ids.
    std::span<const STDescripteurType* const> Types() const { return m_tabTypes; }
    std::span<const STFonctionGlobale> Fonctions() const { return m_tabFonctions; }

    const STFonctionGlobale* pChercheFonction(int32_t indice) const;

private:
    std::vector<const STDescripteurType*> m_tabTypes;
    std::vector<STFonctionGlobale> m_tabFonctions;
};

const CRegistreLiaisons& RegistreLiaisons();

}  // namespace zo
