// document/editing/steps/range_removal.cpp: bookmarks first, then the pieces, then the paragraph marks.
#include "document/editing/steps/range_removal.h"

#include <ranges>
#include <unordered_map>

#include "document/editing/element_removal.h"
#include "document/editing/steps/insertion_point.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/field_deletion.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/tables/cell.h"
#include "platform/unicode.h"

namespace zo {
namespace {

/// The two texts that meet at a position where one ends with a high half and the other, in another run, starts with a
/// low half: what a removal between them leaves.
std::optional<std::pair<CElementW_t*, CElementW_t*>> MoitiesSeparees(const CRacineHistoire& racine, uint32_t position,
                                                                     uint32_t options) {
    CElementW_t *haut = nullptr, *bas = nullptr;
    for (const STSegmentTexte& segment : RecupereElementsPlage(racine, position, 0, options)) {
        auto* element =
            segment.format.element ? segment.format.element->pclGetElement()->pclEn<CElementW_t>() : nullptr;
        if (!element || !bEstDansSonParagraphe(segment)) continue;
        const std::u16string_view sien = element->GetTexte().Vue();
        if (sien.empty()) continue;
        if (segment.decalage == sien.size() && bEstSubstitutHaut(sien.back())) haut = element;
        if (segment.decalage == 0 && bEstSubstitutBas(sien.front())) bas = element;
    }
    if (!haut || !bas || haut == bas) return std::nullopt;
    return std::pair(haut, bas);
}

/// A bookmark that marks a place at an edge of the range, both its marks there, marks a place that the removal keeps:
/// a user's mark does not go with the character beside it. Inside the range, the place goes and the bookmark with it.
void SupprimeSignetsEntiers(CJournalEdition& journal, std::span<const STSegmentTexte> segments, STEtendue etendue) {
    struct STDebut {
        ISignetTexte* marque;
        uint32_t position;
    };
    std::unordered_map<int32_t, STDebut> debuts;
    const auto note = [&](const STFormatSegment& piece, const auto& soiMeme) -> void {
        // The marks that a folded link or simple field holds are the range's, as they would be had it not folded.
        if (piece.element &&
            (piece.element->pclEnHyperlien() || piece.element->pclGetElement()->pclEn<CElementW_fldSimple>())) {
            for (const STFormatSegment& dedans : piece.contenu) soiMeme(dedans, soiMeme);
            return;
        }
        ISignetTexte* marque = piece.element ? piece.element->pclEnSignet() : nullptr;
        if (!marque) return;
        const uint32_t position = piece.debut;
        if (marque->pclEnDebutSignet()) {
            debuts[marque->id] = {marque, position};
        } else if (const auto debut = debuts.extract(marque->id)) {
            const bool bAuBord =
                position == debut.mapped().position && (position == etendue.debut || position == etendue.fin);
            if (bAuBord) return;
            journal.Retire(*debut.mapped().marque);
            journal.Retire(*marque);
        }
    };
    for (const STSegmentTexte& segment : segments) note(segment.format, note);
}

/// The runs and the marks of ranges (bookmarks, comments, permissions, proofing errors) that an element holds, at any
/// depth through what holds runs and `bEntre` accepts, in their order.
template <class Critere>
void AjouteRunsEtSignets(const CElementOOXML& conteneur, std::vector<CElementOOXML*>& elements, const Critere& bEntre) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (enfant->pclEn<CElementW_r>() || bEstMarquePlage(*enfant)) {
            elements.push_back(enfant.get());
        } else if (bEnglobeDesRuns(*enfant) && bEntre(*enfant)) {
            AjouteRunsEtSignets(*enfant, elements, bEntre);
        }
    }
}

template <class Critere>
std::vector<CElementOOXML*> RunsEtSignets(const CElementOOXML& conteneur, const Critere& bEntre) {
    std::vector<CElementOOXML*> elements;
    AjouteRunsEtSignets(conteneur, elements, bEntre);
    return elements;
}

/// The simple fields that a link holds, through what holds runs, and none that another of them holds.
void AjouteChampsSimples(const CElementOOXML& conteneur, std::vector<CElementOOXML*>& champs) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (enfant->pclEn<CElementW_fldSimple>()) {
            champs.push_back(enfant.get());
        } else if (bEnglobeDesRuns(*enfant)) {
            AjouteChampsSimples(*enfant, champs);
        }
    }
}

