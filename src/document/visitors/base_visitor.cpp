// document/visitors/base_visitor.cpp: the counting that lies between the elements' events and the handlers.
#include "document/visitors/base_visitor.h"

#include <algorithm>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// The end of a paragraph, of a link or of a simple field.
constexpr uint32_t kLongueurMarque = 1;
/// A span in a hostile file must not size the cover counts.
constexpr int64_t kColonnesSuiviesMax = 4096;

/// The length of an element's content, given what its own events count; only asked for when the content is skipped.
auto LongueurContenu(const CElementOOXML& element, uint32_t propre = 0) {
    // The lambda holds the element by reference, so it must run while the element lives. For a
    // numbered paragraph of length 7, propre is 2 (label and mark), which leaves 5.
    return [&element, propre] { return element.nGetLongueur() - propre; };
}

/// A cell that goes on with a merge that no cell above starts sends no events, but it stands in its own place, as a
/// page shows it: its columns are taken for the row, so that the cells after it keep theirs.
void CouvreFusionsSansTete(STSuiviTableau& suivi, const ILigneDocument& ligne) {
    for (const CElementW_tc* cellule : ElementsAvecEnveloppes<CElementW_tc>(ligne)) {
        if (!cellule->bFusionSansTete()) continue;
        // Both ends are clamped, so a cell that starts at or past the limit gives an empty range
        // and marks nothing.
        const int64_t debut = std::min(cellule->place.colonne, kColonnesSuiviesMax);
        const int64_t fin = std::min(debut + cellule->nGetFusionHorizontale(), kColonnesSuiviesMax);
        if (fin > std::ssize(suivi.couverture)) suivi.couverture.resize(fin);
        // The larger value wins, so a cover that still has rows to run is not cut short. A free
        // column gets 1, which vFinLigne takes back to 0 at the end of this row.
        for (int64_t i = debut; i < fin; ++i) suivi.couverture[i] = std::max<int64_t>(suivi.couverture[i], 1);
    }
}

// Moves the start back in three steps: over blocks of zero length, which share the position, then
// to the block before them if a bookmark was among them, then to the beginning of any open field.
size_t nPremierBlocUtile(const IConteneurHistoire& histoire, uint32_t position) {
    size_t bloc = histoire.BlocA(position).indice;
    bool bSignets = false;
    for (; bloc > 0 && histoire.Blocs().Enfant(bloc - 1).nGetLongueur() == 0; --bloc) {
        bSignets |= histoire.Blocs().Enfant(bloc - 1).pclEn<ISignetTexte>() != nullptr;
    }
    // A mark between blocks goes with the paragraph before it.
    if (bSignets && bloc > 0) --bloc;
    // The block where a field begins may itself lie inside another field, so the question is asked
    // again from there until none is open. This ends only because blocDuChamp lies before bloc.
    for (STAvantBloc avant = histoire.AvantBloc(bloc); avant.champsOuverts > 0; avant = histoire.AvantBloc(bloc)) {
        bloc = avant.blocDuChamp;
    }
    return bloc;
}

}  // namespace

// Columns past the end of the vector count as free, so the result may exceed its size: with a
// cover of {2, 0, 1}, a start of 0 gives 1 and a start of 2 gives 3. The start must not be
// negative.
int64_t STSuiviTableau::PremiereColonneLibre(int64_t debut) const {
    while (debut < std::ssize(couverture) && couverture[debut] > 0) ++debut;
    return debut;
}

// The length must include the mark, since an unsigned length of 0 would wrap round. The label of a
// numbered paragraph is still in the result.
uint32_t nCompteCaracteresParagraphe(const IParagrapheDocument& paragraphe) {
    return paragraphe.nGetLongueur() - kLongueurMarque;
}

// Starting a walk.

EVisite CVisiteurDocument::nParcourt(const CRacineHistoire& racine) {
    // Only the story is set here. The position goes on from its present value, and the block
    // counts are zeroed by the base begin handlers that call nCommenceHistoire.
    m_pHistoire = racine.pclGetHistoire();
    return racine.nAccepteVisiteur(*this);
}

EVisite CVisiteurDocument::nParcourtDepuis(const CRacineHistoire& racine, uint32_t position) {
    m_pHistoire = racine.pclGetHistoire();
    // The jump is made inside the callback because the counters it sets must come after any begin
    // event, whose base handler may zero them.
    return racine.nEncadre(*this, [&](IConteneurHistoire& histoire) {
        const size_t bloc = nPremierBlocUtile(histoire, position);
        return nSauteA(histoire, bloc) == EVisite::Arrete ? EVisite::Arrete : histoire.nVisiteBlocs(*this, bloc);
    });
}

