// document/objects/text/element.h: the language's docElément: a piece of content, or what holds it.
#pragma once

#include "document/editing/detached_content.h"
#include "document/objects/document_object.h"
#include "document/objects/text/field_search.h"

namespace zo {

class CDocElementFormuleVM;
class CDocElementLienVM;
class CDocElementTexteVM;
class CDocParagrapheVM;

enum class EGenreElement : int32_t {
    Inconnu = -1,
    Texte = 0,
    Lien = 1,
    Image = 2,
    Paragraphe = 3,  ///< Or a table.
    Formule = 4,
    Cellule = 5,
    ZoneTexte = 6,
    Entete = 7,
    Pied = 8,
    Corps = 9,
    TableDesMatieres = 10,
};

struct STPlaceElement {
    /// A piece of content; or a paragraph, a cell, a table, or the container of the story's blocks.
    Poignee<CElementOOXML> element;
    /// Where it was found. The language may write other numbers. Content that has no place yet, new or given
    /// another kind, is at the first position.
    STEtendue etendue{};
    /// Content that the language has made, to insert it. It takes the place of the element's own.
    Ref<CContenuDetache> libre = {};

    static STPlaceElement De(const STFormatSegment& segment);
};

/// Each member that answers a specialised object raises an error on an unbound one when the content is of another kind.
class CDocElementVM final : public CObjetDocument<CDocElementVM, ETypeModele::DocElement, STPlaceElement> {
public:
    /// From 1. The setters change only this object.
    int32_t nGetDebut() const { return static_cast<int32_t>(Cible().etendue.debut + 1); }
    void SetDebut(uint32_t position) { Cible().etendue.debut = position - 1; }
    int32_t nGetFin() const { return static_cast<int32_t>(Cible().etendue.fin + 1); }
    void SetFin(uint32_t position) { Cible().etendue.fin = position - 1; }

    EGenreElement eGetGenre() const;
    /// Gives this object new content of that kind, or none; the document does not change. Content that already is of
    /// that kind stays, and so does a drawing asked to be a picture or a text box.
    void SetGenre(EGenreElement genre);

    Ref<CDocParagrapheVM> pclGetParagraphe(CXError& erreur) const;
    Ref<CDocElementTexteVM> pclGetTexte(CXError& erreur) const;
    Ref<CDocElementFormuleVM> pclGetFormule(CXError& erreur) const;
    Ref<CDocElementLienVM> pclGetLien(CXError& erreur) const;
    Ref<IElementVM> pclGetImage(CXError& erreur) const;
    Ref<IElementVM> pclGetZoneTexte(CXError& erreur) const;
    Ref<IElementVM> pclGetCellule(CXError& erreur) const;
    /// The table of contents that it is or, unless it is another field, is in.
    Ref<IElementVM> pclGetTableDesMatieres(CXError& erreur) const;
    Ref<CDocElementVM> pclGetParent() const;

    /// What an insertion of this element inserts; null when it has no such content.
    Ref<CContenuDetache> pclGetContenu() const;
    /// The characters of its story that it covers, those of a whole field for a field; none for a block, for content
    /// of its own, or once it has left its story.
    std::optional<STEtendue> EtendueCouverte() const;
    /// Whether what it stood for has left its story since, removed or taken away with a story that an edit gave up.
    bool bADisparu() const;
    /// Takes the content, or the block, out of its story.
    void Supprime(CXError& erreur) const;
    /// `changement` is an `EChangementOrdre`.
    void ChangeOrdre(int32_t changement, CXError& erreur) const;

    /// New content that the source holds is copied, so that a change to either leaves the other as it was.
    void vCopieDepuis(const CDocElementVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}

private:
    // The caller of these holds the lock.

    /// Null once it has left the story.
    CElementOOXML* pclGetElement() const;
    /// The same, unless it is a block or has been given other content.
    INoeudDocument* pclGetNoeud() const;
    IObjetDessin* pclGetDessin() const;
    std::optional<STChampSitue> Champ() const;
    /// That of the paragraph or, outside any, of the table.
    STContextePosition Contexte() const;
    template <class Objet>
    Ref<IElementVM> pclCreeObjetFlottant(bool bConvient, CXError& erreur) const;
    template <class Contenu>
    Ref<Contenu> pclGetLibre() const {
        return RefVers<Contenu>(Cible().libre);
    }
};

// The caller of these holds the lock.

/// The object is unbound for a null element.
Ref<CDocElementVM> pclCreeDocElementVM(IDocument& histoire, CElementOOXML* element);
/// The drawing whose text a story is, in the story that holds it; null for a body, a header or a footer.
Ref<CDocElementVM> pclElementDeZoneTexte(IDocument& histoire);

}  // namespace zo
