// document/visitors/range_visitor.h: turns a range of characters into the pieces of content that it meets.
#pragma once

#include <span>

#include "document/visitors/base_visitor.h"
#include "document/visitors/position_records.h"

namespace zo {

enum EOptionPlage : uint32_t {
    kPlageSansRepli = 1,           ///< Links and fields are never folded, and instructions are left out.
    kPlageChampSansSaFin = 2,      ///< A complex field folds without its end character, and heeds the next two.
    kPlageChampParSaFin = 4,       ///< The one character that ends a field stands for the field.
    kPlageChampParSonDebut = 8,    ///< So does its first character.
    kPlageSansMarques = 16,        ///< Paragraph marks are left out.
    kPlageSansExtension = 32,      ///< A caret at the end of a text or tab does not select it.
    kPlageAvecTableaux = 64,       ///< A table inside the range also gets a segment, after those of its content.
    kPlageSansControles = 128,     ///< What content controls hold is left out.
    kPlageSansChampExterne = 512,  ///< An outermost complex field that begins no later than the range is never folded.
};

/// Gives a segment for each text, drawing, bookmark mark and paragraph mark of a range, in order. A link or field that
/// lies inside the range is *folded*: it gives one segment, whose span holds its pieces.
class CVisiteurPlage : public CVisiteurDocument {
public:
    /// A negative length counts backwards; 0 is a caret.
    CVisiteurPlage(uint32_t debut, int32_t longueur, uint32_t options = 0)
        : m_plage(STEtendue::De(debut, longueur)), m_nOptions(options) {}

    /// Also gives the pieces that follow the range in its last paragraph.
    bool bAvecSuivant = false;
    /// Gives the mark of the paragraph when the range meets nothing else in it (its label, the end of a link).
    bool bParagrapheADefaut = false;

    /// Walks only the blocks that the range needs.
    void Execute(const CRacineHistoire& racine);
    /// Walks the whole story, to the same segments.
    void ExecuteEnEntier(const CRacineHistoire& racine);
    const std::vector<STSegmentTexte>& Segments() const { return m_segments; }
    std::vector<STSegmentTexte> DeplaceTableauSegments() { return std::move(m_segments); }

protected:
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) override;
    EVisite vTexte(INoeudTexte& texte) override;
    EVisite vDebutLien(IHyperlienDocument& lien) override;
    EVisite vFinLien(IHyperlienDocument& lien) override;
    EVisite vImage(IObjetDessin& objet) override;
    EVisite vCaractereChamp(ICaractereChamp& caractere) override;
    EVisite vDebutChampSimple(IChampSimple& champ) override;
    EVisite vFinChampSimple(IChampSimple& champ) override;
    EVisite vInstructionChamp(IInstructionChamp& instruction) override;
    EVisite vDebutTableau(ITableauDocument& tableau) override;
    EVisite vFinTableau(ITableauDocument& tableau) override;
    EVisite vDebutCellule(ICelluleDocument& cellule) override;
    EVisite vFinCellule(ICelluleDocument& cellule) override;
    EVisite vDebutSignet(ISignetTexte& signet) override { return nEnregistreSignet(signet); }
    EVisite vFinSignet(ISignetTexte& signet) override { return nEnregistreSignet(signet); }
    EVisite vDebutControleContenu(INoeudDocument& controle) override;

private:
    /// Where a link or field begins, and how many segments there were then.
    struct STConteneurOuvert {
        uint32_t position = 0;
        size_t segments = 0;
    };
    struct STChampOuvert {
        ICaractereChamp* caractereDebut = nullptr;
        ICaractereChamp* caractereSeparateur = nullptr;
        STConteneurOuvert debut;
        STConteneurOuvert separateur;
        bool bApresLaPlage = false;
    };
    /// A link or simple field that is open, and the complex fields that cross its bounds.
    struct STEnveloppeOuverte : STConteneurOuvert {
        /// Of the complex fields that are open, those that began before it.
        size_t champsAvant = 0;
        /// The first of them that has turned to its result in it; the end of that one, where it too is in it, decides.
        size_t premierTourne = SIZE_MAX;
        /// One that began before it has ended in it without folding.
        bool bFinDeChampDedans = false;
    };

