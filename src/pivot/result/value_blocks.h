// pivot/result/value_blocks.h: values kept a fixed number at a time, in blocks that stay where they are once full.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "runtime/values/value.h"

namespace zo {

/// Groups of `parGroupe` values, one group after the other: a large table grows without moving the values that it
/// holds, or needing room for them twice while it does. The first block grows as it fills, which keeps a small table
/// small; the others take their room at once.
class CBlocsValeursTCD {
public:
    using Groupe = std::span<std::optional<CValeurVM>>;
    using VueGroupe = std::span<const std::optional<CValeurVM>>;

    explicit CBlocsValeursTCD(size_t parGroupe) : m_parGroupe(parGroupe) {}
    CBlocsValeursTCD(const CBlocsValeursTCD&) = delete;
    ~CBlocsValeursTCD();

    /// Each group takes the next `parGroupe` values.
    void Ajoute(std::optional<CValeurVM> valeur);
    /// Ends the values of the last group.
    void RetireDernier();
    /// Ends the values of that group now rather than with their block: groups ended in the order in which their
    /// values' memory lies give it back in that order, which the allocator merges with what was given back just before.
    void TermineGroupe(uint32_t groupe);
    /// Whole groups.
    size_t nNombre() const { return m_parGroupe == 0 ? 0 : m_nValeurs / m_parGroupe; }

    /// Its values may change, and then own anything.
    Groupe operator[](uint32_t groupe);
    VueGroupe Vue(uint32_t groupe) const {
        if (m_parGroupe == 0) return {};
        return VueGroupe(m_blocs[groupe / kGroupesParBloc])
            .subspan(groupe % kGroupesParBloc * m_parGroupe, m_parGroupe);
    }
    const std::optional<CValeurVM>& Valeur(uint32_t groupe, size_t indice) const {
        return m_blocs[groupe / kGroupesParBloc][groupe % kGroupesParBloc * m_parGroupe + indice];
    }

private:
    static constexpr size_t kGroupesParBloc = 4096;
    const size_t m_parGroupe;
    size_t m_nValeurs = 0;
    std::vector<std::vector<std::optional<CValeurVM>>> m_blocs;
    /// Of each block, whether none of its values owns anything: its memory then goes back at the end without a read of
    /// any of them, which a large table would otherwise pay for every value.
    std::vector<bool> m_inertes;
};

}  // namespace zo
