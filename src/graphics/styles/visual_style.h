// graphics/styles/visual_style.h: the look of a control or of a piece of text, in the terms of CSS.
//
// A style is a value, which the library and the host both compile. A property that holds its initial value is "not
// set", and is left out of counts, merges and CSS.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "graphics/styles/lists.h"
#include "graphics/styles/parts.h"

namespace zo {

class IPeintre;
struct LOGFONTW;

/// The marks that any coded property can hold: its normal value, given so as to override a base style, and "inherit".
template <class Code>
inline constexpr Code kSurcharge{-1};
template <class Code>
inline constexpr Code kHerite{-2};
/// The same two for a text.
inline constexpr std::u16string_view kTexteSurcharge = u"*##@NON DEFINI SURCHARGE@##*";
inline constexpr std::u16string_view kTexteHerite = u"inherit";

enum class EStylePoliceCSS : int32_t { NonDefini, Normal, Italique, Oblique };
enum class EVariantePoliceCSS : int32_t { NonDefinie, Normale, PetitesCapitales };
/// The weights 100 to 900 follow one another.
enum class EGraisseCSS : int32_t { NonDefinie, Normale, Grasse, PlusGrasse, PlusMaigre, Cent, NeufCents = 13 };
enum class EAlignementCSS : int32_t { NonDefini, Gauche, Centre, Droite, Justifie };
enum class EEspaceAutoCSS : int32_t { NonDefini, Aucun, Lettres, Chiffres, Parentheses, Espaces };
/// A set of bits, unless it is one of the two marks.
enum class EDecorationCSS : int32_t { NonDefinie, Aucune = 1, Souligne = 2, Surligne = 4, Barre = 8, Clignote = 16 };
enum class ECasseCSS : int32_t { NonDefinie, Aucune, Initiales, Majuscules, Minuscules };
enum class EAlignementVerticalCSS : int32_t {
    NonDefini,
    Auto,
    LigneDeBase,
    Indice,
    Exposant,
    Haut,
    Milieu,
    Bas,
    HautDuTexte,
    BasDuTexte,
};
enum class ECoupureMotsCSS : int32_t { NonDefinie, Normale, DansLesMots };
enum class EAttacheFondCSS : int32_t { NonDefinie, Defile, Fixe };
enum class ERepetitionFondCSS : int32_t { NonDefinie, Aucune, DeuxSens, Horizontale, Verticale };
enum class EBoiteFondCSS : int32_t { NonDefinie, Bordure, MargeInterieure, Contenu };
enum class EGenreFondCSS : uint32_t { Image, Degrade };
enum class EApparenceCSS : int32_t { NonDefinie, Aucune, ListeDeroulante };
enum class ECurseurCSS : int32_t {
    NonDefini,
    Croix,
    Main,
    Deplacement,
    Attente,
    Aide,
    Defaut,
    Texte,
    Interdit,
    DepotInterdit,
    Progression,
    TailleNord,
    TailleEst,
    TailleNordEst,
    TailleSudEst,
    TailleColonne,
    TailleLigne,
    Auto,
};
/// A percentage.
enum class EOpaciteCSS : int32_t { NonDefinie = 100 };

constexpr EDecorationCSS operator|(EDecorationCSS a, EDecorationCSS b) {
    return EDecorationCSS{static_cast<int32_t>(a) | static_cast<int32_t>(b)};
}
constexpr bool bComporte(EDecorationCSS decoration, EDecorationCSS trait) {
    return decoration > EDecorationCSS::NonDefinie && (decoration | trait) == decoration;
}

/// The base of the relative font sizes, and the face of last resort.
enum class EBasePolice : uint32_t {
    Controle,  ///< 10 points, sans serif.
    Document,  ///< 12 points, serif.
};

struct STPoliceHTML {
    char16_t nom[201] = {};
    char16_t taille[3] = {};
    uint32_t gras = 0, italique = 0, souligne = 0, barre = 0;
    uint32_t reserve[2] = {};
    uint32_t jeuCaracteres = 0;
};

class CStyleVisuel {
public:
    enum ECote : size_t { Gauche, Haut, Droite, Bas, kNbCotes };

    /// A face, or candidates between commas.
    const std::u16string& sGetNomPolice() const { return m_sNomPolice; }
    void SetNomPolice(std::u16string_view nom);
    CLongueurCSS taillePolice;
    EStylePoliceCSS stylePolice{};
    EVariantePoliceCSS variante{};
    EGraisseCSS graisse{};
    uint32_t jeuCaracteres = 1;

