// abi/pivot/model.h: what a pivot shows, the model that computes it, and their factory.
#pragma once

#include "abi/pivot/result.h"

namespace zo {

class CDefinitionTCD;
class CModeleTCD;
class IDefinitionTCD;
class IModeleTCD;
class IResolveurProcedure;

enum class EDerivation : uint32_t { Ecart = 0, Pourcentage = 1 };

/// A definition with its member settings, stored without a computation.
class IEcritureDefinitionTCD : public IObjetRefCompte {
public:
    /// Refuses a name that the stored form would cut, leaving `octets` as it was.
    virtual bool bEnregistre(CXBuffer& octets, CXError& erreur) const = 0;  // 2

protected:
    ~IEcritureDefinitionTCD() = default;
};

class ILectureDefinitionTCD : public IObjetRefCompte {
public:
    virtual bool bCharge(std::span<const uint8_t> octets) = 0;  // 2
    /// The loaded definition, when the model's computation can serve it.
    virtual Ref<IDefinitionTCD> pclDefinitionCompatible(IModeleTCD& modele) const = 0;  // 3

protected:
    ~ILectureDefinitionTCD() = default;
};

class IDefinitionTCD : public IObjetRefCompte {
public:
    // The lists that a clone leaves empty.
    static constexpr uint32_t kSansLignes = 1;
    static constexpr uint32_t kSansColonnes = 2;
    static constexpr uint32_t kSansFiltres = 4;

    virtual Ref<IListeChampsTCD> pclListeLignes() const = 0;                                    // 2
    virtual Ref<IListeChampsTCD> pclListeColonnes() const = 0;                                  // 3
    virtual Ref<IListeChampsTCD> pclListeFiltres() const = 0;                                   // 4
    virtual Ref<IListeMesuresTCD> pclListeMesures() const = 0;                                  // 5
    virtual Ref<IModeleTCD> pclCreeModele(const STContexteTCD& contexte, CXError& erreur) = 0;  // 6
    virtual CDefinitionTCD& pGetObjet() = 0;                                                    // 7
    /// Refuses a name that the stored form would cut, leaving `octets` as it was.
    virtual bool bEnregistre(CXBuffer& octets, CXError& erreur) const = 0;  // 8
    virtual bool bCharge(std::span<const uint8_t> octets) = 0;              // 9
    /// Restricts a field to one member, and lifts that and all its other states.
    virtual bool bFixeValeurChamp(IChampTCD& champ, const CValeurVM& valeur) = 0;  // 10
    virtual bool bEffaceEtatChamp(IChampTCD& champ) = 0;                           // 11
    /// It shares the fields and the measures.
    virtual Ref<IDefinitionTCD> pclClone(uint32_t sans) const = 0;  // 12
    /// A name that begins with ":" is a variable of the language.
    virtual void SetSource(std::u16string_view source) = 0;  // 13
    virtual std::u16string_view GetSource() const = 0;       // 14
    virtual void VideMembres() = 0;                          // 15
    /// Marks a cell with two numbers of the control's.
    virtual void AjouteEntreeMembre(IModeleTCD& modele, ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                                    uint32_t secondeCle, uint32_t supplement) = 0;  // 16
    virtual void EnumereEntreesMembres(IModeleTCD& modele, INommeurChamps& nommeur,
                                       IRecepteurPositions& recepteur) const = 0;  // 17
    virtual uint32_t nNbMesuresActives() const = 0;                                // 18
    virtual bool bSourceVM() const = 0;                                            // 19
    /// The measure's change from one period to the next.
    virtual Ref<IMesureTCD> pclAjouteMesureDerivee(IMesureTCD& base, EDerivation genre) = 0;  // 20
    virtual void SupprimeMesuresDerivees() = 0;                                               // 21
    virtual Ref<IEcritureDefinitionTCD> pclCreeConteneur() = 0;                               // 22

protected:
    ~IDefinitionTCD() = default;
};

/// The most positions that a result's axes take.
struct STLimitesTCD {
    static constexpr int64_t kAucune = -1;

    int64_t lignes = kAucune, colonnes = kAucune;
};

class IModeleTCD : public IObjetRefCompte {
public:
    // What a saved state holds besides the computation.
    static constexpr uint32_t kAvecMembres = 1;
    static constexpr uint32_t kAvecDefinition = 2;
    static constexpr uint32_t kAvecBlocSource = 4;

