// document/layout/flow/lines/line_tabs.cpp: the widths of the tabs of a line.
#include <algorithm>

#include "document/layout/flow/lines/line.h"
#include "runtime/numbers/locale_source.h"

namespace zo {
namespace {

constexpr char16_t kEspaceInsecable = 0xA0;

// Any other value gives a full stop, Aucun included, so the caller has to test for Aucun itself.
char16_t cPointille(EPointille pointille) {
    switch (pointille) {
        case EPointille::Tirets: return u'\u2010';
        case EPointille::Souligne: return u'_';
        case EPointille::PointsMedians: return u'\u00B7';
        default: return u'.';
    }
}

// A default stop has no genre and gives false, so its tab gets its width at once in
// AjouteTabulation.
bool bAligneLaSuite(const STTaquet& taquet) {
    return taquet.genre == EGenreTabulation::Centre || taquet.genre == EGenreTabulation::Droite ||
           taquet.genre == EGenreTabulation::Decimale;
}

/// The characters of a word that belong to the whole part of a number.
size_t nLongueurEntiere(std::u16string_view mot, char16_t milliers, bool& bChiffreVu) {
    // With a comma for thousands, "-1,234.50" gives 6; "10-20" gives 2, since a minus counts only
    // before the first digit.
    for (size_t i = 0; i < mot.size(); ++i) {
        const bool bChiffre = mot[i] >= u'0' && mot[i] <= u'9';
        if (!bChiffre && mot[i] != milliers && (mot[i] != u'-' || bChiffreVu)) return i;
        bChiffreVu |= bChiffre;
    }
    return mot.size();
}

}  // namespace

void DimensionneTabulation(CSegmentLigne& segment, CPoliceMesure& police, EPointille pointille, double largeur) {
    const char16_t caractere = cPointille(pointille);
    segment.police = police.piGetPolice();
    segment.dessin = pointille == EPointille::Aucun ? nullptr : police.Mesure({&caractere, 1}).dessin;
    segment.supplement = largeur - segment.dLargeurDessin();
}

void CLigneEnCours::AjouteTabulation(STElementLigne element, const STTaquet& taquet, double droite) {
    // From 100, a stop at 150 with the column's right at 140 gives 40; a stop already passed gives
    // 0.
    element.largeur = bAligneLaSuite(taquet) ? 0 : std::max(std::min(taquet.position, droite) - m_dX, 0.0);
    DimensionneTabulation(element.segment, *element.police, taquet.pointille, element.largeur);
    Ajoute(std::move(element));
    m_nTaquetSuivant = taquet.suivant;
    // Set after Ajoute, so that the rank is that of what follows and the tab stands just before
    // it. It replaces a tab still open, which must be resolved first or lose its alignment.
    m_tabulation = {m_elements.size(), taquet, true};
}

// Needs an open tab; a negative amount narrows it. Width and supplement change together, and what
// follows moves by as much.
void CLigneEnCours::ElargitTabulation(double ecart) {
    if (m_tabulation->bAvecElement) {
        STElementLigne& tabulation = m_elements[m_tabulation->suite - 1];
        tabulation.largeur += ecart;
        tabulation.segment.supplement += ecart;
    }
    DecaleLigne(m_tabulation->suite, ecart);
}

void CLigneEnCours::ResoutTabulation(double droite) {
    // A cell's stop that no content comes before the first tab leaves that tab its own stop.
    const bool bRienAAligner =
        m_tabulation && !m_tabulation->bAvecElement &&
        std::ranges::none_of(std::span(m_elements).subspan(m_tabulation->suite), &STElementLigne::bContenu);
    if (m_tabulation && bAligneLaSuite(m_tabulation->taquet) && !bRienAAligner) {
        const auto& [suite, taquet, bAvecElement] = *m_tabulation;
        const double debut = suite < m_elements.size() ? m_elements[suite].x : m_dX;
        const double largeur = m_dX - debut;
        const double recul = taquet.genre == EGenreTabulation::Decimale ? dLargeurEntiere(suite)
                             : taquet.genre == EGenreTabulation::Centre ? largeur / 2
                                                                        : largeur;
        // With a decimal stop at 200, text 60 wide and a whole part of 40, the text starts at 160;
        // if the column ends at 210, it starts at 150 to fit.
        const double but = std::min(std::min(taquet.position, droite) - recul, droite - largeur);
        // What is too wide for the room before the stop is not aligned on it: it just follows the tab.
        if (but >= debut) m_aligneAuTaquet = suite;
        ElargitTabulation(std::max(but - debut, 0.0));
    }
    // Closed whatever its kind, so bResserreTabulation can only narrow a tab before this call.
    m_tabulation.reset();
}

bool CLigneEnCours::bResserreTabulation(double exces, bool bTaquetDefaut) {
    // A break after the tab means that more than one word follows, and the line can break there
    // instead.
    if (!m_tabulation || !m_tabulation->bAvecElement || nDerniereCoupure() >= m_tabulation->suite) return false;
    if (!m_tabulation->taquet.genre && !bTaquetDefaut) return false;
    if (m_elements[m_tabulation->suite - 1].largeur < exces) return false;
    ElargitTabulation(-exces);
    return true;
}

double CLigneEnCours::dLargeurEntiere(size_t premier) const {
    const char16_t milliers = cSeparateurMilliersSysteme();
    // Kept from word to word, so that a minus in a later word ends the number once a digit has
    // come.
    bool bChiffreVu = false;
    double largeur = 0;
    for (const STElementLigne& element : std::span(m_elements).subspan(premier)) {
        if (element.bEst(EGenreSegment::Espace)) {
            // Where a space separates thousands, "1 234,5" goes on past it, and its second word is
            // cut after 3 characters.
            if (milliers != u' ' && milliers != kEspaceInsecable) break;
        } else if (element.bVisible()) {
            const size_t entiere = nLongueurEntiere(element.texte, milliers, bChiffreVu);
            if (entiere == 0 || !element.segment.dessin) break;
            if (entiere < element.texte.size()) {
                return largeur + element.segment.dessin->dGetPositionX(static_cast<uint32_t>(entiere));
            }
        }
        largeur += element.largeur;
    }
    // Without a decimal separator the full width counts, so the text ends at the stop.
    return largeur;
}

}  // namespace zo
