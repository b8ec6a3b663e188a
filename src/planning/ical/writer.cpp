// planning/ical/writer.cpp: the lines of an event, their escapes and their folding.
#include "planning/ical/writer.h"

#include <algorithm>
#include <array>

#include "planning/ical/content_line.h"
#include "planning/ical/rrule_conversion.h"
#include "platform/ascii_blocks.h"
#include "platform/unicode.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr std::u16string_view kFinDeLigne = u"\r\n";
constexpr std::string_view kFinDeLigneUTF8 = "\r\n", kPliure = "\r\n ";
/// In UTF-16 units, without the blank that opens a continuation.
constexpr size_t kLongueurLigne = 75;
/// Room for most events, which spares a large calendar the copies of its growth.
constexpr size_t kOctetsParEvenement = 512;

constexpr struct {
    std::u16string_view nom;
    const char16_t* (IEvenement::*lit)() const;
} kProprietesTextes[] = {
    {u"UID", &IEvenement::pszGetUID},
    {u"DESCRIPTION", &IEvenement::pszGetDescription},
    {u"SUMMARY", &IEvenement::pszGetTitre},
    {u"LOCATION", &IEvenement::pszGetLieu},
    {u"CATEGORIES", &IEvenement::pszGetCategories},
    {u"COMMENT", &IEvenement::pszGetCommentaire},
};

/// Quoted when it holds a separator, with the carets of RFC 6868. A line break is written "^n" here, so that it cannot
/// be read back as the break that separates two people.
std::u16string sValeurParametre(std::u16string_view valeur) {
    std::u16string texte;
    for (size_t i = 0; i < valeur.size(); ++i) {
        const char16_t c = valeur[i];
        if (c == u'^') {
            texte += u"^^";
        } else if (c == u'"') {
            texte += u"^'";
        } else if (c == u'\r' || c == u'\n') {
            texte += u"^n";
            // A CR and an LF are one break, also with control characters between them, which the line leaves out.
            if (c == u'\r') {
                size_t j = i + 1;
                while (j < valeur.size() && bControleRefuse(valeur[j])) ++j;
                if (j < valeur.size() && valeur[j] == u'\n') i = j;
            }
        } else {
            texte += c;
        }
    }
    return texte.find_first_of(u":;,") == std::u16string::npos ? texte : sConcatene({u"\"", texte, u"\""});
}

/// Appends a line in UTF-8, in which a backslash is doubled and any kind of line break becomes "\n": a text that holds
/// a backslash before an n then comes back as it was, not with a line break. A control character other than a tab is
/// left out: a calendar's text cannot hold one, and has no escape for it. It is folded every 75 UTF-16 units, but never
/// inside a character.
///
/// In a list, the backslashes before a comma are the escapes that the reader kept, and are copied as they stand. Nor
/// is one in a parameter before a letter other than n, or a digit: other calendars take no escape there, and would keep
/// both backslashes of a name such as "CORP\jo", which the reader takes as it stands.
class CLigneICS {
public:
    CLigneICS(std::string& sortie, bool bListe) : m_sortie(sortie), m_bListe(bListe) {}

