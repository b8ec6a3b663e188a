// diagram/editor/guides/guide.cpp: the distances and the drawing of each kind of guide.
#include "diagram/editor/guides/guide.h"

#include <string>

#include "abi/painting/log_font.h"
#include "abi/painting/painter.h"
#include "diagram/editor/view.h"
#include "diagram/geometry/boxes.h"
#include "graphics/fonts/font_descriptor.h"

namespace zo {
namespace {

constexpr CCouleur kCouleurGuide = 0x0080FF;
constexpr CCouleur kCouleurCote = 0x0040FF;
constexpr uint32_t kOpaciteBande = 48;
/// Where a dimension line crosses what its two boxes have in common.
constexpr double kPositionCote = 0.6;

// In pixels, whatever the zoom.
constexpr double kDemiMarque = 2;
constexpr double kRetraitEtiquette = 3, kPlaceEtiquette = 50, kHauteurMinEtiquette = 6;
constexpr int32_t kHauteurPolice = 9;

// What erasing adds around a drawing.
constexpr int64_t kDebordLigne = 4, kDebordBande = 2, kDebordCote = 2;

/// Enough diagram units to hold that many pixels, and never fewer than that number.
int64_t nUnitesPourPixels(const CVueDiagramme& vue, double pixels) {
    return nEntierBorne(std::ceil(std::max(pixels, pixels / vue.dGetEchelle())));
}

void DessineLigne(IPeintre& peintre, const CStylo& stylo, const CXRect& ecran) {
    peintre.vDessineLigne(stylo, {ecran.gauche, ecran.haut}, {ecran.droite, ecran.bas});
}

void DessineMarque(IPeintre& peintre, const CXRect& point) {
    const CStylo stylo = CStylo::Plein(kCouleurGuide);
    const CXRect croix = BordsTronques(BoiteElargie(EnReels(point), kDemiMarque));
    DessineLigne(peintre, stylo, croix);
    DessineLigne(peintre, stylo, {croix.gauche, croix.bas, croix.droite, croix.haut});
}

Ref<IPolice> pclPoliceEtiquette(IPeintre& peintre) {
    constexpr uint8_t kQualiteLissee = 5, kFamilleSansEmpattement = 0x20;
    LOGFONTW logique{.lfHeight = -kHauteurPolice,
                     .lfWeight = kGraisseNormale,
                     .lfQuality = kQualiteLissee,
                     .lfPitchAndFamily = kFamilleSansEmpattement};
    logique.SetNom(u"Segoe UI");
    CDescPolice description;
    description.DepuisLogFont(logique);
    Ref<IPolice> police = peintre.vpclCreePolice();
    if (police) police->SetDescription(description);
    return police;
}

/// Above a level line, and beside an upright one.
void DessineEtiquette(IPeintre& peintre, const IPolice& police, std::u16string_view texte, CRectF ligne, EAxe axe) {
    constexpr double kEpaisseur = kPlaceEtiquette - kRetraitEtiquette;
    const CRectF place = axe == EAxe::X ? CRectF{ligne.x, ligne.y - kPlaceEtiquette, ligne.largeur, kEpaisseur}
                                        : CRectF{ligne.x + kRetraitEtiquette, ligne.y, kEpaisseur, ligne.hauteur};
    const CFormatTexte format{.alignementVertical = axe == EAxe::X ? EAlignementTexte::Fin : EAlignementTexte::Centre};
    if (place.hauteur > kHauteurMinEtiquette) peintre.vDessineTextePNT(texte, police, {kCouleurCote}, &format, place);
}

}  // namespace

STPlageGuide CGuideAlignement::Etendue(const STBoiteGuide& boite) const {
    const EAxe travers = eAutreAxe(m_eAxe);
    STPlageGuide etendue = boite[travers];
    for (const STBoiteGuide& objet : m_objets) etendue = etendue.Union(objet[travers]);
    return etendue;
}

std::optional<int64_t> CGuideAlignement::nDistanceExterieure(const STBoiteGuide& boite, STBordsMobiles bords) const {
    // A guide before the object takes the box's end, one after it the box's start.
    if (m_eBord == EBordGuide::Debut ? !bords.fin : !bords.debut) return std::nullopt;
    return m_nCoordonnee - (m_eBord == EBordGuide::Debut ? boite[m_eAxe].fin : boite[m_eAxe].debut);
}

std::optional<int64_t> CGuideBord::vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const {
    std::optional<int64_t> distance;
    if (bords.debut) distance = m_nCoordonnee - boite[m_eAxe].debut;
    if (const int64_t fin = m_nCoordonnee - boite[m_eAxe].fin;
        bords.fin && (!distance || std::abs(fin) < std::abs(*distance)))
        distance = fin;
    return distance;
}

void CGuideBord::vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    // The last pixel of a box is the one before its end.
    const int64_t ligne = m_nCoordonnee - (m_eBord == EBordGuide::Fin);
    const auto surEcran = [&](STPlageGuide partie) {
        return vue.RectangleDiagrammeVersEcran(STBoiteGuide::Selon(m_eAxe, {ligne, ligne}, partie).Rectangle());
    };
    const auto marque = [&](const STBoiteGuide& objet) {
        const STPlageGuide cote = objet[eAutreAxe(m_eAxe)];
        for (const int64_t bout : {cote.debut, cote.fin - 1}) DessineMarque(peintre, surEcran({bout, bout}));
    };
    marque(boite);
    std::ranges::for_each(m_objets, marque);
    DessineLigne(peintre, {.style = veGetStyle(), .couleur = kCouleurGuide}, surEcran(Etendue(boite)));
}

