// document/layout/flow/pages/page_visitor.cpp: sections, columns, and the beginning and end of a page.
#include "document/layout/flow/pages/page_visitor.h"

#include "document/layout/boxes/floating_box.h"
#include "document/layout/flow/pages/headers.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/sections/columns.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {
namespace {

constexpr double kLargeurSeparateur = dEnPixels(200);

bool bParagrapheMasque(const CElementOOXML& bloc) {
    const auto* paragraphe = bloc.pclEn<CElementW_p>();
    return paragraphe && paragraphe->bEstMasque();
}

}  // namespace

CVisiteurPage::CVisiteurPage(CContexteFlux& contexte, const CEtatDebutPage& debut, CCompteursNumerotation& compteurs)
    : CVisiteurMiseEnPage(contexte, compteurs, debut.position), m_debut(debut), m_compteursSuite(compteurs) {}

std::optional<STPageMiseEnPage> CVisiteurPage::MetEnPage(CElementW_body& corps) {
    PrepareReprise(m_debut.position, m_debut.raison, m_debut.champs);
    ParcourtDepuis(corps, m_nReprise);
    size_t premiereReserve = 0;  ///< Of the column being filled.
    while (m_rupture && m_rupture->bVersColonne && m_nColonne + 1 < m_colonnes.size()) {
        NoteAncresAuDela(premiereReserve, m_rupture->position);
        premiereReserve = m_reservesAvantAncre.size();
        bColonneSuivante();
        PrepareReprise(m_rupture->position, m_rupture->raison, ChampsOuvertsA(m_rupture->position));
        ParcourtDepuis(corps, m_nReprise);
    }
    bAssurePage();
    if (m_contexte.bInterrompu()) return std::nullopt;

    if (m_contexte.reglages.mode == EModeVue::AjusteALaVue) AjusteALaVue();
    if (m_contexte.reglages.mode == EModeVue::Brouillon) AjusteAuBrouillon();
    const uint32_t fin = m_rupture ? m_rupture->position : std::max(corps.nGetLongueur(), m_debut.position);
    m_page.boite->SetFinPlage(fin);
    m_page.etendue = {m_debut.position, fin};
    m_page.dependances = {m_dependances.debut, std::max(m_dependances.fin, fin)};
    m_page.champs = m_contexte.usageChamps;
    if (m_rupture) {
        // Room that no text of this page went around left no gap.
        for (const auto& [objet, position, debutTexte, colonne] : m_reservesAvantAncre) {
            if (position >= fin && fin > debutTexte) m_contexte.objetsAppris.sansPlace.try_emplace(objet, position);
        }
        m_page.suite = {fin,
                        m_debut.indice + 1,
                        m_page.boite->numero + 1,
                        m_rupture->raison,
                        ChampsOuvertsA(fin),
                        m_compteursSuite};
    }
    return std::move(m_page);
}

// The walk starts one block early, since a paragraph's spacing depends on the one before, and further back over the
// hidden paragraphs that the spacing looks past. The page depends on all that it looks at.
void CVisiteurPage::ParcourtDepuis(CElementW_body& corps, uint32_t position) {
    const size_t avant = position == 0 ? 0 : corps.BlocA(position - 1).indice;
    size_t bloc = avant;
    while (bloc > 0 && bloc < corps.Enfants().size() && bParagrapheMasque(corps.Enfant(bloc))) --bloc;
    if (bloc < avant) m_dependances.debut = std::min(m_dependances.debut, corps.nDebutDuBloc(bloc));
    m_nSections = static_cast<uint32_t>(corps.nMarquesAvant(bloc));
    const CMarqueSection* marque =
        m_nSections > 0 ? corps.MarquesSection()[m_nSections - 1]->pclEn<CMarqueSection>() : nullptr;
    m_section = LitSection(marque ? marque->pclGetSection() : nullptr, m_contexte.reglages);
    SetPosition(corps.nDebutDuBloc(bloc));
    corps.nVisiteBlocs(*this, bloc);
}

