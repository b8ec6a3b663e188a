// document/visitors/object_search.h: tells whether a canvas, a shape or a group is still in what is walked.
#pragma once

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/tree/document_visitor.h"

namespace zo {

enum class EGenreObjet : uint32_t { Canevas = 4, Forme = 5, Groupe = 7 };

class CVisiteurRechercheObjet final : public IVisiteurDocument {
public:
    /// `element` is only compared with those that are met.
    CVisiteurRechercheObjet(EGenreObjet genre, const CElementOOXML* element) : m_eGenre(genre), m_pCherche(element) {}

    INoeudDocument* pclGetTrouve() const { return m_pTrouve; }

    EVisite nForme(IFormeTexte& forme) override { return nCompare(EGenreObjet::Forme, forme); }
    EVisite nZoneDessin(ICanevasDessin& canevas) override { return nCompare(EGenreObjet::Canevas, canevas); }
    EVisite nGroupeFormes(IGroupeFormes& groupe) override { return nCompare(EGenreObjet::Groupe, groupe); }

private:
    EVisite nCompare(EGenreObjet genre, INoeudDocument& noeud) {
        if (genre != m_eGenre || noeud.pclGetElement() != m_pCherche) return EVisite::Entre;
        m_pTrouve = &noeud;
        return EVisite::Arrete;
    }

    const EGenreObjet m_eGenre;
    const CElementOOXML* m_pCherche;
    INoeudDocument* m_pTrouve = nullptr;
};

}  // namespace zo
