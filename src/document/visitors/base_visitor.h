// document/visitors/base_visitor.h: the base of the visitors that need to know where they are (see docs/visitors.md).
#pragma once

#include <vector>

#include "document/visitors/story_root.h"

namespace zo {

/// An open table, and where the walk stands in it.
struct STSuiviTableau {
    ITableauDocument* tableau = nullptr;
    ILigneDocument* ligne = nullptr;
    ICelluleDocument* cellule = nullptr;
    int64_t indiceLigne = 0;
    int64_t colonne = 0;  ///< Of the grid.
    /// For each column, the rows for which a cell still occupies it, this one included. Grows past the grid as needed.
    std::vector<int64_t> couverture;

    /// The first column from `debut` on that no cell occupies.
    int64_t PremiereColonneLibre(int64_t debut) const;
};

/// Counts positions and follows tables, and hands each event to a handler (`v...`) that derived classes override.
///
/// In a handler, the position is that of the event's first character, and the event's own characters are pending:
/// `Avance` adds them, and so does returning. A begin handler that answers `Continue` skips the content, whose length
/// is counted all the same without walking it; it may also have walked the content itself. What an end handler sends
/// reaches the handlers without being counted. What a drawing object holds leaves the position and the block counts as
/// it found them.
class CVisiteurDocument : public IVisiteurDocument {
public:
    explicit CVisiteurDocument(uint32_t position = 0) : m_nPosition(position) {}
    virtual ~CVisiteurDocument() = default;

    /// Walks a whole story.
    EVisite nParcourt(const CRacineHistoire& racine);
    /// Walks a story from the block that covers a position, in a time that does not depend on what precedes. The
    /// position and the counters are those that a whole walk would have there. Before that block come the section in
    /// force, the marks that stand at its start, and the blocks back to the beginning of any field that is open.
    EVisite nParcourtDepuis(const CRacineHistoire& racine, uint32_t position);

    uint32_t nGetPosition() const { return m_nPosition; }

    EVisite nDebutDocument(CPaquetDocx& paquet) final;
    EVisite nFinDocument(CPaquetDocx& paquet) final;
    EVisite nDebutEntetePied(IReferenceEntetePied& reference) final;
    EVisite nFinEntetePied(IReferenceEntetePied& reference) final;
    EVisite nDebutSousDocument(CNoeudRenvoiHistoire& renvoi) final;
    EVisite nFinSousDocument(CNoeudRenvoiHistoire& renvoi) final;
    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) final;
    EVisite nFinParagraphe(IParagrapheDocument& paragraphe) final;
    EVisite nTexte(INoeudTexte& texte) final;
    EVisite nSection(ISectionDocument& section) final;
    EVisite nDebutLien(IHyperlienDocument& lien) final;
    EVisite nFinLien(IHyperlienDocument& lien) final;
    EVisite nImage(IObjetDessin& objet) final;
    EVisite nCaractereChamp(ICaractereChamp& caractere) final;
    EVisite nDebutChampSimple(IChampSimple& champ) final;
    EVisite nFinChampSimple(IChampSimple& champ) final;
    EVisite nInstructionChamp(IInstructionChamp& instruction) final;
    EVisite nDebutTableau(ITableauDocument& tableau) final;
    EVisite nFinTableau(ITableauDocument& tableau) final;
    EVisite nDebutLigne(ILigneDocument& ligne) final;
    EVisite nFinLigne(ILigneDocument& ligne) final;
    EVisite nDebutCellule(ICelluleDocument& cellule) final;
    EVisite nFinCellule(ICelluleDocument& cellule) final;
    EVisite nDebutSignet(ISignetTexte& signet) final;
    EVisite nFinSignet(ISignetTexte& signet) final;
    EVisite nForme(IFormeTexte& forme) final;
    EVisite nZoneDessin(ICanevasDessin& canevas) final;
    EVisite nGroupeFormes(IGroupeFormes& groupe) final;
    EVisite nDebutControleContenu(INoeudDocument& controle) final;
    EVisite nFinControleContenu(INoeudDocument& controle) final;

protected:
    // The handlers. Unless overridden, they enter everything but drawing objects. Those of tables, rows and cells keep
    // `pclGetSuiviTableau` up to date, so an override calls them.

