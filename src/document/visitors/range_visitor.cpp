// document/visitors/range_visitor.cpp: which pieces a range meets, and how links and fields fold.
#include "document/visitors/range_visitor.h"

#include <algorithm>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/tables/table.h"
#include "platform/unicode.h"

namespace zo {
namespace {

// Collects the pieces of a story that a range meets, each with what encloses it, and folds the
// links and fields that the range covers into single pieces that hold their content. The pieces
// form one flat list: an open link or field remembers how long the list was at its start, and
// closing it can replace the entries from there on by one. Each replacement therefore corrects the
// counts of whatever is still open. Collection ends with the paragraph that reaches the end of the
// range, but the walk goes on while a field is open.
bool bRencontre(STEtendue plage, STEtendue piece) {
    // An empty range overlaps nothing that starts where it stands, so an equal start counts as
    // well: 5 to 5 meets a piece of 5 to 8, but not one of 2 to 5.
    return plage.bChevauche(piece) || piece.debut == plage.debut;
}

EPlaceDansChamp ePlaceDans(STEtendue resultat, const STFormatSegment& piece) {
    using enum EPlaceDansChamp;
    // For a result of 10 to 20, a piece of 10 to 14 is its beginning, 12 to 15 its middle, 14 to
    // 20 its end, and 10 to 20 the whole.
    if (piece.debut == resultat.debut) return piece.fin == resultat.fin ? Entier : Debut;
    return piece.fin == resultat.fin ? Fin : Milieu;
}

/// An instruction waits for the end of its field, and is no piece of the range until the field folds.
bool bEstInstruction(const STSegmentTexte& segment) {
    return segment.format.element && segment.format.element->pclEnInstructionChamp();
}

/// The text of a piece, when it is one.
const CElementW_t* pclTexteDe(const STSegmentTexte& segment) {
    // A piece without an offset has no characters in the range, even when it is a text that
    // follows it.
    INoeudDocument* noeud = segment.decalage == kSansPosition ? nullptr : segment.format.element;
    return noeud ? noeud->pclGetElement()->pclEn<CElementW_t>() : nullptr;
}

}  // namespace

std::vector<STSegmentTexte> RecupereElementsPlage(const CRacineHistoire& racine, uint32_t debut, int32_t longueur,
                                                  uint32_t options) {
    CVisiteurPlage visiteur(debut, longueur, options);
    visiteur.Execute(racine);
    return visiteur.DeplaceTableauSegments();
}

// The segments must be those of this very span, in order, as only the first and the last can be
// cut by its ends. If a text starts at 10 and its characters 2 and 3 form a pair, a span that
// starts at 13 is widened to start at 12.
STEtendue AvecPairesEntieres(STEtendue etendue, std::span<const STSegmentTexte> segments) {
    if (segments.empty() || etendue.bVide()) return etendue;
    const STSegmentTexte &premier = segments.front(), &dernier = segments.back();
    if (const CElementW_t* texte = pclTexteDe(premier);
        texte && bCoupeUnePaire(texte->GetTexte().Vue(), premier.decalage))
        --etendue.debut;
    if (const CElementW_t* texte = pclTexteDe(dernier);
        texte && bCoupeUnePaire(texte->GetTexte().Vue(), dernier.decalage + dernier.longueur))
        ++etendue.fin;
    return etendue;
}

STEtendue AvecPairesEntieres(const CRacineHistoire& racine, STEtendue etendue) {
    if (etendue.bVide()) return etendue;
    const auto longueur = static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX));
    return AvecPairesEntieres(etendue, RecupereElementsPlage(racine, etendue.debut, longueur));
}

void CVisiteurPlage::Execute(const CRacineHistoire& racine) {
    nParcourtDepuis(racine, m_plage.debut);
    OublieInstructionsOuvertes();
}

// The range still decides what is recorded; only the walk starts at the beginning of the story.
void CVisiteurPlage::ExecuteEnEntier(const CRacineHistoire& racine) {
    nParcourt(racine);
    OublieInstructionsOuvertes();
}