    CValeurReferencee couleurTexte{couleur_style::kNonDefinie};
    CLongueurCSS espacementLettres, hauteurLigne, retrait;
    EAlignementCSS alignement{};
    EEspaceAutoCSS espaceAuto{};
    EDecorationCSS decoration{};
    ECasseCSS casse{};
    EAlignementVerticalCSS alignementVertical{};
    ECoupureMotsCSS coupureMots{};
    CListeOmbresTexte ombresTexte;

    CValeurReferencee couleurFond{couleur_style::kNonDefinie};
    EGenreFondCSS genreFond{};  ///< Which of the next two shows; any other code shows neither.
    std::u16string imageFond;
    std::optional<CDegradeLineaire> degrade;
    EAttacheFondCSS attacheFond{};
    ERepetitionFondCSS repetitionFond{};
    CLongueurCSS positionFondX, positionFondY;
    CLongueurFondCSS largeurFond, hauteurFond;
    EBoiteFondCSS decoupeFond{}, origineFond{};

    std::array<CTraitBordure, kNbCotes> bordures;
    CCoinsArrondis coins;
    CContourStyle contour;
    CListeOmbresBoite ombresBoite;

    CListeTransitions transitions;
    CListeTransformations transformations;
    CListeAnimations animations;
    EApparenceCSS apparence{};
    ECurseurCSS curseur{};
    EOpaciteCSS opacite = EOpaciteCSS::NonDefinie;
    std::array<CLongueurCSS, 6> autresLongueurs;  ///< Kept for the host; they give no CSS.
    std::u16string cssLibre;                      ///< Declarations that follow the generated ones.

    /// Keeps the autospace, the character set, and the provider and opacity of the text and background colours.
    void Reinitialise();
    void ReinitialisePolice();
    void ReinitialiseFond();
    void ReinitialiseBordures();
    /// Resets the style, and answers false, without a source. A gradient that does not show is not copied.
    bool bCopieDepuis(const CStyleVisuel* source);
    /// Cannot be refused; running out of memory throws and leaves the style as it was.
    void CopieDepuis(const CStyleVisuel& source);
    std::unique_ptr<CStyleVisuel> pclCreeStyleVisuel() const;
    void SetFournisseurCouleurs(IFournisseurValeurs* fournisseur);

    /// A style whose gradient should show and is missing gets an empty one.
    void EcritDansFlux(CFluxMemoire& flux);
    /// A damaged block, or one that asks for a newer reader, leaves the style as it was.
    bool bLitDepuisFlux(CFluxMemoire& flux);

    /// Texts compare whatever their case; the autospace does not count.
    bool bEgal(const CStyleVisuel& autre) const;
    /// Becomes `premier` with its gaps filled from `second`. Either may be this style.
    void Fusionne(const CStyleVisuel& premier, const CStyleVisuel& second);
    /// Takes what the two agree on. Where they differ most properties stay as they are, so start from a new style.
    void GardeCommun(const CStyleVisuel& premier, const CStyleVisuel& second);
    /// Keeps what differs from `base`, and marks as overridden what only `base` sets.
    void RetireEgaux(const CStyleVisuel& base);
    /// Takes its unresolved text properties from `parent`, if any, and answers whether some are still unresolved.
    bool bHerite(const CStyleVisuel* parent, bool bCouleurFond);
    bool bUneValeur() const;
    uint32_t nNombreValeurs() const;
    bool bABordure() const;

    /// The face is the first candidate that the painter has.
    void RemplitLogFont(LOGFONTW& police, EBasePolice base, IPeintre& peintre) const;
    /// The older form: no quotes round candidates, a smaller default size, and any size in em is the base size. Without
    /// a painter it asks the screen's.
    void RemplitLogFontGDI(LOGFONTW& police, EBasePolice base, IPeintre* peintre) const;
    /// The digit '1' to '7'; 0 when the size is no measure.
    char16_t nTailleHTML() const;
    void RemplitPoliceHTML(STPoliceHTML& police) const;

private:
    friend struct STProprietesStyle;

    bool bAUnDegrade() const { return degrade && !degrade->arrets.empty(); }
    /// Gives `fournisseur` to every colour, or only to those that have no provider.
    void FournitCouleurs(IFournisseurValeurs* fournisseur, bool bSansFournisseurSeules);
    void LitChamps(CFluxMemoire& flux, uint32_t version);

    std::u16string m_sNomPolice;
    /// The colours of the oldest stored form, which are written back as they were read.
    uint32_t m_nAncienneCouleurTexte = couleur_style::kNonDefinie, m_nAncienneCouleurFond = couleur_style::kNonDefinie;
};

using IStyleVisuel = CStyleVisuel;

/// In pixels at 96 an inch, and negative; 0 for a code that is no size.
int32_t nHauteurPolice(CLongueurCSS taille, EBasePolice base);

}  // namespace zo
