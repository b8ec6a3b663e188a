// graphics/styles/style_stream.cpp: the stored block of a style, in all its versions.
#include <span>

#include "graphics/styles/blocks.h"
#include "graphics/styles/visual_style.h"
#include "platform/unicode.h"

namespace zo {
namespace {

/// The version of the data in which each thing first appears. Each is stored: none may change.
enum EVersion : uint32_t {
    kTailleQueue = 1,
    kCssLibre = 2,
    kCurseur = 3,
    kOpacite = 4,
    kCouleurs = 5,
    kCoupureMots = 6,
    kLongueurs = 7,
    kBordures = 8,
    kCoinsEtOmbres = 9,
    kApparence = 10,  ///< Until this one, an extra length of zero was stored with a unit.
    kTransitions = 11,
    kOmbresTexte = 12,
    kContour = 13,
    kBoitesFond = 14,
    kHauteurFond = 15,
    kAnimations = 16,
    kDegrade = 17,
    kDernieresLongueurs = 18,
    kVersionCourante = kDernieresLongueurs,
};
constexpr uint32_t kLecteurRequis = 1;
constexpr size_t kPremieresLongueurs = 4;

/// A face stored between angle brackets loses them: its first character and its last, each taken whole, so that no
/// half of a surrogate pair is left behind. A face of fewer than three characters is kept whole.
std::u16string_view SansChevrons(std::u16string_view nom) {
    size_t caracteres = 0, debutDernier = 0;
    for (size_t position = 0; position < nom.size(); ++caracteres) {
        debutDernier = position;
        cLitPointCode(nom, position);
    }
    return caracteres >= 3 && nom.front() == u'<' ? nom.substr(1, debutDernier - 1) : nom;
}

/// A face that the reader would take for one between angle brackets is stored between them, and so read back whole.
void EcritNomPolice(CFluxMemoire& flux, const std::u16string& nom) {
    if (SansChevrons(nom).size() == nom.size()) return flux.EcritChaine(nom);
    flux.EcritChaine(u'<' + nom + u'>');
}

template <NombreStockable T>
void EcritChamp(CFluxMemoire& flux, T code) {
    flux.Ecrit<T>(code);
}
void EcritChamp(CFluxMemoire& flux, const std::u16string& texte) {
    flux.EcritChaine(texte);
}
void EcritChamp(CFluxMemoire& flux, const CLongueurCSS& longueur) {
    EcritPaire(flux, longueur);
}
template <class Partie>
auto EcritChamp(CFluxMemoire& flux, const Partie& partie) -> decltype(partie.EcritDansFlux(flux)) {
    partie.EcritDansFlux(flux);
}

template <NombreStockable T>
void LitChamp(CFluxMemoire& flux, T& code) {
    code = flux.Lit<T>();
}
void LitChamp(CFluxMemoire& flux, std::u16string& texte) {
    texte = flux.sLitChaine();
}
void LitChamp(CFluxMemoire& flux, CLongueurCSS& longueur) {
    LitPaire(flux, longueur);
}
template <class Partie>
auto LitChamp(CFluxMemoire& flux, Partie& partie) -> decltype(void(partie.LitDepuisFlux(flux))) {
    partie.LitDepuisFlux(flux);
}

}  // namespace

void CStyleVisuel::EcritDansFlux(CFluxMemoire& flux) {
    const auto ecrit = [&](const auto&... champs) { (EcritChamp(flux, champs), ...); };
    EcritEnteteStyle(flux, kVersionCourante, kLecteurRequis);
    EcritNomPolice(flux, m_sNomPolice);
    ecrit(taillePolice, stylePolice, variante, graisse, m_nAncienneCouleurTexte, espacementLettres, hauteurLigne,
          alignement);

    const CEcritureBloc queue(flux);
    ecrit(decoration, retrait, casse, alignementVertical, attacheFond, m_nAncienneCouleurFond, imageFond, positionFondX,
          positionFondY, repetitionFond, cssLibre, curseur, opacite, couleurTexte, couleurFond, coupureMots);
    for (const CLongueurCSS& longueur : std::span(autresLongueurs).first(kPremieresLongueurs)) ecrit(longueur);
    for (const CTraitBordure& bordure : bordures) ecrit(bordure);
    ecrit(largeurFond, coins, ombresBoite, apparence, transitions, transformations, ombresTexte, contour, decoupeFond,
          origineFond, hauteurFond, animations, genreFond);
    // A gradient background without a gradient keeps the empty one that its block holds, so that the style compares
    // equal to what a read of the block gives.
    if (genreFond == EGenreFondCSS::Degrade) ecrit(degrade ? *degrade : degrade.emplace());
    for (const CLongueurCSS& longueur : std::span(autresLongueurs).subspan(kPremieresLongueurs)) ecrit(longueur);
}

bool CStyleVisuel::bLitDepuisFlux(CFluxMemoire& flux) {
    uint32_t version = 0;
    if (flux.nLitEntete(kVersionCourante, 0, &version) != EEnteteFlux::Acceptee) return false;
    CStyleVisuel lu = *this;
    lu.LitChamps(flux, version);
    if (flux.bOk()) *this = std::move(lu);
    return flux.bOk();
}

void CStyleVisuel::LitChamps(CFluxMemoire& flux, uint32_t version) {
    const auto lit = [&](auto&... champs) { (LitChamp(flux, champs), ...); };
    // What an older block lacks is not set.
    const auto litDepuis = [&](EVersion premiere, auto&... champs) {
        version >= premiere ? lit(champs...) : void(((champs = {}), ...));
    };

    SetNomPolice(SansChevrons(flux.sLitChaine()));
    lit(taillePolice, stylePolice, variante, graisse, m_nAncienneCouleurTexte, espacementLettres, hauteurLigne,
        alignement);

    std::optional<CLectureBloc> queue;
    version >= kTailleQueue ? void(queue.emplace(flux)) : flux.Saute(sizeof(uint32_t));
    lit(decoration, retrait, casse, alignementVertical, attacheFond, m_nAncienneCouleurFond, imageFond, positionFondX,
        positionFondY, repetitionFond);
    litDepuis(kCssLibre, cssLibre);
    if (version >= kCurseur) lit(curseur);
    if (version >= kOpacite) lit(opacite);
    if (version >= kCouleurs) {
        lit(couleurTexte, couleurFond);
    } else {
        for (const auto& [couleur, valeur] :
             {std::pair(&couleurTexte, m_nAncienneCouleurTexte), std::pair(&couleurFond, m_nAncienneCouleurFond)}) {
            const uint32_t second = couleur->nGetSecondIdentifiant();
            couleur->SetValeur(valeur);
            couleur->SetIdentifiants(CValeurReferencee::kSansIdentifiant, second);
        }
    }
    litDepuis(kCoupureMots, coupureMots);
    for (CLongueurCSS& longueur : std::span(autresLongueurs).first(kPremieresLongueurs)) {
        litDepuis(kLongueurs, longueur);
        // Only the unit goes: the value stays as stored, a negative zero too.
        if (version < kApparence && longueur.valeur == 0) longueur.unite = EUniteCSS::Aucune;
    }
    for (CTraitBordure& bordure : bordures) litDepuis(kBordures, bordure);
    litDepuis(kCoinsEtOmbres, largeurFond, coins, ombresBoite);
    litDepuis(kApparence, apparence);
    litDepuis(kTransitions, transitions, transformations);
    litDepuis(kOmbresTexte, ombresTexte);
    litDepuis(kContour, contour);
    litDepuis(kBoitesFond, decoupeFond, origineFond);
    hauteurFond = largeurFond;
    if (version >= kHauteurFond) lit(hauteurFond);
    litDepuis(kAnimations, animations);
    litDepuis(kDegrade, genreFond);
    degrade.reset();
    if (genreFond == EGenreFondCSS::Degrade) lit(degrade.emplace());
    for (CLongueurCSS& longueur : std::span(autresLongueurs).subspan(kPremieresLongueurs))
        litDepuis(kDernieresLongueurs, longueur);
    // The shadows and the stops are made anew, and the borders and the outline too where an older block lacks them,
    // while a colour that the block is read into keeps its provider: those left without one take the text's, so that a
    // palette entry resolves in each as it does in the text.
    FournitCouleurs(couleurTexte.piGetFournisseur(), true);
}

}  // namespace zo
