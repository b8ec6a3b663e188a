// document/layout/drawing/draw_command.h: shows each box that it visits to a drawing context, as a view (views.h).
#pragma once

#include "document/layout/boxes/box_command.h"

namespace zo {

/// It reads no element of the document, and changes no box.
class CCommandeDessin final : public ICommandeMiseEnPage {
public:
    explicit CCommandeDessin(IContexteDessin& contexte) : m_contexte(contexte) {}

    ESuiteVisite nVisitePage(CBoitePage& page, EPhaseVisite phase, ESuiteVisite contenu) override;
    ESuiteVisite nVisiteParagraphe(CBoiteParagraphe& boite) override;
    ESuiteVisite nVisiteSurimpression(CElementSurimpression& element, EZonePage zone) override;
    ESuiteVisite nVisiteObjet(CBoiteFlottante& objet) override;
    ESuiteVisite nVisiteEntete(CBoiteConteneur& entete, EPhaseVisite phase) override;
    ESuiteVisite nVisiteCorps(CBoiteConteneur& corps, EPhaseVisite phase) override;
    ESuiteVisite nVisitePied(CBoiteConteneur& pied, EPhaseVisite phase) override;
    ESuiteVisite nVisiteLibelle(CBoiteLibelleNumerotation& libelle) override;
    ESuiteVisite nVisiteConteneur(CBoiteConteneur& conteneur, EPhaseVisite phase) override;
    ESuiteVisite nVisiteSignet(CBoiteSignet& signet) override;

private:
    IContexteDessin& m_contexte;
};

}  // namespace zo