    bool bOption(EOptionPlage option) const { return (m_nOptions & option) != 0; }
    /// Past the range, the walk only goes on to the end of the fields that are open.
    bool bTermine() const { return !m_bCollecte && !m_bAttendFinChamp; }
    STConteneurOuvert Ici() const { return {nGetPosition(), m_segments.size()}; }

    STSegmentTexte& Ajoute(INoeudDocument* element, STEtendue etendue);
    EVisite nEnregistrePiece(INoeudDocument& element, bool bExtension = false);
    EVisite nEnregistreSignet(ISignetTexte& signet);
    void EnregistreMarque(uint32_t marque);
    EVisite nTestFinPlage();
    /// After the walk: an instruction waits for the end of its field, which takes it or drops it; the instructions of a
    /// field that the story never ends go too.
    void OublieInstructionsOuvertes();

    EVisite nOuvreConteneur();
    std::optional<STEnveloppeOuverte> FermeConteneur();
    /// Whether a link or simple field may fold: not when a complex field crosses its bounds, unless that field has
    /// folded first. Folded, it would take with it the beginning or the end of a field whose other pieces stay apart,
    /// and an edit that removes it would leave that field with an end and no beginning, or the other way round.
    bool bRepliable(const STEnveloppeOuverte& conteneur) const;
    /// The innermost complex field turns to its result in the links and simple fields that are open and began after
    /// it; then it ends in them.
    void TourneDansLesEnveloppes();
    void FinitDansLesEnveloppes(bool bReplie);
    bool bDesigneLeChamp(uint32_t debut, uint32_t marque) const;
    bool bReplieLeChamp(const STChampOuvert& champ) const;
    /// Whether the field folded.
    bool bFermeChamp(ICaractereChamp& fin);
    void RattacheAuChamp(STConteneurOuvert resultat, CElementChamp& debut, CElementChamp* separateur,
                         CElementChamp& fin);
    std::vector<STFormatSegment> RetireDepuis(size_t premier);
    /// The segments from `premier` to `fin` have given way to `restants` others. A link or field still open that began
    /// among them, as one that crosses the bounds of another does, goes on after what stands there now, so that what
    /// it records next is neither dropped with them nor folded into it.
    void SuitRemplacement(size_t premier, size_t fin, size_t restants);
    STFormatSegment& Replie(INoeudDocument& element, STEtendue etendue, size_t premier);

    const STEtendue m_plage;
    const uint32_t m_nOptions;
    bool m_bCollecte = true;
    bool m_bAttendFinChamp = false;
    bool m_bFinAtteinte = false;  ///< Only with `bAvecSuivant`.
    STContextePosition m_contexte;
    std::vector<STContextePosition> m_horsTableaux;
    std::vector<STChampOuvert> m_champs;
    std::vector<STEnveloppeOuverte> m_conteneurs;
    std::vector<STSegmentTexte> m_segments;
};

/// The segments of a range. The caller holds the story's lock.
std::vector<STSegmentTexte> RecupereElementsPlage(const CRacineHistoire& racine, uint32_t debut, int32_t longueur,
                                                  uint32_t options = 0);

/// The range that takes whole the surrogate pair that `etendue` cuts at either end, by the segments of `etendue`: each
/// half left alone stands for no character, and a save replaces it. A caret stays as it is.
STEtendue AvecPairesEntieres(STEtendue etendue, std::span<const STSegmentTexte> segments);
/// The same, by the segments that a walk of the story finds over `etendue`. The caller holds the story's lock.
STEtendue AvecPairesEntieres(const CRacineHistoire& racine, STEtendue etendue);

}  // namespace zo
