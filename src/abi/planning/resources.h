// abi/planning/resources.h: the rows of a resource planning, and the scale of its time axis.
#pragma once

#include "abi/planning/model.h"

namespace zo {

/// Which text of a resource a search compares, ignoring case. Other values count as `TexteComplet`.
enum class ERechercheRessource : uint32_t { TexteComplet = 0, Texte2 = 1, Nom = 2 };

// What the language signals when it has set a property of a resource.
inline constexpr uint32_t kSignalValeur1 = 1021;
inline constexpr uint32_t kSignalValeur2Ou4 = 1022;
inline constexpr uint32_t kSignalValeur3 = 1023;

inline constexpr int32_t kALaFin = -1;

/// It shares the count of its planning model. An operation on a row that does not exist does nothing.
class IRessourcesPlanning : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersionRessources() const = 0;                                              // 2
    virtual Ref<IModelePlanning> pclGetModelePlanning() = 0;                                         // 3
    virtual void AjouteEcouteurRessources(IEcouteurRessourcesPlanning& ecouteur) = 0;                // 4
    virtual void RetireEcouteurRessources(IEcouteurRessourcesPlanning& ecouteur) = 0;                // 5
    virtual bool bSauveParametresRessources(CXBuffer& octets) const = 0;                             // 6
    virtual bool bChargeParametresRessources(std::span<const uint8_t> octets, CXError* erreur) = 0;  // 7

    virtual bool bIndiceRessourceValide(int32_t indice) const = 0;  // 8
    /// Lent.
    virtual CEnregistrementRessource* pclGetRessource(int32_t indice) const = 0;  // 9
    /// The first row that has the text, or -1.
    virtual int32_t nChercheRessource(std::u16string_view texte, ERechercheRessource mode) const = 0;  // 10
    /// A name between two ESC K markers is kept out of the text that is shown. Answers the row.
    virtual int32_t nAjouteRessourceTexte(std::u16string_view texte, int32_t position) = 0;  // 11
    virtual void SupprimeRessource(int32_t indice) = 0;                                      // 12
    virtual void SupprimeToutesRessources() = 0;                                             // 13
    virtual void EchangeRessources(int32_t i, int32_t j) = 0;                                // 14
    virtual void DeplaceRessource(int32_t de, int32_t vers) = 0;                             // 15
    virtual int32_t nGetNbRessources() const = 0;                                            // 16
    virtual int32_t nGetNbLignes() const { return nGetNbRessources(); }                      // 17

    /// The scale in effect, which a long step or the control's width may make another than the one that was set.
    virtual EEchelle nGetEchelle() const = 0;                                                             // 18
    virtual void SetEchelle(EEchelle echelle, const STDateHeurePlanning& date, uint32_t supplement) = 0;  // 19
    /// Whether the span of the appointments has changed.
    virtual bool bRecalculeEtendue() = 0;            // 20
    virtual int32_t nGetNbJoursEchelle() const = 0;  // 21
    /// 1 makes day pieces follow the displayed hours.
    virtual uint32_t nGetModeHoraire() const = 0;            // 22
    virtual void SetModeHoraire(uint32_t mode) = 0;          // 23
    virtual int32_t nGetNbJoursPersonnalise() const = 0;     // 24
    virtual void SetNbJoursPersonnalise(int32_t jours) = 0;  // 25

    /// Null puts the default one back.
    virtual void SetContexteRessources(IContexteRessources* contexte) = 0;  // 26
    virtual void SignaleHote(uint32_t code) = 0;                            // 27
    /// Whether the value 2, 3 or 4 of any resource was ever set.
    virtual bool bGetDrapeauHote2() const = 0;  // 28
    virtual bool bReinitialiseOptions() = 0;    // 29
    /// Shares the resource. Answers its row, or -1 for null.
    virtual int32_t nInsereRessource(CEnregistrementRessource* ressource, int32_t position) = 0;  // 30

    // The bounds of a numeric axis.
    virtual void SetMinimumNumerique(int32_t minimum) = 0;                        // 31
    virtual int32_t nGetMinimumNumerique() const = 0;                             // 32
    virtual void SetMaximumNumerique(int32_t maximum) = 0;                        // 33
    virtual int32_t nGetMaximumNumerique() const = 0;                             // 34
    virtual void SetPaireNumerique(int32_t premier, int32_t second) = 0;          // 35
    virtual void GetPaireNumerique(int32_t& premier, int32_t& second) const = 0;  // 36
    /// A number of a numeric axis is a time of today.
    virtual void NombreVersDateHeure(int32_t nombre, STDateHeurePlanning& date) const = 0;  // 37
    virtual int32_t nDateHeureVersNombre(const STDateHeurePlanning& date) const = 0;        // 38

    virtual uint32_t nGetReglageA() const = 0;      // 39
    virtual void SetReglageA(uint32_t valeur) = 0;  // 40
    /// As `IModelePlanning::bSetHorairesTravail`. Refused hours leave the resource without any of its own.
    virtual bool bSetHorairesRessource(int32_t indice, std::u16string_view debut, std::u16string_view fin,
                                       std::u16string_view debut2, std::u16string_view fin2, int32_t jour) = 0;  // 41
    virtual bool bSetHorairesTravail(std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                                     std::u16string_view fin2, int32_t jour) = 0;  // 42
    virtual bool bGetReglageEchelleAuto() const = 0;                               // 43
    virtual void SetReglageEchelleAuto(bool bAuto) = 0;                            // 44
    /// Hands the new font of a resource to the control.
    virtual void NotifieContexteRessources(STDescPolice& police) = 0;  // 45

    // For the library's own objects and functions.
    virtual IContexteRessources& ContexteRessources() const = 0;

protected:
    ~IRessourcesPlanning() = default;
};

}  // namespace zo
