// diagram/model/change_sequel.h: what follows a change that has been made runs to its end, whatever fails on the way.
#pragma once

#include <exception>
#include <utility>

namespace zo {

/// Each step runs even when one before it failed, so that the model holds together; `Termine` then throws the first
/// failure. For the notifications, repaints and indexes that follow a change of structure, which memory may run short
/// for once the change itself is made.
class CSuiteModification {
public:
    template <class Etape>
    void operator()(Etape&& etape) noexcept {
        try {
            std::forward<Etape>(etape)();
        } catch (...) {
            if (!m_echec) m_echec = std::current_exception();
        }
    }
    /// In a handler: the failure being handled.
    void Retient() noexcept {
        if (!m_echec) m_echec = std::current_exception();
    }
    void Termine() {
        if (m_echec) std::rethrow_exception(std::exchange(m_echec, nullptr));
    }

private:
    std::exception_ptr m_echec;
};

}  // namespace zo
