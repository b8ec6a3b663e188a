// ooxml/wordml/body/body.h: the main story of a document.
#pragma once

#include "ooxml/wordml/body/story.h"

namespace zo {

/// Once read, it starts each section with a marker and ends with the properties of the last one.
class CElementW_body final : public CElementDecrit<CElementW_body, ETypeElement::W_body, THistoire<CConteneurOOXML>> {
public:
    static const STSchema kSchema;

    CElementW_body() = default;
    CElementW_body(const CElementW_body& source) : CElementDecrit(source) {}

    /// The section markers among its children, in order.
    std::span<CElementOOXML* const> MarquesSection() const { return m_marques; }
    /// How many of them stand before the child at `indice`.
    size_t nMarquesAvant(size_t indice) const;

    void vApresLecture() override;
    void vCreeContenuParDefaut() override;
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    void vApresCopie(const CElementOOXML& source) override;
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;

    std::vector<CElementOOXML*> m_marques;
};

}  // namespace zo
