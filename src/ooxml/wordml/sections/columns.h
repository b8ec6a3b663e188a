// ooxml/wordml/sections/columns.h: the text columns of a section. The operations speak in micrometres.
#pragma once

#include <optional>

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "runtime/restore_list.h"

namespace zo {

class CElementW_col final : public CElementDecrit<CElementW_col, ETypeElement::W_col> {
public:
    static const STSchema kSchema;

    /// In twips, like the width. Either, when the file leaves it out, stays out when it is written back, and reads as
    /// 0.
    std::optional<CLongueur<uint32_t>> espacement;
    std::optional<CLongueur<uint32_t>> largeur;

    int32_t nGetLargeur() const { return nTwipsVersMicrons(largeur.value_or(0)); }
    void SetLargeur(int32_t microns) { ChangeLongueur(largeur, std::max(nMicronsVersTwips(microns), 0)); }
    int32_t nGetEspacement() const { return nTwipsVersMicrons(espacement.value_or(0)); }
    void SetEspacement(int32_t microns) { ChangeLongueur(espacement, std::max(nMicronsVersTwips(microns), 0)); }

    void vCreeContenuParDefaut() override;
    /// Only among unequal columns.
    bool bDoitEcrire() const override;
};

/// Equal columns are told by their number and spacing, unequal ones by the list, which is written only while it is the
/// form in use. Unequal columns also keep the number and the spacing that the file gave them, as producers write them:
/// a section that no one changed is written back as it was read, and a change to equal columns after a reopening
/// finds the number and the spacing that the file had.
class CElementW_cols final : public CElementDecrit<CElementW_cols, ETypeElement::W_cols, CConteneurOOXML> {
public:
    static const STSchema kSchema;
    /// The most columns that a page sets side by side; the layout shows no more of them.
    static constexpr int32_t kNombreMax = 64;

    std::optional<bool> largeursEgales;
    std::optional<CLongueur<uint32_t>> espacement;  ///< In twips.
    int32_t nombre = 0;
    std::optional<bool> separateur;

    bool bLargeursEgales() const { return largeursEgales != false; }
    void SetLargeursEgales(bool bEgales) { largeursEgales = bEgales; }
    int32_t nGetEspacement() const { return nTwipsVersMicrons(espacement.value_or(0)); }
    void SetEspacement(int32_t microns) {
        if (!espacement) espacement.emplace();
        ChangeLongueur(*espacement, std::max(nMicronsVersTwips(microns), 0));
    }
    int32_t nGetNombre() const { return nombre; }
    void SetNombre(int32_t nouveau) { nombre = nouveau; }
    bool bSeparateur() const { return separateur == true; }
    void SetSeparateur(bool bSeparees) { separateur = bSeparees; }

    /// The number of unequal columns is written only while it is that of their list: one that disagreed would be taken
    /// by a reader that counts by the number.
    bool bNombreAEcrire() const;
    size_t nCompteColonnes() const { return ListeEnfantsParType<CElementW_col>().size(); }
    /// Null past the last.
    CElementW_col* pclGetColonne(size_t rang) const;
    /// Adds or removes columns at the end of the list; null when it already has that many.
    Ref<IRestauration> pclSetNombreColonnes(size_t nColonnes);

    void vCreeContenuParDefaut() override;
};

using IColonneSection = CElementW_col;
using IColonnesSection = CElementW_cols;

}  // namespace zo
