// document/layout/boxes/attached_items.h: the hyperlinks and fields that a box lies in.
#pragma once

#include <atomic>
#include <span>
#include <string>

#include "abi/ref.h"
#include "document/layout/boxes/box_codes.h"

namespace zo {

class CBoitePage;
struct STRegion;
class CPath;

class IElementAttache : public IObjetRefCompte {
public:
    virtual const IDescripteurChamp* pclGetDescripteurChamp() const { return nullptr; }
    virtual const IDescripteurLien* pclGetDescripteurLien() const { return nullptr; }
    /// Adds what is highlighted on that page while the selection touches the item, what lies in turned or mirrored
    /// containers to the path. False when there is nothing.
    virtual bool bAjouteRectanglesPage(CBoitePage&, STRegion&, CPath&) const { return false; }
    virtual CCouleur GetCouleur() const { return kCouleurAucune; }

protected:
    ~IElementAttache() = default;
};

using ElementsAttaches = std::span<const Ref<IElementAttache>>;

class CLienAttache final : public CObjetRefCompte<IElementAttache>, public IDescripteurLien {
public:
    CLienAttache(std::u16string adresse, std::u16string ancre, std::u16string bulle)
        : m_sAdresse(std::move(adresse)), m_sAncre(std::move(ancre)), m_sBulle(std::move(bulle)) {}

    const IDescripteurLien* pclGetDescripteurLien() const override { return this; }
    std::u16string_view sGetAdresse() const override { return m_sAdresse; }
    std::u16string_view sGetAncre() const override { return m_sAncre; }
    std::u16string_view sGetBulle() const override { return m_sBulle; }

private:
    std::u16string m_sAdresse, m_sAncre, m_sBulle;
};

/// An open field. It keeps no list of its boxes: those of a page are found on that page.
class CEtatChamp final : public CObjetRefCompte<IElementAttache>, public IDescripteurChamp {
public:
    void AjouteClasses(uint32_t classes) { m_nClasses |= classes; }
    void SetClasses(uint32_t classes) { m_nClasses = classes; }
    uint32_t nGetClasses() const override { return m_nClasses; }

    const IDescripteurChamp* pclGetDescripteurChamp() const override { return this; }
    bool bAjouteRectanglesPage(CBoitePage& page, STRegion& region, CPath& polygones) const override;
    CCouleur GetCouleur() const override { return 0xC0C0C0; }

private:
    std::atomic<uint32_t> m_nClasses{0};
};

}  // namespace zo