EVisite CVisiteurDocument::nSauteA(IConteneurHistoire& histoire, size_t bloc) {
    const auto* corps = histoire.Blocs().pclEn<CElementW_body>();
    // Only a body has section marks, so in other stories the count is 0 and the step is skipped.
    // With three marks before the block, the one at index 2 is replayed, as it is the last.
    if (const size_t marques = corps ? corps->nMarquesAvant(bloc) : 0; marques > 0) {
        CElementOOXML& marque = *corps->MarquesSection()[marques - 1];
        // The mark is visited at its own position, not at that of the target block, so that
        // vSection sees what a whole walk would show it.
        m_nPosition = histoire.nDebutDuBloc(corps->nIndiceElementTableau(&marque));
        if (marque.vnVisiteModele2(*this) == EVisite::Arrete) return EVisite::Arrete;
    }
    // The counters are set after the mark's visit, which may have moved the position or counted
    // blocks itself.
    const STAvantBloc avant = histoire.AvantBloc(bloc);
    m_nPosition = histoire.nDebutDuBloc(bloc);
    m_nParagraphes = avant.paragraphes;
    m_nTableaux = avant.tableaux;
    // This reads the two counts just assigned, so it has to follow them. Blocks that are neither
    // paragraphs nor tables leave the story empty.
    m_bHistoireVide = nGetCompteurBlocs() == 0;
    return EVisite::Continue;
}

// The filter.

template <class Gestionnaire>
EVisite CVisiteurDocument::nFiltre(uint32_t longueur, Gestionnaire gestionnaire) {
    // Events sent from an end handler go straight to their own handler: no position, pending
    // length or event number changes here.
    if (m_bSansCompter) return gestionnaire();
    ++m_nEvenements;
    // When a begin handler walks its own content, its characters are still pending as the first
    // inner event arrives, and they are added here before being overwritten. A text of length 4 at
    // position 10 is handled at 10 and leaves the position at 14.
    Avance();
    m_nEnAttente = longueur;
    return nRepond(gestionnaire());
}

template <class Longueur, class Gestionnaire>
EVisite CVisiteurDocument::nFiltreDebut(uint32_t longueur, Longueur longueurContenu, Gestionnaire gestionnaire) {
    // This is the number that nFiltre is about to give this event. If the handler sends counted
    // events of its own, the counter ends up higher.
    const uint64_t numero = m_nEvenements + 1;
    const EVisite reponse = nFiltre(longueur, gestionnaire);
    // An unchanged number means that nobody walked the content, so its length is added now;
    // otherwise the inner events have already moved the position. While an end handler runs the
    // counter stays below numero, so nothing is added.
    if (reponse == EVisite::Continue && m_nEvenements == numero) m_nPosition += longueurContenu();
    return reponse;
}

template <class Gestionnaire>
EVisite CVisiteurDocument::nFiltreFin(uint32_t longueur, Gestionnaire gestionnaire) {
    return nFiltre(longueur, [&] {
        // The former value is put back rather than false, because end handlers can nest: an inner
        // one must not turn counting on again while the outer one still runs. The event's own
        // characters stay pending, and the handler can still add them with Avance.
        const bool bAvant = std::exchange(m_bSansCompter, true);
        const EVisite reponse = gestionnaire();
        m_bSansCompter = bAvant;
        return reponse;
    });
}

template <class Noeud>
EVisite CVisiteurDocument::nFiltreContenu(uint32_t longueur, EVisite (CVisiteurDocument::*gestionnaire)(Noeud&),
                                          Noeud& noeud) {
    return nFiltre(longueur, [&] {
        // The announcement is made inside the filter, so vAvantContenu sees the position of the
        // content that is about to come.
        AnnonceContenu();
        return (this->*gestionnaire)(noeud);
    });
}

template <class Racine>
EVisite CVisiteurDocument::nFiltreHistoire(EVisite (CVisiteurDocument::*gestionnaire)(Racine&), Racine& racine) {
    // This local root must outlive the call below, since the lambda that measures the story refers
    // to it. It is measured only when the begin handler skips the whole story.
    const CRacineHistoire histoire(racine);
    m_pHistoire = histoire.pclGetHistoire();
    return nFiltreDebut(
        0, [&] { return histoire.nGetLongueur(); }, [&] { return (this->*gestionnaire)(racine); });
}

void CVisiteurDocument::AnnonceContenu() {
    vAvantContenu();
    // Cleared after the hook, because a paragraph that the hook opened through nDebutParagraphe
    // would have set the flag to true.
    m_bParagrapheVide = false;
}

