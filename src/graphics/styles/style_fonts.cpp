// graphics/styles/style_fonts.cpp: a style's font as the painter and as HTML describe one.
#include <algorithm>
#include <cmath>

#include "abi/painting/log_font.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "graphics/styles/visual_style.h"
#include "platform/mul_div.h"
#include "runtime/rounding.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using enum EUniteCSS;

/// In points. Stored styles rely on 28 coming before 24.
constexpr int32_t kTailles[] = {7, 8, 10, 12, 14, 28, 24, 36};

/// The height of the size that lies `pas` steps above the base size.
int32_t nHauteurRelative(EBasePolice base, int32_t pas) {
    // The base is 12 points (rank 3) for a document and 10 points (rank 2) otherwise. One step up
    // in a document gives 14 points, and -96 * 14 / 72 rounds to -19. Steps beyond either end stay
    // at the first or last size. The result is negative because a font record takes a negative
    // height as that of the characters, not of the cell.
    const int32_t rang = (base == EBasePolice::Document ? 3 : 2) + pas;
    return MulDiv(-96, kTailles[std::clamp<int32_t>(rang, 0, std::size(kTailles) - 1)], 72);
}

// Codes 10 to 16 index the table directly, from 7 to 24 points; 36 points is reached only through
// relative steps. Code 21 gives 21 - 19 + 1 = +3 steps, and code 27 gives 25 - 27 - 1 = -3. Codes
// outside the keywords, such as the inherit and override marks, give 0.
int32_t nHauteurMotCle(EUniteCSS unite, EBasePolice base) {
    if (unite < ToutPetit || unite > MoinsSix) return 0;
    if (unite <= ToutGrand) return MulDiv(-96, kTailles[nCode(unite) - nCode(ToutPetit)], 72);
    if (unite <= PlusPetit) return nHauteurRelative(base, unite == PlusGrand ? 1 : -1);
    return nHauteurRelative(base,
                            unite < MoinsUn ? nCode(unite) - nCode(PlusUn) + 1 : nCode(MoinsUn) - nCode(unite) - 1);
}

// Blanks are removed twice: around the quotes, then inside them.
std::u16string_view SansGuillemets(std::u16string_view nom) {
    nom = SansBlancs(nom);
    for (const char16_t c : {u'\'', u'"'}) nom = SansCaractereFin(SansCaractereDebut(nom, c), c);
    return SansBlancs(nom);
}

// The cut comes first, so blanks left at its end go too. Quotes stay, unlike in `SansGuillemets`.
std::u16string_view CoupePuisSansBlancs(std::u16string_view nom) {
    return SansBlancs(LOGFONTW::NomCoupe(nom));
}

// Tests a name by creating a font of size 1 with it and asking for its metrics. Empty and overlong
// names are refused before any font is created.
bool bPoliceDisponible(IPeintre& peintre, std::u16string_view nom) {
    if (nom.empty() || nom.size() > LOGFONTW::kLongueurMaxNom) return false;
    const auto police = piCreePolice(peintre);
    DecritPolice(*police, {.nom = CXString(nom), .taille = 1});
    return police->GetMetriques(nullptr).taille > 0;
}

// The relative weights get fixed values, since the parent's weight is not known here. The numbered
// ones count from `Cent`: the fourth gives (3 + 1) * 100 = 400. Any other code gives 0, which
// leaves the weight to the system.
int32_t nGraisse(EGraisseCSS graisse) {
    using enum EGraisseCSS;
    switch (graisse) {
        case Normale: return kGraisseNormale;
        case Grasse: return kGraisseGrasse;
        case PlusGrasse: return 900;
        case PlusMaigre: return 200;
        default: break;
    }
    return graisse >= Cent && graisse <= NeufCents ? (static_cast<int>(graisse) - static_cast<int>(Cent) + 1) * 100 : 0;
}

/// All but the height.
LOGFONTW LogFontDe(const CStyleVisuel& style, EBasePolice base, IPeintre* peintre,
                   std::u16string_view (*nettoie)(std::u16string_view)) {
    const bool bDocument = base == EBasePolice::Document;
    std::u16string_view candidats = style.sGetNomPolice();
    if (candidats.empty()) candidats = bDocument ? u"Times New Roman" : u"Microsoft sans serif,ms sans serif";

    LOGFONTW police;
    // Set before the search, so this name remains when no candidate is available or when there is
    // no painter to ask.
    police.SetNom(bDocument ? u"Times New Roman" : u"ms sans serif");
    // The first available name wins, in the order of the list.
    for (const auto candidat : DecoupeChamps(candidats, u",")) {
        if (!peintre || !bPoliceDisponible(*peintre, nettoie(candidat))) continue;
        police.SetNom(nettoie(candidat));
        break;
    }
    // The two marks stand for the normal style and for the parent's, which the record cannot follow: not italic.
    police.lfItalic = style.stylePolice > EStylePoliceCSS::Normal;
    police.lfUnderline = bComporte(style.decoration, EDecorationCSS::Souligne);
    police.lfStrikeOut = bComporte(style.decoration, EDecorationCSS::Barre);
    police.lfWeight = nGraisse(style.graisse);
    police.lfCharSet = static_cast<uint8_t>(style.jeuCaracteres);
    return police;
}

}  // namespace

