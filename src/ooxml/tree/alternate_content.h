// ooxml/tree/alternate_content.h: markup compatibility, by which a file offers newer content beside a fallback.
#pragma once

#include "ooxml/tree/container.h"

namespace zo {

/// The children of a choice that is understood are what they would be in place of the alternate content; those of any
/// other are unknown elements.
class CElementMc_Choice final : public CElementDecrit<CElementMc_Choice, ETypeElement::Mc_Choice, CConteneurOOXML> {
public:
    /// Whether it requires only the namespaces of shapes, canvases and groups.
    bool bEstCompris() const { return m_bCompris; }

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

private:
    std::string m_sRequis;
    bool m_bCompris = false;
};

class CElementMc_Fallback final
    : public CElementDecrit<CElementMc_Fallback, ETypeElement::Mc_Fallback, CConteneurOOXML> {
public:
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
};

/// Its list holds the choices. The document's events come from one branch only, and all are written back, with the
/// attributes that it was read with.
class CElementMc_AlternateContent final
    : public CElementDecrit<CElementMc_AlternateContent, ETypeElement::Mc_AlternateContent, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementMc_Fallback> repli;

    /// The first choice that is understood, else the fallback, else null.
    CConteneurOOXML* pclGetBranche() const;

    EVisite vnAccepteVisiteur(IVisiteurDOM& visiteur) override;
    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    uint32_t vnCalculeLongueur() const override;
};

/// Hands the children of the chosen branch to `parent`, in order.
void DepileAlternateContent(CElementOOXML& parent, CElementMc_AlternateContent& alternatives);

}  // namespace zo
