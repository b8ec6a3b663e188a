// host/controls/document_control.h: what the word-processing control does with its document, without a window.
#pragma once

#include <set>

#include "abi/painting/image.h"
#include "abi/vm_arguments.h"
#include "document/document_interface.h"
#include "document/layout/drawing/hit_result.h"

namespace zo::host {

enum class Key { Left, Right, Up, Down, Home, End, Backspace, Delete, Tab, Enter };

struct Modifiers {
    bool shift = false;    ///< Extends the selection; with Tab, goes backwards.
    bool control = false;  ///< By words, or to the ends of the story.
};

/// Pages are counted from 0, and points are in the pixels of their page. One thread drives it; any may draw.
class DocumentControl final : public CObjetRefCompte<IControleDocument> {
public:
    /// Has the document laid out in the background, now and after every load.
    explicit DocumentControl(Ref<IModeleDocument> document);
    ~DocumentControl() override;

    IModeleDocument& document() const { return *document_; }
    IMoteurMiseEnPage& engine() const { return *engine_; }
    IDocument* vpiGetDocument() override;

    /// Waits for the layout.
    uint32_t pageCount();

    /// Draws a page as it is laid out so far, with the caret, the selection and the marks if `overlays`. False when
    /// there is no such page.
    bool draw(uint32_t page, IPeintre& painter, bool overlays) const;
    /// The pages that the library has asked to be drawn again since the last call, `kWholeView` standing for all.
    std::set<uint32_t> takeInvalidPages();
    static constexpr uint32_t kWholeView = UINT32_MAX;

    void type(std::u16string_view text);
    void press(Key key, Modifiers modifiers = {});
    /// Puts the caret there; two clicks select the word, and three the paragraph.
    void click(uint32_t page, CPointF point, int clicks = 1, Modifiers modifiers = {});
    /// One beat of the timer that makes the caret blink.
    void tick();

private:
    class InvalidPages;

    void move(Key key, Modifiers modifiers);

    const Ref<IModeleDocument> document_;
    const Ref<IMoteurMiseEnPage> engine_;
    /// The worker may still be telling it of a page when the control goes.
    const Ref<InvalidPages> invalid_;
    const JetonAbonnement onRepaint_;
    const JetonAbonnement onNewContent_;
    uint8_t ticks_ = 0;
};

}  // namespace zo::host
