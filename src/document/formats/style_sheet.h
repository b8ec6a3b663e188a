// document/formats/style_sheet.h: adds styles to a document and removes them, and replaces its theme.
//
// Each change is one step of the history, announced to those who listen to the styles when it is made, undone or
// redone. Every function takes the locks that it needs.
#pragma once

#include <optional>
#include <string>

#include "document/formats/format_target.h"

namespace zo {

class CXError;

/// Also adds the styles that it is based on or linked to in its own document, when `document` has neither their
/// identifier nor their name. Answers its identifier; nothing when that or its name is taken (`bStylePresent`), and
/// when the history refuses the step.
std::optional<std::u16string> AjouteStyle(IDocument& document, const CCibleFormat& source);
/// Whether `document` has a style with the identifier or the name of `source`: it refuses to be given that one.
bool bStylePresent(IDocument& document, const CCibleFormat& source);

/// False when it, or the style linked to it, is in use or is the base of another (`bStyleRequis`), and when the
/// history refuses the step.
bool bSupprimeStyleInutilise(IDocument& document, std::u16string_view identifiant);
/// Whether it, or the style linked to it, is in use or is the base of another: it may not be removed.
bool bStyleRequis(IDocument& document, std::u16string_view identifiant);
/// All but those in use, and those that they are based on or linked to. False when the history refuses the step.
bool bSupprimeStylesInutilises(IDocument& document);
/// All, used or not, outside the history and unannounced.
void VideStyles(IDocument& document);

/// Does nothing within one document, or when `source` has no theme. `erreur` says when the history refuses the step
/// (700073), or the package the theme, as one that keeps its own as bytes does (700073 as well).
bool bCopieTheme(IDocument& document, IDocument& source, CXError* erreur = nullptr);

}  // namespace zo
