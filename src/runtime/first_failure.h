// runtime/first_failure.h: steps that are each taken whatever the ones before them threw.
#pragma once

#include <exception>
#include <utility>

namespace zo {

/// Takes each step given to it, whatever the ones before it threw, and keeps the first failure for the caller.
class CPremiereErreur {
public:
    template <class Etape>
    void Tente(Etape&& etape) noexcept {
        try {
            std::forward<Etape>(etape)();
        } catch (...) {
            Garde(std::current_exception());
        }
    }
    /// A failure that came another way counts when none came before it.
    void Garde(std::exception_ptr echec) noexcept {
        if (!m_echec) m_echec = std::move(echec);
    }
    std::exception_ptr Prend() noexcept { return std::exchange(m_echec, nullptr); }
    void Relance() {
        if (std::exception_ptr echec = Prend()) std::rethrow_exception(std::move(echec));
    }

private:
    std::exception_ptr m_echec;
};

}  // namespace zo
