// ooxml/wordml/numbering/instance.h: the list that paragraphs refer to: a definition, and where it differs from it.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/numbering/numbering_interfaces.h"

namespace zo {

class CElementW_abstractNum;
class CElementW_lvl;

class CElementW_lvlOverride final
    : public CElementDecrit<CElementW_lvlOverride, ETypeElement::W_lvlOverride, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::optional<int32_t> ilvl;  ///< Absent, too, when the file gives one that is no number, which is kept as read.
    std::optional<int32_t> debut;
    CEnfant<CElementW_lvl> niveau;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
};

/// Its list holds the overrides.
class CElementW_num final : public CElementDecrit<CElementW_num, ETypeElement::W_num, CConteneurOOXML, INumerotation> {
public:
    static const STSchema kSchema;

    int32_t identifiant = 0;  ///< Must not change while the list is attached.
    /// The file gave an identifier that is no number: no paragraph finds the list, which writes it back as read.
    bool bSansIdentifiant = false;
    /// Empty when the list names no definition, or one that could not be read: every number is one that a file may
    /// name.
    CRenvoi abstractNumId;

    bool bAIdentifiant() const { return !bSansIdentifiant; }
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    CElementW_abstractNum* pclGetDefinition() const;
    /// The level of an index: the override's, else the definition's, else the deepest that an override has.
    CElementW_lvl* pclGetNiveauNum(int32_t indice) const { return pclChercheNiveau(indice, 0); }
    /// The value with which this list starts a level anew, when it does.
    std::optional<int32_t> DebutForce(int32_t indice) const;
    /// Whether `SetNiveaux` refills the definition, which it makes when there is none, rather than overriding the
    /// levels here: so it does for a list without overrides whose definition no other list uses. A list that names no
    /// definition keeps its levels in overrides.
    bool bRemplitDefinition() const;

    // INumerotation

    int32_t nGetIdentifiant() const override { return identifiant; }
    int32_t nGetNbNiveaux() const override;
    INiveauNumerotation* piGetNiveau(int32_t indice) override;
    void SetNiveaux(INumerotation& source) override;
    std::u16string GetNomNumerotation() const override;
    std::u16string GetModele() const override;
    std::u16string EchangeNomNumerotation(std::u16string_view nom) override;
    std::u16string EchangeModele(std::u16string_view modele) override;

private:
    /// `nRenvois` counts the styles that the look-up has come through, which may form a cycle.
    CElementW_lvl* pclChercheNiveau(int32_t indice, size_t nRenvois) const;
    int32_t nCompteNiveaux(size_t nRenvois) const;
    CElementW_lvlOverride* pclChercheSurcharge(int32_t indice) const;
    void SurchargeNiveaux(INumerotation& source);
};

}  // namespace zo
