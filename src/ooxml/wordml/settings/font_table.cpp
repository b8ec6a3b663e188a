// ooxml/wordml/settings/font_table.cpp: the tables of a font, and its look-up by name.
#include "ooxml/wordml/settings/font_table.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/definition_parts.h"

namespace zo {
namespace {

/// A number is the whole text, after a "0x" that a reader of hexadecimal numbers passes over, and one byte: "ANSI"
/// begins with the digit A, but is no number, and would be written back as "0A"; "1A1" is none of a byte, and would
/// be written back as the set "A1".
struct STFormeCodeJeu {
    bool bLit(std::string_view texte, STCodeJeu& champ) const {
        std::string_view chiffres = SansBlancsXML(texte);
        if (bCommenceParSansCasseASCII(chiffres, "0x")) chiffres.remove_prefix(2);
        // Leading zeros do not count towards the two digits of a byte: "00CC" has two zeros and is
        // read as 204. For "00" the search finds nothing, and the minimum makes it two zeros,
        // which is the number 0.
        const size_t zeros = std::min(chiffres.find_first_not_of('0'), chiffres.size());
        uint8_t valeur = 0;
        const bool bNombre = !chiffres.empty() &&
                             chiffres.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos &&
                             chiffres.size() - zeros <= 2 * sizeof valeur && kHexa.bLit(chiffres, valeur);
        // One of the two is filled, never both. The text is kept as it was read, with its blanks
        // and any "0x".
        champ = bNombre ? STCodeJeu{valeur, std::nullopt} : STCodeJeu{std::nullopt, std::string(texte)};
        // Nothing is refused, since what is no number is kept as text.
        return true;
    }
    TexteAttribut Texte(const STCodeJeu& champ, std::string& tampon) const {
        if (champ.valeur) return kHexa.Texte(*champ.valeur, tampon);
        return champ.texteLu ? TexteAttribut(*champ.texteLu) : std::nullopt;
    }
};
constexpr STFormeCodeJeu kCodeJeu;

constexpr STAttribut kAttributsJeu[] = {
    Attribut<&STJeuCaracteres::code, kCodeJeu>("w:val"),
    Attribut<&STJeuCaracteres::nom>("w:characterSet").SiNonVide(),
};

constexpr STAttribut kAttributsPolice[] = {Attribut<&CElementW_font::nom>("w:name")};
constexpr STEnfant kEnfantsPolice[] = {
    Valeur<&CElementW_font::autreNom>("w:altName").SiNonVide(),
    Valeur<&CElementW_font::panose>("w:panose1").SiNonVide(),
    Propriete<&CElementW_font::jeuCaracteres>("w:charset", kAttributsJeu),
    Valeur<&CElementW_font::famille>("w:family").SiNonVide(),
    Valeur<&CElementW_font::pasTrueType>("w:notTrueType"),
    Valeur<&CElementW_font::pas>("w:pitch").SiNonVide(),
};
constexpr STEnfant kEnfantsTable[] = {Liste<CElementW_font>("w:font")};

// Also the answer for character set 1, so a caller cannot tell that set from an unknown one.
constexpr uint32_t kPageCodeInconnue = 1;
constexpr std::pair<uint8_t, uint32_t> kPagesCodeDesJeux[] = {
    {0, 0},      {1, 1},       {2, 42},     {77, 2},     {128, 932},  {129, 949},
    {130, 1361}, {134, 20936}, {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256},  {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

}  // namespace

const STSchema CElementW_font::kSchema{.attributs = kAttributsPolice, .enfants = kEnfantsPolice};
const STSchema CPartieDocx_fontTable::kSchema{.enfants = kEnfantsTable};

uint32_t CElementW_font::nGetPageCode() const {
    for (const auto& [jeu, pageCode] : kPagesCodeDesJeux) {
        // A set that was kept as text has no `valeur`, and an empty optional equals no number, so
        // it ends as unknown. A `w:val` of "CC" is 204 and gives 1251.
        if (jeuCaracteres && jeu == jeuCaracteres->code.valeur) return pageCode;
    }
    return kPageCodeInconnue;
}

EFamillePoliceDocument CElementW_font::nGetFamille() const {
    using enum EFamillePoliceDocument;
    // Script and swiss share their first letter, so these two need a second one. The comparison
    // heeds case, and an empty or other family gives `Auto`.
    constexpr std::pair<std::string_view, EFamillePoliceDocument> kInitiales[] = {
        {"d", Decorative}, {"m", Moderne}, {"r", Romaine}, {"sc", Script}, {"sw", Suisse},
    };
    for (const auto& [initiales, code] : kInitiales) {
        if (famille.starts_with(initiales)) return code;
    }
    return Auto;
}

EPasPoliceDocument CElementW_font::nGetPas() const {
    // The first letter is enough; an empty pitch, or any other word, gives the default.
    if (pas.starts_with('f')) return EPasPoliceDocument::Fixe;
    return pas.starts_with('v') ? EPasPoliceDocument::Variable : EPasPoliceDocument::Defaut;
}

const CElementW_font* CPartieDocx_fontTable::piCherchePolice(std::u16string_view nom) const {
    const auto [debut, fin] = m_parNom.equal_range(nom);
    // Of several fonts with one name, the last entry serves. The range must be tested first, as
    // there is nothing before the end of an empty one to step back to.
    return debut == fin ? nullptr : std::prev(fin)->second;
}

void CPartieDocx_fontTable::vCreeContenuParDefaut() {
    DeclareEspacesNomsUsuels(*this);
}

void CPartieDocx_fontTable::vEnfantAttache(CElementOOXML& enfant) {
    // The font is filed under the name it has when it is attached. It must be named before that,
    // and a later change of `nom` does not move its entry.
    if (const auto* police = enfant.pclEn<CElementW_font>()) m_parNom.emplace(police->nom, police);
}

void CPartieDocx_fontTable::vEnfantDetache(CElementOOXML& enfant) {
    // Sought by address and not by name, so that another font of the same name stays, and a font
    // renamed since is still found.
    std::erase_if(m_parNom, [&](const auto& entree) { return entree.second == &enfant; });
}

}  // namespace zo
