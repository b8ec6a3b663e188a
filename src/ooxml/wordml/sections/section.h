// ooxml/wordml/sections/section.h: the properties of a section, which stand at its end.
#pragma once

#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

/// Its list holds the references to headers and footers, and what is only kept.
class CElementW_sectPr final
    : public CElementDecrit<CElementW_sectPr, ETypeElement::W_sectPr, CConteneurOOXML, ISectionDocument> {
public:
    static const STSchema kSchema;

    EDebutSection debut = EDebutSection::Aucun;
    CEnfant<CElementW_pgSz> taille;
    CEnfant<CElementW_pgMar> marges;
    CEnfant<CElementW_pgBorders> bordures;
    CEnfant<CElementW_pgNumType> numerotation;
    CEnfant<CElementW_cols> colonnes;
    CEnfant<CElementW_titlePg> pageDeTitre;
    CEnfant<CElementW_docGrid> grille;

    /// Null for the first section of a body, and for one without a marker.
    CElementW_sectPr* pclGetSectionPrecedente() const;

    STTaillePage GetTaillePage() const override;
    void SetTaillePage(STTaillePage nouvelle) override;
    STMargesPage GetMarges() const override;
    void SetMarges(const STMargesPage& nouvelles) override;
    EOrientation nGetOrientation() const override { return taille ? taille->orientation : EOrientation::Portrait; }
    void SetOrientation(EOrientation orientation) override;
    EDebutSection nGetTypeDebut() const override;
    void SetTypeDebut(EDebutSection nouveau) override;
    CElementW_Bordure* pclGetBordurePage(ECoteBordure cote) const override;

    IReferenceEntetePied* pclGetEntete(EGenrePage page) const override;
    IReferenceEntetePied* pclGetPiedDePage(EGenrePage page) const override;
    bool bEnteteHerite(EGenrePage page) const override;
    bool bPiedDePageHerite(EGenrePage page) const override;
    EGenrePage nGetGenreEntetePied(EGenrePage page) const override;
    IReferenceEntetePied* AjouteEntete(EGenrePage page, std::unique_ptr<IReferenceEntetePied> reference) override;
    IReferenceEntetePied* AjoutePiedDePage(EGenrePage page, std::unique_ptr<IReferenceEntetePied> reference) override;
    std::unique_ptr<IReferenceEntetePied> pclDetacheEntete(EGenrePage page) override;
    std::unique_ptr<IReferenceEntetePied> pclDetachePiedDePage(EGenrePage page) override;
    bool bPremierePageDifferente() const override { return pageDeTitre && pageDeTitre->valeur != false; }
    void SetPremierePageDifferente(bool bDifferente) override;
    CElementW_sectPr* pclGetPremiereSection() override;

    bool bMultiColonne() const override;
    IColonnesSection* pclGetColonnes() const override { return colonnes.get(); }
    Ref<IRestauration> pclCreeColonnes() override;
    Ref<IRestauration> pclSupprimeColonnes() override;
    std::optional<int32_t> nGetDebutNumerotation() const override {
        return numerotation ? numerotation->debut : std::nullopt;
    }

    /// Takes from `seconde` what this one leaves out: each setting, each header and footer reference of a type that it
    /// lacks, and what it only keeps. For a second set in one paragraph's properties, which a valid file never has.
    void PrendManquantes(CElementW_sectPr& seconde);

    void vCreeContenuParDefaut() override;
    /// The section's event comes from its marker.
    EVisite vnVisiteModele2(IVisiteurDocument&) override { return EVisite::Continue; }
};

}  // namespace zo
