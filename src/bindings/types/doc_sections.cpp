// bindings/types/doc_sections.cpp: docSection, its headers and footers, and its text columns.
#include "bindings/frame.h"
#include "document/objects/sections/column_objects.h"
#include "document/objects/sections/header_objects.h"
#include "document/objects/sections/section_object.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Section = CDocSectionVM;
using Entetes = CDocSectionEnteteVM;
using Colonnes = CDocFormatMulticolonneVM;
using Colonne = CDocFormatColonneVM;

constexpr uint64_t kDrapeaux = 0x48081EB200010;

/// The top and bottom margins may be negative, when the text may run over a header or a footer.
template <ELongueurSection Laquelle, STPlage Plage = plage::kLongueur>
consteval auto Longueur(uint32_t id, uint32_t hachage) {
    return Propriete<kReel, [](Section& section) { return section.dGetLongueur(Laquelle); },
                     [](Section& section, TDans<double, Plage> valeur, CXError& erreur) {
                         section.SetLongueur(Laquelle, valeur, erreur);
                     }>(id, hachage);
}

// An orientation that is neither portrait (0) nor landscape (1), or a start kind other than 1 to 4, is refused, and the
// section left as it was: ignored, it would answer success for a page that did not turn, or a section that did not
// start otherwise.
constexpr auto kProprietesSection = Membres(
    kDrapeaux,  //
    Propriete<kEntier, &Section::nGetOrientation, Dans<plage::kOrientation, &Section::SetOrientation>>(536, 0x809A2EB1),
    Longueur<ELongueurSection::Haut, plage::kLongueurSignee>(537, 0xAD213208),  //
    Longueur<ELongueurSection::Bas, plage::kLongueurSignee>(538, 0xACB4965F),   //
    Longueur<ELongueurSection::Gauche>(539, 0x4EF202BE),                        //
    Longueur<ELongueurSection::Droite>(540, 0x4922FA38),                        //
    Longueur<ELongueurSection::Largeur>(541, 0xEB6E6054),                       //
    Longueur<ELongueurSection::Hauteur>(542, 0x32C8ADC0),
    Propriete<kEntier, &Section::nGetTypeDebut, Dans<plage::kTypeDebut, &Section::SetTypeDebut>>(543, 0x7C8CA487),
    Propriete<Objet(DocSectionEntete), &Section::pclGetEntetes>(544, 0xAE85AFEA),
    Propriete<Objet(DocSectionEntete), &Section::pclGetPiedsDePage>(545, 0x745A588D),
    Longueur<ELongueurSection::Entete>(546, 0x4B326DB6),  //
    Longueur<ELongueurSection::PiedDePage>(547, 0xF1891C59),
    Propriete<kBooleen, &Section::bGetPremierePageDistincte, &Section::SetPremierePageDistincte>(548, 0x7FEFDB77),
    Propriete<kEntier, &Section::nGetNumeroSection>(549, 0xC3FEF23B),
    Propriete<Objet(DocFormatMulticolonne), &Section::pclGetMulticolonne>(550, 0x07AD461E));

template <EGenrePage Page>
consteval auto Herite(uint32_t id, uint32_t hachage) {
    return Propriete<kBooleen, [](Entetes& entetes, CXError& erreur) { return entetes.bEstHerite(Page, erreur); },
                     [](Entetes& entetes, bool bHerite, CXError& erreur) { entetes.SetOption(Page, bHerite, erreur); }>(
        id, hachage);
}

template <EGenrePage Page>
Ref<CDocEntetePiedDePageVM> pclHistoire(Entetes& entetes, CXError& erreur) {
    return entetes.pclGetEntetePiedDePage(Page, erreur);
}

constexpr auto kProprietesEntetes =
    Membres(kDrapeaux,  //
            Herite<EGenrePage::PremiereImpaire>(637, 0x1E89A861),
            Propriete<Objet(DocEntetePiedDePage), pclHistoire<EGenrePage::PremiereImpaire>>(638, 0x5F35CB9B),
            Herite<EGenrePage::Paire>(639, 0x71774119),
            Propriete<Objet(DocEntetePiedDePage), pclHistoire<EGenrePage::Paire>>(640, 0x55DE4353),
            Herite<EGenrePage::Impaire>(641, 0xD348444F),
            Propriete<Objet(DocEntetePiedDePage), pclHistoire<EGenrePage::Impaire>>(642, 0x48181749));

constexpr auto kParagraphesEntete = Membres(
    kDrapeaux, Enumerateur<Objet(DocParagrapheBis), &CDocEntetePiedDePageVM::piGetParagraphes>(644, 0xF0C2A860));

constexpr auto kProprietesColonne = Membres(
    kDrapeaux,  //
    Propriete<kReel, &Colonne::dGetLargeur, Dans<plage::kLongueurColonne, &Colonne::SetLargeur>>(661, 0x7B9CF097),
    Propriete<kReel, &Colonne::dGetEspacementApres, Dans<plage::kLongueurColonne, &Colonne::SetEspacementApres>>(
        662, 0xAEDDE5B6));

// The column kind takes no range here: its setter refuses one outside 0 to 2 with the code that it answers for every
// value that it refuses, as the count and the spacing do below their range.
constexpr auto kProprietesColonnes = Membres(
    kDrapeaux,  //
    Propriete<kEntier, &Colonnes::nGetMode, &Colonnes::SetMode>(664, 0x7C88A1CA),
    Propriete<kEntier, &Colonnes::nGetNombre, Dans<plage::kNombreColonnes, &Colonnes::SetNombre>>(665, 0xBF91EBF6),
    Propriete<kReel, &Colonnes::dGetEspacement, Dans<plage::kLongueurColonne, &Colonnes::SetEspacement>>(666,
                                                                                                         0xB3D2E943),
    Propriete<kBooleen, &Colonnes::bGetLigneSeparation, &Colonnes::SetLigneSeparation>(667, 0x0ECFD281));

constexpr auto kListeColonnes =
    Membres(kDrapeaux, Enumerateur<Objet(DocFormatColonne), &Colonnes::piGetColonnes>(668, 0xC9307AA6));

constexpr std::array kTypes{
    Type<ETypeModele::DocSection>({.constructeurs = kConstructeurDe<Section>, .proprietes = kProprietesSection}),
    Type<ETypeModele::DocSectionEntete>({.constructeurs = kConstructeurDe<Entetes>, .proprietes = kProprietesEntetes}),
    Type<ETypeModele::DocEntetePiedDePage>(
        {.constructeurs = kConstructeurDe<CDocEntetePiedDePageVM>,
         .interfaces = kInterfaceDe<EGenreInterface::PorteurDocument, IPorteurDocument>,
         .enumerateurs = kParagraphesEntete}),
    Type<ETypeModele::DocFormatColonne>({.constructeurs = kConstructeurDe<Colonne>, .proprietes = kProprietesColonne}),
    Type<ETypeModele::DocFormatMulticolonne>({.constructeurs = kConstructeurDe<Colonnes>,
                                              .proprietes = kProprietesColonnes,
                                              .enumerateurs = kListeColonnes}),
};

}  // namespace

extern constexpr STFamille kFamilleSections{.types = kTypes};

}  // namespace zo::liaison
