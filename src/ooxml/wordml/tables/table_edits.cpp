// ooxml/wordml/tables/table_edits.cpp: makes tables, and adds and removes their rows and columns.
#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>

#include "ooxml/values/units.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/tables/table.h"
#include "ooxml/wordml/tables/table_style_lookup.h"
#include "platform/mul_div.h"

namespace zo {
namespace {

constexpr int32_t kLargeurNouvelleColonne = 30000;
constexpr size_t kFin = CConteneurOOXML::kAucun;

std::unique_ptr<CElementW_tc> pclNouvelleCellule(int32_t largeur) {
    auto cellule = std::make_unique<CElementW_tc>();
    cellule->SetLargeurCellule(largeur);
    cellule->AjouteEnFin(std::make_unique<CElementW_p>());
    return cellule;
}

std::unique_ptr<CElementW_tr> pclNouvelleLigne(size_t nCellules) {
    auto ligne = std::make_unique<CElementW_tr>();
    for (size_t i = 0; i < nCellules; ++i) ligne->AjouteEnFin(pclNouvelleCellule(kLargeurNouvelleColonne));
    return ligne;
}

template <class Element>
void CopieProprietes(const Element& modele, Element& copie) {
    if (modele.proprietes) copie.pclPlace(copie.proprietes, modele.proprietes->pclClone(&copie));
}

/// Whether the runs of a paragraph go on inside an element of its content: a wrapper, a hyperlink, a simple field or a
/// tracked insertion holds runs as the paragraph itself does.
bool bPorteDesRuns(const CElementOOXML& element) {
    switch (element.nGetTypeElement()) {
        case ETypeElement::W_hyperlink:
        case ETypeElement::W_fldSimple:
        case ETypeElement::W_ins:
        case ETypeElement::W_moveTo: return true;
        default: return bEstEnveloppe(element);
    }
}

/// The first child of a kind, or the first that an element among the children that `bTraverse` accepts holds at any
/// depth: the first paragraph of a cell, or the first run of a paragraph, as the text has them.
template <class Element, bool (*bTraverse)(const CElementOOXML&) = bEstEnveloppe>
const Element* pclPremierAvecEnveloppes(const CConteneurOOXML& conteneur) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (const auto* element = enfant->pclEn<Element>()) return element;
        const auto* interieur = bTraverse(*enfant) ? enfant->pclEn<CConteneurOOXML>() : nullptr;
        if (!interieur) continue;
        if (const auto* element = pclPremierAvecEnveloppes<Element, bTraverse>(*interieur)) return element;
    }
    return nullptr;
}

/// Removes the children of these names.
void RetireEnfants(CConteneurOOXML& proprietes, std::span<const STNom> noms) {
    for (size_t i = proprietes.nGetNombreEnfants(); i-- > 0;) {
        if (std::ranges::count(noms, proprietes.Enfant(i).Nom()) > 0) proprietes.SupprimeElementTableau(i);
    }
}

/// Fills a new paragraph with the formatting of a model and of its first run. It does not end a section. The new run
/// stands in the paragraph itself, whatever held its model. A tracked change of the model's properties is the model's,
/// by its author and its id, as a cell's is: the new paragraph, which the user adds, has the properties in force.
void ImiteParagraphe(const CElementW_p& modele, CElementW_p& paragraphe) {
    static const STNom kRevisions[] = {STNom("w:pPrChange")};
    CopieProprietes(modele, paragraphe);
    if (paragraphe.proprietes) {
        paragraphe.proprietes->pclPlace(paragraphe.proprietes->section, nullptr);
        RetireEnfants(*paragraphe.proprietes, kRevisions);
    }

    const auto* runModele = pclPremierAvecEnveloppes<CElementW_r, bPorteDesRuns>(modele);
    if (!runModele) return;
    CElementW_r& run = paragraphe.AjouteEnFin(std::make_unique<CElementW_r>());
    CopieProprietes(*runModele, run);
    if (runModele->pclChercheEnfant<CElementW_t>()) run.AjouteEnFin(std::make_unique<CElementW_t>());
}

/// The grid columns that a row leaves empty before and after its cells, and the widths that it gives them: a copy
/// without them would have its cells under other columns than its model's. They are the only row properties copied.
void CopieColonnesVides(const CElementW_tr& modele, CElementW_tr& copie) {
    if (!modele.proprietes) return;
    const CElementW_trPr& source = *modele.proprietes;
    if (!source.colonnesAvant && !source.largeurAvant && !source.colonnesApres && !source.largeurApres) return;
    CElementW_trPr& proprietes = copie.Assure(copie.proprietes);
    proprietes.colonnesAvant = source.colonnesAvant;
    proprietes.largeurAvant = source.largeurAvant;
    proprietes.colonnesApres = source.colonnesApres;
    proprietes.largeurApres = source.largeurApres;
}