// Pieces.

STSegmentTexte& CVisiteurPlage::Ajoute(INoeudDocument* element, STEtendue etendue) {
    STSegmentTexte& segment = m_segments.emplace_back();
    // The context is copied as it stands, so a piece must be added before the walk leaves what
    // encloses it. The offset and length stay unset until the caller gives them.
    static_cast<STContextePosition&>(segment) = m_contexte;
    segment.histoire = pclGetHistoire();
    segment.format.element = element;
    segment.format.debut = etendue.debut;
    segment.format.fin = etendue.fin;
    return segment;
}

EVisite CVisiteurPlage::nEnregistrePiece(INoeudDocument& element, bool bExtension) {
    if (!m_bCollecte) return bTermine() ? EVisite::Arrete : EVisite::Continue;
    const STEtendue piece{nGetPosition(), nGetPosition() + nGetEnAttente()};
    // The extension serves the test alone. An empty range at 5 meets a text of 2 to 5 because it
    // is tested as 2 to 6, but the text is recorded with its true bounds, an offset of 3 and a
    // length of 0.
    const STEtendue etendue{piece.debut, piece.fin + bExtension};
    // The last test takes what has no length and stands at the very end of the range, such as a
    // bookmark mark at 9 for a range of 5 to 9.
    if (bRencontre(m_plage, etendue) || (etendue.bVide() && etendue.debut == m_plage.fin)) {
        STSegmentTexte& segment = Ajoute(&element, piece);
        const uint32_t debut = std::max(piece.debut, m_plage.debut);
        segment.decalage = debut - piece.debut;
        segment.longueur = std::min(piece.fin, m_plage.fin) - debut;
        // From here to the end of the paragraph, pieces past the range are recorded too, without
        // offset or length. A text that only ends at an empty range does not count as reaching its
        // end.
        if (bAvecSuivant && piece.fin > m_plage.debut && piece.fin >= m_plage.fin) m_bFinAtteinte = true;
    } else if (m_bFinAtteinte) {
        Ajoute(&element, piece);
    }
    return EVisite::Continue;
}

EVisite CVisiteurPlage::vTexte(INoeudTexte& texte) {
    const EGenreTexte genre = texte.nGetGenreTexte();
    if (genre == EGenreTexte::DernierSautDePageRendu) return bTermine() ? EVisite::Arrete : EVisite::Continue;
    const bool bExtensible = genre == EGenreTexte::Texte || genre == EGenreTexte::Tabulation;
    return nEnregistrePiece(texte, bExtensible && m_plage.bVide() && !bOption(kPlageSansExtension));
}

EVisite CVisiteurPlage::vImage(IObjetDessin& objet) {
    return nEnregistrePiece(objet);
}

EVisite CVisiteurPlage::nEnregistreSignet(ISignetTexte& signet) {
    if (bTermine()) return EVisite::Arrete;
    vAutreElement(signet);
    return nEnregistrePiece(signet);
}

EVisite CVisiteurPlage::vDebutControleContenu(INoeudDocument&) {
    return bOption(kPlageSansControles) ? EVisite::Continue : EVisite::Entre;
}

// Paragraphs.

EVisite CVisiteurPlage::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    if (bTermine()) return EVisite::Arrete;
    m_contexte.paragraphe = &paragraphe;
    m_contexte.debutParagraphe = nGetPosition();
    m_contexte.finParagraphe = nGetPosition() + paragraphe.nGetLongueur();
    m_contexte.indiceParagraphe = nGetCompteurBlocs();
    return EVisite::Entre;
}

