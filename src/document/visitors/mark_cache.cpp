// document/visitors/mark_cache.cpp: makes glyphs and pictures on first use.
#include "document/visitors/mark_cache.h"

#include <algorithm>

#include "abi/painting/device.h"
#include "abi/painting/painter.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

constexpr std::u16string_view kPoliceMarques = u"Arial Unicode MS";
constexpr double kTailleMarques = 12;

/// The bytes of a part are shared, so the same picture is usually known by its address.
bool bMemesOctets(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return a.size() == b.size() && (a.data() == b.data() || std::ranges::equal(a, b));
}

}  // namespace

Ref<IAnalyseDessinTexte> CCacheGlyphesMarques::pclGetGlyphe(IPeintre& peintre, EMarque marque) {
    const uint32_t indice = static_cast<uint32_t>(marque) - 1;
    if (indice >= m_glyphes.size()) return nullptr;
    const std::scoped_lock verrou(m_verrou);
    if (!m_police) {
        // Kept once described: a font that memory left without its face and size would serve every later mark.
        Ref<IPolice> police = piCreePolice(peintre);
        DecritPolice(*police, {.nom = CXString(kPoliceMarques), .taille = kTailleMarques});
        m_police = std::move(police);
    }
    Ref<IAnalyseDessinTexte>& glyphe = m_glyphes[indice];
    if (!glyphe) glyphe = piAnalyseTexte(peintre, *m_police, kCaracteres.substr(indice, 1), kAnalyseTexteCourant);
    return glyphe;
}

std::deque<CCacheGlyphesMarques::STImage>::iterator CCacheGlyphesMarques::Cherche(const CValeurVM& source) {
    const bool bEnMemoire = bEstImageEnMemoire(source);
    const CXString chemin = bEnMemoire ? CXString() : source.sEnChaine();
    return std::ranges::find_if(m_images, [&](const STImage& connue) {
        if (const auto* octets = std::get_if<CXBuffer>(&connue.source)) {
            return bEnMemoire && bMemesOctets(octets->Vue(), source.Octets());
        }
        return !bEnMemoire && std::get<CXString>(connue.source).Vue() == chemin.Vue();
    });
}

Ref<IImagePNT> CCacheGlyphesMarques::pclGetImageCache(IPeintre& peintre, const CValeurVM& source) {
    const Ref<IPeripheriqueDessin> peripherique = peintre.piGetPeripheriqueDessin();
    const std::scoped_lock verrou(m_verrou);
    if (const auto connue = Cherche(source); connue != m_images.end()) {
        if (!peripherique || peripherique->vbImageUtilisable(*connue->image)) return connue->image;
        RetireImageCache(source);
    }
    Ref<IImagePNT> image = ChargeImageDessin(source, peripherique.get());
    if (!image) return nullptr;
    // Added before the oldest goes: running out of memory for the new one leaves those known as they were.
    if (bEstImageEnMemoire(source)) {
        m_images.push_back({source.EnBuffer(), image});
    } else {
        m_images.push_back({source.sEnChaine(), image});
    }
    if (m_images.size() > kImagesMax) m_images.pop_front();
    return image;
}

void CCacheGlyphesMarques::RetireImageCache(const CValeurVM& source) {
    const std::scoped_lock verrou(m_verrou);
    if (const auto connue = Cherche(source); connue != m_images.end()) m_images.erase(connue);
}

void CCacheGlyphesMarques::VideImagesCache() {
    const std::scoped_lock verrou(m_verrou);
    m_images.clear();
}

void CCacheGlyphesMarques::VideCache() {
    const std::scoped_lock verrou(m_verrou);
    m_police = nullptr;
    m_glyphes = {};
    m_images.clear();
}

}  // namespace zo
