// document/visitors/text_search.cpp: gathers each unbroken passage of text, then searches it.
#include "document/visitors/text_search.h"

#include "abi/host_locale.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

/// Character for character, whatever the host makes of the whole, so that indexes stay positions.
std::u16string sMappe(uint32_t drapeaux, const std::u16string& texte) {
    if (drapeaux == 0) return texte;
    std::u16string mappe = sMappeTexte(drapeaux, texte);
    if (mappe.size() == texte.size()) return mappe;
    mappe = texte;
    for (char16_t& c : mappe) {
        if (const char16_t image = nMappeCaractereHote(drapeaux, c)) c = image;
    }
    return mappe;
}

bool bInterrompt(const INoeudTexte& texte) {
    using enum EGenreTexte;
    const EGenreTexte genre = texte.nGetGenreTexte();
    return genre != TiretConditionnel && nCaracteresDuGenre(genre, 0) > 0;
}

}  // namespace

CVisiteurRechercheTexte::CVisiteurRechercheTexte(const CRacineHistoire& racine, STRecherche recherche,
                                                 std::optional<STEtendue> restriction)
    : m_racine(racine),
      m_recherche(std::move(recherche)),
      m_restriction(restriction),
      m_sMotif(m_recherche.nom ? std::u16string() : sMappe(m_recherche.drapeauxMappage, m_recherche.texte)) {}

std::vector<STOccurrence> CVisiteurRechercheTexte::Execute() {
    if (m_restriction) {
        nParcourtDepuis(m_racine, m_restriction->debut);
    } else {
        bParcourtTout(m_racine);
    }
    return std::move(m_occurrences);
}

bool CVisiteurRechercheTexte::bVisiteHistoire(const CRacineHistoire& racine) {
    std::ranges::move(CVisiteurRechercheTexte(racine, m_recherche).Execute(), std::back_inserter(m_occurrences));
    return true;
}

EVisite CVisiteurRechercheTexte::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    if (m_restriction && nGetPosition() >= m_restriction->fin) return EVisite::Arrete;
    m_contexte.paragraphe = &paragraphe;
    m_contexte.debutParagraphe = nGetPosition();
    m_contexte.finParagraphe = nGetPosition() + paragraphe.nGetLongueur();
    return m_restriction && m_contexte.finParagraphe <= m_restriction->debut ? EVisite::Continue : EVisite::Entre;
}

EVisite CVisiteurRechercheTexte::vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) {
    CherchePassage();
    return CVisiteurDocument::vFinParagraphe(paragraphe, bVide);
}

EVisite CVisiteurRechercheTexte::vTexte(INoeudTexte& texte) {
    if (bInterrompt(texte)) {
        CherchePassage();
    } else if (!m_sMotif.empty()) {
        m_morceaux.push_back({&texte, nGetPosition(), m_sPassage.size()});
        m_sPassage += texte.GetTexte().Vue();
    }
    return EVisite::Continue;
}

// Texts.

void CVisiteurRechercheTexte::CherchePassage() {
    if (!m_sPassage.empty()) {
        const std::u16string passage = sMappe(m_recherche.drapeauxMappage, m_sPassage);
        for (size_t debut = passage.find(m_sMotif); debut != passage.npos; debut = passage.find(m_sMotif, debut + 1)) {
            const size_t fin = debut + m_sMotif.size();
            if (m_recherche.bMotsEntiers && !bEstUnMot(debut, fin)) continue;
            STOccurrence occurrence = Occurrence(debut, fin);
            if (m_restriction && !m_restriction->bContient(occurrence.etendue)) continue;
            m_occurrences.push_back(std::move(occurrence));
            debut = fin - 1;
        }
    }
    m_sPassage.clear();
    m_morceaux.clear();
}

bool CVisiteurRechercheTexte::bEstUnMot(size_t debut, size_t fin) const {
    return bEstMotEntier(m_sPassage, debut, fin);
}

STOccurrence CVisiteurRechercheTexte::Occurrence(size_t debut, size_t fin) const {
    STOccurrence occurrence{m_racine};
    auto morceau = std::ranges::upper_bound(m_morceaux, debut, {}, &STMorceau::indice) - 1;
    for (; morceau != m_morceaux.end() && morceau->indice < fin; ++morceau) {
        const size_t finMorceau = morceau + 1 == m_morceaux.end() ? m_sPassage.size() : morceau[1].indice;
        const auto nPosition = [&](size_t i) { return static_cast<uint32_t>(morceau->position + i - morceau->indice); };
        const STEtendue partie{nPosition(std::max(debut, morceau->indice)), nPosition(std::min(fin, finMorceau))};
        if (occurrence.segments.empty()) occurrence.etendue.debut = partie.debut;
        occurrence.etendue.fin = partie.fin;
        const STEtendue piece = STEtendue::De(morceau->position, morceau->texte->nGetLongueur());
        occurrence.segments.push_back(Segment(*morceau->texte, piece, partie));
    }
    return occurrence;
}

STSegmentTexte CVisiteurRechercheTexte::Segment(INoeudDocument& element, STEtendue piece, STEtendue partie) const {
    STSegmentTexte segment{m_contexte};
    segment.histoire = pclGetHistoire();
    segment.format.element = &element;
    segment.format.debut = piece.debut;
    segment.format.fin = piece.fin;
    segment.decalage = partie.debut - piece.debut;
    segment.longueur = partie.nLongueur();
    return segment;
}

// Drawings.

EVisite CVisiteurRechercheTexte::vImage(IObjetDessin& objet) {
    CherchePassage();
    if (m_restriction && !m_restriction->bContient(STEtendue::De(nGetPosition(), 1))) return EVisite::Continue;
    m_pObjet = &objet;
    m_nPositionObjet = nGetPosition();
    const auto& nom = m_recherche.nom;
    if (nom && !nom->empty() &&
        (objet.sGetNom() == *nom || objet.sGetDescription() == *nom || objet.sGetIdentifiant() == *nom)) {
        RetientObjet();
    }
    return EVisite::Entre;
}

EVisite CVisiteurRechercheTexte::vForme(IFormeTexte& forme) {
    if (forme.sGetNom().empty() || forme.sGetNom() != m_recherche.nom) return CVisiteurHistoires::vForme(forme);
    RetientObjet();
    return EVisite::Continue;
}

void CVisiteurRechercheTexte::RetientObjet() {
    if (!m_pObjet) return;
    const STEtendue etendue = STEtendue::De(m_nPositionObjet, 1);
    m_occurrences.push_back({m_racine, etendue, {Segment(*std::exchange(m_pObjet, nullptr), etendue, etendue)}});
}

}  // namespace zo
