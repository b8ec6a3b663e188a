// document/layout/boxes/box_command.h: the visitor of laid-out boxes.
#pragma once

#include "abi/painting/drawing_context.h"
#include "document/layout_interface.h"
#include "document/stories/selection.h"

namespace zo {

class CBoiteConteneur;
class CBoiteFlottante;
class CBoiteLibelleNumerotation;
class CBoitePage;
class CBoiteParagraphe;
class CBoiteSignet;
class CElementSurimpression;

/// Every operation goes on unless it is overridden. A page or a container is entered when its entry answers `Continue`;
/// a container's exit is told only then, a page's unless the walk was stopped.
class ICommandeMiseEnPage {
public:
    uint32_t nGetVersion() const { return 3; }

    /// `contenu` is what the walk of the page's content answered; `Continue` on entry.
    virtual ESuiteVisite nVisitePage(CBoitePage&, EPhaseVisite, ESuiteVisite /*contenu*/) { return kSuite; }
    virtual ESuiteVisite nVisiteParagraphe(CBoiteParagraphe&) { return kSuite; }
    virtual ESuiteVisite nVisiteSurimpression(CElementSurimpression&, EZonePage) { return kSuite; }
    /// A positioned box or a border box.
    virtual ESuiteVisite nVisiteObjet(CBoiteFlottante&) { return kSuite; }
    virtual ESuiteVisite nVisiteEntete(CBoiteConteneur&, EPhaseVisite) { return kSuite; }
    virtual ESuiteVisite nVisiteCorps(CBoiteConteneur&, EPhaseVisite) { return kSuite; }
    virtual ESuiteVisite nVisitePied(CBoiteConteneur&, EPhaseVisite) { return kSuite; }
    virtual ESuiteVisite nVisiteLibelle(CBoiteLibelleNumerotation&) { return kSuite; }
    virtual ESuiteVisite nVisiteConteneur(CBoiteConteneur&, EPhaseVisite) { return kSuite; }
    virtual ESuiteVisite nVisiteSignet(CBoiteSignet&) { return kSuite; }

protected:
    ~ICommandeMiseEnPage() = default;

private:
    static constexpr ESuiteVisite kSuite = ESuiteVisite::Continue;
};

constexpr bool bParcoursARebours(EModeParcours mode) {
    return mode == EModeParcours::DocumentInverse || mode == EModeParcours::Pointage;
}

constexpr bool bFinDeSequence(ESuiteVisite suite) {
    return suite == ESuiteVisite::Arrete || suite == ESuiteVisite::ArreteNiveau;
}

}  // namespace zo
