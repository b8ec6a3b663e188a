// graphics/painting/painter_access.h: the ways into the host's drawing component. Each answers nothing without it.
#pragma once

#include <new>
#include <string_view>

#include "abi/painting/drawing_component.h"
#include "abi/painting/rich_text.h"
#include "runtime/errors/error.h"

namespace zo {

Ref<IMainPnt> piGetMainPnt(CXError* erreur = nullptr);

/// Also nothing for a size that the component refuses. The device makes its painters (`piCreePeintre`). Memory that
/// the component runs out of is thrown.
Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options = 0);

/// A painter of a device, which the device answers none for only when memory runs out: that is thrown.
Ref<IPeintre> piCreePeintre(IPeripheriqueDessin& peripherique);

/// What was drawn on a device, as a picture; nothing from a device without pixels. Memory that the component runs out
/// of is thrown, never taken for a device without pixels.
Ref<IImagePNT> piGetImagePeripherique(const IPeripheriqueDessin& peripherique);

/// A font of a painter, which the painter answers none for only when memory runs out: that is thrown, never taken for
/// a font that is not to be had.
Ref<IPolice> piCreePolice(IPeintre& peintre);

/// Gives a font of a painter its description. Memory that the painter runs out of is thrown; the font keeps the
/// description that it had.
void DecritPolice(IPolice& police, const CDescPolice& description);

/// A text shaped or laid out by a painter in one of its fonts, which the painter answers none for only when memory runs
/// out: that is thrown, never taken for a text of no size.
Ref<IAnalyseDessinTexte> piAnalyseTexte(IPeintre& peintre, IPolice& police, std::u16string_view texte,
                                        uint32_t options);
Ref<IAgencementTexte> piAgenceTexte(IPeintre& peintre, std::u16string_view texte, const IPolice& police,
                                    const CFormatTexte& format, const CSizeF& contraintes);

/// The context in which a painter lays out formatted text; nothing from one that lays out none. Memory that the painter
/// runs out of is thrown, never taken for a painter without formatted text.
Ref<IContexteDessinateurHTML> piCreeContexteTexteRiche(IPeintre& peintre);

/// A painter whose drawing is kept as a vector picture; nothing for an empty or absurd rectangle, or without the
/// component. Memory that the component runs out of is thrown.
Ref<IPeintre> piCreePeintreVectoriel(const CRectF& rectangle);

/// What was drawn by a painter of `piCreePeintreVectoriel`; nothing from any other. Memory that the component runs out
/// of to write it is thrown.
Ref<IDessinVectoriel> piGetDessinVectoriel(IPeintre& peintre);

/// A painter on a device of one pixel, for measuring texts and paths on any one thread.
Ref<IPeintre> piCreePeintreMesure();

/// An empty picture. The component answers none only when memory runs out: that is thrown, never taken for a picture
/// that cannot be had.
Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique = nullptr, CXError* erreur = nullptr);

/// Runs an operation of the component that answers an object, or none with the reason in the error that it is given:
/// a shortage is thrown, never taken for an object that cannot be had, which any other reason answers none for.
template <class Operation>
auto piOperationDessin(Operation operation) {
    CXError propre;
    auto objet = operation(&propre);
    if (!objet && propre.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    return objet;
}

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
    return piOperationDessin(operation);
}

/// The figures of a vector picture; nothing for one made of pixels. Memory that the component runs out of is thrown,
/// never taken for a picture without figures.
inline Ref<IImageVectorielle> piGetImageVectorielle(const IImagePNT& image) {
    return piOperationDessin([&](CXError* erreur) { return image.vpiGetImageVectorielle(erreur); });
}

/// Plays the figures of a vector picture on a painter. Memory that the component runs out of is thrown, never taken for
/// a picture played whole.
inline void DessineImageVectorielle(const IImageVectorielle& dessin, IPeintre& peintre, const CStyleImage& style,
                                    const CRectF& destination) {
    CXError erreur;
    dessin.vDessine(peintre, style, destination, &erreur);
    if (erreur.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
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
