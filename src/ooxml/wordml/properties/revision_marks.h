// ooxml/wordml/properties/revision_marks.h: the tracked changes that stand among the properties of a paragraph's mark
// or of a row.
#pragma once

#include <string>

#include "ooxml/tree/schema.h"
#include "ooxml/values/forms.h"

namespace zo {

/// Who made a tracked change, and when.
struct STRevision {
    STIdentifiant id;
    std::string auteur;
    std::string date;  ///< ISO 8601, as it was read.
};

/// Says that the paragraph mark or the row was inserted, deleted or moved; its type tells which.
class CMarqueRevision : public CElementOOXML {
public:
    static const STSchema kSchema;

    STRevision revision;

protected:
    using CElementOOXML::CElementOOXML;
};

template <ETypeElement Type>
class TMarqueRevision final : public CElementDecrit<TMarqueRevision<Type>, Type, CMarqueRevision> {};

using CElementW_insMarque = TMarqueRevision<ETypeElement::W_insMarque>;
using CElementW_delMarque = TMarqueRevision<ETypeElement::W_delMarque>;
using CElementW_moveFromMarque = TMarqueRevision<ETypeElement::W_moveFromMarque>;
using CElementW_moveToMarque = TMarqueRevision<ETypeElement::W_moveToMarque>;

/// The four of them, for a table of children.
extern const FamilleEnfants kMarquesRevision;

}  // namespace zo
