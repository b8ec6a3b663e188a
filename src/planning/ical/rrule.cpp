// planning/ical/rrule.cpp: the text of an RRULE value.
#include "planning/ical/rrule.h"

#include <algorithm>
#include <array>

#include "planning/ical/content_line.h"
#include "runtime/text/encoding.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// By `STJourRRULE::jour`.
constexpr std::array<std::string_view, 8> kNomsJours{"", "MO", "TU", "WE", "TH", "FR", "SA", "SU"};
constexpr size_t kLongueurNomJour = 2;

/// The parts that are kept as text and written last, in this order.
constexpr struct {
    std::string_view cle;
    std::string CRegleRRULE::*champ;
} kPartiesTextes[] = {
    {"BYSECOND", &CRegleRRULE::secondes},    {"BYMINUTE", &CRegleRRULE::minutes},
    {"BYHOUR", &CRegleRRULE::heures},        {"BYMONTHDAY", &CRegleRRULE::joursMois},
    {"BYYEARDAY", &CRegleRRULE::joursAnnee}, {"BYWEEKNO", &CRegleRRULE::semaines},
    {"BYMONTH", &CRegleRRULE::mois},         {"BYSETPOS", &CRegleRRULE::positions},
    {"WKST", &CRegleRRULE::debutSemaine},
};

bool bEstASCII(std::u16string_view texte) {
    return std::ranges::all_of(texte, [](char16_t c) { return c < 0x80; });
}

/// As `bEstMotRRULE`, of characters already decoded.
bool bEstMotLarge(std::u16string_view texte, std::string_view mot) {
    const std::u16string large = sDepuisUTF8(mot);
    return bEstASCII(texte) ? bEgalSansCasseASCII(SansBlancs(texte), large) : nCompareSansBlancs(texte, large) == 0;
}

STJourRRULE LitJour(std::string_view texte) {
    texte = SansBlancs(texte);
    // The weekday is the item's last two characters, which are not its last two bytes when one is beyond ASCII.
    const std::u16string caracteres = sDepuisUTF8(texte);
    const std::u16string_view nom =
        std::u16string_view(caracteres).substr(caracteres.size() - std::min(caracteres.size(), kLongueurNomJour));
    STJourRRULE lu{.rang = nTexteVersEntier(texte)};
    for (uint32_t jour = STJourRRULE::kLundi; jour <= STJourRRULE::kDimanche; ++jour) {
        if (bEstMotLarge(nom, kNomsJours[jour])) lu.jour = jour;
    }
    return lu;
}

bool bLitPartie(CRegleRRULE& regle, std::string_view cle, std::string_view valeur) {
    if (bEstMotRRULE(cle, "FREQ")) {
        regle.frequence = valeur;
    } else if (bEstMotRRULE(cle, "COUNT")) {
        regle.fin = EFinRepetition::ApresNombre;
        // Neither a count nor an interval has a sign: one below 0 is none, as a count of 0 gives no occurrence
        // either, and the pattern would take a wrapped interval for a step of billions, written back as such.
        regle.nombre = std::max(0, nTexteVersEntier(valeur));
    } else if (bEstMotRRULE(cle, "UNTIL")) {
        // An until that is no day is left out, as the writer leaves it out: kept, it ended the repetition before its
        // first occurrence, and what was written back repeated without end, the count that it replaced lost.
        CDateICS jusqua = regle.jusqua;
        if (bAnalyseDateICS(jusqua, valeur)) {
            regle.fin = EFinRepetition::JusquALaDate;
            regle.jusqua = jusqua;
        }
    } else if (bEstMotRRULE(cle, "BYDAY")) {
        // An item that names no weekday, or an empty one, is no day: the pattern would take its code for Sunday.
        for (const std::string_view texte : DecoupeChamps(valeur, ",")) {
            if (const STJourRRULE jour = LitJour(texte); jour.jour != STJourRRULE::kInconnu)
                regle.jours.push_back(jour);
        }
    } else if (bEstMotRRULE(cle, "INTERVAL")) {
        regle.intervalle = static_cast<uint32_t>(std::max(0, nTexteVersEntier(valeur)));
    } else {
        const auto partie = std::ranges::find_if(kPartiesTextes, [&](auto& p) { return bEstMotRRULE(cle, p.cle); });
        if (partie == std::end(kPartiesTextes)) return false;
        regle.*partie->champ = valeur;
    }
    return true;
}

std::string sTexteJours(const std::vector<STJourRRULE>& jours) {
    std::string texte;
    for (const auto [rang, jour] : jours) {
        if (!texte.empty()) texte += ',';
        if (rang != 0) texte += std::to_string(rang);
        texte += kNomsJours[jour];
    }
    return texte;
}

}  // namespace

bool bEstMotRRULE(std::string_view texte, std::string_view mot) {
    if (std::ranges::none_of(texte, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return bEstMotICS(texte, mot);
    return bEstMotLarge(sDepuisUTF8(texte), mot);
}

bool bAnalyseRRULE(CRegleRRULE& regle, std::string_view texte) {
    // What no calendar can hold is read as the writer leaves it out, so that a part comes back as it is written: a
    // pattern text of "9" and a control character would not compile, and its rule would repeat only once written.
    const auto bControle = [](char c) { return bControleRefuse(static_cast<unsigned char>(c)); };
    std::string sansControles;
    if (std::ranges::any_of(texte, bControle)) {
        sansControles = texte;
        std::erase_if(sansControles, bControle);
        texte = sansControles;
    }
    bool bConnue = false;
    for (const std::string_view partie : DecoupeChamps(texte, ";")) {
        const size_t egal = partie.find('=');
        if (egal != std::string_view::npos)
            bConnue |= bLitPartie(regle, partie.substr(0, egal), partie.substr(egal + 1));
    }
    return bConnue;
}

std::u16string sRepetitionVersRRULE(const CRegleRRULE& regle) {
    std::string texte;
    const auto Ajoute = [&texte](std::string_view cle, std::string_view valeur) {
        if (!valeur.empty()) texte += sConcatene({texte.empty() ? "" : ";", cle, "=", valeur});
    };
    Ajoute("FREQ", regle.frequence);
    const std::string jusqua =
        regle.fin == EFinRepetition::JusquALaDate ? sVersUTF8(FormateDateICS(regle.jusqua)) : std::string();
    // A repetition up to no day has no occurrence, as one of no count has. Without an UNTIL that could be written it
    // would be read back as endless; a count of 0 says what it gives.
    const bool bJamais = regle.fin == EFinRepetition::JusquALaDate && jusqua.empty();
    if (regle.fin == EFinRepetition::ApresNombre || bJamais)
        Ajoute("COUNT", std::to_string(bJamais ? 0 : regle.nombre));
    Ajoute("UNTIL", jusqua);
    Ajoute("BYDAY", sTexteJours(regle.jours));
    if (regle.intervalle > 0) Ajoute("INTERVAL", std::to_string(regle.intervalle));
    for (const auto& [cle, champ] : kPartiesTextes) Ajoute(cle, regle.*champ);
    return sDepuisUTF8(texte);
}

}  // namespace zo