/// Every cell of a row, those that a wrapper (a content control, custom XML) holds too, in their order: the pass places
/// them all, and follows merges through them. A copy that left those out would have the cells after them under other
/// columns than its model's.
std::vector<CElementW_tc*> CellulesDe(const CElementW_tr& ligne) {
    return ElementsAvecEnveloppes<CElementW_tc>(ligne);
}

/// A cell's tracked insertion, deletion or merge, and a tracked change of its properties, are kept as the file has
/// them. They are its own, by their author and their id: a cell modelled on it, which the user adds, has none.
void OublieRevisions(CElementW_tcPr& proprietes) {
    static const STNom kRevisions[] = {STNom("w:cellIns"), STNom("w:cellDel"), STNom("w:cellMerge"),
                                       STNom("w:tcPrChange")};
    RetireEnfants(proprietes, kRevisions);
}

/// The copy holds its model's cells as cells of its own, without the wrappers.
std::unique_ptr<CElementW_tr> pclImiteLigne(const CElementW_tr& modele) {
    auto ligne = modele.pclGetParent()->pclCree<CElementW_tr>();
    CopieColonnesVides(modele, *ligne);
    for (const CElementW_tc* celluleModele : CellulesDe(modele)) {
        CElementW_tc& cellule = ligne->AjouteEnFin(std::make_unique<CElementW_tc>());
        CopieProprietes(*celluleModele, cellule);
        if (cellule.proprietes) OublieRevisions(*cellule.proprietes);
        CElementW_p& paragraphe = cellule.AjouteEnFin(std::make_unique<CElementW_p>());
        if (const auto* premier = pclPremierAvecEnveloppes<CElementW_p>(*celluleModele))
            ImiteParagraphe(*premier, paragraphe);
    }
    return ligne;
}

/// Places the rows and cells anew, as a step of the journal, after the steps that change the tree. Its undo gives the
/// places back as the pass found them, before the undo of those steps, and so needs neither memory nor a new pass.
template <class Passe>
void PlaceDeNouveau(CJournalEdition& journal, CElementW_tbl& tableau, Passe passe) {
    auto anterieures = std::make_shared<CPlacesAnterieures>();
    journal.Ajoute(tableau, [anterieures](CElementW_tbl&) { anterieures->Restaure(); });
    passe(*anterieures);
}

void PlaceDeNouveau(CJournalEdition& journal, CElementW_tbl& tableau) {
    PlaceDeNouveau(journal, tableau,
                   [&](CPlacesAnterieures& anterieures) { CalculeFormatsConditionnelsTableau(tableau, &anterieures); });
}

STEdition<CElementW_tr> InsereLigne(CElementW_tbl& tableau, size_t indice, std::unique_ptr<CElementW_tr> ligne) {
    const Poignee<CElementW_tr> poignee(ligne.get());
    CJournalEdition journal;
    // Noted before the row goes in, which takes it out again when the rest runs out of memory.
    journal.Ajoute(tableau, [poignee](CElementW_tbl& cible) {
        if (poignee && poignee->pclGetParent() == &cible) void(poignee->pclDetache());
    });
    CElementW_tr& inseree = tableau.InsereElementTableau(indice, std::move(ligne));
    PlaceDeNouveau(journal, tableau, [&](CPlacesAnterieures& anterieures) {
        MetAJourFormatsApresInsertion(tableau, inseree, &anterieures);
    });
    return journal.Resultat(inseree);
}

/// The cell of a row, which may be null, that starts at a column of the grid; null where none does.
const CElementW_tc* pclCelluleEnDebut(const CElementW_tr* ligne, int64_t colonne) {
    if (!ligne) return nullptr;
    for (const CElementW_tc* cellule : CellulesDe(*ligne)) {
        if (cellule->place.colonne == colonne) return cellule;
    }
    return nullptr;
}

/// How a row, which may be null, is merged at a column of the grid.
EFusion eFusionEnColonne(const CElementW_tr* ligne, int64_t colonne) {
    const CElementW_tc* cellule = pclCelluleEnDebut(ligne, colonne);
    return cellule ? cellule->eGetFusionVerticale() : EFusion::Aucune;
}

/// Whether a cell, which may be null, starts a merge or is covered by one: the cell below it may continue that merge.
/// One that continues a merge that no cell above it starts leaves the cell below it with no merge to continue either.
bool bPorteUneFusion(const CElementW_tc* cellule) {
    if (!cellule) return false;
    return cellule->eGetFusionVerticale() == EFusion::Debut ||
           (cellule->bProlongeUneFusion() && !cellule->bFusionSansTete());
}

/// The rows that stand right above and right below a row of a table, or a place between two, among those that content
/// controls hold too: a merge goes on through those, as the pass follows it.
struct STVoisines {
    const CElementW_tr* dessus = nullptr;
    const CElementW_tr* dessous = nullptr;
};

