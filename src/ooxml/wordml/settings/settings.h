// ooxml/wordml/settings/settings.h: the settings of a whole document. Four are modelled; the others are only kept.
#pragma once

#include <optional>
#include <string>

#include "ooxml/tree/part.h"
#include "ooxml/values/forms.h"
#include "runtime/restore_list.h"

namespace zo {

class CElementW_defaultTabStop final : public CElementDecrit<CElementW_defaultTabStop, ETypeElement::W_defaultTabStop> {
public:
    static const STSchema kSchema;
    static constexpr uint32_t kTwipsParDefaut = 720;

    CLongueur<uint32_t> twips = kTwipsParDefaut;
};

/// A setting that is on when it is there, unless its value says otherwise.
template <ETypeElement Type>
class CElementReglage final : public CElementDecrit<CElementReglage<Type>, Type> {
public:
    static const STSchema kSchema;

    std::optional<bool> valeur;
};

using CElementW_evenAndOddHeaders = CElementReglage<ETypeElement::W_evenAndOddHeaders>;
using CElementW_trackRevisions = CElementReglage<ETypeElement::W_trackRevisions>;
template <>
const STSchema CElementW_evenAndOddHeaders::kSchema;
template <>
const STSchema CElementW_trackRevisions::kSchema;

class CElementW_compatSetting final : public CElementDecrit<CElementW_compatSetting, ETypeElement::W_compatSetting> {
public:
    static const STSchema kSchema;

    std::string nom;
    std::string uri;
    std::string valeur;
};

class CElementW_compat final : public CElementDecrit<CElementW_compat, ETypeElement::W_compat, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    void vCreeContenuParDefaut() override;
};

class CPartieDocx_settings final
    : public CElementDecrit<CPartieDocx_settings, ETypeElement::PartieSettings, CPartieOOXML> {
public:
    static const STSchema kSchema;

    uint32_t nGetTabulationDefautTwips() const;
    bool bSuiviRevisions() const;
    bool bEntetesPairesImpaires() const;
    void SetEntetesPairesImpaires(bool bActif);
    /// The same, with the record that undoes it; null when nothing changed.
    Ref<IRestauration> pclSetEntetesPairesImpaires(bool bActif);

    void vCreeContenuParDefaut() override;
};

}  // namespace zo
