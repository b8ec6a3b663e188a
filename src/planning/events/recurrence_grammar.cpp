// planning/events/recurrence_grammar.cpp: reads the five texts of a recurrence pattern.
#include <algorithm>
#include <span>

#include "planning/events/recurrence_pattern.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

// Each value has an English name, then a French one.
constexpr size_t kNomsParValeur = 2;
// The order carries the values: the index divided by two, plus `premier`, is the month. "mai" is
// at index 9, so 9 / 2 + 1 = 5. The names must be in lower case, since only the text that is read
// gets lowered.
constexpr Texte kNomsMois[] = {u"january", u"janvier", u"february", u"février",  u"march",     u"mars",
                               u"april",   u"avril",   u"may",      u"mai",      u"june",      u"juin",
                               u"july",    u"juillet", u"august",   u"août",     u"september", u"septembre",
                               u"october", u"octobre", u"november", u"novembre", u"december",  u"décembre"};
// Sunday comes first, as value 0; "jeudi" at index 9 gives 4.
constexpr Texte kNomsJours[] = {u"sunday",   u"dimanche", u"monday", u"lundi",  u"tuesday",  u"mardi",    u"wednesday",
                                u"mercredi", u"thursday", u"jeudi",  u"friday", u"vendredi", u"saturday", u"samedi"};

// Sunday may be written 0 or 7, and both bits stand for it.
constexpr uint64_t kBitsDimanche = 1 << 0 | 1 << 7;

struct STGrammaire {
    int64_t maximum;
    std::span<const Texte> noms = {};
    int64_t premier = 0;  ///< The value of the first name and of bit 0.
    int64_t pasMaximum = INT32_MAX;
};

// Months alone are numbered from 1 and have a smaller limit on the step. Weekdays go up to 7 to
// admit the second Sunday.
constexpr STGrammaire Grammaire(EChampMotif champ) {
    switch (champ) {
        case EChampMotif::Mois: return {.maximum = 12, .noms = kNomsMois, .premier = 1, .pasMaximum = 6};
        case EChampMotif::JoursMois: return {.maximum = 31};
        case EChampMotif::JoursSemaine: return {.maximum = 7, .noms = kNomsJours};
        case EChampMotif::Heures: return {.maximum = 23};
        case EChampMotif::Minutes: break;
    }
    return {.maximum = 59};
}

/// Enough for the names, which are in Latin-1.
constexpr char16_t Minuscule(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'À' && c <= u'Þ') ? c + (u'a' - u'A') : c;
}

// This only chooses between two errors, so counting everything from À upwards as a letter does no
// harm to the values.
constexpr bool bEstLettre(char16_t c) {
    return (Minuscule(c) >= u'a' && Minuscule(c) <= u'z') || c >= u'À';
}

/// A step that fails leaves the position at the offending text.
class CAnalyseurChamp {
public:
    // The position in `resultat` is the reading cursor itself, so it must be 0 when the reading
    // starts.
    CAnalyseurChamp(const STGrammaire& grammaire, Texte texte, STAnalyseMotif& resultat)
        : m_grammaire(grammaire), m_texte(texte), m_resultat(resultat) {}

    // An empty text is a valid list that leaves the mask at 0. Exactly one separator stands
    // between two elements: "1, 2" fails at the space, and "1," fails at its end. One separator is
    // also accepted before the first element.
    bool bLitListe() {
        for (bool bPremier = true; !Reste().empty(); bPremier = false) {
            if (!bPrend(u",\t ") && !bPremier) return bEchec(EErreurMotif::CaractereInattendu);
            if (!bLitElement()) return false;
        }
        return true;
    }

private:
    // The position only moves past characters that were found, so it never exceeds the length and
    // `substr` cannot throw.
    Texte Reste() const { return m_texte.substr(m_resultat.position); }

    bool bEchec(EErreurMotif erreur) {
        m_resultat.erreur = erreur;
        return false;
    }

