// document/layout/flow/layout_fields.h: what the layout asks of the field engine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zo {

struct STSymboleChamp {
    std::u16string caractere;  ///< One code point: a unit, or a pair of surrogates.
    std::u16string police;
};

struct STInstructionLue {
    uint32_t classe = 0;  ///< One bit of a field update's mask.
    std::optional<STSymboleChamp> symbole = {};
};

struct STPageDuChamp {
    uint32_t numero = 0;
    uint32_t nombrePages = 0;  ///< 0 while it is not known.
};

/// Called on the layout's thread, under the document's read lock. It changes nothing in the document.
class IChampsMiseEnPage {
public:
    /// What the results of one pagination keep from page to page: the host's services of each language, which a
    /// number with a picture or in words needs, and which would otherwise be asked for again on every page. It is
    /// used on the thread that made it.
    class CMemoire {
    public:
        virtual ~CMemoire() = default;
    };

    virtual STInstructionLue LitInstruction(std::u16string_view instruction) = 0;
    virtual std::unique_ptr<CMemoire> CreeMemoire() = 0;
    /// What a PAGE or NUMPAGES field of a header or footer shows on a page; nothing to show its stored result.
    /// `memoire` is one that `CreeMemoire` of this object made.
    virtual std::optional<std::u16string> sResultatSurPage(std::u16string_view instruction, std::u16string_view langue,
                                                           STPageDuChamp page, CMemoire& memoire) = 0;

protected:
    ~IChampsMiseEnPage() = default;
};

}  // namespace zo
