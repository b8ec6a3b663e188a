// document/objects/text/element.cpp: the kind of an element, its parent, and the objects that it leads to.
#include "document/objects/text/element.h"

#include "document/drawings/stacking.h"
#include "document/editing/element_removal.h"
#include "document/editing/rich_text.h"
#include "document/locks.h"
#include "document/objects/contents_object.h"
#include "document/objects/drawings/image_object.h"
#include "document/objects/drawings/text_box_object.h"
#include "document/objects/tables/cell_object.h"
#include "document/objects/text/formula.h"
#include "document/objects/text/link.h"
#include "document/objects/text/paragraph.h"
#include "document/objects/text/text_run.h"
#include "document/stories/block_index.h"
#include "document/stories/element_span.h"
#include "document/stories/holders.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/context_visitor.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using enum EGenreElement;

// These hold other content, so an object bound to one has no node: `pclGetNoeud` answers null for
// it.
bool bEstUnBloc(const CElementOOXML& element) {
    return element.pclEn<CElementW_p>() || element.pclEn<CElementW_tc>() || element.pclEn<CElementW_tbl>();
}

// Compared by address, as the root is one particular element. A story without a root answers
// false.
bool bEstLaRacine(const IDocument& histoire, const CElementOOXML& element) {
    const IConteneurHistoire* racine = histoire.piGetRacineHistoire();
    return racine && &element == &racine->Blocs();
}

/// The nearest element at or above one of the story that meets a condition; the story's root when none does.
template <class Condition>
CElementOOXML* pclRemonte(const IDocument& histoire, CElementOOXML* element, Condition condition) {
    while (element && !bEstLaRacine(histoire, *element) && !condition(*element)) element = element->pclGetParent();
    // The condition is tried on the starting element first, so a paragraph looked for from itself
    // comes back unchanged. The root stops the climb without being tried, and null comes back for
    // a null start or a chain of parents that ends before the root. A caller that needs a true
    // match tests the result again, as `pclGetLien` does.
    return element;
}

// The picture is tested first, so a drawing that has one outside any canvas or group is an image
// even if it also has text. Failing that, only a lone shape with text content makes a text box.
EGenreElement eGenreDuDessin(IObjetDessin& objet) {
    const CDescriptionImage description(objet);
    if (!description.image.bEstVide() && !description.canevas && !description.groupe) return Image;
    const IFormeTexte* forme = description.piGetFormeSeule();
    return forme && forme->piGetContenuTexte() ? ZoneTexte : Inconnu;
}

EGenreElement eGenreDeHistoire(const IDocument& histoire) {
    switch (eCategorieDe(histoire.nGetGenreHistoire())) {
        case ECategorieHistoire::Corps: return Corps;
        case ECategorieHistoire::Entete: return Entete;
        case ECategorieHistoire::Pied: return Pied;
        default: return Inconnu;
    }
}

// A drawing that is not a text box reads as an image even when `eGenreDuDessin` cannot place it,
// so an object just set to `Image` reads back as one before it has a picture. What is neither
// drawing, text nor link is taken for a formula, so a new sort of detached content needs its own
// test here.
EGenreElement eGenreDuContenuLibre(CContenuDetache& contenu) {
    if (const auto* dessin = dynamic_cast<CDescriptionObjetDessin*>(&contenu))
        return eGenreDuDessin(dessin->Objet()) == ZoneTexte ? ZoneTexte : Image;
    if (dynamic_cast<CContenuTexte*>(&contenu)) return Texte;
    return dynamic_cast<CContenuLien*>(&contenu) ? Lien : Formule;
}

// Null for the kinds that have no content of their own to make, such as a paragraph, a cell or a
// table of contents. `SetGenre` then keeps only the block.
Ref<CContenuDetache> pclCreeContenu(EGenreElement genre) {
    switch (genre) {
        case Texte: return Cree<CContenuTexte>();
        case Lien: return Cree<CContenuLien>();
        case Image: return CDescriptionObjetDessin::pclCreeObjetDessinVide();
        case Formule: return Cree<CCodeChamp>();
        case ZoneTexte: return CDescriptionObjetDessin::pclCreeZoneTexte();
        default: return nullptr;
    }
}

