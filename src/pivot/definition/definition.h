// pivot/definition/definition.h: what a pivot shows: its row, column and filter fields, its measures and its source.
#pragma once

#include "pivot/definition/lists.h"
#include "pivot/definition/member_table.h"

namespace zo {

class CDefinitionTCD final : public CObjetRefCompte<IDefinitionTCD> {
public:
    CTableMembresTCD membres;

    const Dimensions& Lignes() const { return m_lignes->champs; }
    const Dimensions& Colonnes() const { return m_colonnes->champs; }
    const Dimensions& Filtres() const { return m_filtres->champs; }
    /// The row fields, then the column fields.
    Dimensions ChampsDesAxes() const;
    /// The dimension that each row field, then each column field, then each filter field stands for
    /// (`PlacesDesChamps`): a field that the lists hold twice is a level of its own each time.
    std::vector<std::optional<size_t>> DimensionsDesListes(const Dimensions& dimensions) const;
    const Mesures& GetMesures() const { return m_mesures->mesures; }

    void Ecrit(CFluxMemoire& flux) const;
    /// What was read before a failure stays.
    bool bLit(CFluxMemoire& flux);
    // Only the fields that the lists store have their states stored, so that the count read is the count written.
    void EcritMembres(CFluxMemoire& flux) const { EcritTableMembres(membres, ChampsStockes(), flux); }
    bool bLitMembres(CFluxMemoire& flux) { return bLitTableMembres(membres, ChampsStockes(), flux); }

    /// Whether a state that was saved with `autre` shows the same thing.
    bool bMemeDisposition(const CDefinitionTCD& autre) const;
    /// Takes over the member settings of a stored definition, where its fields are this one's.
    void ReprendMembres(const CDefinitionTCD& source);

    Ref<IListeChampsTCD> pclListeLignes() const override { return m_lignes; }
    Ref<IListeChampsTCD> pclListeColonnes() const override { return m_colonnes; }
    Ref<IListeChampsTCD> pclListeFiltres() const override { return m_filtres; }
    Ref<IListeMesuresTCD> pclListeMesures() const override { return m_mesures; }
    Ref<IModeleTCD> pclCreeModele(const STContexteTCD& contexte, CXError& erreur) override;
    CDefinitionTCD& pGetObjet() override { return *this; }
    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override;
    bool bCharge(std::span<const uint8_t> octets) override;
    bool bFixeValeurChamp(IChampTCD& champ, const CValeurVM& valeur) override;
    bool bEffaceEtatChamp(IChampTCD& champ) override;
    Ref<IDefinitionTCD> pclClone(uint32_t sans) const override;
    void SetSource(std::u16string_view source) override { m_sSource = source; }
    std::u16string_view GetSource() const override { return m_sSource; }
    void VideMembres() override { membres.clear(); }
    void AjouteEntreeMembre(IModeleTCD& modele, ILecteurValeurMembre& valeurs, IRechercheMembre& recherche,
                            uint32_t secondeCle, uint32_t supplement) override;
    void EnumereEntreesMembres(IModeleTCD& modele, INommeurChamps& nommeur,
                               IRecepteurPositions& recepteur) const override;
    uint32_t nNbMesuresActives() const override;
    bool bSourceVM() const override;
    Ref<IMesureTCD> pclAjouteMesureDerivee(IMesureTCD& base, EDerivation genre) override;
    void SupprimeMesuresDerivees() override { m_mesures->mesures = MesuresDeBase(GetMesures()); }
    Ref<IEcritureDefinitionTCD> pclCreeConteneur() override;

private:
    /// Those of the axes that still have their level.
    Dimensions ChampsStockes() const;

    const Ref<CListeChampsTCD> m_lignes = Cree<CListeChampsTCD>();
    const Ref<CListeChampsTCD> m_colonnes = Cree<CListeChampsTCD>();
    const Ref<CListeChampsTCD> m_filtres = Cree<CListeChampsTCD>();
    const Ref<CListeMesuresTCD> m_mesures = Cree<CListeMesuresTCD>();
    std::u16string m_sSource;
};

class CConteneurDefinitionTCD final : public CObjetRefCompte<IEcritureDefinitionTCD, ILectureDefinitionTCD> {
public:
    explicit CConteneurDefinitionTCD(CDefinitionTCD* definition = nullptr) : m_definition(definition) {}

    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override;
    bool bCharge(std::span<const uint8_t> octets) override;
    Ref<IDefinitionTCD> pclDefinitionCompatible(IModeleTCD& modele) const override;

private:
    Ref<CDefinitionTCD> m_definition;
};

}  // namespace zo
