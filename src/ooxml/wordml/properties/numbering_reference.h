// ooxml/wordml/properties/numbering_reference.h: w:numPr, which puts a paragraph at a level of a list.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/wordml/formatting/element_formats.h"

namespace zo {

class CElementW_lvl;
class CElementW_num;
class INiveauNumerotation;

class IReferenceNumerotation {
public:
    /// 0 turns off an inherited numbering; empty when the reference names no list, which no number stands for.
    virtual std::optional<int32_t> nGetIdNumerotation() const = 0;
    /// 0 when the list does not exist.
    virtual int32_t nGetIdNumerotationAbstraite() const = 0;
    virtual int32_t nGetNiveau() const = 0;
    /// Null when the list or its level does not exist.
    virtual INiveauNumerotation* piGetNiveau() const = 0;
    /// The format of the label of the paragraph that holds the reference: its level's, then its mark's. Where the
    /// reference is a style's, the label of each paragraph comes from `STEtiquetteListe::Format`.
    virtual IFormatCaractereResolu* piGetFormatCaractere() = 0;
    /// Whether the list restarts a level at a number of its own, which `debut` then receives.
    virtual bool bGetDebutForce(int32_t niveau, int32_t& debut) const = 0;

protected:
    ~IReferenceNumerotation() = default;
};

class CElementW_numPr final : public CElementDecrit<CElementW_numPr, ETypeElement::W_numPr, CConteneurOOXML,
                                                    IReferenceNumerotation, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    CRenvoi niveau;
    CRenvoi idNumerotation;

    /// The list that `nGetIdNumerotation` names; null when it does not exist.
    CElementW_num* pclGetListe() const;
    /// The level, with the list's overrides; null when the list or the level does not exist.
    CElementW_lvl* pclGetNiveauNumerotation() const;
    /// Takes from `seconde` the level or the list that this one does not name, the attributes that it lacks, and the
    /// children that no field holds.
    void PrendManquantes(CElementW_numPr& seconde);

    /// Its own list; when it names only a level, that of the styles that its paragraph or style takes after.
    std::optional<int32_t> nGetIdNumerotation() const override {
        return idNumerotation ? std::optional<int32_t>(idNumerotation) : nGetIdDuStyle();
    }
    int32_t nGetIdNumerotationAbstraite() const override;
    int32_t nGetNiveau() const override { return niveau.value_or(0); }
    INiveauNumerotation* piGetNiveau() const override;
    IFormatCaractereResolu* piGetFormatCaractere() override { return this; }
    bool bGetDebutForce(int32_t indiceNiveau, int32_t& debut) const override;

private:
    std::optional<int32_t> nGetIdDuStyle() const;
    CElementW_num* pclGetListeDuStyle() const;
};

}  // namespace zo
