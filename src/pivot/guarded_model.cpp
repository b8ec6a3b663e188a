// pivot/guarded_model.cpp: every operation of the model and of its results, behind the boundary's guard.
#include "pivot/guarded_model.h"

#include "pivot/guarded_fields.h"

namespace zo {
namespace {

/// One of the two axes of a guarded result, which keeps alive the axis that this passes on to. Here and below, what
/// only reads or sets a number, a flag or a pointer needs no memory, and is passed on as it is.
class CAxeGardeTCD final : public IAxeTCD {
public:
    // Takes a plain reference and no count, so the axis must outlive this face. CParcoursGardeTCD
    // sees to that by holding the result that lends the axis.
    explicit CAxeGardeTCD(IAxeTCD& axe) : m_axe(axe) {}

    uint32_t nNbNiveaux() const override { return m_axe.nNbNiveaux(); }
    uint32_t nNbPositions() const override { return m_axe.nNbPositions(); }
    // The text is built inside the guard and returned by value. When memory runs out there is no
    // error parameter to fill, so the host gets the empty answer and learns the cause from the
    // code it is told.
    std::u16string TexteEntete(uint32_t niveau, uint32_t position, IServiceFormat* format) const override {
        return SansException([&] { return m_axe.TexteEntete(niveau, position, format); });
    }
    bool bCommeAvant(uint32_t niveau, uint32_t position) const override {
        return SansException([&] { return m_axe.bCommeAvant(niveau, position); });
    }
    bool bTotal(uint32_t niveau, uint32_t position) const override {
        return SansException([&] { return m_axe.bTotal(niveau, position); });
    }
    EEtatRepli nEtatRepli(uint32_t niveau, uint32_t position) const override {
        return SansException([&] { return m_axe.nEtatRepli(niveau, position); });
    }
    Ref<IChampTCD> pclChampParent(uint32_t niveau) const override {
        // The field that the axis returns lives in a temporary until the end of the statement. By
        // then the Ref to its face has been taken, and since a face is counted with its field,
        // that Ref keeps the field alive.
        return SansException([&] { return pclGardeChamp(m_axe.pclChampParent(niveau).get()); });
    }
    void DeploiePosition(uint32_t niveau, uint32_t position) override {
        SansException([&] { m_axe.DeploiePosition(niveau, position); });
    }
    void RepliePosition(uint32_t niveau, uint32_t position) override {
        SansException([&] { m_axe.RepliePosition(niveau, position); });
    }
    bool bChercheChamp(IChampTCD& champ, Ref<IChampTCD>& trouve) const override {
        return SansException([&] {
            // The axis fills a local first, so the caller's `trouve` never holds the unguarded
            // field, even for a moment. If the search throws, `trouve` keeps what it had; if it
            // leaves the local empty, `trouve` becomes null.
            Ref<IChampTCD> champAxe;
            const bool bTrouve = m_axe.bChercheChamp(champ, champAxe);
            trouve = pclGardeChamp(champAxe.get());
            return bTrouve;
        });
    }
    CValeurVM ValeurEntete(uint32_t niveau, uint32_t position) const override {
        return SansException([&] { return m_axe.ValeurEntete(niveau, position); });
    }
    int32_t nPremierTotal() const override { return m_axe.nPremierTotal(); }
    int32_t nEtatMembre(uint32_t position) const override {
        return SansException([&] { return m_axe.nEtatMembre(position); });
    }
    void FixeEtatMembre(uint32_t position, int32_t etat) override {
        SansException([&] { m_axe.FixeEtatMembre(position, etat); });
    }
    bool bPositionTotal(uint32_t position) const override {
        return SansException([&] { return m_axe.bPositionTotal(position); });
    }
    int32_t nChercheChemin(ILecteurValeurMembre& valeurs, IRechercheMembre& membres) const override {
        return SansException([&] { return m_axe.nChercheChemin(valeurs, membres); });
    }
    Ref<IChampTCD> pclChamp(uint32_t niveau) const override {
        return SansException([&] { return pclGardeChamp(m_axe.pclChamp(niveau).get()); });
    }
    void MarqueChemin(uint32_t niveau, uint32_t position) override {
        SansException([&] { m_axe.MarqueChemin(niveau, position); });
    }
    void MarqueChampChemin(uint32_t niveau, uint32_t position) override {
        SansException([&] { m_axe.MarqueChampChemin(niveau, position); });
    }
    bool bNiveauMesures(uint32_t niveau) const override {
        return SansException([&] { return m_axe.bNiveauMesures(niveau); });
    }

private:
    IAxeTCD& m_axe;
};

// A result as the host holds it. It owns the real result and, as plain members, a face for each of
// its two axes, so asking for an axis creates nothing and gives the same object each time.
class CParcoursGardeTCD final : public CObjetRefCompte<IParcoursTCD> {
public:
    // The axes are read from `m_parcours` and not from the parameter, which has already been moved
    // from. The result must not be null, since it is dereferenced here; `pclGardeParcours` tests
    // that first.
    explicit CParcoursGardeTCD(Ref<IParcoursTCD> parcours)
        : m_parcours(std::move(parcours)),
          m_lignes(m_parcours->pclAxeLignes()),
          m_colonnes(m_parcours->pclAxeColonnes()) {}

