// document/layout/text/segmentation.h: cuts the content of a run into pieces that are measured and treated alike.
#pragma once

#include <functional>

#include "abi/host_unicode.h"
#include "document/layout/boxes/segment.h"
#include "document/layout/text/script.h"

namespace zo {

class INoeudTexte;

/// A word in one font, or one space, tab, break, hyphen or symbol.
struct STMorceauTexte {
    EGenreSegment genre = EGenreSegment::Texte;
    std::u16string_view texte = {};  ///< What it shows.
    uint32_t premier = 0;            ///< Its first position, from the start of its element.
    uint32_t longueur = 1;           ///< In positions.
    EClasseEcriture classe = EClasseEcriture::Ascii;
    /// The word goes on in the next piece, cut from it only for its length.
    bool bCoupeParLongueur = false;
};

class CCoupesCaracteres;

class CServicesUnicode {
public:
    /// Answers false to end the walk, which then answers false too.
    using FSegment = std::function<bool(const STMorceauTexte&)>;
    /// A longer word comes in several pieces, so that no line costs more than a bounded measuring.
    static constexpr uint32_t kLongueurMorceauMax = 256;

    /// Without the host's component, only spaces, tabs and font faces cut a text.
    CServicesUnicode();

    /// From the position `premier` of the element on. The text of a symbol only lasts for the call.
    bool bDecoupe(const INoeudTexte& element, const IProprietesCaractere& format, uint32_t premier,
                  const FSegment& bSegment) const;
    bool bDecoupeTexte(std::u16string_view texte, const IProprietesCaractere& format, uint32_t premier,
                       const FSegment& bSegment) const;

private:
    STMorceauTexte LitMot(std::u16string_view texte, const IProprietesCaractere& format, uint32_t premier,
                          CCoupesCaracteres& coupes) const;

    Ref<IGestionnaireUnicode> m_unicode;
};

}  // namespace zo
