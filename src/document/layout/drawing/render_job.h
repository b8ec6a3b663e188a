// document/layout/drawing/render_job.h: turns the selection and the marks of a story into the overlays of one page.
#pragma once

#include "document/layout/drawing/shown_story.h"

namespace zo {

/// Sky blue: red 0x44, green 0xA5, blue 0xFF, as every colour word is 0x00BBGGRR.
inline constexpr CCouleur kCouleurSelectionDefaut = 0xFFA544;

struct STReglagesRendu {
    /// Otherwise the overlays of marks are neither made nor replaced.
    bool bComplet = true;
    bool bCurseurVisible = true;
    CCouleur couleurSelection = kCouleurSelectionDefaut;
};

/// The page shows nothing of it until `Installe`: a job that is interrupted is simply dropped.
class CTravailRendu {
public:
    /// For the area's own story, or for one of its text boxes (`ZonesTexteDe`).
    CTravailRendu(CBoitePage& page, EZonePage zone, const STReglagesRendu& reglages = {},
                  CBoiteConteneur* zoneTexte = nullptr);

    /// Only the marks that overlap this need be offered.
    STEtendue Etendue() const { return m_histoire.Etendue(); }

    /// Gives a selection that aims at no column yet that of its anchor.
    void DessineSelection(CSuiviSelection& selection);
    void DessineMarque(STEtendue plage, const STMarquePlage& marque);

    /// A caret when the length is 0; a negative one counts backwards. Answers the abscissa of `debut`, or for a caret
    /// of as near as the page comes to it; nothing when nothing is drawn, or when a range's `debut` is on another page.
    std::optional<double> DessinePlage(bool actif, uint32_t debut, int64_t longueur, bool enFinDeLigne,
                                       CCouleur couleur, uint8_t opacite);
    void DessineSoulignementOndule(STEtendue plage, CCouleur couleur, uint8_t opacite);

    /// Puts the new overlays in the place of the story's former ones, while nobody else reads the page.
    void Installe();
    /// Has both painted again, once others may.
    void Invalide() const;

private:
    void AjouteLibellesVoisins(const CBoiteLibelleNumerotation& libelle, bool actif);
    void Ajoute(STDescSurimpression description);

    CBoitePage& m_page;
    const EZonePage m_eZone;
    const STReglagesRendu m_reglages;
    const uint64_t m_nCle;
    const CHistoireAffichee m_histoire;
    ListeSurimpressions m_nouveaux;
    std::vector<CRectF> m_aRedessiner;
};

}  // namespace zo
