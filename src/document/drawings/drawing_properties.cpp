// document/drawings/drawing_properties.cpp: what each property reads and writes, and how a write is undone.
#include "document/drawings/drawing_properties.h"

#include "document/undo/preserved_field.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/wordml/editing/journal.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using enum EProprieteObjet;

// The size and the place.

struct STProprietePlacement {
    EProprieteObjet propriete;
    int32_t (*lit)(const IObjetDessin&);
    void (*ecrit)(IObjetDessin&, int32_t);
};

constexpr STProprietePlacement kPlacement[] = {
    {Largeur, [](const IObjetDessin& o) { return o.nGetLargeur(); },
     [](IObjetDessin& o, int32_t n) { o.SetLargeur(n); }},
    {Hauteur, [](const IObjetDessin& o) { return o.nGetHauteur(); },
     [](IObjetDessin& o, int32_t n) { o.SetHauteur(n); }},
    {DecalageH, [](const IObjetDessin& o) { return o.nGetDecalageH(); },
     [](IObjetDessin& o, int32_t n) {
         o.SetAlignementH(EAlignementH::Absolu);
         o.SetDecalageH(n);
     }},
    {DecalageV, [](const IObjetDessin& o) { return o.nGetDecalageV(); },
     [](IObjetDessin& o, int32_t n) {
         o.SetAlignementV(EAlignementV::Absolu);
         o.SetDecalageV(n);
     }},
    {Habillage, [](const IObjetDessin& o) { return static_cast<int32_t>(o.nGetModeHabillage()); },
     [](IObjetDessin& o, int32_t n) { o.SetModeHabillage(static_cast<EModeHabillage>(n)); }},
    {OrdrePile, [](const IObjetDessin& o) { return static_cast<int32_t>(o.nGetOrdreZ()); },
     [](IObjetDessin& o, int32_t n) { o.SetOrdreZ(n); }},
};

const STProprietePlacement* pclPlacement(EProprieteObjet propriete) {
    const auto* ligne = std::ranges::find(kPlacement, propriete, &STProprietePlacement::propriete);
    return ligne == std::end(kPlacement) ? nullptr : ligne;
}

void PreservePlacement(CJournalEdition& journal, CElementWp_anchor& ancre) {
    using Ancre = CElementWp_anchor;
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::etendue));
    // The setters also reach the picture or the shape.
    journal.Ajoute(ancre, [largeur = ancre.nGetLargeur(), hauteur = ancre.nGetHauteur()](Ancre& meme) {
        if (meme.nGetLargeur() != largeur) meme.SetLargeur(largeur);
        if (meme.nGetHauteur() != hauteur) meme.SetHauteur(hauteur);
    });
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::positionSimple));
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::positionH));
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::positionV));
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::habillage));
    journal.Ajoute(pclPreserveValeur(ancre, &Ancre::bDerriere));
    journal.Ajoute(pclPreserveValeur(ancre, &Ancre::ordreZ));
}

/// Keeps one field of a shape's child, or the absence of that child.
template <class Enfant, class Valeur>
void PreserveEnfantVML(CJournalEdition& journal, CFormeVML& forme, Valeur Enfant::*champ) {
    if (auto* enfant = forme.pclChercheEnfant<Enfant>()) return journal.Ajoute(pclPreserveValeur(*enfant, champ));
    journal.Ajoute(forme, [](CFormeVML& meme) { meme.pclRetireEnfantParType(Enfant::kType); });
}

void PreservePlacement(CJournalEdition& journal, CFormeVML& forme) {
    journal.Ajoute(pclPreserveValeur(forme, &CFormeVML::style));
    PreserveEnfantVML(journal, forme, &CElementW10_wrap::mode);
}

// The picture.

