// document/fields/field_collector.cpp: pairs the characters of fields, which nest.
#include "document/fields/field_collector.h"

#include "document/document.h"
#include "document/stories/element_span.h"

namespace zo {

std::optional<STEtendue> STChamp::Etendue(const IDocument& histoire) const {
    const auto etendueDe = [&](const auto& element) { return element ? EtendueDe(histoire, *element) : std::nullopt; };
    const auto premiere = simple ? etendueDe(simple) : etendueDe(debut), derniere = simple ? premiere : etendueDe(fin);
    return premiere && derniere ? std::optional(STEtendue{premiere->debut, derniere->fin - 1}) : std::nullopt;
}

CCollecteurChamps::CCollecteurChamps(IDocument& histoire, std::optional<STEtendue> plage, bool bAvecEntetes)
    : m_histoire(histoire), m_plage(plage) {
    const CRacineHistoire racine = histoire.pclGetRacine();
    if (plage) {
        nParcourtDepuis(racine, plage->debut);
    } else if (bAvecEntetes) {
        bParcourtTout(racine);
    } else {
        nParcourt(racine);
    }
}

bool CCollecteurChamps::bVisiteHistoire(const CRacineHistoire& racine) {
    CDocument* document = m_histoire.pclGetDocumentPrincipal();
    if (IDocument* porteur = document ? document->piGetPorteurDe(racine) : nullptr) sousDocuments.emplace_back(porteur);
    return true;
}

EVisite CCollecteurChamps::vDebutParagraphe(IParagrapheDocument&) {
    return m_plage && m_ouverts.empty() && nGetPosition() >= m_plage->fin ? EVisite::Arrete : EVisite::Entre;
}

void CCollecteurChamps::Ouvre(STChamp champ, bool bVerrouille) {
    if (!m_ouverts.empty() && !m_ouverts.back().champ.resultat.empty()) m_ouverts.back().bChampApresTexte = true;
    m_ouverts.push_back(
        {std::move(champ), nGetPosition(), bVerrouille || (!m_ouverts.empty() && m_ouverts.back().bVerrouille)});
}

void CCollecteurChamps::Ferme() {
    STOuvert& ouvert = m_ouverts.back();
    const bool bDansLaPlage = !m_plage || (m_plage->fin > ouvert.position && nGetPosition() >= m_plage->debut);
    if (bDansLaPlage && !ouvert.bVerrouille) champs.push_back(std::move(ouvert.champ));
    m_ouverts.pop_back();
}

STChamp* CCollecteurChamps::pclComplexeOuvert() {
    return m_ouverts.empty() || m_ouverts.back().champ.simple ? nullptr : &m_ouverts.back().champ;
}

EVisite CCollecteurChamps::vCaractereChamp(ICaractereChamp& caractere) {
    STChamp* champ = pclComplexeOuvert();
    if (!champ && !m_ouverts.empty() && caractere.genre != EGenreCaractereChamp::Debut) m_ouverts.back().bCroise = true;
    if (caractere.genre == EGenreCaractereChamp::Debut) {
        Ouvre({.debut = &caractere}, caractere.bVerrouille());
    } else if (champ && caractere.genre == EGenreCaractereChamp::Separateur) {
        // Of a field that has two, the result follows the last: the texts before it are no part of it.
        if (champ->bASeparateur) {
            champ->resultat.clear();
            champ->bChampEntreTextes = m_ouverts.back().bChampApresTexte = false;
        }
        champ->bASeparateur = true;
    } else if (champ && caractere.genre == EGenreCaractereChamp::Fin) {
        champ->fin = &caractere;
        Ferme();
    }
    return EVisite::Continue;
}

EVisite CCollecteurChamps::vInstructionChamp(IInstructionChamp& morceau) {
    if (STChamp* champ = pclComplexeOuvert()) {
        if (champ->instruction.empty()) champ->premierMorceau = &morceau;
        champ->instruction += morceau.GetTexte().Vue();
        champ->langue = morceau.GetLangue();
    }
    return EVisite::Continue;
}

EVisite CCollecteurChamps::vDebutChampSimple(IChampSimple& champ) {
    Ouvre({.simple = &champ,
           .instruction = std::u16string(champ.instruction),
           .langue = std::u16string(champ.GetLangue())},
          champ.bVerrouille());
    return EVisite::Entre;
}

EVisite CCollecteurChamps::vFinChampSimple(IChampSimple&) {
    // A complex field that begins in a simple one and does not end there, or one that began before it and goes on or
    // ends in it, holds texts that the simple one cannot replace: the simple one is left as it stands, rather than
    // getting a new result beside them at each update, and so is a complex one that begins in it and ends beyond.
    bool bCroise = false;
    for (; pclComplexeOuvert(); bCroise = true) m_ouverts.pop_back();
    if (m_ouverts.empty()) return EVisite::Continue;
    if (bCroise || m_ouverts.back().bCroise) {
        m_ouverts.pop_back();
    } else {
        Ferme();
    }
    return EVisite::Continue;
}

EVisite CCollecteurChamps::vTexte(INoeudTexte& texte) {
    STChamp* champ = m_ouverts.empty() ? nullptr : &m_ouverts.back().champ;
    auto* ordinaire = champ && (champ->simple || champ->bASeparateur) ? texte.pclEn<CElementW_t>() : nullptr;
    if (!ordinaire) return EVisite::Continue;
    champ->resultat.emplace_back(ordinaire);
    champ->bChampEntreTextes = champ->bChampEntreTextes || m_ouverts.back().bChampApresTexte;
    return EVisite::Continue;
}

}  // namespace zo
