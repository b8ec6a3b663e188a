// document/locks.h: the guards through which the lock of any story is taken.
#pragma once

#include "runtime/threads/read_write_lock.h"

namespace zo {

class CCentreNotificationDocument;
class CDocument;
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

/// Counts, on the calling thread, the guards that write to a document through its lock; the last one to go tells the
/// history's state that waited for it (`DiffuseEtatAnnulation`), once the lock is let go. Takes no memory.
class [[nodiscard]] CPorteeEcriture {
public:
    explicit CPorteeEcriture(const CVerrouLectureEcriture* verrou);
    CPorteeEcriture(const CPorteeEcriture&) = delete;
    CPorteeEcriture& operator=(const CPorteeEcriture&) = delete;
    ~CPorteeEcriture();

private:
    const CVerrouLectureEcriture* m_pVerrou;
};

/// Tells those who follow a history of its state. While the calling thread writes to the history's document through
/// a guard, that waits until its outermost guard lets the document go, and is told once however often it was asked
/// for: those who hear it may read the document from any thread. `verrou` is the document's lock.
void DiffuseEtatAnnulation(const CVerrouLectureEcriture* verrou, CCentreNotificationDocument& centre);

/// Holds a reference to the document of a story that is written to, while the document lives: a listener that the
/// write tells may let go of the last one, as may the host through a header's or a text box's objects, which do not
/// keep the document. The document then ends once the write has let go of its locks, and not under them while the
/// write still works in its content. A thread that is laying out, or any thread that the document runs, holds
/// nothing: the document stops those threads as it ends, which one of them would otherwise wait for itself to do.
/// Takes no memory.
class [[nodiscard]] CDocumentRetenu {
public:
    explicit CDocumentRetenu(IDocument* histoire);
    CDocumentRetenu(const CDocumentRetenu&) = delete;
    CDocumentRetenu& operator=(const CDocumentRetenu&) = delete;
    ~CDocumentRetenu();

private:
    CDocument* m_pDocument = nullptr;
};

/// A header or footer shares the history and the package, so writing to it takes the whole document. Only a thread
/// that is laying out (`EDrapeauThread::MiseEnPage`) writes to one while it merely reads the document.
class [[nodiscard]] CVerrouEcritureDocument {
public:
    explicit CVerrouEcritureDocument(IDocument* histoire);
    explicit CVerrouEcritureDocument(IDocument& histoire) : CVerrouEcritureDocument(&histoire) {}

private:
    /// First, so that it goes last.
    CDocumentRetenu m_retenu;
    STVerrousHistoire m_verrous;
    bool m_bPartage;
    /// Before the locks, so that it goes once they are let go.
    CPorteeEcriture m_portee{m_bPartage ? nullptr : m_verrous.document};
    CVerrouLecture m_documentPartage{m_bPartage ? m_verrous.document : nullptr};
    CVerrouEcriture m_document{m_bPartage ? nullptr : m_verrous.document};
    CVerrouEcriture m_propre{m_verrous.propre};
};

}  // namespace zo