    void Ajoute(std::u16string_view morceau, bool bParametres = false) {
        for (size_t i = 0; i < morceau.size();) {
            if (const size_t n = nSimples(morceau.substr(i))) {
                AjouteSimples(morceau.substr(i, n));
                m_precedent = morceau[i + n - 1];
                i += n;
                continue;
            }
            const char32_t c = cLitPointCode(morceau, i);
            // Left out before anything is paired with it: a CR and an LF on either side of one are one line break.
            if (bControleRefuse(c)) continue;
            if (std::exchange(m_precedent, c) == u'\r' && c == u'\n') continue;
            if (c == u'\\' && m_bListe) {
                i = AjouteBarresDeListe(morceau, i);
            } else if (c == u'\\' && bParametres && bLuTelQuel(cSuivantEcrit(morceau, i))) {
                Place(1);
                m_sortie += '\\';
            } else if (c == u'\r' || c == u'\n' || c == u'\\') {
                Place(2);
                m_sortie += {'\\', c == u'\\' ? '\\' : 'n'};
            } else {
                Place(c < kPremierSupplementaire ? 1 : 2);
                AjoutePointCode(m_sortie, bEstSubstitut(c) ? kCaractereRemplacement : c);
            }
        }
    }

private:
    static bool bSimple(char16_t c) { return c >= u' ' && c < 0x7F && c != u'\\'; }
    /// What the reader keeps after a backslash as it stands, with the backslash.
    static bool bLuTelQuel(char16_t c) { return (bEstLettreASCII(c) && c != u'n' && c != u'N') || bEstChiffreASCII(c); }
    /// The unit that the reader finds at `texte[i]`, past the control characters that the line leaves out; 0 at the
    /// end.
    static char16_t cSuivantEcrit(std::u16string_view texte, size_t i) {
        while (i < texte.size() && bControleRefuse(texte[i])) ++i;
        return i < texte.size() ? texte[i] : u'\0';
    }

    /// How many units from the start of `texte` are copied as they are.
    static size_t nSimples(std::u16string_view texte) {
        // Four at a time while none is beyond ASCII, below a blank (as both line breaks are), a backslash or a delete.
        size_t n = 0;
        for (; n + 4 <= texte.size(); n += 4) {
            const uint64_t bloc = nQuatreUnites(texte.data() + n);
            if (!bUnitesASCII(bloc) || bUniteSous(bloc, u' ') || bUniteEgale(bloc, u'\\') || bUniteEgale(bloc, 0x7F))
                break;
        }
        const std::u16string_view reste = texte.substr(n);
        return n + static_cast<size_t>(std::ranges::find_if_not(reste, bSimple) - reste.begin());
    }

    void AjouteSimples(std::u16string_view texte) {
        for (size_t n; !texte.empty(); texte.remove_prefix(n)) {
            if (m_nColonne == kLongueurLigne) Plie();
            n = std::min(texte.size(), kLongueurLigne - m_nColonne);
            // Through a line's worth of room on the stack, which spares the output a filling that is then overwritten.
            std::array<char, kLongueurLigne> octets;
            CopieUnitesASCII(texte.substr(0, n), octets.data());
            m_sortie.append(octets.data(), n);
            m_nColonne += n;
        }
    }

    /// Writes the run of backslashes that the one before `morceau[i]` opens, and answers where the rest starts. Before
    /// a comma they are copied as they stand, with the comma, whose line the last one shares; elsewhere each is
    /// doubled. The control characters that the line leaves out neither end the run nor part it from its comma.
    size_t AjouteBarresDeListe(std::u16string_view morceau, size_t i) {
        size_t fin = i, nBarres = 1;
        for (; fin < morceau.size() && (morceau[fin] == u'\\' || bControleRefuse(morceau[fin])); ++fin)
            nBarres += morceau[fin] == u'\\';
        const bool bAvantVirgule = fin < morceau.size() && morceau[fin] == u',';
        for (size_t n = nBarres; n > 0; --n) {
            const bool bDerniere = n == 1 && bAvantVirgule;
            Place(bAvantVirgule && !bDerniere ? 1 : 2);
            m_sortie += bDerniere ? "\\," : bAvantVirgule ? "\\" : "\\\\";
        }
        m_precedent = bAvantVirgule ? u',' : u'\\';
        return bAvantVirgule ? fin + 1 : fin;
    }

    /// Folds first when a character of that many units would overflow the line.
    void Place(size_t largeur) {
        if (m_nColonne + largeur > kLongueurLigne) Plie();
        m_nColonne += largeur;
    }
    void Plie() {
        m_sortie.append(kPliure);
        m_nColonne = 0;
    }

    std::string& m_sortie;
    const bool m_bListe;
    size_t m_nColonne = 0;
    char32_t m_precedent = 0;
};

