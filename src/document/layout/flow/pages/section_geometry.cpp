// document/layout/flow/pages/section_geometry.cpp: reads a section for each view mode.
#include "document/layout/flow/pages/section_geometry.h"

#include <algorithm>
#include <utility>

#include "document/layout/flow/lengths.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/settings/settings.h"

namespace zo {
namespace {

/// Two margins across or down a page of that length. Those that leave the text less than its least room narrow in
/// proportion until they leave that much: lines as wide as nothing, or less, would put centred and right-aligned text
/// left of the page, and a body as high as nothing, or less, would put each line below it. The section keeps the
/// margins that it was given.
std::pair<int64_t, int64_t> MargesReduites(int64_t longueur, int64_t avant, int64_t apres) {
    const int64_t place = longueur - std::min(longueur, kPlaceTexteMin);
    if (avant + apres <= place) return {avant, apres};
    const int64_t avantReduite = avant * place / (avant + apres);
    return {avantReduite, place - avantReduite};
}

/// The margins, and the header and footer distances, that the text of such a page is laid out between, in
/// micrometres.
struct STMargesTexte {
    int64_t gauche, droite, haut, bas, entete, pied;
};

/// The side of the page that the gutter, the room kept for the binding, widens the margin of.
enum class ECoteReliure { Gauche, Haut, Droite };

/// An on/off setting that the model keeps as it was read: on unless its value says off.
bool bReglageActif(const CConteneurOOXML* parent, std::string_view nom) {
    for (size_t i = 0; parent && i < parent->nGetNombreEnfants(); ++i) {
        const auto* reglage = dynamic_cast<const CElementInconnu*>(&parent->Enfant(i));
        // By its namespace too: an element of another namespace with the same local name is no such setting.
        if (!reglage || reglage->eGetEspaceNoms() != EEspaceNoms::W || reglage->pszGetNom() != nom) continue;
        bool bActif = true;
        reglage->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
            // By its namespace: an attribute of another namespace with the same local name says nothing.
            if (bDesigneAttribut(STNom("w:val"), attribut.nom)) bActif = bTexteVrai(attribut.valeur);
        });
        return bActif;
    }
    return false;
}

/// At the top of every page when the document's settings say so, else on the right when its section says so.
ECoteReliure CoteReliure(const ISectionDocument& section) {
    const auto* element = dynamic_cast<const CElementW_sectPr*>(&section);
    const CPaquetDocx* paquet = element ? element->pclGetPaquet() : nullptr;
    if (paquet && bReglageActif(paquet->pclGetPartie<CPartieDocx_settings>(), "gutterAtTop")) return ECoteReliure::Haut;
    return bReglageActif(element, "rtlGutter") ? ECoteReliure::Droite : ECoteReliure::Gauche;
}

STMargesTexte MargesTexte(STTaillePage taille, const STMargesPage& marges, ECoteReliure cote = ECoteReliure::Gauche) {
    // The gutter widens its margin: the text has the room that both leave.
    const int32_t reliure = std::max(marges.reliure, 0);
    const auto Avec = [&](int64_t marge, ECoteReliure sien) { return cote == sien ? marge + reliure : marge; };
    // A side margin below zero, which a file cannot hold, counts as none.
    const auto [gauche, droite] = MargesReduites(taille.largeur, Avec(std::max(marges.gauche, 0), ECoteReliure::Gauche),
                                                 Avec(std::max(marges.droite, 0), ECoteReliure::Droite));
    // A negative top or bottom margin only says that the header may not push the text. The header and footer
    // distances narrow with their margins, and are kept within the page as they are: a header below the page would
    // push the text below it too. A distance below zero, which a file cannot hold, counts as none, as a side margin
    // does: it would put its header above the page and leave the other room to stand below it.
    const int64_t haut = Avec(std::abs(int64_t{marges.haut}), ECoteReliure::Haut), bas = std::abs(int64_t{marges.bas});
    const auto [hautReduit, basReduit] = MargesReduites(taille.hauteur, haut, bas);
    const int64_t distanceEntete = std::max(marges.entete, 0), distancePied = std::max(marges.piedDePage, 0);
    const auto [entete, pied] =
        MargesReduites(taille.hauteur, hautReduit == haut ? distanceEntete : distanceEntete * hautReduit / haut,
                       basReduit == bas ? distancePied : distancePied * basReduit / bas);
    return {gauche, droite, hautReduit, basReduit, entete, pied};
}

