// bindings/frame/registry.cpp: done once, while the library loads.
#include "bindings/frame/registry.h"

#include <algorithm>

namespace zo {

CRegistreLiaisons::CRegistreLiaisons(std::span<const STFamille* const> familles) {
    for (const STFamille* famille : familles) {
        for (const STDescripteurType& type : famille->types) m_tabTypes.push_back(&type);
        m_tabFonctions.insert(m_tabFonctions.end(), famille->fonctions.begin(), famille->fonctions.end());
    }
    std::ranges::sort(m_tabTypes, {}, &STDescripteurType::id);
    std::ranges::sort(m_tabFonctions, {}, &STFonctionGlobale::id);
}

const STFonctionGlobale* CRegistreLiaisons::pChercheFonction(int32_t indice) const {
    const auto trouvee = std::ranges::find(m_tabFonctions, indice, &STFonctionGlobale::indice);
    return trouvee == m_tabFonctions.end() ? nullptr : &*trouvee;
}

const CRegistreLiaisons& RegistreLiaisons() {
    static const CRegistreLiaisons registre(FamillesDuModule());
    return registre;
}

}  // namespace zo
