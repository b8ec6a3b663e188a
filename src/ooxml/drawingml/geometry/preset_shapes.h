// ooxml/drawingml/geometry/preset_shapes.h: the geometries that a shape can name, from the module's resource.
#pragma once

#include "ooxml/drawingml/geometry/custom_geometry.h"
#include "ooxml/tree/part.h"

namespace zo {

/// Its clone is a plain custom geometry.
class CFormePredefinie final : public CElementA_custGeom {
public:
    explicit CFormePredefinie(std::string_view nom) : m_sNom(nom) {}

    std::string_view pszGetNom() const override { return m_sNom; }

private:
    std::string m_sNom;
};

/// Its list holds the presets.
class CBibliothequeFormesPredefinies final
    : public CElementDecrit<CBibliothequeFormesPredefinies, ETypeElement::PartiePresetShapeDefinitions, CPartieOOXML> {
public:
    CBibliothequeFormesPredefinies() = default;
    CBibliothequeFormesPredefinies(const CBibliothequeFormesPredefinies& source) : CElementDecrit(source) {}

    const CFormePredefinie* pclCherche(std::string_view nom) const;

    ElementPossede pclCreeEnfant(const STNomLu& nom) override;

private:
    void vEnfantAttache(CElementOOXML& enfant) override;

    std::unordered_map<std::string_view, const CFormePredefinie*> m_formes;
};

/// Loaded on first use, then shared by all threads until the module is terminated. Null when it cannot be loaded; the
/// next call tries again.
const CBibliothequeFormesPredefinies* pclGetFormesPredefinies();
/// Names are compared exactly. Null when there is no such preset.
const CFormePredefinie* pclChercheFormePredefinie(std::string_view nom);

}  // namespace zo
