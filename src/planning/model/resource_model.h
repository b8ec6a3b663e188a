// planning/model/resource_model.h: the model of a resource planning: one row a resource, and a scale for the time axis.
#pragma once

#include "abi/planning/resources.h"
#include "planning/model/planning_model.h"
#include "planning/model/resource_rows.h"

namespace zo {

struct STReglagesEchelle {
    static constexpr uint32_t kModePlageHoraire = 1;

    EEchelle echelle = EEchelle::Personnalisee;
    int32_t nbJoursPersonnalise = 3;
    bool automatique = false;
    uint32_t modeHoraire = kModePlageHoraire;
    int32_t minimum = 0, maximum = 100;  ///< The bounds of a numeric axis.
    // These mean something only to the control.
    int32_t premierDePaire = 0, secondDePaire = 100;
    uint32_t reglageA = 1;
};

class CModelePlanningRessources : public CAvecInterfaces<CModelePlanning, IRessourcesPlanning> {
public:
    CModelePlanningRessources();

    // IModelePlanning
    Ref<IRessourcesPlanning> pclGetRessources() override { return Ref<IRessourcesPlanning>(this); }
    bool bGetHorairesActifs() const override { return !bPasEnJours() && m_reglages.horairesActifs; }
    bool bPasEnJours() const override { return !bAxeNumerique() && m_reglages.pas2 >= kMinutesParJour; }
    bool bPasDemiJournee() const override { return m_reglages.pas2 == kMinutesParJour / 2; }
    bool bAfficheJoursEntiers() const override;
    bool bUtilisePlageHoraire() const override { return nGetModeHoraire() == STReglagesEchelle::kModePlageHoraire; }
    void GetPremierJourAffiche(STDateHeurePlanning& jour) const override;
    bool SetDateReference(const STDateHeurePlanning& date, uint32_t supplement,
                          STContexteAppel* appel = nullptr) override;
    void GetPeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override;
    void AllerAujourdhui() override;
    void GetDureeCellule(STDureeCellule& duree, uint32_t lequel) const override;
    /// First appends a resource for a text that none has.
    int32_t nAjouteEnregistrement(CEnregistrementRendezVous* rendezVous, uint32_t drapeaux, CXError* erreur) override;
    bool bPasSemaineOuPlus() const override { return m_reglages.pas2 >= kPasSemaine; }
    bool bPasSemaine() const override { return m_reglages.pas2 == kPasSemaine; }
    bool bPasQuinzaine() const override { return m_reglages.pas2 == kPasQuinzaine; }
    bool bPasMois() const override { return m_reglages.pas2 == kPasMois; }
    void DebutPasCalendaire(STDateHeurePlanning& date, bool* pbDeplacee = nullptr) const override;

    // IRessourcesPlanning
    uint32_t nGetVersionRessources() const override { return kVersionRessources; }
    Ref<IModelePlanning> pclGetModelePlanning() override { return Ref<IModelePlanning>(this); }
    void AjouteEcouteurRessources(IEcouteurRessourcesPlanning& ecouteur) override {
        m_notificateurRessources.Ajoute(ecouteur);
    }
    void RetireEcouteurRessources(IEcouteurRessourcesPlanning& ecouteur) override {
        m_notificateurRessources.Retire(ecouteur);
    }
    bool bSauveParametresRessources(CXBuffer& octets) const override;
    bool bChargeParametresRessources(std::span<const uint8_t> octets, CXError* erreur) override;

    bool bIndiceRessourceValide(int32_t indice) const override { return indice >= 0 && indice < nGetNbRessources(); }
    CEnregistrementRessource* pclGetRessource(int32_t indice) const override;
    int32_t nChercheRessource(std::u16string_view texte, ERechercheRessource mode) const override;
    int32_t nAjouteRessourceTexte(std::u16string_view texte, int32_t position) override;
    void SupprimeRessource(int32_t indice) override;
    void SupprimeToutesRessources() override;
    void EchangeRessources(int32_t i, int32_t j) override;
    void DeplaceRessource(int32_t de, int32_t vers) override;
    int32_t nGetNbRessources() const override { return static_cast<int32_t>(m_ressources.size()); }

    EEchelle nGetEchelle() const override { return EchelleEffective().echelle; }
    void SetEchelle(EEchelle echelle, const STDateHeurePlanning& date, uint32_t supplement) override;
    bool bRecalculeEtendue() override;
    int32_t nGetNbJoursEchelle() const override { return EchelleEffective().jours; }
    uint32_t nGetModeHoraire() const override { return m_reglagesEchelle.modeHoraire; }
    void SetModeHoraire(uint32_t mode) override;
    int32_t nGetNbJoursPersonnalise() const override { return m_reglagesEchelle.nbJoursPersonnalise; }
    void SetNbJoursPersonnalise(int32_t jours) override;

    void SetContexteRessources(IContexteRessources* contexte) override;
    void SignaleHote(uint32_t code) override;
    bool bGetDrapeauHote2() const override { return m_bDrapeauHote2; }
    bool bReinitialiseOptions() override { return CModelePlanning::bReinitialiseOptions(); }
    int32_t nInsereRessource(CEnregistrementRessource* ressource, int32_t position) override;

