// diagram/editor/guides/equal_spacing.cpp: the search for a gap of the same length.
#include "diagram/editor/guides/equal_spacing.h"

#include <algorithm>

namespace zo {
namespace {

std::vector<int32_t> BordsDistincts(std::vector<int32_t> bords) {
    std::ranges::sort(bords);
    bords.erase(std::unique(bords.begin(), bords.end()), bords.end());
    return bords;
}

}  // namespace

CGuideEspacement::CGuideEspacement(uint32_t genre, Enregistrements objets, int32_t portee)
    : CGuideAlignement(genre, type_guide::kBord, 0), m_bVertical(vbVertical()), m_nPortee(portee) {
    std::ranges::stable_sort(objets, {}, [this](const auto& objet) { return Axe(*objet).debut; });
    for (auto& objet : objets) AjouteObjet(std::move(objet));
}

CGuideEspacement::STPlage CGuideEspacement::Axe(const CEnregistrementObjetGuide& objet) const {
    const CXRect& r = objet.rectangle;
    return m_bVertical ? STPlage{r.gauche, r.droite} : STPlage{r.haut, r.bas};
}

int32_t CGuideEspacement::vnDistance(const CXRect& rectangle, uint32_t, uint32_t bords) {
    m_trouve.reset();
    RetientObjetsEnFace(rectangle);
    const STPlage plage{nDebut(rectangle), nFin(rectangle)};
    for (int32_t distance = 0; distance <= m_nPortee; ++distance) {
        m_trouve = pclMeilleurCandidat(plage, distance, bords);
        if (!m_trouve) continue;
        const STPlage voisin = Axe(*m_trouve->voisin);
        return bApres(m_trouve->genre) ? nSomme(int64_t{voisin.fin} + m_trouve->ecart, -int64_t{plage.debut})
                                       : nSomme(int64_t{voisin.debut} - m_trouve->ecart, -int64_t{plage.fin});
    }
    return kSansAccroche;
}

void CGuideEspacement::RetientObjetsEnFace(const CXRect& rectangle) {
    // Those that meet the rectangle across the axis, an edge being enough.
    const int32_t debut = nDebutLong(rectangle), fin = nFinLong(rectangle);
    m_tampon.clear();
    for (const auto& objet : m_objets) {
        const CXRect& r = objet->rectangle;
        const int32_t debutObjet = m_bVertical ? r.haut : r.gauche, finObjet = m_bVertical ? r.bas : r.droite;
        if (debutObjet <= fin && debut <= finObjet) m_tampon.push_back(objet.get());
    }
    if (m_tampon == m_enFace) return;
    std::swap(m_enFace, m_tampon);
    std::vector<int32_t> debuts, fins;
    for (const CEnregistrementObjetGuide* objet : m_enFace) {
        debuts.push_back(Axe(*objet).debut);
        fins.push_back(Axe(*objet).fin);
    }
    m_debuts = BordsDistincts(std::move(debuts));
    m_fins = BordsDistincts(std::move(fins));
    m_ecartsCherches.clear();
}

std::optional<CGuideEspacement::STCandidat> CGuideEspacement::pclMeilleurCandidat(STPlage rectangle, int32_t distance,
                                                                                  uint32_t bords) {
    std::optional<STCandidat> meilleur;
    const auto considere = [&](int64_t ecart, uint32_t genre, const CEnregistrementObjetGuide* voisin) {
        if (ecart <= 0 || ecart > INT32_MAX || (meilleur && ecart >= meilleur->ecart)) return;
        const STCandidat candidat{static_cast<int32_t>(ecart), genre, voisin};
        if (bRepeteUnEcart(candidat)) meilleur = candidat;
    };
    const uint32_t apres = vbVertical() ? bord_guide::kDroite : bord_guide::kBas;
    const uint32_t avant = vbVertical() ? bord_guide::kGauche : bord_guide::kHaut;
    for (const CEnregistrementObjetGuide* voisin : m_enFace) {
        const STPlage objet = Axe(*voisin);
        for (const int64_t decalage : {int64_t{distance}, -int64_t{distance}}) {
            // The rectangle's start follows the neighbour, or its end precedes it.
            if (bords & nBordDebut()) considere(rectangle.debut + decalage - objet.fin, apres, voisin);
            if (bords & nBordFin()) considere(objet.debut - (rectangle.fin + decalage), avant, voisin);
        }
    }
    return meilleur;
}

std::optional<CGuideEspacement::STPlage> CGuideEspacement::DebutsDesEcarts(int32_t ecart) {
    const auto [entree, bNouvelle] = m_ecartsCherches.try_emplace(ecart);
    std::optional<STPlage>& trouves = entree->second;
    if (!bNouvelle) return trouves;

    auto suivant = m_debuts.begin();
    for (const int32_t fin : m_fins) {
        const int64_t voulu = int64_t{fin} + ecart;
        while (suivant != m_debuts.end() && *suivant < voulu) ++suivant;
        if (suivant == m_debuts.end()) break;
        if (*suivant == voulu) trouves = STPlage{trouves ? trouves->debut : fin, fin};
    }
    return trouves;
}

bool CGuideEspacement::bRepeteUnEcart(const STCandidat& candidat) {
    // A rectangle prolongs a row: it follows an object that ends after a gap of that length begins, and precedes any
    // other.
    const int32_t fin = Axe(*candidat.voisin).fin;
    // Such a gap ends at some object's start; one that begins at the object's end or later cannot end before the last.
    if (!bApres(candidat.genre) && int64_t{fin} + candidat.ecart > m_debuts.back()) return false;
    const std::optional<STPlage> debuts = DebutsDesEcarts(candidat.ecart);
    return debuts && (bApres(candidat.genre) ? debuts->debut < fin : debuts->fin >= fin);
}

Ref<CGuideAlignement> CGuideEspacement::vpclResultat() {
    if (!m_trouve) return nullptr;
    const auto& [ecart, genre, voisin] = *m_trouve;
    const STPlage objet = Axe(*voisin);
    const int32_t cible = bApres(genre) ? nSomme(objet.fin, ecart) : nSomme(objet.debut, -int64_t{ecart});

    std::vector<CGuideEspacementTrouve::STEcart> ecarts;
    const auto debut = [this](const CEnregistrementObjetGuide* o) { return Axe(*o).debut; };
    for (const CEnregistrementObjetGuide* a : m_enFace) {
        for (const CEnregistrementObjetGuide* b :
             std::ranges::equal_range(m_enFace, int64_t{Axe(*a).fin} + ecart, {}, debut))
            ecarts.push_back({RefEnregistrement(a), RefEnregistrement(b)});
    }
    return Cree<CGuideEspacementTrouve>(genre, cible, RefEnregistrement(voisin), ecart, std::move(ecarts));
}

}  // namespace zo
