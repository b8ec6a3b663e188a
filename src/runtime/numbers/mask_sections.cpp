// runtime/numbers/mask_sections.cpp: walks a section and the digits of a number side by side.
#include "runtime/numbers/mask_sections.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/numbers/decimal_text.h"
#include "runtime/numbers/system_masks.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

// Writes a number by consuming two views from the left: the section, mark by mark, and the digits,
// which positions take as they are met. AppliqueSection refuses a number with more integer digits
// than positions, and passes the surplus of positions to a writer that serves once. The surplus is
// spent first, so the digits run out exactly at the decimal mark. ExtraitCouleurSection has to run
// before, since the writer would copy a bracketed colour name as ordinary text.
constexpr Texte kPositions = u"09";

// Red is in the low byte of the values, so "Red" is 0x0000FF and "Blue" is 0xFF0000.
constexpr struct {
    Texte francais, anglais;
    CCouleur couleur;
} kCouleursNommees[] = {
    {u"Rouge", u"Red", 0x0000FF},     {u"RougePastel", u"PastelRed", 0x9999FF},
    {u"Vert", u"Green", 0x00FF00},    {u"VertPastel", u"PastelGreen", 0x99FF99},
    {u"Bleu", u"Blue", 0xFF0000},     {u"BleuPastel", u"PastelBlue", 0xFF9999},
    {u"Noir", u"Black", 0x000000},    {u"Blanc", u"White", 0xFFFFFF},
    {u"Jaune", u"Yellow", 0x00FFFF},  {u"JaunePastel", u"PastelYellow", 0x99FFFF},
    {u"Orange", u"Orange", 0x40C0FF}, {u"OrangePastel", u"PastelOrange", 0x47B3FF},
};

// The digits are read red first and from the right end: "FF8000" gives red FF, green 80 and blue
// 00, but "F00" is 0x000F00, a dark green. Reading stops at the first character that is no
// hexadecimal digit; no digits at all give black.
CCouleur nCouleurHexa(Texte chiffres) {
    constexpr size_t kChiffresMax = 8;
    uint32_t rvb = 0;
    for (const char16_t c : chiffres.substr(0, kChiffresMax)) {
        if (nValeurHexa(c) < 0) break;
        rvb = rvb << 4 | nValeurHexa(c);
    }
    return CouleurRVB(static_cast<uint8_t>(rvb >> 16), static_cast<uint8_t>(rvb >> 8), static_cast<uint8_t>(rvb));
}

class CEcritureSection {
public:
    CEcritureSection(Texte section, Texte nombre, size_t positionsEnTrop, const STSymbolesMasque& symboles,
                     bool bPlusLitteral)
        : m_symboles(symboles),
          m_bNegatif(bEstNegatif(nombre)),
          m_bAvecDecimales(nCompteDecimales(nombre) > 0),
          m_bPlusLitteral(bPlusLitteral),
          // Only the negative section, which is the only one when there are no others, shows the sign by them.
          m_bEntreParentheses((!bPlusLitteral || m_bNegatif) && bEstEntreParentheses(section)),
          m_masque(section),
          m_chiffres(nombre.substr(m_bNegatif ? 1 : 0)),
          m_nPositionsEnTrop(positionsEnTrop) {}

    std::u16string sEcrit() {
        while (!m_masque.empty()) Traite(cPrend(m_masque));
        // A negative number whose section had no place for the sign gets it in front: "-5" under
        // "9" is still "-5".
        return m_bNegatif && !m_bSigneEcrit ? u"-" + m_sortie : m_sortie;
    }

private:
    // The text must not be empty; callers test that first.
    static char16_t cPrend(Texte& texte) {
        const char16_t c = texte.front();
        texte.remove_prefix(1);
        return c;
    }

    static bool bPasse(Texte& texte, char16_t c) { return texte.starts_with(c) && cPrend(texte) == c; }

    // Cases that return have written their own output; those that break fall through to the last
    // line, which copies the character. A doubled mark is taken whole and written once.
    void Traite(char16_t c) {
        switch (c) {
            case u'0':
            case u'9': return Position(c);
            case kMarqueDecimale: return Virgule();
            case kMarqueGroupe:
            case u'.': return Groupe(c);
            case u'(':
            case u')': return Parenthese(c);
            case u'+':
            case u'-': return Signe(c);
            case u'$': m_sortie += bPasse(m_masque, c) ? u"$" : m_symboles.monnaie; return;
            case u'%': bPasse(m_masque, c); break;
            case u'\\': c = bPasse(m_masque, u'%') ? u'%' : c; break;
        }
        m_sortie += c;
    }

    void Chiffre(char16_t c) {
        m_sortie += c;
        m_bChiffreEcrit = true;
    }

    /// "0" pads in front of the number, and "9" behind it.
    void Position(char16_t marque) {
        m_bPositionVue = true;
        // "12" under four positions has a surplus of two: "0000" writes "0012", and "9999" writes
        // "12".
        if (m_nPositionsEnTrop > 0) {
            --m_nPositionsEnTrop;
            if (marque == u'0') Chiffre(u'0');
        } else if (!m_chiffres.empty()) {
            Chiffre(cPrend(m_chiffres));
        } else if (marque == u'9' && !m_bVirguleOmise) {
            // The digits have run out, so this position is behind the point: "1.5" under "9,99"
            // gets a closing zero, but under "9,00" it does not.
            Chiffre(u'0');
        }
    }