    virtual bool bInitContexte(IAccesDonneesHote* acces, IContexteHote* hote) = 0;  // 2
    /// A failure keeps the previous computation.
    virtual bool bCalcule(CXError& erreur) = 0;  // 3
    /// Reads the facts again from a date on; without one, from the last that was read.
    virtual bool bActualise(const CValeurVM* depuis, CXError& erreur) = 0;  // 4
    /// Refuses a name that the stored form would cut, leaving `octets` as it was.
    virtual bool bEnregistre(CXBuffer& octets, uint32_t drapeaux, IDefinitionTCD& definition,
                             CXError& erreur) = 0;  // 5
    /// A failure leaves no computation. The member settings go into `courante`.
    virtual bool bCharge(std::span<const uint8_t> octets, IAccesDonneesHote* acces, IDefinitionTCD* courante,
                         Ref<IDefinitionTCD>& chargee, uint32_t& drapeaux, CXError& erreur) = 0;  // 6
    /// Reaching a limit raises its error, and gives the result as far as it got.
    virtual Ref<IParcoursTCD> pclCreeParcours(IDefinitionTCD& definition, IResolveurProcedure* resolveur,
                                              STLimitesTCD limites, uint32_t options, CXError& erreur) = 0;  // 7
    virtual void SetSource(std::u16string_view source) = 0;                                                  // 8
    /// The most facts to read; -1 for all.
    virtual void SetNbLignesMax(int64_t nombre) = 0;                // 9
    virtual void SetRappelLigne(IRappelLigneTCD* rappel) = 0;       // 10
    virtual void SetProgression(IProgressionTCD* progression) = 0;  // 11
    /// What the row callback receives: lines "source.item", separated by CR LF.
    virtual void SetCorrespondances(std::u16string_view texte) = 0;                       // 12
    virtual bool bResoutProcedures(IResolveurProcedure& resolveur, CXError& erreur) = 0;  // 13
    /// The query that a computation would run, or else the source's name.
    virtual void EnumereRequetes(IRecepteurTextes& recepteur) = 0;  // 14
    /// Valid until the next call; null when no fact has these members.
    virtual const CValeurVM* pclValeurCellule(ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                                              uint32_t mesure) = 0;              // 15
    virtual Ref<IPositionTCD> pclCreePosition(IValidateurNoms* validateur) = 0;  // 16
    /// Whether it can be refreshed.
    virtual bool bEstCalcule(CXError& erreur) const = 0;  // 17
    /// Rewrites the fields' member settings for the model that `definition` would make.
    virtual void ReporteEtats(IDefinitionTCD& definition) = 0;                                                 // 18
    virtual CModeleTCD& pGetObjet() = 0;                                                                       // 19
    virtual bool bSourceVM() const = 0;                                                                        // 20
    virtual void SetFiltreDates(IFiltreDatesTCD* filtre) = 0;                                                  // 21
    virtual Ref<IChampTCD> pclAjouteChampDate(IChampTCD& voisin, Ref<IRegroupementPersonnalise> groupes) = 0;  // 22
    virtual void SupprimeChampDate(IChampTCD& champ) = 0;                                                      // 23
    /// The date filter's own bytes in a saved state.
    virtual bool bExtraitBlocSource(std::span<const uint8_t> octets, CXBuffer& bloc, CXError& erreur) = 0;  // 24
    virtual bool bEnregistreDefinition(IDefinitionTCD& definition, CXBuffer& octets, CXError& erreur) = 0;  // 25
    /// Applies the stored member settings to `definition`, where its fields are the stored ones.
    virtual bool bChargeDefinition(std::span<const uint8_t> octets, IDefinitionTCD& definition) = 0;  // 26
    /// 0 when there is none.
    virtual int32_t nAnneeDateMin() = 0;                                  // 27
    virtual Ref<ILectureDefinitionTCD> pclCreeConteneurDefinition() = 0;  // 28

protected:
    ~IModeleTCD() = default;
};

class IFabriqueElementsTCD : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    virtual Ref<IModeleTCD> pclCreeModele() = 0;                 // 3
    virtual Ref<IDefinitionTCD> pclCreeDefinition() = 0;         // 4
    virtual Ref<IHierarchieTCD> pclCreeDescriptionChamps() = 0;  // 5

protected:
    ~IFabriqueElementsTCD() = default;
};

}  // namespace zo