/// The marks of ranges that a link or a simple field going whole holds, through what `bEntre` accepts, move before it.
template <class Critere>
void GardeMarquesAvant(CJournalEdition& journal, CElementOOXML& conteneur, const Critere& bEntre) {
    for (CElementOOXML* element : RunsEtSignets(conteneur, bEntre)) {
        if (bEstMarquePlage(*element)) journal.Deplace(*element, STPlace::ACote(conteneur, EVoisinage::Avant));
    }
}

/// A link that lies whole in the range goes as one node, but the marks of bookmarks that it holds, which the range does
/// not take whole, stay before it, as do those of comments' ranges and permissions, which the removal of text never
/// takes, wherever they stand. Of a simple field that it holds, only the marks that reach out of the field stay, unless
/// the removal keeps bookmarks: then every mark stays, as it does out of a complex field.
void GardeSignetsDuLien(CJournalEdition& journal, CElementOOXML& lien, bool bGardeSignets) {
    if (bGardeSignets) {
        GardeMarquesAvant(journal, lien, [](const CElementOOXML&) { return true; });
        return;
    }
    std::vector<CElementOOXML*> champs;
    AjouteChampsSimples(lien, champs);
    for (CElementOOXML* champ : champs) GardeLesSignetsQuiSortent(journal, *champ);
    GardeMarquesAvant(journal, lien, [](const CElementOOXML& enfant) { return !enfant.pclEn<CElementW_fldSimple>(); });
}

/// The paragraphs that a field deletion joined to others, and where their content and their marks went.
using Jonctions = std::unordered_map<const CElementW_p*, CElementW_p*>;

CElementW_p* pclOuEstAlle(const Jonctions& jonctions, CElementW_p* paragraphe) {
    for (auto trouve = jonctions.find(paragraphe); trouve != jonctions.end(); trouve = jonctions.find(paragraphe)) {
        paragraphe = trouve->second;
    }
    return paragraphe;
}

/// `bPremier`: the range starts with the piece. `bGardeSignets`: the removal leaves every mark of a range.
void SupprimePiece(CJournalEdition& journal, const STSegmentTexte& segment, bool bPremier, bool bGardeLeRun,
                   bool bGardeSignets, Jonctions& jonctions) {
    INoeudDocument& noeud = *segment.format.element;
    auto* texte = noeud.pclGetElement()->pclEn<CElementW_t>();
    if (texte && (bGardeLeRun || segment.longueur < texte->nGetLongueur())) {
        RemplaceCaracteres(journal, *texte, segment.decalage, segment.longueur, {});
    } else if (ICaractereChamp* caractere = noeud.pclEnCaractereChamp()) {
        // A field goes whole, but the mark that follows it is not its own: unless the range takes that mark too, a
        // paragraph stays in its place, even emptied, and the new text goes there. The marks inside it go with it.
        const STJonctionChamp jonction = SupprimeChamp(journal, *caractere, {EParagrapheDeFin::Garde, bPremier});
        if (jonction.absorbe) jonctions[jonction.absorbe] = jonction.dans;
    } else {
        CElementOOXML& element = *noeud.pclGetElement();
        if (noeud.pclEnHyperlien()) {
            GardeSignetsDuLien(journal, element, bGardeSignets);
        } else if (element.pclEn<CElementW_fldSimple>() && bGardeSignets) {
            GardeMarquesAvant(journal, element, [](const CElementOOXML&) { return true; });
        } else if (element.pclEn<CElementW_fldSimple>()) {
            // A simple field takes with it, as it does its result, the marks of the ranges that it holds whole; one
            // whose other mark is outside it stays where the field stood, or its range would be left with one end.
            GardeLesSignetsQuiSortent(journal, element);
        }
        journal.Ajoute(pclSupprimeNoeud(noeud));
    }
}

bool bPorteUnMorceauDeChamp(const CElementOOXML& enfant) {
    return std::ranges::any_of(enfant.Enfants(), [](const ElementPossede& contenu) {
        return contenu->pclEn<CElementW_fldChar>() || contenu->pclEn<CElementW_instrText>();
    });
}

/// Whether a field begins, turns to its result or ends among these runs of a paragraph, which do not hold all of it.
bool bCoupeUnChamp(std::span<CElementOOXML* const> contenu) {
    int32_t ouverts = 0;
    for (const CElementOOXML* element : contenu) {
        const auto* run = element->pclEn<CElementW_r>();
        if (!run) continue;
        for (const CElementW_fldChar* caractere : run->ListeEnfantsParType<CElementW_fldChar>()) {
            if (caractere->genre == EGenreCaractereChamp::Debut) ++ouverts;
            if (ouverts == 0) return true;
            if (caractere->genre == EGenreCaractereChamp::Fin) --ouverts;
        }
    }
    return ouverts != 0;
}

