// document/visitors/text_search.cpp: gathers each unbroken passage of text, then searches it.
#include "document/visitors/text_search.h"

#include <algorithm>

#include "abi/host_locale.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run_content.h"
#include "platform/unicode.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

/// Character for character, whatever the host makes of the whole, so that indexes stay positions.
std::u16string sMappe(uint32_t drapeaux, const std::u16string& texte) {
    if (drapeaux == 0) return texte;
    std::u16string mappe = sMappeTexte(drapeaux, texte);
    // A mapping of the whole text may change its length, and then index i of the result would no
    // longer name character i of `texte`. Such a result is dropped and the units are mapped
    // singly.
    if (mappe.size() == texte.size()) return mappe;
    mappe = texte;
    for (char16_t& c : mappe) {
        // An answer of 0 leaves the unit as it was, so the length cannot change here.
        if (const char16_t image = nMappeCaractereHote(drapeaux, c)) c = image;
    }
    return mappe;
}

/// The mapped text without the characters that are passed over, and for each of its units the index of the one of
/// `texte` that it stands for.
struct STTexteCompare {
    std::u16string texte;
    std::vector<size_t> origines;
};

// Folds a text for comparison while keeping the way back to it. If the flags pass over accents,
// "e", U+0301, "a" gives the text "ea" with origins 0 and 2. The pattern and the passages both go
// through here with the same flags, without which they could not be compared.
STTexteCompare Compare(uint32_t drapeaux, const std::u16string& texte) {
    const std::u16string mappe = sMappe(drapeaux, texte);
    STTexteCompare compare;
    compare.texte.reserve(mappe.size());
    compare.origines.reserve(mappe.size());
    for (size_t i = 0; i < texte.size();) {
        const size_t debut = i;
        // Reading the code point moves `i` past it, so the loop has no step of its own, and a
        // surrogate pair is kept or left out whole. The test looks at the original text, not at
        // the mapped one.
        if (bPasseEnRecherche(drapeaux, cLitPointCode(texte, i))) continue;
        for (size_t j = debut; j < i; ++j) {
            compare.texte += mappe[j];
            compare.origines.push_back(j);
        }
    }
    return compare;
}

/// Past the accents that follow `fin`, which belong to the letter before.
size_t nApresAccents(uint32_t drapeaux, std::u16string_view texte, size_t fin) {
    // `suivant` moves with the reading, and `fin` follows only once the character read is
    // accepted, so the first one that is not passed over stays outside.
    for (size_t suivant = fin; suivant < texte.size() && bPasseEnRecherche(drapeaux, cLitPointCode(texte, suivant));)
        fin = suivant;
    return fin;
}

// A soft hyphen is exempt whatever its kind counts, so a word that holds one is still found.
bool bInterrompt(const INoeudTexte& texte) {
    using enum EGenreTexte;
    const EGenreTexte genre = texte.nGetGenreTexte();
    return genre != TiretConditionnel && nCaracteresDuGenre(genre, 0) > 0;
}

}  // namespace

// The pattern is folded from `m_recherche`, not from the parameter, which has been moved from by
// then; this relies on `m_recherche` being declared before `m_sMotif`. A search by name leaves the
// pattern empty, and `vTexte` then gathers nothing.
CVisiteurRechercheTexte::CVisiteurRechercheTexte(const CRacineHistoire& racine, STRecherche recherche,
                                                 std::optional<STEtendue> restriction)
    : m_racine(racine),
      m_recherche(std::move(recherche)),
      m_restriction(restriction),
      m_sMotif(m_recherche.nom ? std::u16string() : Compare(m_recherche.drapeauxMappage, m_recherche.texte).texte) {}

std::vector<STOccurrence> CVisiteurRechercheTexte::Execute() {
    // A restriction sets where the walk starts; its end is watched by `vDebutParagraphe`, and each
    // find is tested against it again.
    if (m_restriction) {
        nParcourtDepuis(m_racine, m_restriction->debut);
    } else {
        bParcourtTout(m_racine);
    }
    // The list is moved out, so one visitor serves for one walk.
    return std::move(m_occurrences);
}

