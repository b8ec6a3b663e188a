// document/editing/import/imported_references.h: what a block brings with it from another part.
#pragma once

#include <functional>
#include <vector>

#include "ooxml/tree/part.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// The namespaces, lists, styles and relationships that the destination lacks. It keeps copies of them, so that redo
/// does not need the source. Content types need nothing: a save fits them to the parts.
class CReferencesImportees {
public:
    /// Brings them in, and gives `copie` the relationship ids of the destination.
    void Importe(CJournalEdition& journal, const CElementOOXML& source, CElementOOXML& copie,
                 CPartieOOXML& destination);
    /// Brings the same ones in again, once that has been undone.
    void Remet(CJournalEdition& journal, CPartieOOXML& destination) const;

private:
    class CCollecteur;
    using Ajout = std::function<Ref<IRestauration>(CPartieOOXML& destination)>;

    std::vector<Ajout> m_ajouts;
};

}  // namespace zo
