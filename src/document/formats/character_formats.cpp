// document/formats/character_formats.cpp: the formats of single owners, and character properties as values of the VM.
#include "document/formats/character_formats.h"

#include <algorithm>

#include "document/formats/character_edits.h"
#include "document/locks.h"
#include "document/undo/undo_manager.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Propriete = EProprieteCaractere;
using Absence = CMiseEnFormeDoc::EAbsence;

constexpr uint32_t kVeriteInconnue = 2;
constexpr auto kSansSoulignement = static_cast<uint32_t>(ESoulignement::Aucun);
constexpr uint32_t kSoulignementNonDefini = kSansSoulignement + 1;
constexpr uint32_t kPositionNonDefinie = 3;

/// What an integer property reads as, by `EAbsence`.
constexpr std::array<uint32_t, 3> MarquesAbsence(Propriete propriete) {
    switch (propriete) {
        case Propriete::Couleur: return {kCouleurNoire, kCouleurNonDefinie, kCouleurAutomatique};
        case Propriete::CouleurSoulignement:
        case Propriete::Surlignage: return {kCouleurAutomatique, kCouleurNonDefinie, kCouleurAutomatique};
        case Propriete::Soulignement: return {kSansSoulignement, kSoulignementNonDefini, kSansSoulignement};
        case Propriete::PositionVerticale: return {0, kPositionNonDefinie, 0};
        default: return {0, kVeriteInconnue, kVeriteInconnue};
    }
}

/// Fonts whose names differ only by blanks at their ends are the same, unless `bTelQuel`: a list level compares them as
/// they stand.
bool bDejaEnVigueur(const IFormatCaractereResolu& format, Propriete propriete, const ValeurCaractere& valeur,
                    bool bTelQuel = false) {
    const ValeurCaractere actuelle = format.GetValeurCaractere(propriete);
    if (!bEstPolice(propriete) || bTelQuel) return actuelle == valeur;
    return bEgalSansBlancs(std::get<CXString>(actuelle), std::get<CXString>(valeur));
}

/// The language knows one font, which stands for those of every script: its member writes all four, each recorded for
/// undo. Writing the ASCII one alone would leave an accented letter or a digit in a script's own font in the font
/// that the text had before. The font that the member reads is the ASCII one, so giving that back writes no other:
/// the scripts keep their own fonts.
std::span<const Propriete> ProprietesEcrites(const IFormatCaractereResolu& format, const Propriete& propriete,
                                             const ValeurCaractere& valeur, bool bTelQuel = false) {
    if (propriete != Propriete::PoliceAscii || bDejaEnVigueur(format, propriete, valeur, bTelQuel))
        return std::span(&propriete, 1);
    return kProprietesPolice;
}

std::optional<ValeurCaractere> LitCible(const CCibleFormat& cible, Propriete propriete) {
    return cible.Lit<IFormatCaractereResolu>(
        [&](const IFormatCaractereResolu& format) { return std::optional(format.GetValeurCaractere(propriete)); });
}

}  // namespace

CValeurVM EnValeurVM(const ValeurCaractere& valeur) {
    return std::visit(
        []<class T>(const T& contenu) {
            if constexpr (std::is_same_v<T, CXString>) {
                return CValeurVM::Chaine(contenu);
            } else if constexpr (std::is_same_v<T, double>) {
                return CValeurVM::Reel(contenu);
            } else {
                return CValeurVM::Entier(static_cast<int32_t>(contenu));
            }
        },
        valeur);
}

CValeurVM ValeurAbsente(Propriete propriete, Absence absence) {
    if (bEstPolice(propriete)) return CValeurVM::Chaine({});
    if (propriete == Propriete::Taille) return CValeurVM::Reel(0);
    return CValeurVM::Entier(static_cast<int32_t>(MarquesAbsence(propriete)[static_cast<size_t>(absence)]));
}

ValeurCaractere DepuisValeurVM(Propriete propriete, const CValeurVM& valeur) {
    return std::visit(
        [&]<class T>(const T&) -> ValeurCaractere {
            if constexpr (std::is_same_v<T, CXString>) {
                // The written runs can hold no NUL, nor what XML cannot hold.
                return ValeurTenueParFichier(valeur).sEnChaine();
            } else if constexpr (std::is_same_v<T, double>) {
                return valeur.dEnReel();
            } else {
                return static_cast<T>(valeur.nEnNaturel());
            }
        },
        ValeurParDefaut(propriete));
}

