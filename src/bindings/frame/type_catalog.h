// bindings/frame/type_catalog.h: what identifies each of the module's types to the host.
#pragma once

#include <array>

#include "abi/model_types.h"

namespace zo {

struct STIdentiteType {
    uint32_t id;  ///< Its method links, properties and enumerators take the ids that follow, in that order.
    const char* descripteur;
    uint64_t drapeaux;
    const char* base = nullptr;
};

inline constexpr char kDescripteurForme[] = "+:070:50:MODEL:diagForme";
/// One past the id of the last type's last member.
inline constexpr uint32_t kFinIdsMembres = 877;

/// In the order of `ETypeModele`.
inline constexpr std::array<STIdentiteType, kNbTypesModele> kCatalogueTypes{{
    {299, "+:070:0:MODEL:RendezVous", 0x8041000000},
    {323, "+:070:1:MODEL:Répétition", 0x8049200010},
    {334, "+:070:2:MODEL:PlanningRessources", 0x48081CB200081},
    {336, "+:070:3:MODEL:Ressource", 0x8049200081},
    {349, "+:070:4:MODEL:EvénementTimeline", 0x48081CB200000},
    {365, "+:070:5:MODEL:Calendrier", 0x806920649C},
    {371, "+:070:6:MODEL:Rappel", 0x806920649C},
    {374, "+:070:7:MODEL:tcdEntêtePosition", 0x48081EB200019},
    {377, "+:070:8:MODEL:tcdPosition", 0x48081EB200018},
    {380, "+:070:9:MODEL:TâcheGantt", 0x48081EB206498},
    {396, "+:070:10:MODEL:LienGantt", 0x48081EB206498},
    {400, "+:070:11:MODEL:Marqueur", 0x8041000080},
    {415, "+:070:12:MODEL:Document", 0x48081EB200010},
    {450, "+:070:13:MODEL:docParagraphe", 0x48081EB200010},
    {465, "+:070:14:MODEL:docFragment", 0x48081EB200010},
    {486, "+:070:15:MODEL:docElément", 0x48081EB200010},
    {499, "+:070:16:MODEL:docMiseEnForme", 0x48081EB200011},
    {510, "+:070:17:MODEL:docElémentTexte", 0x48081EB200011},
    {514, "+:070:18:MODEL:docTabulation", 0x48081EB200010},
    {518, "+:070:19:MODEL:docMiseEnPage", 0x48081EB200011},
    {535, "+:070:20:MODEL:docSection", 0x48081EB200010},
    {551, "+:070:21:MODEL:docElémentImage", 0x48081EB200011},
    {560, "+:070:22:MODEL:docParagrapheNumérotation", 0x48081EB200011},
    {563, "+:070:23:MODEL:docNumérotation", 0x48081EB200010},
    {568, "+:070:24:MODEL:docNiveauNumérotation", 0x48081EB200010},
    {579, "+:070:25:MODEL:docStyle", 0x48081EB200019},
    {593, "+:070:26:MODEL:docTheme", 0x48081EB200019},
    {594, "+:070:27:MODEL:docTableau", 0x48081EB200011},
    {598, "+:070:28:MODEL:docLigne", 0x48081EB200011},
    {602, "+:070:29:MODEL:docColonne", 0x48081EB200011},
    {605, "+:070:30:MODEL:docCellule", 0x48081EB200011},
    {613, "+:070:31:MODEL:docElémentFormule", 0x48081EB200011},
    {617, "+:070:32:MODEL:docPropriété", 0x48081EB200011},
    {631, "+:070:33:MODEL:docElémentLien", 0x48081EB200011},
    {636, "+:070:34:MODEL:__docSectionEntete", 0x48081EB200011},
    {643, "+:070:35:MODEL:docEntêtePiedDePage", 0x48081EB200010},
    {645, "+:070:36:MODEL:docElémentZoneDeTexte", 0x48081EB200010},
    {660, "+:070:37:MODEL:docFormatColonne", 0x48081EB200011},
    {663, "+:070:38:MODEL:docFormatMulticolonne", 0x48081EB200011},
    {669, "+:070:39:MODEL:Jeton", 0x8041000000},
    {676, "+:070:40:MODEL:CollectionJeton", 0x8049200001},
    {678, "+:070:41:MODEL:Toast", 0x4808069206498},
    {690, "+:070:42:MODEL:_BoutonToast", 0x4808069206499},
    {693, "+:070:43:MODEL:_TableauToastBouton", 0x48081E9206499},
    {696, "+:070:44:MODEL:docTableDesMatières", 0x48081EB200010},
    {699, "+:070:45:MODEL:CartePolygone", 0x4808069200080},
    {710, "+:070:46:MODEL:CartePolyligne", 0x4808069200080},
    {720, "+:070:47:MODEL:CarteCercle", 0x4808069200080},
    {731, "+:070:48:MODEL:CarteImage", 0x4808069200080},
    {743, "+:070:49:MODEL:MarqueurImage", 0x8049200080},
    {749, kDescripteurForme, 0x48081EB200090},
    {766, "+:070:51:MODEL:Diagramme", 0x48081EB200090},
    {781, "+:070:52:MODEL:diagRectangle", 0x48081EB200090, kDescripteurForme},
    {783, "+:070:53:MODEL:diagGroupe", 0x48081EB200090, kDescripteurForme},
    {785, "+:070:54:MODEL:diagOvale", 0x48081EB200090, kDescripteurForme},
    {786, "+:070:55:MODEL:diagPolygone", 0x48081EB200090, kDescripteurForme},
    {789, "+:070:56:MODEL:diagPoint", 0x48081EB200090},
    {794, "+:070:57:MODEL:diagSélection", 0x48081EB200090},
    {811, "+:070:58:MODEL:diagFond", 0x48081EB200091},
    {813, "+:070:59:MODEL:diagBordure", 0x48081EB200091},
    {817, "+:070:60:MODEL:diagBibliothèque", 0x48081EB200090},
    {821, "+:070:61:MODEL:diagCollectionBibliothèque", 0x48081EB200011},
    {823, "+:070:62:MODEL:diagChemin", 0x48081EB200090, kDescripteurForme},
    {824, "+:070:63:MODEL:diagTexte", 0x48081EB200090},
    {833, "+:070:64:MODEL:diagImage", 0x48081EB200090, kDescripteurForme},
    {835, "+:070:65:MODEL:diagPointDAttache", 0x48081EB200090},
    {841, "+:070:66:MODEL:diagLien", 0x48081EB200090, kDescripteurForme},
    {846, "+:070:67:MODEL:diagExtrémité", 0x48081EB200090},
    {852, "+:070:68:MODEL:CollectionDiagPointDAttache", 0x48081EB200019},
    {854, "+:070:69:MODEL:diagPointDePassage", 0x48081EB200090},
    {858, "+:070:70:MODEL:CollectionDiagPointDePassage", 0x48081EB200091, kDescripteurForme},
    {860, "+:070:71:MODEL:diagMiseEnPage", 0x48081EB200010},
    {863, "+:070:72:MODEL:diagActionAutorisée", 0x48081EB200810},
}};

constexpr const STIdentiteType& IdentiteType(ETypeModele type) {
    return kCatalogueTypes[static_cast<size_t>(type)];
}

}  // namespace zo
