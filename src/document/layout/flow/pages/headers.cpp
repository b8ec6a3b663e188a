// document/layout/flow/pages/headers.cpp: lays out the stories of a page's margins.
#include "document/layout/flow/pages/headers.h"

#include "document/layout/flow/lengths.h"
#include "document/layout/flow/pages/section_geometry.h"
#include "document/layout/flow/sub_frame.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/sections/section_interface.h"

namespace zo {
namespace {

// Lays out the header and the footer of a page, then gives the body what is left. EntetesPiedsPage
// picks the two stories from the section and passes each to MiseEnPageHistoire, which widens that
// story's band in the page's margins. RectangleCorps reads those bands, so the body's rectangle is
// final only once both stories are done.
CRectF RectangleCorps(const CBoitePage& page) {
    const STMargesBoitePage& marges = page.format.marges;
    CRectF corps = marges.Interieur(page.format.taille);
    corps.y += marges.bandeEntete;
    corps.hauteur -= marges.bandeEntete + marges.bandePied;
    return corps;
}

void MiseEnPageHistoire(CContexteFlux& contexte, CBoitePage& page, EZonePage zone,
                        const IReferenceEntetePied* reference) {
    CBoiteConteneur& partie = page.Partie(zone);
    const CRectF interieur = page.format.marges.Interieur(page.format.taille);
    const bool bPied = zone == EZonePage::Pied;
    // A page without this story keeps the part like this, with no height, at its edge of the inner
    // area.
    partie.rectangle = {interieur.x, bPied ? interieur.dBas() : interieur.y, interieur.largeur, 0};
    CPartieEntetePied* histoire = reference ? reference->pclGetPartieReferencee() : nullptr;
    if (!histoire) return;

    // However tall the story, it leaves the body the least room that the margins leave it, and the other story its
    // band: the text that it pushed past the foot would never show, on any page. A picture taller than that room,
    // which stands whole where it comes, covers the body rather than push it.
    double& bande = bPied ? page.format.marges.bandePied : page.format.marges.bandeEntete;
    const double bandeAutre = bPied ? page.format.marges.bandeEntete : page.format.marges.bandePied;
    const double corps = interieur.hauteur - bande - bandeAutre;
    // With 900 pixels inside the margins, 50 for the other band and a least room of 20, the story
    // may take 830. Where the body already has less than that least room, the limit is the present
    // band, which then cannot grow.
    const STCadre cadre{0,
                        interieur.largeur,
                        interieur.hauteur - bandeAutre - std::clamp(corps, 0.0, dEnPixels(kPlaceTexteMin)),
                        ReperesDe(page, partie.rectangle.y),
                        {.proprietaire = histoire, .fond = page.couleur, .bEntetePied = true}};
    const double bandeAvant = bande;
    // The step empties the part, resets its top, takes fresh counters and compares with
    // `bandeAvant`, so running it again builds on nothing from an earlier run.
    MetEnPageHistoireSeule(contexte, [&] {
        while (CBoite* derniere = partie.pclGetDerniere()) partie.Detache(*derniere);
        partie.rectangle.y = bPied ? interieur.dBas() : interieur.y;
        CCompteursNumerotation compteurs;
        CVisiteurSousCadre visiteur(contexte, partie, cadre, compteurs, 0);
        visiteur.bMetEnPage(*histoire);
        const double hauteur = partie.rectangle.hauteur = visiteur.dGetHauteurTexte();
        if (bPied) {
            partie.rectangle.y -= hauteur;
            // The frame's page references were taken with its top at the inner bottom edge. The
            // footer has just moved up by its height, so what is placed from the page moves down
            // by as much to stay put.
            visiteur.DecaleObjetsDeLaPage(hauteur);
        }
        bande = std::max(bandeAvant, std::min(hauteur, cadre.hauteur));
    });
}

}  // namespace

// The frame's left edge is the body's. For a body at (96, 120) and a `y` of 96, the page starts at
// (-96, -96) and the body at (0, 24).
STReperesPage ReperesDe(const CBoitePage& page, double y) {
    const CRectF corps = RectangleCorps(page);
    const CSizeF taille = page.format.taille;
    return {{-corps.x, -y, taille.largeur, taille.hauteur},
            {0, corps.y - y, corps.largeur, corps.hauteur},
            page.numero % 2 == 0};
}

void EntetesPiedsPage(CContexteFlux& contexte, STPageMiseEnPage& page, const ISectionDocument* section, bool bMontres) {
    CBoitePage& boite = *page.boite;
    boite.infos.bAEntete = boite.infos.bAPied = false;
    if (section) {
        const auto genre = static_cast<EGenrePage>(boite.nGetVariante());
        page.entete = bMontres ? section->pclGetEntete(genre) : nullptr;
        page.pied = bMontres ? section->pclGetPiedDePage(genre) : nullptr;
        boite.infos.numeroDepart = static_cast<uint32_t>(section->nGetGenreEntetePied(genre));
        // The first section has none before it to inherit from, whatever it answers.
        boite.infos.bAEntete = boite.infos.numeroSection > 1 && section->bEnteteHerite(genre);
        boite.infos.bAPied = boite.infos.numeroSection > 1 && section->bPiedDePageHerite(genre);
    }
    MiseEnPageHistoire(contexte, boite, EZonePage::Entete, page.entete);
    // After the header, whose widened band limits the height that the footer may take.
    MiseEnPageHistoire(contexte, boite, EZonePage::Pied, page.pied);
    boite.corps.rectangle = RectangleCorps(boite);
}

}  // namespace zo
