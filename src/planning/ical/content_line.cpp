// planning/ical/content_line.cpp: unfolding, escapes, parameters and the stack of open components.
#include "planning/ical/content_line.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>

#include "platform/unicode.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr std::string_view kMarqueUTF8 = "\xEF\xBB\xBF";

/// The bytes that may mean something before the colon; all others are part of a name or a value as they stand.
constexpr auto kSignesEntete = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("\\^\"=,:;")) table[static_cast<uint8_t>(c)] = true;
    return table;
}();

/// Splits one unfolded line.
class CDecoupeLigne {
public:
    CDecoupeLigne(std::string_view texte, bool bVersion1, CLigneContenuICS& ligne)
        : m_reste(texte.substr(0, texte.find('\0'))), m_bVersion1(bVersion1), m_ligne(ligne) {}

    void Decoupe() {
        m_ligne.nom.clear();
        m_ligne.parametres.clear();
        m_ligne.valeur.clear();
        while (!m_reste.empty()) {
            const size_t nOrdinaires = nOctetsOrdinaires();
            m_sMot.append(m_reste.substr(0, nOrdinaires));
            m_reste.remove_prefix(nOrdinaires);
            if (!m_reste.empty() && bLitEntete(cPrend())) return LitValeur();
        }
    }

private:
    size_t nOctetsOrdinaires() const {
        size_t n = 0;
        while (n < m_reste.size() && !kSignesEntete[static_cast<uint8_t>(m_reste[n])]) ++n;
        return n;
    }

    char cPrend() {
        const char c = m_reste.front();
        m_reste.remove_prefix(1);
        return c;
    }

    /// Takes one byte of the name and parameters; true for the colon that ends them.
    bool bLitEntete(char c) {
        if (c == '\\') {
            LitEchappement(m_sMot);
        } else if (c == '^' && !m_bVersion1) {
            LitCirconflexe();
        } else if (c == '"' && !m_bVersion1) {
            m_bEntreGuillemets = !m_bEntreGuillemets;
        } else if (c == '=' && m_sParametre.empty()) {
            m_sParametre = sPrendMot();
        } else if (c == ',' && !m_bEntreGuillemets && !m_bVersion1) {
            m_sMot.clear();  // The last item of a list wins.
        } else if ((c == ':' || c == ';') && !m_bEntreGuillemets) {
            if (m_ligne.nom.empty())
                m_ligne.nom = SansBlancs(sPrendMot());
            else
                m_ligne.parametres.push_back({std::exchange(m_sParametre, {}), sPrendMot()});
            return c == ':';
        } else {
            m_sMot += c;
        }
        return false;
    }

    std::string sPrendMot() {
        std::string mot = std::exchange(m_sMot, {});
        return m_bVersion1 ? std::string(SansBlancs(mot)) : mot;
    }

    /// The commas of CATEGORIES part its categories, which an appointment holds as one text.
    void LitValeur() {
        const bool bListe = m_ligne.bEst("CATEGORIES");
        if (bListe && m_bVersion1) return LitListeVersion1();
        for (size_t n; (n = m_reste.find('\\')) != std::string_view::npos;) {
            m_ligne.valeur += m_reste.substr(0, n);
            m_reste.remove_prefix(n);
            LitBarres(bListe);
        }
        m_ligne.valeur += m_reste;
    }

    /// The backslashes that open the rest: two stand for one, and an odd one escapes what follows. In a list, those
    /// before a comma are kept as they stand, with it, so that the text still tells a comma that a category holds
    /// ("\\,") from a category that ends with a backslash ("\\\\,"), and each is written back as it was read.
    void LitBarres(bool bListe) {
        const size_t nBarres = std::min(m_reste.find_first_not_of('\\'), m_reste.size());
        if (bListe && m_reste.substr(nBarres).starts_with(',')) {
            m_ligne.valeur += m_reste.substr(0, nBarres + 1);
            m_reste.remove_prefix(nBarres + 1);
            return;
        }
        m_ligne.valeur.append(nBarres / 2, '\\');
        m_reste.remove_prefix(nBarres - nBarres % 2);
        if (nBarres % 2 == 0) return;
        m_reste.remove_prefix(1);
        LitEchappement(m_ligne.valeur);
    }