/// The row that a child of a table is, or the first or last of those that it holds as a wrapper; null for none.
const CElementW_tr* pclLigneAuBord(const CElementOOXML& enfant, bool bPremiere) {
    if (const auto* ligne = enfant.pclEn<CElementW_tr>()) return ligne;
    if (!bEstEnveloppe(enfant)) return nullptr;
    const std::vector<CElementW_tr*> lignes = ElementsAvecEnveloppes<CElementW_tr>(*enfant.pclEn<CConteneurOOXML>());
    if (lignes.empty()) return nullptr;
    return bPremiere ? lignes.front() : lignes.back();
}

/// Those of the place right above `ligne`, or at the end when it is null; with `bDeLaLigne`, those of `ligne` itself.
/// A row that the table holds itself finds them among the children beside it, so that adding rows one by one costs
/// the same however long the table is.
STVoisines VoisinesDe(const CElementW_tbl& tableau, const CElementW_tr* ligne, bool bDeLaLigne) {
    if (ligne && ligne->pclGetParent() != &tableau) {
        const std::vector<CElementW_tr*> lignes = ElementsAvecEnveloppes<CElementW_tr>(tableau);
        const auto rang = static_cast<size_t>(std::ranges::find(lignes, ligne) - lignes.begin());
        const size_t suivante = bDeLaLigne ? rang + 1 : rang;
        return {rang > 0 ? lignes[rang - 1] : nullptr, suivante < lignes.size() ? lignes[suivante] : nullptr};
    }
    const auto& enfants = tableau.Enfants();
    const size_t indice = ligne ? tableau.nIndiceElementTableau(ligne) : enfants.size();
    STVoisines voisines;
    for (size_t i = indice; i > 0 && !voisines.dessus; --i) voisines.dessus = pclLigneAuBord(*enfants[i - 1], false);
    for (size_t i = bDeLaLigne ? indice + 1 : indice; i < enfants.size() && !voisines.dessous; ++i)
        voisines.dessous = pclLigneAuBord(*enfants[i], true);
    return voisines;
}

/// Whether a row put between two neighbours, as `VoisinesDe` finds them, stands within the merge that `tete` starts:
/// the cell of the row below at its column is covered by a merge, and so is each from the row above up to the row of
/// `tete`. Only the rows of the merge are walked. The places must be up to date.
bool bDansLaFusion(const CElementW_tbl& tableau, const STVoisines& voisines, const CElementW_tc& tete) {
    const auto bCouverte = [](const CElementW_tc* cellule) {
        return cellule && cellule->bProlongeUneFusion() && !cellule->bFusionSansTete();
    };
    const int64_t colonne = tete.place.colonne;
    if (!bCouverte(pclCelluleEnDebut(voisines.dessous, colonne))) return false;
    for (const CElementW_tr* ligne = voisines.dessus; ligne; ligne = VoisinesDe(tableau, ligne, false).dessus) {
        const CElementW_tc* cellule = pclCelluleEnDebut(ligne, colonne);
        if (cellule == &tete) return true;
        if (!bCouverte(cellule)) return false;
    }
    return false;
}

void SetFusion(CElementW_tc& cellule, EFusion fusion) {
    cellule.proprietes->fusionVerticale = fusion;
    cellule.SignaleModification();
}

/// A copy of a cell that starts a merge, inserted within that merge, continues it, so that the merge grows by a row as
/// it does when the row copied is one that it covers. Starting a merge of its own there would cut this one in two and
/// hide the rows below under an empty cell. The copy is not in the table yet.
void ProlongeFusions(const CElementW_tbl& tableau, std::span<CElementW_tc* const> modeles, CElementW_tr& copie,
                     const STVoisines& voisines) {
    const std::vector<CElementW_tc*> copies = copie.Cellules();
    for (size_t i = 0; i < copies.size() && i < modeles.size(); ++i) {
        if (modeles[i]->eGetFusionVerticale() == EFusion::Debut && bDansLaFusion(tableau, voisines, *modeles[i]))
            SetFusion(*copies[i], EFusion::Suite);
    }
}

/// The cells of a row, which may be null, that continue a merge at a column for which `bRompue` holds.
template <class Critere>
std::vector<CElementW_tc*> FusionsRompues(const CElementW_tr* ligne, Critere bRompue) {
    std::vector<CElementW_tc*> cellules = ligne ? CellulesDe(*ligne) : std::vector<CElementW_tc*>();
    std::erase_if(cellules,
                  [&](auto* cellule) { return !cellule->bProlongeUneFusion() || !bRompue(cellule->place.colonne); });
    return cellules;
}

