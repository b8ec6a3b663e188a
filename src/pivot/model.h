// pivot/model.h: the object that the pivot control holds: its source, its fields, and their current computation.
#pragma once

#include "module/boundary.h"
#include "pivot/computation/computation.h"
#include "pivot/definition/definition.h"

namespace zo {

/// For one thread at a time.
class CModeleTCD final : public CObjetRefCompte<IModeleTCD> {
public:
    /// With the definition's fields, and the one more that browsing them may need.
    static Ref<CModeleTCD> pclDepuis(const CDefinitionTCD& definition, const STContexteTCD& contexte, CXError& erreur) {
        return pclDepuis(definition, definition.GetSource(), contexte, erreur);
    }
    /// The same over another source than the definition's.
    static Ref<CModeleTCD> pclDepuis(const CDefinitionTCD& definition, std::u16string_view source,
                                     const STContexteTCD& contexte, CXError& erreur);

    const Dimensions& Champs() const { return m_champs; }
    /// Whether the current computation has all that `definition` shows.
    bool bPeutServir(const CDefinitionTCD& definition) const;

    bool bInitContexte(IAccesDonneesHote* acces, IContexteHote* hote) override;
    /// Whole: a name that holds a NUL names no source, as the database reads the names that it is given whole.
    void SetSource(std::u16string_view source) override { m_reglages.source = source; }
    void SetNbLignesMax(int64_t nombre) override { m_reglages.lignesMax = nombre; }
    void SetRappelLigne(IRappelLigneTCD* rappel) override { m_reglages.rappelLigne = rappel; }
    void SetProgression(IProgressionTCD* progression) override { m_reglages.progression = progression; }
    void SetCorrespondances(std::u16string_view texte) override { m_reglages.correspondances = texte; }
    void SetFiltreDates(IFiltreDatesTCD* filtre) override;
    bool bResoutProcedures(IResolveurProcedure& resolveur, CXError& erreur) override;
    CModeleTCD& pGetObjet() override { return *this; }
    bool bSourceVM() const override;

    bool bCalcule(CXError& erreur) override;
    bool bActualise(const CValeurVM* depuis, CXError& erreur) override;
    bool bEstCalcule(CXError& erreur) const override { return bADesFaits(erreur) && !bSourceVM(); }
    Ref<IParcoursTCD> pclCreeParcours(IDefinitionTCD& definition, IResolveurProcedure* resolveur, STLimitesTCD limites,
                                      uint32_t options, CXError& erreur) override;
    const CValeurVM* pclValeurCellule(ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                                      uint32_t mesure) override;
    Ref<IPositionTCD> pclCreePosition(IValidateurNoms* validateur) override;

    void EnumereRequetes(IRecepteurTextes& recepteur) override;
    int32_t nAnneeDateMin() override;
    void ReporteEtats(IDefinitionTCD& definition) override;
    Ref<IChampTCD> pclAjouteChampDate(IChampTCD& voisin, Ref<IRegroupementPersonnalise> groupes) override;
    void SupprimeChampDate(IChampTCD& champ) override;

    bool bEnregistre(CXBuffer& octets, uint32_t drapeaux, IDefinitionTCD& definition, CXError& erreur) override;
    bool bCharge(std::span<const uint8_t> octets, IAccesDonneesHote* acces, IDefinitionTCD* courante,
                 Ref<IDefinitionTCD>& chargee, uint32_t& drapeaux, CXError& erreur) override;
    bool bExtraitBlocSource(std::span<const uint8_t> octets, CXBuffer& bloc, CXError& erreur) override;
    bool bEnregistreDefinition(IDefinitionTCD& definition, CXBuffer& octets, CXError& erreur) override;
    bool bChargeDefinition(std::span<const uint8_t> octets, IDefinitionTCD& definition) override;
    Ref<ILectureDefinitionTCD> pclCreeConteneurDefinition() override { return Cree<CConteneurDefinitionTCD>(); }

private:
    void AjouteChamp(Ref<IChampTCD> champ);
    void AjouteChampDeParcours(const CDefinitionTCD& definition);
    /// The fields in the order that a computation would give them.
    Dimensions ChampsOrdonnes() const;
    bool bADesFaits(CXError& erreur) const;
    /// A null one is a failure, which keeps the current one.
    bool bAdopte(Ref<CCalculTCD> calcul);

    STReglagesTCD m_reglages;
    Dimensions m_champs;
    Mesures m_mesures;
    Ref<CCalculTCD> m_calcul;
    std::optional<CValeurVM> m_valeurCellule;
};

class CFabriqueElementsTCD final : public CObjetRefCompte<IFabriqueElementsTCD> {
public:
    /// Guarded, as the host is given every model (`pclGardeModele`), definition and hierarchy.
    Ref<IModeleTCD> pclCreeModele() override;
    Ref<IDefinitionTCD> pclCreeDefinition() override;
    Ref<IHierarchieTCD> pclCreeDescriptionChamps() override;
};

}  // namespace zo