    uint32_t nNbColonnes() const override { return m_parcours->nNbColonnes(); }
    uint32_t nNbLignes() const override { return m_parcours->nNbLignes(); }
    void CopieColonne(uint32_t colonne, std::span<CValeurVM> cellules) const override {
        SansException([&] { m_parcours->CopieColonne(colonne, cellules); });
    }
    // Lends a member of this object, so the reference is good only as long as the host keeps the
    // result itself.
    IAxeTCD& pclAxeLignes() override { return m_lignes; }
    IAxeTCD& pclAxeColonnes() override { return m_colonnes; }

private:
    // Must stay declared before the axis faces: members are initialised in the order of their
    // declaration, and both faces are made from what this one points to. It is also destroyed
    // after them.
    const Ref<IParcoursTCD> m_parcours;
    CAxeGardeTCD m_lignes, m_colonnes;
};

/// A result of the model's, guarded in its turn.
Ref<IParcoursTCD> pclGardeParcours(Ref<IParcoursTCD> parcours) {
    return parcours ? Cree<CParcoursGardeTCD>(std::move(parcours)) : nullptr;
}

/// What stores a definition with its member settings, or reads one back.
class CConteneurGardeTCD final : public CObjetRefCompte<IEcritureDefinitionTCD, ILectureDefinitionTCD> {
public:
    explicit CConteneurGardeTCD(Ref<CConteneurDefinitionTCD> conteneur) : m_conteneur(std::move(conteneur)) {}

    // Giving `&erreur` to the guard as well lets a lack of memory come back as this operation's
    // own error. Operations without such a parameter, like `bCharge` below, can only answer false
    // and leave the rest to the code that the host is told.
    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override {
        return SansException([&] { return m_conteneur->bEnregistre(octets, erreur); }, &erreur);
    }
    bool bCharge(std::span<const uint8_t> octets) override {
        return SansException([&] { return m_conteneur->bCharge(octets); });
    }
    Ref<IDefinitionTCD> pclDefinitionCompatible(IModeleTCD& modele) const override {
        return SansException([&] { return pclGardeDefinition(m_conteneur->pclDefinitionCompatible(modele)); });
    }

private:
    const Ref<CConteneurDefinitionTCD> m_conteneur;
};

// Returns the concrete class because one container serves as both the writing and the reading
// interface. Each caller picks its side through the return type of its lambda.
Ref<CConteneurGardeTCD> pclGardeConteneur(Ref<CConteneurDefinitionTCD> conteneur) {
    return conteneur ? Cree<CConteneurGardeTCD>(std::move(conteneur)) : nullptr;
}

// A definition as the host holds it. Arguments such as fields and measures are passed on as they
// come, face or not, while the definitions, measures and containers that come out are wrapped
// before they leave the guard.
class CDefinitionGardeTCD final : public CObjetRefCompte<IDefinitionTCD> {
public:
    /// Its lists are guarded once, so that handing them out takes no memory.
    explicit CDefinitionGardeTCD(Ref<CDefinitionTCD> definition)
        : m_definition(std::move(definition)),
          m_lignes(pclGardeListeChamps(m_definition->pclListeLignes())),
          m_colonnes(pclGardeListeChamps(m_definition->pclListeColonnes())),
          m_filtres(pclGardeListeChamps(m_definition->pclListeFiltres())),
          m_mesures(pclGardeListeMesures(m_definition->pclListeMesures())) {}

