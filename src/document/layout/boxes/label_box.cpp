// document/layout/boxes/label_box.cpp: builds and draws a list label.
#include "document/layout/boxes/label_box.h"

#include <algorithm>
#include <cmath>

#include "document/layout/boxes/run_painter.h"
#include "ooxml/values/units.h"

namespace zo {

namespace {

// For 12 points: 12 * 0.3508 - 0.8689 = 3.3407 mm, cut to 3340 whole microns, then turned into
// pixels. Below about 2.48 points the result would be zero or negative, and is held at 0.
double dHauteurPuce(double taillePoints) {
    constexpr double kMillimetresParPoint = 0.3508, kRetraitMillimetres = 0.8689;
    return std::max(std::trunc((taillePoints * kMillimetresParPoint - kRetraitMillimetres) * 1000), 0.0) *
           kPixelsParMicron;
}

}  // namespace

// The picture and the text are cloned, since each label owns its own boxes; the key keeps its
// default.
CBoiteLibelleNumerotation::CBoiteLibelleNumerotation(const CBoiteLibelleNumerotation& autre)
    : CBoite(autre), m_nImages(autre.m_nImages), m_suffixe(autre.m_suffixe) {
    if (autre.m_image) m_image = std::make_unique<CBoiteImage>(*autre.m_image);
    if (autre.m_texte) m_texte = std::make_unique<CBoiteParagraphe>(*autre.m_texte);
}

void CBoiteLibelleNumerotation::CreeBoiteLibelleNumerotation(std::u16string texte, ESuffixe suffixe,
                                                             const FPlaceTexte& placeTexte) {
    m_suffixe = suffixe;
    // The suffix is laid out as the last character of the text: none for Rien, a space for Espace,
    // a tab for every other value.
    if (suffixe != ESuffixe::Rien) texte += suffixe == ESuffixe::Espace ? u' ' : u'\t';
    if (!texte.empty()) {
        m_texte = std::make_unique<CBoiteParagraphe>(Ressources(), Attaches(), this);
        placeTexte(*m_texte, texte);
        // Set after placeTexte, which is handed the whole box and may have given it an underline.
        m_texte->soulignement = ESoulignement::Aucun;
    }
    // The picture comes last so that its origin wins.
    const auto englobe = [&](const CRectF& partie, uint32_t fois) {
        // Sizes are added to what the rectangle already holds, so a label has to start from zero
        // width and height. A text 10 wide with 3 pictures 8 wide gives 34.
        rectangle = {partie.x, partie.y, rectangle.largeur + fois * partie.largeur, rectangle.hauteur + partie.hauteur};
    };
    if (m_texte) englobe(m_texte->rectangle, 1);
    if (m_image) englobe(m_image->rectangle, m_nImages);
}

// The picture, its count and its rectangle must be set before the last call, which measures them
// and lays out the suffix alone as text.
void CBoiteLibelleNumerotation::CreeBoitePuceImage(IObjetDessin& puce, uint32_t nombre, CPointF origine,
                                                   double taillePoints, ESuffixe suffixe,
                                                   const FPlaceTexte& placeTexte) {
    m_image = std::make_unique<CBoiteImage>(Ressources(), Attaches());
    m_image->SetDepuisDescription(&puce, CDescriptionImage(puce));
    m_nImages = nombre;
    const bool mesuree = puce.nGetLargeur() > 0 && puce.nGetHauteur() > 0;
    // An unmeasured picture counts as square, which also avoids a division by zero. One of 30 by
    // 20 gives 1.5, so a height of 10 makes it 15 wide.
    const double proportion = mesuree ? double(puce.nGetLargeur()) / puce.nGetHauteur() : 1.0;
    const double hauteur = dHauteurPuce(taillePoints);
    m_image->rectangle = {origine.x, origine.y, hauteur * proportion, hauteur};
    CreeBoiteLibelleNumerotation({}, suffixe, placeTexte);
}

CRectF CBoiteLibelleNumerotation::RectangleSansSuffixe() const {
    CRectF etroit = rectangle;
    // Counts on the suffix being the last segment. A segment count above 0 also proves that
    // m_texte is not null.
    if (m_suffixe != ESuffixe::Rien && vnGetNombreSegments() > 0) etroit.largeur -= m_texte->segments.back().dLargeur();
    return etroit;
}

void CBoiteLibelleNumerotation::Dessine(IPeintre& peintre, const STParamDessin& parametres,
                                        bool marquesVisibles) const {
    // From x = 5, three pictures 8 wide are drawn at 5, 13 and 21, and the text at 29.
    CPointF origine{rectangle.x, rectangle.y};
    for (uint32_t i = 0; m_image && i < m_nImages; ++i) {
        const CRectF& puce = m_image->rectangle;
        m_image->DessineDans(peintre, {origine.x, origine.y, puce.largeur, puce.hauteur}, parametres);
        origine.x += puce.largeur;
    }
    if (m_texte) DessineBoiteTexte(peintre, *m_texte, origine, parametres.opacite, marquesVisibles);
}

}  // namespace zo
