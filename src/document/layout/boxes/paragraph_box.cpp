// document/layout/boxes/paragraph_box.cpp: between the characters of a run and their horizontal offsets.
#include "document/layout/boxes/paragraph_box.h"

#include <algorithm>

namespace zo {

namespace {

/// How many of a segment's positions lie before `x`, which is within it.
uint32_t nPositionsAvant(const CSegmentLigne& segment, double x) {
    const double largeur = segment.dLargeur();
    if (x == largeur) return segment.longueur;
    // The leader of a tab says nothing of its width.
    if (!segment.dessin || segment.genre == EGenreSegment::Tabulation) return x <= largeur / 2 ? 0 : segment.longueur;
    const STIndexTexte lieu = segment.dessin->nGetIndexDepuisX(x);
    return std::min(lieu.index + (lieu.apres ? 1 : 0), segment.longueur);
}

}  // namespace

CBoiteParagraphe::CBoiteParagraphe(CRessourcesBoites& ressources, ElementsAttaches attaches, CBoite* parent)
    : CBoite(ressources, attaches, parent), couleurMarques(ressources.couleurMarques) {
    position.base = 0;
}

uint32_t CBoiteParagraphe::vnGetPosition() const {
    return nPositionActuelle(position.base, position.decalage + (segments.empty() ? 0 : segments.front().debut));
}

uint32_t CBoiteParagraphe::vnGetPositionDepuisX(double x, bool avecMarques) const {
    uint32_t passes = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const CSegmentLigne& segment = segments[i];
        if (segment.bFinitLigne() && !avecMarques) continue;
        if (const double largeur = segment.dLargeur(); x > largeur) {
            x -= largeur;
            passes += segment.longueur;
            continue;
        }
        const uint32_t dedans = nPositionsAvant(segment, x);
        const bool devantMarqueur =
            dedans == segment.longueur && i + 1 < segments.size() && segments[i + 1].bEstMarqueur();
        return passes + dedans + (devantMarqueur ? segments[i + 1].longueur : 0);
    }
    return passes;
}

uint32_t CBoiteParagraphe::vnGetNombreCaracteres(bool avecFin) const {
    uint32_t nombre = 0;
    for (const CSegmentLigne& segment : segments) nombre += segment.longueur;
    if (!avecFin && !segments.empty() && segments.back().bFinitParagraphe()) nombre -= segments.back().longueur;
    return nombre;
}

double CBoiteParagraphe::dGetXDepuisPosition(uint32_t indice) const {
    double x = 0;
    for (const CSegmentLigne& segment : segments) {
        if (indice == 0) return x;
        if (indice < segment.longueur) return x + (segment.dessin ? segment.dessin->dGetPositionX(indice) : 0);
        x += segment.dLargeur();
        indice -= segment.longueur;
    }
    return indice == 0 ? x : 0;
}

CRectF CBoiteParagraphe::GetRectangleAvecMarque() const {
    CRectF elargi = rectangle;
    if (!segments.empty() && segments.back().bFinitParagraphe()) elargi.largeur += segments.back().dLargeurDessin();
    return elargi;
}

void CBoiteParagraphe::RecalculeLargeur() {
    rectangle.largeur = 0;
    // The glyph of a mark or of a line break hangs outside the box, as it did when the box was first measured.
    for (const CSegmentLigne& segment : segments)
        if (!segment.bFinitParagraphe() && segment.genre != EGenreSegment::SautLigne)
            rectangle.largeur += segment.dLargeur();
}

CSegmentLigne& CBoiteParagraphe::AjouteMarque(EGenreSegment genre, Ref<IPolice> police, IPeintre* peintre) {
    CSegmentLigne marque{.police = std::move(police), .genre = genre};
    if (peintre) marque.dessin = Ressources().cache.pclGetGlyphe(*peintre, static_cast<EMarque>(genre));
    if (!segments.empty()) marque.debut = segments.back().debut + segments.back().longueur;
    // A mark comes last, so doubling the capacity for it would only waste memory.
    segments.reserve(segments.size() + 1);
    return segments.emplace_back(std::move(marque));
}

}  // namespace zo