/// The cells of a row, which may be null, that continue a merge that no cell above them starts.
std::vector<const CElementW_tc*> CellulesSansTete(const CElementW_tr* ligne) {
    std::vector<const CElementW_tc*> cellules;
    if (ligne) std::ranges::copy_if(CellulesDe(*ligne), std::back_inserter(cellules), &CElementW_tc::bFusionSansTete);
    return cellules;
}

/// Makes each of these cells begin a merge. With none above it to continue, it would be hidden and could not be edited.
void RouvreFusions(CElementW_tbl& tableau, std::span<CElementW_tc* const> cellules, CJournalEdition& journal) {
    if (cellules.empty()) return;
    for (CElementW_tc* cellule : cellules) {
        journal.Ajoute(*cellule, [](CElementW_tc& cible) { SetFusion(cible, EFusion::Suite); });
        SetFusion(*cellule, EFusion::Debut);
    }
    PlaceDeNouveau(journal, tableau);
}

/// The cells of a table that a merge covers, each with the cell that starts that merge, sorted by the covered cell.
using TetesFusions = std::vector<std::pair<const CElementW_tc*, const CElementW_tc*>>;

TetesFusions TetesDesFusions(const CElementW_tbl& tableau) {
    TetesFusions tetes;
    std::unordered_map<int64_t, const CElementW_tc*> ouvertes;
    for (const CElementW_tr* ligne : tableau.Lignes()) {
        std::unordered_map<int64_t, const CElementW_tc*> suivantes;
        for (const CElementW_tc* cellule : ligne->Cellules()) {
            const int64_t colonne = cellule->place.colonne;
            if (cellule->eGetFusionVerticale() == EFusion::Debut) {
                suivantes[colonne] = cellule;
            } else if (const auto tete = ouvertes.find(colonne);
                       cellule->bProlongeUneFusion() && tete != ouvertes.end()) {
                suivantes.insert(*tete);
                tetes.emplace_back(cellule, tete->second);
            }
        }
        ouvertes = std::move(suivantes);
    }
    std::ranges::sort(tetes);
    return tetes;
}

/// The cell that started the merge that covered a cell before an edit, as `avant` holds it; null for one not covered.
const CElementW_tc* pclTeteAvant(const TetesFusions& avant, const CElementW_tc* cellule) {
    const auto trouvee = std::ranges::lower_bound(avant, cellule, {}, &TetesFusions::value_type::first);
    return trouvee != avant.end() && trouvee->first == cellule ? trouvee->second : nullptr;
}

/// Of the cells that a merge covered before a column edit, as `avant` holds them, those that the edit has left
/// continuing no merge, or another than theirs, as a cell that the column narrowed comes under the next one's: when
/// the cell above them at their column is not such a cell of the same merge too, they begin one, and those below
/// continue the first of them. A cell above that went on with no merge before the edit already was a cell of its own,
/// and starts nothing.
std::vector<CElementW_tc*> FusionsSansTete(const CElementW_tbl& tableau, const TetesFusions& avant) {
    const TetesFusions apres = TetesDesFusions(tableau);
    const auto pclOrpheline = [&](const CElementW_tc* cellule) -> const CElementW_tc* {
        const CElementW_tc* tete = cellule ? pclTeteAvant(avant, cellule) : nullptr;
        return tete && pclTeteAvant(apres, cellule) != tete ? tete : nullptr;
    };
    std::vector<CElementW_tc*> orphelines;
    const CElementW_tr* dessus = nullptr;
    for (const CElementW_tr* ligne : tableau.Lignes()) {
        for (CElementW_tc* cellule : ligne->Cellules()) {
            const CElementW_tc* tete = pclOrpheline(cellule);
            if (tete && pclOrpheline(pclCelluleEnDebut(dessus, cellule->place.colonne)) != tete)
                orphelines.push_back(cellule);
        }
        dessus = ligne;
    }
    return orphelines;
}

/// The cell's own width, when it is a fixed one.
STLargeur* pclLargeurFixe(const CElementW_tc& cellule) {
    if (!cellule.proprietes || !cellule.proprietes->largeur) return nullptr;
    STLargeur& largeur = *cellule.proprietes->largeur;
    return largeur.eGetType() == ETypeLargeur::Twips ? &largeur : nullptr;
}

int32_t nSommeLargeursFixes(const CElementW_tr& ligne) {
    double somme = 0;
    for (const CElementW_tc* cellule : ligne.Cellules()) {
        if (const STLargeur* largeur = pclLargeurFixe(*cellule)) somme += largeur->nGetMicrons();
    }
    return nTronque<int32_t>(somme);
}

void CopieBordures(const CElementW_tc& modele, CElementW_tc& cellule) {
    for (const ECoteBordure cote :
         {ECoteBordure::Gauche, ECoteBordure::Haut, ECoteBordure::Droite, ECoteBordure::Bas}) {
        if (const CElementW_Bordure* bordure = modele.pclGetBordureCellule(cote)) {
            cellule.proprietes->AjouteBordure(std::make_unique<CElementW_Bordure>(*bordure));
        }
    }
}

