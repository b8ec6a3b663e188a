// planning/resources/resource_record.h: the data of one row of a resource planning or a Gantt chart.
#pragma once

#include <memory>
#include <vector>

#include "abi/font_description.h"
#include "abi/painting/image.h"
#include "graphics/images/image_holder.h"
#include "planning/index_witness.h"
#include "planning/time/working_hours.h"

namespace zo {

class IRessourcesPlanning;

/// Which attributes of a resource's font the language has changed.
namespace modif_police {
inline constexpr uint32_t kNom = 1;
inline constexpr uint32_t kGras = 2;
inline constexpr uint32_t kItalique = 4;
inline constexpr uint32_t kSouligne = 8;
inline constexpr uint32_t kBarre = 16;
inline constexpr uint32_t kTaille = 32;
inline constexpr uint32_t kTout = 127;
inline constexpr uint32_t kCouleur = 0x20000;
}  // namespace modif_police

enum class EIndisponibilite : uint32_t {
    JourEntier = 0,  ///< Whether an absence takes the day whole.
    Instant = 1,
};

/// A control reads the fields, and calls the inline operations.
class CEnregistrementRessource final : public CObjetRefCompte<> {
public:
    CCleIndexee texteComplet;  ///< What the resource was made from.
    CXString texte2;           ///< What is shown.
    CCleIndexee nom;

    Ref<CImage> image;
    Ref<IImagePNT> dessin;  ///< What `ChargeImageRessource` made of the image.

    // Display values, which mean something to the controls only.
    uint32_t valeur1 = kCouleurAucune, valeur2 = kCouleurAucune;
    uint32_t valeur3 = kCouleurTransparente, valeur4 = kCouleurTransparente;

    std::vector<STIntervalleDateHeure> indisponibilites;
    std::unique_ptr<CHorairesTravail> horaires;  ///< Null while the resource has the model's hours.

    Ref<STDescPolice> police;  ///< Null until it is first used.
    uint32_t modificationsPolice = 0;

    /// All three texts are `texte`.
    explicit CEnregistrementRessource(const CXString& texte = {}) : CEnregistrementRessource(texte, texte, texte) {}
    CEnregistrementRessource(const CXString& complet, const CXString& affiche, const CXString& nomRessource)
        : texteComplet(complet), texte2(affiche), nom(nomRessource) {}

    /// The resource of a text that a model is given: the name and the shown text are those that the text encloses,
    /// when it does.
    static Ref<CEnregistrementRessource> pclDepuisTexte(std::u16string_view texte);

    void CopieTextesRessource(const CEnregistrementRessource& source);

    /// Makes the font on first use, and then lets the control of `liste` give it its own attributes.
    STDescPolice& pclGetPoliceRessource(IRessourcesPlanning* liste = nullptr);
    /// `style` is one of the four style bits of `STDescPolice`.
    void SetStylePolice(bool bActif, uint32_t style);
    /// Cut to a whole number of points.
    void SetTaillePolice(double taille);
    void SetNomPolice(std::u16string_view nomPolice);
    /// Empty while there is no font.
    const char16_t* pszGetNomPolice() const { return police ? police->nom : u""; }
    void CopiePolice(const STDescPolice* description);

    /// An end at midnight includes that day whole.
    void AjouteIndisponibilite(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin);
    /// A day is not taken whole by an absence that begins on it at 01:00 or later, nor by one that ends on it before
    /// `finJournee`, the time of day at which its work ends: the hours before the one begins and after the other ends
    /// are still worked, and `bDebutIndisponibilite` and `bFinIndisponibilite` tell where they stop or start.
    bool bEstIndisponible(const STDateHeurePlanning& moment, EIndisponibilite mode,
                          uint32_t finJournee = kHeureFinJournee) const;
    /// Whether the first absence that covers the moment begins (ends) that day, at 01:00 or later; and if so, when.
    bool bDebutIndisponibilite(const STDateHeurePlanning& moment, STDateHeurePlanning& debut) const;
    bool bFinIndisponibilite(const STDateHeurePlanning& moment, STDateHeurePlanning& fin) const;

    /// As `bSetHorairesJour`, for a weekday or `kTousLesJours`. Refused hours take all of the resource's own away;
    /// a number that is no weekday changes nothing.
    bool bAppliqueHorairesRessource(std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                                    std::u16string_view fin2, int32_t jourSemaine);

    /// Makes `dessin` from `image`; it is null afterwards when the image cannot be loaded.
    void ChargeImageRessource(IChargeurImage* chargeur);
};

}  // namespace zo