    virtual EVisite vDebutDocument(CPaquetDocx&) { return nCommenceHistoire(); }
    /// `bVide`: no paragraph or table has been met.
    virtual EVisite vFinDocument(CPaquetDocx&, bool /*bVide*/) { return nRepond(EVisite::Continue); }
    virtual EVisite vDebutEntetePied(IReferenceEntetePied&) { return EVisite::Entre; }
    virtual EVisite vFinEntetePied(IReferenceEntetePied&, bool /*bVide*/) { return EVisite::Entre; }
    virtual EVisite vDebutSousDocument(CNoeudRenvoiHistoire&) { return nCommenceHistoire(); }
    virtual EVisite vFinSousDocument(CNoeudRenvoiHistoire&) { return nRepond(EVisite::Continue); }
    virtual EVisite vDebutParagraphe(IParagrapheDocument&) { return nRepond(EVisite::Entre); }
    /// `bVide`: no text, link, drawing or field has been met in it.
    virtual EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide);
    virtual EVisite vTexte(INoeudTexte&) { return nRepond(EVisite::Entre); }
    virtual EVisite vSection(ISectionDocument&) { return nRepond(EVisite::Continue); }
    virtual EVisite vDebutLien(IHyperlienDocument&) { return nRepond(EVisite::Entre); }
    virtual EVisite vFinLien(IHyperlienDocument& lien);
    virtual EVisite vImage(IObjetDessin&) { return nRepond(EVisite::Continue); }
    /// Called before the handler of a text, link, drawing, field, table, cell or content control.
    virtual void vAvantContenu() {}
    virtual EVisite vCaractereChamp(ICaractereChamp& caractere);
    virtual EVisite vDebutChampSimple(IChampSimple& champ);
    virtual EVisite vFinChampSimple(IChampSimple& champ);
    virtual EVisite vInstructionChamp(IInstructionChamp& instruction);
    virtual EVisite vDebutTableau(ITableauDocument& tableau);
    virtual EVisite vFinTableau(ITableauDocument& tableau);
    virtual EVisite vDebutLigne(ILigneDocument& ligne);
    virtual EVisite vFinLigne(ILigneDocument& ligne);
    /// Stops the walk outside a table.
    virtual EVisite vDebutCellule(ICelluleDocument& cellule);
    virtual EVisite vFinCellule(ICelluleDocument& cellule);
    virtual EVisite vDebutSignet(ISignetTexte& signet);
    virtual EVisite vFinSignet(ISignetTexte& signet);
    virtual EVisite vForme(IFormeTexte&) { return nRepond(EVisite::Entre); }
    virtual EVisite vZoneDessin(ICanevasDessin&) { return nRepond(EVisite::Entre); }
    virtual EVisite vGroupeFormes(IGroupeFormes&) { return nRepond(EVisite::Entre); }
    /// Where fields, bookmarks, content controls and the ends of links go unless their own handler is overridden.
    virtual EVisite vAutreElement(INoeudDocument&) { return EVisite::Entre; }
    virtual EVisite vDebutControleContenu(INoeudDocument& controle) { return vAutreElement(controle); }
    virtual EVisite vFinControleContenu(INoeudDocument& controle) { return vAutreElement(controle); }
    /// `Avance`, then `vAutreElement`.
    EVisite nElementGenerique(INoeudDocument& noeud);

    uint32_t nGetEnAttente() const { return m_nEnAttente; }
    void SetPosition(uint32_t position) { m_nPosition = position; }
    void Avance() { m_nPosition += std::exchange(m_nEnAttente, 0); }

    /// The paragraphs whose end the base handler has seen in this story; the same together with the tables.
    uint32_t nGetCompteurParagraphes() const { return m_nParagraphes; }
    uint32_t nGetCompteurBlocs() const { return m_nParagraphes + m_nTableaux; }
    /// The innermost open table, or null.
    const STSuiviTableau* pclGetSuiviTableau() const { return m_tableaux.empty() ? nullptr : &m_tableaux.back(); }
    /// The story given to `nParcourt` or announced by its begin event; null when only an element is walked.
    IConteneurHistoire* pclGetHistoire() const { return m_pHistoire; }

private:
    template <class Gestionnaire>
    EVisite nFiltre(uint32_t longueur, Gestionnaire gestionnaire);
    template <class Longueur, class Gestionnaire>
    EVisite nFiltreDebut(uint32_t longueur, Longueur longueurContenu, Gestionnaire gestionnaire);
    template <class Gestionnaire>
    EVisite nFiltreFin(uint32_t longueur, Gestionnaire gestionnaire);
    template <class Noeud>
    EVisite nFiltreContenu(uint32_t longueur, EVisite (CVisiteurDocument::*gestionnaire)(Noeud&), Noeud& noeud);
    template <class Racine>
    EVisite nFiltreHistoire(EVisite (CVisiteurDocument::*gestionnaire)(Racine&), Racine& racine);

    void AnnonceContenu();
    EVisite nRepond(EVisite reponse);
    EVisite nCommenceHistoire();
    EVisite nSauteA(IConteneurHistoire& histoire, size_t bloc);

    uint32_t m_nPosition;
    uint32_t m_nEnAttente = 0;
    uint32_t m_nParagraphes = 0;
    uint32_t m_nTableaux = 0;
    uint64_t m_nEvenements = 0;  ///< Tells whether a begin handler has walked the content itself.
    bool m_bHistoireVide = true;
    bool m_bParagrapheVide = true;
    bool m_bSansCompter = false;  ///< While an end handler runs.
    IConteneurHistoire* m_pHistoire = nullptr;
    const IObjetDessin* m_pObjetOuvert = nullptr;
    std::vector<STSuiviTableau> m_tableaux;
};

/// The positions that a paragraph covers before its mark.
uint32_t nCompteCaracteresParagraphe(const IParagrapheDocument& paragraphe);

}  // namespace zo
