// ooxml/drawingml/theme/font_scheme.cpp: the tables of a font scheme, and the font that a reference names.
#include "ooxml/drawingml/theme/font_scheme.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

// Ties the font elements of a theme to their XML through static tables, and finds the typeface
// that a theme reference stands for. The tables point at members, and each class's schema points
// at its tables. A look-up makes two choices: GetPoliceTheme takes the heading or the body
// collection, then pclPoliceDe takes the slot of the script in it. Either may be missing, and the
// look-up then gives nothing.
constexpr STAttribut kAttributsLatin[] = {
    Attribut<&CElementA_latin::police>("typeface"),
    Attribut<&CElementA_latin::panose>("panose").SiNonVide(),
    Attribut<&CElementA_latin::famille>("pitchFamily").SiNonVide(),
    Attribut<&CElementA_latin::jeuCaracteres>("charset").SaufSi(CElementA_latin::kJeuParDefaut),
};

constexpr STAttribut kAttributsFont[] = {
    Attribut<&CElementA_font::ecriture>("script"),
    Attribut<&CElementA_font::police>("typeface"),
};

// The first three slots hold one class, whose type is not fixed, so each entry names the type that
// its element gets.
constexpr STEnfant kEnfantsCollection[] = {
    Emplacement<&CElementA_majorFont::latine, ETypeElement::A_latin>("a:latin"),
    Emplacement<&CElementA_majorFont::asieEst, ETypeElement::A_ea>("a:ea"),
    Emplacement<&CElementA_majorFont::complexe, ETypeElement::A_cs>("a:cs"),
    Liste<CElementA_font>("a:font"),
    Emplacement<&CElementA_majorFont::extensions>("a:extLst"),
};

constexpr STAttribut kAttributsSchema[] = {Attribut<&CElementA_fontScheme::nom>("name")};
constexpr STEnfant kEnfantsSchema[] = {
    Emplacement<&CElementA_fontScheme::majeures, ETypeElement::A_majorFont>("a:majorFont"),
    Emplacement<&CElementA_fontScheme::mineures, ETypeElement::A_minorFont>("a:minorFont"),
    Emplacement<&CElementA_fontScheme::extensions>("a:extLst"),
};

// Does not tell headings from body: both values of a script lead to the same slot, so the caller
// must have picked the right collection first.
const CElementA_latin* pclPoliceDe(const CElementA_majorFont& collection, EPoliceTheme reference) {
    using enum EPoliceTheme;
    switch (reference) {
        case MajeureAsieEst:
        case MineureAsieEst: return collection.asieEst.get();
        case MajeureBidi:
        case MineureBidi: return collection.complexe.get();
        case MajeureAscii:
        case MajeureHAnsi:
        case MineureAscii:
        case MineureHAnsi: return collection.latine.get();
        default: return nullptr;
    }
}

}  // namespace

const STSchema CElementA_latin::kSchema{.attributs = kAttributsLatin};
const STSchema CElementA_font::kSchema{.attributs = kAttributsFont};
const STSchema CElementA_majorFont::kSchema{
    .enfants = kEnfantsCollection, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_fontScheme::kSchema{.attributs = kAttributsSchema, .enfants = kEnfantsSchema};

std::optional<CXString> CElementA_fontScheme::GetPoliceTheme(EPoliceTheme reference) const {
    // Relies on the order of the enumeration: the values for headings have to come before
    // MineureAsieEst, and those for the body from it on. A value added in the wrong half would
    // read the other collection.
    const auto& collection = reference < EPoliceTheme::MineureAsieEst ? majeures : mineures;
    const CElementA_latin* trouvee = collection ? pclPoliceDe(*collection, reference) : nullptr;
    return trouvee ? std::optional(trouvee->police) : std::nullopt;
}

}  // namespace zo