bool bEstNonDefinie(Propriete propriete, const CValeurVM& valeur) {
    if (propriete == Propriete::Taille) return !(valeur.dEnReel() > 0);
    return valeur.bEstEgale(ValeurAbsente(propriete, Absence::NonDefinie));
}

CValeurVM CMiseEnFormeDoc::GetValeurPropriete(Propriete propriete) const {
    const std::optional<ValeurCaractere> valeur = vLit(propriete);
    return valeur ? EnValeurVM(*valeur) : ValeurAbsente(propriete, veGetAbsence());
}

void CMiseEnFormeDocLibre::vAppliqueFormat(const CMiseEnFormeCaractere& format) {
    for (const Propriete propriete : kProprietesMiseEnForme) vModifie(propriete, format.GetValeurCaractere(propriete));
}

std::optional<ValeurCaractere> CMiseEnFormeDocFormat::vLit(Propriete propriete) const {
    return LitCible(m_cible, propriete);
}

void CMiseEnFormeDocFormat::vModifie(Propriete propriete, const ValeurCaractere& valeur) {
    m_cible.bModifie<IFormatCaractereResolu>(
        [=, bTelQuel = m_cible.bEstNiveau()](CJournalEdition& journal, IFormatCaractereResolu& format) {
            for (const Propriete ecrite : ProprietesEcrites(format, propriete, valeur, bTelQuel)) {
                if (!format.pclGetElement() || !bDejaEnVigueur(format, ecrite, valeur, bTelQuel))
                    EcritCaractere(journal, format, ecrite, valeur);
            }
        });
}

bool CMiseEnFormeDocFormat::vbEnVigueur(Propriete propriete, const ValeurCaractere& valeur) const {
    return m_cible.Lit<IFormatCaractereResolu>(
        [&](IFormatCaractereResolu& format) {
            if (format.pclGetElement()) return bDejaEnVigueur(format, propriete, valeur, m_cible.bEstNiveau());
            // A format of its own takes every value that it is given: only the one that it holds already, a font once
            // set, changes nothing.
            return (!bEstPolice(propriete) || format.bEstDefini(propriete)) &&
                   format.GetValeurCaractere(propriete) == valeur;
        },
        false);
}

void CMiseEnFormeDocFormat::vAppliqueFormat(const CMiseEnFormeCaractere& modele) {
    m_cible.bModifie<IFormatCaractereResolu>([=](CJournalEdition& journal, IFormatCaractereResolu& format) {
        if (!format.bEgalFormatEffectif(modele)) CopieFormatCaractere(journal, format, modele);
    });
}

CMiseEnFormeDocElement::CMiseEnFormeDocElement(IDocument* histoire, const std::vector<CElementOOXML*>& elements) {
    for (CElementOOXML* element : elements) m_cibles.emplace_back(histoire, element);
}

std::optional<ValeurCaractere> CMiseEnFormeDocElement::vLit(Propriete propriete) const {
    return m_cibles.empty() ? std::nullopt : LitCible(m_cibles.front(), propriete);
}

bool CMiseEnFormeDocElement::vbEnVigueur(Propriete propriete, const ValeurCaractere& valeur) const {
    return !m_cibles.empty() && std::ranges::all_of(m_cibles, [&](const CCibleFormat& cible) {
        return LitCible(cible, propriete) == valeur;
    });
}

template <class Edition>
void CMiseEnFormeDocElement::ModifieTous(const Edition& edition) {
    // Held from the first element to the last, so that no step of another thread joins the group.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    const CPorteeGroupe groupe(piGetHistoire());
    for (const CCibleFormat& cible : m_cibles) cible.bModifie<IFormatCaractereResolu>(edition);
}

void CMiseEnFormeDocElement::vModifie(Propriete propriete, const ValeurCaractere& valeur) {
    ModifieTous([=](CJournalEdition& journal, IFormatCaractereResolu& format) {
        for (const Propriete ecrite : ProprietesEcrites(format, propriete, valeur))
            EcritCaractere(journal, format, ecrite, valeur);
    });
}

void CMiseEnFormeDocElement::vAppliqueFormat(const CMiseEnFormeCaractere& modele) {
    ModifieTous([=](CJournalEdition& journal, IFormatCaractereResolu& format) {
        CopieFormatCaractere(journal, format, modele);
    });
}

}  // namespace zo