/// The widths of the grid, which is made when missing, once the journal can put them back.
std::vector<CLongueur<uint32_t>>& GrilleAModifier(CElementW_tbl& tableau, CJournalEdition& journal) {
    CElementW_tblGrid& grille = journal.Assure(tableau, tableau.grille);
    journal.Ajoute(grille, [anciennes = grille.largeurs](CElementW_tblGrid& cible) { cible.largeurs = anciennes; });
    return grille.largeurs;
}

/// Makes a cell span one column more or less of the grid, that column's width with it when its own is a fixed one.
void ChangeEtendue(CElementW_tc& cellule, int32_t colonnes, int32_t largeur, CJournalEdition& journal) {
    CElementW_tcPr& proprietes = journal.Assure(cellule, cellule.proprietes);
    journal.Ajoute(proprietes, [ancienne = proprietes.colonnes](CElementW_tcPr& cible) {
        cible.colonnes = ancienne;
        cible.SignaleModification();
    });
    const auto etendue = static_cast<int32_t>(cellule.nGetFusionHorizontale()) + colonnes;
    proprietes.colonnes = etendue;
    proprietes.SignaleModification();
    if (STLargeur* fixe = pclLargeurFixe(cellule)) {
        journal.Ajoute(proprietes, [ancienne = *fixe](CElementW_tcPr& cible) { cible.largeur = ancienne; });
        fixe->SetMicrons(std::max(nTronque<int32_t>(int64_t{fixe->nGetMicrons()} + int64_t{colonnes} * largeur), 0));
    }
}

/// The grid columns that a row declares empty after its last cell, and where that last cell ends. The places must be
/// up to date.
struct STColonnesApres {
    size_t fin = 0;
    size_t nombre = 0;

    bool bCouvre(size_t colonne) const { return fin <= colonne && colonne < fin + nombre; }
};

STColonnesApres ColonnesApres(const CElementW_tr& ligne) {
    STColonnesApres apres{ligne.nGetColonnesAvant(), 0};
    for (const CElementW_tc* cellule : ligne.Cellules()) {
        if (cellule->place.colonne >= 0)
            apres.fin = std::max<size_t>(apres.fin, size_t(cellule->place.colonne) + cellule->nGetFusionHorizontale());
    }
    const int32_t nombre = ligne.proprietes ? ligne.proprietes->colonnesApres.value_or(0) : 0;
    apres.nombre = static_cast<size_t>(std::max(nombre, 0));
    return apres;
}

/// The count of the grid columns that a row leaves empty on one side of its cells, and the width that it gives them.
struct STCoteVide {
    std::optional<int32_t> CElementW_trPr::*colonnes;
    std::optional<STLargeur> CElementW_trPr::*largeur;
};
constexpr STCoteVide kAvant{&CElementW_trPr::colonnesAvant, &CElementW_trPr::largeurAvant};
constexpr STCoteVide kApres{&CElementW_trPr::colonnesApres, &CElementW_trPr::largeurApres};

/// Makes a row leave `nombre` columns empty on one side of its cells, one more or less than it did, so that its cells
/// stay in line with the grid. The width that the row gives those columns, when a fixed one, takes or gives up `twips`;
/// with none left to leave empty, the row has no such width either.
void ChangeColonnesVides(CElementW_tr& ligne, STCoteVide cote, size_t nombre, int64_t twips, CJournalEdition& journal) {
    CElementW_trPr& proprietes = journal.Assure(ligne, ligne.proprietes);
    journal.Ajoute(proprietes, [cote, ancien = proprietes.*cote.colonnes,
                                ancienne = proprietes.*cote.largeur](CElementW_trPr& cible) {
        cible.*cote.colonnes = ancien;
        cible.*cote.largeur = ancienne;
        cible.SignaleModification();
    });
    proprietes.*cote.colonnes = nombre > 0 ? std::optional(static_cast<int32_t>(nombre)) : std::nullopt;
    std::optional<STLargeur>& largeur = proprietes.*cote.largeur;
    if (nombre == 0) {
        largeur.reset();
    } else if (largeur && largeur->eGetType() == ETypeLargeur::Twips) {
        ChangeLongueur(largeur->valeur.nombre, nTronque<int32_t>(std::max<int64_t>(largeur->valeur.nombre + twips, 0)));
    }
    proprietes.SignaleModification();
}

