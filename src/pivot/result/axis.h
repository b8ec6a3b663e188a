// pivot/result/axis.h: the header positions of the rows or of the columns.
#pragma once

#include "pivot/computation/computation.h"
#include "pivot/definition/definition.h"
#include "pivot/result/axis_keys.h"

namespace zo {

class CAxeTCD final : public IAxeTCD {
public:
    CClesAxeTCD cles;

    /// `mesures` are the definition's active ones; `bPorteMesures` says that each takes a position on this axis.
    CAxeTCD(EGenreAxe genre, CDefinitionTCD& definition, const CCalculTCD& calcul, Mesures mesures, bool bPorteMesures);
    /// The keys' members go in display order, in which the many texts of a source mostly lie: their memory goes back
    /// in sequence.
    ~CAxeTCD() { cles.TermineCles(m_ordre); }

    /// The positions that the keys inserted so far take.
    size_t nTaille() const { return cles.nNombre() * m_nParCle; }
    /// Ends the insertions: from here on positions have their places and their states.
    void Fige();
    /// The numbers of the keys, in order.
    const std::vector<uint32_t>& Numeros() const { return m_ordre; }
    uint32_t nNumero(uint32_t position) const { return m_ordre[position / m_nParCle]; }
    /// Among the active measures; 0 on the other axis.
    size_t nMesure(uint32_t position) const { return position % m_nParCle; }
    /// The positions that each key takes.
    size_t nParCle() const { return m_nParCle; }

    uint32_t nNbNiveaux() const override { return cles.Champs().size() + m_bNiveauMesures; }
    uint32_t nNbPositions() const override { return m_ordre.size() * m_nParCle; }
    std::u16string TexteEntete(uint32_t niveau, uint32_t position, IServiceFormat* format) const override;
    bool bCommeAvant(uint32_t niveau, uint32_t position) const override;
    bool bTotal(uint32_t niveau, uint32_t position) const override;
    EEtatRepli nEtatRepli(uint32_t niveau, uint32_t position) const override;
    Ref<IChampTCD> pclChampParent(uint32_t niveau) const override;
    void DeploiePosition(uint32_t niveau, uint32_t position) override;
    void RepliePosition(uint32_t niveau, uint32_t position) override;
    bool bChercheChamp(IChampTCD& champ, Ref<IChampTCD>& trouve) const override;
    CValeurVM ValeurEntete(uint32_t niveau, uint32_t position) const override;
    int32_t nPremierTotal() const override;
    int32_t nEtatMembre(uint32_t position) const override;
    void FixeEtatMembre(uint32_t position, int32_t etat) override;
    bool bPositionTotal(uint32_t position) const override;
    int32_t nChercheChemin(ILecteurValeurMembre& valeurs, IRechercheMembre& membres) const override;
    Ref<IChampTCD> pclChamp(uint32_t niveau) const override { return Ref(pclChampDu(niveau)); }
    void MarqueChemin(uint32_t niveau, uint32_t position) override;
    void MarqueChampChemin(uint32_t niveau, uint32_t position) override;
    bool bNiveauMesures(uint32_t niveau) const override { return m_bNiveauMesures && niveau == cles.Champs().size(); }

private:
    CClesAxeTCD::VueCle Cle(uint32_t position) const { return cles.Cle(nNumero(position)); }
    /// A copy of it, as the definition's table of members keeps it.
    CTableauValeursVM CopieCle(uint32_t position) const;
    /// Null past the fields.
    CChampTCD* pclChampDu(uint32_t niveau) const;
    /// Null outside the axis, and for a total.
    const CValeurVM* pMembre(uint32_t niveau, uint32_t position) const;
    /// Whether that header cell can be merged or folded at all.
    bool bAUnEtat(uint32_t niveau, uint32_t position) const;
    std::u16string sTexteTotal(uint32_t position) const;
    void Ajoute(CTableauTrieCles& liste, uint32_t niveau, uint32_t position) const;

    const EGenreAxe m_eGenre;
    const Ref<CDefinitionTCD> m_definition;
    const Dimensions m_dimensions;
    const Mesures m_mesures;
    const size_t m_nParCle;
    const bool m_bNiveauMesures;
    std::vector<uint32_t> m_ordre;  ///< The numbers of the keys, in order.
    std::vector<bool> m_replies;    ///< For each key and each field, as it was when the result was laid out.
};

}  // namespace zo
