// document/formats/cell_layout.cpp: the borders, the shading and the alignment of a table cell.
#include "document/formats/paragraph_edits.h"
#include "document/formats/paragraph_layouts.h"
#include "document/undo/preserved_field.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/tables/cell.h"
#include "ooxml/wordml/tables/cell_properties.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// A side that the cell lacks shows the table's inner border.
class CDecorCellule final : public IBorduresEtOmbrage {
public:
    explicit CDecorCellule(CElementW_tc& cellule) : m_cellule(cellule) {}

    IBordure* piGetBordure(ECoteBordure cote) const override {
        using enum ECoteBordure;
        if (IBordure* bordure = m_cellule.pclGetBordureCellule(cote)) return bordure;
        const auto* tableau = m_cellule.pclChercheAncetre<CElementW_tbl>();
        return tableau ? tableau->pclGetBordure(cote == Haut || cote == Bas ? InterieurH : InterieurV) : nullptr;
    }
    ITrame* piGetOmbrage() const override { return m_cellule.pclGetTrameCellule(); }
    /// A side that shows the table's inner border takes that border whole, its space and its theme colour with it.
    IBordure* piCreeBordure(ECoteBordure cote) override {
        const auto* interieure =
            m_cellule.pclGetBordureCellule(cote) ? nullptr : dynamic_cast<const CElementW_Bordure*>(piGetBordure(cote));
        if (interieure) {
            auto copie = std::make_unique<CElementW_Bordure>(*interieure);
            copie->cote = cote;
            m_cellule.Assure(m_cellule.proprietes).AjouteBordure(std::move(copie));
        }
        return m_cellule.pclGetOuCreeBordureCellule(cote);
    }
    ITrame* piCreeOmbrage() override { return m_cellule.pclGetOuCreeTrameCellule(); }

private:
    CElementW_tc& m_cellule;
};

/// Those of nested tables too, but not those of text boxes.
std::vector<CElementW_p*> ParagraphesDe(CElementW_tc& cellule) {
    std::vector<CElementW_p*> paragraphes;
    VisiteArbre(cellule, [&](CElementOOXML& element) {
        auto* paragraphe = element.pclEn<CElementW_p>();
        if (paragraphe) paragraphes.push_back(paragraphe);
        return paragraphe ? EVisite::Continue : EVisite::Entre;
    });
    return paragraphes;
}

}  // namespace

std::optional<EAlignementParagraphe> CMiseEnPageDocCellule::vGetAlignement() const {
    return Cible().Lit<CElementW_tc>([](CElementW_tc& cellule) -> std::optional<EAlignementParagraphe> {
        std::optional<EAlignementParagraphe> commun;
        for (const CElementW_p* paragraphe : ParagraphesDe(cellule)) {
            if (commun && commun != paragraphe->nGetAlignement()) return std::nullopt;
            commun = paragraphe->nGetAlignement();
        }
        return commun;
    });
}

void CMiseEnPageDocCellule::vSetAlignement(EAlignementParagraphe alignement) {
    Cible().bModifie<CElementW_tc>([=](CJournalEdition& journal, CElementW_tc& cellule) {
        for (CElementW_p* paragraphe : ParagraphesDe(cellule)) {
            if (paragraphe->nGetAlignement() != alignement)
                EcritParagraphe(journal, *paragraphe, EValeurParagraphe::Alignement, alignement);
        }
    });
}

void CMiseEnPageDocCellule::vLitDecor(const std::function<void(const IBorduresEtOmbrage&)>& lit) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (auto* cellule = Cible().piGet<CElementW_tc>()) lit(CDecorCellule(*cellule));
}

void CMiseEnPageDocCellule::vSetBordures(const STBordures& bordures) {
    Cible().bModifie<CElementW_tc>([=](CJournalEdition& journal, CElementW_tc& cellule) {
        journal.Ajoute(pclPreserveChamp(journal.Assure(cellule, cellule.proprietes), &CElementW_tcPr::bordures));
        CDecorCellule decor(cellule);
        EcritBordures(decor, bordures);
    });
}

void CMiseEnPageDocCellule::vModifieOmbrage(EditionTrame edition) {
    Cible().bModifie<CElementW_tc>([=](CJournalEdition& journal, CElementW_tc& cellule) {
        const CElementW_shd* heritee = cellule.pclGetTrameCellule();
        if (!edition.bUtile(heritee)) return;
        CElementW_tcPr& propres = journal.Assure(cellule, cellule.proprietes);
        journal.Ajoute(pclPreserveChamp(propres, &CElementW_tcPr::trame));
        // A shading that the table's style gives the cell becomes its own, so that a change to its fill leaves its
        // pattern as it was.
        if (heritee && !propres.trame) propres.pclPlace(propres.trame, heritee->pclClone(&propres));
        edition.ecrit(*cellule.pclGetOuCreeTrameCellule());
    });
}

}  // namespace zo
