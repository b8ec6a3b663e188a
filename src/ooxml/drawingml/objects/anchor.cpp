// ooxml/drawingml/objects/anchor.cpp: the tables of a drawing object, and its operations that reach its children.
#include "ooxml/drawingml/objects/anchor.h"

#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/drawingml/objects/group.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

using Objet = CElementWp_anchor;

/// For an attribute or a child that a drawing in line does not write.
constexpr auto SiFlottant(auto ligne) {
    return ligne.template Si<&Objet::bEstFlottant>();
}

constexpr STAttribut kAttributsObjet[] = {
    Attribut<&Objet::distanceHaut>("distT").SaufSi(0),
    Attribut<&Objet::distanceBas>("distB").SaufSi(0),
    Attribut<&Objet::distanceGauche>("distL").SaufSi(0),
    Attribut<&Objet::distanceDroite>("distR").SaufSi(0),
    SiFlottant(Attribut<&Objet::bPositionSimple>("simplePos")),
    SiFlottant(Attribut<&Objet::ordreZ>("relativeHeight")),
    SiFlottant(Attribut<&Objet::bDerriere>("behindDoc")),
    SiFlottant(Attribut<&Objet::bVerrouille>("locked")),
    SiFlottant(Attribut<&Objet::bDansLaCellule>("layoutInCell")),
    SiFlottant(Attribut<&Objet::bMasque>("hidden")),
    SiFlottant(Attribut<&Objet::bChevauchementPermis>("allowOverlap")),
};

constexpr STEnfant kEnfantsObjet[] = {
    SiFlottant(Emplacement<&Objet::positionSimple>("wp:simplePos")),
    SiFlottant(Emplacement<&Objet::positionH>("wp:positionH")),
    SiFlottant(Emplacement<&Objet::positionV>("wp:positionV")),
    Emplacement<&Objet::etendue>("wp:extent"),
    Emplacement<&Objet::margesEffet>("wp:effectExtent"),
    Choix<&Objet::habillage>(kHabillages),
    Emplacement<&Objet::identite>("wp:docPr"),
    Emplacement<&Objet::proprietesCadre>("wp:cNvGraphicFramePr"),
    Emplacement<&Objet::graphique>("a:graphic"),
};

constexpr STEnfant kEnfantsDessin[] = {
    Emplacement<&CElementW_drawing::objet>("wp:inline"),
    Emplacement<&CElementW_drawing::objet>("wp:anchor").Alias(),
};

}  // namespace

const STSchema CElementWp_anchor::kSchema{
    .attributs = kAttributsObjet, .enfants = kEnfantsObjet, .bGardeBranches = true};

void CElementWp_anchor::vCreeContenuParDefaut() {
    DeclareSonEspaceNoms(*this);
    Assure(etendue);
    Assure(margesEffet);
    AssureAvecContenu(*this, identite);
    Assure(proprietesCadre);
    AssureAvecContenu(*this, graphique);
}

void CElementWp_anchor::vApresLecture() {
    if (!m_luFlottant) return;
    if (*m_luFlottant && !habillage) {
        pclPlace(habillage, pclCreeHabillage(bDerriere ? EModeHabillage::DerriereTexte : EModeHabillage::DevantTexte));
    } else if (!*m_luFlottant && habillage) {
        pclPlace(habillage, nullptr);
    }
}

EVisite CElementWp_anchor::vnVisiteModele2(IVisiteurDocument& visiteur) {
    if (const EVisite reponse = visiteur.nImage(*this); reponse != EVisite::Entre) return reponse;
    return graphique ? graphique->vnVisiteModele2(visiteur) : EVisite::Continue;
}

void CElementWp_anchor::VisiteGraphique(IVisiteurGraphique& visiteur) {
    if (graphique) graphique->vnVisiteModele1(visiteur);
}

std::string_view CElementWp_anchor::sGetDescription() const {
    // Kept as the file gave it: only the search reads it.
    std::string_view description;
    if (identite) {
        identite->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
            if (attribut.nom == STNom("descr")) description = attribut.valeur;
        });
    }
    return description;
}

void CElementWp_anchor::RenouvelleIdentifiant() {
    if (identite) identite->RenouvelleIdentifiant();
}

CElementA_graphicData& CElementWp_anchor::AssureDonnees() {
    CElementA_graphic& contenu = AssureAvecContenu(*this, graphique);
    return AssureAvecContenu(contenu, contenu.donnees);
}

