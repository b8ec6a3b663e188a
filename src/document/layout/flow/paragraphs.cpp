// document/layout/flow/paragraphs.cpp: where a paragraph starts and ends: its spacing, its label and its mark.
#include "document/layout/boxes/label_box.h"
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/numbering/label.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr double kEspaceAutomatique = 19;
constexpr double kLargeurBarre = 1;
constexpr double kLargeurMarqueSection = 1;

bool bDansUneListe(const IParagrapheDocument& paragraphe, const IParagrapheDocument* voisin) {
    return voisin && paragraphe.bEstNumerote() && voisin->bEstNumerote();
}

/// Whether something stands in the body already: the marks of bookmarks take no room.
bool bApresContenu(const CBoiteConteneur& corps) {
    for (const CBoite* boite = corps.pclGetPremiere(); boite; boite = boite->pclGetSuivante())
        if (boite->vnGetGenre() != EGenreBoite::Signet) return true;
    return false;
}

/// Whether contextual spacing joins the two: it is on, and they have one style, `defaut` for one that names none.
bool bColle(const IParagrapheDocument& paragraphe, const IParagrapheDocument* voisin, std::u16string_view defaut) {
    if (!voisin || !paragraphe.bEspacementContextuel()) return false;
    const CXString style = paragraphe.GetStyleParagraphe(), styleVoisin = voisin->GetStyleParagraphe();
    return bEgalSansBlancs(style.Vue().empty() ? defaut : style.Vue(),
                           styleVoisin.Vue().empty() ? defaut : styleVoisin.Vue());
}

}  // namespace

double CVisiteurMiseEnPage::EspaceEntreParagraphes(const IParagrapheDocument& paragraphe) const {
    if (bColle(paragraphe, m_pPrecedent, m_contexte.styleParagrapheDefaut)) return 0;
    double espace = dEnPixels(paragraphe.nGetEspaceAvant());
    if (paragraphe.bEspaceAvantAuto()) {
        espace = !bApresContenu(*m_pCorps) || bDansUneListe(paragraphe, m_pPrecedent) ? 0 : kEspaceAutomatique;
    }
    if (espace > 0 && m_pPrecedent && m_paragraphe->interligne.regle == ERegleInterligne::Proportionnelle) {
        espace -= dEspaceApres(*m_pPrecedent, &paragraphe);
    }
    return std::max(espace, 0.0);
}

double CVisiteurMiseEnPage::dEspaceApres(const IParagrapheDocument& paragraphe,
                                         const IParagrapheDocument* suivant) const {
    if (bColle(paragraphe, suivant, m_contexte.styleParagrapheDefaut)) return 0;
    if (!paragraphe.bEspaceApresAuto()) return std::max(dEnPixels(paragraphe.nGetEspaceApres()), 0.0);
    return bDansUneListe(paragraphe, suivant) || (!suivant && m_cadre.heritage.bCellule) ? 0 : kEspaceAutomatique;
}

double CVisiteurMiseEnPage::dGetGaucheParagraphe() const {
    return dSurLaPage(m_cadre.gauche + m_paragraphe->retraitGauche + std::min(m_paragraphe->retraitPremiereLigne, 0.0));
}

double CVisiteurMiseEnPage::dGetGaucheParagraphe(const IParagrapheDocument& paragraphe) const {
    return dSurLaPage(m_cadre.gauche + m_contexte.nLimiteRetrait(paragraphe.nGetRetraitGauche()) +
                      std::min(m_contexte.nLimiteRetrait(paragraphe.nGetRetraitPremiereLigne()), 0.0));
}

EVisite CVisiteurMiseEnPage::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    if (bPasseBloc(paragraphe.nGetLongueur())) {
        if (!paragraphe.bFinDeSectionSeule() && !paragraphe.bEstMasque()) m_pPrecedent = &paragraphe;
        return EVisite::Continue;
    }
    // A hidden paragraph takes no line and leaves the spacing of its neighbours as if it were not there; only the
    // mark of a section that it ends is shown, beside the last box. A cell, a page or a header that would show
    // nothing shows the mark that ends its story or its cell, on a line of its own, so that the caret and a click
    // find it there, and a row of such cells keeps the height of a line.
    const bool bMasque =
        paragraphe.bEstMasque() && ((m_pCorps && bApresContenu(*m_pCorps)) || !paragraphe.bFinitHistoireOuCellule());
    if (bMasque && !paragraphe.pclGetSection()) return EVisite::Continue;
    if (!bAssurePage()) return EVisite::Arrete;
    if (bMasque || paragraphe.bFinDeSectionSeule()) {
        PlaceMarqueSectionSeule(paragraphe);
        return EVisite::Continue;
    }
    m_bSautPageEnAttente |= nGetPosition() > std::max(m_nDebutPage, m_nReprise) && paragraphe.bSautPageAvant();
    if (!bSautPageEnAttente()) return EVisite::Arrete;
    OuvreParagraphe(paragraphe);
    return EVisite::Entre;
}

