// document/objects/background_colours.h: the colour objects through which the language sees a document's background.
#pragma once

#include <functional>
#include <vector>

#include "abi/drawing_values.h"
#include "runtime/callbacks.h"

namespace zo {

class CDocument;

/// Every colour object handed out shows the background as it stands, however it last changed: through another of
/// them, an undo or a redo. A value set through any of them is then a change, which reaches the document; a colour left
/// showing a former background would take the value that it shows for no change at all. The colours are not kept
/// alive: one that the language lets go is forgotten at the next change.
class CCouleursFond {
public:
    /// `enregistre` records a colour set through one of the objects; `lit` reads the document's background.
    CCouleursFond(std::function<void(uint32_t)> enregistre, std::function<uint32_t()> lit);
    CCouleursFond(const CCouleursFond&) = delete;
    CCouleursFond& operator=(const CCouleursFond&) = delete;
    ~CCouleursFond();

    /// Shows the background in the colour and follows it from now on, the history of `document` included.
    void Suit(ICouleurVM& couleur, CDocument& document);
    /// For a document that is replaced: the colours show the new one's background, and follow its history from the
    /// next `Suit`.
    void QuitteDocument();

private:
    class CSuivi;

    /// Shows the background in every colour still held, without taking that for a change.
    void Relit();
    void Oublie();

    const std::function<void(uint32_t)> m_enregistre;
    const std::function<uint32_t()> m_lit;
    std::vector<Ref<CSuivi>> m_suivis;
    const CDocument* m_pSuivi = nullptr;
    CAbonnement m_surAnnulation;
    bool m_bRelecture = false;
};

}  // namespace zo