/// Appends the line; `bListe` for a value whose commas part its items.
void EchappeEtPlieLigne(std::string& sortie, std::u16string_view nom, std::u16string_view parametres,
                        std::u16string_view valeur, bool bListe) {
    CLigneICS ligne(sortie, bListe);
    ligne.Ajoute(nom);
    ligne.Ajoute(parametres, true);
    ligne.Ajoute(u":");
    ligne.Ajoute(valeur);
}

class CEcrivainICS {
public:
    CXStringA Ecrit(std::span<const Ref<CRendezVous>> evenements) && {
        m_sSortie.nReserve(evenements.size() * kOctetsParEvenement);
        EcritLigneContenu(u"BEGIN", u"VCALENDAR");
        EcritLigneContenu(u"VERSION", u"2.0");
        // No PRODID and no DTSTAMP: an appointment holds neither, and what made a file, or when, is not one of its
        // values. Readers take a calendar without them.
        for (const Ref<CRendezVous>& evenement : evenements) {
            EcritVEvent(*evenement);
            Transfere();
        }
        EcritLigneContenu(u"END", u"VCALENDAR");
        m_sLignes.resize(m_sLignes.size() - kFinDeLigneUTF8.size());
        Transfere();
        return std::move(m_sSortie);
    }

private:
    void EcritVEvent(const IEvenement& evenement) {
        const bool bJournee = evenement.bGetJourneeEntiere();
        EcritLigneContenu(u"BEGIN", u"VEVENT");
        // A date that does not exist gives no line: its zeros, "00000000T000000", are a date that other readers refuse,
        // and without the line the date is read back as empty as it was.
        // A date alone must say so: the value of DTSTART and DTEND is a date and a time unless VALUE says otherwise,
        // and a reader that holds to it would make an all-day event of it start at midnight.
        const std::u16string_view type = bJournee ? u";VALUE=DATE" : u"";
        const STDateHeure debut = evenement.GetDebut();
        EcritLigneContenuParametres(u"DTSTART", FormateDateICS({debut, bJournee}), type);
        // The reader takes a day off an end after the start, and only there: an end before the start, which no day
        // was taken off, gets none, or each save would move it a day on. Without a DTSTART line the reader's start is
        // empty, and every end is after it.
        const STDateHeure fin = evenement.GetFin();
        const bool bAjouteUnJour = !debut.bDateValide() || debut.nMotDate() <= fin.nMotDate();
        // The day after the calendar's last has no date: the event's length in days says where it ends instead, which
        // DTEND may not repeat. Without a start there are no days to count, and only the end's date and time says
        // that last day: the event comes back timed, but with the same end, not a day short.
        if (STDateHeure lendemain = fin; bJournee && bAjouteUnJour && fin.bDateValide() && !lendemain.bAjouteJours(1)) {
            if (debut.bDateValide())
                EcritLigneContenu(u"DURATION",
                                  u"P" + sEntierVersTexte(fin.nNumeroJour() - debut.nNumeroJour() + 1) + u"D");
            else
                EcritLigneContenu(u"DTEND", FormateDateICS({fin, false}));
        } else {
            EcritLigneContenuParametres(u"DTEND", FormateDateICS({fin, bJournee}, bAjouteUnJour), type);
        }
        // One occurrence of a repetition, written alone, is told apart from the others of its UID by its start.
        const CEnregistrementRendezVous* enregistrement = evenement.pGetEnregistrement();
        if (!evenement.bGetRepetee() && enregistrement && enregistrement->bEstOccurrence())
            EcritLigneContenuParametres(u"RECURRENCE-ID", FormateDateICS({debut, bJournee}), type);
        if (evenement.bGetRepetee()) {
            CRegleRRULE rrule;
            EcritRRULE(rrule, *evenement.pGetEnregistrement()->pclGetRegle(), {debut, bJournee});
            // An end at midnight, or at the last second of its day as the language sets it, is written as that date,
            // which is read back as the day's last second: the days of the event are the same. Another time of day
            // is kept even so.
            const uint32_t heureFin = rrule.jusqua.date.millisecondes;
            rrule.jusqua.journeeEntiere =
                rrule.jusqua.journeeEntiere && (heureFin == 0 || heureFin == kHeureFinJournee);
            EcritLigneContenu(u"RRULE", sRepetitionVersRRULE(rrule));
        }
        for (const auto& [nom, lit] : kProprietesTextes) EcritLigneContenu(nom, (evenement.*lit)());
        // The host may give any number; one outside the calendar's 0 to 9 makes a line that readers refuse, and is
        // written as the 0 that the reader takes it for.
        const int32_t priorite = evenement.nGetPriorite();
        EcritLigneContenu(u"PRIORITY", sEntierVersTexte(priorite >= 0 && priorite <= kPrioriteMax ? priorite : 0));
        EcritParticipants(evenement.pszGetParticipants());
        EcritOrganisateur(evenement.pszGetOrganisateur());
        EcritLigneContenu(u"END", u"VEVENT");
    }