STFormatPage FormatDe(STTaillePage taille, const STMargesPage& marges, ECoteReliure cote = ECoteReliure::Gauche) {
    const STMargesTexte m = MargesTexte(taille, marges, cote);
    const double entete = dEnPixels(m.entete), pied = dEnPixels(m.pied);
    return {.taille = {dEnPixels(taille.largeur), dEnPixels(taille.hauteur)},
            .marges = {dEnPixels(m.gauche), entete, dEnPixels(m.droite), pied, dEnPixels(m.haut) - entete,
                       dEnPixels(m.bas) - pied}};
}

/// The text keeps its height, and loses the margins above and below it.
void PasseAuBrouillon(STFormatPage& format) {
    const STMargesBoitePage marges = format.marges;
    const double haut = marges.haut + marges.bandeEntete, reste = dEnPixels(kMargeBrouillon);
    format.taille.hauteur += reste - haut - marges.bas - marges.bandePied;
    format.marges = {.gauche = marges.gauche, .droite = marges.droite, .bandeEntete = reste};
    format.distanceSupplementaire = haut - reste;
}

/// Columns of their own widths that would reach beyond the body are fitted into it: the room between them shrinks
/// first, down to none, then the columns themselves, in proportion. Text beyond the body would be beyond the page.
void AjusteAuCorps(std::vector<double>& largeurs, std::vector<double>& espacements, double largeur) {
    double totalLargeurs = 0, totalEspacements = 0;
    for (size_t i = 0; i < largeurs.size(); ++i) {
        totalLargeurs += largeurs[i];
        if (i + 1 < largeurs.size()) totalEspacements += espacements[i];
    }
    if (totalLargeurs + totalEspacements <= largeur) return;
    if (totalEspacements > 0) {
        const double part = std::max(largeur - totalLargeurs, 0.0) / totalEspacements;
        for (double& espacement : espacements) espacement *= part;
    }
    if (totalLargeurs > largeur)
        for (double& sienne : largeurs) sienne *= largeur / totalLargeurs;
}

/// A view narrower than the two margins is laid out as wide as they are, and they then narrow to leave the text room:
/// a width below them would push centred and right-aligned text out of the page, to the left.
STTaillePage TailleAjusteeALaVue(const STReglagesMiseEnPage& reglages, int32_t hauteur) {
    return {std::max(reglages.tailleVue.largeur, 2 * kMargeVue), hauteur};
}

constexpr STMargesPage kMargesVue = {.gauche = kMargeVue, .droite = kMargeVue};

}  // namespace

STTaillePage TailleLue(const ISectionDocument& lue) {
    // A side that the section gives is kept, and only the one it leaves out is a new document's.
    const STTaillePage taille = lue.GetTaillePage();
    if (taille.largeur > 0 && taille.hauteur > 0) return taille;
    const STTaillePage vierge = CElementW_sectPr().GetTaillePage();
    return {taille.largeur > 0 ? taille.largeur : vierge.largeur, taille.hauteur > 0 ? taille.hauteur : vierge.hauteur};
}

