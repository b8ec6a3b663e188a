// pivot/facts/reader.h: delivers the facts of a source, grouped by their members, the first dimension first.
#pragma once

#include <memory>

#include "pivot/facts/member_ranks.h"
#include "pivot/fields/field.h"
#include "pivot/fields/measure.h"
#include "runtime/errors/error.h"

namespace zo {

class CSuiviProgressionTCD;

/// A source's item, as a line of the mapping text names it.
struct STRubriqueSource {
    std::u16string source, rubrique;
};

/// All that is read besides the dimensions.
struct STDemandeFaits {
    Mesures mesures;
    std::vector<STRubriqueSource> correspondances;
    /// Unless empty, the first member of the first dimension to read.
    CValeurVM depuis;
    /// Whether the bounds come from a date filter, which also tests each fact.
    bool bFiltreDates = false;
};

enum class ELecture { Ligne, Fin, Echec };

struct STBornesProgression {
    CValeurVM min, max;
    ETypeRubrique type = ETypeRubrique::Inconnu;
};

/// A fact is a value for each dimension, each measure and each line of the mapping. A reader gathers them in batches,
/// which it sorts: all the facts of one value of the browse field, or else the whole source.
///
/// The order of the calls is `bChoisitChampParcours`, `bInit`, `bOuvre`, `eLitPremier`, `eSuivant`.
class ILecteurTableFait : public ILecteurParametres {
public:
    virtual ~ILecteurTableFait() = default;

    /// Chooses the field whose item the source is browsed on, and sorts `dimensions` so that it comes first.
    virtual bool bChoisitChampParcours(Dimensions& dimensions, CXError& erreur) = 0;
    CChampTCD* pGetChampParcours() const { return m_champParcours.get(); }

    /// Without a choice, as for a refresh, the browse field is the first dimension.
    bool bInit(const Dimensions& dimensions, STDemandeFaits demande, CXError& erreur);
    virtual bool bOuvre(CXError& erreur) = 0;
    /// The query that it would run; nothing for a reader that runs none.
    virtual std::optional<std::u16string> sTexteRequete() { return std::nullopt; }

    ELecture eLitPremier(CSuiviProgressionTCD& suivi, CXError& erreur);
    ELecture eSuivant(CSuiviProgressionTCD& suivi, CXError& erreur);

    // Of the current fact.
    std::span<const CValeurVM> GetValeursDimensions() const { return {pFait(), m_dimensions.size()}; }
    /// The same, for a caller that takes them: nothing reads a fact's members again once the next is asked for, since
    /// the batch is ranked before its first fact is handed out.
    std::span<CValeurVM> CedeValeursDimensions() { return {pFait(), m_dimensions.size()}; }
    /// Of the fact `ecart` places after the current one in its batch, which may not hold its series' keys yet; empty
    /// past the batch's end.
    std::span<const CValeurVM> GetValeursDimensionsAVenir(size_t ecart) const {
        const size_t fait = m_nCourant + ecart;
        if (fait >= m_ordre.size()) return {};
        return {&m_valeurs[m_ordre[fait] * nLargeur()], m_dimensions.size()};
    }
    std::span<const CValeurVM> GetValeursMesures() const {
        return {pFait() + m_dimensions.size(), m_demande.mesures.size()};
    }
    /// The value for that line of the mapping.
    virtual const CValeurVM* pLitRubrique(size_t ligne, CXError& erreur) const;
    /// Whether no dimension's member filter excludes it.
    bool bFaitRetenu() const;

