// pivot/computation/computation.h: one computed pivot: reads the facts of a source into a tree of cells.
#pragma once

#include "pivot/computation/cell_tree.h"
#include "pivot/facts/reader.h"

namespace zo {

/// All that a computation takes from its model besides the fields.
struct STReglagesTCD {
    static constexpr int64_t kSansLimite = -1;

    STContexteTCD contexte;
    std::u16string source;
    std::u16string correspondances;
    int64_t lignesMax = kSansLimite;
    IRappelLigneTCD* rappelLigne = nullptr;
    IProgressionTCD* progression = nullptr;
    IFiltreDatesTCD* filtreDates = nullptr;
};

/// Declares the source when it is a data file.
bool bDeclareSource(const STContexteTCD& contexte, std::u16string_view source, CXError& erreur);
/// Gives the fields' hierarchies the database, and checks their levels against it.
bool bLieDimensions(const Dimensions& dimensions, const STContexteTCD& contexte, EModeValidation mode, CXError& erreur);

/// A reader that has chosen its browse field, and has put `dimensions` in the order that follows from it.
std::unique_ptr<ILecteurTableFait> pclLecteurOrdonne(const STReglagesTCD& reglages, Dimensions& dimensions,
                                                     const Mesures& mesures, CXError& erreur);
STDemandeFaits DemandeDe(const STReglagesTCD& reglages, const Mesures& mesures);

/// It never changes once it is built, so the results that share it stay whole: a refresh makes another.
class CCalculTCD final : public CObjetRefCompte<> {
public:
    explicit CCalculTCD(CArbreCellulesTCD arbre) : m_arbre(std::move(arbre)) {}

    static Ref<CCalculTCD> pclConstruit(const STReglagesTCD& reglages, Dimensions dimensions, const Mesures& mesures,
                                        CXError& erreur);
    /// It must have facts. Without `depuis`, from its last date.
    Ref<CCalculTCD> pclActualise(const STReglagesTCD& reglages, const CValeurVM* depuis, CXError& erreur) const;

    /// After a load, opens the files that its fields come from.
    bool bRattache(const STReglagesTCD& reglages, CXError& erreur) const;
    /// Whether it has these very dimensions, and all these measures.
    bool bConvient(const Dimensions& champs, const Mesures& mesures, CXError& erreur) const;

    const CArbreCellulesTCD& Arbre() const { return m_arbre; }
    const Dimensions& GetDimensions() const { return m_arbre.GetDimensions(); }

    /// The value of a measure, given by its place in a list that need not be in the computation's order. A derived
    /// measure has none, nor has one that was not computed.
    std::optional<CValeurVM> ValeurFinale(const CFeuilleTCD& feuille, const Mesures& mesures, size_t indice) const;

private:
    /// The finest of the leading levels of one date.
    size_t nNiveauActualisation() const;

    CArbreCellulesTCD m_arbre;
};

}  // namespace zo
