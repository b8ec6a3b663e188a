// document/layout/flow/lines/line.cpp: fills, breaks and aligns a line, and turns it into boxes.
#include "document/layout/flow/lines/line.h"

#include <algorithm>

#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/boxes/container_box.h"
#include "document/layout/boxes/label_box.h"

namespace zo {
namespace {

using enum ENatureElement;

bool bBlanc(const STElementLigne& element) {
    return element.bEst(EGenreSegment::Espace) || element.bEst(EGenreSegment::Tabulation);
}

/// What may follow the blanks that end a line: a paragraph mark, a break, the end of a link or a field, a bookmark or
/// the anchor of a floating object, none of which takes room.
bool bFinDeLigneSansPlace(const STElementLigne& element) {
    return bBlanc(element) || (!element.bVisible() && element.largeur == 0);
}

bool bMarqueur(const STElementLigne& element) {
    return element.nature == Segment && element.segment.bEstMarqueur();
}

bool bEmpecheJustification(const STElementLigne& element) {
    return element.nature == Segment && (element.segment.bFinitParagraphe() || element.bEst(EGenreSegment::SautPage) ||
                                         element.bEst(EGenreSegment::SautColonne));
}

}  // namespace

bool STElementLigne::bVisible() const {
    return nature == Segment ? segment.bEstTexte() : nature == Libelle || nature == Objet;
}

bool STElementLigne::bContenu() const {
    return nature != Signet && nature != ObjetAncre && !bMarqueur(*this);
}

void CLigneEnCours::Commence(double x, uint32_t position) {
    m_elements.clear();
    m_tabulation.reset();
    m_aligneAuTaquet.reset();
    m_dX = m_dDebut = x;
    m_nPosition = position;
    m_nTaquetSuivant = m_nDebutTroncon = 0;
    m_pPolice = nullptr;
    m_bAContenu = false;
}

void CLigneEnCours::Deplace(double x) {
    m_dX = m_dDebut = x;
    for (STElementLigne& element : m_elements) element.x = x;
}

void CLigneEnCours::Ajoute(STElementLigne element) {
    element.x = m_dX;
    element.bApresObstacle = m_nDebutTroncon == m_elements.size();
    m_dX += element.largeur;
    m_bAContenu |= element.bContenu();
    if (element.nature == Segment && (element.segment.bEstTexte() || element.bEst(EGenreSegment::Espace))) {
        m_pPolice = element.police;
    }
    m_elements.push_back(std::move(element));
}

void CLigneEnCours::PasseObstacle(double x) {
    if (!m_bAContenu) return Deplace(x);
    m_dX = m_dDebut = x;
    m_nDebutTroncon = m_elements.size();
    m_tabulation.reset();
    // The stretch that ends here has been aligned, and what its stops aligned with it.
    m_aligneAuTaquet.reset();
}

STMetriquesLigne CLigneEnCours::MetriquesLigne() const {
    STMetriquesLigne metriques;
    for (const STElementLigne& element : m_elements) {
        if (element.nature == Objet) metriques.hauteur = std::max(metriques.hauteur, element.boite->rectangle.hauteur);
        if (!element.police) continue;
        const STMetriquesPolice& police = element.police->Metriques();
        metriques.ascension = std::max(metriques.ascension, police.ascension + police.interligne);
        if (element.nature != Libelle) metriques.descente = std::max(metriques.descente, police.descente);
    }
    metriques.hauteur = std::max(metriques.hauteur, metriques.ascension);
    return metriques;
}

bool CLigneEnCours::bQueDesObjets() const {
    return !m_pPolice && std::ranges::find(m_elements, Objet, &STElementLigne::nature) != m_elements.end();
}

// Breaking.

size_t CLigneEnCours::nAncresEnTete() const {
    const auto contenu = std::ranges::find_if(m_elements, &STElementLigne::bContenu);
    if (contenu == m_elements.end() || std::find_if(m_elements.begin(), contenu, [](const STElementLigne& element) {
                                           return element.nature == ObjetAncre;
                                       }) == contenu)
        return 0;
    return static_cast<size_t>(contenu - m_elements.begin());
}

size_t CLigneEnCours::nDerniereCoupure() const {
    for (size_t rang = m_elements.size(); rang > 0; --rang) {
        const STElementLigne& avant = m_elements[rang - 1];
        if (avant.bEst(EGenreSegment::Espace) || avant.nature == Objet || avant.nature == Libelle) {
            while (rang < m_elements.size() && bMarqueur(m_elements[rang])) ++rang;
            return rang;
        }
        if (avant.bEst(EGenreSegment::Tabulation) && avant.position > m_nPosition) return rang - 1;
    }
    return 0;
}

std::vector<STElementLigne> CLigneEnCours::Coupe(size_t rang) {
    if (rang == m_elements.size()) return {};
    const auto premier = m_elements.begin() + static_cast<ptrdiff_t>(rang);
    m_dX = premier->x;
    std::vector<STElementLigne> reste(std::make_move_iterator(premier), std::make_move_iterator(m_elements.end()));
    m_elements.erase(premier, m_elements.end());
    m_nDebutTroncon = std::min(m_nDebutTroncon, rang);
    if (m_tabulation && m_tabulation->suite > rang) m_tabulation.reset();
    if (m_aligneAuTaquet && *m_aligneAuTaquet >= rang) m_aligneAuTaquet.reset();
    return reste;
}

// Aligning.

size_t CLigneEnCours::nFinDuVisible() const {
    size_t fin = m_elements.size();
    while (fin > m_nDebutTroncon && !m_elements[fin - 1].bVisible()) --fin;
    return fin;
}

double CLigneEnCours::dGetBordDroit() const {
    const size_t fin = nFinDuVisible();
    return fin == m_nDebutTroncon ? m_dX : m_elements[fin - 1].x + m_elements[fin - 1].largeur;
}

void CLigneEnCours::DecaleLigne(size_t premier, double ecart) {
    for (STElementLigne& element : std::span(m_elements).subspan(premier)) element.x += ecart;
    m_dX += ecart;
}

void CLigneEnCours::AligneLigne(EAlignementParagraphe alignement, double limite) {
    // The blanks that end a line hang past what is centred, also where nothing else shows: they start at the centre.
    // A right-aligned line of blanks alone ends with them.
    const bool bQueDesBlancs = nFinDuVisible() == m_nDebutTroncon;
    const double reste =
        limite - (alignement == EAlignementParagraphe::Centre && bQueDesBlancs ? m_dDebut : dGetBordDroit());
    // A line wider than its room, such as one that holds a picture wider than the column, stays where it starts:
    // moved back by what it lacks, it would leave the page on the left.
    const double decalage = std::max(reste, 0.0);
    // A right-aligned or centred line moves whole, the text that its tabs placed with the rest, so that it keeps the
    // room that its tabs gave; justifying spreads the room within the line, and leaves that text at its stops.
    switch (alignement) {
        case EAlignementParagraphe::Gauche: break;
        case EAlignementParagraphe::Droite: DecaleLigne(m_nDebutTroncon, decalage); break;
        case EAlignementParagraphe::Centre: DecaleLigne(m_nDebutTroncon, decalage / 2); break;
        case EAlignementParagraphe::Justifie: JustifieLigne(reste); break;
    }
}

void CLigneEnCours::JustifieLigne(double reste) {
    // What a tab has placed stays at its stop: only the spaces after the line's last tab widen, and none when its stop
    // has aligned what follows it on its centre, its end or its decimal separator.
    size_t rang = m_elements.size();
    for (; rang > m_nDebutTroncon; --rang) {
        const STElementLigne& element = m_elements[rang - 1];
        if (bEmpecheJustification(element)) return;
        if (element.bEst(EGenreSegment::Tabulation)) break;
    }
    const size_t premier = rang;
    if (m_aligneAuTaquet && *m_aligneAuTaquet >= premier) return;
    // Before it, only what forbids justifying the line matters.
    for (; rang > m_nDebutTroncon; --rang)
        if (bEmpecheJustification(m_elements[rang - 1])) return;
    const auto troncon = std::span(m_elements).subspan(premier);
    auto espaces = std::ranges::count_if(troncon.first(std::max(nFinDuVisible(), premier) - premier),
                                         [](const STElementLigne& e) { return e.bEst(EGenreSegment::Espace); });
    if (espaces == 0) return;

    const double part = reste / static_cast<double>(espaces);
    double ajoute = 0;
    for (STElementLigne& element : troncon) {
        element.x += ajoute;
        if (espaces == 0 || !element.bEst(EGenreSegment::Espace)) continue;
        --espaces;
        element.segment.supplement += part;
        element.largeur += part;
        ajoute += part;
    }
    m_dX += ajoute;
}

// Making the boxes.

CBoiteParagraphe& CLigneEnCours::DeposeRun(CBoiteConteneur& corps, size_t premier, size_t fin) {
    const STAspectRun& aspect = *m_elements[premier].aspect;
    CBoiteParagraphe& boite = *corps.pclAjouteParagraphe(aspect.attaches);
    boite.rectangle.x = m_elements[premier].x;
    boite.segments.reserve(fin - premier);
    std::vector<const CPoliceMesure*> polices;
    uint32_t debut = 0;
    for (STElementLigne& element : std::span(m_elements).subspan(premier, fin - premier)) {
        if (polices.empty() || polices.back() != element.police) polices.push_back(element.police);
        element.segment.debut = std::exchange(debut, debut + element.segment.longueur);
        boite.rectangle.largeur += element.largeur;
        boite.segments.push_back(std::move(element.segment));
    }
    aspect.RemplitBoiteTexte(boite, polices);
    return boite;
}

void CLigneEnCours::Depose(CBoiteConteneur& corps, double y, double haut, const STMetriquesLigne& metriques,
                           uint32_t debutParagraphe) {
    const auto PoseSurLaLigne = [&](CBoite& boite, double& ascension) {
        boite.rectangle.y = y + haut - metriques.ascension;
        boite.rectangle.hauteur = metriques.ascension + metriques.descente;
        ascension = metriques.ascension;
    };
    // The blanks that end the line end it also before its paragraph mark or its break, which stand past them: a box
    // of those counts from where the blanks start.
    size_t debutDesBlancs = m_elements.size();
    while (debutDesBlancs > 0 && bFinDeLigneSansPlace(m_elements[debutDesBlancs - 1])) --debutDesBlancs;
    const double dDebutDesBlancs = debutDesBlancs < m_elements.size() ? m_elements[debutDesBlancs].x : m_dX;

    std::vector<CBoiteParagraphe*> runs;
    for (size_t rang = 0, fin = 1; rang < m_elements.size(); rang = fin++) {
        STElementLigne& element = m_elements[rang];
        CBoite* boite = element.boite ? &corps.Insere(std::move(element.boite)) : nullptr;
        if (element.nature == Segment) {
            // A box covers positions that follow on: hidden text between two items of one look splits them.
            while (fin < m_elements.size() && m_elements[fin].aspect == element.aspect &&
                   !m_elements[fin].bApresObstacle &&
                   m_elements[fin].position == m_elements[fin - 1].position + m_elements[fin - 1].segment.longueur)
                ++fin;
            CBoiteParagraphe& run = DeposeRun(corps, rang, fin);
            if (fin > debutDesBlancs) {
                run.largeurBlancsFin = static_cast<float>(run.rectangle.dDroite() - dDebutDesBlancs);
            }
            PoseSurLaLigne(run, run.ascension);
            runs.push_back(&run);
            boite = &run;
        } else if (element.nature == Libelle) {
            CBoiteParagraphe* texte = pclGetBoiteLibelle(boite)->pclGetTexte();
            double ascension = 0;
            PoseSurLaLigne(*boite, ascension);
            if (texte) PoseSurLaLigne(*texte, texte->ascension);
        } else if (element.nature == Signet) {
            PoseSurLaLigne(*boite, static_cast<CBoiteSignet*>(boite)->ascension);
        } else if (element.nature == Objet) {
            // Where the line is too low for it, it overflows at the bottom.
            boite->rectangle.y = y + std::max(haut - boite->rectangle.hauteur, 0.0);
        }
        if (element.nature != ObjetAncre) boite->rectangle.x = element.x;
        boite->position = {debutParagraphe, element.position - debutParagraphe};
    }
    AligneSoulignements(runs);
}

}  // namespace zo
