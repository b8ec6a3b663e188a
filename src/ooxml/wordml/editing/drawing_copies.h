// ooxml/wordml/editing/drawing_copies.h: the drawings that a copy holds, whichever branch of an alternate content they
// stand in, and the ids that they take.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "ooxml/drawingml/objects/drawing_object.h"

namespace zo {

class CElementMc_AlternateContent;
class CPaquetDocx;

/// Shows `visite` every drawing of `racine` (itself included), those in text boxes and in every branch of an alternate
/// content: a branch that the document does not show is saved too, with the ids that it holds.
void PourChaqueDessin(CElementOOXML& racine, const std::function<void(IObjetDessin&)>& visite);

/// The alternate content in whose branch a drawing stands, in the same paragraph; null when there is none.
CElementMc_AlternateContent* pclAlternativesDe(CElementOOXML& dessin);

/// Shows `visite` the drawings that the other branches of the alternate content where `dessin` stands offer in its
/// place: those at their top, not those that their text boxes hold. A branch that the document does not show is saved,
/// and shown by a reader that does not understand the choice.
void PourChaqueJumeau(IObjetDessin& dessin, const std::function<void(IObjetDessin&)>& visite);

/// Gives every drawing of a copy an id of its own, drops the ids of other programs and gives its chains of text boxes
/// ids of their own (see below). The copy must know its package.
void RenouvelleIdentifiantsDessins(CElementOOXML& copie);

/// The ids that the copies of one insertion give way to, read from the package for the first copy that needs them and
/// kept, with those that the copies take, for the next: each block of a long paste then costs no walk of the document.
struct STIdsInsertion {
    std::optional<std::set<std::string>> vml;     ///< Of VML shapes and elements kept as XML, in small letters.
    std::optional<std::set<std::string>> objets;  ///< ObjectIDs of embedded objects.
    uint64_t nPlusGrandObjet = 0;                 ///< The highest number of an ObjectID among them.
    /// The ids that the VML shapes of the insertion take, by the ids that they had: those of the elements kept as XML
    /// are added, whether they change or not.
    std::map<std::string, std::string, std::less<>>* idsVML = nullptr;
    /// Those of `idsVML` that a text box of an earlier copy names, and that an element kept as XML has still to take.
    std::set<std::string, std::less<>>* prevus = nullptr;
    /// The id that the text box of an element kept as XML continues in, as `SuitIdentifiantsVML`'s `nouvelId` answers,
    /// once the kept elements of the copy have theirs; without it, it follows only those.
    std::function<std::optional<std::string>(std::string_view)> suite;
};

/// Gives the VML elements of a copy that no class of the model knows, kept as XML with their ids, such as a group and
/// the shapes within it, ids that the rest of the package does not give when it gives theirs, and the rules that name
/// them (`o:r` and `o:proxy`, by `idref`) and the text boxes that continue in them (`mso-next-textbox`) the new ids:
/// else a copy's connectors and chains would join its original's shapes, and two shapes of one id would stand in the
/// file. A kept element whose id a VML shape of the copy has takes a new one too. The copy must know its package.
/// Answers the ids, in small letters, that the kept elements have afterwards. With `insertion`, the package is the one
/// read then, with the copies that stand in it since, and the text boxes of the kept elements continue where its
/// `suite` says, in a shape that the model knows as well as in a kept one.
std::set<std::string> RenouvelleIdentifiantsGroupesVML(CElementOOXML& copie, STIdsInsertion* insertion = nullptr);

/// Shows `visite` the id, as it is written, of each VML shape of `racine`, whether the model knows it or keeps it as
/// XML (a group and the shapes within it), in every branch.
void PourChaqueIdVML(CElementOOXML& racine, const std::function<void(std::string_view)>& visite);

/// The ids, in small letters, of the VML shapes of `paquet`, those that it keeps as XML (a group and the shapes within
/// it) too, in every story and every branch, but those of `hors`.
std::set<std::string> IdsVMLHors(const CPaquetDocx& paquet, const CElementOOXML* hors);

/// Gives each embedded object of a copy (`o:OLEObject`) whose ObjectID the rest of the package gives a new one, after
/// the highest there: that id tells an object from the others of its document. The copy must know its package. With
/// `insertion`, the package is the one read then, with the copies that stand in it since.
void RenouvelleIdentifiantsObjetsOLE(CElementOOXML& copie, STIdsInsertion* insertion = nullptr);

/// Drops from a copy the ids that other programs give paragraphs, table rows and drawings to tell each from the others
/// of its package (w14:paraId, wp14:anchorId, and o:spid on VML shapes), with the version ids that go with them, and
/// the ids of content controls: the copy's original may stand in the same package. Those programs give new ones to
/// what has none.
void OublieIdentifiantsExternes(CElementOOXML& copie);

/// Gives each text box of the VML shapes of a copy that continues in another shape the id that `nouvelId` answers for
/// the id that it names: a copy of a chain keeps to itself. An empty id makes it continue nowhere, as the copy of a
/// chain's first box alone begins a chain of its own; none leaves it as it is.
void SuitIdentifiantsVML(CElementOOXML& copie,
                         const std::function<std::optional<std::string>(std::string_view)>& nouvelId);

/// The chains of linked text boxes that copies hold, for one copy or for the blocks of one insertion. A chain that
/// begins in what is copied and whose id its package has already takes a free one, and its followers in the copies
/// take it too: two chains of one id would share their boxes, in whatever order their places fall. A follower whose
/// chain does not begin in what is copied becomes an empty text box of its own, as the text that it showed stays with
/// that chain.
class CChainesZonesTexte {
public:
    /// The ids of the chains that begin in `racine`.
    static std::set<int32_t> TetesDe(CElementOOXML& racine);
    /// Makes each follower of `racine` whose chain does not begin among `tetes` an empty text box of its own.
    static void DetacheSuivantes(CElementOOXML& racine, const std::set<int32_t>& tetes);

    /// `tetes`: the chains that begin in what is copied. `pEnPlace`: a copy that stands in its package already, whose
    /// own ids are not taken.
    void Renumerote(CElementOOXML& copie, const std::set<int32_t>& tetes, const CElementOOXML* pEnPlace);

private:
    int32_t nIdDonne(CElementOOXML& copie, int32_t id, const CElementOOXML* pEnPlace);

    std::map<int32_t, int32_t> m_donnes;
    std::set<int32_t> m_pris;
    bool m_bPrisLus = false;
};

}  // namespace zo
