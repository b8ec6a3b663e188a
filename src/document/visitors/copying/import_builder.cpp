// document/visitors/copying/import_builder.cpp: clones the package with an empty body, then fills and repairs that.
#include "document/visitors/copying/import_builder.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <unordered_set>

#include "document/visitors/copying/relation_carrier.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/drawingml/vml/vml_children.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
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

/// What pairs the two marks of a comment's range or of a permission: the kind of range, and its id as a reader takes
/// it ("05" is 5).
using ClePlage = std::pair<size_t, std::string>;

/// One of those marks.
struct STBoutPlage {
    ClePlage cle;
    bool bDebut;
};

std::optional<STBoutPlage> BoutDePlage(const CElementOOXML& marque) {
    constexpr std::pair<STNom, STNom> kPaires[] = {{STNom("w:commentRangeStart"), STNom("w:commentRangeEnd")},
                                                   {STNom("w:permStart"), STNom("w:permEnd")}};
    const STNom nom = marque.Nom();
    const auto paire = std::ranges::find_if(kPaires, [&](const auto& p) { return p.first == nom || p.second == nom; });
    const auto* conteneur = paire != std::end(kPaires) ? marque.pclEn<CConteneurOOXML>() : nullptr;
    if (!conteneur) return std::nullopt;
    std::optional<STBoutPlage> bout;
    conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (bout || !bDesigneAttribut(STNom("w:id"), attribut.nom)) return;
        bout.emplace(ClePlage(paire - std::begin(kPaires), sCleIdentifiant(attribut.valeur)), paire->first == nom);
    });
    return bout;
}

/// Whether `conteneur` holds, at any depth, the mark of a range of this key, at this end.
bool bTientBout(const CElementOOXML& conteneur, const ClePlage& cle, bool bDebut) {
    return std::ranges::any_of(conteneur.Enfants(), [&](const ElementPossede& enfant) {
        const auto bout = BoutDePlage(*enfant);
        return bout ? bout->cle == cle && bout->bDebut == bDebut : bTientBout(*enfant, cle, bDebut);
    });
}

/// Whether a mark among the blocks of a cell bounds a range that lies whole in that cell, or bounds none.
bool bMarqueDeLaCellule(const CElementOOXML& marque, const CElementOOXML& cellule) {
    if (marque.Nom() == STNom("w:proofErr")) return true;
    const auto bout = BoutDePlage(marque);
    return bout && bTientBout(cellule, bout->cle, !bout->bDebut);
}

/// The marks of comments' ranges and permissions that trees hold, in their order, and the keys of those ranges.
struct STMarquesPlages {
    std::vector<const CElementOOXML*> marques;
    std::set<ClePlage> cles;
};

STMarquesPlages MarquesPlages(std::span<CElementOOXML* const> arbres) {
    STMarquesPlages tenues;
    constexpr bool kToutesBranches = true;
    for (CElementOOXML* arbre : arbres) {
        VisiteArbre(
            *arbre,
            [&](CElementOOXML& element) {
                const auto bout = BoutDePlage(element);
                if (!bout) return EVisite::Entre;
                tenues.marques.push_back(&element);
                tenues.cles.insert(bout->cle);
                return EVisite::Continue;
            },
            kToutesBranches);
    }
    return tenues;
}

/// The marks of the ranges of `cles` in a story, each with the other end that a reader pairs it with, the first open
/// start of its id with the next end: where an id is given twice, another range's end would bound the wrong text, or
/// close before it opens.
class STPairesPlages {
public:
    STPairesPlages(CElementOOXML& histoire, const std::set<ClePlage>& cles) {
        std::map<ClePlage, std::deque<const CElementOOXML*>> ouverts;
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            histoire,
            [&](CElementOOXML& element) {
                const auto bout = BoutDePlage(element);
                if (!bout || !cles.contains(bout->cle)) return bout ? EVisite::Continue : EVisite::Entre;
                m_rangs.emplace(&element, m_rangs.size());
                std::deque<const CElementOOXML*>& debuts = ouverts[bout->cle];
                if (bout->bDebut) {
                    debuts.push_back(&element);
                } else if (!debuts.empty()) {
                    m_paires.emplace(debuts.front(), &element);
                    m_paires.emplace(&element, debuts.front());
                    debuts.pop_front();
                }
                return EVisite::Continue;
            },
            kToutesBranches);
    }

    /// Null for a mark that no other closes or opens.
    const CElementOOXML* pclAutre(const CElementOOXML& marque) const {
        const auto autre = m_paires.find(&marque);
        return autre != m_paires.end() ? autre->second : nullptr;
    }
    /// Its place in the story's order, so that those put at one place keep that order.
    size_t nRang(const CElementOOXML& marque) const { return m_rangs.at(&marque); }

