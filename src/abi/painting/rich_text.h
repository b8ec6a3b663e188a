// abi/painting/rich_text.h: the painter's renderer of short formatted texts, given as HTML.
#pragma once

#include <string_view>

#include "abi/geometry.h"
#include "abi/ref.h"

namespace zo {

class IPeintre;

class IMiseEnPageHTML : public IObjetRefCompte {
public:
    virtual bool vbAccepte(const IPeintre& peintre) const = 0;
    /// Pixels, at the zoom of the context.
    virtual CXSize vGetTaille() const = 0;
    /// Draws at zoom 100 from the top of `rectangle`; the painter's own transformation does the zooming.
    virtual void vDessine(IPeintre& peintre, const CXRect& rectangle) const = 0;

protected:
    ~IMiseEnPageHTML() = default;
};

class IEcouteurMiseEnPageHTML : public IObjetRefCompte {
public:
    virtual void vSetMiseEnPage(Ref<IMiseEnPageHTML> miseEnPage) = 0;  // 2

protected:
    ~IEcouteurMiseEnPageHTML() = default;
};

class IDocumentHTML : public IObjetRefCompte {
public:
    /// Whether the document can be laid out for this painter and size.
    virtual bool vbAccepte(const IPeintre& peintre, CXSize taille) const = 0;
    /// None when memory runs out.
    virtual Ref<IMiseEnPageHTML> vpiMetEnPage(CXSize taille) = 0;
    /// The listener may be called on another thread, or before this returns; it is given none when memory runs out.
    virtual void vDemandeMiseEnPage(CXSize taille, IEcouteurMiseEnPageHTML& ecouteur) = 0;

protected:
    ~IDocumentHTML() = default;
};

class IContexteDessinateurHTML : public IObjetRefCompte {
public:
    /// Both texts are UTF-8; `css` is a list of declarations for the whole text. None when memory runs out.
    virtual Ref<IDocumentHTML> vpiCreeDocument(std::string_view html, std::string_view css) = 0;
    /// For the documents made from now on.
    virtual void vSetZoom(double pourcent) = 0;  // 4

protected:
    ~IContexteDessinateurHTML() = default;
};

}  // namespace zo