void CGuideBord::vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    const STBoiteGuide ligne = STBoiteGuide::Selon(m_eAxe, {m_nCoordonnee, m_nCoordonnee}, Etendue(boite));
    vue.InvalideRectangle(BoiteElargie(ligne.Rectangle(), nUnitesPourPixels(vue, kDebordLigne)));
}

std::optional<int64_t> CGuideCentre::vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const {
    const std::optional<int64_t> bord = CGuideBord::vnDistance(boite, bords);
    if (!bords.bLesDeux()) return bord;
    const int64_t milieu = m_nCoordonnee - boite[m_eAxe].nMilieu();
    return std::abs(milieu) <= std::abs(*bord) ? milieu : *bord;
}

STPlageGuide CGuideMarge::Bande() const {
    const STPlageGuide objet = m_objets.front()[m_eAxe];
    const int64_t bord = m_eBord == EBordGuide::Debut ? objet.debut : objet.fin;
    return {std::min(bord, m_nCoordonnee), std::max(bord, m_nCoordonnee)};
}

void CGuideMarge::vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    const CRectF bande = STBoiteGuide::Selon(m_eAxe, Bande().Elargi(1), Etendue(boite)).Rectangle();
    peintre.vRemplitRectangle(CBrosse(kCouleurGuide, kOpaciteBande), nullptr, vue.RectangleDiagrammeVersEcran(bande));
}

void CGuideMarge::vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    vue.InvalideRectangle(BoiteElargie(STBoiteGuide::Selon(m_eAxe, Bande(), Etendue(boite)).Rectangle(), kDebordBande));
}

std::optional<int64_t> CGuideInterieur::vnDistance(const STBoiteGuide& boite, STBordsMobiles bords) const {
    const EAxe travers = eAutreAxe(m_eAxe);
    if (!boite[travers].bTouche(m_objets.front()[travers])) return std::nullopt;
    if (m_eBord == EBordGuide::Debut ? !bords.debut : !bords.fin) return std::nullopt;
    return m_nCoordonnee - (m_eBord == EBordGuide::Debut ? boite[m_eAxe].debut : boite[m_eAxe].fin);
}

CGuideEspacementTrouve::CGuideEspacementTrouve(EAxe axe, EBordGuide bord, const STBoiteGuide& voisin, int64_t ecart)
    : CGuideAlignement(axe, bord, bord == EBordGuide::Debut ? voisin[axe].debut - ecart : voisin[axe].fin + ecart),
      m_nEcart(ecart) {
    AjouteObjet(voisin);
}

STBoiteGuide CGuideEspacementTrouve::Cote(const STBoiteGuide& avant, const STBoiteGuide& apres) const {
    const STPlageGuide commun = avant[eAutreAxe(m_eAxe)].Intersection(apres[eAutreAxe(m_eAxe)]);
    const auto position = static_cast<int64_t>(kPositionCote * commun.nLongueur() + commun.debut);
    return STBoiteGuide::Selon(m_eAxe, {avant[m_eAxe].fin, apres[m_eAxe].debut}, {position, position});
}

std::vector<STBoiteGuide> CGuideEspacementTrouve::Cotes(const STBoiteGuide& boite) const {
    const STBoiteGuide& voisin = m_objets.front();
    std::vector cotes{m_eBord == EBordGuide::Debut ? Cote(boite, voisin) : Cote(voisin, boite)};
    cotes.insert(cotes.end(), m_cotes.begin(), m_cotes.end());
    return cotes;
}

void CGuideEspacementTrouve::vDessine(IPeintre& peintre, const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    const Ref<IPolice> police = pclPoliceEtiquette(peintre);
    const std::string chiffres = std::to_string(m_nEcart);
    const std::u16string texte(chiffres.begin(), chiffres.end());
    for (const STBoiteGuide& cote : Cotes(boite)) {
        const CXRect ligne = vue.RectangleDiagrammeVersEcran(cote.Rectangle());
        DessineLigne(peintre, CStylo::Plein(kCouleurCote), ligne);
        if (police) DessineEtiquette(peintre, *police, texte, EnReels(ligne), m_eAxe);
    }
}

void CGuideEspacementTrouve::vEfface(const CVueDiagramme& vue, const STBoiteGuide& boite) const {
    const int64_t etiquette = nUnitesPourPixels(vue, kPlaceEtiquette);
    for (STBoiteGuide zone : Cotes(boite)) {
        if (m_eAxe == EAxe::X)
            zone.y = {zone.y.debut - etiquette, zone.y.fin + kDebordCote};
        else
            zone.x = {zone.x.debut - kDebordCote, zone.x.fin + etiquette};
        vue.InvalideRectangle(BoiteElargie(zone.Rectangle(), 1));
    }
}

}  // namespace zo
