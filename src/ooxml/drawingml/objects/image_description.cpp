// ooxml/drawingml/objects/image_description.cpp: what the description notes of each thing that it is shown.
#include "ooxml/drawingml/objects/image_description.h"

namespace zo {

// Notes what a walk meets, to be read once it is over. A later picture, canvas or group replaces
// the one before, while shapes pile up in order. Canvases and groups answer Entre so that their
// members are noted too.
EVisite CDescriptionImage::nImage(IImageDessin& source) {
    image = source.GetDonneesImage();
    rotation = source.dGetRotation();
    rectangle = source.GetRectangleSource();
    bRetourneH = source.bRetourneH();
    bRetourneV = source.bRetourneV();
    return EVisite::Entre;
}

EVisite CDescriptionImage::nForme(IFormeTexte& forme) {
    formes.push_back(&forme);
    return EVisite::Continue;
}

EVisite CDescriptionImage::nZoneDessin(ICanevasDessin& zone) {
    canevas = &zone;
    return EVisite::Entre;
}

EVisite CDescriptionImage::nGroupeFormes(IGroupeFormes& membres) {
    groupe = &membres;
    return EVisite::Entre;
}

}  // namespace zo
