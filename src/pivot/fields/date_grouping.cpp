// pivot/fields/date_grouping.cpp: a date's key, a key's first day and its text.
#include "pivot/fields/date_grouping.h"

#include <algorithm>
#include <new>

#include "runtime/errors/messages.h"
#include "runtime/streams/block.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"

namespace zo {

using enum ENiveauDate;

namespace {

constexpr size_t kFinAnnee = 4;
constexpr size_t kFinMois = 6;
constexpr std::string_view kDateInconnue = "#########";
constexpr int32_t kDerniereSemaine = 52;
constexpr int32_t kSemaineDecembre = 53;

constexpr int32_t kVersionMin = 300;
constexpr int32_t kVersionBornes = 301;
constexpr int32_t kVersionAffichage = 302;
constexpr int32_t kVersionOrdre = 303;
constexpr int32_t kVersionOption = 304;
constexpr int32_t kVersionMax = 399;

/// Keys also come from stored bytes and from procedures, so they may be too short.
std::u16string_view Depuis(std::u16string_view cle, size_t position) {
    return cle.substr(std::min(position, cle.size()));
}

/// A week's key keeps the year of its days. Days of January that end the last year's week 52 get week 0, so that they
/// sort first; those that end its week 53 keep 53, as saved states name them, and so sort after their own year's last
/// week, which is 52 since that year begins on a Friday or later. Days of December that begin the next year's week 1
/// get week 53, so that they sort last instead of joining the first days of their own year. A year whose last days
/// begin the next one's week has no week 53 of its own, and its first days lie in no week 53 of the year before, so no
/// two weeks share a key.
int32_t nSemaine(std::string_view texte) {
    STDateHeure date;
    if (date.nDepuisTexteDate(texte.substr(0, STDateHeure::kChiffresDate)) != 0) return 0;
    const int32_t semaine = date.SemaineISO();
    if (semaine == kDerniereSemaine && date.mois == 1) return 0;
    return semaine == 1 && date.mois == 12 ? kSemaineDecembre : semaine;
}

/// The number that the calendar gives the week of a key, with a mask as without one: week 0 is the last year's week
/// 52, and week 53 of a year whose last day lies in the next year's first week is that first week.
int32_t nSemaineAffichee(std::u16string_view cle) {
    const int32_t semaine = nTexteVersEntier(Depuis(cle, kFinAnnee + 1));
    if (semaine == 0) return kDerniereSemaine;
    if (semaine != kSemaineDecembre) return semaine;
    const int32_t annee = nTexteVersEntier(cle.substr(0, kFinAnnee));
    return STDateHeure::De(annee, 12, 31).SemaineISO() == 1 ? 1 : semaine;
}

}  // namespace

std::string CRegroupementDateTCD::sCle(std::string_view date) const {
    if (date.size() < STDateHeure::kChiffresDate) date = kDateInconnue;
    const std::string annee(date.substr(0, kFinAnnee));
    const auto nDeuxChiffres = [&](size_t position) { return nTexteVersEntier(date.substr(position, 2)); };
    switch (m_eNiveau) {
        case Semestre: return annee + (nDeuxChiffres(kFinAnnee) < 7 ? "S1" : "S2");
        case Trimestre: return annee + 'T' + std::to_string(std::clamp((nDeuxChiffres(kFinAnnee) + 2) / 3, 1, 4));
        case Mois: return std::string(date.substr(0, kFinMois));
        case Quinzaine: return std::string(date.substr(0, kFinMois)) + (nDeuxChiffres(kFinMois) < 16 ? "Q1" : "Q2");
        case Jour: return std::string(date.substr(0, STDateHeure::kChiffresDate));
        case Semaine: return annee + sFormate("_%02d", nSemaine(date));
        case Personnalise:
            if (!personnalise) return annee;
            return std::to_string(personnalise->vnGroupe(
                CValeurVM::Texte(sDepuis1252(date.substr(0, STDateHeure::kChiffresDate)), ETypeVM::Date)));
        default: return annee;
    }
}

void CRegroupementDateTCD::CalculeCle(CValeurVM& valeur) const {
    if (valeur.Type() == ETypeVM::Date) {
        valeur = CValeurVM::TexteA(sCle(sVers1252(valeur.VueTexte().value_or(u""))));
        return;
    }
    // A date of 8-bit digits is already what the conversion would make. A value that has no such text falls under the
    // unknown date's keys; a text that the host's heap refuses is no such value, and is not filed under them.
    if (valeur.Type() != ETypeVM::TexteA && valeur.Type() != ETypeVM::DateA &&
        valeur.nConvertit(ETypeVM::ChaineA) == resultat_valeur::kHorsLimites)
        throw std::bad_alloc();
    valeur = CValeurVM::TexteA(sCle(valeur.VueTexteA().value_or("")));
}

int32_t CRegroupementDateTCD::nSousPeriode(std::u16string_view cle) const {
    if (m_eNiveau != Semestre && m_eNiveau != Trimestre && m_eNiveau != Quinzaine) return 0;
    return nTexteVersEntier(Depuis(cle, (m_eNiveau == Quinzaine ? kFinMois : kFinAnnee) + 1).substr(0, 1));
}

std::u16string CRegroupementDateTCD::DateDebutRegroupement(std::u16string_view cle) const {
    const auto annee = cle.substr(0, kFinAnnee), mois = cle.substr(0, kFinMois);
    const int32_t rang = nSousPeriode(cle);
    switch (m_eNiveau) {
        case Annee: return sConcatene({annee, u"0101"});
        case Semestre: return sConcatene({annee, rang == 1 ? u"0101" : u"0701"});
        case Trimestre: return sFormate(u"%s%02d01", annee, rang >= 1 && rang <= 3 ? 3 * rang - 2 : 10);
        case Mois: return sConcatene({mois, u"01"});
        case Quinzaine: return sConcatene({mois, rang == 1 ? u"01" : u"16"});
        // A day's key is its date: a day level read from a stored hierarchy is a grouping too, and its keys must
        // name their month and year as the plain date field's do.
        case Jour: return std::u16string(cle.substr(0, STDateHeure::kChiffresDate));
        default: return {};
    }
}

std::u16string CRegroupementDateTCD::sMasqueEffectif() const {
    if (!masque.empty()) return masque;
    switch (m_eNiveau) {
        case Semestre: return sFormateMessage(EMessage::MasqueSemestre);
        case Trimestre: return sFormateMessage(EMessage::MasqueTrimestre);
        case Quinzaine: return sFormateMessage(EMessage::MasqueQuinzaine);
        default: return {};
    }
}

std::u16string CRegroupementDateTCD::Formate(const CValeurVM& membre, IServiceFormat* format) {
    const std::u16string modele = sMasqueEffectif();
    const CXString cle = membre.sEnChaine();
    return modele.empty() ? sSansMasque(cle, format) : sAvecMasque(cle, modele, format);
}

std::u16string CRegroupementDateTCD::sAvecMasque(std::u16string_view cle, std::u16string_view modele,
                                                 IServiceFormat* format) const {
    switch (m_eNiveau) {
        case Semaine: {
            // In one pass: the digits that replace "99" may themselves hold a 9.
            const int32_t semaine = nSemaineAffichee(cle);
            std::u16string texte;
            for (const auto morceau : DecoupeChamps(modele, u"99")) {
                if (morceau.data() != modele.data()) texte += sFormate(u"%02d", semaine);
                texte += sRemplaceTout(morceau, u"9", sEntierVersTexte(semaine));
            }
            return texte;
        }
        case Semestre:
        case Trimestre:
        case Quinzaine: {
            const int32_t rang = nSousPeriode(cle);
            if (modele.find(u';') == modele.npos)
                return AppliqueMasque(DateDebutRegroupement(cle), sRemplaceTout(modele, u"9", sEntierVersTexte(rang)),
                                      format);
            std::u16string_view texte;
            return std::u16string(bChercheChamp(rang - 1, modele, u";", texte) ? texte : u"");
        }
        case Annee:
        case Mois: return AppliqueMasque(DateDebutRegroupement(cle), modele, format);
        case Jour: return AppliqueMasque(cle, modele, format);
        default: return sSansMasque(cle, format);
    }
}

std::u16string CRegroupementDateTCD::sSansMasque(std::u16string_view cle, IServiceFormat* format) const {
    switch (m_eNiveau) {
        case Semestre: return std::u16string(Depuis(cle, kFinAnnee));
        case Trimestre:
            return sRemplaceTout(Depuis(cle, kFinAnnee), u"T", nLangueMessages() == kLangueFrancais ? u"T" : u"Q");
        case Mois: return AppliqueMasque(DateDebutRegroupement(cle), u"MMM.", format);
        case Quinzaine: return std::u16string(Depuis(cle, kFinMois));
        case Jour: return AppliqueMasque(cle, kMasqueDateSysteme, format);
        case Semaine: {
            const auto semaine = Depuis(cle, kFinAnnee + 1);
            if (semaine == u"00") return sEntierVersTexte(kDerniereSemaine);
            return semaine == u"53" && nSemaineAffichee(cle) == 1 ? u"01" : std::u16string(semaine);
        }
        case Personnalise: return personnalise ? personnalise->vsLibelle(nTexteVersEntier(cle)) : u"";
        default: return std::u16string(cle);
    }
}

bool CRegroupementDateTCD::bEgal(const CNiveauTCD& autre) const {
    const auto& regroupement = static_cast<const CRegroupementDateTCD&>(autre);
    return m_eNiveau == regroupement.m_eNiveau && m_description.bEgal(regroupement.m_description);
}

void CRegroupementDateTCD::Ecrit(CFluxMemoire& flux) const {
    flux.Ecrit<int32_t>(kVersionOption);
    const CEcritureBloc bloc(flux);
    flux.Ecrit<ENiveauDate>(m_eNiveau);
    flux.EcritChaine(masque);
    EcritBornes(flux);
    procedureAffichage.Ecrit(flux);
    flux.EcritEntier(bCroissant);
    flux.EcritEntier(option);
}

// Read apart, as a description is, so that a record that fails or memory that runs out leaves the level as it was.
bool CRegroupementDateTCD::bLit(CFluxMemoire& flux) {
    CRegroupementDateTCD lu(m_description, m_eNiveau);
    if (!lu.bLitNouveau(flux)) return false;
    m_eNiveau = lu.m_eNiveau;
    AdopteStocke(std::move(lu));
    return true;
}

void CRegroupementDateTCD::ReprendNonStocke(const CNiveauTCD& modele) {
    personnalise = static_cast<const CRegroupementDateTCD&>(modele).personnalise;
}

bool CRegroupementDateTCD::bLitNouveau(CFluxMemoire& flux) {
    const auto version = flux.Lit<int32_t>();
    // The oldest form is the level alone.
    if (const auto niveau = static_cast<ENiveauDate>(version); niveau >= Annee && niveau <= Jour) {
        m_eNiveau = niveau;
        return flux.bOk();
    }
    if (version < kVersionMin || version > kVersionMax) return false;

    CLectureBloc bloc(flux, ETailleBloc::Facultative);
    const auto niveau = flux.Lit<ENiveauDate>();
    if (niveau < Annee || niveau > Personnalise) return false;
    m_eNiveau = niveau;
    masque = flux.sLitChaine();
    if (version >= kVersionBornes) LitBornes(flux);
    if (version >= kVersionAffichage && !procedureAffichage.bLit(flux)) return false;
    bCroissant = version >= kVersionOrdre ? flux.nLitEntier() != 0 : m_description.bCroissant;
    if (version >= kVersionOption) option = flux.nLitEntier();
    return bloc.bTermine();
}

}  // namespace zo
