// diagram/editor/guides/equal_spacing.cpp: the search for a gap of the same length.
#include "diagram/editor/guides/equal_spacing.h"

#include <algorithm>
#include <numeric>

namespace zo {
namespace {

/// Up to this many pairs of objects, the gaps are listed by length once for all the queries, provided that the
/// table stays in proportion to what it holds and within 16 MB: a row of 5,000 objects has some 12 million pairs, built
/// in a few hundredths of a second, and lengths up to 450,000.
constexpr uint64_t kPairesListees = uint64_t{1} << 24;
constexpr int64_t kLongueurListee = int64_t{1} << 21;
/// In proportion: no more lengths than this many for each pair, beyond those that every table may have.
constexpr int64_t kLongueursParPaire = 16;
constexpr int64_t kLongueursOffertes = 65536;

/// Where no gap of a length begins: a range that ends before it starts.
constexpr int32_t kAucunDebut = INT32_MAX, kAucuneFin = INT32_MIN;

std::vector<int32_t> BordsDistincts(std::vector<int32_t> bords) {
    std::ranges::sort(bords);
    bords.erase(std::unique(bords.begin(), bords.end()), bords.end());
    return bords;
}

}  // namespace

CGuideEspacement::CGuideEspacement(uint32_t genre, Enregistrements objets, int32_t portee)
    : CGuideAlignement(genre, type_guide::kBord, 0), m_bVertical(vbVertical()), m_nPortee(portee) {
    std::ranges::stable_sort(objets, {}, [this](const auto& objet) { return Axe(*objet).debut; });
    for (auto& objet : objets) {
        m_debutsTravers.push_back(nDebutLong(objet->rectangle));
        m_finsTravers.push_back(nFinLong(objet->rectangle));
        AjouteObjet(std::move(objet));
    }
    std::ranges::sort(m_debutsTravers);
    std::ranges::sort(m_finsTravers);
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
        m_trouve = MeilleurCandidat(plage, distance, bords);
        if (!m_trouve) continue;
        const STPlage voisin = Axe(*m_trouve->voisin);
        return bApres(m_trouve->genre) ? nSomme(int64_t{voisin.fin} + m_trouve->ecart, -int64_t{plage.debut})
                                       : nSomme(int64_t{voisin.debut} - m_trouve->ecart, -int64_t{plage.fin});
    }
    return kSansAccroche;
}

void CGuideEspacement::RetientObjetsEnFace(const CXRect& rectangle) {
    // Those that meet the rectangle across the axis, an edge being enough: they start no later than its end and end
    // no sooner than its start, so that the same counts of starts and ends before its edges mean the same objects.
    const int32_t debut = nDebutLong(rectangle), fin = nFinLong(rectangle);
    const std::pair cle{size_t(std::ranges::upper_bound(m_debutsTravers, fin) - m_debutsTravers.begin()),
                        size_t(std::ranges::lower_bound(m_finsTravers, debut) - m_finsTravers.begin())};
    if (cle == m_cleEnFace) return;
    m_tampon.clear();
    for (const auto& objet : m_objets) {
        const CXRect& r = objet->rectangle;
        if (nDebutLong(r) <= fin && debut <= nFinLong(r)) m_tampon.push_back(objet.get());
    }
    if (m_tampon != m_enFace) {
        // The key names the objects only once their index is whole; an index that memory ran out for holds nothing,
        // and the next query makes it again.
        m_cleEnFace = kSansCle;
        std::swap(m_enFace, m_tampon);
        try {
            IndexeObjetsEnFace();
        } catch (...) {
            m_enFace.clear();
            IndexeObjetsEnFace();
            throw;
        }
    }
    m_cleEnFace = cle;
}

void CGuideEspacement::IndexeObjetsEnFace() {
    m_ecartsCherches.clear();
    m_ecartsParLongueur.clear();
    m_longueursPresentes.clear();
    m_parFin.clear();
    m_parDebut.clear();
    m_membres.clear();
    m_nEcartMax = 0;
    if (m_enFace.empty()) {
        m_debuts.clear();
        m_fins.clear();
        return;
    }
    std::vector<int32_t> debuts, fins;
    for (const CEnregistrementObjetGuide* objet : m_enFace) {
        debuts.push_back(Axe(*objet).debut);
        fins.push_back(Axe(*objet).fin);
    }
    m_debuts = BordsDistincts(debuts);
    m_fins = BordsDistincts(fins);
    m_nEcartMax = std::max<int64_t>(0, int64_t{m_debuts.back()} - m_fins.front());
    IndexeParBord(debuts, fins);
    ListeEcartsParLongueur();
}

