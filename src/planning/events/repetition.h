// planning/events/repetition.h: Répétition, the language's view of a recurrence rule.
#pragma once

#include "module/language_object.h"
#include "planning/events/recurrence_rule.h"

namespace zo {

class IEcouteurModelePlanning;

/// The host calls the operations of `IRepetition` directly, past the boundary, and a change that it makes asks the
/// model whether the rule is that of a listed appointment, which may take memory. So those operations stop an
/// exception, and end as the error that they are given, or with false or the host told. Each has a twin for the
/// library's own use, which throws instead.
class CRepetition final : public CObjetLangage<CRepetition, ETypeModele::Repetition, IRepetition> {
public:
    /// With a rule of its own.
    CRepetition();
    /// Shares the rule of an appointment; `modele` is null for a free-standing one.
    CRepetition(IModelePlanning* modele, CEnregistrementRendezVous& rendezVous);
    ~CRepetition() override;

    /// Changes made here are told to nobody.
    CRegleRepetition& Regle() const { return *m_regle; }
    /// The appointment whose rule it is; null for a free-standing one.
    const CEnregistrementRendezVous* pclGetEnregistrement() const { return m_rendezVous.get(); }

    void vCopieDepuis(const CRepetition& source, const STAppel&) override { PrendRepetition(source); }
    void vReinitialise(const STAppel&) override { ReinitialiseRegle(); }

    void CopieRepetition(const IRepetition& autre) override;
    bool bMemeRegle(const IRepetition& autre) const override;
    int32_t nGetIndiceRendezVous() const override;
    void ReinitialiseRegle() override;

    EGenreRepetition nGetFrequence() const override { return m_regle->genre; }
    bool SetFrequence(EGenreRepetition genre, CXError* erreur) override;
    int32_t nGetIntervalle() const override { return m_regle->intervalle; }
    void SetIntervalle(int32_t intervalle) override;
    CXString sGetDateFin() const override { return m_regle->dateFin.sGetDateAAAAMMJJ(); }
    void SetDateFin(std::u16string_view texte) override;
    EFinRepetition nGetModeFin() const override { return m_regle->modeFin; }
    void SetModeFin(EFinRepetition mode) override;
    int32_t nGetNbOccurrences() const override { return m_regle->nbOccurrences; }
    void SetNbOccurrences(int32_t nombre) override;
    bool bGetModeJours() const override { return m_regle->unJourSuffit; }
    void SetModeJours(bool bUnSuffit) override;

    const char16_t* pszGetHeures() const override { return m_regle->heures.c_str(); }
    bool SetHeures(const CXString& texte, CXError* erreur) override;
    const char16_t* pszGetJoursSemaine() const override { return m_regle->joursSemaine.c_str(); }
    bool SetJoursSemaine(const CXString& texte, CXError* erreur) override;
    const char16_t* pszGetJoursMois() const override { return m_regle->joursMois.c_str(); }
    bool SetJoursMois(const CXString& texte, CXError* erreur) override;
    const char16_t* pszGetMinutes() const override { return m_regle->minutes.c_str(); }
    bool SetMinutes(const CXString& texte, CXError* erreur) override;
    const char16_t* pszGetMois() const override { return m_regle->mois.c_str(); }
    bool SetMois(const CXString& texte, CXError* erreur) override;

    // The library's twins of the host's operations above, in the same order: each throws when memory runs out.

    void PrendRepetition(const IRepetition& autre);
    int32_t nIndiceRendezVous() const;
    bool bAffecteFrequence(EGenreRepetition genre, CXError* erreur);
    void AffecteIntervalle(int32_t intervalle);
    void AffecteDateFin(std::u16string_view texte);
    void AffecteModeFin(EFinRepetition mode);
    void AffecteNbOccurrences(int32_t nombre);
    void AffecteModeJours(bool bUnSuffit);
    bool bAffecteHeures(const CXString& texte, CXError* erreur);
    bool bAffecteJoursSemaine(const CXString& texte, CXError* erreur);
    bool bAffecteJoursMois(const CXString& texte, CXError* erreur);
    bool bAffecteMinutes(const CXString& texte, CXError* erreur);
    bool bAffecteMois(const CXString& texte, CXError* erreur);

private:
    using Notification = void (IEcouteurModelePlanning::*)(IRepetition&);

    bool bSetTexteMotif(CXString& champ, const CXString& texte, CXError* erreur);
    /// Whether the rule is that of a listed appointment, whose listeners hear of its changes. It may take memory, so a
    /// change asks it first: a shortage then leaves the rule as it was, rather than changed and untold.
    bool bRegleListee() const;
    void Notifie(bool bListee, Notification notification);

    const Ref<IModelePlanning> m_modele;
    /// Whose rule it is, if anybody's. A model finds a record by an index, but a rule only by a scan.
    const Ref<CEnregistrementRendezVous> m_rendezVous;
    const Ref<CRegleRepetition> m_regle;
};

}  // namespace zo