// One content control may hold the whole text, so the walk does not pass over its blocks one by one either.
EVisite CVisiteurPage::vDebutControleContenu(INoeudDocument& controle) {
    const auto& element = *controle.pclGetElement()->pclEn<CConteneurOOXML>();
    const bool bReprendIci = nGetPosition() < m_nReprise && m_nReprise <= nGetPosition() + element.nGetLongueur();
    return bReprendIci ? nReprendDans(element) : EVisite::Entre;
}

// From the child that holds the last position already placed.
EVisite CVisiteurPage::nReprendDans(const CConteneurOOXML& conteneur) {
    const std::vector<uint32_t>& fins = m_contexte.FinsDesBlocs(conteneur);
    const size_t premier = std::ranges::lower_bound(fins, m_nReprise - nGetPosition()) - fins.begin();
    if (premier > 0) SetPosition(nGetPosition() + fins[premier - 1]);
    for (size_t rang = premier; rang < fins.size(); ++rang) {
        CElementOOXML& enfant = conteneur.Enfant(rang);
        const auto* contenu = rang == premier ? enfant.pclEn<CElementW_sdtContent>() : nullptr;
        if ((contenu ? nReprendDans(*contenu) : enfant.vnVisiteModele2(*this)) == EVisite::Arrete)
            return EVisite::Arrete;
    }
    return EVisite::Continue;
}

bool CVisiteurPage::bNouvellePage(ERaisonPage raison) const {
    return raison == ERaisonPage::Debordement || m_contexte.reglages.mode != EModeVue::AjusteALaVue;
}

EVisite CVisiteurPage::vSection(ISectionDocument& section) {
    const STDescriptionSection nouvelle = LitSection(&section, m_contexte.reglages);
    const bool bCommenceIci = nGetPosition() > m_nReprise;
    if (bCommenceIci && !bAssurePage()) return EVisite::Arrete;
    if (bCommenceIci && nouvelle.debut != EDebutSection::Continu) {
        bRompt({nGetPosition(), ERaisonPage::Section});
        return EVisite::Arrete;
    }
    m_section = nouvelle;
    ++m_nSections;
    if (bCommenceIci) DebuteColonnes();
    return EVisite::Continue;
}

bool CVisiteurPage::bAttendLaParite() const {
    const bool bPaire = m_page.boite->numero % 2 == 0;
    return m_debut.indice > 0 && m_debut.raison == ERaisonPage::Section &&
           m_section.debut == (bPaire ? EDebutSection::PageImpaire : EDebutSection::PagePaire);
}

bool CVisiteurPage::bAssurePage() {
    if (m_page.boite) return true;
    STFormatPage format = m_section.format;
    format.bPremiereDeSection =
        m_debut.raison == ERaisonPage::Section || m_debut.raison == ERaisonPage::ApresPageBlanche;
    format.numeroRedemarrage = format.bPremiereDeSection ? m_section.numeroDepart : std::nullopt;
    m_contexte.numeroPage = format.numeroRedemarrage.value_or(m_debut.numero);
    m_page.boite = std::make_unique<CBoitePage>(*m_contexte.ressources, format, m_debut.indice, m_contexte.numeroPage,
                                                m_debut.position);
    CBoitePage& page = *m_page.boite;
    page.couleur = m_contexte.paquet.nGetCouleurFond();
    page.infos.numeroSection = m_nSections;
    EntetesPiedsPage(m_contexte, m_page, m_section.section, m_section.bEntetesPieds);

    m_pCorps = &page.corps;
    m_cadre.hauteur = page.corps.rectangle.hauteur;
    m_cadre.reperes = ReperesDe(page, page.corps.rectangle.y);
    m_cadre.heritage.fond = page.couleur;  // What automatic text stands on, where nothing else is painted.
    DebuteColonnes();
    page.infos.bBlanche = bAttendLaParite();
    if (page.infos.bBlanche) return bRompt({m_debut.position, ERaisonPage::ApresPageBlanche});
    return !m_contexte.bInterrompu();
}

// Columns.

