// pivot/fields/member_key.h: a member for each of several fields.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "runtime/containers/sorted_keys.h"
#include "runtime/values/value.h"

namespace zo {

/// A key that borrows its members. Null stands for the total over that field.
using CleMembres = std::vector<const CValeurVM*>;

/// A key that owns its members.
class CTableauValeursVM : public std::vector<std::optional<CValeurVM>> {
public:
    using vector::vector;
    explicit CTableauValeursVM(const CleMembres& cle);

    CleMembres Vue() const;
    /// Whether it has no member at all.
    bool bEstTotal() const;

    /// The members alone, each behind a word that tells whether it is missing.
    void EcritMembres(CFluxMemoire& flux) const;
    static CTableauValeursVM LitMembres(CFluxMemoire& flux, uint32_t nombre);
};

CleMembres VueDe(const CTableauValeursCle& cle);

/// A missing member comes before any other; `compare(column, a, b)` orders those that are there.
int32_t nCompareCles(std::span<const std::optional<CValeurVM>> a, std::span<const std::optional<CValeurVM>> b,
                     const auto& compare) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int32_t ordre = a[i] && b[i] ? compare(i, *a[i], *b[i]) : a[i].has_value() - b[i].has_value();
        if (ordre != 0) return ordre;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace zo
