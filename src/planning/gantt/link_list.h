// planning/gantt/link_list.h: the links of a Gantt model, in the order of their successor's UID, then their
// predecessor's.
#pragma once

#include <vector>

#include "planning/links/link_record.h"
#include "runtime/containers/text_tables.h"

namespace zo {

/// The language may change the UIDs of a stored link: the list sorts itself again before its next use. Two links that
/// have become equal in that way both stay, in the order they had, since the program may be about to change the other
/// end.
class CListeLiens {
public:
    using Liens = std::vector<Ref<CEnregistrementLien>>;

    size_t nGetNombre() const { return m_nNombre; }
    /// Valid until the list changes.
    const Liens& Tous() const;
    Liens VersTache(std::u16string_view successeur) const;
    CEnregistrementLien* pclCherche(std::u16string_view predecesseur, std::u16string_view successeur) const;

    /// False when the two tasks are linked already.
    bool bInsere(CEnregistrementLien& lien);
    /// The texts may be those of a link of the list.
    bool bSupprime(std::u16string_view predecesseur, std::u16string_view successeur);
    void SupprimeVersTache(std::u16string_view successeur);
    void Vide();

private:
    /// Holds the text that it is sorted by, which the link itself may drop.
    struct STEntree {
        Ref<CEnregistrementLien> lien;
        CXString predecesseur;
    };
    /// The links to one successor, by predecessor. Those of equal predecessors keep the order of their insertion.
    using Entrees = std::vector<STEntree>;
    /// A flat table of successors rather than one node a link: a long chart is then looked up and grown without a
    /// cache miss a link.
    using Table = CTableHachageGenerique<CXString, Entrees, STCleTexte>;

    void Range(CEnregistrementLien& lien) const;
    Table& Triee() const;
    /// The successors of `table`, in order.
    static std::vector<const Table::STEntree*> Successeurs(const Table& table);
    /// The first entry of `entrees` whose predecessor is not below `predecesseur`.
    static Entrees::const_iterator Premiere(const Entrees& entrees, std::u16string_view predecesseur);

    mutable Table m_liens;
    mutable size_t m_nNombre = 0;
    mutable Liens m_parIndice;  ///< Emptied by any change.
    const Ref<CTemoinIndex> m_temoin = Cree<CTemoinIndex>();
};

}  // namespace zo