EVisite CVisiteurDocument::nRepond(EVisite reponse) {
    // Avance empties the pending length, so it does no harm that a base handler and then nFiltre
    // both come through here. An override that calls its base handler first therefore sees the
    // position after the event's characters.
    Avance();
    return reponse;
}

// The events.

EVisite CVisiteurDocument::nDebutDocument(CPaquetDocx& paquet) {
    return nFiltreHistoire(&CVisiteurDocument::vDebutDocument, paquet);
}

EVisite CVisiteurDocument::nFinDocument(CPaquetDocx& paquet) {
    return nFiltreFin(0, [&] { return vFinDocument(paquet, m_bHistoireVide); });
}

EVisite CVisiteurDocument::nDebutEntetePied(IReferenceEntetePied& reference) {
    return nFiltreHistoire(&CVisiteurDocument::vDebutEntetePied, reference);
}

EVisite CVisiteurDocument::nFinEntetePied(IReferenceEntetePied& reference) {
    return nFiltreFin(0, [&] { return vFinEntetePied(reference, m_bHistoireVide); });
}

EVisite CVisiteurDocument::nDebutSousDocument(CNoeudRenvoiHistoire& renvoi) {
    return nFiltreHistoire(&CVisiteurDocument::vDebutSousDocument, renvoi);
}

EVisite CVisiteurDocument::nFinSousDocument(CNoeudRenvoiHistoire& renvoi) {
    return nFiltreFin(0, [&] { return vFinSousDocument(renvoi); });
}

EVisite CVisiteurDocument::nDebutParagraphe(IParagrapheDocument& paragraphe) {
    // The flag becomes 1 or 0: a numbered paragraph counts one position for its label before its
    // content.
    const uint32_t etiquette = paragraphe.bEstNumerote();
    m_bHistoireVide = false;
    m_bParagrapheVide = true;
    return nFiltreDebut(etiquette, LongueurContenu(paragraphe, etiquette + kLongueurMarque),
                        [&] { return vDebutParagraphe(paragraphe); });
}

EVisite CVisiteurDocument::nFinParagraphe(IParagrapheDocument& paragraphe) {
    // The flag tells what the walk has met, so it is also true for a paragraph whose content was
    // skipped.
    return nFiltreFin(kLongueurMarque, [&] { return vFinParagraphe(paragraphe, m_bParagrapheVide); });
}

EVisite CVisiteurDocument::nTexte(INoeudTexte& texte) {
    m_bParagrapheVide = false;
    return nFiltreContenu(texte.nGetLongueur(), &CVisiteurDocument::vTexte, texte);
}

EVisite CVisiteurDocument::nSection(ISectionDocument& section) {
    // A section does not announce content, so it leaves an empty paragraph empty.
    return nFiltre(0, [&] { return vSection(section); });
}

EVisite CVisiteurDocument::nDebutLien(IHyperlienDocument& lien) {
    return nFiltreDebut(0, LongueurContenu(lien, kLongueurMarque), [&] {
        AnnonceContenu();
        return vDebutLien(lien);
    });
}

EVisite CVisiteurDocument::nFinLien(IHyperlienDocument& lien) {
    return nFiltreFin(kLongueurMarque, [&] { return vFinLien(lien); });
}

EVisite CVisiteurDocument::nImage(IObjetDessin& objet) {
    // Visiting the object's element below brings the same object back to this method. Answering
    // Entre lets that visit go down into the content instead of starting over without end.
    if (&objet == m_pObjetOuvert) return EVisite::Entre;
    const EVisite reponse = nFiltreContenu(1, &CVisiteurDocument::vImage, objet);
    if (reponse != EVisite::Entre) return reponse;

    // No event ends an object, so its content is walked from here, where the position and the count of the story's
    // blocks can be put back: the paragraphs and tables of a text box are none of the story's.
    const uint32_t position = m_nPosition, paragraphes = m_nParagraphes, tableaux = m_nTableaux;
    // The enclosing object is kept and put back, since a text box can hold a further drawing.
    const IObjetDessin* englobant = std::exchange(m_pObjetOuvert, &objet);
    const EVisite suite = objet.pclGetElement()->vnVisiteModele2(*this);
    m_pObjetOuvert = englobant;
    // The saved position already includes the object's own character: an object at 20 gives 21,
    // and a text box of 50 characters inside it moves that to 71 before it returns to 21.
    m_nPosition = position;
    m_nParagraphes = paragraphes;
    m_nTableaux = tableaux;
    // Paragraphs in the text box set this flag for themselves, but the paragraph that holds the
    // drawing is not empty.
    m_bParagrapheVide = false;
    // Entre must not reach the caller, as the content has been walked already.
    return suite == EVisite::Arrete ? EVisite::Arrete : EVisite::Continue;
}

