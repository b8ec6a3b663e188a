// diagram/shapes/image.cpp: loads, decodes, draws and stores the picture of an image element.
#include "diagram/shapes/image.h"

#include <algorithm>

#include "abi/vm_host.h"
#include "diagram/commands/element_state.h"
#include "diagram/drawing/transformed_box.h"
#include "graphics/images/image_holder.h"
#include "graphics/images/image_style.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/painter_access.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

CXBuffer ChargeOctetsImage(const CImage& image, IVMHote* vm) {
    if (vm && !image.sGetNom().empty()) {
        // The VM reads the name up to its first NUL: one that holds a NUL names no picture it could give.
        if (image.sGetNom().find(u'\0') != std::u16string::npos) return {};
        CXBuffer octets;
        const STDemandeFichier demande{
            .nom = image.sGetNom().c_str(), .reponse = &octets, .application = vm->vnGetApplication()};
        return vm->vbLitImage(demande) ? octets : CXBuffer();
    }
    // Loading drops the source that gives the bytes, and the value is the caller's.
    CImage copie = image;
    return copie.bCharge(vm ? vm->pGetContexteImage() : nullptr) ? copie.GetOctets() : CXBuffer();
}

}  // namespace

IImagePNT* CDiagImage::pclGetImageDecodee(CXError* erreur) {
    if (!m_imageDecodee) {
        Ref<IImagePNT> image = piCreeImage(nullptr, erreur);
        const auto charge = [&](CXError* cause) { return image->vbChargeMemoire(m_octets, cause); };
        if (image && bOperationImage(charge, erreur)) m_imageDecodee = std::move(image);
    }
    return m_imageDecodee.get();
}

void CDiagImage::SetOctets(CXBuffer octets) {
    m_octets = std::move(octets);
    m_imageDecodee = nullptr;
}

void CDiagImage::RemplaceImage(CXBuffer octets) {
    SetOctets(std::move(octets));
    const IImagePNT* image = pclGetImageDecodee();
    if (!image || !tailleAutomatique) return;
    StockeBoite({BoiteStockee().x, BoiteStockee().y, double(image->vnGetLargeur()), double(image->vnGetHauteur())});
    RecalculeLiensPointsDAttache();
}

bool CDiagImage::bGardeImage(const CXBuffer& octets) {
    if (!std::ranges::equal(octets, m_octets)) return false;
    // The same picture still gives an automatic size the picture's.
    const IImagePNT* image = tailleAutomatique ? pclGetImageDecodee() : nullptr;
    return !image || (BoiteStockee().largeur == double(image->vnGetLargeur()) &&
                      BoiteStockee().hauteur == double(image->vnGetHauteur()));
}

CValeurVM CDiagImage::GetImage() {
    const auto image = Cree<CImage>();
    image->SetSource(Ref(pclGetImageDecodee()));
    return CValeurVM::Objet(image.get(), ETypeVM::Image);
}

void CDiagImage::SetImage(const CValeurVM& valeur, IVMHote* vm) {
    // A value that stands for nothing clears the picture; the other flag says nothing of the image it holds.
    const CImage* source = valeur.Type() == ETypeVM::Image && !valeur.bEstAbsente() ? valeur.pObjet<CImage>() : nullptr;
    const CXBuffer octets = source ? ChargeOctetsImage(*source, vm) : CXBuffer();
    if (bGardeImage(octets)) return;  // No step.
    // Loaded once, for the file may be gone at a redo.
    ModifieAvecInstantane(*this, [octets](CDiagImage& image) { image.RemplaceImage(octets); });
}

bool CDiagImage::bSerialiseElement(CArchiveDiagramme& archive) {
    CBlocVersion bloc(archive, {1});
    if (!bloc || !CDiagForme::bSerialiseElement(archive)) return false;
    if (archive.bLit()) m_imageDecodee = nullptr;

    if (archive.bInstantane()) {
        archive.EchangeObjet(m_octets);
    } else {
        const uint32_t taille = archive.nEchangeCompte(m_octets.size(), 1);
        // A picture that no buffer can be had for is passed over: the element stays, without it, and the rest of
        // the diagram is read.
        if (!archive.bLit())
            archive.Flux().Ecrit(m_octets.Vue());
        else if (m_octets.nAffecte(archive.Flux().LitOctets(taille)) != 0)
            m_octets = CXBuffer();
    }
    return bloc.bTermineBlocVersion();
}

void CDiagImage::vCopieElement(const CDiagForme& source) {
    CopieDepuis(source);
    if (const auto* image = dynamic_cast<const CDiagImage*>(&source)) SetOctets(image->m_octets);
}

void CDiagImage::vReinitialiseElement() {
    CreeSousObjetsElement();
    SetOctets({});
}

void CDiagImage::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                               const STDescCadre& cadre) {
    const IImagePNT* image = pclGetImageDecodee();
    if (!image) return;
    const CStyleImage style(kImageEtiree | kImageHauteQualite, nOpaciteDepuisPourcent(cadre.opacite));
    CRectF place = boite;
    const auto dessine = [&] { peintre.vDessineImageStyle(*image, style, place); };
    if (transformation.bTransformeRectangleSansRotation(place))
        dessine();
    else
        DessineSousTransformation(peintre, transformation, dessine);
}

}  // namespace zo
