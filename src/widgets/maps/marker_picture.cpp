// widgets/maps/marker_picture.cpp: a picture from an object, an image value, bytes or a path.
#include "widgets/maps/marker_picture.h"

#include "abi/painting/image_object.h"
#include "abi/vm_host.h"
#include "abi/widgets/host_objects.h"
#include "graphics/images/image_holder.h"
#include "graphics/painting/painter_access.h"

namespace zo {
namespace {

/// A host without a drawing component accepts the value, and shows nothing.
bool bChargeImage(const STAppel& appel, STImageMarqueur& sortie, const auto& charge) {
    Ref<IImagePNT> image = piCreeImage(nullptr, &appel.erreur);
    if (image && !charge(*image)) return false;
    sortie.image = std::move(image);
    return true;
}

bool bDepuisObjet(IElementVM* element, const STAppel& appel, STImageMarqueur& sortie) {
    const Ref<IBaseVM> objet = element ? element->vpiGetBase() : nullptr;
    if (!objet) return false;
    // An image object that holds no picture yet is no picture: its provider, when it has one, may still give one.
    const IImageVM* porteur = objet->vpiImage();
    if (const auto image = porteur ? porteur->vpiGetImage() : nullptr) {
        sortie.image = piCopieImage(*image);
        return true;
    }
    IFournisseurImage* fournisseur = objet->vpiFournisseurImage();
    if (fournisseur) sortie.element = fournisseur->vpiGetElementImage(appel);
    return fournisseur != nullptr;
}

bool bDepuisValeurImage(const CImage* valeur, const STAppel& appel, STImageMarqueur& sortie) {
    if (!valeur) return false;
    if (!valeur->sGetNom().empty()) {
        sortie.chemin = valeur->sGetNom();
        return true;
    }
    if (valeur->piGetSource()) {
        sortie.image = piCopieImage(*valeur->piGetSource());
        return true;
    }
    IChargeurImage* chargeur = appel.vm ? appel.vm->pGetContexteImage() : nullptr;
    // Loading drops the source that gives the bytes, and the value is the caller's.
    CImage chargee = *valeur;
    chargee.bCharge(chargeur);
    return bChargeImage(appel, sortie, [&](IImagePNT& image) {
        return bOperationImage([&](CXError* erreur) { return image.vbChargeValeur(chargeur, chargee, erreur); });
    });
}

}  // namespace

CValeurVM STImageMarqueur::EnValeur() const {
    if (element) return CValeurVM::Objet(element->vpiElement());
    if (!image) return CValeurVM::Chaine(chemin);
    const auto porteur = Cree<CImage>();
    porteur->SetSource(image);
    return CValeurVM::Objet(porteur.get(), ETypeVM::Image);
}

bool bConvertitValeurImage(const CValeurVM& valeur, const STAppel& appel, STImageMarqueur& sortie) {
    switch (valeur.Type()) {
        case ETypeVM::Objet: return !valeur.bEstAbsente() && bDepuisObjet(valeur.pObjet<IElementVM>(), appel, sortie);
        case ETypeVM::Image: return !valeur.bEstAbsente() && bDepuisValeurImage(valeur.pObjet<CImage>(), appel, sortie);
        case ETypeVM::Buffer:
        case ETypeVM::Bloc:
            // Bytes that memory runs out to read are a shortage, thrown, and no value that is no picture, whose error
            // the caller would put in its place.
            return bChargeImage(appel, sortie, [&](IImagePNT& image) {
                return bOperationImage([&](CXError* erreur) { return image.vbChargeMemoire(valeur.Octets(), erreur); });
            });
        default: {
            // A text that memory runs out for throws: that is a shortage, not a value that is no picture.
            std::optional<CXString> chemin = valeur.EnChaine();
            if (chemin) sortie.chemin = std::move(*chemin);
            return chemin.has_value();
        }
    }
}

}  // namespace zo
