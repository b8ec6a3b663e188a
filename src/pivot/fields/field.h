// pivot/fields/field.h: a dimension: one level of a hierarchy, with what one pivot remembers of its members.
#pragma once

#include <unordered_map>

#include "pivot/fields/hierarchy.h"
#include "pivot/fields/member_key.h"
#include "runtime/text/text_utils.h"

namespace zo {

class CChampTCD;

/// The fields of a computation, in the order of its tree. Member keys have one column for each.
using Dimensions = std::vector<Ref<CChampTCD>>;

/// Orders member keys over `dimensions`, which must outlive it.
ComparateurCles ComparateurMembres(const Dimensions& dimensions);

/// What the user has done to a field's members.
struct CEtatMembresTCD {
    CTableauTrieCles replies, deplies;
    CTableauTrieCles masques;  ///< Left out of results, but still counted in the totals.
    CValeurVM valeur;          ///< Unless empty, the only member that shows.

    /// Hidden members do not count.
    bool bEstVide() const { return replies.empty() && deplies.empty() && valeur.bEstVide(); }
};

enum class EEgaliteChamps { Stricte = 0, SansTexte = 1, MemeDate = 4 /* all the levels of one date are equal */ };

class CChampTCD final : public CObjetRefCompte<IChampTCD>, public COrigineProcedure {
public:
    std::optional<CEtatMembresTCD> etat;
    CTableauTrieCles exclus;  ///< Members whose facts are not read.

    // Set by a computation.
    IFiltreDatesTCD* filtreDates = nullptr;
    bool bIgnoreEtat = false;

    CChampTCD(CHierarchieTCD& hierarchie, CNiveauTCD& niveau) : m_hierarchie(&hierarchie), m_niveau(&niveau) {}

    // All null once the level is removed.
    CNiveauTCD* pclNiveau() const { return m_niveau.get(); }
    CHierarchieTCD* pclHierarchie() const { return m_niveau ? m_hierarchie.get() : nullptr; }
    CDescriptionChampTCD* pclDescription() const { return m_niveau ? &m_niveau->Description() : nullptr; }
    /// -1 once the level is removed.
    int32_t nIndice() const { return m_niveau ? static_cast<int32_t>(m_hierarchie->nIndice(*m_niveau)) : -1; }
    /// Moves to the same level of an equal hierarchy.
    void Rattache(CHierarchieTCD& hierarchie);

    bool bEstDate() const { return m_niveau && pclDescription()->bEstDate(); }
    bool bComparaisonBase() const;
    /// Whether the facts can be browsed on it: it is at either end of its hierarchy.
    bool bEstNiveauExtremite() const;
    bool nGetCleRubrique() const;
    Texte pszGetSourceEffective() const;
    Texte pszGetRubriqueEffective() const;
    bool bMemeChamp(const CChampTCD& autre, EEgaliteChamps egalite) const;

    bool bBorne() const;
    bool bRestreint() const { return bBorne() || bAProcedureSelection(); }
    /// Asked of every fact: from the procedure itself, without its name's view through the interface.
    bool bAProcedureSelection() const { return m_niveau && pclDescription()->procedureSelection.bEstNommee(); }
    /// Whether the procedure keeps the reader's current fact; nothing when it fails.
    std::optional<bool> bAppelleProcedureSelection(ILecteurParametres& lecteur, CXError& erreur) const;
    bool bJointureExterne() const;

    /// Whether the date filter excludes the value.
    bool bTesteFiltreMembres(const CValeurVM& valeur) const;
    bool bMembreExclu(const CleMembres& cle, size_t indice, const Dimensions& dimensions) const;

    /// A key names members of the levels before this one; while it is collapsed, this level shows as its total.
    bool bMembreReplie(const CleMembres& cle, const Dimensions& dimensions) const;
    // Each undoes the other.
    void ReplieMembre(const CleMembres& cle, const Dimensions& dimensions);
    void DeploieMembre(const CleMembres& cle, const Dimensions& dimensions);
    CEtatMembresTCD& Etat() { return etat ? *etat : etat.emplace(); }

