// document/layout/boxes/box_resources.h: all that the boxes of one document share, and all they know of its engine.
#pragma once

#include <atomic>
#include <functional>

#include "document/layout/boxes/blink_clock.h"
#include "document/visitors/mark_cache.h"

namespace zo {

/// Asks for a part of a page to be painted again; a rectangle of zeros means all of it.
using FRedessin = std::function<void(uint32_t page, const CRectF& rectangle)>;

/// Orange (red 0xFF, green 0x80): the formatting marks, and the brackets of bookmarks.
inline constexpr CCouleur kCouleurMarquesDefaut = 0x0080FF;

/// Any thread may use it.
class CRessourcesBoites final : public CObjetRefCompte<> {
public:
    /// `redessin` is called by pages and by the clock only, so it need not outlive them.
    explicit CRessourcesBoites(FRedessin redessin = {}) : m_redessin(std::move(redessin)) {}

    std::atomic<bool> bMarquesVisibles{false};
    std::atomic<bool> bSignetsVisibles{false};
    /// Taken by boxes as they are made.
    std::atomic<CCouleur> couleurMarques{kCouleurMarquesDefaut};

    CCacheGlyphesMarques cache;
    CHorlogeClignotement horloge{*this};

    void Redessine(uint32_t page, const CRectF& rectangle) const {
        if (m_redessin) m_redessin(page, rectangle);
    }

private:
    FRedessin m_redessin;
};

}  // namespace zo