    virtual bool bParcoursParCle() const { return false; }
    virtual STBornesProgression GetBornesProgression() { return {}; }
    virtual CValeurVM GetValeurCle() const { return {}; }

protected:
    virtual bool vbInit(CXError& erreur) = 0;
    /// Adds the facts of the first or the next batch. `Fin` says that it is the last, and it may then be empty.
    virtual ELecture veLitLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) = 0;
    /// The raw value at that place of a fact, for the current record. It is asked only for measures that take an item.
    virtual bool vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) = 0;

    /// Makes a fact of the current record.
    bool bAjouteFait(CXError& erreur);
    /// Whether the selection procedures keep the current record, that of `sauf` aside; nothing when one fails. They ask
    /// before the member filters of the dimensions, which test a fact's keys: made first, the keys would run key
    /// procedures on the records that a selection refuses. A procedure thus sees each record that the browse field's
    /// own tests let through, and one that fails there fails the computation.
    std::optional<bool> bSelectionne(const CChampTCD* sauf, CXError& erreur);

    /// With the hierarchy of `parcours` first, which may be null.
    static void TrieDimensions(Dimensions& dimensions, const CChampTCD* parcours);

    size_t nDebutCorrespondances() const { return m_dimensions.size() + m_demande.mesures.size(); }
    size_t nLargeur() const { return nDebutCorrespondances() + m_demande.correspondances.size(); }

    Dimensions m_dimensions;
    /// Whether any of them has a selection procedure: most have none, and the question comes at every record.
    bool m_bSelections = false;
    STDemandeFaits m_demande;
    Ref<CChampTCD> m_champParcours;

private:
    const CValeurVM* pFait() const { return &m_valeurs[m_ordre[m_nCourant] * nLargeur()]; }
    CValeurVM* pFait() { return &m_valeurs[m_ordre[m_nCourant] * nLargeur()]; }
    ELecture eChargeLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur);
    /// Whether the field's key is a date's period, which nothing but the value read decides.
    static bool bCleDuSeulMembre(const CChampTCD& champ);
    void TrieLot();

    std::vector<CValeurVM> m_valeurs;       ///< The batch, fact after fact.
    std::vector<size_t> m_ordre;            ///< The numbers of the facts, in sorted order.
    std::vector<CRangsMembresTCD> m_rangs;  ///< One for each dimension.
    /// The facts of a batch that follow one another with the same value share its key: the key is kept once, and each
    /// of them holds it only while it is the current fact, which spares a copy of the key for every fact.
    struct STSerie {
        CValeurVM origine;     ///< As it was made; never handed out.
        CValeurVM circulante;  ///< Handed from fact to fact, until a caller takes it.
    };
    static constexpr uint32_t kHorsSerie = UINT32_MAX;
    /// Of the last fact, for each dimension whose key depends on its value alone.
    struct STDerniereCle {
        CValeurVM lu, cle;
        bool bConnue = false;
        bool bSeulMembre = false;        ///< Taken again for each batch.
        uint32_t nSerie = kHorsSerie;    ///< The batch's series of the last key, if it has one.
        size_t nPremierFait = SIZE_MAX;  ///< The fact of the batch that made the last key, if any.
        std::vector<STSerie> series;     ///< Of the batch.
    };
    std::vector<STDerniereCle> m_dernieresCles;
    /// For each fact and dimension, the series of the fact's key, or `kHorsSerie`. Of the facts of a series, only the
    /// one that made its key holds it from the start; the others are empty there until their turn.
    std::vector<uint32_t> m_seriesDesFaits;
    std::vector<size_t> m_dimensionsEnSerie;  ///< Those that have a series in the batch.
    size_t m_nCourant = 0;
    bool m_bDernierLot = false;

    /// Gives the current fact the keys of its series, and takes them back after it, unless a caller took them.
    void DonneSeries();
    void RepriseSeries();
    /// Gives every fact of the batch the key of its series at `dimension`, as a copy.
    void CopieSeries(size_t dimension);
};

/// The item whose value a procedure's parameter receives.
struct STCibleParametre {
    std::u16string_view source, rubrique;
    const CChampTCD* champ;  ///< The field that the procedure belongs to, if any.
};
STCibleParametre CibleDuParametre(const CParametreProcedure& parametre, std::u16string_view sourceDefaut);

/// The reader that suits a source and its fields.
std::unique_ptr<ILecteurTableFait> pclCreeLecteurTableFait(const STContexteTCD& contexte, std::u16string_view source,
                                                           const Dimensions& dimensions, const Mesures& mesures,
                                                           CXError& erreur);

}  // namespace zo