/// The span of a field: its instruction and its result. A table of contents leaves its result behind: its own update
/// builds it again as paragraphs, which a copy would make one run of.
STFormatSegment SegmentDe(const STChampSitue& champ) {
    STFormatSegment segment;
    segment.element = segment.debutChamp = champ.debut;
    for (IInstructionChamp* morceau : champ.morceaux) segment.instruction.emplace_back().element = morceau;
    if (!champ.bEstTableDesMatieres()) segment.contenu = champ.resultat;
    return segment;
}

}  // namespace

// Keeps the bounds that the segment gives instead of measuring the element again. A segment
// without an element gives a null one.
STPlaceElement STPlaceElement::De(const STFormatSegment& segment) {
    return {segment.element ? segment.element->pclGetElement() : nullptr, {segment.debut, segment.fin}};
}

// Null gives an unbound object, not a null reference. An element whose extent in the story is not
// found gets one counted from its own start: with a length of 5, it runs from 0 to 5.
Ref<CDocElementVM> pclCreeDocElementVM(IDocument& histoire, CElementOOXML* element) {
    if (!element) return Cree<CDocElementVM>();
    const STEtendue etendue = EtendueDe(histoire, *element).value_or(STEtendue{0, element->nGetLongueur()});
    return pclCreeAttache<CDocElementVM>(&histoire, STPlaceElement{element, etendue});
}

// Null when the story is not wrapped by an element of another one, as for a body. Otherwise the
// climb starts at the wrapping element and runs in the owner's story, and the object returned is
// bound to that owner, not to the story passed in.
Ref<CDocElementVM> pclElementDeZoneTexte(IDocument& histoire) {
    const auto* enveloppe = dynamic_cast<CEnveloppeElement*>(&histoire);
    IDocument* proprietaire = enveloppe ? enveloppe->piGetProprietaire() : nullptr;
    if (!proprietaire) return nullptr;
    CElementOOXML* dessin = pclRemonte(*proprietaire, enveloppe->pclGetElement(), [](CElementOOXML& element) {
        INoeudDocument* noeud = element.pclGetInterfaceModele();
        return noeud && noeud->pclEnObjetDessin();
    });
    return pclCreeDocElementVM(*proprietaire, dessin);
}

// The root is recognised before the story test, so an object bound to a whole story keeps its
// element whatever that test says of a root. Every other element reads as null once it has left.
CElementOOXML* CDocElementVM::pclGetElement() const {
    CElementOOXML* element = Cible().element.get();
    if (element && bEstLaRacine(*piGetHistoire(), *element)) return element;
    return pclSiDansHistoire(piGetHistoire(), Cible().element);
}

// Non-null only for content inside a paragraph that is still in the story. Free content is ruled
// out first, because its `element` is then the block it came from, not the content itself.
INoeudDocument* CDocElementVM::pclGetNoeud() const {
    CElementOOXML* element = Cible().libre ? nullptr : pclGetElement();
    if (!element || bEstUnBloc(*element) || bEstLaRacine(*piGetHistoire(), *element)) return nullptr;
    return element->pclGetInterfaceModele();
}

IObjetDessin* CDocElementVM::pclGetDessin() const {
    INoeudDocument* noeud = pclGetNoeud();
    return noeud ? noeud->pclEnObjetDessin() : nullptr;
}

std::optional<STChampSitue> CDocElementVM::Champ() const {
    INoeudDocument* noeud = pclGetNoeud();
    // Ruled out before the field is looked up, so text, a link or a drawing that lies within a
    // field stays what it is. `Supprime` and `pclGetContenu` then act on it alone, not on the
    // whole field.
    if (!noeud || noeud->pclEnTexte() || noeud->pclEnHyperlien() || noeud->pclEnObjetDessin()) return std::nullopt;
    return ChampDe(*piGetHistoire(), *noeud->pclGetElement());
}

// The climb passes through cells without stopping, so a cell gets the context of its table. That
// is why `pclGetCellule` treats a cell apart.
STContextePosition CDocElementVM::Contexte() const {
    CElementOOXML* element = pclGetElement();
    if (!element) return {};
    const CElementOOXML* bloc = pclRemonte(*piGetHistoire(), element, [](const CElementOOXML& ancetre) {
        return ancetre.pclEn<CElementW_p>() || ancetre.pclEn<CElementW_tbl>();
    });
    return IndexBlocsDe(*piGetHistoire()).Contexte(bloc);
}