// Gives a negative height, and 0 for the marks that are neither measures nor keywords. An unset
// size is the base size.
int32_t nHauteurPolice(CLongueurCSS taille, EBasePolice base) {
    const double v = taille.valeur;
    const int32_t pointsDeBase = base == EBasePolice::Document ? 12 : 10;
    switch (taille.unite) {
        case Aucune: return nHauteurRelative(base, 0);
        case Em:
        // Em and ex are treated alike: 1.5 em in a document is -144 * 12 / 72 = -24.
        case Ex: return MulDiv(nEntierBorne(-std::floor(v * 96)), pointsDeBase, 72);
        case Centimetre: return nEntierBorne(v * -72 / 2.54);
        case Millimetre: return nEntierBorne(v * -72 / 25.4);
        case Pouce: return nEntierBorne(v * -72);
        // Rounded to the nearest: 10 points are 13.33, plus 0.5 and cut down, so -13.
        case Point: return nEntierBorne(-std::floor(v * 96 / 72 + 0.5));
        case Pica: return nEntierBorne(-std::floor(v * 1152 / 72 + 0.5));
        case Pixel: return nEntierBorne(-v);
        // Taken from the base height already rounded: outside a document, 200 % is -13 * 2 = -26.
        case Pourcent: return nEntierBorne(nHauteurRelative(base, 0) * v / 100);
        default: return nHauteurMotCle(taille.unite, base);
    }
}

// Takes the size as the style gives it, and looks names up without their quotes.
void CStyleVisuel::RemplitLogFont(LOGFONTW& police, EBasePolice base, IPeintre& peintre) const {
    police = LogFontDe(*this, base, &peintre, SansGuillemets);
    police.lfHeight = nHauteurPolice(taillePolice, base);
}

void CStyleVisuel::RemplitLogFontGDI(LOGFONTW& police, EBasePolice base, IPeintre* peintre) const {
    // Keeps the measuring painter alive until the search for a name is over; one is created only
    // if the caller gave none.
    const Ref<IPeintre> ecran = peintre ? nullptr : piCreePeintreMesure();
    police = LogFontDe(*this, base, peintre ? peintre : ecran.get(), CoupePuisSansBlancs);
    const EUniteCSS unite = taillePolice.unite;
    // An unset size is one step below the base here, so 10 points in a document and 8 otherwise.
    // Em and ex give the base size whatever their value; the other units go through
    // `nHauteurPolice`.
    police.lfHeight = unite == Aucune              ? nHauteurRelative(base, -1)
                      : unite == Em || unite == Ex ? nHauteurRelative(base, 0)
                                                   : nHauteurPolice(taillePolice, base);
}

// Answers a digit from 1 to 7, or a null character for an unset size, a keyword or a mark.
char16_t CStyleVisuel::nTailleHTML() const {
    constexpr int64_t kSeuils[] = {10, 12, 14, 18, 24, 36};
    const double v = taillePolice.valeur;
    // Measured as a font's height, except that a size in em is the base size whatever its value, and that a size in
    // points, picas or pixels is cut and not rounded, pixels being scaled by 72/96.
    int32_t hauteur = 0;
    switch (taillePolice.unite) {
        case Em:
        case Ex: hauteur = nHauteurRelative(EBasePolice::Document, 0); break;
        case Point: hauteur = nEntierBorne(v * -96 / 72); break;
        case Pica: hauteur = nEntierBorne(v * -1152 / 72); break;
        case Pixel: hauteur = nEntierBorne(v * -72 / 96); break;
        case Centimetre:
        case Millimetre:
        case Pouce:
        case Pourcent: hauteur = nHauteurPolice(taillePolice, EBasePolice::Document); break;
        default: return 0;
    }
    // The digit is one more than the number of thresholds reached: 16 px give a height of -12,
    // which reaches 10 and 12, hence 3. The widening to 64 bits keeps the absolute value of the
    // lowest integer from overflowing.
    return u'1' + (std::ranges::upper_bound(kSeuils, std::abs(int64_t{hauteur})) - kSeuils);
}

void CStyleVisuel::RemplitPoliceHTML(STPoliceHTML& police) const {
    const EUniteCSS unite = taillePolice.unite;
    const bool bAbsolue = unite >= ToutPetit && unite <= ToutGrand;
    // An absolute keyword gives its own digit, from 1 for code 10 to 7 for code 16. Where
    // `nTailleHTML` answers 0, the array is an empty string.
    const char16_t chiffre[] = {
        bAbsolue ? static_cast<char16_t>(u'1' + nCode(unite) - nCode(ToutPetit)) : nTailleHTML(), 0};
    // The name is taken as the style holds it, with no search for an available font.
    CopieChaineBornee(police.nom, m_sNomPolice);
    CopieChaineBornee(police.taille, unite == PlusGrand ? u"+1" : unite == PlusPetit ? u"-1" : chiffre);
    // Only the bold keyword counts, not a numbered weight, however heavy.
    police.gras = graisse == EGraisseCSS::Grasse;
    police.italique = stylePolice == EStylePoliceCSS::Italique;
    // The two marks are no lines but the normal decoration, or the parent's, which the record cannot follow: taken as
    // bits, they would underline and strike out the text.
    police.souligne = bComporte(decoration, EDecorationCSS::Souligne);
    police.barre = bComporte(decoration, EDecorationCSS::Barre);
    police.jeuCaracteres = jeuCaracteres;
}

}  // namespace zo
