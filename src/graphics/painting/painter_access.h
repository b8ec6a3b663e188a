// graphics/painting/painter_access.h: the ways into the host's drawing component. Each answers nothing without it.
#pragma once

#include <new>
#include <string_view>

#include "abi/painting/drawing_component.h"
#include "abi/painting/rich_text.h"
#include "runtime/errors/error.h"

namespace zo {

Ref<IMainPnt> piGetMainPnt(CXError* erreur = nullptr);

/// Also nothing for a size that the component refuses. The device makes its painters.
Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options = 0);

/// A painter on a device of one pixel, for measuring texts and paths on any one thread.
Ref<IPeintre> piCreePeintreMesure();

/// An empty picture. The component answers none only when memory runs out: that is thrown, never taken for a picture
/// that cannot be had.
Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique = nullptr, CXError* erreur = nullptr);

/// Runs an operation of a picture of the component, which tells why it fails in `erreur`. Without one, it is given
/// one of its own, and a shortage is thrown, never taken for a picture that cannot be read or written, which any other
/// failure answers false for.
template <class Operation>
bool bOperationImage(Operation operation, CXError* erreur = nullptr) {
    if (erreur) return operation(erreur);
    CXError propre;
    if (operation(&propre)) return true;
    if (propre.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    return false;
}

/// The same for an operation that answers a picture, or none.
template <class Operation>
Ref<IImagePNT> piOperationImage(Operation operation) {
    CXError propre;
    Ref<IImagePNT> image = operation(&propre);
    if (!image && propre.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    return image;
}

/// A copy of a picture, which the component answers none for only when memory runs out: that is thrown.
inline Ref<IImagePNT> piCopieImage(const IImagePNT& image) {
    Ref<IImagePNT> copie = image.vpiCopie();
    if (!copie) throw std::bad_alloc();
    return copie;
}

/// The document of a formatted text, which the context answers none for only when memory runs out: that is thrown.
Ref<IDocumentHTML> piCreeDocumentHTML(IContexteDessinateurHTML& contexte, std::string_view html, std::string_view css);

/// The layout of that document, which it answers none for only when memory runs out: that is thrown, never taken for
/// a text with nothing to draw.
Ref<IMiseEnPageHTML> piMetEnPageHTML(IDocumentHTML& document, CXSize taille);

Ref<IObjetPartagePNT> piGetObjetPartageMainPnt();

}  // namespace zo
