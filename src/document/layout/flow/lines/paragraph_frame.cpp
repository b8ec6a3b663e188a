// document/layout/flow/lines/paragraph_frame.cpp: sizes a paragraph's frame, and joins it to its neighbour's.
#include "document/layout/flow/lines/paragraph_frame.h"

#include "document/layout/boxes/container_box.h"
#include "document/layout/boxes/shading.h"
#include "document/layout/flow/lengths.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

using enum ECoteBordure;

constexpr double kEcartFusionMax = 0.5;

/// Null for a border of no style, which is none.
const IBordure* pclBordure(const IFormatParagraphe& format, ECoteBordure cote) {
    const IBordure* bordure = format.piGetBordure(cote);
    return LitBordure(bordure).bVisible() ? bordure : nullptr;
}

double dEncombrement(const IBordure* bordure) {
    if (!LitBordure(bordure).bVisible()) return 0;
    return dEnPixels(bordure->nGetEpaisseur()) + dEnPixels(bordure->nGetEspace());
}

}  // namespace

bool bBorduresFusionnent(const IFormatParagraphe& a, const IFormatParagraphe& b, double gaucheA, double gaucheB) {
    // Both edges count: one frame over lines of two widths would be open at its top or its bottom where the wider
    // lines go on past the narrower ones.
    const double ecartDroit = dEnPixels(a.nGetRetraitDroit()) - dEnPixels(b.nGetRetraitDroit());
    return std::abs(gaucheA - gaucheB) <= kEcartFusionMax && std::abs(ecartDroit) <= kEcartFusionMax &&
           std::ranges::all_of(std::array{Gauche, Haut, Droite, Bas, Entre}, [&](ECoteBordure cote) {
               const IBordure* bordure = pclBordure(a, cote);
               return bordure ? bordure->bEgal(pclBordure(b, cote)) : !pclBordure(b, cote);
           });
}

void CCadreParagraphe::Commence(const IFormatParagraphe& format, double gauche, const IFormatParagraphe* precedent) {
    CBoiteBordure* boitePrecedente = m_pBoite;
    const double gauchePrecedente = m_dGauche;
    Oublie();
    m_dGauche = gauche;
    m_bordures = {format.piGetBordure(Haut), format.piGetBordure(Bas), format.piGetBordure(Gauche),
                  format.piGetBordure(Droite), format.piGetBordure(Entre)};
    if (!LitBordures(m_bordures).bVisible() && !format.piGetOmbrage()) return;
    m_pFormat = &format;
    if (boitePrecedente && precedent && bBorduresFusionnent(*precedent, format, gauchePrecedente, gauche))
        m_pBoiteFusionnee = boitePrecedente;
}

CCouleur CCadreParagraphe::GetFond() const {
    const ITrame* trame = m_pFormat ? m_pFormat->piGetOmbrage() : nullptr;
    // A shading of no pattern paints its fill only in a frame that its borders draw.
    if (!trame || (trame->nGetMotif() == EMotifTrame::Nul && !LitBordures(m_bordures).bVisible())) {
        return kCouleurAucune;
    }
    return CouleurSousTexte(ConvertitTrame(trame));
}

double CCadreParagraphe::dGetEspaceHaut() const {
    return m_pBoiteFusionnee ? 0 : dEncombrement(m_bordures.haut);
}

double CCadreParagraphe::dGetEspaceBas(const IFormatParagraphe* suivant, double gaucheSuivant) const {
    const double espace = dEncombrement(m_bordures.bas);
    if (espace == 0 || !suivant) return espace;
    // The frame below starts where this one ends, also when it has a top border: it would otherwise draw that border
    // above this one's bottom border, inside this frame.
    return bBorduresFusionnent(*m_pFormat, *suivant, m_dGauche, gaucheSuivant) ? 0 : espace;
}

void CCadreParagraphe::Ouvre(CBoiteConteneur& corps, double y) {
    if (!m_pFormat || m_pBoite) return;
    m_pBoite = corps.pclAjouteBordure(m_bordures, m_pFormat->piGetOmbrage());
    if (!m_pBoite) return;
    m_pBoite->rectangle.y = y;
    if (!m_pBoiteFusionnee) return;
    m_pBoite->bContinueGroupe = m_pBoiteFusionnee->bGroupeSePoursuit = true;
    m_pBoiteFusionnee->rectangle.hauteur = y - m_pBoiteFusionnee->rectangle.y;
}

void CCadreParagraphe::Ferme(const CRectF& texte, const CRectF& page, const CListeExclusions& exclusions) {
    if (!m_pBoite) return;
    CRectF& cadre = m_pBoite->rectangle;
    cadre.x = std::max(texte.x - dEncombrement(m_bordures.gauche), std::min(page.x, texte.x));
    cadre.largeur =
        std::max(std::min(texte.dDroite() + dEncombrement(m_bordures.droite), page.dDroite()), texte.dDroite()) -
        cadre.x;
    cadre.hauteur = texte.dBas() + dEncombrement(m_bordures.bas) - cadre.y;
    for (const STExclusion& exclusion : exclusions.Exclusions()) {
        if (bRectanglesSeChevauchent(cadre, exclusion.rectangle)) m_pBoite->exclusions.push_back(exclusion.rectangle);
    }
}

}  // namespace zo