/// A cell that spans the place of the new column from a column before it spans the new one too, and a row that leaves
/// the columns about that place empty leaves the new one empty as well, giving it `part`, the width that a cell of its
/// own would have kept there; any other row gets a cell of its own there.
void InsereCellule(CElementW_tr& ligne, size_t modele, size_t position, int32_t largeur, int32_t part,
                   CJournalEdition& journal) {
    // Before the first cell, the new column would otherwise give the row a cell at its end, under another column.
    if (const size_t avant = ligne.nGetColonnesAvant(); position < avant)
        return ChangeColonnesVides(ligne, kAvant, avant + 1, nMicronsVersTwips(part), journal);
    CElementW_tc* suivante = ligne.pclGetCelluleEnColonne(position);
    if (suivante && static_cast<uint64_t>(suivante->place.colonne) < position)
        return ChangeEtendue(*suivante, 1, largeur, journal);
    // A cell added last would stand under the first empty column, out of line with the new one.
    if (const STColonnesApres apres = ColonnesApres(ligne);
        !suivante && apres.nombre > 0 && position > apres.fin && position <= apres.fin + apres.nombre)
        return ChangeColonnesVides(ligne, kApres, apres.nombre + 1, nMicronsVersTwips(part), journal);
    auto cellule = pclNouvelleCellule(largeur);
    if (const CElementW_tc* celluleModele = ligne.pclGetCelluleEnColonne(modele))
        CopieBordures(*celluleModele, *cellule);
    journal.Insere(suivante ? STPlace::De(*suivante) : STPlace::EnFin(ligne), std::move(cellule));
}

/// The fixed width that a row gives the columns that it leaves empty on one side of its cells, when it leaves any
/// there. The places must be up to date.
STLargeur* pclLargeurVideFixe(const CElementW_tr& ligne, STCoteVide cote) {
    if (!ligne.proprietes) return nullptr;
    const size_t nombre = cote.colonnes == kAvant.colonnes ? ligne.nGetColonnesAvant() : ColonnesApres(ligne).nombre;
    std::optional<STLargeur>& largeur = (*ligne.proprietes).*cote.largeur;
    return nombre > 0 && largeur && largeur->eGetType() == ETypeLargeur::Twips ? &*largeur : nullptr;
}

/// The fixed width of a row whose cells have one: theirs, and what it gives the columns that it leaves empty about
/// them. A row of cells of no fixed width has none to keep, whatever it gives those columns.
int32_t nSommeLargeursFixesLigne(const CElementW_tr& ligne) {
    double somme = nSommeLargeursFixes(ligne);
    if (somme == 0) return 0;
    for (const STCoteVide cote : {kAvant, kApres}) {
        if (const STLargeur* largeur = pclLargeurVideFixe(ligne, cote)) somme += largeur->nGetMicrons();
    }
    return nTronque<int32_t>(somme);
}

/// Takes from each fixed width the share that `ajout` has in `total`.
void ReduitCellules(const CElementW_tr& ligne, int32_t ajout, int32_t total, CJournalEdition& journal) {
    for (CElementW_tc* cellule : ligne.Cellules()) {
        STLargeur* largeur = pclLargeurFixe(*cellule);
        if (!largeur) continue;
        journal.Ajoute(*cellule->proprietes,
                       [ancienne = *largeur](CElementW_tcPr& cible) { cible.largeur = ancienne; });
        const int32_t microns = largeur->nGetMicrons();
        largeur->SetMicrons(microns - MulDiv(microns, ajout, total));
    }
}

/// Takes from the fixed widths that a row gives the columns that it leaves empty the share that `ajout` has in
/// `total`, as from its cells': without it, a row that leaves columns empty would come out wider than the others.
/// Before the new column joins them, which adds its own share.
void ReduitColonnesVides(const CElementW_tr& ligne, int32_t ajout, int32_t total, CJournalEdition& journal) {
    for (const STCoteVide cote : {kAvant, kApres}) {
        STLargeur* largeur = pclLargeurVideFixe(ligne, cote);
        if (!largeur) continue;
        journal.Ajoute(*ligne.proprietes,
                       [cote, ancienne = *largeur](CElementW_trPr& cible) { cible.*cote.largeur = ancienne; });
        const int32_t microns = largeur->nGetMicrons();
        largeur->SetMicrons(microns - MulDiv(microns, ajout, total));
    }
}