EVisite CVisiteurPlage::vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) {
    // Read before the base method runs, since the tests below need the position that it leaves.
    const uint32_t marque = nGetPosition();
    CVisiteurDocument::vFinParagraphe(paragraphe, bVide);
    if (m_bCollecte && !bOption(kPlageSansMarques)) EnregistreMarque(marque);
    // An empty range at 5 is not finished by a paragraph that ends at 5: it stands at the start of
    // the next one.
    const bool bPlageFinie = nGetPosition() > m_plage.debut && nGetPosition() >= m_plage.fin;
    return m_bFinAtteinte || bPlageFinie ? nTestFinPlage() : EVisite::Continue;
}

void CVisiteurPlage::EnregistreMarque(uint32_t marque) {
    const STEtendue contenu{m_contexte.debutParagraphe, marque};
    const STEtendue paragraphe{contenu.debut, marque + 1};
    // For a paragraph of 10 to 15 with its mark at 14, a range of 12 to 15 meets the mark without
    // covering the paragraph, while 10 to 15 covers it whole. The second case names the paragraph
    // when the range meets its content but nothing except instructions has been recorded.
    if (bRencontre(m_plage, {marque, marque + 1})) {
        Ajoute(nullptr, paragraphe).bParagrapheEntier = m_plage.bContient(paragraphe);
    } else if (bParagrapheADefaut && bRencontre(m_plage, contenu) &&
               std::ranges::all_of(m_segments, &bEstInstruction)) {
        Ajoute(nullptr, paragraphe);
    }
}

EVisite CVisiteurPlage::nTestFinPlage() {
    // An open field keeps the walk going, because its pieces can be tied to it or folded only at
    // its end character.
    m_bCollecte = false;
    m_bAttendFinChamp = !m_champs.empty();
    // The tables that end with the range are still to be seen.
    return m_bAttendFinChamp || nGetPosition() == m_plage.fin ? EVisite::Continue : EVisite::Arrete;
}

// An instruction is recorded with no test of the range, and stays only in the field that folds. One of a field that
// never ends would be given with the range, wherever it stands, and an edit of the range would reach it.
void CVisiteurPlage::OublieInstructionsOuvertes() {
    if (m_champs.empty()) return;
    std::erase_if(m_segments, &bEstInstruction);
}

// Tables.

EVisite CVisiteurPlage::vDebutTableau(ITableauDocument& tableau) {
    if (bTermine()) return EVisite::Arrete;
    // Kept for vFinTableau, so that a nested table gives back the table and cell around it.
    m_horsTableaux.push_back(m_contexte);
    m_contexte.EntreDansTableau(tableau, STEtendue::De(nGetPosition(), tableau.nGetLongueur()), nGetCompteurBlocs());
    return CVisiteurDocument::vDebutTableau(tableau);
}

EVisite CVisiteurPlage::vFinTableau(ITableauDocument& tableau) {
    // Read before the fields below go back to the enclosing table. Those of the paragraph are not
    // put back: the next paragraph sets them.
    const STEtendue etendue{m_contexte.debutTableau, m_contexte.finTableau};
    const STContextePosition& dehors = m_horsTableaux.back();
    m_contexte.tableau = dehors.tableau;
    m_contexte.debutTableau = dehors.debutTableau;
    m_contexte.finTableau = dehors.finTableau;
    m_contexte.cellule = dehors.cellule;
    m_contexte.indiceLigne = dehors.indiceLigne;
    m_contexte.indiceCellule = dehors.indiceCellule;
    m_horsTableaux.pop_back();
    if (bOption(kPlageAvecTableaux) && m_plage.bContient(etendue)) {
        STSegmentTexte& segment = Ajoute(&tableau, etendue);
        // The segment speaks for the table alone, so it drops the context that Ajoute copied. It
        // comes after the pieces of its cells.
        static_cast<STContextePosition&>(segment) = {};
        segment.tableau = &tableau;
        segment.debutTableau = etendue.debut;
        segment.finTableau = etendue.fin;
    }
    return CVisiteurDocument::vFinTableau(tableau);
}

EVisite CVisiteurPlage::vDebutCellule(ICelluleDocument& cellule) {
    if (const STSuiviTableau* suivi = pclGetSuiviTableau()) {
        m_contexte.cellule = &cellule;
        m_contexte.indiceLigne = suivi->indiceLigne;
        m_contexte.indiceCellule = suivi->colonne;
    }
    return CVisiteurDocument::vDebutCellule(cellule);
}

