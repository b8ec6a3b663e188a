// document/visitors/copying/insertion_names.h: keeps pasted bookmarks and drawings from clashing with a document's own.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "document/visitors/copying/note_references.h"
#include "document/visitors/copying/permission_ids.h"
#include "document/visitors/story_root.h"
#include "ooxml/wordml/editing/drawing_copies.h"

namespace zo {

/// Content to insert, as the walk that sends its events: that of a story, or of one block.
using SourceContenu = std::function<EVisite(IVisiteurDocument&)>;

/// One for each insertion. A source bookmark is kept when its name is new and both its marks are inserted.
class CRegistreNomsInsertion {
public:
    /// `destination` is the root of the whole document, whichever story receives the content.
    void Remplit(const CRacineHistoire& destination, const SourceContenu& source);

    /// The id that a source bookmark takes; nothing for one that is not kept.
    std::optional<int32_t> NouvelIdSignet(int32_t id) const;
    /// Renumbers or removes the bookmarks of a copied block, renews the drawing ids that are taken, renames the
    /// drawings whose names are, renumbers the chains of text boxes that the insertion begins, takes out the marks
    /// and references of comments and notes that are not its own, and renews the ids of ranges of permission that
    /// the document gives. The copy must know its package.
    void Ajuste(CElementOOXML& copie);

    /// The same for a copy that stands in its document already, but for the names of its drawings: it is measured
    /// against the rest of the document.
    static void AjusteEnPlace(CElementOOXML& copie);

private:
    class CCollecteurNomsDestination;
    class CCollecteurSignetsSource;

    /// Notes, once, the names and ids of the marks that the file saves and a walk of the stories does not meet: those
    /// of the branches of alternate contents that the document does not show, those that it keeps as XML, those of
    /// the headers and footers that no section shows, and those of the comments and notes.
    void NoteMarquesSauvees();
    /// The id that a mark kept as XML in a copy takes: its own while no bookmark of the document or of the insertion
    /// has it.
    int32_t IdConserve(int32_t id);
    /// Renews the drawing's id while another drawing of the document or of the insertion has it.
    void RenouvelleSiPris(IObjetDessin& objet);
    /// The id that a copied VML text box that continues in the shape `suivante` names: that of the shape's copy, none
    /// (an empty id) when the shape is not inserted, or its own when it keeps it.
    std::optional<std::string> SuiteVML(const CElementOOXML& copie, std::string_view suivante);
    /// Gives the drawing the name that its name takes in this insertion: the same unless the document has it.
    void RenommeSiPris(IObjetDessin& objet);
    /// The stem of `nom`, which is `nom` without the number that ends it, followed by the number after the highest that
    /// the stem has among the names taken.
    std::string NomLibre(std::string_view nom);

    std::set<int32_t> m_idsDestination;
    /// By `sCleDeSignet`: a pasted bookmark whose name differs only by case from one of the document's would be the
    /// same bookmark to the list of bookmarks and to the page references, which reach only the first.
    std::set<std::u16string> m_nomsDestination;
    std::set<std::string> m_idsDessins;  ///< In small letters.
    bool m_bIdsVMLConservesLus = false;  ///< Those of the VML elements that the document keeps as XML are among them.
    /// Those of the document's drawings, and those that the inserted drawings take, by a key that is the same whatever
    /// the case of their letters, accented ones too.
    std::set<std::string> m_nomsDessins;
    /// From the key of an inserted drawing's name to the name that it takes: twins keep alike names.
    std::map<std::string, std::string> m_nomsDonnes;
    /// By the key of a stem: the highest number that it has been given, where the search for a free one resumes.
    std::map<std::string, uint64_t> m_numerosDonnes;
    std::map<int32_t, int32_t> m_nouveauxIds;
    /// The ids that marks kept as XML in the copies take, by the one that they had: both marks of one id alike.
    std::map<int32_t, int32_t> m_idsConserves;
    /// Whose saved marks count once the insertion keeps a bookmark, or a copy holds marks kept as XML.
    const IConteneurHistoire* m_pHistoire = nullptr;
    const CPaquetDocx* m_pPaquet = nullptr;
    bool m_bMarquesSauveesLues = false;
    const CElementOOXML* m_pCopieEnPlace = nullptr;  ///< Left out of the document's names.
    /// The ids that the inserted VML shapes have taken or will take, by the ids that they had.
    std::map<std::string, std::string, std::less<>> m_idsVML;
    std::set<std::string, std::less<>> m_idsVMLSource;
    /// Those of `m_idsVML` that a text box names and its shape, in a later block, has still to take.
    std::set<std::string, std::less<>> m_idsVMLPrevus;
    std::set<int32_t> m_tetesChaines;  ///< The chains of text boxes that begin in the source.
    CChainesZonesTexte m_chaines;
    CRenvoisNotes m_renvois;
    CIdsPermissions m_permissions;
    STIdsInsertion m_idsCopies;
};

}  // namespace zo