EVisite CVisiteurDocument::nCaractereChamp(ICaractereChamp& caractere) {
    return nFiltreContenu(caractere.nGetLongueur(), &CVisiteurDocument::vCaractereChamp, caractere);
}

EVisite CVisiteurDocument::nDebutChampSimple(IChampSimple& champ) {
    return nFiltreDebut(0, LongueurContenu(champ, kLongueurMarque), [&] {
        AnnonceContenu();
        return vDebutChampSimple(champ);
    });
}

EVisite CVisiteurDocument::nFinChampSimple(IChampSimple& champ) {
    return nFiltreFin(kLongueurMarque, [&] { return vFinChampSimple(champ); });
}

EVisite CVisiteurDocument::nInstructionChamp(IInstructionChamp& instruction) {
    // An instruction takes no position, yet it makes its paragraph count as not empty.
    return nFiltreContenu(0, &CVisiteurDocument::vInstructionChamp, instruction);
}

EVisite CVisiteurDocument::nDebutTableau(ITableauDocument& tableau) {
    m_bHistoireVide = false;
    // Tables, rows and cells have no characters of their own, so the full length is the content's
    // and their end events add 0.
    return nFiltreDebut(0, LongueurContenu(tableau), [&] {
        vAvantContenu();
        return vDebutTableau(tableau);
    });
}

EVisite CVisiteurDocument::nFinTableau(ITableauDocument& tableau) {
    return nFiltreFin(0, [&] { return vFinTableau(tableau); });
}

EVisite CVisiteurDocument::nDebutLigne(ILigneDocument& ligne) {
    return nFiltreDebut(0, LongueurContenu(ligne), [&] { return vDebutLigne(ligne); });
}

EVisite CVisiteurDocument::nFinLigne(ILigneDocument& ligne) {
    return nFiltreFin(0, [&] { return vFinLigne(ligne); });
}

EVisite CVisiteurDocument::nDebutCellule(ICelluleDocument& cellule) {
    return nFiltreDebut(0, LongueurContenu(cellule), [&] {
        vAvantContenu();
        return vDebutCellule(cellule);
    });
}

EVisite CVisiteurDocument::nFinCellule(ICelluleDocument& cellule) {
    return nFiltreFin(0, [&] { return vFinCellule(cellule); });
}

EVisite CVisiteurDocument::nDebutSignet(ISignetTexte& signet) {
    // Bookmarks take no position and do not announce content, so a paragraph that holds nothing
    // else still ends as empty.
    return nFiltre(0, [&] { return vDebutSignet(signet); });
}

EVisite CVisiteurDocument::nFinSignet(ISignetTexte& signet) {
    return nFiltre(0, [&] { return vFinSignet(signet); });
}

EVisite CVisiteurDocument::nForme(IFormeTexte& forme) {
    return nFiltreContenu(0, &CVisiteurDocument::vForme, forme);
}

EVisite CVisiteurDocument::nZoneDessin(ICanevasDessin& canevas) {
    return nFiltreContenu(0, &CVisiteurDocument::vZoneDessin, canevas);
}

EVisite CVisiteurDocument::nGroupeFormes(IGroupeFormes& groupe) {
    return nFiltreContenu(0, &CVisiteurDocument::vGroupeFormes, groupe);
}

EVisite CVisiteurDocument::nDebutControleContenu(INoeudDocument& controle) {
    return nFiltreDebut(0, LongueurContenu(*controle.pclGetElement()), [&] {
        vAvantContenu();
        return vDebutControleContenu(controle);
    });
}

EVisite CVisiteurDocument::nFinControleContenu(INoeudDocument& controle) {
    return nFiltreFin(0, [&] { return vFinControleContenu(controle); });
}

// The handlers.

EVisite CVisiteurDocument::nCommenceHistoire() {
    // The position is left alone; only the block counts start again.
    m_nParagraphes = m_nTableaux = 0;
    return nRepond(EVisite::Entre);
}

EVisite CVisiteurDocument::nElementGenerique(INoeudDocument& noeud) {
    // The characters are added first, so vAutreElement sees the position after the element: the
    // end of a link at 30 is reported at 31.
    Avance();
    return vAutreElement(noeud);
}