    void Virgule() {
        // For a number without decimals, a "0" right after the mark drops the separator and also
        // silences later "9" positions: "5" under "9,09" is written "5".
        m_bVirguleOmise = !m_bAvecDecimales && m_masque.starts_with(u'0');
        if (!m_bVirguleOmise) m_sortie += m_symboles.separateurDecimal;
        // The number's own point goes even when no separator is written, as in "5."; otherwise the
        // next position would write it as a digit.
        bPasse(m_chiffres, u'.');
    }

    void Groupe(char16_t marque) {
        // With nothing but sign marks and spaces left, a number that is not negative drops the
        // space: "5" under "9 -" gives "5", while "-5" gives "5 -".
        if (m_bPositionVue && !m_bNegatif && m_masque.find_first_not_of(u" )+-") == Texte::npos) return;
        // Before the first position the mark belongs to a label, as in "No. 9", and so does a "."
        // after the last one. Between positions a separator waits for a written digit, so "12"
        // under "9 999" does not begin with one; when no "9" follows, a plain space is written.
        if (!m_bPositionVue || (marque == u'.' && m_masque.find_first_of(kPositions) == Texte::npos))
            m_sortie += marque;
        else if (m_bChiffreEcrit)
            m_sortie += m_masque.find(u'9') != Texte::npos ? m_symboles.separateurGroupe : u' ';
    }

    /// Parentheses that are only part of a label do not stand for the sign.
    void Parenthese(char16_t c) {
        // Under "(9)", "5" is written "5" and "-5" is written "(5)".
        if (m_bEntreParentheses && !m_bNegatif) return;
        m_sortie += c;
        m_bSigneEcrit |= m_bEntreParentheses || m_bPlusLitteral;
    }

    void Signe(char16_t marque) {
        // "--" is a plain character and does not count as the sign, so a negative number can still
        // get its "-" in front.
        if (marque == u'-' && bPasse(m_masque, marque)) {
            m_sortie += marque;
        } else if (const bool bLitteral = marque == u'+' && m_bPlusLitteral; bLitteral || m_bNegatif) {
            m_sortie += bLitteral ? u'+' : u'-';
            m_bSigneEcrit = true;
        }
    }

    const STSymbolesMasque& m_symboles;
    const bool m_bNegatif, m_bAvecDecimales, m_bPlusLitteral, m_bEntreParentheses;
    Texte m_masque, m_chiffres;  ///< What is left of each.
    size_t m_nPositionsEnTrop;
    std::u16string m_sortie;
    bool m_bPositionVue = false, m_bChiffreEcrit = false, m_bVirguleOmise = false, m_bSigneEcrit = false;
};

}  // namespace

CCouleur nCouleurDepuisNom(Texte nom) {
    if (nom.starts_with(u'#')) return nCouleurHexa(nom.substr(1));
    for (const auto& [francais, anglais, couleur] : kCouleursNommees)
        if (bEgalSansCasseASCII(nom, francais) || bEgalSansCasseASCII(nom, anglais)) return couleur;
    // Unlike the colour names, this word must match in case.
    return nom == u"transparent" ? kCouleurNonDefinie : kCouleurInconnue;
}

CCouleur ExtraitCouleurSection(std::u16string& section) {
    // Without "[", the second search starts past the end and also finds nothing, so one test
    // covers both brackets. An unknown name is still removed from the section.
    const size_t debut = section.find(u'['), fin = section.find(u']', debut);
    if (fin == Texte::npos) return kCouleurNonDefinie;
    const CCouleur couleur = nCouleurDepuisNom(Texte(section).substr(debut + 1, fin - debut - 1));
    section.erase(debut, fin - debut + 1);
    return couleur;
}

std::u16string sSansCaracteres(Texte texte, Texte caracteres) {
    std::u16string reste(texte);
    std::erase_if(reste, [&](char16_t c) { return caracteres.find(c) != Texte::npos; });
    return reste;
}

bool bEstEntreParentheses(Texte section) {
    section = SansBlancs(section);
    return section.starts_with(u'(') && section.ends_with(u')');
}

size_t nComptePositions(Texte section) {
    return std::ranges::count_if(section, [](char16_t c) { return kPositions.find(c) != Texte::npos; });
}

std::optional<std::u16string> AppliqueSection(Texte section, Texte nombre, const STSymbolesMasque& symboles,
                                              bool bPlusLitteral) {
    if (nombre.empty()) nombre = u"0";
    const size_t positions = nComptePositions(section.substr(0, section.find(kMarqueDecimale)));
    const size_t chiffres = nCompteChiffresAvant(nombre);
    // "1234" under "999" stops here, which also keeps the subtraction below from wrapping under
    // zero.
    if (positions < chiffres) return std::nullopt;
    return CEcritureSection(section, nombre, positions - chiffres, symboles, bPlusLitteral).sEcrit();
}

}  // namespace zo
