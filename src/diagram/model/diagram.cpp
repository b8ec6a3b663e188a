// diagram/model/diagram.cpp: a diagram's settings, content and pages.
#include "diagram/model/diagram.h"

#include "abi/painting/rich_text.h"
#include "diagram/commands/command.h"
#include "diagram/drawing/diagram_drawing.h"
#include "diagram/model/model_editor.h"
#include "runtime/rounding.h"

namespace zo {

CDiagramme::CDiagramme(IEditeurModele* editeur)
    : m_racine(Cree<CDiagGroupeRacine>(this)), m_miseEnPage(Cree<CDiagMiseEnPage>(this)), m_editeur(editeur) {}

CDiagramme::~CDiagramme() {
    InvalidePoignees();
    m_editeurAdopte = nullptr;
}

void CDiagramme::AdopteEditeur(Ref<IEditeurModele> editeur) {
    m_editeur = editeur.get();
    m_editeurAdopte = std::move(editeur);
}

double CDiagramme::dGetPasGrille() const {
    return m_dGrille >= 1 && std::isfinite(m_dGrille) ? m_dGrille : kGrilleMin;
}

void CDiagramme::ModifieReglage(std::function<void()> applique, std::function<void()> annule) {
    if (!m_editeur) return applique();
    m_editeur->Portee().ExecuteCommande(Cree<CCommandeFonctions>(*m_editeur, std::move(applique), std::move(annule)));
}

// A setting given what the diagram holds is no step, as none of a page format or an element is: it would undo nothing,
// and mark a saved diagram as changed.

void CDiagramme::SetGrille(double pas) {
    if (pas >= kGrilleMin && pas != m_dGrille)
        ModifieReglage([=, this] { m_dGrille = pas; }, [this, ancien = m_dGrille] { m_dGrille = ancien; });
}

void CDiagramme::SetCouleurFondDiagramme(CCouleur couleur) {
    if (couleur == m_couleurFond) return;
    ModifieReglage([=, this] { m_couleurFond = couleur; },
                   [this, ancienne = m_couleurFond] { m_couleurFond = ancienne; });
}

void CDiagramme::AjouteElementDiagramme(Ref<CDiagForme> element) {
    CDiagForme& ajoute = m_racine->AjouteEnfant(std::move(element));
    if (!m_editeur) return;
    if (ajoute.bEstLien()) m_editeur->SetModeleLien(ajoute);
    if (!ajoute.place) m_editeur->PlaceElementAjoute(ajoute);
}

void CDiagramme::RetireElementDiagramme(const CDiagForme& element) {
    if (const auto position = m_racine->nGetPosition(element)) m_racine->RetireEnfant(*position);
}

void CDiagramme::SignaleContenuRemplace() {
    if (!m_editeur) return;
    m_editeur->Portee().OublieCommandes();
    m_editeur->ReinitialiseApresChargement();
}

void CDiagramme::CopieDepuis(const CDiagramme& source) {
    // Its own content is there already; the file goes all the same, and the editor starts afresh, as after any copy.
    if (&source == this) {
        FermeFichier();
        return SignaleContenuRemplace();
    }
    // What a drag under way in the source has changed, and the provisional copy of a library's model, are in no step
    // of it: the copy takes the source as the drag found it, as a save of the source would.
    if (IEditeurModele* editeur = source.pGetEditeur()) editeur->AbandonneGlisser();
    // The file goes with the content that it held: a copy that memory runs short for keeps both.
    const auto prendReglages = [&] {
        FermeFichier();
        m_dGrille = source.m_dGrille;
        m_couleurFond = source.m_couleurFond;
    };
    // Once the clones are in, the root's copy goes on whatever fails: the settings come with them, and the steps of
    // the content that is gone go too.
    const std::vector<Ref<CDiagForme>> anciens = m_racine->Enfants();
    try {
        m_racine->CopieDepuis(*source.m_racine);
    } catch (...) {
        if (m_racine->Enfants() == anciens) throw;
        prendReglages();
        try {
            SignaleContenuRemplace();
        } catch (...) {
            if (m_editeur) m_editeur->OublieHistorique();
        }
        throw;
    }
    prendReglages();
    SignaleContenuRemplace();
}

void CDiagramme::Vide() {
    FermeFichier();
    m_racine->VideEnfants();
    m_couleurFond = kFondParDefaut;
    SignaleContenuRemplace();
}

void CDiagramme::vReinitialise(const STAppel&) {
    // The grid first: emptying hands the editor's bars a range that ends one step of the grid beyond the content, and
    // its history goes with the content, so no step is left over the former grid.
    m_dGrille = kGrilleParDefaut;
    Vide();
}

void CDiagramme::NotifieDiagrammeElement(const CDiagForme& element, EMoment moment) {
    if (!m_editeur) return;
    if (&element == m_racine.get())
        m_editeur->NotifieTailleVue();
    else
        m_editeur->InvalideRectangle(element.GetRectangleAbsolu(EModeBoite::Dessin));
    bMetAJourNombrePages(moment);
}

CSizeF CDiagramme::GetTailleContenu(EModeContenu mode) const {
    if (m_editeur && mode == EModeContenu::Vue) {
        const CRectF vue = m_editeur->vGetRectangleVisible();
        return {vue.largeur, vue.hauteur};
    }
    // The content always reaches back to the origin; pages of a format begin there, and leave out what lies before.
    const auto longueur = [&](double debut, double taille) {
        if (mode == EModeContenu::Vue) return debut > 0 ? debut + taille : taille;
        if (debut > 0 || m_miseEnPage->bValide()) taille += debut;
        return taille > 0 ? taille : 1;
    };
    const CRectF contenu = RectangleEnglobantEnfants();
    return {longueur(contenu.x, contenu.largeur), longueur(contenu.y, contenu.hauteur)};
}

CXSize CDiagramme::GetTaillePage() const {
    return m_miseEnPage->bValide() ? m_miseEnPage->taille : kPageA4;
}

bool CDiagramme::bPortrait() const {
    return GetTaillePage().hauteur > GetTaillePage().largeur;
}

STNombrePages CDiagramme::GetPagesImpression() const {
    const CSizeF contenu = GetTailleContenu(EModeContenu::Page), page = TaillePageEnUnites(GetTaillePage());
    const auto pages = [](double rapport) {
        return static_cast<uint32_t>(std::max(1, nEntierBorne(std::ceil(rapport))));
    };
    return {pages(contenu.largeur / page.largeur), pages(contenu.hauteur / page.hauteur)};
}

STNombrePages CDiagramme::nGetNombrePages() const {
    return m_miseEnPage->bValide() ? GetPagesImpression() : STNombrePages{1, 1};
}

uint32_t CDiagramme::nGetNombrePagesImpression() {
    const STNombrePages pages = GetPagesImpression();
    return static_cast<uint32_t>(nEntierBorne(static_cast<double>(pages.colonnes) * pages.lignes));
}

bool CDiagramme::bMetAJourNombrePages(EMoment moment) {
    if (!m_miseEnPage->bValide()) return false;
    const STNombrePages pages = nGetNombrePages();
    if (moment == EMoment::Avant) m_nombrePages = pages;
    if (pages == m_nombrePages) return false;
    if (m_editeur) m_editeur->NotifieTailleVue();
    return true;
}

void CDiagramme::ImprimePage(IPeintre& peintre, int32_t page) {
    zo::ImprimePage(*this, peintre, page);
}

}  // namespace zo
