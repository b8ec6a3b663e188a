// document/drawings/placement_undo.cpp: what a change of a drawing's size or place keeps, to be undone exactly.
#include "document/drawings/placement_undo.h"

#include "document/undo/preserved_field.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/group.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/shape.h"

namespace zo {
namespace {

/// The size setters also write the extent in the transform of the picture, of the shape or of the group, which they
/// make when it is missing (a group's only when it has a transform). The transform is kept as it is rather than written
/// again from micrometres, which would move an extent that is no whole number of them by up to 35 EMU, and a group's,
/// which need not be the drawing's size, to the drawing's.
template <class Contenu>
void PreserveTransformation(CJournalEdition& journal, Contenu* contenu) {
    if (!contenu) return;
    if (!contenu->proprietes) return journal.Ajoute(pclPreserveChamp(*contenu, &Contenu::proprietes));
    CProprietesPlacees& proprietes = *contenu->proprietes;
    journal.Ajoute(pclPreserveChamp(proprietes, &CProprietesPlacees::transformation));
}

void PreservePlacement(CJournalEdition& journal, CElementWp_anchor& ancre) {
    using Ancre = CElementWp_anchor;
    journal.Ajoute(pclPreserveChamp(ancre, &Ancre::etendue));
    if (CElementA_graphicData* donnees = ancre.graphique ? ancre.graphique->donnees.get() : nullptr) {
        PreserveTransformation(journal, donnees->pclChercheEnfant<CElementPic_pic>());
        PreserveTransformation(journal, donnees->pclChercheEnfant<CElementWps_wsp>());
        PreserveTransformation(journal, donnees->pclChercheEnfant<CElementWpg_wgp>());
    }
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