// Free content is duplicated, so a later change to one object's content does not show in the
// other. Copying onto itself does nothing.
void CDocElementVM::vCopieDepuis(const CDocElementVM& source, const STAppel& appel) {
    if (&source == this) return;
    // Made before the binding changes, so that running out of memory leaves this object as it was.
    Ref<CContenuDetache> libre = pclCopieContenu(source.Cible().libre);
    CObjetDocument::vCopieDepuis(source, appel);
    // Set after the base class has copied, which would otherwise have the last word on the binding
    // and could leave both objects sharing one content.
    Cible().libre = std::move(libre);
}

// Free content answers for itself, before the story is looked at. For the rest the root and the
// blocks come before the node, which is null for both.
EGenreElement CDocElementVM::eGetGenre() const {
    if (Cible().libre) return eGenreDuContenuLibre(*Cible().libre);
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementOOXML* element = pclGetElement();
    if (!element) return Inconnu;
    if (bEstLaRacine(*piGetHistoire(), *element)) return eGenreDeHistoire(*piGetHistoire());
    // A table has no kind of its own here and reads as a paragraph, as `pclGetParagraphe` also
    // accepts one.
    if (bEstUnBloc(*element)) return element->pclEn<CElementW_tc>() ? Cellule : Paragraphe;

    INoeudDocument* noeud = pclGetNoeud();
    if (!noeud) return Inconnu;
    if (noeud->pclEnTexte()) return Texte;
    if (noeud->pclEnHyperlien()) return Lien;
    if (IObjetDessin* dessin = noeud->pclEnObjetDessin()) return eGenreDuDessin(*dessin);
    if (const auto champ = Champ()) return champ->bEstTableDesMatieres() ? TableDesMatieres : Formule;
    return Inconnu;
}

// Changes what this object stands for, never the document, so a read lock is enough. The new
// content is free and empty, and is tied to the block around the old element.
void CDocElementVM::SetGenre(EGenreElement genre) {
    const EGenreElement actuel = eGetGenre();
    const CVerrouLectureDocument verrou(piGetHistoire());
    const Ref<CContenuDetache> contenu = pclCreeContenu(genre);
    // A picture and a text box are both a drawing, which either kind leaves as it is.
    const bool bDessin = pclGetLibre<CDescriptionObjetDessin>() || pclGetDessin();
    // Asking for a text box on a picture, or for a formula on a table of contents, leaves the
    // object as it is. Asking for text on a formula replaces it.
    const bool bMemeContenu = genre == Image || genre == ZoneTexte ? bDessin
                              : genre == Formule                   ? actuel == Formule || actuel == TableDesMatieres
                                                                   : genre == actuel;
    if (bMemeContenu) return;
    CElementOOXML* element = pclGetElement();
    // The block is found from the old element before the binding is overwritten. When `contenu` is
    // null the object becomes that block itself: text asked to be a cell ends up bound to its
    // paragraph and reads as `Paragraphe`.
    Cible() = {.element = element ? pclRemonte(*piGetHistoire(), element, bEstUnBloc) : nullptr, .libre = contenu};
}

// Text in a link leads to the link, then to the paragraph, then to the cell and the table if there
// are any, and last to the root.
Ref<CDocElementVM> CDocElementVM::pclGetParent() const {
    IDocument* histoire = piGetHistoire();
    const CVerrouLectureDocument verrou(histoire);
    CElementOOXML* element = pclGetElement();
    if (!element) return Cree<CDocElementVM>();
    // Content that the language has made stands in the block that the object came from.
    if (!Cible().libre && !bEstLaRacine(*histoire, *element)) element = element->pclGetParent();
    CElementOOXML* parent = pclRemonte(*histoire, element, [](const CElementOOXML& ancetre) {
        return bEstUnBloc(ancetre) || ancetre.pclEn<CElementW_hyperlink>();
    });
    // The root of a text box leads on to its drawing in the owner's story. The root of any other
    // story is its own parent, so a loop that climbs must not wait for an unbound object to stop.
    const Ref<CDocElementVM> zoneTexte = bEstLaRacine(*histoire, *parent) ? pclElementDeZoneTexte(*histoire) : nullptr;
    return zoneTexte ? zoneTexte : pclCreeDocElementVM(*histoire, parent);
}

