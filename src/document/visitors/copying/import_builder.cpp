// document/visitors/copying/import_builder.cpp: clones the package with an empty body, then fills and repairs that.
#include "document/visitors/copying/import_builder.h"

#include <algorithm>

#include "document/visitors/copying/relation_carrier.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/schema.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using enum ETypeElement;

/// Content, as opposed to properties and to what is only kept.
bool bEstContenu(const CElementOOXML& element) {
    const ETypeElement type = element.nGetTypeElement();
    return element.pclEn<INoeudDocument>() || type == W_tr || element.nGetLongueur() > 0;
}

/// The nearest paragraph or table around an element, or null.
const CElementOOXML* pclBlocEnglobant(const CElementOOXML& element) {
    const CElementOOXML* bloc = element.pclGetParent();
    while (bloc && bloc->nGetTypeElement() != W_p && bloc->nGetTypeElement() != W_tbl) bloc = bloc->pclGetParent();
    return bloc;
}

/// The cell that holds an element among its blocks, or null.
const CElementOOXML* pclCelluleEnglobante(const CElementOOXML& element) {
    const CElementOOXML* niveau = element.pclGetParent();
    while (niveau && niveau->nGetTypeElement() != W_tc && niveau->nGetTypeElement() != W_tbl &&
           niveau->nGetTypeElement() != W_p)
        niveau = niveau->pclGetParent();
    return niveau && niveau->nGetTypeElement() == W_tc ? niveau : nullptr;
}

/// The id that a mark of a comment's range or of a permission gives, and the name of the other mark of its range.
std::optional<std::pair<std::string, STNom>> PaireDeMarque(const CElementOOXML& marque) {
    constexpr std::pair<STNom, STNom> kPaires[] = {{STNom("w:commentRangeStart"), STNom("w:commentRangeEnd")},
                                                   {STNom("w:permStart"), STNom("w:permEnd")}};
    const STNom nom = marque.Nom();
    const auto paire = std::ranges::find_if(kPaires, [&](const auto& p) { return p.first == nom || p.second == nom; });
    const auto* conteneur = marque.pclEn<CConteneurOOXML>();
    if (paire == std::end(kPaires) || !conteneur) return std::nullopt;
    std::optional<std::pair<std::string, STNom>> trouve;
    conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (!trouve && bDesigneAttribut(STNom("w:id"), attribut.nom))
            trouve.emplace(attribut.valeur, paire->first == nom ? paire->second : paire->first);
    });
    return trouve;
}

/// Whether `conteneur` holds, at any depth, the mark of this name and id.
bool bTientMarque(const CElementOOXML& conteneur, const STNom& nom, std::string_view id) {
    return std::ranges::any_of(conteneur.Enfants(), [&](const ElementPossede& enfant) {
        if (enfant->Nom() != nom) return bTientMarque(*enfant, nom, id);
        const auto autre = PaireDeMarque(*enfant);
        return autre && autre->first == id;
    });
}

/// Whether a mark among the blocks of a cell bounds a range that lies whole in that cell, or bounds none.
bool bMarqueDeLaCellule(const CElementOOXML& marque, const CElementOOXML& cellule) {
    if (marque.Nom() == STNom("w:proofErr")) return true;
    const auto paire = PaireDeMarque(marque);
    return paire && bTientMarque(cellule, paire->second, paire->first);
}

void GardeCaracteres(CTexteDeRun& texte, std::span<const STEtendue> etendues) {
    std::u16string garde;
    for (const STEtendue& etendue : etendues)
        garde += texte.GetTexte().Vue().substr(etendue.debut, etendue.nLongueur());
    texte.vSetTexte(CXString(garde));
}

/// Takes the paragraphs and the marks of ranges out of a table: those of a comment or a permission, as those of a
/// bookmark, bound text that goes on in the copy, and the end of a pair that a paragraph holds would lose the other.
void Extrait(CConteneurOOXML& conteneur, std::vector<ElementPossede>& blocs) {
    for (ElementPossede& enfant : conteneur.RetireElements()) {
        if (enfant->nGetTypeElement() == W_p || bEstMarquePlage(*enfant)) {
            blocs.push_back(std::move(enfant));
        } else if (auto* suite = enfant->pclEn<CConteneurOOXML>()) {
            Extrait(*suite, blocs);
        }
    }
}

