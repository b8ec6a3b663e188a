// document/layout/drawing/render_job.cpp: the styles and colours of overlays, and their replacement on a page.
#include "document/layout/drawing/render_job.h"

#include "document/layout/boxes/label_box.h"
#include "document/layout/drawing/range_shapes.h"

namespace zo {

namespace {

// Prepares the overlays of one story on one page, then puts them in the place of those that the
// story had there. The drawing methods turn a range or a caret into a shape and queue one or more
// descriptions through `Ajoute`, without touching the page's list. `Installe` takes the story's
// former overlays out by their key and moves the queued ones in, and `Invalide` asks for the
// rectangles of both to be painted again. Call them in that order: rectangles are gathered by
// `Installe`, so an earlier `Invalide` has nothing to ask for.
constexpr uint8_t kOpaciteSelection = 100;
constexpr uint8_t kOpaciteFond = 0x7F;
constexpr CCouleur kCouleurLibelleActif = 0xD3D3D3;
constexpr CCouleur kCouleurLibelleMarque = 0xC0C0C0;
constexpr CCouleur kCouleurCurseurLibelle = 0x808080;

CRegionF RegionDe(STRegion region) {
    return {std::move(region.rectangles)};
}

/// In the coordinates of the label's container.
CRectF RectangleSurligne(const CBoiteLibelleNumerotation& libelle) {
    CRectF cadre = libelle.RectangleSansSuffixe();
    // The count is tested first, as `front()` of an empty list is undefined. Where the first
    // segment has no drawing, the label's own height stays.
    if (libelle.vnGetNombreSegments() > 0)
        if (const auto& dessin = libelle.pclGetTexte()->segments.front().dessin)
            cadre.hauteur = dessin->GetTaille().hauteur;
    return cadre;
}

}  // namespace

// Without a text box the key is 0 and the story is the area's own. Header, body and footer may
// then share the key 0, and stay apart because `Installe` works on the list of its area alone.
CTravailRendu::CTravailRendu(CBoitePage& page, EZonePage zone, const STReglagesRendu& reglages,
                             CBoiteConteneur* zoneTexte)
    : m_page(page),
      m_eZone(zone),
      m_reglages(reglages),
      m_nCle(zoneTexte ? nIdentiteHistoireDe(*zoneTexte) : 0),
      m_histoire(zoneTexte ? *zoneTexte : page.Partie(zone)) {}

void CTravailRendu::DessineSelection(CSuiviSelection& selection) {
    const uint32_t debut = selection.nGetDebut();
    const int32_t etendue = selection.nGetEtendue();
    // Nothing is queued for a hidden caret, yet `Installe` still takes out the former active
    // overlays: that is how the caret disappears.
    if (debut == kSansPosition || (etendue == 0 && !m_reglages.bCurseurVisible)) return;
    const bool bEnFinDeLigne = selection.bEnFinDeLigne();
    const auto x = DessinePlage(true, debut, etendue, bEnFinDeLigne, m_reglages.couleurSelection, kOpaciteSelection);
    if (x) selection.ProposeAbscisse(debut, etendue, bEnFinDeLigne, *x);
}

void CTravailRendu::DessineMarque(STEtendue plage, const STMarquePlage& marque) {
    // An empty range's shape is a caret's, which blinks black whatever the mark's colour: a second caret, where typing
    // does not go. Such a mark draws nothing.
    if (!m_reglages.bComplet || marque.genre == EGenreMarque::Aucune || plage.bVide()) return;
    if (marque.genre == EGenreMarque::Ondulation)
        DessineSoulignementOndule(plage, marque.couleur, marque.opacite);
    else
        DessinePlage(false, plage.debut, plage.nLongueur(), false, marque.couleur, marque.opacite);
}

std::optional<double> CTravailRendu::DessinePlage(bool actif, uint32_t debut, int64_t longueur, bool enFinDeLigne,
                                                  CCouleur couleur, uint8_t opacite) {
    const STEtendue plage = STEtendue::De(debut, longueur);
    auto forme = plage.bVide() ? FormeCurseur(m_histoire, debut, enFinDeLigne) : FormePlage(m_histoire, plage);
    if (!forme) return std::nullopt;

    // A range that stays with a label as its first box is shown as the label's caret, in grey
    // instead of the given colour.
    const CBoiteLibelleNumerotation* libelle = forme->bBoitesEntieres ? pclGetBoiteLibelle(forme->premiere) : nullptr;
    if (libelle) AjouteLibellesVoisins(*libelle, actif);
    // Queued before the range's own shape, these backgrounds also stand before it in the page's
    // list.
    for (const IElementAttache* element : forme->attaches) {
        STRegion region;
        CPath polygones;
        if (element->bAjouteRectanglesPage(m_page, region, polygones))
            Ajoute({.style = EStyleSurimpression::Fond,
                    .couleur = element->GetCouleur(),
                    .opacite = kOpaciteFond,
                    .bActif = actif,
                    .forme = std::move(polygones),
                    .region = RegionDe(std::move(region))});
    }
    Ajoute({.style = libelle         ? EStyleSurimpression::CurseurLibelle
                     : plage.bVide() ? EStyleSurimpression::Curseur
                                     : EStyleSurimpression::Selection,
            .couleur = libelle ? kCouleurCurseurLibelle : couleur,
            .opacite = opacite,
            .bActif = actif,
            .forme = std::move(forme->polygones),
            .region = RegionDe(std::move(forme->region))});

    // With positions 100 to 200 on the page, a range that starts at 50 gets the anchor 100, which
    // is not its start, so no abscissa is answered. A caret may stand at 200, but a range's anchor
    // stops at 199, the last position shown.
    const uint32_t ancre = std::clamp(debut, Etendue().debut, Etendue().fin - (plage.bVide() ? 0 : 1));
    // A page that the range runs onto from its anchor's would give the place of its own first or last character, which
    // a line move would then take for the anchor's.
    if (!plage.bVide() && ancre != debut) return std::nullopt;
    // The end of a line counts for a caret or a backward range only. A forward range starts with
    // the character after `debut`, which may open the next line. Where no box covers the anchor,
    // the left edge of the shape's first box serves.
    const STBoiteSituee* situee = m_histoire.pclLocalise(ancre, enFinDeLigne && longueur <= 0);
    return situee ? RectangleCurseur(*situee, ancre).x : forme->premiere->vGetRectanglePage().x;
}

void CTravailRendu::DessineSoulignementOndule(STEtendue plage, CCouleur couleur, uint8_t opacite) {
    CPath chemin = CheminOndule(m_histoire, plage);
    if (chemin.bEstVide()) return;
    Ajoute({.style = EStyleSurimpression::Contour, .couleur = couleur, .opacite = opacite, .forme = std::move(chemin)});
}

void CTravailRendu::AjouteLibellesVoisins(const CBoiteLibelleNumerotation& libelle, bool actif) {
    for (const CBoiteLibelleNumerotation* voisin : m_page.ptabGetLibelles()) {
        // Only labels with the same key are highlighted, and no test leaves out the given one.
        if (voisin->cle != libelle.cle) continue;
        STRegion region;
        CPath polygones;
        AjouteRectangleDessine(region, polygones, *voisin, RectangleSurligne(*voisin));
        Ajoute({.style = EStyleSurimpression::Fond,
                .couleur = actif ? kCouleurLibelleActif : kCouleurLibelleMarque,
                .opacite = kOpaciteFond,
                .bActif = actif,
                .forme = std::move(polygones),
                .region = RegionDe(std::move(region))});
    }
}

void CTravailRendu::Ajoute(STDescSurimpression description) {
    // Each overlay gets its key here, so the callers need not set it; without it `Installe` could
    // not find the overlay next time.
    description.cle = m_nCle;
    m_nouveaux.push_back(std::make_unique<CElementSurimpression>(m_page, std::move(description)));
}

void CTravailRendu::Installe() {
    ListeSurimpressions& liste = m_page.Surimpressions(m_eZone);
    // Room is made first: running out of memory while the former ones are taken out would leave holes in the list.
    m_aRedessiner.reserve(m_aRedessiner.size() + liste.size() + m_nouveaux.size());
    liste.reserve(liste.size() + m_nouveaux.size());
    std::erase_if(liste, [&](const auto& ancien) {
        const STDescSurimpression& description = ancien->Description();
        // Overlays of other stories stay. In a job that is not complete, those of marks stay too,
        // since `DessineMarque` made none to replace them.
        if (description.cle != m_nCle || !(m_reglages.bComplet || description.bActif)) return false;
        // Taken before the overlay is erased, as its rectangle goes with it.
        m_aRedessiner.push_back(ancien->RectangleRedessin());
        return true;
    });
    // The exchange leaves the queue empty, so a second call does not meet pointers that were
    // already moved.
    for (auto& nouveau : std::exchange(m_nouveaux, {})) {
        m_aRedessiner.push_back(nouveau->RectangleRedessin());
        liste.push_back(std::move(nouveau));
    }
}

void CTravailRendu::Invalide() const {
    for (const CRectF& rectangle : m_aRedessiner) m_page.vInvalideRectangle(rectangle);
}

}  // namespace zo
