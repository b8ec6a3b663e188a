// diagram/text/text_block.h: the text of an element, of a whole selection, or of nothing.
#pragma once

#include <functional>
#include <optional>

#include "diagram/text/layout_request.h"
#include "diagram/text/text_content.h"
#include "module/language_object.h"
#include "runtime/handle.h"

namespace zo {

class CArchiveDiagramme;
class CContexteDessinDiagramme;
class CDiagForme;
class CDiagSelection;
class IFormatTexteEnPlace;
struct CTransformation2D;

class CDiagTexte final : public CObjetLangage<CDiagTexte, ETypeModele::DiagTexte>, public CCiblePoignee {
public:
    explicit CDiagTexte(CDiagForme* element = nullptr);
    /// Its setters change the selected elements, and leave its own content as it is.
    explicit CDiagTexte(CDiagSelection& selection);
    ~CDiagTexte() override;

    const STContenuTexte& Contenu() const { return m_contenu; }
    bool bEstVide() const { return m_contenu.bEstVide(); }
    bool bCorrespondRecherche(std::u16string_view cherche, const STOptionsRecherche& options) const {
        return m_contenu.bCorrespondRecherche(cherche, options);
    }

    // Changes that neither repaint nor can be undone.

    void SetContenu(STContenuTexte contenu);
    /// Takes the content of `autre`, which takes this one. Runs short of nothing.
    void EchangeContenu(CDiagTexte& autre) noexcept;
    /// The same with a content that no text block holds.
    void EchangeContenu(STContenuTexte& contenu) noexcept;
    void ReinitialiseTexte() { SetContenu({}); }
    void CopieDepuis(const CDiagTexte& source) { SetContenu(source.m_contenu); }
    /// These three also tell the element.
    void SetTexteBrut(std::u16string_view texte, CSizeF tailleMesuree);
    void SetTexte(std::string_view texteFormate, CSizeF tailleMesuree);
    /// Both texts and the measured size as `source` holds them, with no change to the format: a stored block may
    /// hold a plain text beside its formatted one, and either setter above would drop the other.
    void RemetTextes(const STContenuTexte& source);
    /// For an element that replaces its text block: the language may still hold this one.
    void OublieElement();
    bool bSerialiseTexte(CArchiveDiagramme& archive);

    // The language's properties. Each change is one undo step. While the text is edited in place, colours and font are
    // those of what is selected there.

    void ModifieTexteBrut(std::u16string_view texte);
    void ModifieTexteFormate(std::string_view texte);
    void SetAlignementHorizontal(EAlignementTexte alignement);
    void SetAlignementVertical(EAlignementTexte alignement);
    void SetMarge(double marge);
    CCouleur GetCouleur() const;
    void SetCouleur(CCouleur couleur);
    CCouleur GetCouleurFond() const;
    void SetCouleurFond(CCouleur couleur);
    CDescPolice GetPolice() const;
    void SetPoliceDepuisValeur(const STDescPolice& valeur);

    // Placement. `boite` is the element's.

    /// Where the element wants its text, less the margin.
    CRectF GetRectangleInterieurTexte(CRectF boite) const;
    /// Aligns a text of that size in the inner box.
    CRectF PlaceTexte(CXSize taille, const CRectF& boite) const;
    /// Where a plain text would lie in this block's format; all zeros when the painter lays out no text.
    CRectF GetRectangleTexteMesure(IPeintre& peintre, std::u16string_view texte, const CRectF& boite,
                                   double echelle) const;
    /// Where the editor of the formatted text opens.
    CRectF GetRectangleTexteFormate(const IPeintre& peintre, const CRectF& boite) const;
    /// `PlaceTexte`, with room for a line and the whole inner width at least.
    CRectF PlaceTexteFormate(CXSize taille, const CRectF& boite) const;
    /// Grows the box to hold the text at its last measured size.
    void EtendRectangleTexte(CRectF& boite) const;

    // Drawing.

    /// `boite` has been through the transformation, unless that turns. On the screen, a formatted text that has no
    /// layout yet only asks for one, and the element is repainted when it comes.
    void DessineTexte(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation, const CRectF& boite);
    /// Lays the formatted text out, if there is one, or asks for its layout. `DessineTexte` does so by itself.
    void PrepareTexteFormate(CContexteDessinDiagramme& contexte, double echelle);
    /// What the lines of that layout cover, in the frame of the element's parent; nothing until it has come.
    std::optional<CRectF> GetRectangleMiseEnPage() const;
    /// Takes in a layout that has come, and repaints the element. False while one is still awaited.
    bool bLivreMiseEnPage();
    /// The next drawing lays the formatted text out again.
    void ViderCaches();

    /// What stands for a selection: the parts of its format, `EFormatMixte` bits, that the selected elements did not
    /// share. Its content holds the mark of each, which is no format of its own.
    void SetFormatsMixtes(uint32_t mixtes) { m_mixtes = mixtes; }

    /// The language's assignment and reset, one undo step each like the properties. What the source marks as mixed
    /// is none, and stays as it is.
    void vCopieDepuis(const CDiagTexte& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override;

private:
    using Changement = std::function<void(STContenuTexte&)>;
    using ChangementEditeur = std::function<void(IFormatTexteEnPlace&)>;

    /// The owner, or the first element of the selection.
    CDiagForme* pclElementConcerne() const;
    IFormatTexteEnPlace* pclGetEditeurTexteActif() const;
    /// Before the text is replaced: an in-place editor of it would type over the new text what it still shows.
    void TermineEditionEnPlace() const;
    void Applique(const Changement& changement);
    /// `partie`, `EFormatMixte` bits, is no longer mixed in what stands for a selection.
    void ModifieAvecAnnulation(const Changement& changement, uint32_t partie = 0);
    /// The selected texts change, then this one, which reads back what it was given, as they do.
    void ModifieTexteSelection(const Changement& changement, uint32_t partie);
    void ModifieAvecAnnulationElement(const Changement& changement, const ChangementEditeur& changementEditeur,
                                      uint32_t partie);

    /// Both in diagram units.
    double dLargeurTexteFormate() const;
    CXSize TailleMiseEnPage() const;
    void DessineTexteFormate(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation);
    void PrepareDocumentTexte(CContexteDessinDiagramme& contexte, double echelle);
    void DemandeMiseEnPage();
    void DessineMiseEnPageTexte(IPeintre& peintre, const CTransformation2D& transformation) const;

    STContenuTexte m_contenu;
    Poignee<CDiagForme> m_element;
    Ref<CDiagSelection> m_selection;
    uint32_t m_mixtes = 0;

    /// What the host has made of the formatted text, at one scale and for one size in pixels.
    struct STCache {
        Ref<IDocumentHTML> document = {};
        Ref<IMiseEnPageHTML> miseEnPage = {};
        Ref<CDemandeMiseEnPage> demande = {};
        double echelle = 1.0;
        CXSize taille = {};
    };
    STCache m_cache;
};

}  // namespace zo