void CVisiteurPage::DebuteColonnes() {
    m_colonnes = m_section.Colonnes(m_pCorps->rectangle.largeur);
    m_dHautColonnes = m_dBasColonnes = std::max(m_dBasColonnes, m_dY);
    EntreDansColonne(0);
}

void CVisiteurPage::EntreDansColonne(size_t colonne) {
    m_nColonne = colonne;
    m_cadre.gauche = m_colonnes[colonne].gauche;
    m_cadre.droite = m_colonnes[colonne].droite;
    m_dY = m_dHautColonnes;
}

// A column that the paragraph runs over before an object's anchor takes no room in the next walk of the page for an
// object whose place counts from the column or the paragraph: it stands elsewhere in the column of its anchor. One
// placed from the margin or the page stands there in every column, and keeps its room. When that walk reaches the
// anchor in such a column after all, the walk before stands.
void CVisiteurPage::NoteAncresAuDela(size_t premiereReserve, uint32_t fin) {
    static_assert(CElementW_cols::kNombreMax <= 64, "one bit a column");
    for (size_t i = premiereReserve; i < m_reservesAvantAncre.size(); ++i) {
        const auto& [objet, position, debutTexte, colonne] = m_reservesAvantAncre[i];
        if (colonne && position >= fin && fin > debutTexte)
            m_contexte.objetsAppris.colonnesSansPlace[objet] |= uint64_t{1} << *colonne;
    }
}

bool CVisiteurPage::bColonneSuivante() {
    if (m_nColonne + 1 == m_colonnes.size()) return false;
    if (m_section.colonnes->bSeparateur()) {
        const double x = (m_cadre.droite + m_colonnes[m_nColonne + 1].gauche) / 2;
        m_pCorps->Insere(std::make_unique<CBoiteFilet>(*m_contexte.ressources), m_pCorps->pclGetPremiere())
            .rectangle = {x, m_dHautColonnes, kLargeurSeparateur, m_dY - m_dHautColonnes};
    }
    m_dBasColonnes = std::max(m_dBasColonnes, m_dY);
    EntreDansColonne(m_nColonne + 1);
    return true;
}

// The view modes, whose pages take their size from their content.

void CVisiteurPage::AjusteALaVue() {
    CBoitePage& page = *m_page.boite;
    const double marge = dEnPixels(kMargeVue);
    STMargesBoitePage& marges = page.format.marges;
    double droite = 0;
    for (CBoite* boite = page.corps.pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        // A bookmark's mark takes no room, also where it follows the blanks that end its line.
        if (boite->vnGetGenre() == EGenreBoite::Signet) continue;
        const CBoiteParagraphe* run = pclGetBoiteParagraphe(boite);
        droite = std::max(droite, boite->rectangle.dDroite() - (run ? run->largeurBlancsFin : 0));
    }
    marges.haut = m_debut.indice == 0 ? marge : 0;
    marges.bas = m_rupture ? 0 : marge;
    const CXSize vue = m_contexte.reglages.tailleVue;
    // The side margins are those that the text was laid out between, which give way in a view narrower than them.
    page.format.taille = {std::max(droite + marges.gauche + marges.droite, dEnPixels(vue.largeur)),
                          std::max(marges.haut + m_dY + marges.bas, dEnPixels(vue.hauteur))};
    page.rectangle = {0, 0, page.format.taille.largeur, page.format.taille.hauteur};
    page.corps.rectangle = marges.Interieur(page.format.taille);
}

void CVisiteurPage::AjusteAuBrouillon() {
    if (!m_rupture || m_rupture->raison == ERaisonPage::Debordement) return;
    CBoitePage& page = *m_page.boite;
    const double hauteur =
        std::min(std::max(m_dBasColonnes, m_dY) + dEnPixels(kMargeBrouillon), page.rectangle.hauteur);
    page.corps.rectangle.hauteur -= page.rectangle.hauteur - hauteur;
    page.format.taille.hauteur = page.rectangle.hauteur = hauteur;
}

}  // namespace zo