/// Puts `elements` in the place of `remplace`, which goes.
void Remplace(CConteneurOOXML& remplace, std::vector<ElementPossede> elements) {
    auto& parent = *remplace.pclGetParent()->pclEn<CConteneurOOXML>();
    const size_t indice = parent.nIndiceElementTableau(&remplace);
    parent.SupprimeElementTableau(indice);
    parent.InsereElements(indice, std::move(elements));
}

void Aplatit(CConteneurOOXML& tableau) {
    std::vector<ElementPossede> blocs;
    Extrait(tableau, blocs);
    Remplace(tableau, std::move(blocs));
}

/// The rows and cells that wrappers hold are repaired as the others. A cell of the first row that continues a merge
/// begins one, since its first cell stayed behind; one that continued none in the source is a cell of its own there,
/// and stays as it was, since its copy keeps where the source stood until the table is placed anew.
void RepareCellules(CElementW_tbl& tableau) {
    const std::vector<CElementW_tr*> lignes = ElementsAvecEnveloppes<CElementW_tr>(tableau);
    for (CElementW_tr* ligne : lignes) {
        for (CElementW_tc* cellule : ElementsAvecEnveloppes<CElementW_tc>(*ligne)) {
            if (ligne == lignes.front() && cellule->bProlongeUneFusion() && !cellule->bFusionSansTete()) {
                cellule->proprietes->fusionVerticale = EFusion::Debut;
                cellule->SignaleModification();
            }
            if (!bFinitParUnParagraphe(*cellule)) cellule->AjouteEnFin(std::make_unique<CElementW_p>());
        }
    }
    CalculeFormatsConditionnelsTableau(tableau);
}

void RetireRelationsInutiles(CPartieOOXML& partie) {
    CPartieDocx_Relations* relations = partie.pclGetRelations();
    if (!relations) return;
    // Letter case counts, as in the package's own look-up by id: an id that differs only by case names no relationship
    // that content could reach, so keeping one for it would keep a picture or a link that nothing shows.
    std::unordered_set<std::string> utiles;
    PourChaqueIdRelation(partie, [&](const std::string& id) { utiles.insert(id); });
    for (CElementOPC_Relationship* relation : relations->Relations()) {
        const bool bDuContenu = relation->bEstDeType(kRelationImage) || relation->bEstDeType(kRelationHyperlien);
        if (bDuContenu && !utiles.contains(relation->id)) relation->pclDetache();
    }
}

}  // namespace

bool CConstructeurImportDocx::bAvantClonePartie(const CPartieOOXML& source) {
    return source.nGetTypeElement() != PartieHeader && source.nGetTypeElement() != PartieFooter;
}

bool CConstructeurImportDocx::bAvantCloneElement(CElementOOXML* parent, const CElementOOXML& source) {
    const ETypeElement type = source.nGetTypeElement();
    if (type == W_headerReference || type == W_footerReference || type == MarqueSection) return false;
    if (!m_bCopieSelection) return !parent || parent->nGetTypeElement() != W_body || type == W_sectPr;
    if (m_pEntier || type == W_tc || m_selection.acceptes.contains(&source)) return true;
    if (!m_selection.couverts.contains(&source) && bLaisseDeCote(source)) return false;
    m_pEntier = &source;
    return true;
}

/// For an element that the selection neither takes nor meets. A run, a row or a content control of nothing but kept XML
/// has no position, so it goes with a whole paragraph or table only.
bool CConstructeurImportDocx::bLaisseDeCote(const CElementOOXML& source) const {
    const ETypeElement type = source.nGetTypeElement();
    // A cell that the selection does not reach is copied empty, without the ranges that lie in it; a range that only
    // ends there bounds text that the copy may hold, and keeps both its marks.
    if (bEstMarquePlage(source) && !bEstContenu(source)) {
        const CElementOOXML* cellule = pclCelluleEnglobante(source);
        return cellule && !m_selection.acceptes.contains(cellule) && bMarqueDeLaCellule(source, *cellule);
    }
    if (type != W_r && type != W_tr && type != W_sdt) return bEstContenu(source);
    const auto bContenu = [](const ElementPossede& enfant) { return bEstContenu(*enfant); };
    const bool bSitue = type == W_r ? std::ranges::any_of(source.Enfants(), bContenu) : source.nGetLongueur() > 0;
    return bSitue || !m_selection.entiers.contains(pclBlocEnglobant(source));
}