void CVisiteurMiseEnPage::OuvreParagraphe(IParagrapheDocument& paragraphe) {
    STParagrapheOuvert& ouvert = m_paragraphe.emplace(STParagrapheOuvert{
        .element = paragraphe,
        .debut = nGetPosition(),
        .retraitGauche = m_contexte.nLimiteRetrait(paragraphe.nGetRetraitGauche()),
        .retraitDroit = dLimiteRetraitDroit(paragraphe.nGetRetraitDroit()),
        .retraitPremiereLigne = m_contexte.nLimiteRetrait(paragraphe.nGetRetraitPremiereLigne()),
        .alignement = paragraphe.nGetAlignement(),
        .interligne = STInterligne::De(paragraphe),
        .tabulations = {m_contexte.intervalleTabulations, paragraphe},
        .bPremiereLigne = !bDejaPlace(),
    });
    m_aspects.clear();
    m_ligne.Commence(dGetDebutLigne(), std::max(ouvert.debut, m_nReprise));

    // The first line stands below the space before and the top border: only the floating objects that it meets there
    // move it. One that sends it below itself leaves the space before between them.
    ouvert.haut = m_dY;
    if (!std::exchange(m_bSansEspaceAvant, false)) ouvert.espaceAvant = EspaceEntreParagraphes(paragraphe);
    ouvert.hautCadre = m_dY += ouvert.espaceAvant;
    m_cadreParagraphe.Commence(paragraphe, dGetGaucheParagraphe(), m_pPrecedent);
    m_dY += m_cadreParagraphe.dGetEspaceHaut();
    EviteObjets();
    ReserveObjetsAncres(paragraphe);
    if (ouvert.bPremiereLigne && paragraphe.bEstNumerote()) {
        pclAjouteLibelleNumerotation();
    } else {
        AttendTaquetDecimalCellule();
    }
}

EVisite CVisiteurMiseEnPage::vFinParagraphe(IParagrapheDocument& paragraphe, bool) {
    if (!m_paragraphe) return EVisite::Continue;
    EviteObjets();
    AjouteMarque(paragraphe.pclGetSection() ? EGenreSegment::SautSection : EGenreSegment::MarqueParagraphe,
                 m_ligne.pclGetDernierAspect(), nGetPosition());
    if (!bFinLigne()) return EVisite::Arrete;

    // Spacing looks past hidden paragraphs to the next one shown, and the page depends on all that it looked at, also
    // when none is shown.
    const IParagrapheDocument* suivant = paragraphe.pclGetParagrapheSuivant();
    uint32_t finSuivant = nGetPosition() + 1;
    for (; suivant; suivant = suivant->pclGetParagrapheSuivant()) {
        finSuivant += suivant->nGetLongueur();
        if (!suivant->bEstMasque()) break;
    }
    m_dependances.fin = std::max(m_dependances.fin, finSuivant);
    FermeCadreParagraphe();
    const IParagrapheDocument* dessous = m_bSautPageEnAttente ? nullptr : suivant;
    m_dY += dEspaceApres(paragraphe, suivant) +
            m_cadreParagraphe.dGetEspaceBas(dessous, dessous ? dGetGaucheParagraphe(*dessous) : 0);
    LignesTabulationsBarre();
    m_pPrecedent = &paragraphe;
    m_paragraphe.reset();
    return EVisite::Continue;
}

void CVisiteurMiseEnPage::FermeCadreParagraphe() {
    const double gauche = dGetGaucheParagraphe();
    m_cadreParagraphe.Ferme({gauche, m_dY, dGetDroiteColonne() - gauche, 0}, m_cadre.reperes.page, m_exclusions);
}

void CVisiteurMiseEnPage::LignesTabulationsBarre() {
    for (const STTaquet& taquet : m_paragraphe->tabulations.Taquets()) {
        if (taquet.genre != EGenreTabulation::Barre) continue;
        const double haut = m_paragraphe->haut;
        m_pCorps->Ajoute<CBoiteFilet>().rectangle = {m_cadre.gauche + taquet.position, haut, kLargeurBarre,
                                                     m_dY - haut};
    }
}