private:
    std::unordered_map<const CElementOOXML*, const CElementOOXML*> m_paires;
    std::unordered_map<const CElementOOXML*, size_t> m_rangs;
};

/// A shape that continues a chain of text boxes, or a VML text box that continues in another shape.
bool bLieUneChaine(const CElementOOXML& source) {
    // Most elements are neither: their type alone tells.
    const ETypeElement type = source.nGetTypeElement();
    if (type != Wps_wsp && type != V_textbox) return false;
    if (const auto* forme = source.pclEn<CElementWps_wsp>()) return static_cast<bool>(forme->zoneLiee);
    const auto* zone = source.pclEn<CElementV_textbox>();
    return zone && zone->style.szGetProprieteStyle("mso-next-textbox");
}

/// A chain of text boxes of which the copy holds some boxes keeps to them: a box that continues a chain whose first box
/// stays behind becomes an empty one of its own, as the text that it showed stays with that chain, and a VML box whose
/// next shape stays behind continues nowhere. Else the copy's boxes would name shapes that it lacks.
void RepareChaines(std::span<const ElementPossede> blocs) {
    std::set<int32_t> tetes;
    std::set<std::string, std::less<>> idsVML;
    for (const ElementPossede& bloc : blocs) {
        tetes.merge(CChainesZonesTexte::TetesDe(*bloc));
        PourChaqueIdVML(*bloc, [&](std::string_view id) { idsVML.emplace(id); });
    }
    for (const ElementPossede& bloc : blocs) {
        CChainesZonesTexte::DetacheSuivantes(*bloc, tetes);
        SuitIdentifiantsVML(*bloc, [&](std::string_view suivante) {
            return idsVML.contains(suivante) ? std::nullopt : std::optional<std::string>(std::string());
        });
    }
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

void FermePlagesCoupees(CElementOOXML& copie, CElementOOXML& source) {
    // The copy holds the source's marks, in its order.
    const STMarquesPlages marques = MarquesPlages(std::array{&source});
    // Most blocks hold none, and cost no walk of the story.
    if (marques.marques.empty()) return;
    std::vector<CElementW_p*> paragraphes;
    VisiteArbre(copie, [&](CElementOOXML& element) {
        if (auto* paragraphe = element.pclEn<CElementW_p>()) paragraphes.push_back(paragraphe);
        return EVisite::Entre;
    });
    if (paragraphes.empty()) return;
    CElementOOXML* histoire = source.pclGetParent();
    while (histoire && histoire->pclGetParent()) histoire = histoire->pclGetParent();
    if (!histoire) return;
    const STPairesPlages paires(*histoire, marques.cles);
    // The other ends that the source's marks have in the story beyond it, in the story's order. Those that it holds
    // need not pair in it as in the story: where a file gives one id to two ranges, the end of the first may stand
    // between the start of the second and its end, and the block may hold those two alone.
    const std::unordered_set<const CElementOOXML*> tenues(marques.marques.begin(), marques.marques.end());
    std::vector<const CElementOOXML*> autres;
    for (const CElementOOXML* marque : marques.marques) {
        const CElementOOXML* autre = paires.pclAutre(*marque);
        if (autre && !tenues.contains(autre)) autres.push_back(autre);
    }
    std::ranges::sort(autres, {}, [&](const CElementOOXML* marque) { return paires.nRang(*marque); });
    std::vector<ElementPossede> debuts;
    for (const CElementOOXML* autre : autres) {
        ElementPossede copieMarque = autre->pclClone(nullptr, nullptr);
        if (BoutDePlage(*autre)->bDebut) {
            debuts.push_back(std::move(copieMarque));
        } else {
            paragraphes.back()->AjouteEnFin(std::move(copieMarque));
        }
    }
    paragraphes.front()->InsereElements(0, std::move(debuts));
}

bool CConstructeurImportDocx::bAvantClonePartie(const CPartieOOXML& source) {
    return source.nGetTypeElement() != PartieHeader && source.nGetTypeElement() != PartieFooter;
}

bool CConstructeurImportDocx::bAvantCloneElement(CElementOOXML* parent, const CElementOOXML& source) {
    const ETypeElement type = source.nGetTypeElement();
    if (type == W_headerReference || type == W_footerReference || type == MarqueSection) return false;
    if (!m_bCopieSelection) return !parent || parent->nGetTypeElement() != W_body || type == W_sectPr;
    if (m_pEntier || type == W_tc || m_selection.acceptes.contains(&source)) return true;
    if (!m_selection.couverts.contains(&source) && bLaisseDeCote(source)) {
        // The places of the blocks of the story are known from those that are copied.
        if (auto* conteneur =
                parent && parent->nGetTypeElement() != W_body ? parent->pclEn<CConteneurOOXML>() : nullptr)
            m_laisses.push_back({&source, conteneur, conteneur->nGetNombreEnfants()});
        return false;
    }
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
        if (!cellule) return MarquesHorsSelection().contains(&source);
        return !m_selection.acceptes.contains(cellule) && bMarqueDeLaCellule(source, *cellule);
    }
    if (type != W_r && type != W_tr && type != W_sdt) return bEstContenu(source);
    const auto bContenu = [](const ElementPossede& enfant) { return bEstContenu(*enfant); };
    const bool bSitue = type == W_r ? std::ranges::any_of(source.Enfants(), bContenu) : source.nGetLongueur() > 0;
    return bSitue || !m_selection.entiers.contains(pclBlocEnglobant(source));
}

