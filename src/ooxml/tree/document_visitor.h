// ooxml/tree/document_visitor.h: the events through which every reader of a document's content walks it.
#pragma once

#include "ooxml/tree/node.h"
#include "ooxml/tree/visitors.h"

namespace zo {

class CNoeudRenvoiHistoire;
class IObjetDessin;
class IReferenceEntetePied;
class ISectionDocument;

/// What a piece of run content is.
enum class EGenreTexte : uint32_t {
    Texte = 0,
    Saut = 1,
    TiretInsecable = 2,
    TiretConditionnel = 3,
    JourCourt = 4,
    MoisCourt = 5,
    AnneeCourte = 6,
    JourLong = 7,
    MoisLong = 8,
    AnneeLongue = 9,
    RenvoiCommentaire = 10,
    RenvoiNoteBasDePage = 11,
    RenvoiNoteDeFin = 12,
    Separateur = 13,
    SeparateurSuite = 14,
    NumeroPage = 15,
    RetourChariot = 16,
    Tabulation = 17,
    DernierSautDePageRendu = 18,
    Symbole = 19,
    TexteSupprime = 20,
};

/// The character positions that run content covers; `nUnites` is the length of its text in UTF-16 units.
constexpr uint32_t nCaracteresDuGenre(EGenreTexte genre, uint32_t nUnites) {
    using enum EGenreTexte;
    if (genre == Texte || genre == TexteSupprime) return nUnites;
    return genre == Saut || genre == TiretInsecable || genre == TiretConditionnel || genre == RetourChariot ||
           genre == Tabulation || genre == Symbole;
}

/// The elements send these events from their `vnVisiteModele2`, in document order, under the caller's lock. Unless
/// overridden, an event lets the walk go everywhere.
///
/// Character positions follow one rule. Run content counts as `nCaracteresDuGenre` says. One position is taken by: the
/// start of a numbered paragraph (its label), the end of any paragraph, a drawing object, a field's end character, the
/// end of a hyperlink, and the end of a simple field. Nothing else counts.
class IVisiteurDocument {
public:
    virtual uint32_t nGetVersion() const { return 5; }  // 0

    virtual EVisite nDebutDocument(CPaquetDocx&) { return EVisite::Entre; }                // 1
    virtual EVisite nFinDocument(CPaquetDocx&) { return EVisite::Continue; }               // 2
    virtual EVisite nDebutEntetePied(IReferenceEntetePied&) { return EVisite::Entre; }     // 3
    virtual EVisite nFinEntetePied(IReferenceEntetePied&) { return EVisite::Continue; }    // 4
    virtual EVisite nDebutSousDocument(CNoeudRenvoiHistoire&) { return EVisite::Entre; }   // 5
    virtual EVisite nFinSousDocument(CNoeudRenvoiHistoire&) { return EVisite::Continue; }  // 6
    virtual EVisite nDebutParagraphe(IParagrapheDocument&) { return EVisite::Entre; }      // 7
    virtual EVisite nFinParagraphe(IParagrapheDocument&) { return EVisite::Continue; }     // 8
    virtual EVisite nTexte(INoeudTexte&) { return EVisite::Entre; }                        // 9
    virtual EVisite nSection(ISectionDocument&) { return EVisite::Entre; }                 // 10
    virtual EVisite nDebutLien(IHyperlienDocument&) { return EVisite::Entre; }             // 11
    virtual EVisite nFinLien(IHyperlienDocument&) { return EVisite::Continue; }            // 12
    virtual EVisite nImage(IObjetDessin&) { return EVisite::Entre; }                       // 13
    virtual EVisite nCaractereChamp(ICaractereChamp&) { return EVisite::Entre; }           // 14
    virtual EVisite nDebutChampSimple(IChampSimple&) { return EVisite::Entre; }            // 15
    virtual EVisite nFinChampSimple(IChampSimple&) { return EVisite::Continue; }           // 16
    virtual EVisite nInstructionChamp(IInstructionChamp&) { return EVisite::Entre; }       // 17
    virtual EVisite nDebutTableau(ITableauDocument&) { return EVisite::Entre; }            // 18
    virtual EVisite nFinTableau(ITableauDocument&) { return EVisite::Continue; }           // 19
    virtual EVisite nDebutLigne(ILigneDocument&) { return EVisite::Entre; }                // 20
    virtual EVisite nFinLigne(ILigneDocument&) { return EVisite::Continue; }               // 21
    /// A cell that continues a vertical merge sends nothing.
    virtual EVisite nDebutCellule(ICelluleDocument&) { return EVisite::Entre; }         // 22
    virtual EVisite nFinCellule(ICelluleDocument&) { return EVisite::Continue; }        // 23
    virtual EVisite nDebutSignet(ISignetTexte&) { return EVisite::Entre; }              // 24
    virtual EVisite nFinSignet(ISignetTexte&) { return EVisite::Continue; }             // 25
    virtual EVisite nForme(IFormeTexte&) { return EVisite::Entre; }                     // 26
    virtual EVisite nZoneDessin(ICanevasDessin&) { return EVisite::Entre; }             // 27
    virtual EVisite nGroupeFormes(IGroupeFormes&) { return EVisite::Entre; }            // 28
    virtual EVisite nDebutControleContenu(INoeudDocument&) { return EVisite::Entre; }   // 29
    virtual EVisite nFinControleContenu(INoeudDocument&) { return EVisite::Continue; }  // 30

protected:
    ~IVisiteurDocument() = default;
};

/// The walk of whatever has a begin and an end event: `debut` is the answer to the first, `contenu` walks what lies
/// between, and `fin` sends the second.
template <class Contenu, class Fin>
EVisite nVisiteEncadree(EVisite debut, Contenu contenu, Fin fin) {
    if (debut == EVisite::Arrete || (debut == EVisite::Entre && contenu() == EVisite::Arrete)) return EVisite::Arrete;
    return fin();
}

}  // namespace zo
