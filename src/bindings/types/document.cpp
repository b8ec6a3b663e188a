// bindings/types/document.cpp: the type Document.
#include "bindings/frame.h"
#include "document/objects/document_vm.h"
#include "platform/unicode.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using D = CDocumentVM;

constexpr uint64_t kDrapeaux = 0x48081EB200010;
constexpr uint64_t kDrapeauxBit0 = kDrapeaux | 1;
constexpr uint64_t kEnumerateurParCle = 0x215;

/// A password that the saved file opens with again. The open function's password ends at its first NUL, so one that
/// held a NUL would protect a file that nothing opens; and the serial form keeps the password in UTF-8, which has no
/// spelling for a lone surrogate, so a document restored from it could not be opened. Either is refused, without
/// showing the password.
struct TMotDePasse {
    CXString valeur;

    operator const CXString&() const { return valeur; }

    static std::optional<TMotDePasse> Resout(const STAppelFonction& appel, const CXString& natif) {
        if (natif.Vue().find(u'\0') != std::u16string_view::npos || bAUnSubstitutSeul(natif.Vue())) {
            appel.erreur.SetErreur(EErreur::ValeurInvalide, 0);
            return std::nullopt;
        }
        return TMotDePasse{natif};
    }
};

// clang-format off
constexpr auto& kMethodes = kLiens<
    Lien(416, 57), Lien(417, 89), Lien(418, 69), Lien(419, 90), Lien(420, 61), Lien(421, 62), Lien(422, 63),
    LienEtranger(423, 21, 37), Lien(424, 54), Lien(425, 67), Lien(426, 68), Lien(427, 60), Lien(428, 65),
    Lien(429, 66), Lien(430, 70), Lien(431, 88), Lien(432, 85), Lien(433, 53)>;

constexpr auto kProprietes = Membres(kDrapeaux,
    Propriete<Objet(DocMiseEnForme), &D::pclGetMiseEnForme>(434, 0x1BEAE01F).Acces(0x602).Drapeaux(kDrapeauxBit0),
    Propriete<kVariant, &D::GetValeur, &D::SetValeur>(435, 0xD53DC134).ParDefaut().Drapeaux(kDrapeauxBit0),
    Propriete<kChaineSysteme, &D::sGetNomFichier>(436, 0x0F9D03F3),
    Propriete<kBooleen, &D::bEstModifie>(437, 0xE8432A82),
    Propriete<kBooleen, &D::bLectureSeule>(438, 0xDB74BB57),
    Propriete<Objet(DocSection), &D::pclGetPremiereSection>(439, 0x9EC0FDFA),
    Propriete<Objet(DocTheme), &D::pclGetTheme>(440, 0x0E17B578).Acces(0xC02).Drapeaux(kDrapeauxBit0),
    Propriete<Objet(DocPropriete), &D::pclGetProprietes>(441, 0x87E08E7F),
    Propriete<kBooleen, &D::bPagesPairesImpaires, &D::SetPagesPairesImpaires>(442, 0x01218456),
    Propriete<kChaineUnicode, &D::sGetMotDePasse, Par<TMotDePasse, &D::SetMotDePasse>>(443, 0xFE150EFA),
    Propriete<Objet(Couleur), &D::pclGetCouleurFond>(444, 0x6E7E6C41));

constexpr auto kEnumerateurs = Membres(kDrapeaux,
    Enumerateur<Objet(DocParagrapheBis), &D::pclGetParagraphes>(445, 0xF0C2A860, 0x210),
    Enumerateur<Objet(DocNumerotation), &D::pclGetNumerotations>(446, 0x5E5150EA, kEnumerateurParCle),
    Enumerateur<Objet(DocStyle), &D::pclGetStyles>(447, 0x0E0C8676, kEnumerateurParCle),
    Enumerateur<Objet(DocFragment), &D::pclGetSignets>(448, 0xCECC71AF, kEnumerateurParCle),
    Enumerateur<Objet(DocFragment), &D::pclGetFragments>(449, 0x5AAA7B19, 0x207).Drapeaux(kDrapeauxBit0));
// clang-format on

constexpr std::array kConstructeurs{Constructeur<&D::pclCree>()};

constexpr std::array kTypes{
    Type<ETypeModele::Document>({.constructeurs = kConstructeurs,
                                 .interfaces = kInterfaceDe<EGenreInterface::PorteurDocument, IPorteurDocument>,
                                 .methodes = kMethodes,
                                 .proprietes = kProprietes,
                                 .enumerateurs = kEnumerateurs}),
};

}  // namespace

extern constexpr STFamille kFamilleDocument{.types = kTypes};

}  // namespace zo::liaison
