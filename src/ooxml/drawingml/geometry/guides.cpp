// ooxml/drawingml/geometry/guides.cpp: the built-in guides, and the operators of formulas.
#include "ooxml/drawingml/geometry/guides.h"

#include "graphics/geometry/matrix.h"
#include "ooxml/tree/tables.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsGuide[] = {
    Attribut<&CElementA_gd::nom>("name"),
    Attribut<&CElementA_gd::formule>("fmla"),
};
constexpr STEnfant kEnfantsListe[] = {Liste<CElementA_gd>("a:gd")};

double dRadians(double angle) {
    return dEnRadians(angle / kUnitesParDegre);
}

struct STOperateur {
    std::string_view nom;
    double (*calcule)(double x, double y, double z);
    // What a missing third operand counts as: 1 where it divides, 0 elsewhere.
    double zParDefaut = 0;
};

// Names are compared whole, and an operator that needs fewer than three operands ignores the rest.
// Some orders are easy to mistake: "at2" takes x before y; "pin" takes the low bound, the value
// and the high bound, so "pin 0 70000 50000" gives 50000. "mod" is a length, not a remainder: 3, 4
// and 0 give 5. "cat2 5 3 4" gives 3 and "sat2 5 3 4" gives 4.
constexpr STOperateur kOperateurs[] = {
    {"*/", [](double x, double y, double z) { return x * y / z; }, 1},
    {"+-", [](double x, double y, double z) { return x + y - z; }},
    {"+/", [](double x, double y, double z) { return (x + y) / z; }, 1},
    {"?:", [](double x, double y, double z) { return x > 0 ? y : z; }},
    {"abs", [](double x, double, double) { return std::abs(x); }},
    {"at2", [](double x, double y, double) { return dEnDegres(std::atan2(y, x)) * kUnitesParDegre; }},
    {"cat2", [](double x, double y, double z) { return x * std::cos(std::atan2(z, y)); }},
    {"cos", [](double x, double y, double) { return x * std::cos(dRadians(y)); }},
    {"max", [](double x, double y, double) { return std::max(x, y); }},
    {"min", [](double x, double y, double) { return std::min(x, y); }},
    {"mod", [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }},
    {"pin", [](double x, double y, double z) { return x > y ? x : std::min(y, z); }},
    {"sat2", [](double x, double y, double z) { return x * std::sin(std::atan2(z, y)); }},
    {"sin", [](double x, double y, double) { return x * std::sin(dRadians(y)); }},
    {"sqrt", [](double x, double, double) { return std::sqrt(x); }},
    {"tan", [](double x, double y, double) { return x * std::tan(dRadians(y)); }},
    {"val", [](double x, double, double) { return x; }},
};

/// Takes the next word off `reste`; empty when there is none.
std::string_view sLitJeton(std::string_view& reste) {
    constexpr std::string_view kBlancs = " \t\n\v\f\r";
    // With only blanks left the search gives `npos`, which is cut to the size because
    // `remove_prefix` must not go past the end.
    reste.remove_prefix(std::min(reste.find_first_not_of(kBlancs), reste.size()));
    const std::string_view jeton = reste.substr(0, reste.find_first_of(kBlancs));
    reste.remove_prefix(jeton.size());
    return jeton;
}

/// Not by its first character alone: "3cd4" is a name.
bool bEstNombre(std::string_view jeton) {
    // A sign is accepted only in front. Exponents are not numbers here, so "1e5" is looked up as a
    // name.
    const size_t debut = jeton.starts_with('+') || jeton.starts_with('-') ? 1 : 0;
    return !jeton.empty() && jeton.find_first_not_of("0123456789.", debut) == std::string_view::npos;
}

}  // namespace

const STSchema CElementA_gd::kSchema{.attributs = kAttributsGuide};
const STSchema CElementA_avLst::kSchema{.enfants = kEnfantsListe};
const STSchema CElementA_gdLst::kSchema{.enfants = kEnfantsListe};