    /// vCalendar 1.0 parts the items of a list with semicolons, and escapes one that an item holds. The items are
    /// kept as those of a list read above: parted by commas, with the escapes that tell a comma that an item holds,
    /// or a backslash that ends it.
    void LitListeVersion1() {
        std::string item;
        for (size_t n; (n = m_reste.find_first_of("\\;")) != std::string_view::npos;) {
            item += m_reste.substr(0, n);
            m_reste.remove_prefix(n);
            if (cPrend() == '\\') {
                LitEchappement(item);
                continue;
            }
            AjouteItem(item, false);
            m_ligne.valeur += ',';
            item.clear();
        }
        item += m_reste;
        AjouteItem(item, true);
    }

    /// Appends `item` as a list read above holds it: the backslashes before a comma, and those that end an item that
    /// is not the last, are doubled, and the comma is escaped.
    void AjouteItem(std::string_view item, bool bDernier) {
        for (size_t n; (n = item.find(',')) != std::string_view::npos; item.remove_prefix(n + 1)) {
            AjouteBarresDoublees(item.substr(0, n));
            m_ligne.valeur += "\\,";
        }
        if (bDernier)
            m_ligne.valeur += item;
        else
            AjouteBarresDoublees(item);
    }

    /// Appends `texte`, with the backslashes that end it doubled.
    void AjouteBarresDoublees(std::string_view texte) {
        const size_t nBarres = texte.size() - std::min(texte.find_last_not_of('\\') + 1, texte.size());
        m_ligne.valeur += texte;
        m_ligne.valeur.append(nBarres, '\\');
    }

    /// What follows a backslash. Before a letter or a digit it escapes nothing: its writer forgot to double it. An
    /// escaped semicolon is a semicolon in every version, as in the values that other calendars write: left out, it
    /// would take a character from the text.
    void LitEchappement(std::string& sortie) {
        if (m_reste.empty()) return;
        const char c = cPrend();
        if (c == 'n' || c == 'N')
            sortie += "\r\n";
        else if (bEstLettreASCII(c) || bEstChiffreASCII(c))
            sortie += {'\\', c};
        else if (c != '"' || !m_bVersion1)
            sortie += c;
    }

    /// What follows a caret, by RFC 6868: one that starts no escape is itself.
    void LitCirconflexe() {
        constexpr std::pair<char, std::string_view> kEchappements[] = {{'\'', "\""}, {'^', "^"}, {'n', "\r\n"}};
        for (const auto& [code, texte] : kEchappements) {
            if (!m_reste.starts_with(code)) continue;
            m_reste.remove_prefix(1);
            m_sMot += texte;
            return;
        }
        m_sMot += '^';
    }

    std::string_view m_reste;
    const bool m_bVersion1;
    CLigneContenuICS& m_ligne;
    std::string m_sMot, m_sParametre;
    bool m_bEntreGuillemets = false;
};

}  // namespace

bool bEstMotICS(std::string_view texte, std::string_view mot) {
    // A text of the keyword's length with blanks around it is not the keyword: it needs no trimming.
    if (texte.size() != mot.size()) texte = SansBlancs(texte);
    if (texte.size() != mot.size()) return false;
    // The host's collation is too slow to ask about every line: only a text that is not ASCII needs it, on either side,
    // since it takes an accented letter and its plain one for one.
    for (size_t i = 0; i < texte.size(); ++i) {
        if (static_cast<unsigned char>(texte[i]) >= 0x80 || static_cast<unsigned char>(mot[i]) >= 0x80)
            return bEgalTexteA(texte, mot);
        if (cMinusculeASCII(texte[i]) != cMinusculeASCII(mot[i])) return false;
    }
    return true;
}

