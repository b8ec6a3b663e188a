// planning/events/event.h: RendezVous and EvénementTimeline, the language's views of an appointment record.
#pragma once

#include <memory>

#include "module/language_object.h"
#include "planning/events/appointment_record.h"

namespace zo {

class CValeurVM;
class IEcouteurModelePlanning;

/// All that the three kinds of event have in common. Any of them can be copied into any other.
///
/// The host calls the operations of `IEvenement` directly, past the boundary. So those that take memory stop an
/// exception, and end as the error that they are given, or with nothing, false or the host told. Each of them but
/// `CopieEnregistrement` has a twin for the library's own use, which throws instead, so that the addition, import or
/// property that calls it fails whole rather than going on without its part.
class CRendezVousBase : public CObjetLangage<CRendezVousBase, ETypeModele::RendezVous, IEvenement> {
public:
    /// Changes made here are told to nobody.
    CEnregistrementRendezVous& Enregistrement() const { return *m_enregistrement; }
    /// Null for a free-standing event.
    IModelePlanning* piGetModele() const { return m_modele.get(); }

    void vCopieDepuis(const CRendezVousBase& source, const STAppel&) override { PrendEvenement(source); }
    void vReinitialise(const STAppel&) override { Reinitialise(); }
    IEvenement* vpiEvenement() override { return this; }

    void CopieEvenement(const IEvenement& autre) override;
    bool bMemeRendezVous(const IEvenement& autre) const override {
        return m_enregistrement == autre.pGetEnregistrement();
    }
    void Attache(IModelePlanning* modele, int32_t indice) override;
    CEnregistrementRendezVous* pGetEnregistrement() override { return m_enregistrement.get(); }
    const CEnregistrementRendezVous* pGetEnregistrement() const override { return m_enregistrement.get(); }
    void RemplitEnregistrement(IModelePlanning& modele, CEnregistrementRendezVous& destination) const override;
    int32_t nGetIndice() const override { return m_nIndice; }
    void Reinitialise() override;
    void CopieEnregistrement(const CEnregistrementRendezVous& source) override;
    void SetEnregistrement(CEnregistrementRendezVous& enregistrement) override {
        m_enregistrement = Ref(&enregistrement);
    }
    void SetPartage(bool bPartage) override { m_bPartage = bPartage; }

    STDateHeure GetDebut() const override { return m_enregistrement->debut; }
    void SetDebut(const STDateHeure& debut) override;
    STDateHeure GetFin() const override { return m_enregistrement->fin; }
    void SetFin(const STDateHeure& fin) override;
    CValeurVM GetDebutValeur() const override;
    void SetDebutValeur(const CValeurVM& valeur, CXError* erreur) override;
    CValeurVM GetFinValeur() const override;
    void SetFinValeur(const CValeurVM& valeur, CXError* erreur) override;

    const char16_t* pszGetTitre() const override { return m_enregistrement->titre.c_str(); }
    void SetTitre(const CXString& texte) override;
    CCouleur nGetCouleur() const override { return m_enregistrement->couleur; }
    void SetCouleur(CCouleur couleur) override;
    const char16_t* pszGetDescription() const override { return m_enregistrement->description.c_str(); }
    void SetDescription(const CXString& texte) override;
    const char16_t* pszGetOrganisateur() const override { return m_enregistrement->organisateur.c_str(); }
    void SetOrganisateur(const CXString& texte) override;
    const char16_t* pszGetLieu() const override { return m_enregistrement->lieu.c_str(); }
    void SetLieu(const CXString& texte) override;
    const char16_t* pszGetParticipants() const override { return m_enregistrement->participants.c_str(); }
    void SetParticipants(const CXString& texte) override;
    const char16_t* pszGetCategories() const override { return m_enregistrement->categories.c_str(); }
    void SetCategories(const CXString& texte) override;
    int32_t nGetPriorite() const override { return m_enregistrement->priorite; }
    void SetPriorite(int32_t priorite) override;
    const char16_t* pszGetCommentaire() const override { return m_enregistrement->commentaire.c_str(); }
    void SetCommentaire(const CXString& texte) override;
    Ref<CImage> pclGetImage() const override;
    void SetImage(const CImage* image) override;
    const char16_t* pszGetUID() const override;
    void SetUID(const CXString& texte) override;
    const char16_t* pszGetTexte2() const override { return m_enregistrement->texte2.c_str(); }
    void SetTexte2(const CXString& texte) override;
    const char16_t* pszGetRessource() const override { return m_enregistrement->ressource.c_str(); }
    void SetRessource(const CXString& texte) override;
    bool bGetJourneeEntiere() const override { return m_enregistrement->journeeEntiere; }
    void SetJourneeEntiere(bool bEntiere) override;
    const char16_t* pszGetIdentifiant() const override { return m_sIdentifiant.c_str(); }
    void SetIdentifiant(const CXString& texte) override { m_sIdentifiant = texte; }
    int32_t nGetNombre2() const override { return m_enregistrement->nombre2; }
    void SetNombre2(int32_t nombre) override;