CContexteGuides::CContexteGuides(double largeur, double hauteur) : m_dLargeur(largeur), m_dHauteur(hauteur) {
    DefinitGuidesPredefinis();
}

void CContexteGuides::DefinitGuidesPredefinis() {
    constexpr double c = kUnitesParTour;
    // Every length is in the unit of the box and is not rounded: a box of 200 by 100 has `ss` at
    // 100 and `ssd8` at 12.5. The assignment below replaces the whole table, so it has to come
    // before any guide is evaluated.
    const double w = m_dLargeur, h = m_dHauteur, ss = std::min(w, h);
    // clang-format off
    m_valeurs = {
        {"l", 0}, {"t", 0}, {"r", w}, {"b", h}, {"hc", w / 2}, {"vc", h / 2}, {"ls", std::max(w, h)},
        {"w", w}, {"wd2", w / 2}, {"wd3", w / 3}, {"wd4", w / 4}, {"wd5", w / 5}, {"wd6", w / 6}, {"wd8", w / 8},
        {"wd10", w / 10}, {"wd12", w / 12}, {"wd32", w / 32},
        {"h", h}, {"hd2", h / 2}, {"hd3", h / 3}, {"hd4", h / 4}, {"hd5", h / 5}, {"hd6", h / 6}, {"hd8", h / 8},
        {"ss", ss}, {"ssd2", ss / 2}, {"ssd4", ss / 4}, {"ssd6", ss / 6}, {"ssd8", ss / 8}, {"ssd16", ss / 16},
        {"ssd32", ss / 32},
        {"cd2", c / 2}, {"cd4", c / 4}, {"cd8", c / 8},
        {"3cd4", 3 * c / 4}, {"3cd8", 3 * c / 8}, {"5cd8", 5 * c / 8}, {"7cd8", 7 * c / 8},
    };
    // clang-format on
}

double CContexteGuides::dEvalueOperande(std::string_view operande, double defaut) const {
    // Works on a copy of the view, so the caller's text is not consumed. Blanks around the operand
    // are dropped.
    const std::string_view jeton = sLitJeton(operande);
    if (bEstNombre(jeton)) {
        const double nombre = dTexteVersReel(jeton);
        return std::isfinite(nombre) ? nombre : defaut;
    }
    // An unknown name gives the default without any sign of it, as an empty operand does.
    const auto trouve = jeton.empty() ? m_valeurs.end() : m_valeurs.find(jeton);
    return trouve == m_valeurs.end() ? defaut : trouve->second;
}

void CContexteGuides::EvalueFormuleGuide(std::string_view nom, std::string_view formule) {
    const auto operateur = std::ranges::find(kOperateurs, sLitJeton(formule), &STOperateur::nom);
    // An unknown operator or an empty formula stores nothing, so a value already held under that
    // name stays.
    if (operateur == std::end(kOperateurs)) return;
    // Each call takes the next word off `formule`, so the three must stay separate statements: as
    // arguments of one call they could be evaluated in another order.
    const double x = dEvalueOperande(sLitJeton(formule));
    const double y = dEvalueOperande(sLitJeton(formule));
    const double z = dEvalueOperande(sLitJeton(formule), operateur->zParDefaut);
    // A division by zero or the root of a negative number is not stored, which keeps infinities
    // and NaN out of later formulas. The name keeps its earlier value, if it had one.
    if (const double resultat = operateur->calcule(x, y, z); std::isfinite(resultat)) m_valeurs[nom] = resultat;
}

void CContexteGuides::EvalueListeGuides(const CElementOOXML* liste) {
    // A geometry may lack a list, and a shape may have no overrides: both come as null and change
    // nothing.
    if (!liste) return;
    for (const ElementPossede& enfant : liste->Enfants()) {
        if (const auto* guide = enfant->pclEn<CElementA_gd>()) EvalueFormuleGuide(guide->nom, guide->formule);
    }
}

}  // namespace zo