    void SetMinimumNumerique(int32_t minimum) override { m_reglagesEchelle.minimum = std::max(minimum, 0); }
    int32_t nGetMinimumNumerique() const override { return m_reglagesEchelle.minimum; }
    void SetMaximumNumerique(int32_t maximum) override;
    int32_t nGetMaximumNumerique() const override { return m_reglagesEchelle.maximum; }
    void SetPaireNumerique(int32_t premier, int32_t second) override;
    void GetPaireNumerique(int32_t& premier, int32_t& second) const override;
    void NombreVersDateHeure(int32_t nombre, STDateHeurePlanning& date) const override;
    int32_t nDateHeureVersNombre(const STDateHeurePlanning& date) const override;

    uint32_t nGetReglageA() const override { return m_reglagesEchelle.reglageA; }
    void SetReglageA(uint32_t valeur) override { m_reglagesEchelle.reglageA = valeur; }
    bool bSetHorairesRessource(int32_t indice, std::u16string_view debut, std::u16string_view fin,
                               std::u16string_view debut2, std::u16string_view fin2, int32_t jour) override;
    bool bSetHorairesTravail(std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                             std::u16string_view fin2, int32_t jour) override {
        return CModelePlanning::bSetHorairesTravail(debut, fin, debut2, fin2, jour);
    }
    bool bGetReglageEchelleAuto() const override { return m_reglagesEchelle.automatique; }
    void SetReglageEchelleAuto(bool bAuto) override { m_reglagesEchelle.automatique = bAuto; }
    void NotifieContexteRessources(STDescPolice& police) override { m_contexteRessources->InitialisePolice(police); }
    IContexteRessources& ContexteRessources() const override { return *m_contexteRessources; }

    // CModelePlanning
    void AjouteEnregistrements(std::span<const Ref<CEnregistrementRendezVous>> rendezVous, uint32_t drapeaux) override;
    bool bAxeNumerique() const override;
    int32_t nIndiceRessource(const CEnregistrementRendezVous& rendezVous) const override;
    const STHorairesJour& HorairesRessource(int32_t ressource) const override;
    const STHorairesJour& HorairesRessourceLe(int32_t ressource, const STDateHeurePlanning& date) const override;

protected:
    /// Whether the extent is shown with one day more, ahead of its start.
    virtual bool bEtendueAvecMarge() const { return false; }
    /// Whether the first displayed date takes its time from the grid, not from the reference date.
    virtual bool bPremierJourSuitPlage() const { return true; }

    STDateHeurePlanning DateDePage(int32_t sens) const override;
    int32_t nPasAdmis(int32_t minutes) const override;
    bool bRessourcesColorees() const override { return m_bDrapeauHote1; }
    /// A resource that the addition of an appointment brought.
    struct STApport {
        const CEnregistrementRendezVous* rendezVous;
        Ref<CEnregistrementRessource> ressource;
    };

    /// And the resource that it brought, while a `CSuiviApports` lives.
    void RetireAjout(CEnregistrementRendezVous& rendezVous) override;

    /// While it lives, the model keeps which resource each addition of an appointment brings, for `RetireAjout`.
    class CSuiviApports {
    public:
        /// With room for `nombre` additions, so that keeping them takes no memory.
        CSuiviApports(CModelePlanningRessources& modele, size_t nombre);
        CSuiviApports(const CSuiviApports&) = delete;
        CSuiviApports& operator=(const CSuiviApports&) = delete;
        ~CSuiviApports() { m_modele.m_pApports = m_pExterieurs; }

    private:
        CModelePlanningRessources& m_modele;
        std::vector<STApport> m_apports;
        std::vector<STApport>* m_pExterieurs;
    };

    CNotificateurRessources m_notificateurRessources;
    STReglagesEchelle m_reglagesEchelle;

private:
    static constexpr uint32_t kVersionRessources = 8;
    static constexpr int32_t kPasSemaine = 7 * kMinutesParJour;
    static constexpr int32_t kPasQuinzaine = 15 * kMinutesParJour;
    static constexpr int32_t kPasMois = 30 * kMinutesParJour;

    struct STEchelleEffective {
        EEchelle echelle;
        int32_t jours;
    };

    /// The scale that was set, unless a step of a week or more overrules it.
    EEchelle eEchelleDuPas() const;
    STEchelleEffective EchelleEffective() const;
    int32_t nJoursDe(EEchelle echelle) const;
    /// Moves the reference date to where a page of the scale starts.
    void CaleDateSurEchelle(uint32_t drapeaux = 0);
    /// Whether the grid runs from midnight to midnight, whatever the displayed hours.
    bool bGrilleDeMinuit() const { return !m_reglages.horairesActifs || bPasDemiJournee(); }
    uint32_t nHeureDebutGrille() const { return bGrilleDeMinuit() ? 0 : m_reglages.debutPlage.millisecondes; }
    const CHorairesTravail* pclHorairesPropres(int32_t ressource) const;
    /// The row of that resource, looked for at `ligne` first; -1 when the list does not hold it.
    int32_t nLigneRessource(const CEnregistrementRessource& ressource, int32_t ligne) const;
    /// Whether an appointment of the model stands on `ressource`, which is at `ligne`.
    bool bLigneOccupee(const CEnregistrementRessource& ressource, int32_t ligne) const noexcept;

    Ref<IContexteRessources> m_contexteRessources;
    /// What additions bring, while a `CSuiviApports` lives.
    std::vector<STApport>* m_pApports = nullptr;
    CLignesRessources m_ressources;
    STIntervalleDateHeure m_etendue;  ///< Of the appointments, when it was last worked out.
    bool m_bDrapeauHote1 = false, m_bDrapeauHote2 = false;
};

}  // namespace zo
