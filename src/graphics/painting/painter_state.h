// graphics/painting/painter_state.h: keeps a clip or a transformation from outliving its scope.
#pragma once

#include "abi/painting/painter.h"

namespace zo {

class CSauvegardeEtatPeintre {
public:
    explicit CSauvegardeEtatPeintre(IPeintre& peintre) : m_peintre(peintre) { peintre.SauveState(); }
    CSauvegardeEtatPeintre(const CSauvegardeEtatPeintre&) = delete;
    CSauvegardeEtatPeintre& operator=(const CSauvegardeEtatPeintre&) = delete;
    ~CSauvegardeEtatPeintre() { m_peintre.RestaureState(); }

private:
    IPeintre& m_peintre;
};

}  // namespace zo