    void EcritParticipants(std::u16string_view participants) {
        for (const std::u16string_view personne : DecoupeChamps(participants, kFinDeLigne))
            EcritPersonne(u"ATTENDEE", personne);
    }
    void EcritOrganisateur(std::u16string_view organisateur) { EcritPersonne(u"ORGANIZER", organisateur); }

    /// `personne` is a name, a tab and an address, or an address alone. The reader takes "mailto:" off every address,
    /// named or not, so it is put back before each that names no scheme of its own ("urn:", "tel:"): a mail address
    /// written bare is no calendar address, and a file opened and saved would lose it. An entry alone that holds a
    /// blank is a name, not an address, and is written as it stands. An address that the reader would take a "mailto:"
    /// off, one of its own included, gets another, so that it is read back whole.
    void EcritPersonne(std::u16string_view nom, std::u16string_view personne) {
        const std::vector<std::u16string_view> champs = DecoupeChamps(personne, u"\t");
        // A name of nothing that the line can hold would be an empty CN, which the reader takes for no name.
        const bool bNomme = champs.size() > 1 && !std::ranges::all_of(champs[0], bControleRefuse);
        // As it is written: the reader sees what the line holds, not the control characters that it leaves out.
        std::u16string adresse(champs[champs.size() > 1 ? 1 : 0]);
        std::erase_if(adresse, bControleRefuse);
        const bool bLuCommeMailto = bCommenceParSansCasseASCII(SansCaractereDebut(adresse, u' '), u"mailto:");
        const bool bAdresse = bNomme || (!adresse.empty() && adresse.find(u' ') == std::u16string::npos);
        if (bLuCommeMailto || (bAdresse && nLongueurSchemaURI(adresse) == 0)) adresse.insert(0, u"mailto:");
        EcritLigneContenuParametres(nom, adresse, bNomme ? u";CN=" + sValeurParametre(champs[0]) : std::u16string());
    }

    /// Both write nothing for a value that is empty, or that holds only what the line leaves out.
    void EcritLigneContenu(std::u16string_view nom, std::u16string_view valeur) {
        EcritLigneContenuParametres(nom, valeur, {});
    }
    void EcritLigneContenuParametres(std::u16string_view nom, std::u16string_view valeur,
                                     std::u16string_view parametres) {
        if (std::ranges::all_of(valeur, bControleRefuse)) return;
        EchappeEtPlieLigne(m_sLignes, nom, parametres, valeur, nom == u"CATEGORIES");
        m_sLignes += kFinDeLigneUTF8;
    }

    /// Run after each event, so that the calendar is never held twice.
    void Transfere() {
        if (m_sSortie.nAjouteOctets(m_sLignes) != 0) throw std::bad_alloc();
        m_sLignes.clear();
    }

    std::string m_sLignes;  ///< Those of the event being written, in UTF-8.
    CXStringA m_sSortie;
};

}  // namespace

CXStringA EcritCalendrierICS(std::span<const Ref<CRendezVous>> evenements) {
    return CEcrivainICS().Ecrit(evenements);
}

}  // namespace zo