/// False for a drawing that holds something else.
bool bPreserveImage(CJournalEdition& journal, CElementWp_anchor& ancre) {
    CElementA_graphicData* donnees = ancre.graphique ? ancre.graphique->donnees.get() : nullptr;
    if (auto* image = donnees ? donnees->pclChercheEnfant<CElementPic_pic>() : nullptr) {
        journal.Ajoute(pclPreserveChamp(*image, &CElementPic_pic::remplissage));
        journal.Ajoute(pclPreserveChamp(*image, &CElementPic_pic::proprietes));
        return true;
    }
    if (donnees && !donnees->Enfants().empty()) return false;
    journal.Ajoute(pclPreserveChamp(ancre, &CElementWp_anchor::graphique));
    return true;
}

size_t nNombreRelations(const CPartieOOXML* partie) {
    return partie && partie->pclGetRelations() ? partie->pclGetRelations()->nGetNombreEnfants() : 0;
}

/// Undo leads back to the former relationship, since not every picture can be embedded again, and drops the new one.
Ref<IRestauration> pclEcritImage(IObjetDessin& objet, const CValeurVM& image) {
    if (image.bEstVide() || (bEstImageEnMemoire(image) && ChargeImageBlip(image).extension.empty())) return nullptr;
    CElementOOXML& element = *objet.pclGetElement();
    CJournalEdition journal;
    if (auto* forme = element.pclEn<CFormeVML>()) {
        PreserveEnfantVML(journal, *forme, &CElementV_imagedata::idRelation);
    } else if (!bPreserveImage(journal, *element.pclEn<CElementWp_anchor>())) {
        return nullptr;
    }

    const CPartieOOXML* partie = element.pclGetPartieEnglobante();
    const size_t nRelations = nNombreRelations(partie);
    objet.bSetImage(image);
    if (nNombreRelations(partie) > nRelations)
        journal.Ajoute(partie->pclGetRelations()->Enfant(nRelations),
                       [](CElementOOXML& relation) { relation.pclDetache(); });
    return journal.pclRestauration();
}

// The single shape.

bool bEstEntre(EProprieteObjet propriete, EProprieteObjet premiere, EProprieteObjet derniere) {
    return propriete >= premiere && propriete <= derniere;
}

/// Null unless the property is a shape's, and the object is one shape that is drawn.
IFormeTexte* piFormePour(IObjetDessin& objet, EProprieteObjet propriete) {
    IFormeTexte* forme = bEstEntre(propriete, Forme, MargeHaute) ? CDescriptionImage(objet).piGetFormeSeule() : nullptr;
    return forme && forme->piGetFormeDessin() ? forme : nullptr;
}

size_t nRangDepuis(EProprieteObjet premiere, EProprieteObjet propriete) {
    return static_cast<size_t>(propriete) - static_cast<size_t>(premiere);
}

constexpr uint8_t STCouleurRVBA::*kOctets[] = {&STCouleurRVBA::rouge, &STCouleurRVBA::vert, &STCouleurRVBA::bleu,
                                               &STCouleurRVBA::alpha};
constexpr EMargeTexte kMarges[] = {EMargeTexte::Droite, EMargeTexte::Gauche, EMargeTexte::Bas, EMargeTexte::Haut};

STCouleurRVBA AvecOctet(STCouleurRVBA couleur, size_t rang, int32_t valeur) {
    // A shape without a fill or a line reads as transparent; giving it a component makes it visible.
    if (couleur.alpha == 0 && kOctets[rang] != &STCouleurRVBA::alpha) couleur.alpha = kOpaque;
    couleur.*kOctets[rang] = static_cast<uint8_t>(valeur);
    return couleur;
}

int32_t nLitEntierForme(IFormeTexte& forme, EProprieteObjet propriete) {
    const IFormeDessin& dessin = *forme.piGetFormeDessin();
    if (propriete <= FondAlpha) return dessin.GetCouleurFond().*kOctets[nRangDepuis(FondRouge, propriete)];
    if (propriete <= TraitAlpha) return dessin.GetCouleurTrait().*kOctets[nRangDepuis(TraitRouge, propriete)];
    if (propriete == EpaisseurTrait) return dessin.nGetEpaisseurTrait();
    return forme.nGetMarge(kMarges[nRangDepuis(MargeDroite, propriete)]);
}