/// The marks of ranges that the removal leaves, those of comments and permissions among them, and what pairs with
/// something outside the range move to the paragraph that follows in the story, which may be in a table: past it, a
/// mark could land after its counterpart in the table. What a link, a simple field, a wrapper or a
/// content control of the paragraph holds of such moves as well, out of it. The last of a container stays.
void SupprimeParagrapheCouvert(CJournalEdition& journal, CElementW_p& paragraphe) {
    if (!pclParagrapheVoisin(paragraphe, EVoisinage::Apres)) return;
    CElementW_p* suivant = pclParagrapheVoisinDansHistoire(paragraphe, EVoisinage::Apres);
    const std::vector<CElementOOXML*> contenu = RunsEtSignets(paragraphe, [](const CElementOOXML&) { return true; });
    const bool bChampCoupe = bCoupeUnChamp(contenu);
    for (CElementOOXML* element : contenu | std::views::reverse) {
        if (bEstMarquePlage(*element) || (bChampCoupe && bPorteUnMorceauDeChamp(*element))) {
            journal.Deplace(*element, {suivant, 0});
        }
    }
    journal.Ajoute(pclSupprimeBloc(paragraphe));
}

/// Whether the paragraph whose mark starts the range keeps its own properties, rather than take the next one's.
bool bPremierGardeSonFormat(const STSegmentTexte& marque, const STSuppression& suppression) {
    return marque.debutParagraphe < suppression.etendue.debut + suppression.longueurRemplacement ||
           suppression.etendue.fin <= marque.finParagraphe;
}

/// Whether the join moved text over a table, or into one: the first paragraph into the cell of the next, or the rest of
/// the last before the table that stood between them. `tete` is the paragraph that stays before the range.
bool bJoinsLesBouts(CJournalEdition& journal, CElementW_p& tete, const STSegmentTexte& premier,
                    const STSegmentTexte& dernier, const STSuppression& suppression, const Jonctions& jonctions) {
    CElementW_p& queue = *pclOuEstAlle(jonctions, dernier.paragraphe);
    const bool bFinitParUneMarque = !dernier.format.element;
    // Removing a field that spans paragraphs may have taken either.
    if (!tete.bEstAttache() || !queue.bEstAttache()) return false;
    const CElementOOXML* conteneur = tete.pclGetParent();

    if (&tete == &queue) {
        const bool bGarde = &premier == &dernier && bPremierGardeSonFormat(premier, suppression);
        if (bFinitParUneMarque) journal.Ajoute(pclFusionneParagrapheSuivant(tete, bGarde));
    } else if (tete.pclGetParagrapheSuivant() == &queue) {
        const bool bGarde =
            !queue.proprietes && (premier.format.element || bPremierGardeSonFormat(premier, suppression));
        journal.Ajoute(pclFusionneParagrapheSuivant(tete, bGarde));
        if (bFinitParUneMarque) journal.Ajoute(pclFusionneParagrapheSuivant(tete, false));
    } else if (bFinitParUneMarque) {
        SupprimeParagrapheCouvert(journal, queue);
    } else if (premier.cellule != dernier.cellule) {
        // A range that reaches into a table, out of it or from one cell to another takes the text of each cell that
        // it covers and leaves the cells as they were: the rest of a cell's text stays in its cell.
    } else if (queue.pclGetParent() != tete.pclGetParent() || pclParagrapheVoisin(queue, EVoisinage::Apres)) {
        // Otherwise a table would be left to end their container. The text that follows moves back over what stands
        // between them, and so do the marks there: left behind, a start could come to follow its end.
        const std::vector<CElementOOXML*> marques = MarquesEntre(tete, queue);
        const size_t nCouture = tete.nGetNombreEnfants();
        Ref<IRestauration> jonction = tete.pclGetNoeud().pclAbsorbeParagraphe(queue);
        const bool bJoint = jonction != nullptr;
        journal.Ajoute(std::move(jonction));
        if (bJoint) {
            for (size_t i = 0; i < marques.size(); ++i) journal.Deplace(*marques[i], {&tete, nCouture + i});
        }
        return bJoint;
    }
    return tete.pclGetParent() != conteneur;
}

struct CVisiteurHistoireVide final : IVisiteurDocument {
    bool bParagrapheVu = false;

