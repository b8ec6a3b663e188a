// document/layout/flow/sub_frame.h: lays out a header, a footer, a text box or a cell in a container of its own.
#pragma once

#include <functional>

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

/// Runs `metEnPage`, which lays out a story that depends on its frame alone and fills its container anew each time. An
/// object of the story that follows the pen and lands over the text before it gets that place for the story's next
/// layout, which is run here at once rather than in another walk of the page: a header does not make each page of a
/// long table lay the table out again, and a walk of the page that stands for another shows the story as it should.
void MetEnPageHistoireSeule(CContexteFlux& contexte, const std::function<void()>& metEnPage);

}  // namespace zo