std::string_view CLigneContenuICS::sGetParametre(std::string_view nomParametre) const {
    for (const STParametre& parametre : parametres | std::views::reverse) {
        if (bEgalSansCasseASCII(parametre.nom, nomParametre)) return parametre.valeur;
    }
    return {};
}

CAnalyseurICS::CAnalyseurICS(std::string_view texte) : m_reste(texte) {
    if (m_reste.starts_with(kMarqueUTF8)) m_reste.remove_prefix(kMarqueUTF8.size());
}

bool CAnalyseurICS::bAnalyseLignesContenu(CLigneContenuICS& ligne) {
    while (!m_reste.empty()) {
        CDecoupeLigne(LitLigneDepliee(), m_bVersion1, ligne).Decoupe();
        // A line without a name, an empty one among them, is passed over rather than ending the text: a blank line
        // between two events, which many files have, would otherwise lose every event after it.
        if (ligne.nom.empty()) continue;
        if (ligne.bEst("VERSION") && bJusteSousLeCalendrier()) {
            m_bVersion1 = dTexteVersReel(ligne.valeur) == 1.0;
            continue;
        }
        if (ligne.bEst("BEGIN")) Ouvre(ligne.valeur);
        if (ligne.bEst("END")) Ferme(ligne.valeur);
        return true;
    }
    return false;
}

/// Also moves past the empty lines that follow it, so that a blank after them still continues this line: some calendars
/// write an empty line between a property's name and the folded rest of it.
std::string_view CAnalyseurICS::LitLignePhysique() {
    std::string_view ligne = m_reste.substr(0, m_reste.find('\n'));
    m_reste.remove_prefix(ligne.size());
    while (m_reste.starts_with('\n') || m_reste.starts_with("\r\n")) m_reste.remove_prefix(1);
    if (ligne.ends_with('\r')) ligne.remove_suffix(1);
    return ligne;
}

std::string_view CAnalyseurICS::LitLigneDepliee() {
    const auto bContinue = [this] { return m_reste.starts_with(' ') || m_reste.starts_with('\t'); };
    const std::string_view premiere = LitLignePhysique();
    if (!bContinue()) return premiere;
    m_sDepliee = premiere;
    while (bContinue()) {
        m_reste.remove_prefix(1);
        m_sDepliee += LitLignePhysique();
    }
    return m_sDepliee;
}

std::string CAnalyseurICS::sCleComposant(std::string_view composant) {
    std::string cle = sMinusculesASCII(SansBlancs(composant));
    // The names are compared byte by byte, and a byte beyond ASCII, an accented letter, may equal a plain one: each
    // stands for the first byte equal to it, in small letters.
    for (char& c : cle) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x80) continue;
        int16_t& representant = m_representants[octet - 0x80];
        for (unsigned autre = 0; representant < 0; ++autre) {
            const char candidat = static_cast<char>(autre);
            if (autre == octet || bEgalTexteA(std::string_view(&candidat, 1), std::string_view(&c, 1)))
                representant = static_cast<unsigned char>(cMinusculeASCII(candidat));
        }
        c = static_cast<char>(representant);
    }
    return cle;
}

void CAnalyseurICS::Ouvre(std::string_view composant) {
    m_composants.push_back(sCleComposant(composant));
    m_premiers.try_emplace(m_composants.back(), m_composants.size() - 1);
}

/// Closes the outermost component of that name, with all that it holds.
void CAnalyseurICS::Ferme(std::string_view composant) {
    const auto trouve = m_premiers.find(sCleComposant(composant));
    if (trouve == m_premiers.end()) return;
    for (const size_t niveau = trouve->second; m_composants.size() > niveau; m_composants.pop_back()) {
        const auto premier = m_premiers.find(m_composants.back());
        if (premier->second == m_composants.size() - 1) m_premiers.erase(premier);
    }
}

bool CAnalyseurICS::bJusteSousLeCalendrier() const {
    const auto calendrier = m_premiers.find("vcalendar");
    return calendrier != m_premiers.end() && calendrier->second == m_composants.size() - 1;
}

}  // namespace zo
