// pivot/guarded_fields.h: the faces of the hierarchies, fields and measures that the host is given, whose operations
// never let an exception reach the host.
#pragma once

#include "abi/pivot/fields.h"

namespace zo {

// Each object keeps its face inside it, counted with it, so that handing it out takes no memory and gives the host
// one object each time. The face passes every operation on through `SansException`, as `pclGardeModele` does, and
// hands out faces in turn. It stands for the object that its `pGetObjet` answers, which is how the library takes
// what the host hands back. Every operation is guarded, whether or not it needs memory today, but those that lend a
// part of the object by reference.

class CChampGardeTCD final : public IChampTCD {
public:
    explicit CChampGardeTCD(CChampTCD& champ) : m_champ(champ) {}
    CChampGardeTCD(const CChampGardeTCD&) = delete;
    CChampGardeTCD& operator=(const CChampGardeTCD&) = delete;

    void vAddRef() const override;
    void vRelease() const override;

    Texte pszGetNomDimension() const override;
    void CalculeValeur(CValeurVM& valeur) const override;
    Texte pszGetNom() const override;
    void SetNom(Texte nom) override;
    Ref<IHierarchieTCD> pGetHierarchie() const override;
    bool bValeursEgales(const CValeurVM& a, const CValeurVM& b) const override;
    int32_t nCompareValeurs(const CValeurVM& a, const CValeurVM& b, EModeComparaison mode) const override;
    CChampTCD& pGetObjet() override { return m_champ; }
    bool bANiveauSuivant() const override;
    bool bEstNiveauSuivantDe(IChampTCD& autre) const override;
    Texte pszGetSource() const override;
    void SetSource(Texte source) override;
    void SetRubriqueLiaison(Texte rubrique) override;
    void SetRubrique(Texte rubrique) override;
    ENiveauDate nGetNiveauDate() const override;
    Texte pszGetLibelle() const override;
    void SetLibelle(Texte libelle) override;
    bool bCalculeCle(ILecteurParametres* lecteur, CValeurVM& valeur, CXError& erreur) const override;
    std::u16string FormateValeur(const CValeurVM& valeur, IServiceFormat* format) override;
    Texte pszGetRubrique() const override;
    Texte pszGetRubriqueLiaison() const override;
    Texte pszGetRubriqueCle() const override;
    Texte pszGetMasque() const override;
    void SetMasque(Texte masque) override;
    bool bMemeChamp(IChampTCD& autre) const override;
    CValeurVM GetBorne(EBorne borne) const override;
    bool bGetBorneFiltre(CValeurVM& valeur, EBorne borne) const override;
    void InitProcedureSelection(Texte nom) override;
    Texte pszGetProcedureSelection() const override;
    void CopieNiveau(IChampTCD& source) override;
    void SetRubriqueCle(Texte rubrique) override;
    CAppelProcedure* pGetProcedureSelection() const override;
    CAppelProcedure* pGetProcedureCle() const override;
    bool nGetOrdre() const override;
    void SetOrdre(bool bCroissant) override;
    EJointure nGetJointure() const override;
    void SetJointure(EJointure jointure) override;
    CAppelProcedure* pGetProcedureAffichage() const override;
    bool bGetValeurEtat(CValeurVM* valeur) const override;
    bool bAEtatsAutres() const override;
    void VideEtatsAutres() override;
    bool bAFiltreMembres() const override;
    void VideFiltreMembres() override;
    uint32_t nGetOptionNiveau() const override;
    void SetOptionNiveau(uint32_t option) override;
    Ref<IChampTCD> pClone() const override;
    CValeurVM ConvertitCle(IChampTCD& autre, Texte cle) const override;
    bool bEstRegroupementDate() const override;
    void LibereEtatMembres() override;

private:
    CChampTCD& m_champ;
};

class CHierarchieGardeTCD final : public IHierarchieTCD {
public:
    explicit CHierarchieGardeTCD(CHierarchieTCD& hierarchie) : m_hierarchie(hierarchie) {}
    CHierarchieGardeTCD(const CHierarchieGardeTCD&) = delete;
    CHierarchieGardeTCD& operator=(const CHierarchieGardeTCD&) = delete;

    void vAddRef() const override;
    void vRelease() const override;

    bool bDefinit(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) override;
    uint32_t nGetNbNiveaux() const override;
    Ref<IChampTCD> pclCreeChamp(uint32_t indice) override;
    bool bEstPrefixeDe(IHierarchieTCD& autre) const override;
    CHierarchieTCD& pGetObjet() override { return m_hierarchie; }
    Ref<IHierarchieTCD> pClone() const override;
    Ref<IChampTCD> pclCreeChampNiveauDate(ENiveauDate niveau) override;

private:
    CHierarchieTCD& m_hierarchie;
};

/// Its aggregations and procedures are lent as they are: an aggregation only reads and sets a kind and lends a
/// procedure, and a procedure call guards what the host calls of it.
class CMesureGardeTCD final : public IMesureTCD {
public:
    explicit CMesureGardeTCD(CMesureTCD& mesure) : m_mesure(mesure) {}
    CMesureGardeTCD(const CMesureGardeTCD&) = delete;
    CMesureGardeTCD& operator=(const CMesureGardeTCD&) = delete;

    void vAddRef() const override;
    void vRelease() const override;

    Texte pszGetNom() const override;
    void SetNom(Texte nom) override;
    Texte pszGetLibelle() const override;
    void SetLibelle(Texte libelle) override;
    IAgregationTCD& pGetAgregation() override;
    CMesureTCD& pGetObjet() override { return m_mesure; }
    IAgregationTCD& pGetAgregationBase() override;
    CAppelProcedure& pGetProcedureValeur() override;
    Texte pszGetTexte1() const override;
    void SetTexte1(Texte texte) override;
    Texte pszGetTexte2() const override;
    void SetTexte2(Texte texte) override;
    uint32_t nGetOption() const override;
    void SetOption(uint32_t option) override;

private:
    CMesureTCD& m_mesure;
};

// The face of what these stand for, guarded or not; nothing for nothing. They take no memory.
Ref<IChampTCD> pclGardeChamp(IChampTCD* champ);
Ref<IHierarchieTCD> pclGardeHierarchie(IHierarchieTCD* hierarchie);
Ref<IMesureTCD> pclGardeMesure(IMesureTCD* mesure);

/// A guarded list that passes on to one of the library's own, which have no `pGetObjet`.
Ref<IListeChampsTCD> pclGardeListeChamps(Ref<IListeChampsTCD> liste);
Ref<IListeMesuresTCD> pclGardeListeMesures(Ref<IListeMesuresTCD> liste);

}  // namespace zo