EVisite CVisiteurPlage::vFinCellule(ICelluleDocument& cellule) {
    m_contexte.cellule = nullptr;
    m_contexte.indiceLigne = m_contexte.indiceCellule = -1;
    return CVisiteurDocument::vFinCellule(cellule);
}

// Folding.

std::vector<STFormatSegment> CVisiteurPlage::RetireDepuis(size_t premier) {
    std::vector<STFormatSegment> pieces;
    // Only the format moves on; the context of each piece is dropped, and the segment that takes
    // its place has its own.
    for (size_t i = premier; i < m_segments.size(); ++i) pieces.push_back(std::move(m_segments[i].format));
    m_segments.resize(m_segments.size() - pieces.size());
    return pieces;
}

// Corrects the counts of what is still open when the segments from premier up to fin give way to
// restants others. With 2, 5 and 1, a count of 7 becomes 5, one of 4 becomes 3, and one of 2
// stays.
void CVisiteurPlage::SuitRemplacement(size_t premier, size_t fin, size_t restants) {
    const auto suit = [&](size_t& compte) {
        if (compte > fin) {
            compte = compte - (fin - premier) + restants;
        } else if (compte > premier) {
            compte = premier + restants;
        }
    };
    for (STEnveloppeOuverte& conteneur : m_conteneurs) suit(conteneur.segments);
    for (STChampOuvert& champ : m_champs) {
        suit(champ.debut.segments);
        suit(champ.separateur.segments);
    }
}

STFormatSegment& CVisiteurPlage::Replie(INoeudDocument& element, STEtendue etendue, size_t premier) {
    // Must come before the removal, since the end of what is replaced is the length of the list as
    // it was.
    SuitRemplacement(premier, m_segments.size(), 1);
    std::vector<STFormatSegment> contenu = RetireDepuis(premier);
    STSegmentTexte& segment = Ajoute(&element, etendue);
    // The fold counts as taken whole, even when the range names the field by one of its marks
    // only.
    segment.decalage = 0;
    segment.longueur = etendue.nLongueur();
    segment.format.contenu = std::move(contenu);
    return segment.format;
}

/// Called at the field's end mark.
void CVisiteurPlage::RattacheAuChamp(STConteneurOuvert resultat, CElementChamp& debut, CElementChamp* separateur,
                                     CElementChamp& fin) {
    for (size_t i = resultat.segments; i < m_segments.size(); ++i) {
        // Fields close from the inside out, so a piece still in the list ends up with the
        // characters of the outermost closed field whose result holds it. One that was folded away
        // keeps those it had.
        STFormatSegment& piece = m_segments[i].format;
        piece.debutChamp = &debut;
        piece.separateurChamp = separateur;
        piece.finChamp = &fin;
        piece.place = ePlaceDans({resultat.position, nGetPosition()}, piece);
    }
}

bool CVisiteurPlage::bDesigneLeChamp(uint32_t debut, uint32_t marque) const {
    // For a field that begins at 4 and has its end mark at 9, the range 4 to 5 or the range 9 to
    // 10 can stand for the whole, each under its own option.
    return m_plage.nLongueur() == 1 && ((bOption(kPlageChampParSonDebut) && m_plage.debut == debut) ||
                                        (bOption(kPlageChampParSaFin) && m_plage.debut == marque));
}

// Links and simple fields.

EVisite CVisiteurPlage::nOuvreConteneur() {
    if (bTermine()) return EVisite::Arrete;
    if (m_bCollecte) m_conteneurs.push_back({Ici(), m_champs.size()});
    return EVisite::Entre;
}