// Such a paragraph takes no line: its mark stands beside the last one.
void CVisiteurMiseEnPage::PlaceMarqueSectionSeule(IParagrapheDocument& paragraphe) {
    const CPoliceMesure& police = m_contexte.Collecteur(CFormatCaractereFige(paragraphe), ePortee()).Police();
    const STMetriquesPolice& metriques = police.Metriques();
    CRectF place{m_cadre.gauche, m_dY, kLargeurMarqueSection, metriques.ascension + metriques.descente};
    double ascension = metriques.ascension;
    if (const CBoiteParagraphe* voisine = pclGetBoiteParagraphe(m_pCorps->pclGetDerniere())) {
        const CRectF& derniere = voisine->rectangle;
        place = {derniere.dDroite() + kLargeurMarqueSection, derniere.y, kLargeurMarqueSection, derniere.hauteur};
        ascension = voisine->ascension;
    }
    CBoiteParagraphe& boite = *m_pCorps->pclAjouteParagraphe();
    boite.rectangle = place;
    boite.ascension = ascension;
    boite.position.base = nGetPosition();
    boite.AjouteMarque(EGenreSegment::SautSection, police.piGetPolice(), &m_contexte.polices.Peintre()).longueur =
        paragraphe.nGetLongueur();
}

// The label of a list.

void CVisiteurMiseEnPage::PlaceTexteLibelle(CBoiteParagraphe& boite, std::u16string_view texte,
                                            CCollecteurSegments& collecteur, const IProprietesCaractere& format) {
    m_contexte.unicode.bDecoupeTexte(texte, format, 0, [&](const STMorceauTexte& morceau) {
        boite.segments.push_back(collecteur.Mesure(morceau).segment);
        return true;
    });
    const CPoliceMesure* police = &collecteur.Police();
    NouvelAspect(&format).RemplitBoiteTexte(boite, {&police, 1});
    boite.RecalculeLargeur();
}

void CVisiteurMiseEnPage::pclAjouteLibelleNumerotation() {
    m_paragraphe->compteursAvant = m_compteurs;
    const std::optional<STEtiquetteListe> etiquette = CompteEtEtiquette(m_paragraphe->element, m_compteurs);
    if (!etiquette) return;

    const CFormatCaractereFige format = etiquette->Format(ePortee());
    CCollecteurSegments collecteur = m_contexte.Collecteur(format, ePortee());
    const FPlaceTexte placeTexte = [&](CBoiteParagraphe& boite, std::u16string_view texte) {
        PlaceTexteLibelle(boite, texte, collecteur, format);
    };
    auto libelle = std::make_unique<CBoiteLibelleNumerotation>(*m_contexte.ressources, NouvelAspect(nullptr).attaches);
    libelle->cle = {etiquette->idNumerotation, etiquette->niveau};
    INoeudDocument* image = etiquette->image ? etiquette->image->pclGetInterfaceModele() : nullptr;
    if (IObjetDessin* puce = image ? image->pclEnObjetDessin() : nullptr) {
        libelle->CreeBoitePuceImage(*puce, static_cast<uint32_t>(etiquette->nLongueurImage()), {}, format.dGetTaille(),
                                    etiquette->suffixe, placeTexte);
    } else {
        libelle->CreeBoiteLibelleNumerotation(etiquette->texte, etiquette->suffixe, placeTexte);
    }

    m_ligne.Deplace(m_ligne.dGetX() - etiquette->dRecul(libelle->RectangleSansSuffixe().largeur));
    if (etiquette->suffixe <= ESuffixe::Tabulation) {
        const double x = m_ligne.dGetX() + libelle->rectangle.largeur;
        const STTaquet taquet = ProchainTaquet(x);
        const double largeur = std::max(std::min(taquet.position, dGetDroiteColonne()) - x, 0.0);
        DimensionneTabulation(libelle->pclGetTexte()->segments.back(), collecteur.Police(), taquet.pointille, largeur);
        libelle->pclGetTexte()->rectangle.largeur += largeur;
        libelle->rectangle.largeur += largeur;
        m_ligne.CompteTabulation(taquet);
    }
    m_ligne.Ajoute({.nature = ENatureElement::Libelle,
                    .position = m_paragraphe->debut,
                    .largeur = libelle->rectangle.largeur,
                    .police = &collecteur.Police(),
                    .boite = std::move(libelle)});
}

}  // namespace zo
