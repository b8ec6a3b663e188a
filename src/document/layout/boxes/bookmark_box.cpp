// document/layout/boxes/bookmark_box.cpp: the bracket and the destination of a bookmark.
#include "document/layout/boxes/bookmark_box.h"

#include "abi/painting/painter.h"
#include "document/layout/boxes/page_box.h"
#include "graphics/geometry/path.h"
#include "runtime/text/text_utils.h"

namespace zo {

namespace {

/// Marks the last edit; no reader wants to see it.
constexpr std::u16string_view kSignetDerniereModification = u"_GoBack";
constexpr double kLargeurCrochet = 4, kDepassementCrochet = 3, kEpaisseurCrochet = 2;

}  // namespace

// The digits and a minus sign are ASCII, so widening them one char at a time gives valid UTF-16.
std::u16string CBoiteSignet::sGetNumero() const {
    const std::string chiffres = std::to_string(numero);
    return {chiffres.begin(), chiffres.end()};
}

// The name is compared without regard to ASCII case, and a match leaves before both steps: neither
// a bracket nor a destination. For other names the destination is written even while brackets are
// hidden.
void CBoiteSignet::DessineSignet(IPeintre& peintre, const STParamDessin& parametres) const {
    if (bEgalSansCasseASCII(nom, kSignetDerniereModification)) return;
    if (Ressources().bSignetsVisibles) DessineCrochet(peintre, parametres.opacite);
    InscritDestination(peintre);
}

void CBoiteSignet::DessineCrochet(IPeintre& peintre, uint8_t opacite) const {
    // The upright stands at x and the tips point to the bookmarked side: with x = 100 they end at
    // 104 for an opening bracket, at 96 for a closing one.
    const double x = rectangle.x, pointe = x + (bOuvrant ? kLargeurCrochet : -kLargeurCrochet);
    const double haut = rectangle.y, bas = haut + ascension + kDepassementCrochet;
    CPath crochet;
    crochet.AjoutePolyligne(std::array<CPointF, 4>{{{pointe, haut}, {x, haut}, {x, bas}, {pointe, bas}}});
    // Three quarters of the box's opacity, so 255 gives 191; the product is taken as unsigned int
    // and cannot wrap at eight bits.
    peintre.vDessinePath(CStylo::Plein(couleur, kEpaisseurCrochet, opacite * 3u / 4), crochet);
}

void CBoiteSignet::InscritDestination(IPeintre& peintre) const {
    const CBoitePage* page = pclGetPage();
    const Ref<IPeripheriqueDessin> peripherique = peintre.piGetPeripheriqueDessin();
    const auto collecteur = peripherique ? peripherique->vpiGetCollecteurDestinations() : nullptr;
    // Any link of this chain may be null, as may the page of a detached box; nothing is then
    // registered.
    const auto destination = page && collecteur ? collecteur->vpiCreeDestination(sGetNumero()) : nullptr;
    if (!destination) return;
    destination->vSetPosition(*peripherique, {page->nGetIndice(), RectangleDessine(*this, rectangle)});
    collecteur->vAjouteSignet(nom, *destination);
}

}  // namespace zo
