// planning/model/appointment_list.h: the appointments of a model, in order, and the position of each.
#pragma once

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "planning/events/appointment_record.h"

namespace zo {

/// A record may be listed more than once.
class CListeRendezVous {
public:
    using Enregistrements = std::deque<Ref<CEnregistrementRendezVous>>;

    size_t size() const { return m_enregistrements.size(); }
    bool empty() const { return m_enregistrements.empty(); }
    auto begin() const { return m_enregistrements.begin(); }
    auto end() const { return m_enregistrements.end(); }
    CEnregistrementRendezVous& operator[](size_t indice) const { return *m_enregistrements[indice]; }

    /// The first position of the record, or -1; in logarithmic time once the list has been asked. Takes no memory that
    /// it cannot do without: when the index cannot catch up, the rows behind it are looked through.
    int32_t nIndice(const CEnregistrementRendezVous& rendezVous) const noexcept;
    /// The first position whose record passes a test, or -1.
    template <class Test>
    int32_t nIndiceSi(Test test) const {
        const auto trouve = std::find_if(begin(), end(), [&](const auto& rendezVous) { return test(*rendezVous); });
        return trouve == end() ? -1 : static_cast<int32_t>(trouve - begin());
    }

    void Ajoute(CEnregistrementRendezVous& rendezVous);
    void Supprime(size_t indice);
    /// Neither takes memory: a deque that is made, or moved into, asks for some.
    void Remplace(Enregistrements& enregistrements) noexcept;
    void Vide() noexcept;

private:
    /// Brings the index up to the end of the list; a row that memory runs out for is left behind it.
    void Indexe() const;

    Enregistrements m_enregistrements;

    // The index covers the start of the list, and catches up when it is asked. Each record has a ticket, which grows
    // along the list and which no removal changes.
    mutable std::deque<uint64_t> m_tickets;
    mutable std::unordered_multimap<const CEnregistrementRendezVous*, uint64_t> m_ticketsParEnregistrement;
};

}  // namespace zo