/// A range that ends before the first block that the selection meets, or begins after the last, bounds nothing that the
/// copy holds: its marks, which stand between blocks, stay behind, else the copy would hold an empty range that no one
/// selected. Ends pair as a reader pairs them, the first open start of an id with its next end. Walked once, for the
/// first copy that meets such a mark.
const std::unordered_set<const CElementOOXML*>& CConstructeurImportDocx::MarquesHorsSelection() const {
    if (m_marquesHors) return *m_marquesHors;
    std::unordered_set<const CElementOOXML*>& hors = m_marquesHors.emplace();
    const std::span<const ElementPossede> blocs = m_pHistoire->Blocs().Enfants();
    const auto bSelectionne = [&](const ElementPossede& bloc) {
        return m_selection.acceptes.contains(bloc.get()) || m_selection.couverts.contains(bloc.get());
    };
    const auto premier = std::ranges::find_if(blocs, bSelectionne);
    if (premier == blocs.end()) return hors;
    const auto dernier = std::ranges::find_if(blocs.rbegin(), blocs.rend(), bSelectionne).base();
    const auto parcourt = [](std::span<const ElementPossede> partie, const auto& visite) {
        constexpr bool kToutesBranches = true;
        for (const ElementPossede& bloc : partie) {
            VisiteArbre(
                *bloc,
                [&](CElementOOXML& element) {
                    const auto bout = BoutDePlage(element);
                    if (bout) visite(element, *bout);
                    return bout ? EVisite::Continue : EVisite::Entre;
                },
                kToutesBranches);
        }
    };
    std::map<ClePlage, std::deque<const CElementOOXML*>> ouverts;
    // Before the selection, an end closes the range; a start whose end comes before the selection closes with it.
    parcourt({blocs.begin(), premier}, [&](const CElementOOXML& marque, const STBoutPlage& bout) {
        std::deque<const CElementOOXML*>& debuts = ouverts[bout.cle];
        if (bout.bDebut) return debuts.push_back(&marque);
        hors.insert(&marque);
        if (debuts.empty()) return;
        hors.insert(debuts.front());
        debuts.pop_front();
    });
    // Within it, they pair as anywhere: an end after it may close a range that opens before it or in it, rather than
    // one that opens after it, where a file gives one id to several ranges.
    parcourt({premier, dernier}, [&](const CElementOOXML& marque, const STBoutPlage& bout) {
        std::deque<const CElementOOXML*>& debuts = ouverts[bout.cle];
        if (bout.bDebut) return debuts.push_back(&marque);
        if (!debuts.empty()) debuts.pop_front();
    });
    // After it, a start opens a range that bounds nothing selected, and the end that closes it goes with it; an end
    // whose start stands before closes a range that the selection meets.
    parcourt({dernier, blocs.end()}, [&](const CElementOOXML& marque, const STBoutPlage& bout) {
        std::deque<const CElementOOXML*>& debuts = ouverts[bout.cle];
        if (bout.bDebut) {
            hors.insert(&marque);
            return debuts.push_back(&marque);
        }
        if (debuts.empty()) return;
        if (hors.contains(debuts.front())) hors.insert(&marque);
        debuts.pop_front();
    });
    return hors;
}