    /// The first day of a member, as YYYYMMDD; empty for a group that has none.
    std::u16string DateDebutCle(Texte cle) const;
    /// Moves from the first day of a member to that of the next; false, and no move, for the last member that a date
    /// can have.
    bool bDateSuivante(STDateHeure& date) const;

    Texte pszGetNom() const override { return m_sNom; }
    void SetNom(Texte nom) override { m_sNom = nom; }
    Texte pszGetNomDimension() const override;
    CChampTCD& pGetObjet() override { return *this; }
    /// The field keeps its hierarchy when its level is removed, so that the host can still make another level of it.
    Ref<IHierarchieTCD> pGetHierarchie() const override { return Ref<IHierarchieTCD>(m_hierarchie.get()); }
    Ref<IChampTCD> pClone() const override { return m_niveau ? Cree<CChampTCD>(*m_hierarchie, *m_niveau) : nullptr; }
    bool bMemeChamp(IChampTCD& autre) const override { return bMemeChamp(autre.pGetObjet(), EEgaliteChamps::Stricte); }
    bool bANiveauSuivant() const override { return m_niveau && m_hierarchie->pclNiveau(nIndice() + 1); }
    bool bEstNiveauSuivantDe(IChampTCD& autre) const override;
    ENiveauDate nGetNiveauDate() const override { return m_niveau ? m_niveau->eNiveauDate() : ENiveauDate::Aucun; }
    bool bEstRegroupementDate() const override { return m_niveau && m_niveau->pclCommeRegroupement(); }
    void CopieNiveau(IChampTCD& source) override;

    void CalculeValeur(CValeurVM& valeur) const override;
    bool bCalculeCle(ILecteurParametres* lecteur, CValeurVM& valeur, CXError& erreur) const override;
    CValeurVM ConvertitCle(IChampTCD& autre, Texte cle) const override;
    bool bValeursEgales(const CValeurVM& a, const CValeurVM& b) const override;
    int32_t nCompareValeurs(const CValeurVM& a, const CValeurVM& b, EModeComparaison mode) const override;
    /// The same, from the glimpses of their texts when these tell it.
    int32_t nCompareValeurs(const CValeurVM& a, const STApercuTexte& apercuA, const CValeurVM& b,
                            const STApercuTexte& apercuB, EModeComparaison mode) const;
    /// What the glimpses that tell an order are multiplied by to give this field's: 1 or -1; 0 when glimpses tell
    /// nothing here, as when the database orders the members.
    int32_t nSensApercus(EModeComparaison mode) const;
    std::u16string FormateValeur(const CValeurVM& valeur, IServiceFormat* format) override;

    Texte pszGetSource() const override { return Lit(&CDescriptionChampTCD::source); }
    void SetSource(Texte texte) override { Ecrit(&CDescriptionChampTCD::source, texte); }
    Texte pszGetRubrique() const override { return Lit(&CDescriptionChampTCD::rubrique); }
    void SetRubrique(Texte texte) override { Ecrit(&CDescriptionChampTCD::rubrique, texte); }
    Texte pszGetRubriqueLiaison() const override { return Lit(&CDescriptionChampTCD::rubriqueLiaison); }
    void SetRubriqueLiaison(Texte texte) override { Ecrit(&CDescriptionChampTCD::rubriqueLiaison, texte); }
    Texte pszGetRubriqueCle() const override { return Lit(&CDescriptionChampTCD::rubriqueCle); }
    void SetRubriqueCle(Texte texte) override { Ecrit(&CDescriptionChampTCD::rubriqueCle, texte); }
    Texte pszGetLibelle() const override { return Lit(&CDescriptionChampTCD::libelle); }
    void SetLibelle(Texte texte) override { Ecrit(&CDescriptionChampTCD::libelle, JusquAuNul(texte)); }
    Texte pszGetMasque() const override { return m_niveau ? Texte(m_niveau->masque) : Texte(); }
    void SetMasque(Texte masque) override;
    bool nGetOrdre() const override { return m_niveau && m_niveau->bCroissant; }
    void SetOrdre(bool bCroissant) override;
    EJointure nGetJointure() const override { return m_niveau ? pclDescription()->jointure : EJointure::Automatique; }
    void SetJointure(EJointure jointure) override;
    uint32_t nGetOptionNiveau() const override { return m_niveau ? m_niveau->option : 0; }
    void SetOptionNiveau(uint32_t option) override;
    CValeurVM GetBorne(EBorne borne) const override;
    bool bGetBorneFiltre(CValeurVM& valeur, EBorne borne) const override;