    bool bGetRepetee() const override { return m_enregistrement->bEstRepete(); }
    void SetRepetee(bool bRepetee) override;
    Ref<IElementVM> pclGetRepetition() override;
    void SetRepetition(IElementVM* repetition) override;

    Ref<IElementVM> pclGetObjetCalendrier() override;
    void SetObjetCalendrier(IElementVM* calendrier) override;
    Ref<ICollectionVM> pclGetRappels() override;

    // The library's twins of the host's operations above, in the same order: each throws when memory runs out.

    void PrendEvenement(const IEvenement& autre);
    void Renseigne(IModelePlanning& modele, CEnregistrementRendezVous& destination) const;
    void AffecteDebutValeur(const CValeurVM& valeur, CXError* erreur);
    void AffecteFinValeur(const CValeurVM& valeur, CXError* erreur);
    Ref<CImage> pclCopieImage() const;
    void AffecteImage(const CImage* image);
    void AffecteRepetee(bool bRepetee);
    Ref<IElementVM> pclCreeRepetition();
    void AffecteRepetition(IElementVM* repetition);
    Ref<IElementVM> pclCalendrier();
    void AffecteCalendrier(IElementVM* calendrier);
    Ref<ICollectionVM> pclRappels();

protected:
    /// As `Attache`. An event that gets no record from a model makes its own.
    CRendezVousBase(IModelePlanning* modele, int32_t indice);
    ~CRendezVousBase() override;

private:
    using Notification = void (IEcouteurModelePlanning::*)(IEvenement&);
    struct STComplement;
    struct STBorne;

    STComplement& Complement();
    const CValeurVM* pValeurGardee(const STBorne& borne) const;
    void OublieValeur(const STBorne& borne);
    void SetBorne(const STBorne& borne, const STDateHeurePlanning& moment);
    CValeurVM GetValeurBorne(const STBorne& borne) const;
    void SetValeurBorne(const STBorne& borne, const CValeurVM& valeur, CXError* erreur);
    void Notifie(Notification notification);

    static const STBorne kDebut, kFin;

    Ref<CEnregistrementRendezVous> m_enregistrement;  ///< Never null.
    Ref<IModelePlanning> m_modele;
    int32_t m_nIndice = kSansIndice;
    bool m_bPartage = false;
    CXString m_sIdentifiant;
    std::unique_ptr<STComplement> m_complement;  ///< What few events have; made on first need.
};

/// `RemplitEnregistrement` of any event, that throws when memory runs out.
void RenseigneEnregistrement(const IEvenement& evenement, IModelePlanning& modele,
                             CEnregistrementRendezVous& destination);

class CRendezVous final : public CRendezVousBase {
public:
    explicit CRendezVous(IModelePlanning* modele = nullptr, int32_t indice = kSansIndice)
        : CRendezVousBase(modele, indice) {}
};

class CEvenementTimeline final : public CRendezVousBase {
public:
    explicit CEvenementTimeline(IModelePlanning* modele = nullptr, int32_t indice = kSansIndice)
        : CRendezVousBase(modele, indice) {}

    ETypeModele veGetTypeModele() const override { return ETypeModele::EvenementTimeline; }
};

}  // namespace zo
