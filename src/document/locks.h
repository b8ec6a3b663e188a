// document/locks.h: the guards through which the lock of any story is taken.
#pragma once

#include "runtime/threads/read_write_lock.h"

namespace zo {

class IDocument;

/// The locks of a story: the document's, which always comes first, and that of a header or footer. Null for none.
struct STVerrousHistoire {
    explicit STVerrousHistoire(IDocument* histoire);

    CVerrouLectureEcriture* document = nullptr;
    CVerrouLectureEcriture* propre = nullptr;
};

/// A null story takes nothing.
class [[nodiscard]] CVerrouLectureDocument {
public:
    explicit CVerrouLectureDocument(IDocument* histoire) : m_verrous(histoire) {}
    explicit CVerrouLectureDocument(IDocument& histoire) : m_verrous(&histoire) {}

    /// Whether another thread is waiting to write: a long reader then gives way.
    bool bEcritureDemandeeParAutreThread() const;

private:
    STVerrousHistoire m_verrous;
    CVerrouLecture m_document{m_verrous.document};
    CVerrouLecture m_propre{m_verrous.propre};
};

/// A header or footer shares the history and the package, so writing to it takes the whole document. Only a thread
/// that is laying out (`EDrapeauThread::MiseEnPage`) writes to one while it merely reads the document.
class [[nodiscard]] CVerrouEcritureDocument {
public:
    explicit CVerrouEcritureDocument(IDocument* histoire);
    explicit CVerrouEcritureDocument(IDocument& histoire) : CVerrouEcritureDocument(&histoire) {}

private:
    STVerrousHistoire m_verrous;
    bool m_bPartage;
    CVerrouLecture m_documentPartage{m_bPartage ? m_verrous.document : nullptr};
    CVerrouEcriture m_document{m_bPartage ? nullptr : m_verrous.document};
    CVerrouEcriture m_propre{m_verrous.propre};
};

}  // namespace zo
