// abi/model_types.h: the language types of this module, and the descriptors that name them and the foreign ones.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zo {

// Gives the language types their numbers: the family below and an enumerator's position fill the
// two numeric fields of a descriptor. Types of other families have no enumerator here and are
// written out as whole descriptors.
inline constexpr uint32_t kFamilleModele = 70;
inline constexpr char16_t kNomComposant[] = u"ZO270DIR";

/// A type's number is the one in its descriptor: `Document` is "+:070:12:MODEL:Document".
enum class ETypeModele : uint8_t {
    // No enumerator has an explicit value, so counting starts at 0 here and order alone sets the
    // numbers. Inserting, removing or moving one renumbers those after it and changes their
    // descriptors; a new type belongs at the end.
    RendezVous,
    Repetition,
    PlanningRessources,
    Ressource,
    EvenementTimeline,
    Calendrier,
    Rappel,
    TcdEntetePosition,
    TcdPosition,
    TacheGantt,
    LienGantt,
    Marqueur,
    Document,
    DocParagraphe,
    DocFragment,
    DocElement,
    DocMiseEnForme,
    DocElementTexte,
    DocTabulation,
    DocMiseEnPage,
    DocSection,
    DocElementImage,
    DocParagrapheNumerotation,
    DocNumerotation,
    DocNiveauNumerotation,
    DocStyle,
    DocTheme,
    DocTableau,
    DocLigne,
    DocColonne,
    DocCellule,
    DocElementFormule,
    DocPropriete,
    DocElementLien,
    DocSectionEntete,
    DocEntetePiedDePage,
    DocElementZoneDeTexte,
    DocFormatColonne,
    DocFormatMulticolonne,
    Jeton,
    CollectionJeton,
    Toast,
    BoutonToast,
    TableauToastBouton,
    // Number 44, apart from the other `Doc` types, which run from 12 to 38: a range test on those
    // would miss it.
    DocTableDesMatieres,
    CartePolygone,
    CartePolyligne,
    CarteCercle,
    CarteImage,
    MarqueurImage,
    DiagForme,
    Diagramme,
    DiagRectangle,
    DiagGroupe,
    DiagOvale,
    DiagPolygone,
    DiagPoint,
    DiagSelection,
    DiagFond,
    DiagBordure,
    DiagBibliotheque,
    DiagCollectionBibliotheque,
    DiagChemin,
    DiagTexte,
    DiagImage,
    DiagPointDAttache,
    DiagLien,
    DiagExtremite,
    CollectionDiagPointDAttache,
    DiagPointDePassage,
    CollectionDiagPointDePassage,
    DiagMiseEnPage,
    DiagActionAutorisee,
};
// Written by hand: the last enumerator is 72, so 73 with zero. Raise it with each type added.
inline constexpr size_t kNbTypesModele = 73;

// Types of other components.
inline constexpr char16_t kDescripteurCadre[] = u"+:000:0:VM:Cadre";
inline constexpr char16_t kDescripteurGeoPosition[] = u"+:010:13:COM:géoPosition";
// The family is padded to three digits, the type number is not.
inline constexpr char16_t kDescripteurImage[] = u"+:061:0:PNT:Image";
inline constexpr char16_t kDescripteurCouleur[] = u"+:061:1:PNT:Couleur";
inline constexpr char16_t kDescripteurTrait[] = u"+:061:5:PNT:Trait";
inline constexpr char16_t kDescripteurCoin[] = u"+:061:6:PNT:Coin";
inline constexpr char16_t kDescripteurFond[] = u"+:061:8:PNT:Fond";

}  // namespace zo