// Another story gets a visitor of its own, as its positions and passages are its own. The
// restriction is not passed on, because it counts in the root's story. The finds are added where
// the story is met, which keeps the order of the walk.
bool CVisiteurRechercheTexte::bVisiteHistoire(const CRacineHistoire& racine) {
    std::ranges::move(CVisiteurRechercheTexte(racine, m_recherche).Execute(), std::back_inserter(m_occurrences));
    return true;
}

EVisite CVisiteurRechercheTexte::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    // The ends are exclusive: with a restriction of 10 to 20, a paragraph that starts at 20 stops
    // the walk, one that ends at 10 is stepped over, and one that ends at 11 is entered.
    if (m_restriction && nGetPosition() >= m_restriction->fin) return EVisite::Arrete;
    m_contexte.paragraphe = &paragraphe;
    m_contexte.debutParagraphe = nGetPosition();
    m_contexte.finParagraphe = nGetPosition() + paragraphe.nGetLongueur();
    return m_restriction && m_contexte.finParagraphe <= m_restriction->debut ? EVisite::Continue : EVisite::Entre;
}

EVisite CVisiteurRechercheTexte::vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) {
    // The last passage is searched before another paragraph overwrites `m_contexte`, which
    // `Segment` copies into its results.
    CherchePassage();
    return CVisiteurDocument::vFinParagraphe(paragraphe, bVide);
}

EVisite CVisiteurRechercheTexte::vTexte(INoeudTexte& texte) {
    if (bInterrompt(texte)) {
        CherchePassage();
    } else if (!m_sMotif.empty()) {
        // Noted before the node's own text is added, so the index is that of the character after
        // the break.
        if (texte.nGetGenreTexte() == EGenreTexte::DernierSautDePageRendu) m_sautsDePage.push_back(m_sPassage.size());
        m_morceaux.push_back({&texte, nGetPosition(), m_sPassage.size()});
        m_sPassage += texte.GetTexte().Vue();
    }
    return EVisite::Continue;
}

// Texts.

void CVisiteurRechercheTexte::CherchePassage() {
    // A passage is gathered only for a pattern that is not empty, so the lengths less 1 below
    // cannot wrap around.
    if (!m_sPassage.empty()) {
        const uint32_t drapeaux = m_recherche.drapeauxMappage;
        const STTexteCompare passage = Compare(drapeaux, m_sPassage);
        const std::u16string& texte = passage.texte;
        for (size_t trouve = texte.find(m_sMotif); trouve != texte.npos; trouve = texte.find(m_sMotif, trouve + 1)) {
            const size_t debut = passage.origines[trouve];
            // The end comes from the last unit matched, not from the start plus the pattern's
            // length, since characters may have been passed over between. For "e", U+0301, "a" and
            // the pattern "e", it is 1, then 2 once the accent is taken in.
            const size_t fin = nApresAccents(drapeaux, m_sPassage, passage.origines[trouve + m_sMotif.size() - 1] + 1);
            if (m_recherche.bMotsEntiers && !bEstUnMot(debut, fin)) continue;
            STOccurrence occurrence = Occurrence(debut, fin);
            if (m_restriction && !m_restriction->bContient(occurrence.etendue)) continue;
            m_occurrences.push_back(std::move(occurrence));
            // Only a find that is kept is stepped over: "aa" in "aaaa" is found at 0 and 2. One
            // that was refused above moves the search on by a single unit.
            trouve += m_sMotif.size() - 1;
        }
    }
    // The three go together, because the pieces and the page breaks are indexes into this passage.
    m_sPassage.clear();
    m_morceaux.clear();
    m_sautsDePage.clear();
}

bool CVisiteurRechercheTexte::bEstUnMot(size_t debut, size_t fin) const {
    // Each end alone: the text before it or after it is cut off where it has no character of its own to test.
    const std::u16string_view passage = m_sPassage;
    const auto bSaut = [&](size_t indice) { return std::ranges::binary_search(m_sautsDePage, indice); };
    return (bSaut(debut) || bEstMotEntier(passage.substr(0, fin), debut, fin)) &&
           (bSaut(fin) || bEstMotEntier(passage.substr(debut), 0, fin - debut));
}

