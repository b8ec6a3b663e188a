// ooxml/wordml/editing/drawing_copies.cpp: walking the drawings of a copy.
#include "ooxml/wordml/editing/drawing_copies.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"

namespace zo {
namespace {

constexpr std::string_view kUriDessinWord2010 = "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";

bool bIdentifiantExterne(const STNomLu& nom) {
    if (nom.espace == EEspaceNoms::W14) return nom.local == "paraId" || nom.local == "textId";
    return nom.espace == EEspaceNoms::Autre && nom.uri == kUriDessinWord2010 &&
           (nom.local == "anchorId" || nom.local == "editId");
}

void OublieIdentifiantsDe(CElementOOXML& element) {
    const ETypeElement type = element.nGetTypeElement();
    if (type != ETypeElement::W_p && type != ETypeElement::W_tr && type != ETypeElement::Wp_anchor) return;
    auto* conteneur = element.pclEn<CConteneurOOXML>();
    if (!conteneur) return;
    CAttributsConserves& attributs = conteneur->AttributsConserves();
    bool bEnA = false;
    attributs.PourChaque([&](const STAttributXML& attribut) { bEnA |= bIdentifiantExterne(attribut.nom); });
    if (!bEnA) return;
    CAttributsConserves autres;
    attributs.PourChaque([&](const STAttributXML& attribut) {
        if (!bIdentifiantExterne(attribut.nom)) autres.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    attributs = std::move(autres);
}

}  // namespace

void PourChaqueDessin(CElementOOXML& racine, const std::function<void(IObjetDessin&)>& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            INoeudDocument* noeud = element.pclGetInterfaceModele();
            if (IObjetDessin* dessin = noeud ? noeud->pclEnObjetDessin() : nullptr) visite(*dessin);
            return EVisite::Entre;
        },
        kToutesBranches);
}

CElementMc_AlternateContent* pclAlternativesDe(CElementOOXML& dessin) {
    for (CElementOOXML* niveau = dessin.pclGetParent(); niveau && !niveau->pclEn<CElementW_p>();
         niveau = niveau->pclGetParent()) {
        if (auto* alternatives = niveau->pclEn<CElementMc_AlternateContent>()) return alternatives;
    }
    return nullptr;
}

void PourChaqueJumeau(IObjetDessin& dessin, const std::function<void(IObjetDessin&)>& visite) {
    // Each alternate content that holds the drawing in the branch it takes offers twins in its other branches: an
    // inner one's, then those of the one whose branch holds it.
    for (CElementMc_AlternateContent* alternatives = pclAlternativesDe(*dessin.pclGetElement()); alternatives;
         alternatives = pclAlternativesDe(*alternatives)) {
        const CConteneurOOXML* montree = alternatives->pclGetBranche();
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            *alternatives,
            [&](CElementOOXML& element) {
                if (&element == montree) return EVisite::Continue;
                INoeudDocument* noeud = element.pclGetInterfaceModele();
                IObjetDessin* jumeau = noeud ? noeud->pclEnObjetDessin() : nullptr;
                if (!jumeau) return EVisite::Entre;
                visite(*jumeau);
                return EVisite::Continue;
            },
            kToutesBranches);
    }
}

void RenouvelleIdentifiantsDessins(CElementOOXML& copie) {
    PourChaqueDessin(copie, [](IObjetDessin& dessin) { dessin.RenouvelleIdentifiant(); });
    OublieIdentifiantsExternes(copie);
}

void OublieIdentifiantsExternes(CElementOOXML& copie) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        copie,
        [](CElementOOXML& element) {
            OublieIdentifiantsDe(element);
            return EVisite::Entre;
        },
        kToutesBranches);
}

}  // namespace zo