std::optional<CVisiteurPlage::STEnveloppeOuverte> CVisiteurPlage::FermeConteneur() {
    // Nothing is pushed once collection has ended, so nothing is popped then either.
    if (!m_bCollecte || m_conteneurs.empty()) return std::nullopt;
    const STEnveloppeOuverte conteneur = m_conteneurs.back();
    m_conteneurs.pop_back();
    return conteneur;
}

bool CVisiteurPlage::bRepliable(const STEnveloppeOuverte& conteneur) const {
    // A fold must not cut through a field: as many must be open as at the start, none may have
    // ended inside without folding, and none from outside may have passed its separator inside. A
    // link opened within two fields is refused once the second passes its separator, as 1 is below
    // 2; if that field then folds inside the link, champsAvant drops to 1 and the link can fold
    // again.
    return !bOption(kPlageSansRepli) && !conteneur.bFinDeChampDedans && m_champs.size() == conteneur.champsAvant &&
           conteneur.premierTourne >= conteneur.champsAvant;
}

void CVisiteurPlage::TourneDansLesEnveloppes() {
    const size_t champ = m_champs.size() - 1;
    for (STEnveloppeOuverte& conteneur : m_conteneurs) {
        // Concerns only a field that was open before the link or simple field began. Folding that
        // one would join pieces from both sides of the separator, and the field could no longer be
        // divided there.
        if (conteneur.champsAvant > champ) conteneur.premierTourne = std::min(conteneur.premierTourne, champ);
    }
}

void CVisiteurPlage::FinitDansLesEnveloppes(bool bReplie) {
    // The field must still be on the stack, as its index is what champsAvant is compared with.
    const size_t champ = m_champs.size() - 1;
    for (STEnveloppeOuverte& conteneur : m_conteneurs) {
        if (conteneur.champsAvant <= champ) continue;
        conteneur.bFinDeChampDedans = conteneur.bFinDeChampDedans || !bReplie;
        conteneur.champsAvant = champ;
    }
}

EVisite CVisiteurPlage::vDebutLien(IHyperlienDocument& lien) {
    m_contexte.lien = &lien;
    m_contexte.debutLien = nGetPosition();
    m_contexte.finLien = nGetPosition() + lien.nGetLongueur() - 1;
    return nOuvreConteneur();
}

EVisite CVisiteurPlage::vFinLien(IHyperlienDocument& lien) {
    nElementGenerique(lien);
    // Cleared before the fold, so that the segment of the link does not name the link as what
    // encloses it. The bounds go only afterwards, so that segment still carries them.
    m_contexte.lien = nullptr;
    if (const auto conteneur = FermeConteneur(); conteneur && bRepliable(*conteneur)) {
        const STEtendue etendue{conteneur->position, nGetPosition()};
        if (m_plage.bContient(etendue)) Replie(lien, etendue, conteneur->segments);
    }
    m_contexte.debutLien = m_contexte.finLien = kSansPosition;
    return EVisite::Continue;
}

EVisite CVisiteurPlage::vDebutChampSimple(IChampSimple& champ) {
    nElementGenerique(champ);
    return nOuvreConteneur();
}

EVisite CVisiteurPlage::vFinChampSimple(IChampSimple& champ) {
    if (const auto conteneur = FermeConteneur()) {
        const STEtendue etendue{conteneur->position, nGetPosition() + 1};
        if (bRepliable(*conteneur) && (m_plage.bContient(etendue) || bDesigneLeChamp(etendue.debut, nGetPosition()))) {
            Replie(champ, etendue, conteneur->segments);
        } else {
            // Without a fold the pieces stay in the list one by one, and only learn which field
            // they belong to.
            RattacheAuChamp(*conteneur, champ, nullptr, champ);
        }
    }
    nElementGenerique(champ);
    return EVisite::Continue;
}

// Complex fields.