STOccurrence CVisiteurRechercheTexte::Occurrence(size_t debut, size_t fin) const {
    STOccurrence occurrence{m_racine};
    // The last piece that starts at or before `debut`. With pieces at 0, 4, 4 and 9 and a start of
    // 4, it is the second of those at 4: the first is empty and holds no character. The first
    // piece starts at 0, so there is one to step back to.
    auto morceau = std::ranges::upper_bound(m_morceaux, debut, {}, &STMorceau::indice) - 1;
    for (; morceau != m_morceaux.end() && morceau->indice < fin; ++morceau) {
        const size_t finMorceau = morceau + 1 == m_morceaux.end() ? m_sPassage.size() : morceau[1].indice;
        // From an index in the passage to a position in the story: in a piece at position 50 and
        // index 4, index 6 is position 52.
        const auto nPosition = [&](size_t i) { return static_cast<uint32_t>(morceau->position + i - morceau->indice); };
        const STEtendue partie{nPosition(std::max(debut, morceau->indice)), nPosition(std::min(fin, finMorceau))};
        if (occurrence.segments.empty()) occurrence.etendue.debut = partie.debut;
        // The end moves on with each piece, so the span also covers the positions that lie between
        // two pieces.
        occurrence.etendue.fin = partie.fin;
        const STEtendue piece = STEtendue::De(morceau->position, morceau->texte->nGetLongueur());
        occurrence.segments.push_back(Segment(*morceau->texte, piece, partie));
    }
    return occurrence;
}

// `piece` is the whole element and `partie` the share of it that was found: 53 to 57 in an element
// at 50 to 60 gives an offset of 3 and a length of 4.
STSegmentTexte CVisiteurRechercheTexte::Segment(INoeudDocument& element, STEtendue piece, STEtendue partie) const {
    STSegmentTexte segment{m_contexte};
    segment.histoire = pclGetHistoire();
    segment.format.element = &element;
    segment.format.debut = piece.debut;
    segment.format.fin = piece.fin;
    segment.decalage = partie.debut - piece.debut;
    segment.longueur = partie.nLongueur();
    return segment;
}

// Drawings.

EVisite CVisiteurRechercheTexte::vImage(IObjetDessin& objet) {
    // A drawing ends the passage even when the restriction then leaves it out.
    CherchePassage();
    if (m_restriction && !m_restriction->bContient(STEtendue::De(nGetPosition(), 1))) return EVisite::Continue;
    // Kept for `vForme`, which may find the name on a shape inside this object.
    m_pObjet = &objet;
    m_nPositionObjet = nGetPosition();
    // A VML shape is named by its id alone ("Text Box 2"); that of a DrawingML object is a number of the file, which
    // a name such as "7" must not find in place of the object that bears it.
    const auto& nom = m_recherche.nom;
    // An empty name finds nothing; otherwise it would equal the name of each object that has none.
    if (nom && !nom->empty() &&
        (objet.sGetNom() == *nom || objet.sGetDescription() == *nom ||
         (objet.bEstFormeVML() && objet.sGetIdentifiant() == *nom))) {
        RetientObjet();
    }
    return EVisite::Entre;
}

EVisite CVisiteurRechercheTexte::vForme(IFormeTexte& forme) {
    // Without a name sought, the comparison with the empty optional differs too, and the shape is
    // walked as usual. A shape that matches is not entered, and what is retained is the drawing
    // object around it.
    if (forme.sGetNom().empty() || forme.sGetNom() != m_recherche.nom) return CVisiteurHistoires::vForme(forme);
    RetientObjet();
    return EVisite::Continue;
}

void CVisiteurRechercheTexte::RetientObjet() {
    if (!m_pObjet) return;
    const STEtendue etendue = STEtendue::De(m_nPositionObjet, 1);
    // The pointer is cleared as it is used, so an object that matches by its own name and again by
    // a shape inside it gives one occurrence.
    m_occurrences.push_back({m_racine, etendue, {Segment(*std::exchange(m_pObjet, nullptr), etendue, etendue)}});
}

}  // namespace zo
