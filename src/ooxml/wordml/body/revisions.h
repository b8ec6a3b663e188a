// ooxml/wordml/body/revisions.h: tracked changes, which are all accepted as a story is read.
#pragma once

#include <functional>

#include "ooxml/tree/container.h"
#include "ooxml/wordml/properties/revision_marks.h"

namespace zo {

/// A `w:ins`, `w:del`, `w:moveTo` or `w:moveFrom` around runs. A paragraph does not keep it.
class CRevisionContenu : public CConteneurOOXML {
public:
    static const STSchema kSchema;

    STRevision revision;

    /// What it holds is made as its holder would make it, since that is where it goes once accepted: bookmarks,
    /// content controls, wrappers and links as much as runs. Without a holder, its own table makes runs and revisions.
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vAjouteEnfant(ElementPossede enfant) override;

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

template <ETypeElement Type>
class TRevisionContenu final : public CElementDecrit<TRevisionContenu<Type>, Type, CRevisionContenu> {};

using CElementW_ins = TRevisionContenu<ETypeElement::W_ins>;
using CElementW_del = TRevisionContenu<ETypeElement::W_del>;
using CElementW_moveTo = TRevisionContenu<ETypeElement::W_moveTo>;
using CElementW_moveFrom = TRevisionContenu<ETypeElement::W_moveFrom>;

extern const FamilleEnfants kRevisions;

/// Whether `enfant` is a revision, or an end of a move's range, and so is not to be kept. What it inserts has then been
/// handed to `receveur`.
/// Revisions that are kept as unknown XML, as are those among the runs of a content control or a smart tag in a
/// paragraph, are accepted too, inside such unknown wrappers as well.
bool bAccepteRevisionEnfant(CElementOOXML& enfant, CElementOOXML& receveur);

/// Takes the marks of ranges (bookmarks, comments, permissions, proofing) out of an element that an accepted change
/// destroys, wherever they stand in it, and hands them to `garde` in the order of the text: they are no deleted
/// content, and each would leave its other end alone. A proofing error that begins and ends in the element goes with
/// it, as do the runs that hold comments' references: no run can stand where its marks go, among rows or blocks.
void RetireMarquesPlage(CElementOOXML& supprime, const std::function<void(ElementPossede)>& garde);

/// Once a part is read: drops the marks of ranges and the comments' references that an accepted move kept where its
/// text was, whose twins the part holds elsewhere (a word processor writes them into the moved-to copy too). Each mark
/// then stands once, where the text was moved to; one without a twin stays where it was kept.
void RetireJumeauxLaisses(CPartieOOXML& partie);

/// Whether `element` is an end of a move's range, read as unknown XML.
bool bBorneDeplacement(const CElementOOXML& element);
/// Destroys the ends of moves' ranges among the children of `conteneur`, which needs no memory.
void RetireBornesDeplacement(CConteneurOOXML& conteneur);

/// Clears the revisions of the paragraph marks in a list of blocks, and the ends of moves' ranges among them, and so in
/// the blocks that its wrappers and the branches of its alternate contents hold. A paragraph whose mark was deleted or
/// moved away is joined to the next one, unless it is the last or ends a section; the last of the blocks that a
/// wrapper or a branch holds keeps such a mark as it was read, as nothing in what holds it follows.
void AccepteRevisionsMarquesParagraphe(CConteneurOOXML& blocs);

/// Orders the ISO 8601 dates of revisions. One that is missing or unreadable comes before any other.
int64_t nInstantRevision(std::string_view date);

}  // namespace zo
