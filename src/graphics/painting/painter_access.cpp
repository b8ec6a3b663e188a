// graphics/painting/painter_access.cpp: asks the host's drawing component for its objects.
#include "graphics/painting/painter_access.h"

#include <new>

#include "module/components.h"

namespace zo {

namespace {

/// What the component answers none for only when memory runs out.
template <class T>
Ref<T> piOuManque(Ref<T> objet) {
    // The error code is not looked at, since none means a shortage here. Only calls that have no
    // other reason to answer none may pass through this; the others go through piOperationDessin,
    // which tells the reasons apart.
    if (!objet) throw std::bad_alloc();
    return objet;
}

}  // namespace

Ref<IMainPnt> piGetMainPnt(CXError* erreur) {
    return piComposant<IMainPnt>(erreur);
}

// An absent component and a refused size both come back as null, and the reason is dropped with
// the local error, so a caller cannot tell them apart.
Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options) {
    const auto composant = piGetMainPnt();
    if (!composant) return nullptr;
    return piOperationDessin(
        [&](CXError* erreur) { return composant->vpiCreePeripherique(taille, genre, options, erreur); });
}

// The device is taken by reference, so a result of piCreePeripheriqueDessin must be tested for
// null before it is dereferenced into this call.
Ref<IPeintre> piCreePeintre(IPeripheriqueDessin& peripherique) {
    return piOuManque(peripherique.vpiCreePeintre());
}

Ref<IImagePNT> piGetImagePeripherique(const IPeripheriqueDessin& peripherique) {
    return piOperationDessin([&](CXError* erreur) { return peripherique.vpiGetImage(erreur); });
}

Ref<IContexteDessinateurHTML> piCreeContexteTexteRiche(IPeintre& peintre) {
    return piOperationDessin([&](CXError* erreur) { return peintre.vpiCreeContexteDessinateurHtml(erreur); });
}

Ref<IPolice> piCreePolice(IPeintre& peintre) {
    return piOuManque(peintre.vpclCreePolice());
}

void DecritPolice(IPolice& police, const CDescPolice& description) {
    // SetDescription reports through this error alone. Any code other than MemoireInsuffisante
    // ends in a normal return, without a word to the caller.
    CXError cause;
    police.SetDescription(description, &cause);
    if (cause.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
}

Ref<IAnalyseDessinTexte> piAnalyseTexte(IPeintre& peintre, IPolice& police, std::u16string_view texte,
                                        uint32_t options) {
    return piOuManque(peintre.vpiAnalyseDessinTexte(police, texte, options));
}

// The interface takes the format and the constraints by pointer. References are asked for here, so
// neither pointer is null when the painter gets it.
Ref<IAgencementTexte> piAgenceTexte(IPeintre& peintre, std::u16string_view texte, const IPolice& police,
                                    const CFormatTexte& format, const CSizeF& contraintes) {
    return piOuManque(peintre.vpiAgenceTexte(texte, police, &format, &contraintes));
}

Ref<IPeintre> piCreePeintreMesure() {
    const auto peripherique = piCreePeripheriqueDessin({1, 1}, EGenrePeripherique::Mesure, kPeripheriqueHorsEcran);
    // A missing device gives null, while a device that yields no painter throws from
    // piCreePeintre. The device's Ref is local, so this function lets go of its own hold on
    // return.
    return peripherique ? piCreePeintre(*peripherique) : nullptr;
}

Ref<IPeintre> piCreePeintreVectoriel(const CRectF& rectangle) {
    const auto composant = piGetMainPnt();
    if (!composant) return nullptr;
    return piOperationDessin([&](CXError* erreur) { return composant->vpiCreeSurfaceVectorielle(rectangle, erreur); });
}

Ref<IDessinVectoriel> piGetDessinVectoriel(IPeintre& peintre) {
    return piOperationDessin([&](CXError* erreur) { return peintre.vpiGetDessin(erreur); });
}

Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique, CXError* erreur) {
    // The caller's error serves both the lookup and the creation. Null means that there is no
    // component; a creation that fails throws even when the caller gave an error, so passing one
    // does not replace catching std::bad_alloc.
    const auto composant = piGetMainPnt(erreur);
    if (!composant) return nullptr;
    Ref<IImagePNT> image = composant->vpiCreeImage(peripherique, erreur);
    if (!image) throw std::bad_alloc();
    return image;
}

Ref<IDocumentHTML> piCreeDocumentHTML(IContexteDessinateurHTML& contexte, std::string_view html, std::string_view css) {
    Ref<IDocumentHTML> document = contexte.vpiCreeDocument(html, css);
    if (!document) throw std::bad_alloc();
    return document;
}

Ref<IMiseEnPageHTML> piMetEnPageHTML(IDocumentHTML& document, CXSize taille) {
    Ref<IMiseEnPageHTML> miseEnPage = document.vpiMetEnPage(taille);
    if (!miseEnPage) throw std::bad_alloc();
    return miseEnPage;
}

Ref<IObjetPartagePNT> piGetObjetPartageMainPnt() {
    const auto composant = piGetMainPnt();
    // The shared object is handed on as it comes, without a throw, so null may come from the
    // component as well as from its absence.
    return composant ? composant->vpiGetObjetPartage() : nullptr;
}

}  // namespace zo