void CConstructeurImportDocx::ApresCloneElement(CElementOOXML*, const CElementOOXML& source, CElementOOXML& copie) {
    if (m_bCopieSelection && bEstMarquePlage(source)) m_sourcesMarques.emplace(&copie, &source);
    if (m_bCopieSelection && bLieUneChaine(source)) m_bChaines = true;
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
    // The index in the story of each copied block.
    std::vector<size_t> copies;
    m_bCopieSelection = true;
    const std::span<const ElementPossede> source = m_pHistoire->Blocs().Enfants();
    for (size_t indice = 0; indice < source.size(); ++indice) {
        const ElementPossede& bloc = source[indice];
        ElementPossede copie = bloc->nGetTypeElement() == W_sectPr ? nullptr : bloc->pclClone(&corps, this);
        if (!copie) continue;
        // The relationships of the document part have come with the package.
        if (partieSource.nGetTypeElement() != PartieDocument) report.Reporte(*copie);
        blocs.push_back(std::move(copie));
        copies.push_back(indice);
    }
    m_bCopieSelection = false;
    if (std::exchange(m_bChaines, false)) RepareChaines(blocs);
    CompleteLesPlages(blocs, copies);
    m_laisses.clear();
    m_sourcesMarques.clear();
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

/// A comment's range or a permission's that the copy holds one end of, the other standing in what it leaves out, bounds
/// text that the copy holds: that other end is copied to where what holds it would have stood, so that the range keeps
/// both its ends and bounds in the copy what it bounds there in the story. Where the tables are then replaced by their
/// paragraphs, the marks go with them.
void CConstructeurImportDocx::CompleteLesPlages(std::vector<ElementPossede>& blocs,
                                                std::span<const size_t> copies) const {
    std::vector<CElementOOXML*> arbres;
    arbres.reserve(blocs.size());
    for (const ElementPossede& bloc : blocs) arbres.push_back(bloc.get());
    const STMarquesPlages marques = MarquesPlages(arbres);
    // Most copies hold none, and cost no walk of the story.
    if (marques.marques.empty()) return;
    // The marks of the story that the copy holds. Those need not pair in the copy as they do in the story, where a file
    // gives one id to two ranges: each takes the other end that it has in the story.
    std::unordered_set<const CElementOOXML*> tenues;
    for (const CElementOOXML* marque : marques.marques) {
        if (const auto source = m_sourcesMarques.find(marque); source != m_sourcesMarques.end())
            tenues.insert(source->second);
    }

    CConteneurOOXML& histoire = m_pHistoire->Blocs();
    std::unordered_map<const CElementOOXML*, const STPlaceLaissee*> places;
    for (const STPlaceLaissee& place : m_laisses) places.emplace(place.source, &place);
    struct STAjout {
        CConteneurOOXML* parent;  ///< Null for the copied blocks.
        size_t indice;
        size_t ordre;
        ElementPossede marque;
    };
    std::vector<STAjout> ajouts;
    const auto place = [&](const CElementOOXML& marque) -> std::optional<std::pair<CConteneurOOXML*, size_t>> {
        const CElementOOXML* niveau = &marque;
        for (; niveau->pclGetParent() != &histoire; niveau = niveau->pclGetParent()) {
            if (const auto laisse = places.find(niveau); laisse != places.end()) {
                CConteneurOOXML* parent = laisse->second->parent.get();
                if (!parent) return std::nullopt;
                return std::pair(parent, laisse->second->indice);
            }
            if (!niveau->pclGetParent()) return std::nullopt;
        }
        const size_t indice = histoire.nIndiceElementTableau(niveau);
        const auto suivante = std::ranges::lower_bound(copies, indice);
        if (suivante != copies.end() && *suivante == indice) return std::nullopt;
        return std::pair(nullptr, static_cast<size_t>(suivante - copies.begin()));
    };
    const STPairesPlages paires(histoire, marques.cles);
    for (const CElementOOXML* marque : marques.marques) {
        const auto source = m_sourcesMarques.find(marque);
        if (source == m_sourcesMarques.end()) continue;
        const CElementOOXML* autre = paires.pclAutre(*source->second);
        if (!autre || tenues.contains(autre)) continue;
        if (const auto ou = place(*autre))
            ajouts.push_back({ou->first, ou->second, paires.nRang(*autre), autre->pclClone(nullptr, nullptr)});
    }

    // From the last place of each holder to its first, so that each index still names its place; those put at one
    // place keep their order.
    std::ranges::sort(ajouts, [](const STAjout& a, const STAjout& b) {
        return std::tuple(a.indice, a.ordre) > std::tuple(b.indice, b.ordre);
    });
    for (STAjout& ajout : ajouts) {
        if (ajout.parent) {
            ajout.parent->InsereElementTableau(ajout.indice, std::move(ajout.marque));
        } else {
            blocs.insert(blocs.begin() + static_cast<ptrdiff_t>(ajout.indice), std::move(ajout.marque));
        }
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