    bool bPrend(Texte possibles) {
        const bool bPresent = !Reste().empty() && possibles.find(Reste().front()) != Texte::npos;
        m_resultat.position += bPresent;
        return bPresent;
    }

    Texte Chiffres() const { return Reste().substr(0, Reste().find_first_not_of(u"0123456789")); }

    bool bLitElement() {
        // A star runs from 0 in every field, so that a month's star steps from a value that matches no month.
        int64_t debut = 0, fin = m_grammaire.maximum, pas = 1;
        // Only a star or a range takes a step. In "5/2" the slash is left unread, and the list
        // then reports it as unexpected.
        bool bPlage = true;
        if (!bPrend(u"*")) {
            if (!bLitValeur(debut)) return false;
            fin = debut;
            bPlage = bPrend(u"-");
            if (bPlage && !bLitValeur(fin)) return false;
        }
        // The minimum of 1 also keeps the loop in `Marque` advancing.
        if (bPlage && bPrend(u"/") && !bLitNombre(pas, 1, m_grammaire.pasMaximum)) return false;
        Marque(debut, fin, pas);
        return true;
    }

    // Digits are tried first, then the names, which must be complete but may be in either case.
    // What follows a name is left to the caller. On failure the cursor stays at the start of the
    // value.
    bool bLitValeur(int64_t& valeur) {
        if (!Chiffres().empty()) return bLitNombre(valeur, 0, m_grammaire.maximum);
        for (size_t i = 0; i < m_grammaire.noms.size(); ++i) {
            const Texte nom = m_grammaire.noms[i];
            if (!std::ranges::equal(Reste().substr(0, nom.size()), nom, {}, Minuscule)) continue;
            valeur = m_grammaire.premier + static_cast<int64_t>(i / kNomsParValeur);
            m_resultat.position += nom.size();
            return true;
        }
        const bool bNom = !Reste().empty() && bEstLettre(Reste().front());
        return bEchec(bNom ? EErreurMotif::NomInconnu : EErreurMotif::CaractereInattendu);
    }

    // The cursor moves only once the number is accepted, so an error points at its first digit.
    // Values come with a minimum of 0, so `PasNul` concerns steps alone.
    bool bLitNombre(int64_t& nombre, int64_t minimum, int64_t maximum) {
        const Texte chiffres = Chiffres();
        nombre = nTexteVersEntier(chiffres);
        if (nombre < minimum) return bEchec(EErreurMotif::PasNul);
        if (nombre > maximum) return bEchec(EErreurMotif::NombreTropGrand);
        m_resultat.position += chiffres.size();
        return true;
    }

    /// A range whose end comes first wraps through 0.
    void Marque(int64_t debut, int64_t fin, int64_t pas) {
        // The cycle includes 0. For hours, "22-2" becomes 22 to 26 and marks 22, 23, 0, 1 and 2.
        // For months, "11-2" becomes 11 to 15 modulo 13; the 0 in the middle is shifted out of the
        // mask, which leaves November to February.
        const int64_t cycle = m_grammaire.maximum + 1;
        if (fin < debut) fin += cycle;
        for (int64_t valeur = debut; valeur <= fin; valeur += pas)
            m_resultat.masque |= uint64_t{1} << valeur % cycle >> m_grammaire.premier;
    }

    const STGrammaire m_grammaire;
    const Texte m_texte;
    STAnalyseMotif& m_resultat;
};

}  // namespace

// The mask is filled as elements are read, so after a failure it may hold the ones before the
// error; use it only when the result is true. Reading "7" for weekdays sets bit 7, and the last
// step adds bit 0, so that a test of either bit finds Sunday.
bool bAnalyseChampMotif(EChampMotif champ, std::u16string_view texte, STAnalyseMotif& resultat) {
    resultat = {};
    if (!CAnalyseurChamp(Grammaire(champ), texte, resultat).bLitListe()) return false;
    if (champ == EChampMotif::JoursSemaine && (resultat.masque & kBitsDimanche)) resultat.masque |= kBitsDimanche;
    return true;
}

}  // namespace zo
