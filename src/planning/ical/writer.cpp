// planning/ical/writer.cpp: the lines of an event, their escapes and their folding.
#include "planning/ical/writer.h"

#include "planning/ical/rrule_conversion.h"
#include "platform/unicode.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

constexpr std::u16string_view kFinDeLigne = u"\r\n";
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

/// Quoted when it holds a separator, with the carets of RFC 6868.
std::u16string sValeurParametre(std::u16string_view valeur) {
    const std::u16string texte = sRemplaceTout(sRemplaceTout(valeur, u"^", u"^^"), u"\"", u"^'");
    return texte.find_first_of(u":;,") == std::u16string::npos ? texte : sConcatene({u"\"", texte, u"\""});
}

/// Appends a line, in which a backslash is doubled and any kind of line break becomes "\n".
void EchappeEtPlieLigne(std::u16string& sortie, std::u16string_view ligne) {
    size_t nColonne = 0;
    const auto Ajoute = [&](char16_t c) {
        if (nColonne + (bEstSubstitutHaut(c) ? 2 : 1) > kLongueurLigne) {
            sortie.append(kFinDeLigne).push_back(u' ');
            nColonne = 0;
        }
        sortie.push_back(c);
        ++nColonne;
    };
    char16_t precedent = 0;
    for (const char16_t c : ligne) {
        if (std::exchange(precedent, c) == u'\r' && c == u'\n') continue;
        const bool bSaut = c == u'\r' || c == u'\n';
        if (bSaut || c == u'\\') Ajoute(u'\\');
        Ajoute(bSaut ? u'n' : c);
    }
}

class CEcrivainICS {
public:
    CXStringA Ecrit(std::span<const Ref<CRendezVous>> evenements) && {
        m_sSortie.nReserve(evenements.size() * kOctetsParEvenement);
        EcritLigneContenu(u"BEGIN", u"VCALENDAR");
        EcritLigneContenu(u"VERSION", u"2.0");
        for (const Ref<CRendezVous>& evenement : evenements) {
            EcritVEvent(*evenement);
            Encode();
        }
        EcritLigneContenu(u"END", u"VCALENDAR");
        m_sLignes.resize(m_sLignes.size() - kFinDeLigne.size());
        Encode();
        return std::move(m_sSortie);
    }

private:
    void EcritVEvent(const IEvenement& evenement) {
        const bool bJournee = evenement.bGetJourneeEntiere();
        EcritLigneContenu(u"BEGIN", u"VEVENT");
        EcritLigneContenu(u"DTSTART", FormateDateICS({evenement.GetDebut(), bJournee}));
        EcritLigneContenu(u"DTEND", FormateDateICS({evenement.GetFin(), bJournee}, true));
        if (evenement.bGetRepetee()) {
            CRegleRRULE rrule;
            EcritRRULE(rrule, *evenement.pGetEnregistrement()->pclGetRegle(), evenement.GetDebut());
            EcritLigneContenu(u"RRULE", sRepetitionVersRRULE(rrule));
        }
        for (const auto& [nom, lit] : kProprietesTextes) EcritLigneContenu(nom, (evenement.*lit)());
        EcritLigneContenu(u"PRIORITY", sEntierVersTexte(evenement.nGetPriorite()));
        EcritParticipants(evenement.pszGetParticipants());
        EcritOrganisateur(evenement.pszGetOrganisateur());
        EcritLigneContenu(u"END", u"VEVENT");
    }

    void EcritParticipants(std::u16string_view participants) {
        for (const std::u16string_view personne : DecoupeChamps(participants, kFinDeLigne))
            EcritPersonne(u"ATTENDEE", personne);
    }
    void EcritOrganisateur(std::u16string_view organisateur) { EcritPersonne(u"ORGANIZER", organisateur); }

    /// `personne` is a name, a tab and an address; without a tab, it is written as it stands.
    void EcritPersonne(std::u16string_view nom, std::u16string_view personne) {
        if (personne.find(u'\t') == std::u16string_view::npos) return EcritLigneContenu(nom, personne);
        const std::vector<std::u16string_view> champs = DecoupeChamps(personne, u"\t");
        EcritLigneContenuParametres(nom, sConcatene({u"mailto:", champs[1]}), u";CN=" + sValeurParametre(champs[0]));
    }

    /// Both write nothing for an empty value.
    void EcritLigneContenu(std::u16string_view nom, std::u16string_view valeur) {
        EcritLigneContenuParametres(nom, valeur, {});
    }
    void EcritLigneContenuParametres(std::u16string_view nom, std::u16string_view valeur,
                                     std::u16string_view parametres) {
        if (valeur.empty()) return;
        EchappeEtPlieLigne(m_sLignes, sConcatene({nom, parametres, u":", valeur}));
        m_sLignes += kFinDeLigne;
    }

    /// Run after each event, so that the calendar is never held in both encodings.
    void Encode() {
        if (m_sSortie.nAjouteOctets(sVersUTF8(m_sLignes)) != 0) throw std::bad_alloc();
        m_sLignes.clear();
    }

    std::u16string m_sLignes;
    CXStringA m_sSortie;
};

}  // namespace

CXStringA EcritCalendrierICS(std::span<const Ref<CRendezVous>> evenements) {
    return CEcrivainICS().Ecrit(evenements);
}

}  // namespace zo
