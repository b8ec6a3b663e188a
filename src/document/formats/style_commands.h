// document/formats/style_commands.h: the commands that apply a named style to a paragraph or to a stretch of text.
#pragma once

#include <string>

#include "document/formats/label_command.h"
#include "document/undo/landmark.h"
#include "document/visitors/position_records.h"

namespace zo {

class CPartieDocx_styles;

/// The identifier of the character form of a style, named by its identifier or its name: empty for none or a default
/// one; nothing when no style has that name, or when it has no character form.
std::optional<CXString> ResoutStyleCaractere(const CPartieDocx_styles* styles, std::u16string_view id);

/// An empty identifier stands for the default style.
class CCommandeStyle : public CCommandeEtiquette {
protected:
    CCommandeStyle(IDocument& histoire, std::u16string_view style) : CCommandeEtiquette(histoire), m_sStyle(style) {}

    /// With `bToutEffacer`, the runs that have a character style lose their direct format too.
    bool bAppliqueAuParagraphe(CElementW_p& paragraphe, bool bToutEffacer);

    const std::u16string m_sStyle;
};

class CCommandeStyleParagraphe final : public CCommandeStyle {
public:
    CCommandeStyleParagraphe(IDocument& histoire, CElementW_p& paragraphe, std::u16string_view style);

private:
    bool Applique() override;

    TRepere<CElementW_p> m_paragraphe;
};

/// The paragraphs that are covered whole take the style, and the rest of the text its character form: itself, or the
/// style that is linked to it. When one is needed and there is none, nothing changes.
class CCommandeStyleFragment final : public CCommandeStyle {
public:
    CCommandeStyleFragment(IDocument& histoire, STEtendue etendue, std::u16string_view style)
        : CCommandeStyle(histoire, style), m_etendue(etendue) {}

private:
    bool Applique() override;

    const STEtendue m_etendue;
};

}  // namespace zo
