// host/controls/diagram_text_editors.cpp: opens the in-place editors, and turns a plain text into markup.
#include "host/controls/diagram_text_editors.h"

#include "platform/code_pages.h"
#include "runtime/text/host_string.h"

namespace zo::host {

// Stores what the library hands to the two in-place editors, where a window would show it. Opening
// keeps the text, rectangle and format even when refusesToOpen makes it answer false. The plain
// editor can also give its text as markup, and the rich one tells its listener when its selection
// is set.
bool PlainTextEditor::vbOuvre(std::u16string_view initial, const CXRect& at, const STFormatEditionTexte& format) {
    text = initial;
    rectangle = at;
    vSetFormat(format);
    return isOpen = !refusesToOpen;
}

void PlainTextEditor::vSetFormat(const STFormatEditionTexte& format) {
    // Copies the font, so police has to point to one during the call.
    font = *format.police;
    scale = format.echelle;
    colour = format.couleur;
    background = format.couleurFond;
    horizontal = format.alignementHorizontal;
    vertical = format.alignementVertical;
}

void PlainTextEditor::vGetTexteFormate(CXStringA& html) const {
    std::string markup;
    // Going byte by byte is sound in UTF-8, where the bytes of a longer character never equal an
    // ASCII one. A "\r\n" gives a single break, as the '\r' is dropped.
    for (const char c : sVersUTF8(text)) {
        switch (c) {
            case '&': markup += "&amp;"; break;
            case '<': markup += "&lt;"; break;
            case '\n': markup += "<br>"; break;
            case '\r': break;
            default: markup += c;
        }
    }
    html = CXStringA(markup);
}

bool RichTextEditor::vbOuvre(std::string_view initial, const CXRect& at, const STFormatEditionTexteRiche& format) {
    text = initial;
    rectangle = at;
    // Unlike the plain editor, opening leaves font and colour as they were.
    css = format.css;
    scale = format.echelle;
    background = format.couleurFond;
    return isOpen = !refusesToOpen;
}

void RichTextEditor::vSetSelection(STPlageEditionTexte range) {
    // Stored before the listener is told, so that the field already holds the new range during the
    // call.
    selection = range;
    if (listener_) listener_->vSelectionTexteModifiee();
}

}  // namespace zo::host
