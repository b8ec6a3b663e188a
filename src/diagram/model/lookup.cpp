// diagram/model/lookup.cpp: finds the top-level elements of a diagram by their text or their place.
#include "diagram/model/lookup.h"

#include "abi/host_locale.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "diagram/text/text_block.h"
#include "module/object_array.h"
#include "runtime/text/locale_text.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

using TestElement = std::function<bool(const CDiagForme&)>;

/// The first child that matches ends the search among its siblings.
size_t nDescendantsTrouves(CDiagForme& element, const TestElement& bCorrespond) {
    // An element that is no group has no descendants to count; its own text is the caller's to
    // test.
    const CDiagGroupe* groupe = element.vpclCommeGroupe();
    if (!groupe) return 0;
    size_t nombre = 0;
    for (const auto& enfant : groupe->Enfants()) {
        // What earlier siblings held still counts, but the match's own descendants are not
        // visited. For a plain child without a match, a subgroup holding one match, then two
        // matching children, the result is 2: one from the subgroup, one for the first matching
        // child.
        if (bCorrespond(*enfant)) return nombre + 1;
        nombre += nDescendantsTrouves(*enfant, bCorrespond);
    }
    return nombre;
}

}  // namespace

std::vector<size_t> RechercheElements(const CDiagramme& diagramme, std::u16string_view texte, uint32_t options) {
    if (texte.empty()) return {};
    const STOptionsRecherche recherche{.mappage = options & kRechercheSansCasseNiAccents ? kMappeRecherche : 0,
                                       .motEntier = (options & kRechercheMotEntier) != 0};
    // The sought text is mapped once here, with the same mapping that the options hand to each
    // comparison.
    const std::u16string cherche = sMappeRecherche(recherche.mappage, texte);
    const TestElement bCorrespond = [&](const CDiagForme& element) {
        return element.Texte().Contenu().bCorrespondRecherche(cherche, recherche);
    };

    const auto& elements = diagramme.Racine().Enfants();
    std::vector<size_t> positions;
    for (size_t position = 0; position < elements.size(); ++position) {
        CDiagForme& element = *elements[position];
        // A position is repeated once per match: a group at position 2 whose own text matches,
        // with one matching child, adds 2 twice. A match at the top level does not end the search
        // there.
        positions.insert(positions.end(), bCorrespond(element) + nDescendantsTrouves(element, bCorrespond), position);
    }
    // Only the order changes; the values still index the root's list. Being stable, the sort keeps
    // list order between elements that compare equal, and the repeats of one position side by
    // side.
    std::ranges::stable_sort(positions,
                             [&](size_t a, size_t b) { return bAvantParPosition(*elements[a], *elements[b]); });
    return positions;
}

Ref<ITableauVM> pclRechercheElements(const CDiagramme& diagramme, std::u16string_view texte, uint32_t options,
                                     const STAppel& appel) {
    const std::vector<size_t> positions = RechercheElements(diagramme, texte, options);
    const auto nombre = static_cast<uint32_t>(positions.size());
    Ref<ITableauVM> tableau = appel.vm ? piNouveauTableau(*appel.vm, EGenreTableau::Valeurs) : nullptr;
    if (!tableau || !tableau->vbPrepareValeurs(static_cast<uint16_t>(ETypeVM::Entier32), nombre, appel)) return nullptr;
    for (uint32_t i = 0; i < nombre; ++i) {
        // The language counts from 1, so the first element, at position 0, is given as 1.
        if (!tableau->vbSetValeur(CValeurVM::Entier(static_cast<int32_t>(positions[i]) + 1), i, appel)) return nullptr;
    }
    return tableau;
}

CDiagForme* pclElementSousPoint(const CDiagramme& diagramme, CPointF point, const STOptionsSousPoint& options) {
    // Pairs compare left to right, so anything that is not a link outranks every link: a shape of
    // index 2 beats a link of index 9. Between two of the same sort, the higher index wins.
    const auto rang = [](const CDiagForme& element) { return std::pair(!element.bEstLien(), element.nGetIndex()); };
    CDiagForme* trouve = nullptr;
    for (const auto& element : diagramme.Racine().Enfants()) {
        if (element->bEstLien() && !options.bAvecLiens) continue;
        if (options.action && !element->bAutorise(*options.action)) continue;
        // Rank is compared first, which spares the hit test for elements that could not win. On
        // equal rank the one found earlier stays.
        if ((!trouve || rang(*element) > rang(*trouve)) && element->bTestPoint(point, options.mode))
            trouve = element.get();
    }
    return trouve;
}

int32_t nGetIndiceElementEnPosition(const CDiagramme& diagramme, CXPoint point) {
    const IEditeurModele* editeur = diagramme.pGetEditeur();
    // Without an editor there is no view to convert from, and the point is taken as diagram
    // coordinates.
    const CPointF cible = editeur ? editeur->ConvertitEcranVersDiagramme(point) : CPointF{1.0 * point.x, 1.0 * point.y};
    const CDiagForme* element = pclElementSousPoint(diagramme, cible, {.bAvecLiens = true});
    // The element came from the root's own children, so its position exists; adding 1 leaves 0
    // free to mean that nothing was hit.
    return element ? static_cast<int32_t>(*diagramme.Racine().nGetPosition(*element)) + 1 : 0;
}

}  // namespace zo
