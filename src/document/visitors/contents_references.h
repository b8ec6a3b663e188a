// document/visitors/contents_references.h: the bookmarks that the page references of a table of contents name.
#pragma once

#include <string>
#include <vector>

#include "document/fields/open_instructions.h"
#include "ooxml/tree/document_visitor.h"

namespace zo {

class CCollecteurRenvoisTable final : public IVisiteurDocument {
public:
    /// For the field that begins with `cible`; without one, for every table of contents.
    explicit CCollecteurRenvoisTable(const ICaractereChamp* cible = nullptr) : m_pCible(cible) {}

    const std::vector<std::u16string>& Noms() const { return m_noms; }

    EVisite nCaractereChamp(ICaractereChamp& caractere) override;
    EVisite nInstructionChamp(IInstructionChamp& instruction) override;

private:
    const ICaractereChamp* m_pCible;
    CInstructionsOuvertes m_instructions;
    size_t m_nProfondeurTable = 0;  ///< 0 outside a table that is collected.
    std::vector<std::u16string> m_noms;
};

}  // namespace zo
