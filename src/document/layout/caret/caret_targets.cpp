// document/layout/caret/caret_targets.cpp: lines, units and the extents that a double or triple click selects.
#include "document/layout/caret/caret_targets.h"

#include <limits>

#include "document/layout/boxes/paragraph_box.h"
#include "document/layout/caret/word_boundaries.h"
#include "document/visitors/context_visitor.h"

namespace zo {
namespace {

/// Before the paragraph mark or the break that ends it, unless `bInclusif`. A mark may follow a page break.
uint32_t nFinDeLigne(const STLigneAffichee& ligne, bool bInclusif) {
    for (const STBoiteLigne& boite : ligne.boites) {
        const CBoiteParagraphe* texte = pclGetBoiteParagraphe(boite.boite);
        if (!texte) continue;
        const uint32_t atteints = texte->vnGetPositionDepuisX(std::numeric_limits<double>::infinity(), bInclusif);
        if (const uint32_t restants = texte->vnGetNombreCaracteres(true) - atteints)
            return boite.etendue.fin - restants;
    }
    return ligne.Etendue().fin;
}

/// Where a drawing of the selection takes its abscissa: at its anchor, which is on the side of a line break that the
/// drawing shows it on.
std::optional<double> AbscisseAncre(const CListePages& pages, CSuiviSelection& selection) {
    const uint32_t ancre = selection.nGetDebut();
    const CLignesAffichees voisinage(pages, *selection.piGetHistoire(), ancre);
    const std::optional<size_t> indice =
        voisinage.LigneDe(ancre, selection.bEnFinDeLigne() && selection.nGetEtendue() < 0);
    return indice ? std::optional(voisinage.Lignes()[*indice].dAbscisseDe(ancre)) : std::nullopt;
}

std::optional<uint32_t> DebutDeRangee(const STLigneAffichee& ligne) {
    const CBoiteConteneur* cellule = ligne.pclGetCellule();
    return cellule ? std::optional(cellule->pclGetParent()->vnGetPosition()) : std::nullopt;
}

}  // namespace

std::optional<uint32_t> nPositionUnite(const CListePages& pages, IDocument& histoire, STDepartCurseur depart,
                                       EUniteCurseur unite, bool bInclusif) {
    const CLignesAffichees voisinage(pages, histoire, depart.position);
    const std::optional<size_t> indice = voisinage.LigneDe(depart.position, depart.bEnFinDeLigne);
    if (!indice) return std::nullopt;
    const std::vector<STLigneAffichee>& lignes = voisinage.Lignes();
    switch (unite) {
        case EUniteCurseur::DebutLigne: return lignes[*indice].Etendue().debut;
        case EUniteCurseur::FinLigne: return nFinDeLigne(lignes[*indice], bInclusif);
        case EUniteCurseur::DebutMot: return CLimitesMots(lignes).DebutMotPrecedent(depart.position);
        case EUniteCurseur::FinMot: return CLimitesMots(lignes).FinMot(depart.position);
        case EUniteCurseur::MotSuivant: return CLimitesMots(lignes).DebutMotSuivant(depart.position);
        case EUniteCurseur::MotPrecedent: return CLimitesMots(lignes).DebutMotAvant(depart.position);
        case EUniteCurseur::DebutRangee: return DebutDeRangee(lignes[*indice]);
        default: return std::nullopt;
    }
}

std::optional<uint32_t> nPositionLigne(const CListePages& pages, CSuiviSelection& selection, STDepartCurseur depart,
                                       int32_t lignes, bool bEtend) {
    const bool bDescend = lignes > 0;
    for (int64_t restantes = std::abs(int64_t{lignes}); restantes > 0; --restantes) {
        const CLignesAffichees voisinage(pages, *selection.piGetHistoire(), depart.position);
        const std::optional<size_t> indice = voisinage.LigneDe(depart.position, depart.bEnFinDeLigne);
        if (!indice) return std::nullopt;
        if (selection.dGetAbscisse() == CSuiviSelection::kSansAbscisse) {
            // The same as a drawing would have kept, so that a move does not depend on whether one came first.
            const std::optional<double> ancre =
                selection.nGetEtendue() != 0 ? AbscisseAncre(pages, selection) : std::nullopt;
            selection.SetAbscisse(ancre.value_or(voisinage.Lignes()[*indice].dAbscisseDe(depart.position)));
        }

        const double x = selection.dGetAbscisse();
        const std::optional<size_t> voisine = voisinage.Voisine(*indice, bDescend, x);
        if (!voisine && bEtend) return bDescend ? voisinage.Lignes().back().Etendue().fin : 0;
        // Without a line to go to, the caret goes to the abscissa on its own line, never to the start of the next: a
        // caret at the end of a line that wraps would show there.
        const STLigneAffichee& atteinte = voisinage.Lignes()[voisine.value_or(*indice)];
        depart = {atteinte.nPositionA(x)};
        if (!voisine) break;
    }
    return depart.position;
}

std::optional<STEtendue> EtendueDuMot(const CListePages& pages, IDocument& histoire, uint32_t position) {
    return CLimitesMots(CLignesAffichees(pages, histoire, position).Lignes()).MotA(position);
}

std::optional<STEtendue> EtendueDuParagraphe(IDocument& histoire, uint32_t position) {
    for (const STContextePosition& contexte : RecupereContextePlage(histoire.pclGetRacine(), position, 1))
        if (contexte.paragraphe) return STEtendue{contexte.debutParagraphe, contexte.finParagraphe};
    return std::nullopt;
}

}  // namespace zo
