// ooxml/drawingml/objects/picture.cpp: what a new picture holds, and how its image is read and replaced.
#include "ooxml/drawingml/objects/picture.h"

#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

// A fill that a producer wrote in the DrawingML namespace is the picture's all the same: dropped, it would take the
// picture with it.
constexpr STEnfant kEnfantsImage[] = {
    Emplacement<&CElementPic_pic::nonVisuel>("pic:nvPicPr"),
    Emplacement<&CElementPic_pic::remplissage>("pic:blipFill"),
    Emplacement<&CElementPic_pic::remplissage>("a:blipFill").Alias(),
    Emplacement<&CElementPic_pic::proprietes>("pic:spPr"),
};

}  // namespace

const STSchema CElementPic_pic::kSchema{.enfants = kEnfantsImage, .bDeplieAlternatives = true};

// For a picture that is still empty: the two non-visual children are appended without a check, so
// a second call would double them.
void CElementPic_pic::vCreeContenuParDefaut() {
    DeclareSonEspaceNoms(*this);
    // Assure makes nonVisuel here, which the next line relies on when it dereferences it.
    AjouteAvecContenu<CElementPic_cNvPr>(Assure(nonVisuel));
    AjouteAvecContenu<CElementPic_cNvPicPr>(*nonVisuel);
    AssureAvecContenu(*this, remplissage);
    AssureAvecContenu(*this, proprietes);
}

void CElementPic_pic::SetImage(const CValeurVM& image) {
    // Loaded before any child is touched, because both the extension and the size used below come
    // from it.
    const STFormatImage format = ChargeImageBlip(image);
    CElementPic_blipFill& fond = AssureAvecContenu(*this, remplissage);
    fond.Assure(fond.source).SetSourceImageBlip(image, format.extension);
    AssureAvecContenu(*this, proprietes).DefinitXfrm({}, format.taille);
}

// Two kinds of nothing: no fill gives a default value, a fill without a blip gives an empty
// buffer.
CValeurVM CElementPic_pic::GetDonneesImage() const {
    if (!remplissage) return {};
    return remplissage->source ? remplissage->source->GetDonneesImageBlip() : CValeurVM::Buffer({});
}

std::string_view CElementPic_pic::szGetIdRelation() const {
    const CElementA_blip* source = pclGetSource();
    if (!source) return {};
    // The embedded id wins: with "rId4" embedded and "rId7" linked the answer is "rId4".
    return source->idIncorpore.empty() ? source->idLien : source->idIncorpore;
}

void CElementPic_pic::SetIdRelation(std::string_view id) {
    // Writes the embedded id even for a linked picture, whose link id stays but is no longer the
    // one answered. Without a blip the id is dropped silently.
    if (CElementA_blip* source = pclGetSource()) source->idIncorpore = id;
}

CRectF CElementPic_pic::GetRectangleSource() const {
    if (!remplissage || !remplissage->rognage) return {};
    const CElementA_srcRect& rognage = *remplissage->rognage;
    const double gauche = rognage.gauche, haut = rognage.haut;
    // Crops of 10 left, 5 top, 30 right and 20 bottom give {10, 5, 20, 15}. The last two are
    // differences, not a visible size, and turn negative when the left or top crop is the larger.
    return {gauche, haut, rognage.droite - gauche, rognage.bas - haut};
}

}  // namespace zo