Ref<IRestauration> pclEcritEntierForme(IFormeTexte& forme, EProprieteObjet propriete, int32_t valeur) {
    IFormeDessin& dessin = *forme.piGetFormeDessin();
    if (propriete == FondAlpha && valeur == 0) return dessin.SupprimeFond();
    if (propriete <= FondAlpha)
        return dessin.SetCouleurFond(AvecOctet(dessin.GetCouleurFond(), nRangDepuis(FondRouge, propriete), valeur));
    if (propriete <= TraitAlpha)
        return dessin.SetCouleurTrait(AvecOctet(dessin.GetCouleurTrait(), nRangDepuis(TraitRouge, propriete), valeur));
    if (propriete == EpaisseurTrait) return dessin.SetEpaisseurTrait(valeur);
    return forme.SetMarge(kMarges[nRangDepuis(MargeDroite, propriete)], valeur);
}

// The name.

CElementWp_docPr* pclIdentite(IObjetDessin& objet) {
    auto* ancre = objet.pclGetElement()->pclEn<CElementWp_anchor>();
    return ancre ? ancre->identite.get() : nullptr;
}

Ref<IRestauration> pclEcritNom(IObjetDessin& objet, const CValeurVM& nom) {
    CElementWp_docPr* identite = pclIdentite(objet);
    if (!identite) return nullptr;
    CIdentiteDessin& champs = *identite;
    Ref<IRestauration> restauration =
        CreeRestauration(*identite, [ancien = champs.nom](CElementWp_docPr& meme) { meme.nom = ancien; });
    champs.nom = sVersUTF8(nom.sEnChaine().Vue());
    return restauration;
}

}  // namespace

Ref<IRestauration> pclPreservePlacement(IObjetDessin& objet) {
    CJournalEdition journal;
    if (auto* ancre = objet.pclGetElement()->pclEn<CElementWp_anchor>()) PreservePlacement(journal, *ancre);
    if (auto* forme = objet.pclGetElement()->pclEn<CFormeVML>()) PreservePlacement(journal, *forme);
    return journal.pclRestauration();
}

CValeurVM LitProprieteObjetFlottant(IObjetDessin& objet, EProprieteObjet propriete) {
    if (propriete == Image) return CDescriptionImage(objet).image;
    if (propriete == Nom)
        return pclIdentite(objet) ? CValeurVM::Chaine(sDepuisUTF8(objet.sGetNom())) : CValeurVM();
    if (const auto* placement = pclPlacement(propriete)) return CValeurVM::Entier(placement->lit(objet));
    IFormeTexte* forme = piFormePour(objet, propriete);
    if (!forme) return {};
    if (propriete == Forme) return CValeurVM::Chaine(forme->piGetFormeDessin()->sGetFormePredefinie());
    return CValeurVM::Entier(nLitEntierForme(*forme, propriete));
}

Ref<IRestauration> EcritProprieteObjetFlottant(IObjetDessin& objet, EProprieteObjet propriete,
                                               const CValeurVM& valeur) {
    if (propriete == Image) return pclEcritImage(objet, valeur);
    if (propriete == Nom) return pclEcritNom(objet, valeur);
    if (const auto* placement = pclPlacement(propriete)) {
        const int32_t entier = nValeurVMEnEntier(valeur);
        if (propriete == Habillage && static_cast<EModeHabillage>(entier) > EModeHabillage::DevantTexte) return nullptr;
        Ref<IRestauration> restauration = pclPreservePlacement(objet);
        placement->ecrit(objet, entier);
        return restauration;
    }
    IFormeTexte* forme = piFormePour(objet, propriete);
    if (!forme) return nullptr;
    if (propriete == Forme) return forme->piGetFormeDessin()->SetFormePredefinie(valeur.sEnChaine());
    return pclEcritEntierForme(*forme, propriete, nValeurVMEnEntier(valeur));
}

}  // namespace zo