void CElementWp_anchor::AjouteFormeTexte() {
    CElementA_graphicData& donnees = AssureDonnees();
    auto& forme = AjouteAvecContenu<CElementWps_wsp>(donnees);
    donnees.SetGenre(EEspaceNoms::Wps);
    AssureAvecContenu(forme, forme.zoneTexte);
}

bool CElementWp_anchor::bSetImage(const CValeurVM& image) {
    AssureDonnees().DefinitImageGraphique(image);
    return true;
}

int32_t CElementWp_anchor::nGetLargeur() const {
    return etendue ? nEmuVersMicrons(etendue->cx) : 0;
}

int32_t CElementWp_anchor::nGetHauteur() const {
    return etendue ? nEmuVersMicrons(etendue->cy) : 0;
}

int32_t CElementWp_anchor::nMargeEffet(int64_t CElementWp_effectExtent::*cote) const {
    return margesEffet ? nEmuVersMicrons(*margesEffet.*cote) : 0;
}

void CElementWp_anchor::SetDimension(int64_t CEtendueEmu::*dimension, int32_t valeur) {
    CElementWp_extent& taille = Assure(etendue);
    taille.*dimension = nMicronsVersEmu(valeur);
    if (!graphique || !graphique->donnees) return;
    // A transform that had no extent takes the drawing's whole size: one of 0 across the other way would be drawn so.
    const auto suit = [&](CElementA_xfrm& place) {
        if (place.etendue) {
            place.etendue.get()->*dimension = taille.*dimension;
            return;
        }
        CElementA_ext& nouvelle = place.Assure(place.etendue);
        nouvelle.cx = taille.cx;
        nouvelle.cy = taille.cy;
    };
    const auto ajuste = [&](auto* contenu) {
        if (contenu) suit(AssureAvecContenu(*contenu, contenu->proprietes).Assure(contenu->proprietes->transformation));
    };
    ajuste(graphique->donnees->pclChercheEnfant<CElementPic_pic>());
    ajuste(graphique->donnees->pclChercheEnfant<CElementWps_wsp>());
    // A group's extent follows, and its members' space stays: they are drawn stretched to it. One without a transform
    // has no extent of its own; a canvas never has one.
    const auto* groupe = graphique->donnees->pclChercheEnfant<CElementWpg_wgp>();
    if (CElementA_xfrm* place = groupe && groupe->proprietes ? groupe->proprietes->transformation.get() : nullptr)
        suit(*place);
}

EModeHabillage CElementWp_anchor::nGetModeHabillage() const {
    using enum EModeHabillage;
    if (!habillage) return EnLigne;
    switch (habillage->nGetTypeElement()) {
        case ETypeElement::Wp_wrapSquare: return Carre;
        case ETypeElement::Wp_wrapTight: return Rapproche;
        case ETypeElement::Wp_wrapThrough: return AuTravers;
        case ETypeElement::Wp_wrapTopAndBottom: return HautEtBas;
        default: return bDerriere ? DerriereTexte : DevantTexte;
    }
}

void CElementWp_anchor::SetModeHabillage(EModeHabillage mode) {
    using enum EModeHabillage;
    if (mode == nGetModeHabillage()) return;
    pclPlace(habillage, pclCreeHabillage(mode));
    if (mode == EnLigne) return;
    if (mode == DerriereTexte || mode == DevantTexte) bDerriere = mode == DerriereTexte;
    Assure(positionSimple);
    // Also completes a position that was read without its alignment.
    Assure(positionH).vCreeContenuParDefaut();
    Assure(positionV).vCreeContenuParDefaut();
}

void CElementWp_anchor::SetReferenceH(EReferenceH reference) {
    AssureAvecContenu(*this, positionH).reference = reference;
}

void CElementWp_anchor::SetReferenceV(EReferenceV reference) {
    AssureAvecContenu(*this, positionV).reference = reference;
}

const STSchema CElementW_drawing::kSchema{.enfants = kEnfantsDessin};

void CElementW_drawing::vCreeContenuParDefaut() {
    AssureAvecContenu(*this, objet);
}

ElementPossede CElementW_drawing::pclCreeEnfant(const STNomLu& nom) {
    ElementPossede enfant = CElementDecrit::pclCreeEnfant(nom);
    if (auto* ancre = enfant ? enfant->pclEn<CElementWp_anchor>() : nullptr) ancre->NoteLu(nom == STNom("wp:anchor"));
    return enfant;
}

EVisite CElementW_drawing::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return objet ? objet->vnVisiteModele2(visiteur) : EVisite::Continue;
}

}  // namespace zo