Ref<CDocParagrapheVM> CDocElementVM::pclGetParagraphe(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const STContextePosition contexte = Contexte();
    // The paragraph wins when the context names both, so text in a cell gives its own paragraph
    // and not the table.
    CElementOOXML* bloc = contexte.paragraphe ? static_cast<CElementOOXML*>(contexte.paragraphe) : contexte.tableau;
    if (!bloc) return pclCreeEnErreur<CDocParagrapheVM>(erreur, EErreur::ElementSansParagraphe);
    return pclCreeAttache<CDocParagrapheVM>(piGetHistoire(), STPlaceParagraphe{bloc});
}

Ref<CDocElementTexteVM> CDocElementVM::pclGetTexte(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto libre = pclGetLibre<CContenuTexte>())
        return pclCreeAttache<CDocElementTexteVM>(nullptr, STPlaceTexte{.libre = libre});
    INoeudDocument* noeud = pclGetNoeud();
    if (!noeud || !noeud->pclEnTexte()) return pclCreeEnErreur<CDocElementTexteVM>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<CDocElementTexteVM>(piGetHistoire(), STPlaceTexte{.texte = noeud->pclEnTexte()});
}

// A table of contents is accepted too, since `Champ` finds it as a field. The object is bound to
// the field's start.
Ref<CDocElementFormuleVM> CDocElementVM::pclGetFormule(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto libre = pclGetLibre<CCodeChamp>())
        return pclCreeAttache<CDocElementFormuleVM>(nullptr, STPlaceFormule{.libre = libre});
    const std::optional<STChampSitue> champ = Champ();
    if (!champ) return pclCreeEnErreur<CDocElementFormuleVM>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<CDocElementFormuleVM>(piGetHistoire(), STPlaceFormule{.champ = champ->debut});
}

Ref<CDocElementLienVM> CDocElementVM::pclGetLien(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto libre = pclGetLibre<CContenuLien>())
        return pclCreeAttache<CDocElementLienVM>(nullptr, STPlaceLien{.libre = libre});
    const auto bEstUnLien = [](const CElementOOXML& element) { return element.pclEn<CElementW_hyperlink>(); };
    // The link may be the node itself or lie above it, so text inside a link gives that link. A
    // paragraph gives an error even when it contains links, as it has no node.
    CElementOOXML* ancetre = pclGetNoeud() ? pclRemonte(*piGetHistoire(), pclGetElement(), bEstUnLien) : nullptr;
    // The climb may have stopped at the root, so the result is tested again.
    IHyperlienDocument* lien = ancetre ? bEstUnLien(*ancetre) : nullptr;
    if (!lien) return pclCreeEnErreur<CDocElementLienVM>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<CDocElementLienVM>(piGetHistoire(), STPlaceLien{.lien = lien});
}

// The drawing comes from the free content or from the story, and `bConvient` carries the caller's
// own condition on its kind. `libre` is handed over with the drawing because that reference points
// into it.
template <class Objet>
Ref<IElementVM> CDocElementVM::pclCreeObjetFlottant(bool bConvient, CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const auto libre = pclGetLibre<CDescriptionObjetDessin>();
    IObjetDessin* dessin = libre ? &libre->Objet() : pclGetDessin();
    if (!dessin || !bConvient) return pclCreeEnErreur<Objet>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<Objet>(libre ? nullptr : piGetHistoire(), *dessin, libre);
}

Ref<IElementVM> CDocElementVM::pclGetImage(CXError& erreur) const {
    // Any drawing has a size and a place.
    return pclCreeObjetFlottant<CDocElementImageVM>(true, erreur);
}

// Stricter than `pclGetImage`, which takes a text box as well: a picture is refused here.
Ref<IElementVM> CDocElementVM::pclGetZoneTexte(CXError& erreur) const {
    return pclCreeObjetFlottant<CDocElementZoneDeTexteVM>(eGetGenre() == ZoneTexte, erreur);
}

Ref<IElementVM> CDocElementVM::pclGetCellule(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    CElementOOXML* element = pclGetElement();
    // A cell has no context of its own, but that of its last paragraph names it.
    if (element && element->pclEn<CElementW_tc>()) {
        // The end of an extent lies past its last position, so a cell that runs from 10 to 25 has
        // its last paragraph mark at 24.
        const uint32_t marque = EtendueDe(*piGetHistoire(), *element)->fin - 1;
        const std::vector<STContextePosition> contextes =
            RecupereContextePlage(piGetHistoire()->pclGetRacine(), marque, 0);
        if (!contextes.empty()) return pclCreeDocCelluleVM(piGetHistoire(), contextes.front(), erreur);
    }
    // For anything else the paragraph around the element names the cell. Outside a table this
    // gives the unbound object and its error.
    return pclCreeDocCelluleVM(piGetHistoire(), Contexte(), erreur);
}