    EVisite nDebutParagraphe(IParagrapheDocument&) override {
        return std::exchange(bParagrapheVu, true) ? EVisite::Arrete : EVisite::Entre;
    }
    EVisite nTexte(INoeudTexte& texte) override { return texte.nGetLongueur() ? EVisite::Arrete : EVisite::Continue; }
    EVisite nImage(IObjetDessin&) override { return EVisite::Arrete; }
    EVisite nCaractereChamp(ICaractereChamp&) override { return EVisite::Arrete; }
    EVisite nDebutChampSimple(IChampSimple&) override { return EVisite::Arrete; }
    EVisite nInstructionChamp(IInstructionChamp&) override { return EVisite::Arrete; }
    EVisite nDebutTableau(ITableauDocument&) override { return EVisite::Arrete; }
};

}  // namespace

STEtendue SupprimeSegments(CJournalEdition& journal, std::span<const STSegmentTexte> segments,
                           const STSuppression& suppression) {
    std::vector<const STSegmentTexte*> pieces;
    for (const STSegmentTexte& segment : segments) {
        if (bEstDansSonParagraphe(segment)) pieces.push_back(&segment);
    }
    if (!suppression.bGardeSignets) SupprimeSignetsEntiers(journal, segments, suppression.etendue);
    if (pieces.empty()) return suppression.etendue;

    // A field taken whole is a piece of the paragraph where it ends, but when the range starts with it, what stays
    // before the range is the paragraph where it began, which the new text goes into: the join starts there. A field
    // that began in another cell, or out of the table where it ends, leaves each its text, as any range does.
    INoeudDocument* noeudPremier = pieces.front()->format.element;
    ICaractereChamp* champ = noeudPremier ? noeudPremier->pclEnCaractereChamp() : nullptr;
    CElementW_p* debut = champ ? champ->pclGetParagraphe() : nullptr;
    if (debut &&
        debut->pclChercheAncetre<CElementW_tc>() != pieces.front()->paragraphe->pclChercheAncetre<CElementW_tc>())
        debut = nullptr;
    bool bPremier = true;
    Jonctions jonctions;
    for (const STSegmentTexte* piece : pieces) {
        INoeudDocument* noeud = piece->format.element;
        if (noeud && noeud->pclEnSignet()) continue;
        if (noeud)
            SupprimePiece(journal, *piece, bPremier, bPremier && suppression.longueurRemplacement > 0,
                          suppression.bGardeSignets, jonctions);
        bPremier = false;
    }
    const STSegmentTexte& premier = *pieces.front();
    const STSegmentTexte& dernier = *pieces.back();
    CElementW_p* tete = pclOuEstAlle(jonctions, debut ? debut : premier.paragraphe);
    CElementW_p* queue = pclOuEstAlle(jonctions, dernier.paragraphe);
    for (const STSegmentTexte* piece : pieces | std::views::reverse) {
        CElementW_p* paragraphe = pclOuEstAlle(jonctions, piece->paragraphe);
        const bool bAuMilieu = paragraphe != tete && paragraphe != queue;
        if (bAuMilieu && !piece->format.element) SupprimeParagrapheCouvert(journal, *paragraphe);
    }
    if (!bJoinsLesBouts(journal, *tete, premier, dernier, suppression, jonctions)) return suppression.etendue;
    return {std::min(suppression.etendue.debut, premier.debutParagraphe),
            std::max(suppression.etendue.fin, dernier.finParagraphe)};
}

bool bEstHistoireVide(const CRacineHistoire& racine) {
    CVisiteurHistoireVide visiteur;
    return racine.pclGetHistoire()->nVisiteBlocs(visiteur, 0) != EVisite::Arrete;
}

void JointMoitiesSeparees(CJournalEdition& journal, const CRacineHistoire& racine, uint32_t position,
                          uint32_t options) {
    const auto moities = MoitiesSeparees(racine, position, options);
    if (!moities) return;
    auto [haut, bas] = *moities;
    const std::u16string_view suite = bas->GetTexte().Vue();
    CXString joint(sConcatene({haut->GetTexte().Vue(), suite.substr(0, 1)}));
    if (suite.size() > 1) {
        CXString reste(suite.substr(1));
        journal.Ajoute(haut->pclSetTexte(std::move(joint)));
        journal.Ajoute(bas->pclSetTexte(std::move(reste)));
        return;
    }
    CElementOOXML* run = bas->pclGetParent();
    journal.Retire(run->Enfants().size() == 1 ? *run : *bas);
    journal.Ajoute(haut->pclSetTexte(std::move(joint)));
}

}  // namespace zo