/// Whether a column edit at `position` would give a row more columns to leave empty before or after its cells than it
/// holds, or a cell more columns to span, or write over the count of a row or the span of a cell whose file gives more:
/// each reads that as fewer, and so has the cells after it under other columns than the file's, which the edit would
/// take or move. The places must be up to date.
bool bColonnesDebordent(const CElementW_tbl& tableau, size_t position, bool bInsertion) {
    constexpr auto kAvantMax = static_cast<int32_t>(CElementW_tr::kColonnesAvantMax);
    constexpr int32_t kEtendueMax = CElementW_tc::kColonnesMax;
    const auto bCelluleDeborde = [=](const CElementW_tc* cellule) {
        const CElementW_tcPr* source = pclChercheProprietesCellule(*cellule, &CElementW_tcPr::colonnes);
        const int32_t etendue = source ? *source->colonnes : 1;
        const auto debut = static_cast<uint64_t>(cellule->place.colonne);
        return etendue > kEtendueMax || (bInsertion && etendue == kEtendueMax && cellule->place.colonne >= 0 &&
                                         debut < position && position < debut + kEtendueMax);
    };
    return std::ranges::any_of(tableau.Lignes(), [=](const CElementW_tr* ligne) {
        const int32_t avant = ligne->proprietes ? ligne->proprietes->colonnesAvant.value_or(0) : 0;
        const STColonnesApres apres = ColonnesApres(*ligne);
        return avant > kAvantMax || (bInsertion && avant == kAvantMax && position < CElementW_tr::kColonnesAvantMax) ||
               (bInsertion && apres.nombre == INT32_MAX && position > apres.fin) ||
               std::ranges::any_of(ligne->Cellules(), bCelluleDeborde);
    });
}

constexpr size_t nPrecedent(size_t position) {
    return position == 0 ? 0 : position - 1;
}

}  // namespace

std::unique_ptr<CElementW_tbl> CreeTableau(CElementOOXML& parent, size_t nColonnes, size_t nLignes) {
    auto tableau = parent.pclCree<CElementW_tbl>();
    tableau->Assure(tableau->grille).largeurs.assign(nColonnes, nMicronsVersTwips(kLargeurNouvelleColonne));
    for (size_t i = 0; i < nLignes; ++i) tableau->AjouteEnFin(pclNouvelleLigne(nColonnes));
    CalculeFormatsConditionnelsTableau(*tableau);
    return tableau;
}

STEdition<CElementW_tr> CElementW_tbl::pclAjouteLigne() {
    return InsereLigne(*this, kFin, pclNouvelleLigne(std::max<size_t>(nGetNbColonnesGrille(), 1)));
}

STEdition<CElementW_tr> CElementW_tbl::pclInsereLigneCopie(size_t modele, size_t position) {
    const CElementW_tr* ligneModele = pclGetLigne(modele);
    if (!ligneModele) return {};
    const CElementW_tr* dessus = position > 0 ? pclGetLigne(std::min(position, m_nLignes) - 1) : nullptr;
    const CElementW_tr* dessous = pclGetLigne(position);
    // A copy of the row above the place goes right below that row, as any other goes right above the row below: rows
    // that a content control holds between the two would otherwise come between the copy and its model.
    const bool bSousSonModele = dessus == ligneModele && position <= m_nLignes;
    const size_t indice = bSousSonModele ? nIndiceElementTableau(dessus) + 1 : nIndiceElementTableau(dessous);
    // The copy's neighbours, which may be rows that a content control holds, as at the end of the table.
    const STVoisines voisines = bSousSonModele ? STVoisines{dessus, VoisinesDe(*this, dessus, true).dessous}
                                               : VoisinesDe(*this, dessous, false);
    // A cell that continues no merge is a cell of its own, and so is its copy: the insertion leaves both continuing.
    // Only those whose merge it cuts begin one.
    std::vector<const CElementW_tc*> sansTete = CellulesSansTete(voisines.dessous);
    const std::vector<CElementW_tc*> modeles = CellulesDe(*ligneModele);
    std::unique_ptr<CElementW_tr> copie = pclImiteLigne(*ligneModele);
    ProlongeFusions(*this, modeles, *copie, voisines);
    CJournalEdition journal;
    const auto [insertion, ligne] = InsereLigne(*this, indice, std::move(copie));
    journal.Ajoute(insertion);
    const std::vector<CElementW_tc*> copies = ligne->Cellules();
    for (size_t i = 0; i < copies.size() && i < modeles.size(); ++i) {
        if (modeles[i]->bFusionSansTete()) sansTete.push_back(copies[i]);
    }
    const auto Raccorde = [&](const CElementW_tr* haut, const CElementW_tr* bas) {
        const auto bRompue = [&](int64_t colonne) { return !bPorteUneFusion(pclCelluleEnDebut(haut, colonne)); };
        std::vector<CElementW_tc*> rompues = FusionsRompues(bas, bRompue);
        std::erase_if(rompues, [&](const CElementW_tc* cellule) { return std::ranges::count(sansTete, cellule) > 0; });
        RouvreFusions(*this, rompues, journal);
    };
    Raccorde(voisines.dessus, ligne);
    Raccorde(ligne, voisines.dessous);
    return journal.Resultat(*ligne);
}

STEdition<CElementW_tr> CElementW_tbl::pclInsereLigne(size_t position) {
    return pclInsereLigneCopie(nPrecedent(position), position);
}

