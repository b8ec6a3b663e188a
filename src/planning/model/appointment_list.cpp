// planning/model/appointment_list.cpp: finding a record by its ticket.
#include "planning/model/appointment_list.h"

#include <algorithm>

namespace zo {

void CListeRendezVous::Indexe() const {
    for (size_t indice = m_tickets.size(); indice < size(); ++indice) {
        // A row counts as indexed once both tables hold it: the ticket's entry goes first and goes again when the
        // row cannot be counted.
        const uint64_t ticket = m_tickets.empty() ? 0 : m_tickets.back() + 1;
        const auto entree = m_ticketsParEnregistrement.emplace(m_enregistrements[indice].get(), ticket);
        try {
            m_tickets.push_back(ticket);
        } catch (...) {
            m_ticketsParEnregistrement.erase(entree);
            throw;
        }
    }
}

int32_t CListeRendezVous::nIndice(const CEnregistrementRendezVous& rendezVous) const noexcept {
    // A removal looks its record up again once the listeners have been told of it, so this may not fail.
    try {
        Indexe();
    } catch (...) {
        // Memory ran out: the rows that the index lacks are looked through below.
    }
    const auto [premier, apres] = m_ticketsParEnregistrement.equal_range(&rendezVous);
    if (premier != apres) {
        // The entries have one key, so they compare by their tickets.
        const uint64_t ticket = std::min_element(premier, apres)->second;
        return static_cast<int32_t>(std::ranges::lower_bound(m_tickets, ticket) - m_tickets.begin());
    }
    for (size_t indice = m_tickets.size(); indice < size(); ++indice) {
        if (m_enregistrements[indice].get() == &rendezVous) return static_cast<int32_t>(indice);
    }
    return -1;
}

void CListeRendezVous::Ajoute(CEnregistrementRendezVous& rendezVous) {
    m_enregistrements.emplace_back(&rendezVous);
}

void CListeRendezVous::Supprime(size_t indice) {
    if (indice < m_tickets.size()) {
        const auto [premier, apres] = m_ticketsParEnregistrement.equal_range(m_enregistrements[indice].get());
        m_ticketsParEnregistrement.erase(
            std::find_if(premier, apres, [&](const auto& entree) { return entree.second == m_tickets[indice]; }));
        m_tickets.erase(m_tickets.begin() + indice);
    }
    m_enregistrements.erase(m_enregistrements.begin() + indice);
}

void CListeRendezVous::Remplace(Enregistrements& enregistrements) noexcept {
    m_enregistrements.swap(enregistrements);
    enregistrements.clear();
    m_tickets.clear();
    m_ticketsParEnregistrement.clear();
}

void CListeRendezVous::Vide() noexcept {
    m_enregistrements.clear();
    m_tickets.clear();
    m_ticketsParEnregistrement.clear();
}

}  // namespace zo
