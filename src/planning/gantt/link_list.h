// planning/gantt/link_list.h: the links of a Gantt model, in the order of their successor's UID, then their
// predecessor's.
#pragma once

#include <map>
#include <vector>

#include "planning/links/link_record.h"

namespace zo {

/// The language may change the UIDs of a stored link: the list sorts itself again before its next use. Two links that
/// have become equal in that way both stay, since the program may be about to change the other end.
class CListeLiens {
public:
    using Liens = std::vector<Ref<CEnregistrementLien>>;

    size_t nGetNombre() const { return m_liens.size(); }
    /// Valid until the list changes.
    const Liens& Tous() const;
    Liens VersTache(std::u16string_view successeur) const;
    CEnregistrementLien* pclCherche(std::u16string_view predecesseur, std::u16string_view successeur) const;

    /// False when the two tasks are linked already.
    bool bInsere(CEnregistrementLien& lien);
    bool bSupprime(std::u16string_view predecesseur, std::u16string_view successeur);
    void SupprimeVersTache(std::u16string_view successeur);
    void Vide();

private:
    /// Successor, predecessor.
    using Paire = std::pair<std::u16string_view, std::u16string_view>;

    /// Holds the texts that its key looks at, which the link itself may drop.
    struct STEntree {
        Ref<CEnregistrementLien> lien;
        CXString successeur, predecesseur;
    };
    using Table = std::multimap<Paire, STEntree>;

    void Range(CEnregistrementLien& lien) const;
    Table& Triee() const;
    std::pair<Table::iterator, Table::iterator> PlageVers(std::u16string_view successeur) const;

    mutable Table m_liens;
    mutable Liens m_parIndice;  ///< Emptied by any change.
    const Ref<CTemoinIndex> m_temoin = Cree<CTemoinIndex>();
};

}  // namespace zo
