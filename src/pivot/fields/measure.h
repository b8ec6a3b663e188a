// pivot/fields/measure.h: a value that the pivot aggregates, and a measure that shows another's change over time.
#pragma once

#include <cstdint>
#include <optional>

#include "abi/pivot/model.h"
#include "pivot/guarded_fields.h"
#include "runtime/text/text_utils.h"
#include "runtime/values/procedure_call.h"
#include "runtime/values/value.h"

namespace zo {

class CMesureDeriveeTCD;

/// What the stored form of a derived measure adds to a measure's: its kind, and where its base stands in the list
/// stored with it.
struct STDerivationStockee {
    /// A base that the list does not hold.
    static constexpr uint32_t kHorsListe = UINT32_MAX;

    EDerivation genre;
    uint32_t base;
};

/// Folds values into one or two accumulators, which lie side by side.
class CAgregationMesureTCD final : public IAgregationTCD {
public:
    size_t nNbAccumulateurs() const { return bEstMoyenne() ? 2 : 1; }
    void Initialise(CValeurVM* accumulateurs) const;
    /// Lays one fact's value out as accumulators, so that facts and totals are folded alike.
    void Prepare(const CValeurVM& valeur, CValeurVM* apports) const;
    /// False with `erreur` set when a value cannot be added, or a first text is no decimal; memory that runs out, for
    /// which the host answers alike, is thrown.
    bool bAccumule(CValeurVM* accumulateurs, const CValeurVM* apports, CXError& erreur) const;
    /// What `Prepare` and then `bAccumule` make, with the fact's value read where it lies. Only for a value that its
    /// copy would leave as it is, type word and all.
    bool bAccumuleValeur(CValeurVM* accumulateurs, const CValeurVM& valeur, CXError& erreur) const;
    CValeurVM ValeurFinale(const CValeurVM* accumulateurs) const;

    EAgregation eGetGenre() const override { return m_eGenre; }
    /// A kind that no computation knows is not taken: it would fold nothing in, and its stored form would be refused.
    void SetGenre(EAgregation genre) override {
        if (bEstGenreConnu(genre)) m_eGenre = genre;
    }
    static constexpr bool bEstGenreConnu(EAgregation genre) { return genre <= EAgregation::MoyenneNonNuls; }
    CAppelProcedure& GetProcedure() override { return m_procedure; }

private:
    bool bEstMoyenne() const { return m_eGenre == EAgregation::Moyenne || m_eGenre == EAgregation::MoyenneNonNuls; }
    bool bEstExtremum() const { return m_eGenre == EAgregation::Minimum || m_eGenre == EAgregation::Maximum; }

    EAgregation m_eGenre = EAgregation::Somme;
    CAppelProcedure m_procedure;
};

class CMesureTCD : public CObjetRefCompte<IMesureTCD>, public COrigineProcedure {
public:
    virtual const CMesureDeriveeTCD* pclCommeDerivee() const { return nullptr; }

    /// Whether it takes no item from the facts.
    bool bMesureSansRubrique() const;
    /// Leaves `valeur` alone without a value procedure.
    bool bCalculeValeurMesure(ILecteurParametres& lecteur, CValeurVM& valeur, CXError& erreur) const;

    /// `base` is where a derived measure's base stands in the list written; a plain measure has none.
    void Ecrit(CFluxMemoire& flux, uint32_t base = STDerivationStockee::kHorsListe);
    /// Reads the fields of a plain measure; those of a derived one go to `derivation` when it is given. A record
    /// stored before derived measures were reads as a plain measure.
    bool bLitMesure(CFluxMemoire& flux, std::optional<STDerivationStockee>* derivation = nullptr);

    Texte pszGetNom() const final { return m_sNom; }
    void SetNom(Texte nom) final { m_sNom = nom; }
    Texte pszGetLibelle() const final { return m_sLibelle; }
    void SetLibelle(Texte libelle) final { m_sLibelle = JusquAuNul(libelle); }
    CAgregationMesureTCD& pGetAgregation() final { return m_agregation; }
    CAgregationMesureTCD& pGetAgregationBase() override { return m_agregation; }
    CMesureTCD& pGetObjet() final { return *this; }
    CAppelProcedure& pGetProcedureValeur() final { return m_procedureValeur; }
    Texte pszGetTexte1() const override { return m_sTexte1; }
    void SetTexte1(Texte texte) final { m_sTexte1 = JusquAuNul(texte); }
    Texte pszGetTexte2() const override { return m_sTexte2; }
    void SetTexte2(Texte texte) final { m_sTexte2 = JusquAuNul(texte); }
    uint32_t nGetOption() const final { return m_nOption; }
    void SetOption(uint32_t option) final { m_nOption = option; }

    /// What the host is given of it (`pclGardeMesure`).
    CMesureGardeTCD& Garde() { return m_garde; }

private:
    std::u16string m_sNom, m_sLibelle, m_sTexte1, m_sTexte2;
    CAppelProcedure m_procedureValeur;
    CAgregationMesureTCD m_agregation;
    uint32_t m_nOption = 1;
    CMesureGardeTCD m_garde{*this};
};

/// It has no accumulators: a result works its cells out from those of its base.
class CMesureDeriveeTCD final : public CMesureTCD {
public:
    const EDerivation genre;
    /// Counted, so that a base that leaves the measure list while the host still holds this one is not left dangling.
    const Ref<CMesureTCD> base;

    CMesureDeriveeTCD(EDerivation derivation, CMesureTCD& mesure);

    /// From the base's value in a period and in the one before it.
    CValeurVM Variation(const CValeurVM& courante, const CValeurVM& precedente) const;

    const CMesureDeriveeTCD* pclCommeDerivee() const override { return this; }
    CAgregationMesureTCD& pGetAgregationBase() override { return base->pGetAgregationBase(); }
    Texte pszGetTexte1() const override { return base->pszGetTexte1(); }
    Texte pszGetTexte2() const override { return base->pszGetTexte2(); }
};

/// Another kind would be captioned as a change and computed as a share.
bool bEstDerivationConnue(EDerivation genre);

using Mesures = std::vector<Ref<CMesureTCD>>;

/// Those that are not derived, which are the ones that a computation accumulates.
Mesures MesuresDeBase(const Mesures& mesures);

/// The index of `mesure` itself or else of one that aggregates the same thing in the same way, at `probable` if it can.
std::optional<size_t> nChercheMesure(const Mesures& mesures, CMesureTCD& mesure, size_t probable);

}  // namespace zo