Ref<IElementVM> CDocElementVM::pclGetTableDesMatieres(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    std::optional<STChampSitue> champ = Champ();
    // An entry of the table of contents leads to the whole table, which is looked up at the point
    // where the entry starts. An object that is already another field is not looked up this way
    // and gives the error.
    if (!champ && pclGetNoeud()) {
        const STEtendue etendue = *EtendueDe(*piGetHistoire(), *pclGetElement());
        champ = TableDesMatieresDans(*piGetHistoire(), {etendue.debut, etendue.debut});
        // Starting inside is not enough. With a table from 5 to 80, text from 10 to 14 belongs to
        // it, but a node from 78 to 85 does not.
        if (champ && !champ->etendue.bContient(etendue)) champ.reset();
    }
    if (!champ || !champ->bEstTableDesMatieres())
        return pclCreeEnErreur<CDocTableDesMatieresVM>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<CDocTableDesMatieresVM>(piGetHistoire(), *champ);
}

// Free content is handed out itself, so the caller shares it with this object. Content of the
// story is detached from it, and a block, a root or an element that has left gives null.
Ref<CContenuDetache> CDocElementVM::pclGetContenu() const {
    if (Cible().libre) return Cible().libre;
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto champ = Champ()) return pclDetacheContenu(SegmentDe(*champ));
    STFormatSegment segment;
    segment.element = pclGetNoeud();
    return segment.element ? pclDetacheContenu(segment) : nullptr;
}

// No extent for free content, an unbound object, a block or a root. A field gives its whole
// extent, not that of its start mark.
std::optional<STEtendue> CDocElementVM::EtendueCouverte() const {
    if (Cible().libre || !piGetHistoire()) return std::nullopt;
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto champ = Champ()) return champ->etendue;
    return pclGetNoeud() ? EtendueDe(*piGetHistoire(), *pclGetElement()) : std::nullopt;
}

// An object that never stood for a place in a story has not disappeared, so unbound and free ones
// answer false.
bool CDocElementVM::bADisparu() const {
    if (Cible().libre || !piGetHistoire()) return false;
    const CVerrouLectureDocument verrou(piGetHistoire());
    return !pclGetElement();
}

void CDocElementVM::Supprime(CXError& erreur) const {
    IDocument* histoire = piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    CElementOOXML* element = Cible().libre ? nullptr : pclGetElement();
    bool bFait = false;
    // Tried before the node, which for a field is only one of its marks: removing that alone would
    // leave the rest of the field behind.
    if (const auto champ = Champ()) {
        bFait = TexteRicheDe(*histoire).bEnregistreCommande(*champ->debut, champ->etendue.debut,
                                                            champ->etendue.nLongueur());
    } else if (INoeudDocument* noeud = pclGetNoeud()) {
        // A node implies an element, so `element` is not null here.
        const STEtendue etendue = *EtendueDe(*histoire, *element);
        bFait = TexteRicheDe(*histoire).bEnregistreCommande(*noeud, etendue.debut, etendue.nLongueur());
    } else if (element && (element->pclEn<CElementW_p>() || element->pclEn<CElementW_tbl>())) {
        bFait = bEnregistre<CCommandeSupprimeElement>(*histoire, *element);
    } else {
        // Free content, cells, the root and elements that have left all end here. Nothing was
        // tried, so this is an error of kind and not a refusal by the history.
        return erreur.SetErreur(EErreur::ElementAutreType);
    }
    if (!bFait) bSignaleRefus(histoire, erreur);
}

void CDocElementVM::ChangeOrdre(int32_t changement, CXError& erreur) const {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    IObjetDessin* dessin = pclGetDessin();
    // A free drawing is refused too, as `pclGetDessin` finds only those of the story and an order
    // exists only among them.
    if (!dessin) return erreur.SetErreur(EErreur::ElementAutreType);
    // The qualifier is needed: inside the class, the plain name would find this member and hide
    // the function of the namespace.
    zo::ChangeOrdre(CProprietesObjetFlottant(piGetHistoire(), dessin), EChangementOrdre{changement}, &erreur);
}

}  // namespace zo
