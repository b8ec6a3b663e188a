// document/visitors/mark_cache.h: the glyphs of the formatting marks and the decoded pictures that a layout reuses.
#pragma once

#include <array>
#include <deque>
#include <mutex>
#include <variant>

#include "abi/painting/image.h"
#include "abi/painting/text.h"
#include "runtime/text/host_string.h"

namespace zo {

class CValeurVM;

enum class EMarque : uint32_t {
    Espace = 1,
    FinParagraphe = 2,
    SautLigne = 3,
    DoubleFlecheBas = 4,
    DoubleFlecheDroite = 5,
    Tabulation = 6,
    DeuxFlechesBas = 7,
};

/// Any thread may use it.
class CCacheGlyphesMarques final : public CObjetRefCompte<> {
public:
    static constexpr size_t kImagesMax = 21;

    /// Null for a value that is no mark.
    Ref<IAnalyseDessinTexte> pclGetGlyphe(IPeintre& peintre, EMarque marque);
    /// `source` is a picture's bytes or the path of its file. Null, and not remembered, when it cannot be loaded. A new
    /// picture evicts the oldest of a full cache. A picture that the painter's device can no longer use is decoded
    /// anew.
    Ref<IImagePNT> pclGetImageCache(IPeintre& peintre, const CValeurVM& source);

    void RetireImageCache(const CValeurVM& source);
    void VideImagesCache();
    /// The glyphs too.
    void VideCache();

private:
    static constexpr std::u16string_view kCaracteres = u"\u00B7\u00B6\u21B5\u21D3\u21D2\u2192\u21CA";

    struct STImage {
        std::variant<CXBuffer, CXString> source;
        Ref<IImagePNT> image;
    };

    std::deque<STImage>::iterator Cherche(const CValeurVM& source);

    std::recursive_mutex m_verrou;  ///< A picture that its device refuses is removed while it is held.
    Ref<IPolice> m_police;
    std::array<Ref<IAnalyseDessinTexte>, kCaracteres.size()> m_glyphes;
    std::deque<STImage> m_images;  ///< Oldest first.
};

}  // namespace zo
