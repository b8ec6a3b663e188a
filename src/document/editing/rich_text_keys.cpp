// document/editing/rich_text_keys.cpp: turns typing, Backspace, Delete and Tab into the edit that the caret calls for.
#include "document/document.h"
#include "document/editing/paragraph_commands.h"
#include "document/editing/rich_text.h"
#include "document/tables/table_commands.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/properties/numbering_reference.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// The first link among the children of `parent`, the first of which starts at `debut`, or among theirs, whose span,
/// end mark included, is accepted. A smart tag, a content control or custom XML holds its links as the paragraph does,
/// and takes no position of its own; a run holds none, and a branch of an alternate content starts where the others do.
template <class Critere>
std::optional<STEtendue> LienParmi(const CElementOOXML& parent, uint32_t debut, const Critere& bAccepte) {
    for (const ElementPossede& enfant : parent.Enfants()) {
        const STEtendue place = STEtendue::De(debut, enfant->nGetLongueur());
        if (enfant->pclEn<CElementW_hyperlink>()) {
            if (bAccepte(place)) return place;
        } else if (!enfant->pclEn<CElementW_r>() && !enfant->pclEn<CElementMc_AlternateContent>()) {
            if (const std::optional<STEtendue> lien = LienParmi(*enfant, debut, bAccepte)) return lien;
        }
        debut = place.fin;
    }
    return std::nullopt;
}

/// What is around a caret, or the start of a selection of one character.
struct STContexteCurseur : STPositionParagraphe {
    uint32_t position = 0;
    bool bCurseur = false;

    bool bAuDebut() const { return position == etendue.debut; }
    bool bAvantEtiquette() const { return bAuDebut() && paragraphe->bEstNumerote(); }
    bool bApresEtiquette() const { return bCurseur && position == etendue.debut + 1 && paragraphe->bEstNumerote(); }
    bool bEnRetrait() const {
        return paragraphe->nGetRetraitGauche() > 0 || paragraphe->nGetRetraitPremiereLigne() != 0;
    }

    /// The first link of the paragraph, at any depth, whose span, end mark included, is accepted.
    template <class Critere>
    std::optional<STEtendue> Lien(Critere bAccepte) const {
        return LienParmi(*paragraphe, etendue.debut + paragraphe->bEstNumerote(), bAccepte);
    }
    /// The end mark shows nothing, so the caret may be on either side of it.
    std::optional<STEtendue> LienAvant() const {
        return Lien([&](STEtendue lien) { return lien.debut < position && lien.fin - position <= 1; });
    }
    std::optional<STEtendue> LienApres() const {
        return Lien([&](STEtendue lien) { return lien.debut == position; });
    }
};

std::optional<STContexteCurseur> ContexteDuCurseur(IDocument& histoire) {
    const CSuiviSelection& selection = *histoire.pclGetSuiviSelection();
    bool bCurseur = false;
    const auto paragraphe =
        selection.bEstVide(bCurseur) ? ChercheParagraphe(histoire.pclGetRacine(), selection.nGetDebut()) : std::nullopt;
    if (!paragraphe) return std::nullopt;
    return STContexteCurseur{*paragraphe, selection.nGetDebut(), bCurseur};
}

void Selectionne(IDocument& histoire, STEtendue etendue) {
    histoire.pclGetSuiviSelection()->SetPlage(etendue.debut, static_cast<int32_t>(etendue.nLongueur()));
}

bool bEstTabulation(IDocument& histoire, uint32_t position) {
    return std::ranges::any_of(RecupereElementsPlage(histoire.pclGetRacine(), position, 1), [](const auto& segment) {
        const INoeudTexte* texte = segment.format.element ? segment.format.element->pclEnTexte() : nullptr;
        return texte && texte->nGetGenreTexte() == EGenreTexte::Tabulation;
    });
}

