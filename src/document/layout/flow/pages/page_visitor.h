// document/layout/flow/pages/page_visitor.h: fills one page with the body of the document, column after column.
#pragma once

#include "document/layout/flow/layout_visitor.h"
#include "document/layout/flow/pages/section_geometry.h"

namespace zo {

class CElementW_body;

class CVisiteurPage final : public CVisiteurMiseEnPage {
public:
    /// `compteurs` start as those of `debut`, and end as those of the next page.
    CVisiteurPage(CContexteFlux& contexte, const CEtatDebutPage& debut, CCompteursNumerotation& compteurs);

    /// Nothing when it was interrupted.
    std::optional<STPageMiseEnPage> MetEnPage(CElementW_body& corps);

private:
    EVisite vSection(ISectionDocument& section) override;
    EVisite vDebutControleContenu(INoeudDocument& controle) override;
    bool bAssurePage() override;
    bool bNouvellePage(ERaisonPage raison) const override;

    void ParcourtDepuis(CElementW_body& corps, uint32_t position);
    EVisite nReprendDans(const CConteneurOOXML& conteneur);
    bool bAttendLaParite() const;
    void DebuteColonnes();
    void EntreDansColonne(size_t colonne);
    bool bColonneSuivante();
    /// Notes the objects whose room the column took, from that reserve on, and whose anchor it did not reach.
    void NoteAncresAuDela(size_t premiereReserve, uint32_t fin);
    size_t vnGetColonne() const override { return m_nColonne; }
    /// A page sized to its view grows to show what passes the foot of its section's page.
    bool vbAUneSuite() const override { return m_contexte.reglages.mode != EModeVue::AjusteALaVue; }
    /// A page sized to the view shows the entries of a table of contents as links, in its body only: the cells, text
    /// boxes and headers on it show them as any page does.
    bool vbDansTableDesMatieres() const override {
        return m_contexte.reglages.mode != EModeVue::AjusteALaVue && CVisiteurMiseEnPage::vbDansTableDesMatieres();
    }
    void AjusteALaVue();
    void AjusteAuBrouillon();

    const CEtatDebutPage& m_debut;
    const CCompteursNumerotation& m_compteursSuite;
    STPageMiseEnPage m_page;
    STDescriptionSection m_section;
    uint32_t m_nSections = 0;
    std::vector<STColonne> m_colonnes;
    size_t m_nColonne = 0;
    double m_dHautColonnes = 0;
    double m_dBasColonnes = 0;  ///< The lowest that those already filled have reached.
};

}  // namespace zo