EVisite CVisiteurDocument::vFinParagraphe(IParagrapheDocument&, bool) {
    // Counted at the end, so inside a paragraph the count is that of the paragraphs already
    // finished, those in table cells included. An override that does not call this handler leaves
    // the count as it was.
    ++m_nParagraphes;
    return nRepond(EVisite::Continue);
}

EVisite CVisiteurDocument::vFinLien(IHyperlienDocument& lien) {
    return nElementGenerique(lien);
}

EVisite CVisiteurDocument::vCaractereChamp(ICaractereChamp& caractere) {
    return nElementGenerique(caractere);
}

EVisite CVisiteurDocument::vDebutChampSimple(IChampSimple& champ) {
    return nElementGenerique(champ);
}

EVisite CVisiteurDocument::vFinChampSimple(IChampSimple& champ) {
    return nElementGenerique(champ);
}

EVisite CVisiteurDocument::vInstructionChamp(IInstructionChamp& instruction) {
    return vAutreElement(instruction);
}

EVisite CVisiteurDocument::vDebutSignet(ISignetTexte& signet) {
    return vAutreElement(signet);
}

EVisite CVisiteurDocument::vFinSignet(ISignetTexte& signet) {
    return vAutreElement(signet);
}

EVisite CVisiteurDocument::vDebutTableau(ITableauDocument& tableau) {
    // This reference holds only until the next table is opened, since growing the vector may move
    // its elements.
    STSuiviTableau& suivi = m_tableaux.emplace_back();
    suivi.tableau = &tableau;
    suivi.couverture.resize(tableau.nGetNbColonnesGrille());
    return nRepond(EVisite::Entre);
}

EVisite CVisiteurDocument::vFinTableau(ITableauDocument& tableau) {
    // The check keeps an outer table's state in place when an override of vDebutTableau did not
    // push this one.
    if (!m_tableaux.empty() && m_tableaux.back().tableau == &tableau) m_tableaux.pop_back();
    ++m_nTableaux;
    return nRepond(EVisite::Continue);
}

EVisite CVisiteurDocument::vDebutLigne(ILigneDocument& ligne) {
    if (m_tableaux.empty()) return nRepond(EVisite::Entre);
    STSuiviTableau& suivi = m_tableaux.back();
    suivi.ligne = &ligne;
    // The headless merges must be marked before the first free column is sought. With one column
    // skipped before the row and column 1 covered, the row starts at column 2.
    CouvreFusionsSansTete(suivi, ligne);
    suivi.colonne = suivi.PremiereColonneLibre(static_cast<int64_t>(ligne.nGetColonnesAvant()));
    return nRepond(EVisite::Entre);
}

EVisite CVisiteurDocument::vFinLigne(ILigneDocument&) {
    if (m_tableaux.empty()) return nRepond(EVisite::Continue);
    STSuiviTableau& suivi = m_tableaux.back();
    // One row of each cover is used up, and free columns stay at 0: {3, 1, 0} becomes {2, 0, 0}.
    for (int64_t& lignes : suivi.couverture) lignes -= lignes > 0;
    ++suivi.indiceLigne;
    suivi.colonne = suivi.PremiereColonneLibre(0);
    suivi.ligne = nullptr;
    return nRepond(EVisite::Continue);
}

EVisite CVisiteurDocument::vDebutCellule(ICelluleDocument& cellule) {
    if (m_tableaux.empty()) return nRepond(EVisite::Arrete);
    STSuiviTableau& suivi = m_tableaux.back();
    suivi.cellule = &cellule;
    // A cell at column 1 that spans two columns and three rows sets columns 1 and 2 to 3. Past the
    // limit the range is empty and nothing is recorded.
    const int64_t fin = std::min(suivi.colonne + cellule.nGetFusionHorizontale(), kColonnesSuiviesMax);
    if (fin > std::ssize(suivi.couverture)) suivi.couverture.resize(fin);
    for (int64_t i = suivi.colonne; i < fin; ++i) suivi.couverture[i] = cellule.nGetFusionVerticale();
    return nRepond(EVisite::Entre);
}

EVisite CVisiteurDocument::vFinCellule(ICelluleDocument& cellule) {
    if (m_tableaux.empty()) return nRepond(EVisite::Continue);
    STSuiviTableau& suivi = m_tableaux.back();
    // The search starts past the cell's own span, then skips columns held from rows above: from
    // column 1 with a span of 2 it starts at 3, and gives 4 if column 3 alone is covered.
    suivi.colonne = suivi.PremiereColonneLibre(suivi.colonne + cellule.nGetFusionHorizontale());
    suivi.cellule = nullptr;
    return nRepond(EVisite::Continue);
}

}  // namespace zo
