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

Ref<CGuideAlignement> CGuideEspacement::vpclResultat(const STBoiteGuide& boite, int64_t portee, STBordsMobiles bords) {
    RetientObjetsEnFace(boite);
    for (int64_t distance = 0; distance <= portee; ++distance) {
        if (const std::optional<STCandidat> meilleur = pclMeilleurCandidat(boite[m_eAxe], distance, bords))
            return pclCreeGuide(*meilleur);
    }
    return nullptr;
}

void CGuideEspacement::RetientObjetsEnFace(const STBoiteGuide& boite) {
    const EAxe travers = eAutreAxe(m_eAxe);
    m_tampon.clear();
    std::ranges::copy_if(m_objets, back_inserter(m_tampon),
                         [&](const STBoiteGuide& objet) { return objet[travers].bTouche(boite[travers]); });
    if (m_tampon == m_enFace) return;
    std::swap(m_enFace, m_tampon);
    m_debuts = BordsDistincts(m_enFace, m_eAxe, &STPlageGuide::debut);
    m_fins = BordsDistincts(m_enFace, m_eAxe, &STPlageGuide::fin);
    m_ecartsCherches.clear();
}

std::optional<CGuideEspacement::STCandidat> CGuideEspacement::pclMeilleurCandidat(STPlageGuide boite, int64_t distance,
                                                                                  STBordsMobiles bords) {
    std::optional<STCandidat> meilleur;
    const auto considere = [&](const STCandidat& candidat) {
        if (candidat.ecart > 0 && (!meilleur || candidat.ecart < meilleur->ecart) && bRepeteUnEcart(candidat))
            meilleur = candidat;
    };
    for (const STBoiteGuide& voisin : m_enFace) {
        for (const STPlageGuide place : {boite.Decale(distance), boite.Decale(-distance)}) {
            // The box's start follows the neighbour, or its end precedes it.
            if (bords.debut) considere({place.debut - voisin[m_eAxe].fin, EBordGuide::Fin, &voisin});
            if (bords.fin) considere({voisin[m_eAxe].debut - place.fin, EBordGuide::Debut, &voisin});
        }
    }
    return meilleur;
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
