// bindings/frame/used_types.h: the types that members and overloads name, by their place in the descriptor's list.
#pragma once

#include <array>

#include "abi/type_words.h"

namespace zo {

/// Three types stand in the list twice; the second entries end in `Bis`.
enum class ETypeUtilise : uint16_t {
    RendezVous = 0x01,
    EvenementTimeline = 0x02,
    DocParagraphe = 0x03,
    DocFragment = 0x04,
    Document = 0x05,
    DocElement = 0x06,
    DocParagrapheBis = 0x07,
    DocTableDesMatieres = 0x08,
    Image = 0x09,
    Diagramme = 0x0A,
    DiagBibliotheque = 0x0B,
    DiagForme = 0x0C,
    DiagGroupe = 0x0D,
    Repetition = 0x0E,
    Calendrier = 0x0F,
    Rappel = 0x10,
    Ressource = 0x11,
    TcdEntetePosition = 0x12,
    GeoPosition = 0x13,
    DocMiseEnForme = 0x14,
    DocSection = 0x15,
    DocTheme = 0x16,
    DocPropriete = 0x17,
    Couleur = 0x18,
    DocNumerotation = 0x19,
    DocStyle = 0x1A,
    DocMiseEnPage = 0x1B,
    DocParagrapheNumerotation = 0x1C,
    DocTableau = 0x1D,
    DocCellule = 0x1E,
    DocElementTexte = 0x1F,
    DocElementImage = 0x20,
    DocElementFormule = 0x21,
    DocElementLien = 0x22,
    DocElementZoneDeTexte = 0x23,
    Cadre = 0x24,
    Fond = 0x25,
    DocTabulation = 0x26,
    DocSectionEntete = 0x27,
    DocFormatMulticolonne = 0x28,
    DocNiveauNumerotation = 0x29,
    DocLigne = 0x2A,
    DocColonne = 0x2B,
    DocEntetePiedDePage = 0x2C,
    Trait = 0x2D,
    DocFormatColonne = 0x2E,
    CouleurBis = 0x2F,
    Jeton = 0x30,
    TableauToastBouton = 0x31,
    BoutonToast = 0x32,
    TableauGeoPosition = 0x33,
    GeoPositionBis = 0x34,
    DiagFond = 0x35,
    DiagBordure = 0x36,
    DiagTexte = 0x37,
    CollectionDiagPointDAttache = 0x38,
    DiagActionAutorisee = 0x39,
    DiagMiseEnPage = 0x3A,
    DiagPoint = 0x3B,
    DiagLien = 0x3C,
    DiagExtremite = 0x3D,
    CollectionDiagPointDePassage = 0x3E,
    DiagPointDAttache = 0x3F,
    DiagPointDePassage = 0x40,
};

inline constexpr std::array<const char*, 64> gtabTypesUtilises{
    "+:070:0:MODEL:RendezVous",
    "+:070:4:MODEL:EvénementTimeline",
    "+:070:13:MODEL:docParagraphe",
    "+:070:14:MODEL:docFragment",
    "+:070:12:MODEL:Document",
    "+:070:15:MODEL:docElément",
    "+:070:13:MODEL:docParagraphe",
    "+:070:44:MODEL:docTableDesMatières",
    "+:061:0:PNT:Image",
    "+:070:51:MODEL:Diagramme",
    "+:070:60:MODEL:diagBibliothèque",
    "+:070:50:MODEL:diagForme",
    "+:070:53:MODEL:diagGroupe",
    "+:070:1:MODEL:Répétition",
    "+:070:5:MODEL:Calendrier",
    "+:070:6:MODEL:Rappel",
    "+:070:3:MODEL:Ressource",
    "+:070:7:MODEL:tcdEntêtePosition",
    "+:010:13:COM:géoPosition",
    "+:070:16:MODEL:docMiseEnForme",
    "+:070:20:MODEL:docSection",
    "+:070:26:MODEL:docTheme",
    "+:070:32:MODEL:docPropriété",
    "+:061:1:PNT:Couleur",
    "+:070:23:MODEL:docNumérotation",
    "+:070:25:MODEL:docStyle",
    "+:070:19:MODEL:docMiseEnPage",
    "+:070:22:MODEL:docParagrapheNumérotation",
    "+:070:27:MODEL:docTableau",
    "+:070:30:MODEL:docCellule",
    "+:070:17:MODEL:docElémentTexte",
    "+:070:21:MODEL:docElémentImage",
    "+:070:31:MODEL:docElémentFormule",
    "+:070:33:MODEL:docElémentLien",
    "+:070:36:MODEL:docElémentZoneDeTexte",
    "+:000:0:VM:Cadre",
    "+:061:8:PNT:Fond",
    "+:070:18:MODEL:docTabulation",
    "+:070:34:MODEL:__docSectionEntete",
    "+:070:38:MODEL:docFormatMulticolonne",
    "+:070:24:MODEL:docNiveauNumérotation",
    "+:070:28:MODEL:docLigne",
    "+:070:29:MODEL:docColonne",
    "+:070:35:MODEL:docEntêtePiedDePage",
    "+:061:5:PNT:Trait",
    "+:070:37:MODEL:docFormatColonne",
    "+:061:1:PNT:Couleur",
    "+:070:39:MODEL:Jeton",
    "+:070:43:MODEL:_TableauToastBouton",
    "+:070:42:MODEL:_BoutonToast",
    "[:1:0034006F:Tableau (IQKTableau) de géoPosition",
    "+:010:13:COM:géoPosition",
    "+:070:58:MODEL:diagFond",
    "+:070:59:MODEL:diagBordure",
    "+:070:63:MODEL:diagTexte",
    "+:070:68:MODEL:CollectionDiagPointDAttache",
    "+:070:72:MODEL:diagActionAutorisée",
    "+:070:71:MODEL:diagMiseEnPage",
    "+:070:56:MODEL:diagPoint",
    "+:070:66:MODEL:diagLien",
    "+:070:67:MODEL:diagExtrémité",
    "+:070:70:MODEL:CollectionDiagPointDePassage",
    "+:070:65:MODEL:diagPointDAttache",
    "+:070:69:MODEL:diagPointDePassage",
};

namespace mot {

constexpr MotType Objet(ETypeUtilise type) {
    return Qualifie(kObjet, static_cast<uint32_t>(type));
}

constexpr MotType ObjetValeur(ETypeUtilise type) {
    return Qualifie(kObjetValeur, static_cast<uint32_t>(type));
}

constexpr MotType Tableau(ETypeUtilise type) {
    return Qualifie(kTableau, static_cast<uint32_t>(type));
}

}  // namespace mot
}  // namespace zo
