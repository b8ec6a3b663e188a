// ooxml/wordml/styles/style_index.cpp: the slots of the styles, and the maps over them.
#include "ooxml/wordml/styles/style_index.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

#include "ooxml/wordml/styles/style.h"

namespace zo {
namespace {

/// How many slots there are at each step. They decide when styles move, and so the order that callers see.
constexpr size_t kPaliers[] = {8, 26, 48, 96, 194, 384, 771, 1539, 3075, 6144, 12296, 24578};

/// Puts a slot in a set, in the entry given when there is one.
void InserePlace(std::set<size_t>& places, size_t place, std::set<size_t>::node_type* entree) {
    if (entree && *entree) {
        entree->value() = place;
        places.insert(std::move(*entree));
    } else {
        places.insert(place);
    }
}

/// The most styles of one name, or defaults of one type, between which their order in the part decides.
constexpr size_t kCandidatsMax = 64;

size_t nPlacesAuPalier(size_t palier) {
    const size_t connu = std::min(palier, std::size(kPaliers) - 1);
    return kPaliers[connu] << (palier - connu);
}

/// Files a style among those of its identifier, which stand in the order of their part's children, so that a look-up
/// finds the one that stands last, as of those read from a file it finds the one read last. Undo gives a style back
/// its identifier, or puts it back where it stood, and with it the one that a look-up finds.
void InsereHomonyme(std::vector<CElementW_style*>& homonymes, CElementW_style& style) {
    auto place = homonymes.end();
    const CElementOOXML* parent = homonymes.empty() ? nullptr : style.pclGetParent();
    const CConteneurOOXML* partie = parent ? parent->pclEn<CConteneurOOXML>() : nullptr;
    if (partie) {
        const size_t indice = partie->nIndiceElementTableau(&style);
        while (place != homonymes.begin() && indice < partie->nIndiceElementTableau(*std::prev(place))) --place;
    }
    homonymes.insert(place, &style);
}

}  // namespace

void CIndexStyles::Ajoute(CElementW_style& style) {
    if (m_placesLibres.empty()) Agrandit();
    PrevoitEntreesLibres();
    const size_t place = m_placesLibres.back();
    STEntreesLibres libres;
    if (!m_entreesLibres.empty()) {
        libres = std::move(m_entreesLibres.back());
        m_entreesLibres.pop_back();
    }
    // The style is already in its part: when memory runs out, it stays there unfiled, and the index as it was.
    try {
        STFiche* fiche = nullptr;
        if (libres.fiche) {
            libres.fiche.key() = &style;
            libres.fiche.mapped().place = place;
            libres.fiche.mapped().identifiant = style.identifiant;
            fiche = &m_fiches.insert(std::move(libres.fiche)).position->second;
        } else {
            fiche = &(m_fiches[&style] = {place, style.identifiant});
        }
        auto homonymes = m_parIdentifiant.find(fiche->identifiant);
        if (homonymes == m_parIdentifiant.end() && libres.identifiant) {
            libres.identifiant.key() = fiche->identifiant;
            homonymes = m_parIdentifiant.insert(std::move(libres.identifiant)).position;
        } else if (homonymes == m_parIdentifiant.end()) {
            homonymes = m_parIdentifiant.try_emplace(fiche->identifiant).first;
        }
        InsereHomonyme(homonymes->second, style);
        Classe(style, *fiche, &libres);
    } catch (...) {
        Oublie(style, place);
        ActualiseDefauts();
        throw;
    }
    m_placesLibres.pop_back();
    m_places[place] = &style;
    ActualiseDefauts();
}

void CIndexStyles::PrevoitEntreesLibres() noexcept {
    const size_t voulues = m_fiches.size() + 1;
    if (m_entreesLibres.capacity() >= voulues) return;
    try {
        m_entreesLibres.reserve(std::max(voulues, 2 * m_entreesLibres.capacity()));
    } catch (const std::bad_alloc&) {
        // The styles that leave then give the oldest entries back to the heap.
    }
}

void CIndexStyles::GardeEntreesLibres(STEntreesLibres libres) noexcept {
    if (m_entreesLibres.capacity() == 0) return;
    if (m_entreesLibres.size() == m_entreesLibres.capacity()) m_entreesLibres.erase(m_entreesLibres.begin());
    m_entreesLibres.push_back(std::move(libres));
}

void CIndexStyles::Oublie(const CElementW_style& style, size_t place) noexcept {
    if (const auto homonymes = m_parIdentifiant.find(style.identifiant); homonymes != m_parIdentifiant.end()) {
        std::erase(homonymes->second, &style);
        if (homonymes->second.empty()) m_parIdentifiant.erase(homonymes);
    }
    for (auto entree = m_parNom.begin(); entree != m_parNom.end();) {
        entree = entree->second.erase(place) && entree->second.empty() ? m_parNom.erase(entree) : std::next(entree);
    }
    for (auto& [type, places] : m_defauts) places.erase(place);
    m_fiches.erase(&style);
}

void CIndexStyles::Retire(const CElementW_style& style) {
    auto noeud = m_fiches.extract(&style);
    if (!noeud) return;  // One that could not be filed.
    STEntreesLibres libres;
    const STFiche& fiche = noeud.mapped();
    const auto homonymes = m_parIdentifiant.find(fiche.identifiant);
    std::erase(homonymes->second, &style);
    if (homonymes->second.empty()) libres.identifiant = m_parIdentifiant.extract(homonymes);
    Declasse(fiche, libres);
    m_places[fiche.place] = nullptr;
    m_placesLibres.push_back(fiche.place);
    libres.fiche = std::move(noeud);
    GardeEntreesLibres(std::move(libres));
    ReduitSiClairseme();
    ActualiseDefauts();
}

void CIndexStyles::Actualise(CElementW_style& style) {
    const auto trouvee = m_fiches.find(&style);
    if (trouvee == m_fiches.end()) return Ajoute(style);
    STFiche& fiche = trouvee->second;
    try {
        if (fiche.identifiant != style.identifiant) Renomme(style, fiche);
        Reclasse(style, fiche);
    } catch (...) {
        ActualiseDefauts();
        throw;
    }
    ActualiseDefauts();
}

void CIndexStyles::ActualiseDefauts() noexcept {
    for (size_t type = 0; type < m_premiersDefauts.size(); ++type) {
        const auto trouves = m_defauts.find(static_cast<ETypeStyle>(type));
        m_premiersDefauts[type] = trouves == m_defauts.end() ? nullptr : pclPremierDansLaPartie(trouves->second);
    }
}

void CIndexStyles::Reclasse(const CElementW_style& style, STFiche& fiche) {
    // As for the identifier, the new entries come before the former go: the style's place among the defaults of its
    // type, then its name. A style that an earlier shortage left out is filed again.
    const bool bDefautAjoute = style.bParDefaut && m_defauts[style.type].insert(fiche.place).second;
    const std::string_view nom = style.pszGetNomStyle();
    std::string nouveau;
    try {
        if (nom != fiche.nom) nouveau = nom;
        if (const auto homonymes = m_parNom.find(nom);
            homonymes == m_parNom.end() || !homonymes->second.contains(fiche.place)) {
            const auto entree = m_parNom.try_emplace(std::string(nom)).first;
            try {
                entree->second.insert(fiche.place);
            } catch (...) {
                if (entree->second.empty()) m_parNom.erase(entree);
                throw;
            }
        }
    } catch (...) {
        if (bDefautAjoute) m_defauts[style.type].erase(fiche.place);
        throw;
    }
    if (nom != fiche.nom) {
        if (const auto anciens = m_parNom.find(fiche.nom); anciens != m_parNom.end()) {
            anciens->second.erase(fiche.place);
            if (anciens->second.empty()) m_parNom.erase(anciens);
        }
        fiche.nom = std::move(nouveau);
    }
    for (auto& [type, places] : m_defauts) {
        if (!style.bParDefaut || type != style.type) places.erase(fiche.place);
    }
}

void CIndexStyles::Renomme(CElementW_style& style, STFiche& fiche) {
    // The style is filed under its new identifier before it leaves the former, and keeps its slot: when memory runs
    // out, it is still found under the identifier that it was filed under.
    std::string identifiant = style.identifiant;
    const auto nouveaux = m_parIdentifiant.try_emplace(identifiant).first;
    try {
        InsereHomonyme(nouveaux->second, style);
    } catch (...) {
        if (nouveaux->second.empty()) m_parIdentifiant.erase(nouveaux);
        throw;
    }
    const auto anciens = m_parIdentifiant.find(fiche.identifiant);
    std::erase(anciens->second, &style);
    if (anciens->second.empty()) m_parIdentifiant.erase(anciens);
    fiche.identifiant = std::move(identifiant);
}

void CIndexStyles::Classe(const CElementW_style& style, STFiche& fiche, STEntreesLibres* libres) {
    fiche.nom = style.pszGetNomStyle();
    auto homonymes = m_parNom.find(fiche.nom);
    if (homonymes == m_parNom.end() && libres && libres->nom) {
        libres->nom.key() = fiche.nom;
        homonymes = m_parNom.insert(std::move(libres->nom)).position;
    } else if (homonymes == m_parNom.end()) {
        homonymes = m_parNom.try_emplace(fiche.nom).first;
    }
    try {
        InserePlace(homonymes->second, fiche.place, libres ? &libres->placeNom : nullptr);
        if (style.bParDefaut) InserePlace(m_defauts[style.type], fiche.place, libres ? &libres->placeDefaut : nullptr);
    } catch (...) {
        homonymes->second.erase(fiche.place);
        if (homonymes->second.empty()) m_parNom.erase(homonymes);
        throw;
    }
}

void CIndexStyles::Declasse(const STFiche& fiche) {
    if (const auto homonymes = m_parNom.find(fiche.nom); homonymes != m_parNom.end()) {
        homonymes->second.erase(fiche.place);
        if (homonymes->second.empty()) m_parNom.erase(homonymes);
    }
    for (auto& [type, places] : m_defauts) places.erase(fiche.place);
}

void CIndexStyles::Declasse(const STFiche& fiche, STEntreesLibres& libres) noexcept {
    if (const auto homonymes = m_parNom.find(fiche.nom); homonymes != m_parNom.end()) {
        libres.placeNom = homonymes->second.extract(fiche.place);
        if (homonymes->second.empty()) libres.nom = m_parNom.extract(homonymes);
    }
    for (auto& [type, places] : m_defauts) {
        if (auto defaut = places.extract(fiche.place)) libres.placeDefaut = std::move(defaut);
    }
}

void CIndexStyles::Agrandit() {
    const size_t anciennes = m_places.size();
    const size_t palier = anciennes > 0 ? m_nPalier + 1 : m_nPalier;
    const size_t places = nPlacesAuPalier(palier);
    // Both allocations come before anything changes. The free list has room for every slot, so that a style that
    // leaves can always give its slot back.
    m_placesLibres.reserve(places);
    m_places.resize(places);
    m_nPalier = palier;
    for (size_t place = places; place-- > anciennes;) m_placesLibres.push_back(place);
}

void CIndexStyles::ReduitSiClairseme() {
    // A step is given up while fewer styles than half of the step below remain, as in the module's hash tables.
    const size_t nombre = m_fiches.size();
    const size_t palier = m_nPalier;
    while (m_nPalier > 0 && nombre < nPlacesAuPalier(m_nPalier - 1) / 2) --m_nPalier;
    if (m_nPalier == palier) return;

    const size_t gardees = nPlacesAuPalier(m_nPalier);
    auto libre = m_places.begin();
    try {
        for (size_t ancienne = gardees; ancienne < m_places.size(); ++ancienne) {
            CElementW_style* style = m_places[ancienne];
            if (!style) continue;
            libre = std::find(libre, m_places.end(), nullptr);
            Deplace(*style, m_fiches.at(style), static_cast<size_t>(libre - m_places.begin()));
            *libre = style;
            m_places[ancienne] = nullptr;
        }
    } catch (const std::bad_alloc&) {
        // Giving up slots is only a saving, and a style on its way out of its part must not fail to leave: the styles
        // moved so far keep their new slots, and the step stays, with the slots that it has.
        m_nPalier = palier;
        RefaitPlacesLibres();
        return;
    }
    m_places.resize(gardees);
    RefaitPlacesLibres();
}

void CIndexStyles::Deplace(const CElementW_style& style, STFiche& fiche, size_t place) {
    STFiche nouvelle{place, {}, {}};
    Classe(style, nouvelle);
    Declasse(fiche);
    fiche.place = place;
    fiche.nom = std::move(nouvelle.nom);
}

void CIndexStyles::RefaitPlacesLibres() noexcept {
    // There are never more free slots than the list has held, so it needs no more room.
    m_placesLibres.clear();
    for (size_t place = 0; place < m_places.size(); ++place) {
        if (!m_places[place]) m_placesLibres.push_back(place);
    }
}

CElementW_style* CIndexStyles::pclParIdentifiant(std::string_view identifiant) const {
    const auto trouves = m_parIdentifiant.find(identifiant);
    return trouves == m_parIdentifiant.end() ? nullptr : trouves->second.back();
}

CElementW_style* CIndexStyles::pclPremierDansLaPartie(const Places& places, std::optional<ETypeStyle> type) const {
    // Almost always one, whose slot says it all.
    if (places.size() == 1) {
        CElementW_style* seul = m_places[*places.begin()];
        return !type || seul->type == *type ? seul : nullptr;
    }
    // A hostile file may give every style one name, or make each a default: beyond `kCandidatsMax` of them the slots
    // decide, as they do until other styles go, so that no search is long.
    if (places.size() > kCandidatsMax) {
        for (const size_t place : places) {
            if (!type || m_places[place]->type == *type) return m_places[place];
        }
        return nullptr;
    }
    CElementW_style* premier = nullptr;
    size_t indicePremier = CConteneurOOXML::kAucun;
    for (const size_t place : places) {
        CElementW_style* style = m_places[place];
        if (type && style->type != *type) continue;
        const CElementOOXML* parent = style->pclGetParent();
        const CConteneurOOXML* partie = parent ? parent->pclEn<CConteneurOOXML>() : nullptr;
        const size_t indice = partie ? partie->nIndiceElementTableau(style) : CConteneurOOXML::kAucun;
        if (!premier || indice < indicePremier) {
            premier = style;
            indicePremier = indice;
        }
    }
    return premier;
}

CElementW_style* CIndexStyles::pclParNom(std::string_view nom) const {
    const auto trouves = m_parNom.find(nom);
    return trouves == m_parNom.end() ? nullptr : pclPremierDansLaPartie(trouves->second);
}

CElementW_style* CIndexStyles::pclParNom(std::string_view nom, ETypeStyle type) const {
    const auto trouves = m_parNom.find(nom);
    return trouves == m_parNom.end() ? nullptr : pclPremierDansLaPartie(trouves->second, type);
}

CElementW_style* CIndexStyles::pclParDefaut(ETypeStyle type) const {
    if (const auto rang = static_cast<size_t>(type); rang < m_premiersDefauts.size()) return m_premiersDefauts[rang];
    const auto trouves = m_defauts.find(type);
    return trouves == m_defauts.end() ? nullptr : pclPremierDansLaPartie(trouves->second);
}

std::vector<CElementW_style*> CIndexStyles::Styles() const {
    std::vector<CElementW_style*> styles = m_places;
    std::erase(styles, nullptr);
    return styles;
}

}  // namespace zo
