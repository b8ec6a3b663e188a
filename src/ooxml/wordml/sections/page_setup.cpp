// ooxml/wordml/sections/page_setup.cpp: the tables of a section's page elements, and their values in a new document.
#include "ooxml/wordml/sections/page_setup.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

// In twips, as the format counts the line pitch: 360 is 18 points.
constexpr int32_t kPasLignes = 360;

// LuSinon makes a word outside the list read as portrait, so a malformed orientation does not keep
// the page size from being used.
constexpr auto kOrientations =
    Vocabulaire(EOrientation::Portrait, {"portrait", "landscape"}).LuSinon(EOrientation::Portrait);

// Portrait and a paper code of 0 are what a reader assumes when the attribute is missing, so they
// are left out. Width and height carry no such condition.
constexpr STAttribut kAttributsPgSz[] = {
    Attribut<&CElementW_pgSz::largeur, kTwips>("w:w"),
    Attribut<&CElementW_pgSz::hauteur, kTwips>("w:h"),
    Attribut<&CElementW_pgSz::orientation, kOrientations>("w:orient").SaufSi(EOrientation::Portrait),
    Attribut<&CElementW_pgSz::codePapier>("w:code").SaufSi(0),
};

// These entries name the fields of STMargesTwips, not of an element; kAttributsPgMar reaches them
// through the member twips.
constexpr STAttribut kAttributsMarges[] = {
    Attribut<&STMargesTwips::haut, kTwips>("w:top"),       Attribut<&STMargesTwips::droite, kTwips>("w:right"),
    Attribut<&STMargesTwips::bas, kTwips>("w:bottom"),     Attribut<&STMargesTwips::gauche, kTwips>("w:left"),
    Attribut<&STMargesTwips::entete, kTwips>("w:header"),  Attribut<&STMargesTwips::piedDePage, kTwips>("w:footer"),
    Attribut<&STMargesTwips::reliure, kTwips>("w:gutter"),
};
constexpr STAttribut kAttributsPgMar[] = {Groupe<&CElementW_pgMar::twips>(kAttributsMarges)};

constexpr auto kPlans = Vocabulaire(CElementW_pgBorders::EPlan::Devant, {"front", "back"});
constexpr auto kOrigines = Vocabulaire(CElementW_pgBorders::EOrigine::Page, {"page", "text"});
constexpr auto kPages = Vocabulaire(CElementW_pgBorders::EPages::Toutes, {"allPages", "firstPage", "notFirstPage"});

constexpr STAttribut kAttributsPgBorders[] = {
    Attribut<&CElementW_pgBorders::plan, kPlans>("w:zOrder"),
    Attribut<&CElementW_pgBorders::origine, kOrigines>("w:offsetFrom"),
    Attribut<&CElementW_pgBorders::pages, kPages>("w:display"),
};

// The sides stand in the order that the format's schema sets: top, left, bottom, right. Each entry
// ties a field to its ECoteBordure, and the two must name the same side.
constexpr STEnfant kEnfantsPgBorders[] = {
    Emplacement<&CElementW_pgBorders::haut, ECoteBordure::Haut>("w:top"),
    Emplacement<&CElementW_pgBorders::gauche, ECoteBordure::Gauche>("w:left"),
    Emplacement<&CElementW_pgBorders::bas, ECoteBordure::Bas>("w:bottom"),
    Emplacement<&CElementW_pgBorders::droite, ECoteBordure::Droite>("w:right"),
};

// The start has no SaufSi(0), unlike the chapter style, because numbering from 0 is a valid choice
// and must not be lost when the section is written. An empty format or chapter separator is left
// out.
constexpr STAttribut kAttributsPgNumType[] = {
    Attribut<&CElementW_pgNumType::debut>("w:start"),
    Attribut<&CElementW_pgNumType::format>("w:fmt").SiNonVide(),
    Attribut<&CElementW_pgNumType::separateurChapitre>("w:chapSep").SiNonVide(),
    Attribut<&CElementW_pgNumType::styleChapitre>("w:chapStyle").SaufSi(0),
};

// "default" stands for Aucune, the value that `w:type` is not written for.
constexpr auto kGenresGrille =
    Vocabulaire(CElementW_docGrid::EGenre::Aucune, {"default", "lines", "linesAndChars", "snapToChars"});

// A pitch or a character space of 0 is left out, so the file does not tell a 0 that was given from
// one that was never set.
constexpr STAttribut kAttributsDocGrid[] = {
    Attribut<&CElementW_docGrid::genre, kGenresGrille>("w:type").SaufSi(CElementW_docGrid::EGenre::Aucune),
    Attribut<&CElementW_docGrid::pasLignes>("w:linePitch").SaufSi(0),
    Attribut<&CElementW_docGrid::pasCaracteres>("w:charSpace").SaufSi(0),
};

constexpr STAttribut kAttributsTitlePg[] = {Attribut<&CElementW_titlePg::valeur>("w:val")};

}  // namespace

const STSchema CElementW_pgSz::kSchema{.attributs = kAttributsPgSz};
const STSchema CElementW_pgMar::kSchema{.attributs = kAttributsPgMar};
// Alone among the elements here, this one turns away unknown children and unknown attributes. Its
// borders sit in named fields and not in a list, so the branches of an alternate content are kept,
// where CElementW_tabs unfolds them among its stops.
const STSchema CElementW_pgBorders::kSchema{.attributs = kAttributsPgBorders,
                                            .enfants = kEnfantsPgBorders,
                                            .bRejetteInconnus = true,
                                            .bRejetteAttributsInconnus = true,
                                            .bGardeBranches = true};
const STSchema CElementW_pgNumType::kSchema{.attributs = kAttributsPgNumType};
const STSchema CElementW_docGrid::kSchema{.attributs = kAttributsDocGrid};
const STSchema CElementW_titlePg::kSchema{.attributs = kAttributsTitlePg};

// Sets the two sizes, in twips like the fields, and leaves the orientation and the paper code as
// they were.
void CElementW_pgSz::vCreeContenuParDefaut() {
    largeur = kLargeurA4;
    hauteur = kHauteurA4;
}

// Replaces the whole structure, so the header, footer and gutter distances are reset along with
// the four margins.
void CElementW_pgMar::vCreeContenuParDefaut() {
    twips = kParDefaut;
}

// Gives the pitch alone and does not touch the kind of grid: a pitch is written whether or not
// `w:type` is.
void CElementW_docGrid::vCreeContenuParDefaut() {
    pasLignes = kPasLignes;
}

}  // namespace zo
