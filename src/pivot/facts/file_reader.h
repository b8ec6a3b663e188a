// pivot/facts/file_reader.h: what the two readers of the database share: browsing one source on one key.
#pragma once

#include "pivot/facts/reader.h"

namespace zo {

class CLecteurFichierTCD : public ILecteurTableFait {
public:
    enum class ECle { Requise, Facultative };

    ~CLecteurFichierTCD() override;

    /// The best of the fields that the reader can browse on, or null.
    CChampTCD* pclChoisitChampParcours(const Dimensions& dimensions, ECle cle) const;

    bool bChoisitChampParcours(Dimensions& dimensions, CXError& erreur) final;
    bool bOuvre(CXError& erreur) override;
    bool bParcoursParCle() const final { return m_bParCle; }
    STBornesProgression GetBornesProgression() final;
    CValeurVM GetValeurCle() const final;

protected:
    /// `fichier` is the resolved name of the facts' source.
    CLecteurFichierTCD(IAccesDonneesHote& acces, std::u16string_view fichier);

    virtual bool vbEstUtilisable(const CChampTCD& champ, ECle cle) const = 0;

    /// Without `bSurCle`, the source is read in its own order.
    void PrepareParcours(std::u16string_view source, bool bSurCle);
    // These stop on the first record that the browse field's bounds, filter and procedure accept.
    ELecture ePositionne(CXError& erreur);
    ELecture eAvance(EOptionLecture option, CXError& erreur);

    /// Whether the current record has that value in the browse item.
    bool bEstSurLaCle(const CValeurVM& cle) const;

    /// An empty item is an absent 0.
    bool bLitRubriqueSource(std::u16string_view source, std::u16string_view rubrique, CValeurVM& valeur,
                            CXError& erreur);
    /// The same for an item that was described beforehand, and may not exist.
    bool bLitValeur(const IRubriqueHote* rubrique, CValeurVM& valeur, CXError& erreur) const;

    IAccesDonneesHote& m_acces;
    const std::u16string m_sFichier;
    const bool m_bSansControle;
    std::u16string m_sSourceParcours, m_sRubriqueParcours;
    Ref<IRubriqueHote> m_rubriqueParcours;

private:
    bool bEstMeilleur(const CChampTCD& champ, const CChampTCD& candidat) const;
    bool bPoseFiltre(CXError& erreur);
    ELecture eSauteRefuses(bool bLu, CXError& erreur);
    STBornesProgression BornesDeLOrigine();

    std::u16string m_sCle;
    bool m_bParCle = false;
    std::optional<int32_t> m_positionInitiale;
};

}  // namespace zo
