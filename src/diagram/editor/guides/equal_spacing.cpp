// diagram/editor/guides/equal_spacing.cpp: the search for a gap of the same length.
#include "diagram/editor/guides/equal_spacing.h"

namespace zo {
namespace {

std::vector<int64_t> BordsDistincts(const std::vector<STBoiteGuide>& objets, EAxe axe, int64_t STPlageGuide::*bord) {
    std::vector<int64_t> bords;
    for (const STBoiteGuide& objet : objets) bords.push_back(objet[axe].*bord);
    std::ranges::sort(bords);
    bords.erase(std::unique(bords.begin(), bords.end()), bords.end());
    return bords;
}

}  // namespace

CGuideEspacement::CGuideEspacement(EAxe axe, std::vector<STBoiteGuide> objets)
    : m_eAxe(axe), m_objets(std::move(objets)) {
    std::ranges::stable_sort(m_objets, {}, [axe](const STBoiteGuide& objet) { return objet[axe].debut; });
}

Ref<CGuideAlignement> CGuideEspacement::vpclResultat(const STBoiteGuide& boite, int64_t portee) {
    RetientObjetsEnFace(boite);
    for (int64_t distance = 0; distance <= portee; ++distance) {
        std::optional<STCandidat> meilleur;
        for (const STCandidat& candidat : Candidats(boite[m_eAxe], distance)) {
            if ((!meilleur || candidat.ecart < meilleur->ecart) && bRepeteUnEcart(candidat)) meilleur = candidat;
        }
        if (meilleur) return pclCreeGuide(*meilleur);
    }
    return nullptr;
}

void CGuideEspacement::RetientObjetsEnFace(const STBoiteGuide& boite) {
    const EAxe travers = eAutreAxe(m_eAxe);
    std::vector<STBoiteGuide> enFace;
    std::ranges::copy_if(m_objets, back_inserter(enFace),
                         [&](const STBoiteGuide& objet) { return objet[travers].bTouche(boite[travers]); });
    if (enFace == m_enFace) return;
    m_enFace = std::move(enFace);
    m_debuts = BordsDistincts(m_enFace, m_eAxe, &STPlageGuide::debut);
    m_fins = BordsDistincts(m_enFace, m_eAxe, &STPlageGuide::fin);
    m_ecartsCherches.clear();
}

std::vector<CGuideEspacement::STCandidat> CGuideEspacement::Candidats(STPlageGuide boite, int64_t distance) const {
    std::vector<STCandidat> candidats;
    for (const STBoiteGuide& voisin : m_enFace) {
        for (const STPlageGuide place : {boite.Decale(distance), boite.Decale(-distance)}) {
            const int64_t apres = place.debut - voisin[m_eAxe].fin, avant = voisin[m_eAxe].debut - place.fin;
            if (apres > 0) candidats.push_back({apres, EBordGuide::Fin, &voisin});
            if (avant > 0) candidats.push_back({avant, EBordGuide::Debut, &voisin});
        }
    }
    return candidats;
}

std::optional<STPlageGuide> CGuideEspacement::DebutsDesEcarts(int64_t ecart) {
    const auto [entree, bNouvelle] = m_ecartsCherches.try_emplace(ecart);
    std::optional<STPlageGuide>& trouves = entree->second;
    if (!bNouvelle) return trouves;

    auto suivant = m_debuts.begin();
    for (const int64_t fin : m_fins) {
        while (suivant != m_debuts.end() && *suivant < fin + ecart) ++suivant;
        if (suivant == m_debuts.end()) break;
        if (*suivant == fin + ecart) trouves = STPlageGuide{trouves ? trouves->debut : fin, fin};
    }
    return trouves;
}

bool CGuideEspacement::bRepeteUnEcart(const STCandidat& candidat) {
    // A box prolongs a row: it follows an object that ends after the gap begins, and precedes any other.
    const std::optional<STPlageGuide> debuts = DebutsDesEcarts(candidat.ecart);
    const int64_t fin = (*candidat.voisin)[m_eAxe].fin;
    return debuts && (candidat.bord == EBordGuide::Fin ? debuts->debut < fin : debuts->fin >= fin);
}

Ref<CGuideAlignement> CGuideEspacement::pclCreeGuide(const STCandidat& candidat) const {
    const auto guide = Cree<CGuideEspacementTrouve>(m_eAxe, candidat.bord, *candidat.voisin, candidat.ecart);
    const auto debut = [this](const STBoiteGuide& objet) { return objet[m_eAxe].debut; };
    for (const STBoiteGuide& avant : m_enFace) {
        for (const auto& apres : std::ranges::equal_range(m_enFace, avant[m_eAxe].fin + candidat.ecart, {}, debut))
            guide->AjouteEcart(avant, apres);
    }
    return guide;
}

}  // namespace zo