void CConstructeurImportDocx::ApresCloneElement(CElementOOXML*, const CElementOOXML& source, CElementOOXML& copie) {
    if (!m_bCopieSelection || (m_pEntier && m_pEntier != &source)) return;
    m_pEntier = nullptr;
    if (const auto caracteres = m_selection.caracteres.find(&source); caracteres != m_selection.caracteres.end()) {
        if (auto* texte = copie.pclEn<CTexteDeRun>()) GardeCaracteres(*texte, caracteres->second);
    } else if (copie.nGetTypeElement() == W_fldSimple && !m_selection.entiers.contains(&source)) {
        // A field met in part gives its result alone, as a field of characters does.
        m_champsPartiels.emplace_back(copie.pclEn<CConteneurOOXML>());
    } else if (auto* tableau = copie.pclEn<CElementW_tbl>()) {
        const auto conteneurs = m_selection.conteneurs.find(&source);
        const bool bUneCellule = conteneurs != m_selection.conteneurs.end() && conteneurs->second == 1;
        m_tableaux.emplace_back(tableau, bUneCellule && !m_selection.entiers.contains(&source));
    }
}

void CConstructeurImportDocx::RemplitCorps(CConteneurOOXML& corps) {
    CPartieOOXML& partie = *corps.pclGetPartieEnglobante();
    const CPartieOOXML& partieSource = *m_pHistoire->Blocs().pclGetPartieEnglobante();
    partie.CopieDeclarationsEspaceNoms(partieSource);
    CVisiteurReportRelations report(partieSource, partie);

    std::vector<ElementPossede> blocs;
    m_bCopieSelection = true;
    for (const ElementPossede& bloc : m_pHistoire->Blocs().Enfants()) {
        ElementPossede copie = bloc->nGetTypeElement() == W_sectPr ? nullptr : bloc->pclClone(&corps, this);
        if (!copie) continue;
        // The relationships of the document part have come with the package.
        if (partieSource.nGetTypeElement() != PartieDocument) report.Reporte(*copie);
        blocs.push_back(std::move(copie));
    }
    m_bCopieSelection = false;
    corps.InsereElements(0, std::move(blocs));

    for (const Poignee<CConteneurOOXML>& champ : std::exchange(m_champsPartiels, {})) {
        if (!champ) continue;
        std::vector<ElementPossede> resultat = champ->RetireElements();
        // The field's own data goes with it: a paragraph cannot hold it.
        std::erase_if(resultat, [](const ElementPossede& enfant) { return enfant->Nom() == STNom("w:fldData"); });
        Remplace(*champ.get(), std::move(resultat));
    }

    for (const auto& [tableau, bAplatir] : m_tableaux) {
        if (tableau && bAplatir) Aplatit(*tableau.get());
    }
    for (const auto& [tableau, bAplatir] : std::exchange(m_tableaux, {})) {
        if (tableau) RepareCellules(*tableau->pclEn<CElementW_tbl>());
    }
}

void CConstructeurImportDocx::ApresClonePaquet(const CPaquetDocx&, CPaquetDocx& copie) {
    const IConteneurHistoire* histoire = copie.piGetConteneurHistoire();
    if (!histoire) return;
    auto& corps = *histoire->Blocs().pclEn<CElementW_body>();
    if (m_pHistoire) RemplitCorps(corps);
    if (corps.nGetLongueur() == 0) corps.InsereElementTableau(0, std::make_unique<CElementW_p>());
    AjouteSectionFinale(corps);
    RetireRelationsInutiles(*copie.pclGetPartieDocument());
}

}  // namespace zo