    // Each call gives another Ref to the one list made in the constructor, so the host can compare
    // lists by address.
    Ref<IListeChampsTCD> pclListeLignes() const override { return m_lignes; }
    Ref<IListeChampsTCD> pclListeColonnes() const override { return m_colonnes; }
    Ref<IListeChampsTCD> pclListeFiltres() const override { return m_filtres; }
    Ref<IListeMesuresTCD> pclListeMesures() const override { return m_mesures; }
    // The definition's own guards it.
    Ref<IModeleTCD> pclCreeModele(const STContexteTCD& contexte, CXError& erreur) override {
        return m_definition->pclCreeModele(contexte, erreur);
    }
    // The way back from the face to the real definition, which the model uses on each definition
    // that the host hands it. The dereference needs no test, because `pclGardeDefinition` makes no
    // face for null.
    CDefinitionTCD& pGetObjet() override { return *m_definition; }
    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override {
        return SansException([&] { return m_definition->bEnregistre(octets, erreur); }, &erreur);
    }
    bool bCharge(std::span<const uint8_t> octets) override {
        return SansException([&] { return m_definition->bCharge(octets); });
    }
    bool bFixeValeurChamp(IChampTCD& champ, const CValeurVM& valeur) override {
        return SansException([&] { return m_definition->bFixeValeurChamp(champ, valeur); });
    }
    bool bEffaceEtatChamp(IChampTCD& champ) override {
        return SansException([&] { return m_definition->bEffaceEtatChamp(champ); });
    }
    // The copy and its face are both allocated within the one guard. If the face cannot be made,
    // the Ref to the copy releases it and the host gets nothing.
    Ref<IDefinitionTCD> pclClone(uint32_t sans) const override {
        return SansException([&] { return pclGardeDefinition(m_definition->pclClone(sans)); });
    }
    void SetSource(std::u16string_view source) override {
        SansException([&] { m_definition->SetSource(source); });
    }
    std::u16string_view GetSource() const override { return m_definition->GetSource(); }
    void VideMembres() override { m_definition->VideMembres(); }
    void AjouteEntreeMembre(IModeleTCD& modele, ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                            uint32_t secondeCle, uint32_t supplement) override {
        SansException([&] { m_definition->AjouteEntreeMembre(modele, valeurs, membres, secondeCle, supplement); });
    }
    void EnumereEntreesMembres(IModeleTCD& modele, INommeurChamps& nommeur,
                               IRecepteurPositions& recepteur) const override {
        SansException([&] { m_definition->EnumereEntreesMembres(modele, nommeur, recepteur); });
    }
    uint32_t nNbMesuresActives() const override { return m_definition->nNbMesuresActives(); }
    bool bSourceVM() const override {
        return SansException([&] { return m_definition->bSourceVM(); });
    }
    Ref<IMesureTCD> pclAjouteMesureDerivee(IMesureTCD& base, EDerivation genre) override {
        return SansException([&] { return pclGardeMesure(m_definition->pclAjouteMesureDerivee(base, genre).get()); });
    }
    void SupprimeMesuresDerivees() override {
        SansException([&] { m_definition->SupprimeMesuresDerivees(); });
    }
    Ref<IEcritureDefinitionTCD> pclCreeConteneur() override {
        return SansException([&]() -> Ref<IEcritureDefinitionTCD> {
            return pclGardeConteneur(Cree<CConteneurDefinitionTCD>(m_definition.get()));
        });
    }

private:
    // Must stay the first member: the four lists below are initialised from it.
    const Ref<CDefinitionTCD> m_definition;
    const Ref<IListeChampsTCD> m_lignes, m_colonnes, m_filtres;
    const Ref<IListeMesuresTCD> m_mesures;
};

// The model as the host holds it. The guard undoes nothing when an operation is cut short, so what
// state remains depends on the order of steps in CModeleTCD; keep that in mind when changing
// either class.
class CModeleGardeTCD final : public CObjetRefCompte<IModeleTCD> {
public:
    explicit CModeleGardeTCD(Ref<CModeleTCD> modele) : m_modele(std::move(modele)) {}