void CGuideEspacement::IndexeParBord(std::span<const int32_t> debuts, std::span<const int32_t> fins) {
    // By end and by start, each in the order of the axis among those at the same place.
    std::vector<uint32_t> ordre(m_enFace.size());
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::ranges::stable_sort(ordre, {}, [&](uint32_t i) { return fins[i]; });
    for (const uint32_t i : ordre)
        if (m_parFin.empty() || m_parFin.back().fin != fins[i]) m_parFin.push_back({fins[i], i});
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::ranges::stable_sort(ordre, {}, [&](uint32_t i) { return debuts[i]; });
    for (const uint32_t i : ordre) {
        if (m_parDebut.empty() || m_parDebut.back().debut != debuts[i])
            m_parDebut.push_back({debuts[i], uint32_t(m_membres.size()), 0, fins[i], 0});
        STDebut& groupe = m_parDebut.back();
        ++groupe.nombre;
        groupe.finMin = std::min(groupe.finMin, fins[i]);
        m_membres.push_back(i);
    }
    int32_t finMin = INT32_MAX;
    for (auto groupe = m_parDebut.rbegin(); groupe != m_parDebut.rend(); ++groupe)
        groupe->finMinSuivants = finMin = std::min(finMin, groupe->finMin);
}

void CGuideEspacement::ListeEcartsParLongueur() {
    // Every gap runs from an end to a later start.
    uint64_t paires = 0;
    for (const int32_t fin : m_fins) paires += uint64_t(m_debuts.end() - std::ranges::upper_bound(m_debuts, fin));
    if (paires == 0 || paires > kPairesListees || m_nEcartMax >= kLongueurListee ||
        m_nEcartMax > kLongueursParPaire * int64_t(paires) + kLongueursOffertes)
        return;
    m_ecartsParLongueur.assign(size_t(m_nEcartMax) + 1, {kAucunDebut, kAucuneFin});
    m_longueursPresentes.assign(size_t(m_nEcartMax) / kBitsParMot + 1, 0);
    for (const int32_t fin : m_fins) {
        // The ends come in order, so that the first one written for a length is its first and the last its last.
        for (auto debut = std::ranges::upper_bound(m_debuts, fin); debut != m_debuts.end(); ++debut) {
            const auto longueur = size_t(int64_t{*debut} - fin);
            STPlage& plage = m_ecartsParLongueur[longueur];
            if (plage.debut > plage.fin) plage.debut = fin;
            plage.fin = fin;
            m_longueursPresentes[longueur / kBitsParMot] |= uint64_t{1} << (longueur % kBitsParMot);
        }
    }
}

std::optional<CGuideEspacement::STCandidat> CGuideEspacement::MeilleurCandidat(STPlage rectangle, int32_t distance,
                                                                               uint32_t bords) {
    // Of the same gap, the first in the order of the neighbours along the axis, then of the distance's sign and of
    // the side.
    if (m_enFace.empty()) return std::nullopt;
    std::optional<STClasse> meilleur;
    const auto retient = [&](std::optional<STClasse> candidat, uint32_t rang) {
        if (!candidat) return;
        candidat->ordre += rang;
        if (!meilleur || candidat->Cle() < meilleur->Cle()) meilleur = candidat;
    };
    const auto borne = [&] { return meilleur ? int64_t{meilleur->candidat.ecart} : int64_t{INT32_MAX}; };
    for (uint32_t signe = 0; signe < (distance ? 2u : 1u); ++signe) {
        const int64_t decalage = signe ? -int64_t{distance} : int64_t{distance};
        // The rectangle's start follows the neighbour, or its end precedes it.
        if (bords & nBordDebut()) retient(Apres(rectangle.debut + decalage, borne()), 2 * signe);
        if (bords & nBordFin()) retient(Avant(rectangle.fin + decalage, borne()), 2 * signe);
    }
    if (!meilleur) return std::nullopt;
    return meilleur->candidat;
}

