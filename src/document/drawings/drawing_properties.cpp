// document/drawings/drawing_properties.cpp: which property a number stands for, and where each is read and written.
#include "document/drawings/drawing_properties.h"

#include "document/drawings/picture_undo.h"
#include "document/drawings/placement_undo.h"
#include "document/drawings/shape_values.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/image_description.h"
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
    // A file may hold any unsigned order; the language's integer reads one beyond its top as its top, which still
    // stands above every other order it can give, and a write of that top back changes nothing.
    {OrdrePile,
     [](const IObjetDessin& o) { return static_cast<int32_t>(std::min<uint32_t>(o.nGetOrdreZ(), INT32_MAX)); },
     [](IObjetDessin& o, int32_t n) { o.SetOrdreZ(n); }},
};

const STProprietePlacement* pclPlacement(EProprieteObjet propriete) {
    const auto* ligne = std::ranges::find(kPlacement, propriete, &STProprietePlacement::propriete);
    return ligne == std::end(kPlacement) ? nullptr : ligne;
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

CValeurVM LitProprieteObjetFlottant(IObjetDessin& objet, EProprieteObjet propriete) {
    if (propriete == Image) return CDescriptionImage(objet).image;
    if (propriete == Nom) return pclIdentite(objet) ? CValeurVM::Chaine(sDepuisUTF8(objet.sGetNom())) : CValeurVM();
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
        // The file's extent takes no size below 0.
        if ((propriete == Largeur || propriete == Hauteur) && entier < 0) return nullptr;
        // Nor an offset beyond its signed 32-bit EMU, which would be written cut to the bound and read back moved.
        if ((propriete == DecalageH || propriete == DecalageV) && !bTientEnEmu32(entier)) return nullptr;
        // A VML shape has no stacking order: its setter changes nothing, which would be a step that does nothing.
        if (propriete == OrdrePile && objet.bEstFormeVML()) return nullptr;
        // A write that runs out of memory halfway is undone by the journal.
        CJournalEdition journal;
        journal.Ajoute(pclPreservePlacement(objet));
        placement->ecrit(objet, entier);
        return journal.pclRestauration();
    }
    IFormeTexte* forme = piFormePour(objet, propriete);
    if (!forme) return nullptr;
    if (propriete == Forme) return forme->piGetFormeDessin()->SetFormePredefinie(valeur.sEnChaine());
    return pclEcritEntierForme(*forme, propriete, nValeurVMEnEntier(valeur));
}

}  // namespace zo