Ref<IRestauration> CElementW_tbl::pclSupprimeLigne(size_t position) {
    CElementW_tr* ligne = pclGetLigne(position);
    if (!ligne) return nullptr;
    const size_t indice = nIndiceElementTableau(ligne);
    // The row below may be one that a content control holds.
    const std::vector<CElementW_tc*> orphelines =
        FusionsRompues(VoisinesDe(*this, ligne, true).dessous,
                       [&](int64_t colonne) { return eFusionEnColonne(ligne, colonne) == EFusion::Debut; });

    CJournalEdition journal;
    const auto retiree = std::make_shared<std::unique_ptr<CElementW_tr>>();
    journal.Ajoute(*this, [indice, retiree](CElementW_tbl& cible) {
        if (!*retiree) return;
        cible.PrevoitEnfants(1);
        cible.InsereElementTableau(indice, std::move(*retiree));
    });
    // The row goes into the record before the rows are placed anew, so that running out of memory there loses no row.
    *retiree = Transtype<CElementW_tr>(ligne->pclDetache());
    PlaceDeNouveau(journal, *this, [&](CPlacesAnterieures& anterieures) {
        MetAJourFormatsApresRetrait(*this, **retiree, &anterieures);
    });
    RouvreFusions(*this, orphelines, journal);
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_tbl::pclInsereColonneCopie(size_t modele, size_t position) {
    modele = std::min(modele, nPrecedent(nGetNbColonnesGrille()));
    const int32_t largeur = nGetLargeurColonne(modele) > 0 ? nGetLargeurColonne(modele) : kLargeurNouvelleColonne;
    const int32_t total = m_nLignes > 0 ? nSommeLargeursFixesLigne(*pclGetLigne(0)) : 0;
    // Past the grid's end, the column is its last one, and each row's cells take it there.
    if (nGetNbColonnesGrille() > 0) position = std::min(position, nGetNbColonnesGrille());
    if (bColonnesDebordent(*this, position, true)) return nullptr;

    CJournalEdition journal;
    std::vector<CLongueur<uint32_t>>& largeurs = GrilleAModifier(*this, journal);
    largeurs.insert(largeurs.begin() + std::min(position, largeurs.size()), nMicronsVersTwips(largeur));
    // Without a fixed total to keep, the new cell would be left no width at all.
    const int32_t agrandi = total > 0 ? nTronque<int32_t>(static_cast<double>(total) + largeur) : 0;
    const int32_t part = agrandi > 0 ? largeur - MulDiv(largeur, largeur, agrandi) : largeur;
    for (CElementW_tr* ligne : Lignes()) {
        if (agrandi > 0) ReduitColonnesVides(*ligne, largeur, agrandi, journal);
        InsereCellule(*ligne, modele, position, largeur, part, journal);
        if (agrandi > 0) ReduitCellules(*ligne, largeur, agrandi, journal);
    }
    PlaceDeNouveau(journal, *this);
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_tbl::pclInsereColonne(size_t position) {
    return pclInsereColonneCopie(nPrecedent(position), position);
}

Ref<IRestauration> CElementW_tbl::pclSupprimeColonne(size_t position) {
    if (position >= nGetNbColonnesGrille() || bColonnesDebordent(*this, position, false)) return nullptr;
    const int32_t largeur = nGetLargeurColonne(position);
    const TetesFusions tetes = TetesDesFusions(*this);
    CJournalEdition journal;
    std::vector<CLongueur<uint32_t>>& largeurs = GrilleAModifier(*this, journal);
    const int64_t twips = largeurs[position];
    largeurs.erase(largeurs.begin() + position);
    for (CElementW_tr* ligne : Lignes()) {
        CElementW_tc* cellule = ligne->pclGetCelluleEnColonne(position);
        if (!cellule) {
            // The column is one that the row leaves empty before or after its cells: it leaves one fewer.
            if (const size_t avant = ligne->nGetColonnesAvant(); position < avant) {
                ChangeColonnesVides(*ligne, kAvant, avant - 1, -twips, journal);
            } else if (const STColonnesApres apres = ColonnesApres(*ligne); apres.bCouvre(position)) {
                ChangeColonnesVides(*ligne, kApres, apres.nombre - 1, -twips, journal);
            }
            continue;
        }
        // A cell that spans other columns too stays, one column narrower: it holds their text as well.
        if (cellule->nGetFusionHorizontale() > 1) {
            ChangeEtendue(*cellule, -1, largeur, journal);
        } else {
            journal.Retire(*cellule);
        }
    }
    PlaceDeNouveau(journal, *this);
    // A cell whose merge started in the column that went, or in a cell that the column narrowed out of line with it.
    RouvreFusions(*this, FusionsSansTete(*this, tetes), journal);
    return journal.pclRestauration();
}

}  // namespace zo
