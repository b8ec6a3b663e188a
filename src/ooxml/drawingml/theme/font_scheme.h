// ooxml/drawingml/theme/font_scheme.h: the fonts of a theme, for headings and for the body.
#pragma once

#include <string>

#include "ooxml/drawingml/theme/extension_list.h"
#include "ooxml/values/theme_font.h"

namespace zo {

/// a:latin, a:ea or a:cs.
class CElementA_latin final : public CElementDecrit<CElementA_latin, ETypeElement::Variable> {
public:
    static const STSchema kSchema;
    static constexpr int32_t kJeuParDefaut = 1;
    using CElementDecrit::CElementDecrit;

    CXString police;
    // Kept as they were read, whatever their length or value: the twenty digits of a panose, the two of a pitch and
    // family, a byte for the character set are what a valid file holds, and a plain open and save gives back the rest.
    std::string panose, famille;
    int32_t jeuCaracteres = kJeuParDefaut;
};

/// The font of one script. No reference leads to it.
class CElementA_font final : public CElementDecrit<CElementA_font, ETypeElement::A_font> {
public:
    static const STSchema kSchema;

    std::string ecriture, police;
};

/// a:majorFont or a:minorFont. Its list holds the a:font.
class CElementA_majorFont final : public CElementDecrit<CElementA_majorFont, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;
    using CElementDecrit::CElementDecrit;

    CEnfant<CElementA_latin> latine, asieEst, complexe;
    CEnfant<CElementA_extLst> extensions;
};

class CElementA_fontScheme final : public CElementDecrit<CElementA_fontScheme, ETypeElement::A_fontScheme> {
public:
    static const STSchema kSchema;

    std::string nom;
    CEnfant<CElementA_majorFont> majeures, mineures;
    CEnfant<CElementA_extLst> extensions;

    /// Nothing when the scheme lacks that font; empty when it names it so.
    std::optional<CXString> GetPoliceTheme(EPoliceTheme reference) const;
};

}  // namespace zo