std::optional<CGuideEspacement::STClasse> CGuideEspacement::Apres(int64_t debut, int64_t borne) {
    // Following a nearer neighbour means a shorter gap. One that ends first of all has no gap before it.
    const uint32_t apres = m_bVertical ? bord_guide::kDroite : bord_guide::kBas;
    for (auto voisin = std::ranges::lower_bound(m_parFin, debut, {}, &STFin::fin); voisin != m_parFin.begin();) {
        --voisin;
        const int64_t ecart = debut - voisin->fin;
        if (ecart > borne || ecart > m_nEcartMax || voisin->fin <= m_fins.front()) break;
        // The rectangle follows it when a gap of that length begins before it ends.
        if (bAucunEcart(ecart)) continue;
        const std::optional<STPlage> debuts = DebutsDesEcarts(static_cast<int32_t>(ecart));
        if (debuts && debuts->debut < voisin->fin)
            return STClasse{{static_cast<int32_t>(ecart), apres, m_enFace[voisin->premier]}, voisin->premier, 0};
    }
    return std::nullopt;
}

std::optional<CGuideEspacement::STClasse> CGuideEspacement::Avant(int64_t fin, int64_t borne) {
    // Preceding a nearer neighbour means a shorter gap; a gap of that length must begin once the neighbour has ended,
    // so that it cannot be longer than what lies after the neighbour.
    const uint32_t avant = m_bVertical ? bord_guide::kGauche : bord_guide::kHaut;
    const int64_t dernier = m_debuts.back();
    for (auto groupe = std::ranges::upper_bound(m_parDebut, fin, {}, &STDebut::debut); groupe != m_parDebut.end();
         ++groupe) {
        const int64_t ecart = groupe->debut - fin;
        if (ecart > borne || ecart > m_nEcartMax || groupe->finMinSuivants + ecart > dernier) break;
        if (groupe->finMin + ecart > dernier || bAucunEcart(ecart)) continue;
        const std::optional<STPlage> debuts = DebutsDesEcarts(static_cast<int32_t>(ecart));
        if (!debuts || debuts->fin < groupe->finMin) continue;
        for (uint32_t k = groupe->premier; k < groupe->premier + groupe->nombre; ++k) {
            const uint32_t indice = m_membres[k];
            if (Axe(*m_enFace[indice]).fin <= debuts->fin)
                return STClasse{{static_cast<int32_t>(ecart), avant, m_enFace[indice]}, indice, 1};
        }
    }
    return std::nullopt;
}

std::optional<CGuideEspacement::STPlage> CGuideEspacement::DebutsDesEcarts(int32_t ecart) {
    if (ecart <= 0 || ecart > m_nEcartMax) return std::nullopt;
    if (!m_ecartsParLongueur.empty()) {
        if (!bLongueurPresente(size_t(ecart))) return std::nullopt;
        const STPlage& plage = m_ecartsParLongueur[size_t(ecart)];
        if (plage.debut > plage.fin) return std::nullopt;
        return plage;
    }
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

Ref<CGuideAlignement> CGuideEspacement::vpclResultat() {
    if (!m_trouve) return nullptr;
    const auto& [ecart, genre, voisin] = *m_trouve;
    const STPlage objet = Axe(*voisin);
    const int32_t cible = bApres(genre) ? nSomme(objet.fin, ecart) : nSomme(objet.debut, -int64_t{ecart});

    // Only the objects that end where a gap of that length begins can be the first of one.
    std::vector<CGuideEspacementTrouve::STEcart> ecarts;
    const STPlage debuts = DebutsDesEcarts(ecart).value_or(STPlage{kAucunDebut, kAucuneFin});
    const auto debut = [this](const CEnregistrementObjetGuide* o) { return Axe(*o).debut; };
    for (const CEnregistrementObjetGuide* a : m_enFace) {
        const int32_t fin = Axe(*a).fin;
        if (fin < debuts.debut || fin > debuts.fin) continue;
        for (const CEnregistrementObjetGuide* b : std::ranges::equal_range(m_enFace, int64_t{fin} + ecart, {}, debut))
            ecarts.push_back({RefEnregistrement(a), RefEnregistrement(b)});
    }
    return Cree<CGuideEspacementTrouve>(genre, cible, RefEnregistrement(voisin), ecart, std::move(ecarts));
}

}  // namespace zo
