// document/layout/flow/sub_frame.h: lays out a header, a footer, a text box or a cell in a container of its own.
#pragma once

#include "document/layout/flow/layout_visitor.h"

namespace zo {

class CConteneurOOXML;

/// It has one column, and no break starts a page in it. What overflows a frame of limited height is left out.
class CVisiteurSousCadre final : public CVisiteurMiseEnPage {
public:
    /// `position` is that of the first character that it will meet.
    CVisiteurSousCadre(CContexteFlux& contexte, CBoiteConteneur& corps, const STCadre& cadre,
                       CCompteursNumerotation& compteurs, uint32_t position);

    /// False when the layout was interrupted.
    bool bMetEnPage(const CConteneurOOXML& blocs);
    /// The height of the text.
    double dGetHauteurTexte() const { return m_dY; }
    /// That of the text and of the objects that it flows around.
    double dGetHauteur() const { return std::max(m_dY, m_exclusions.dGetBas()); }
    /// Moves the objects that are placed against the page, when the frame turns out to lie elsewhere on it.
    void DecaleObjetsDeLaPage(double ecart);

private:
    bool bNouvellePage(ERaisonPage raison) const override;
    void vObjetAncreALaPage(CBoite& boite) override { m_objetsDeLaPage.push_back(&boite); }

    std::vector<const CBoite*> m_objetsDeLaPage;  ///< Only compared: those of a line that overflowed are gone.
};

}  // namespace zo
