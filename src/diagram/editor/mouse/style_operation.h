// diagram/editor/mouse/style_operation.h: the click that gives an element the style of the first selected one.
#pragma once

#include "diagram/editor/mouse/operation.h"
#include "diagram/model/elements/element.h"

namespace zo {

/// It ends the style-copy mode, unless the first modifier is held.
class COperationCopieStyle final : public COperationSouris {
public:
    /// `cible` is null over an empty place.
    COperationCopieStyle(STEtatSouris& etat, CDiagForme* cible) : COperationSouris(etat), m_cible(cible) {}

    ECurseurDiagramme nGetCurseur() const override {
        return m_cible ? ECurseurDiagramme::CopieStyle : ECurseurDiagramme::CopieStyleSansCible;
    }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override { m_etat.copieStyleArmee = false; }

private:
    const Ref<CDiagForme> m_cible;
    Ref<CDiagForme> m_style;
};

}  // namespace zo
