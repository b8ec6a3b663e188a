// planning/resources/resource_record.cpp: the data of one row of a resource planning or a Gantt chart.
#include "planning/resources/resource_record.h"

#include <algorithm>
#include <cmath>

#include "abi/planning/resources.h"
#include "graphics/painting/painter_access.h"
#include "planning/resources/resource_text.h"
#include "runtime/files/path.h"

namespace zo {
namespace {

/// An absence that begins or ends before this time of day does so with the day itself.
constexpr uint32_t kHeureAbsencePartielle = kMsParHeure;

// Takes one style bit at a time: a combination of bits, or an unknown one, gives 0 and so marks no
// change.
uint32_t nModificationDuStyle(uint32_t style) {
    switch (style) {
        case STDescPolice::kGras: return modif_police::kGras;
        case STDescPolice::kItalique: return modif_police::kItalique;
        case STDescPolice::kSouligne: return modif_police::kSouligne;
        case STDescPolice::kBarre: return modif_police::kBarre;
        default: return 0;
    }
}

// Tells whether an absence's border falls on that day, late enough to leave some of it free. A
// start at 00:30 does not cut the day; one at 01:00 does.
bool bCoupeLaJournee(const STDateHeurePlanning& borne, const STDateHeurePlanning& jour) {
    return borne.bMemeDate(jour) && borne.millisecondes >= kHeureAbsencePartielle;
}

// Compares whole dates first, both ends included, then drops the days that are only partly taken.
// With work ending at 18:00, an absence from Monday 14:00 to Wednesday 12:00 covers Tuesday alone.
// An end at exactly `finJournee` still takes the day whole.
bool bCouvreLeJour(const STIntervalleDateHeure& absence, const STDateHeurePlanning& jour, uint32_t finJournee) {
    const bool bFinitAvantLeSoir = absence.fin.bMemeDate(jour) && absence.fin.millisecondes < finJournee;
    return absence.debut.nMotDate() <= jour.nMotDate() && jour.nMotDate() <= absence.fin.nMotDate() &&
           !bCoupeLaJournee(absence.debut, jour) && !bFinitAvantLeSoir;
}

// `borne` selects which end of the absence is read, so one body serves both public methods. Only
// the first absence in list order that holds the moment is considered, even if a later one
// overlaps it. `resultat` is untouched when the answer is false.
bool bBorneDuJour(const std::vector<STIntervalleDateHeure>& absences, STDateHeurePlanning STIntervalleDateHeure::*borne,
                  const STDateHeurePlanning& moment, STDateHeurePlanning& resultat) {
    const auto absence = std::ranges::find_if(absences, [&](auto& a) { return bDansIntervalleDateHeure(a, moment); });
    if (absence == absences.end() || !bCoupeLaJournee(*absence.*borne, moment)) return false;
    resultat = *absence.*borne;
    return true;
}

bool bChargeDessin(IImagePNT& dessin, const CImage& image, IChargeurImage* chargeur) {
    const bool bNommee = !image.sGetNom().empty();
    // An image without a name can only be loaded from its content; a named one without a source
    // goes straight to its name.
    if (!bNommee || image.piGetSource()) {
        CImage contenu = image;
        contenu.bCharge(chargeur);
        const CXBuffer& octets = contenu.GetOctets();
        // A named image whose content is no longer than a path is loaded by its name.
        if (!bNommee || octets.size() > kLongueurMaxChemin)
            return bOperationImage([&](CXError* erreur) { return dessin.vbChargeMemoire(octets, erreur); });
    }
    // Carries the name alone, so the loader is not handed the content that was passed over above.
    // Without a loader, a named image fails here.
    CImage parNom;
    parNom.SetNom(image.sGetNom());
    return chargeur &&
           bOperationImage([&](CXError* erreur) { return dessin.vbChargeValeur(chargeur, parNom, erreur); });
}

}  // namespace

Ref<CEnregistrementRessource> CEnregistrementRessource::pclDepuisTexte(std::u16string_view texte) {
    const auto parties = DecoupeTexteRessource(texte);
    return parties ? Cree<CEnregistrementRessource>(texte, parties->affiche, parties->nom)
                   : Cree<CEnregistrementRessource>(texte);
}

// Only the texts are copied: image, font, absences and hours stay those of this record.
void CEnregistrementRessource::CopieTextesRessource(const CEnregistrementRessource& source) {
    texteComplet = source.texteComplet;
    texte2 = source.texte2;
    nom = source.nom;
}

STDescPolice& CEnregistrementRessource::pclGetPoliceRessource(IRessourcesPlanning* liste) {
    if (!police) {
        police = Cree<STDescPolice>();
        // Told only when the font is made, so that later calls do not overwrite what has been set
        // since. The setters below pass no list, so a font that they make first is not announced.
        if (liste) liste->NotifieContexteRessources(*police);
    }
    return *police;
}

void CEnregistrementRessource::SetStylePolice(bool bActif, uint32_t style) {
    uint32_t& styles = pclGetPoliceRessource().style;
    styles = bActif ? styles | style : styles & ~style;
    // Marked when the style is turned off too, so that an explicit "not bold" also counts as a
    // change.
    modificationsPolice |= nModificationDuStyle(style);
}

void CEnregistrementRessource::SetTaillePolice(double taille) {
    pclGetPoliceRessource().taille = std::trunc(taille);
    modificationsPolice |= modif_police::kTaille;
}

void CEnregistrementRessource::SetNomPolice(std::u16string_view nomPolice) {
    pclGetPoliceRessource().SetNom(nomPolice);
    modificationsPolice |= modif_police::kNom;
}

void CEnregistrementRessource::CopiePolice(const STDescPolice* description) {
    if (!description) return;
    pclGetPoliceRessource() = *description;
    modificationsPolice |= modif_police::kTout;
    // `kTout` does not include the colour bit. It is added only when the colour differs from that
    // of a default description.
    if (description->couleur != STDescPolice().couleur) modificationsPolice |= modif_police::kCouleur;
}

void CEnregistrementRessource::AjouteIndisponibilite(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) {
    // Left at midnight, the end would come before `finJournee`, and `bCouvreLeJour` would refuse
    // the last day.
    indisponibilites.push_back({debut, fin.dHeuresDecimales() == 0 ? fin.AvecHeure(kHeureFinJournee) : fin});
}

bool CEnregistrementRessource::bEstIndisponible(const STDateHeurePlanning& moment, EIndisponibilite mode,
                                                uint32_t finJournee) const {
    // Each absence is judged alone: one that ends at noon and another that begins at noon do not
    // together take a day whole. `finJournee` matters only in the whole-day mode.
    return std::ranges::any_of(indisponibilites, [&](auto& absence) {
        return mode == EIndisponibilite::JourEntier ? bCouvreLeJour(absence, moment, finJournee)
                                                    : bDansIntervalleDateHeure(absence, moment);
    });
}

bool CEnregistrementRessource::bDebutIndisponibilite(const STDateHeurePlanning& moment,
                                                     STDateHeurePlanning& debut) const {
    return bBorneDuJour(indisponibilites, &STIntervalleDateHeure::debut, moment, debut);
}

bool CEnregistrementRessource::bFinIndisponibilite(const STDateHeurePlanning& moment, STDateHeurePlanning& fin) const {
    return bBorneDuJour(indisponibilites, &STIntervalleDateHeure::fin, moment, fin);
}

bool CEnregistrementRessource::bAppliqueHorairesRessource(std::u16string_view debut, std::u16string_view fin,
                                                          std::u16string_view debut2, std::u16string_view fin2,
                                                          int32_t jourSemaine) {
    // Checked before anything is made, so a wrong day neither creates hours nor discards those
    // already there.
    if (!bJourHorairesValide(jourSemaine)) return false;
    if (!horaires) horaires = std::make_unique<CHorairesTravail>();
    // One refused day drops the hours accepted earlier for the other days as well, and the
    // resource returns to the model's hours.
    if (!horaires->pclGetHorairesJourSemaine(jourSemaine)->bSetHorairesJour(debut, fin, debut2, fin2)) horaires.reset();
    return horaires != nullptr;
}

void CEnregistrementRessource::ChargeImageRessource(IChargeurImage* chargeur) {
    const Ref<IImagePNT> nouveau = image ? piCreeImage() : nullptr;
    // The new drawing replaces the old one only after loading has been tried, and a failure clears
    // it. With no `image`, `dessin` stays as it was.
    if (nouveau) dessin = bChargeDessin(*nouveau, *image, chargeur) ? nouveau : nullptr;
}

}  // namespace zo
