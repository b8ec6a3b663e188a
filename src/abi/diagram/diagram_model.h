// abi/diagram/diagram_model.h: how the host loads a diagram and prints it, without an editor.
#pragma once

#include <cstdint>

#include "abi/geometry.h"
#include "abi/vm_element.h"

namespace zo {

class CFluxMemoire;
class IPeintre;

class IImpressionDiagramme : public IObjetRefCompte {
public:
    virtual uint32_t nGetNombrePagesImpression() = 0;  // 2
    /// Pages count from 0, along a row first.
    virtual void ImprimePage(IPeintre& peintre, int32_t page) = 0;  // 3
    /// The file that the diagram was last loaded from or saved to; empty when there is none.
    virtual const char16_t* pszGetChemin() const = 0;  // 4
    virtual bool bPortrait() const = 0;                // 5
    /// In micrometres; A4 when the diagram has no page format.
    virtual CXSize GetTaillePage() const = 0;  // 6

protected:
    ~IImpressionDiagramme() = default;
};

/// A load that fails leaves the diagram as it was.
class IModeleDiagramme : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 0)
    virtual Ref<IImpressionDiagramme> piGetImpression() = 0;              // 8
    virtual bool bLitDiagramme(CFluxMemoire& flux, CXError& erreur) = 0;  // 9
    /// A path that begins with "ZVL:" names a file of the compiled libraries, which `vm` reads.
    virtual bool bChargeDiagramme(const char16_t* chemin, IVMHote* vm, CXError& erreur) = 0;  // 10

protected:
    ~IModeleDiagramme() = default;
};

}  // namespace zo