/// Whether the list of a numbered paragraph has a level below the paragraph's: past the last level that it defines,
/// the paragraph would leave the list, where Tab is to take it one level in.
bool bAUnNiveauPlusBas(const CElementW_p& paragraphe) {
    const IReferenceNumerotation* reference = paragraphe.piGetNumerotation();
    const std::optional<int32_t> id = reference ? reference->nGetIdNumerotation() : std::nullopt;
    const CPartieDocx_numbering* listes = id ? pclNumerotationsDe(paragraphe) : nullptr;
    const CElementW_num* liste = listes ? listes->pclChercheNum(*id) : nullptr;
    const int32_t niveau = reference ? reference->nGetNiveau() : 0;
    return liste && niveau >= 0 && niveau < INT32_MAX && liste->pclGetNiveauNum(niveau + 1);
}

/// After the table's last cell comes a new row.
void VaALaCelluleSuivante(IDocument& histoire, const STPositionCellule& place) {
    if (place.etendueCellule.fin == place.etendueTableau.fin) bAjouteLigne(histoire, *place.tableau);
    histoire.pclGetSuiviSelection()->Place(place.etendueCellule.fin);
}

}  // namespace

void CTexteRiche::SaisitTexte(std::u16string_view texte) {
    if (!m_piHistoire) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    CSuiviSelection& selection = *m_piHistoire->pclGetSuiviSelection();
    if (selection.nGetDebut() == kSansPosition) return;
    // What a content control holds is text like the rest, counted in every position: keys go into it, and a
    // selection typed over loses the part of it that lies in one, as it would to Delete.
    const auto insere = Remplace(texte, selection.nGetDebut(), selection.nGetEtendue(), 0);
    if (insere && !texte.empty()) selection.Place(insere->fin);
}

void CTexteRiche::EffaceSelection(int32_t nombre, uint32_t options) {
    CSuiviSelection& selection = *m_piHistoire->pclGetSuiviSelection();
    if (selection.nGetDebut() == kSansPosition) return;
    const int32_t longueur = selection.nGetEtendue() != 0 ? selection.nGetEtendue() : nombre;
    const STEtendue etendue = STEtendue::De(selection.nGetDebut(), longueur);
    if (etendue.bVide()) return;
    Remplace({}, etendue.debut, static_cast<int32_t>(etendue.nLongueur()), options);
    if (longueur < 0) selection.Replie();
}

void CTexteRiche::EffaceArriere(int32_t nombre) {
    if (!m_piHistoire) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const auto ici = ContexteDuCurseur(*m_piHistoire);
    if (const auto lien = ici ? ici->LienAvant() : std::nullopt) {
        Selectionne(*m_piHistoire, *lien);
    } else if (ici && (ici->bAvantEtiquette() || ici->bApresEtiquette())) {
        bEnregistreAction(pclCommandeDecaleNiveau(*m_piHistoire, *ici->paragraphe, -1));
    } else if (ici && ici->bAuDebut() && ici->bEnRetrait()) {
        bEnregistre<CCommandeRetraitZero>(*m_piHistoire, ici->position);
    } else {
        EffaceSelection(-std::max(nombre, -INT32_MAX), kPlageChampParSaFin);
    }
}

void CTexteRiche::EffaceAvant(int32_t nombre) {
    if (!m_piHistoire) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const auto ici = ContexteDuCurseur(*m_piHistoire);
    if (const auto lien = ici && ici->bCurseur ? ici->LienApres() : std::nullopt) {
        Selectionne(*m_piHistoire, *lien);
    } else {
        EffaceSelection(nombre, kPlageChampParSonDebut);
    }
}

void CTexteRiche::Tabulation(int32_t nombre) {
    if (!m_piHistoire) return;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const auto ici = ContexteDuCurseur(*m_piHistoire);
    if (ici && (ici->bAvantEtiquette() || (ici->bApresEtiquette() && !bEstTabulation(*m_piHistoire, ici->position)))) {
        // At the last level of its list, the item stays where it is.
        if (bAUnNiveauPlusBas(*ici->paragraphe))
            bEnregistreAction(pclCommandeDecaleNiveau(*m_piHistoire, *ici->paragraphe, 1));
    } else if (ici && ici->cellule && !ici->paragraphe->bEstNumerote() && !ici->LienAvant()) {
        VaALaCelluleSuivante(*m_piHistoire, *ici->cellule);
    } else if (nombre > 0) {
        // No tab at all types nothing, rather than an empty text that would take the place of the selection.
        SaisitTexte(std::u16string(nombre, u'\t'));
    }
}

}  // namespace zo