    void InitProcedureSelection(Texte nom) override;
    Texte pszGetProcedureSelection() const override;
    CAppelProcedure* pGetProcedureSelection() const override;
    CAppelProcedure* pGetProcedureCle() const override { return m_niveau ? &pclDescription()->procedureCle : nullptr; }
    CAppelProcedure* pGetProcedureAffichage() const override {
        return m_niveau ? &m_niveau->procedureAffichage : nullptr;
    }

    bool bGetValeurEtat(CValeurVM* valeur) const override;
    bool bAEtatsAutres() const override { return etat && !etat->masques.empty(); }
    void VideEtatsAutres() override;
    bool bAFiltreMembres() const override { return filtreDates || !exclus.empty(); }
    void VideFiltreMembres() override { exclus.Vide(); }
    void LibereEtatMembres() override { etat.reset(); }

    /// What the host is given of it (`pclGardeChamp`).
    CChampGardeTCD& Garde() { return m_garde; }

private:
    using TexteDescription = std::u16string CDescriptionChampTCD::*;

    Texte Lit(TexteDescription texte) const { return m_niveau ? Texte(pclDescription()->*texte) : Texte(); }
    /// A grouping reads its description's texts, but does not change them.
    void Ecrit(TexteDescription texte, Texte valeur);

    Ref<CHierarchieTCD> m_hierarchie;
    Poignee<CNiveauTCD> m_niveau;
    std::u16string m_sNom;
    std::unordered_map<CXString, std::u16string> m_textesAffiches;
    /// What the display texts were made from, as the level held it then: the display procedure's name, the mask, and
    /// the description's effective source, item and caption item. The source is the one that captions are looked up
    /// in: a source renamed waits for the next validation to be looked in, and its texts with it.
    struct STOrigineTextes {
        CXString procedure;
        std::u16string masque, source, rubrique, libelle;
        /// The service the texts were formatted with: another one formats the same value otherwise.
        IServiceFormat* format = nullptr;
    };
    /// Whether the level still holds what the display texts were made from, with `format` as their service.
    bool bTextesAJour(IServiceFormat* format) const;

    STOrigineTextes m_origineTextes;
    CChampGardeTCD m_garde{*this};
};

/// The index of the first equal field, if any.
std::optional<size_t> nChercheChamp(const Dimensions& champs, const CChampTCD& champ,
                                    EEgaliteChamps egalite = EEgaliteChamps::Stricte);
/// Where each of `champs` stands among `parmi`: the same field, or else an equal one, each of `parmi` taken once while
/// one is left, so that a field held twice, or two equal ones, stand for two; past those, the first equal one.
std::vector<std::optional<size_t>> PlacesDesChamps(const Dimensions& champs, const Dimensions& parmi);

/// The members that the control names for these fields.
CleMembres CleDuControle(const Dimensions& champs, ILecteurValeurMembre& valeurs, IRechercheMembre& membres);

/// Calls a procedure whose result replaces `valeur`, and which therefore must have one.
bool bAppelleAvecResultat(const CAppelProcedure& procedure, ILecteurParametres& lecteur, CValeurVM& valeur,
                          CXError& erreur);

}  // namespace zo