    bool bInitContexte(IAccesDonneesHote* acces, IContexteHote* hote) override {
        return SansException([&] { return m_modele->bInitContexte(acces, hote); });
    }
    // The model adopts a computation only once it is fully built. After a failure, whether by
    // error or by lack of memory, the earlier computation is still in place and can still be
    // shown.
    bool bCalcule(CXError& erreur) override {
        return SansException([&] { return m_modele->bCalcule(erreur); }, &erreur);
    }
    bool bActualise(const CValeurVM* depuis, CXError& erreur) override {
        return SansException([&] { return m_modele->bActualise(depuis, erreur); }, &erreur);
    }
    bool bEnregistre(CXBuffer& octets, uint32_t drapeaux, IDefinitionTCD& definition, CXError& erreur) override {
        return SansException([&] { return m_modele->bEnregistre(octets, drapeaux, definition, erreur); }, &erreur);
    }
    bool bCharge(std::span<const uint8_t> octets, IAccesDonneesHote* acces, IDefinitionTCD* courante,
                 Ref<IDefinitionTCD>& chargee, uint32_t& drapeaux, CXError& erreur) override {
        return SansException(
            [&] {
                // Both outputs are given together once nothing more can fail, and are cleared until then.
                chargee = nullptr;
                drapeaux = 0;
                Ref<IDefinitionTCD> lue;
                uint32_t lus = 0;
                // A false answer does not mean empty outputs. If the header and the definition are
                // read but the computation then fails to attach to its source, `lue` and `lus` are
                // set all the same, and both are passed on with false.
                const bool bChargee = m_modele->bCharge(octets, acces, courante, lue, lus, erreur);
                // Making this face takes memory and can throw, so it comes before the flags are
                // given. If it fails, the caller sees a null definition with flags of 0, not flags
                // without their definition.
                chargee = pclGardeDefinition(lue);
                drapeaux = lus;
                return bChargee;
            },
            &erreur);
    }
    Ref<IParcoursTCD> pclCreeParcours(IDefinitionTCD& definition, IResolveurProcedure* resolveur, STLimitesTCD limites,
                                      uint32_t options, CXError& erreur) override {
        return SansException(
            [&] {
                // The result is wrapped inside the same guard as its computation, since the
                // wrapper is allocated too. A null result, as when nothing has been computed yet,
                // stays null.
                return pclGardeParcours(m_modele->pclCreeParcours(definition, resolveur, limites, options, erreur));
            },
            &erreur);
    }
    void SetSource(std::u16string_view source) override {
        SansException([&] { m_modele->SetSource(source); });
    }
    void SetNbLignesMax(int64_t nombre) override { m_modele->SetNbLignesMax(nombre); }
    void SetRappelLigne(IRappelLigneTCD* rappel) override { m_modele->SetRappelLigne(rappel); }
    void SetProgression(IProgressionTCD* progression) override { m_modele->SetProgression(progression); }
    void SetCorrespondances(std::u16string_view texte) override {
        SansException([&] { m_modele->SetCorrespondances(texte); });
    }
    // Fields are resolved before measures, and the first failure stops the rest. Those already
    // resolved stay so.
    bool bResoutProcedures(IResolveurProcedure& resolveur, CXError& erreur) override {
        return SansException([&] { return m_modele->bResoutProcedures(resolveur, erreur); }, &erreur);
    }
    // The recipient gets one text: the query that the source's reader would run or, when no reader
    // can be prepared or it has no query, the source's own text. Errors met on the way are
    // dropped, not reported.
    void EnumereRequetes(IRecepteurTextes& recepteur) override {
        SansException([&] { m_modele->EnumereRequetes(recepteur); });
    }
    // The pointer leads to a value kept in the model, which the next call clears before it
    // searches. The host must copy the value before asking for another cell.
    const CValeurVM* pclValeurCellule(ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                                      uint32_t mesure) override {
        return SansException([&] { return m_modele->pclValeurCellule(valeurs, membres, mesure); });
    }
    Ref<IPositionTCD> pclCreePosition(IValidateurNoms* validateur) override {
        return SansException([&] { return m_modele->pclCreePosition(validateur); });
    }
    bool bEstCalcule(CXError& erreur) const override {
        return SansException([&] { return m_modele->bEstCalcule(erreur); }, &erreur);
    }
    void ReporteEtats(IDefinitionTCD& definition) override {
        SansException([&] { m_modele->ReporteEtats(definition); });
    }
    CModeleTCD& pGetObjet() override { return *m_modele; }
    bool bSourceVM() const override {
        return SansException([&] { return m_modele->bSourceVM(); });
    }
    void SetFiltreDates(IFiltreDatesTCD* filtre) override { m_modele->SetFiltreDates(filtre); }
    // Answers nothing unless `voisin` is a date field on the first level of its hierarchy.
    // `groupes` is captured by reference and moved on, which is sound because the guard runs the
    // lambda before this method returns.
    Ref<IChampTCD> pclAjouteChampDate(IChampTCD& voisin, Ref<IRegroupementPersonnalise> groupes) override {
        return SansException(
            [&] { return pclGardeChamp(m_modele->pclAjouteChampDate(voisin, std::move(groupes)).get()); });
    }
    // Does nothing for a field that is not a date grouping. Otherwise the level goes too, and a
    // computation that still has it as a dimension can no longer be stored: `bEnregistre` answers
    // false until the model is computed again.
    void SupprimeChampDate(IChampTCD& champ) override {
        SansException([&] { m_modele->SupprimeChampDate(champ); });
    }
    // Also answers false for data whose header reads well but carries no source block. In that
    // case `bloc` is left as it was.
    bool bExtraitBlocSource(std::span<const uint8_t> octets, CXBuffer& bloc, CXError& erreur) override {
        return SansException([&] { return m_modele->bExtraitBlocSource(octets, bloc, erreur); }, &erreur);
    }
    bool bEnregistreDefinition(IDefinitionTCD& definition, CXBuffer& octets, CXError& erreur) override {
        return SansException([&] { return m_modele->bEnregistreDefinition(definition, octets, erreur); }, &erreur);
    }
    // The model reads the definition and its member settings into a scratch object, in the order
    // `bEnregistreDefinition` wrote them, and only then hands the settings over. Data that cannot
    // be read leaves `definition` unchanged.
    bool bChargeDefinition(std::span<const uint8_t> octets, IDefinitionTCD& definition) override {
        return SansException([&] { return m_modele->bChargeDefinition(octets, definition); });
    }
    // Zero stands for no answer: no data access, a source of the language, no date field, or a
    // query that fails or finds no value.
    int32_t nAnneeDateMin() override {
        return SansException([&] { return m_modele->nAnneeDateMin(); });
    }
    Ref<ILectureDefinitionTCD> pclCreeConteneurDefinition() override {
        return SansException(
            [&]() -> Ref<ILectureDefinitionTCD> { return pclGardeConteneur(Cree<CConteneurDefinitionTCD>()); });
    }

private:
    const Ref<CModeleTCD> m_modele;
};

}  // namespace

// Allocates without a guard of its own, so a caller that faces the host must call it inside
// `SansException`, as the factory below does. Each call makes a new face, so guarding one model
// twice gives two objects that share it.
Ref<IModeleTCD> pclGardeModele(Ref<CModeleTCD> modele) {
    return modele ? Cree<CModeleGardeTCD>(std::move(modele)) : nullptr;
}

Ref<IModeleTCD> CFabriqueElementsTCD::pclCreeModele() {
    return SansException([] { return pclGardeModele(Cree<CModeleTCD>()); });
}

Ref<IDefinitionTCD> pclGardeDefinition(Ref<CDefinitionTCD> definition) {
    return definition ? Cree<CDefinitionGardeTCD>(std::move(definition)) : nullptr;
}

Ref<IDefinitionTCD> pclGardeDefinition(Ref<IDefinitionTCD> definition) {
    // Going through `pGetObjet` keeps a face from being wrapped in a second one. The Ref built
    // here is to a CDefinitionTCD, which selects the overload above; passing `definition` itself
    // would call this function again without end.
    return definition ? pclGardeDefinition(Ref(&definition->pGetObjet())) : nullptr;
}

Ref<IDefinitionTCD> CFabriqueElementsTCD::pclCreeDefinition() {
    return SansException([] { return pclGardeDefinition(Cree<CDefinitionTCD>()); });
}

Ref<IHierarchieTCD> CFabriqueElementsTCD::pclCreeDescriptionChamps() {
    // The temporary Ref to the new hierarchy ends with this statement, but the Ref to its face
    // counts on the hierarchy itself and keeps it alive.
    return SansException([] { return pclGardeHierarchie(Cree<CHierarchieTCD>().get()); });
}

}  // namespace zo
