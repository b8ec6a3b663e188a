// ooxml/wordml/numbering/numbering_part.h: the part that holds a document's lists and their definitions.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "ooxml/tree/part.h"
#include "ooxml/wordml/editing/edit_result.h"
#include "runtime/restore_list.h"

namespace zo {

class CElementW_abstractNum;
class CElementW_num;
class CElementW_numPicBullet;
class CJournalEdition;
class INumerotation;

/// Children may be added in any order: they are written kind by kind. Of several with one identifier, the first is
/// found. Look-ups change nothing, so readers may share the part.
class CPartieDocx_numbering final
    : public CElementDecrit<CPartieDocx_numbering, ETypeElement::PartieNumbering, CPartieOOXML> {
public:
    static const STSchema kSchema;
    /// As the identifier of a new list: one that is free.
    static constexpr int32_t kNouvelIdentifiant = -1;

    CPartieDocx_numbering() = default;
    CPartieDocx_numbering(const CPartieDocx_numbering& source) : CElementDecrit(source) {}

    CElementW_num* pclChercheNum(int32_t identifiant) const;
    CElementW_abstractNum* pclChercheAbstractNum(int32_t identifiant) const;
    CElementW_numPicBullet* pclCherchePuceImage(int32_t identifiant) const;
    /// The bullet that a level of the part refers to for `puce`: that one, or one with the same original, found by its
    /// identifier; null for none.
    const CElementW_numPicBullet* pclPuceEnPlace(const CElementW_numPicBullet& puce) const;
    /// Adds, as steps of the journal, a copy of each picture bullet of the levels of `source` that has none in place,
    /// under an identifier that no bullet has and no level names.
    void ImportePuces(CJournalEdition& journal, INumerotation& source);
    /// The bullet that stands here for `puce`: the one in place, or a copy that it adds as a step of the journal.
    const CElementW_numPicBullet& ImportePuce(CJournalEdition& journal, const CElementW_numPicBullet& puce);
    /// The lists in the document's order, from a cursor that starts at 0; null at the end.
    CElementW_num* piNumSuivante(size_t& curseur) const;
    /// Whether another list uses the definition of `liste`.
    bool bDefinitionPartagee(const CElementW_num& liste) const;

    /// One more than the greatest in use, and at least 1; nor one of `nommes`, which the document refers to.
    int32_t nIdentifiantNumLibre(const std::set<int32_t>& nommes = {}) const;
    /// The same for a definition, nor one that a list names.
    int32_t nIdentifiantAbstractNumLibre() const;

    /// Adds a list that has the levels of `source`, with a definition of its own.
    CElementW_num& CreeNum(INumerotation& source, int32_t identifiant = kNouvelIdentifiant);
    /// The same, with the record that takes both out again, which wants no memory.
    STEdition<CElementW_num> pclCreeNum(INumerotation& source, int32_t identifiant = kNouvelIdentifiant);
    /// Removes a list, and its definition unless another list uses it. Answers the record that puts both back, or null.
    Ref<IRestauration> SupprimeNum(int32_t identifiant);

    void vCreeContenuParDefaut() override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

private:
    using Index = std::multimap<int32_t, CElementOOXML*>;

    /// Where a child is filed, and under what; no index for an unknown element.
    std::pair<Index*, int32_t> Classement(const CElementOOXML& enfant);
    /// Of a bullet: one that neither a bullet has nor a level names, so that a level whose bullet is missing finds no
    /// new one.
    int32_t nIdentifiantPuceLibre();
    /// Relates here, as steps of the journal, the pictures that a copy of a bullet carries, and gives the copy their
    /// ids here; an id that it carries nothing for is taken out.
    void RelieImages(CJournalEdition& journal, CElementW_numPicBullet& puce);
    void PrevoitEntreesLibres() noexcept;
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;
    void vEnfantModifie(CElementOOXML& enfant) override;

    Index m_puces;
    Index m_definitions;
    Index m_listes;
    /// Entries kept from the children that left, so that one which comes back, as undo brings it, is filed again
    /// without wanting memory.
    std::vector<Index::node_type> m_entreesLibres;
};

using IListeNumerotations = CPartieDocx_numbering;

/// The lists in force for an element: those of the part that it is in, or else of its package. Null when there are
/// none.
CPartieDocx_numbering* pclNumerotationsDe(const CElementOOXML& element);

}  // namespace zo