STDescriptionSection LitSection(const ISectionDocument* section, const STReglagesMiseEnPage& reglages) {
    const CElementW_sectPr vierge;
    const ISectionDocument& lue = section ? *section : vierge;
    const STTaillePage taille = TailleLue(lue);
    if (reglages.mode == EModeVue::AjusteALaVue)
        return {FormatDe(TailleAjusteeALaVue(reglages, taille.hauteur), kMargesVue), EDebutSection::Continu};

    // A first number of 0 is one that a file may give, and its page shows 0; only a section that gives none goes on
    // counting from the page before.
    const std::optional<int32_t> debut = lue.nGetDebutNumerotation();
    STDescriptionSection description{FormatDe(taille, lue.GetMarges(), CoteReliure(lue)), lue.nGetTypeDebut(),
                                     debut ? std::optional(static_cast<uint32_t>(std::max(*debut, 0))) : std::nullopt,
                                     section, lue.bMultiColonne() ? lue.pclGetColonnes() : nullptr};
    description.format.orientation = static_cast<uint32_t>(lue.nGetOrientation());
    description.format.distanceSupplementaire = dEnPixels(lue.nGetDistanceSupplementaire());
    if (reglages.mode == EModeVue::Brouillon) {
        PasseAuBrouillon(description.format);
        description.bEntetesPieds = false;
    }
    return description;
}

std::vector<STColonne> STDescriptionSection::Colonnes(double largeur) const {
    std::vector<double> largeurs, espacements;  // Each column's, and the room after it.
    if (colonnes && !colonnes->bLargeursEgales()) {
        for (size_t i = 0; i < CElementW_cols::kNombreMax; ++i) {
            const IColonneSection* colonne = colonnes->pclGetColonne(i);
            if (!colonne) break;
            largeurs.push_back(dEnPixels(colonne->nGetLargeur()));
            espacements.push_back(std::max(dEnPixels(colonne->nGetEspacement()), 0.0));
        }
        // Each keeps the least width of columns of the same width: one as wide as nothing, or less, would put its text
        // over that of the next.
        const double minimale = std::min(dEnPixels(kPlaceTexteMin), largeur / static_cast<double>(largeurs.size()));
        for (double& sienne : largeurs) sienne = std::max(sienne, minimale);
    }
    if (largeurs.empty()) {
        const int32_t nombre = colonnes ? std::clamp(colonnes->nGetNombre(), 1, CElementW_cols::kNombreMax) : 1;
        const double espacement = colonnes ? std::max(dEnPixels(colonnes->nGetEspacement()), 0.0) : 0;
        espacements.assign(nombre, espacement);
        // Each keeps its least width, as the text between the margins does, unless the body cannot give it.
        const double minimale = std::min(dEnPixels(kPlaceTexteMin), largeur / nombre);
        if (nombre > 1 && largeur - (nombre - 1) * espacement < nombre * minimale)
            espacements.assign(nombre, std::max((largeur - nombre * minimale) / (nombre - 1), 0.0));
        largeurs.assign(nombre, (largeur - (nombre - 1) * espacements.front()) / nombre);
    }
    AjusteAuCorps(largeurs, espacements, largeur);

    std::vector<STColonne> resultat;
    double x = 0;
    for (size_t i = 0; i < largeurs.size(); ++i) {
        resultat.push_back({x, x + largeurs[i]});
        x += largeurs[i] + espacements[i];
    }
    return resultat;
}

STRectangleMarges MargesDuTexte(const ISectionDocument* section, const STReglagesMiseEnPage& reglages) {
    const CElementW_sectPr vierge;
    const ISectionDocument& lue = section ? *section : vierge;
    const STTaillePage taille = TailleLue(lue);
    const STMargesTexte m = reglages.mode == EModeVue::AjusteALaVue
                                ? MargesTexte(TailleAjusteeALaVue(reglages, taille.hauteur), kMargesVue)
                                : MargesTexte(taille, lue.GetMarges(), CoteReliure(lue));
    return {static_cast<int32_t>(m.gauche), static_cast<int32_t>(m.haut), static_cast<int32_t>(m.droite),
            static_cast<int32_t>(m.bas)};
}

}  // namespace zo
