// document/drawings/picture_undo.cpp: replaces a drawing's picture, and keeps what undoes it: the former picture or
// link, and the relationship that the new one adds.
#include "document/drawings/picture_undo.h"

#include <memory>

#include "document/drawings/placement_undo.h"
#include "document/undo/preserved_field.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/picture_source.h"

namespace zo {
namespace {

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

}  // namespace

Ref<IRestauration> pclEcritImage(IObjetDessin& objet, const CValeurVM& image) {
    if (image.bEstVide() || (bEstImageEnMemoire(image) && ChargeImageBlip(image).extension.empty())) return nullptr;
    // A file name that goes on past a NUL names no file, and the written relationship would name another one.
    if (const auto fichier = image.VueTexte(); fichier && fichier->find(u'\0') != fichier->npos) return nullptr;
    CElementOOXML& element = *objet.pclGetElement();
    CJournalEdition journal;
    if (auto* forme = element.pclEn<CFormeVML>()) {
        PreserveEnfantVML(journal, *forme, &CElementV_imagedata::idRelation);
    } else if (!bPreserveImage(journal, *element.pclEn<CElementWp_anchor>())) {
        return nullptr;
    }

    // The record of the relationship that the picture adds is made before it, so that running out of memory leaves
    // none behind; the journal puts the rest back.
    const CPartieOOXML* partie = element.pclGetPartieEnglobante();
    const size_t nRelations = nNombreRelations(partie);
    const auto ajoutee = std::make_shared<Poignee<CElementOOXML>>();
    journal.Ajoute(CreeRestauration([ajoutee] {
        if (*ajoutee) (*ajoutee)->pclDetache();
    }));
    const auto nouvelle = [&]() -> CElementOOXML* {
        return nNombreRelations(partie) > nRelations ? &partie->pclGetRelations()->Enfant(nRelations) : nullptr;
    };
    try {
        objet.bSetImage(image);
        *ajoutee = Poignee<CElementOOXML>(nouvelle());
    } catch (...) {
        if (CElementOOXML* relation = nouvelle()) relation->pclDetache();
        throw;
    }
    return journal.pclRestauration();
}

}  // namespace zo
