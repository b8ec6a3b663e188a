// ooxml/drawingml/geometry/guides.h: the named values of a geometry, and the formulas that compute them.
#pragma once

#include <string>
#include <unordered_map>

#include "ooxml/tree/container.h"

namespace zo {

/// The guides of one geometry in one box. Lengths are EMU, angles 60000ths of a degree. It borrows the names.
class CContexteGuides {
public:
    /// Starts with the built-in guides.
    CContexteGuides(double largeur, double hauteur);

    double dGetLargeur() const { return m_dLargeur; }
    double dGetHauteur() const { return m_dHauteur; }

    /// A number, or the name of a guide; `defaut` for anything else.
    double dEvalueOperande(std::string_view operande, double defaut = 0) const;
    /// Defines or replaces a guide. An unknown operator, or a result that is no finite number, changes nothing.
    void EvalueFormuleGuide(std::string_view nom, std::string_view formule);
    /// Every a:gd of a list, which may be null, in order.
    void EvalueListeGuides(const CElementOOXML* liste);

private:
    void DefinitGuidesPredefinis();

    double m_dLargeur, m_dHauteur;
    std::unordered_map<std::string_view, double> m_valeurs;
};

class CElementA_gd final : public CElementDecrit<CElementA_gd, ETypeElement::A_gd> {
public:
    static const STSchema kSchema;

    std::string nom, formule;
};

/// The adjust values: the guides that a shape may give its preset.
class CElementA_avLst final : public CElementDecrit<CElementA_avLst, ETypeElement::A_avLst, CConteneurOOXML> {
public:
    static const STSchema kSchema;
};

class CElementA_gdLst final : public CElementDecrit<CElementA_gdLst, ETypeElement::A_gdLst, CConteneurOOXML> {
public:
    static const STSchema kSchema;
};

}  // namespace zo
