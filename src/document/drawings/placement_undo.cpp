// document/drawings/placement_undo.cpp: what a change of a drawing's size or place keeps, to be undone exactly.
#include "document/drawings/placement_undo.h"

#include "document/undo/preserved_field.h"
#include "ooxml/drawingml/objects/anchor.h"

namespace zo {
namespace {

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

void PreservePlacement(CJournalEdition& journal, CFormeVML& forme) {
    journal.Ajoute(pclPreserveValeur(forme, &CFormeVML::style));
    PreserveEnfantVML(journal, forme, &CElementW10_wrap::mode);
}

}  // namespace

Ref<IRestauration> pclPreservePlacement(IObjetDessin& objet) {
    CJournalEdition journal;
    if (auto* ancre = objet.pclGetElement()->pclEn<CElementWp_anchor>()) PreservePlacement(journal, *ancre);
    if (auto* forme = objet.pclGetElement()->pclEn<CFormeVML>()) PreservePlacement(journal, *forme);
    return journal.pclRestauration();
}

}  // namespace zo