EVisite CVisiteurPlage::vCaractereChamp(ICaractereChamp& caractere) {
    if (bTermine()) return EVisite::Arrete;
    if (caractere.genre == EGenreCaractereChamp::Debut) {
        // A field that begins after collection has ended is pushed too, though it never folds:
        // otherwise its end character would close the field around it.
        m_champs.push_back({&caractere, nullptr, Ici(), {}, !m_bCollecte});
    } else if (caractere.genre == EGenreCaractereChamp::Separateur && !m_champs.empty()) {
        m_champs.back().caractereSeparateur = &caractere;
        m_champs.back().separateur = Ici();
        TourneDansLesEnveloppes();
    } else if (caractere.genre == EGenreCaractereChamp::Fin && !m_champs.empty()) {
        // A field that folds takes along what they hold of it.
        FinitDansLesEnveloppes(!m_champs.back().bApresLaPlage && bFermeChamp(caractere));
        // Comes last, because closing the field and updating the links around it both read the top
        // of the stack.
        m_champs.pop_back();
    }
    // Cleared before the test, so that the walk can stop at the end character it was waiting for.
    if (m_champs.empty()) m_bAttendFinChamp = false;
    return bTermine() ? EVisite::Arrete : nElementGenerique(caractere);
}

EVisite CVisiteurPlage::vInstructionChamp(IInstructionChamp& instruction) {
    if (bTermine()) return EVisite::Arrete;
    if (m_bCollecte && !m_champs.empty() && !bOption(kPlageSansRepli)) {
        // An instruction gets an empty span and no offset. With no open field, or when folding is
        // off, there is nothing to take it in, so it is not recorded.
        Ajoute(&instruction, {nGetPosition(), nGetPosition()});
    }
    return vAutreElement(instruction);
}

bool CVisiteurPlage::bReplieLeChamp(const STChampOuvert& champ) const {
    const uint32_t debut = champ.debut.position;
    // The second case spares the outermost open field alone, and only when it begins at or before
    // the start of the range.
    if (bOption(kPlageSansRepli) || (bOption(kPlageSansChampExterne) && m_champs.size() == 1 && debut <= m_plage.debut))
        return false;
    // A field that begins at 4 and ends with a character at 9 needs a range that covers 4 to 10.
    // Under the option, 4 to 9 is enough, and a range on one of its marks may do as well.
    if (!bOption(kPlageChampSansSaFin)) return m_plage.bContient({debut, nGetPosition() + 1});
    return m_plage.bContient({debut, nGetPosition()}) || bDesigneLeChamp(debut, nGetPosition());
}

bool CVisiteurPlage::bFermeChamp(ICaractereChamp& fin) {
    const STChampOuvert& champ = m_champs.back();
    // Copied, because SuitRemplacement also changes the counts of this field, which is still on
    // the stack. Without a separator the result is empty and starts here, so all that was recorded
    // since the beginning counts as instruction.
    const STConteneurOuvert resultat = champ.caractereSeparateur ? champ.separateur : Ici();
    const size_t premier = champ.debut.segments;
    RattacheAuChamp(resultat, *champ.caractereDebut, champ.caractereSeparateur, fin);
    if (!bReplieLeChamp(champ)) {
        // The instruction part leaves the list and the result stays, with the counts corrected
        // first.
        SuitRemplacement(premier, resultat.segments, 0);
        m_segments.erase(m_segments.begin() + premier, m_segments.begin() + resultat.segments);
        return false;
    }
    STFormatSegment& replie = Replie(*champ.caractereDebut, {champ.debut.position, nGetPosition() + 1}, premier);
    // Replie put everything into the content, the instruction first. With premier at 3, the result
    // at 5 and 9 segments in the list, the first 2 of the 6 pieces move to the instruction and 4
    // remain.
    const auto finInstruction = replie.contenu.begin() + (resultat.segments - premier);
    replie.instruction.assign(std::make_move_iterator(replie.contenu.begin()), std::make_move_iterator(finInstruction));
    replie.contenu.erase(replie.contenu.begin(), finInstruction);
    replie.debutChamp = champ.caractereDebut;
    replie.separateurChamp = champ.caractereSeparateur;
    replie.finChamp = &fin;
    return true;
}

}  // namespace zo
