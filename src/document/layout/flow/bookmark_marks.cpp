// document/layout/flow/bookmark_marks.cpp: the boxes that mark where a bookmark starts and ends.
#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/inline/bookmark.h"

namespace zo {

EVisite CVisiteurMiseEnPage::nPlaceSignet(ISignetTexte& signet, bool bOuvrant) {
    if (bDejaPlace()) return EVisite::Continue;
    if (!bAssurePage()) return EVisite::Arrete;
    auto boite = std::make_unique<CBoiteSignet>(*m_contexte.ressources);
    boite->bOuvrant = bOuvrant;
    boite->numero = signet.id;
    // Both ends keep the name and the colour of marks: the end of the bookmark of the last edit hides with its start,
    // and the two halves of a bracket look alike.
    boite->nom = std::u16string_view(signet.GetNom());
    if (m_paragraphe) {
        m_ligne.Ajoute({.nature = ENatureElement::Signet, .position = nGetPosition(), .boite = std::move(boite)});
    } else {
        boite->rectangle = {m_cadre.gauche, m_dY, 0, 0};
        boite->position.base = nGetPosition();
        m_pCorps->Insere(std::move(boite));
    }
    return EVisite::Continue;
}

}  // namespace zo
