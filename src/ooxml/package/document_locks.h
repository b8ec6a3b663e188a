// ooxml/package/document_locks.h: the locks of the document that holds a package, as the package shares them.
#pragma once

#include <memory>
#include <optional>

#include "ooxml/package/package.h"
#include "runtime/threads/read_write_lock.h"

namespace zo {

/// The document owns them and lends them to the package that it holds, which shares them: a thread that took them
/// from the package may still be waiting on one when the document goes.
struct STVerrousDocument {
    /// Guards the content.
    CVerrouLectureEcriture document;
    /// Held for writing, before `document`, by whatever replaces the content or lets it go: a load, a reset, a
    /// replacement in place, the document's end. None of them begins before the one of another thread is over,
    /// listeners and workers included, which `document` cannot be held for.
    CVerrouLectureEcriture contenu;
};

/// Takes one lock of the document that holds `paquet` (`Garde` is `CVerrouLecture` or `CVerrouEcriture`), and holds
/// nothing while no document holds the package. A document that lets the package go meanwhile is no longer waited for
/// once the lock is had: what holds the package then is looked up again. While it is held, the document cannot let
/// the package go, nor end, since both take the lock for writing.
template <class Garde, CVerrouLectureEcriture STVerrousDocument::*Verrou = &STVerrousDocument::document>
class [[nodiscard]] TVerrouPaquet {
public:
    explicit TVerrouPaquet(const CPaquetDocx& paquet) {
        for (m_verrous = paquet.pclGetVerrousDocument(); m_verrous;) {
            m_garde.emplace(&(*m_verrous.*Verrou));
            std::shared_ptr<STVerrousDocument> apres = paquet.pclGetVerrousDocument();
            if (apres == m_verrous) return;
            m_garde.reset();
            m_verrous = std::move(apres);
        }
    }

    /// Whether a document holds the package, and so whether a lock is held.
    bool bTenu() const { return m_verrous != nullptr; }

private:
    std::shared_ptr<STVerrousDocument> m_verrous;
    std::optional<Garde> m_garde;  ///< Let go before the locks that it holds.
};

}  // namespace zo
