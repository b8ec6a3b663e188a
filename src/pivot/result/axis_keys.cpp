// pivot/result/axis_keys.cpp: their order, and the two ways of completing an axis.
#include "pivot/result/axis_keys.h"

#include <algorithm>
#include <set>

#include "pivot/computation/cell_tree.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

/// The member of a date field in which a day lies.
CValeurVM MembreDuJour(const CChampTCD& champ, const STDateHeure& jour) {
    CValeurVM membre = CValeurVM::Texte(jour.VersTexte().substr(0, STDateHeure::kChiffresDate), ETypeVM::Date);
    champ.pclNiveau()->CalculeCle(membre);
    return membre;
}

/// Equal types and bytes make equal members; false for an object, whose bytes are only its address.
bool bAjouteOctets(std::string& octets, const CValeurVM* membre) {
    const uint16_t type = membre ? membre->nMotType() : 0;
    if (membre && bEstTypeReference(membre->Type())) return false;
    const auto donnees = membre ? membre->Octets() : std::span<const uint8_t>();
    const uint32_t taille = donnees.size();
    octets.append(reinterpret_cast<const char*>(&type), sizeof type)
        .append(reinterpret_cast<const char*>(&taille), sizeof taille)
        .append(reinterpret_cast<const char*>(donnees.data()), taille);
    return true;
}

/// What `bAjouteOctets` adds for a member of the tree whose glimpse holds its whole text, without reading the text:
/// a key's bytes are asked for at every cell, and the texts of many members lie far apart.
bool bAjouteOctetsDuMembre(std::string& octets, const CValeurVM* membre, const STMembreTCD* connu) {
    if (!membre || !connu || &connu->valeur != membre || connu->apercu.taille > STApercuTexte::kOctets)
        return bAjouteOctets(octets, membre);
    const uint16_t type = membre->nMotType();
    const uint32_t taille = connu->apercu.taille;
    char texte[STApercuTexte::kOctets];
    for (size_t i = 0; i < STApercuTexte::kOctets; ++i)
        texte[i] = static_cast<char>(connu->apercu.debut >> (8 * (STApercuTexte::kOctets - 1 - i)));
    octets.append(reinterpret_cast<const char*>(&type), sizeof type)
        .append(reinterpret_cast<const char*>(&taille), sizeof taille)
        .append(texte, taille);
    return true;
}

std::optional<std::string> sOctetsDe(const CTableauValeursVM& cle) {
    std::string octets;
    for (const auto& membre : cle) {
        if (!bAjouteOctets(octets, membre ? &*membre : nullptr)) return std::nullopt;
    }
    return octets;
}

/// The key with only its first `niveaux` members.
CTableauValeursVM Tronquee(CClesAxeTCD::VueCle cle, size_t niveaux) {
    CTableauValeursVM tronquee(cle.begin(), cle.begin() + niveaux);
    tronquee.resize(cle.size());
    return tronquee;
}

}  // namespace

CClesAxeTCD::CClesAxeTCD(Dimensions champs, const Dimensions& dimensions, std::vector<std::optional<size_t>> places)
    : m_champs(std::move(champs)),
      m_nDimensions(dimensions.size()),
      m_dimensionDuNiveau(std::move(places)),
      m_cleTotal(m_champs.size()),
      m_cles(m_champs.size()) {}

CTableauValeursVM CClesAxeTCD::Extrait(const CleMembres& membres) const {
    CleMembres cle;
    for (const auto& dimension : m_dimensionDuNiveau) cle.push_back(dimension ? membres[*dimension] : nullptr);
    return CTableauValeursVM(cle);
}

CleMembres CClesAxeTCD::Etend(VueCle cle, size_t niveau) const {
    CleMembres membres(m_nDimensions);
    for (size_t i = 0; i <= niveau; ++i) {
        if (cle[i] && m_dimensionDuNiveau[i]) membres[*m_dimensionDuNiveau[i]] = &*cle[i];
    }
    return membres;
}

int32_t CClesAxeTCD::nCompare(VueCle a, VueCle b) const {
    return nCompareCles(a, b, [&](size_t niveau, const CValeurVM& x, const CValeurVM& y) {
        return m_champs[niveau]->nCompareValeurs(x, y, EModeComparaison::Affichage);
    });
}

uint32_t CClesAxeTCD::CNumerosParOctets::nHache(std::string_view octets) {
    const size_t hache = std::hash<std::string_view>()(octets);
    return static_cast<uint32_t>(hache ^ hache >> 32);
}

std::string_view CClesAxeTCD::CNumerosParOctets::Octets(uint32_t entree) const {
    const uint32_t debut = entree == 0 ? 0 : m_fins[entree - 1];
    return std::string_view(m_octets).substr(debut, m_fins[entree] - debut);
}

std::optional<uint32_t> CClesAxeTCD::CNumerosParOctets::nCherche(std::string_view octets) const {
    if (m_places.empty()) return std::nullopt;
    const uint32_t hache = nHache(octets);
    for (size_t i = hache & (m_places.size() - 1);; i = (i + 1) & (m_places.size() - 1)) {
        const uint32_t entree = m_places[i];
        if (entree == kLibre) return std::nullopt;
        if (m_haches[entree] == hache && Octets(entree) == octets) return m_numeros[entree];
    }
}

void CClesAxeTCD::CNumerosParOctets::Ajoute(std::string_view octets, uint32_t numero) {
    if (2 * (m_numeros.size() + 1) > m_places.size()) {
        m_places.assign(std::max<size_t>(64, 2 * m_places.size()), kLibre);
        for (uint32_t entree = 0; entree < m_numeros.size(); ++entree) {
            size_t i = m_haches[entree] & (m_places.size() - 1);
            while (m_places[i] != kLibre) i = (i + 1) & (m_places.size() - 1);
            m_places[i] = entree;
        }
    }
    const uint32_t hache = nHache(octets);
    size_t i = hache & (m_places.size() - 1);
    while (m_places[i] != kLibre) i = (i + 1) & (m_places.size() - 1);
    m_places[i] = m_numeros.size();
    m_haches.push_back(hache);
    m_numeros.push_back(numero);
    m_octets.append(octets);
    m_fins.push_back(m_octets.size());
}

int32_t CClesAxeTCD::nCompareNumeros(uint32_t a, uint32_t b) const {
    const STApercuTexte* apercusA = &m_apercus[a * m_champs.size()];
    const STApercuTexte* apercusB = &m_apercus[b * m_champs.size()];
    return nCompareCles(Cle(a), Cle(b), [&](size_t niveau, const CValeurVM& x, const CValeurVM& y) {
        const int32_t sens = m_sensApercus[niveau];
        if (const auto ordre = sens ? nCompareApercus(apercusA[niveau], apercusB[niveau]) : std::nullopt)
            return sens * *ordre;
        return m_champs[niveau]->nCompareValeurs(x, y, EModeComparaison::Affichage);
    });
}

uint32_t CClesAxeTCD::nInsere(const CTableauValeursVM& cle) {
    if (cle.bEstTotal()) {
        m_bTotal = true;
        return kTotal;
    }
    IndexeOctets();
    const auto octets = sOctetsDe(cle);
    if (const auto connue = octets ? m_parOctets.nCherche(*octets) : std::nullopt) return *connue;
    return nPlace(cle, octets ? &*octets : nullptr);
}

uint32_t CClesAxeTCD::nPlace(CTableauValeursVM cle, const std::string* octets) {
    // The glimpses go to the number that a new key gets, before it is compared with any other.
    const auto nouveau = static_cast<uint32_t>(m_cles.nNombre() + 1);
    m_apercus.resize((nouveau + 1) * m_champs.size());
    for (size_t i = 0; i < cle.size(); ++i)
        m_apercus[nouveau * m_champs.size() + i] = cle[i] ? STApercuTexte::De(*cle[i]) : STApercuTexte();
    // The keys that it is compared with were placed in the same order.
    m_sensApercus.clear();
    for (const auto& champ : m_champs) m_sensApercus.push_back(champ->nSensApercus(EModeComparaison::Affichage));

    if (!m_bParArbre && octets && !cle.empty() && bEgaleParSesOctets(cle)) {
        m_typesParOctets.resize(m_champs.size());
        for (size_t i = 0; i < cle.size(); ++i) {
            if (cle[i]) m_typesParOctets[i] = cle[i]->nMotType();
        }
        const uint64_t debut = m_apercus[nouveau * m_champs.size()].debut;
        m_enAttente.push_back({!cle[0] ? 0 : m_sensApercus[0] > 0 ? debut : ~debut, nouveau});
        Garde(std::move(cle));
        if (!m_bSansOctets) m_parOctets.Ajoute(*octets, nouveau);
        return nouveau;
    }
    IndexeOctets();
    PasseAArbre();
    Garde(std::move(cle));
    // Keys mostly come in their order, and then one comparison with the last places a new one.
    const uint32_t numero = *m_arbre.emplace_hint(m_arbre.end(), nouveau);
    if (numero != nouveau) {
        m_cles.RetireDernier();
    } else if (octets) {
        m_parOctets.Ajoute(*octets, numero);
    }
    return numero;
}

void CClesAxeTCD::IndexeOctets() const {
    if (!m_bSansOctets) return;
    m_bSansOctets = false;
    std::string octets;
    for (uint32_t numero = 1; numero <= m_cles.nNombre(); ++numero) {
        octets.clear();
        for (const auto& membre : Cle(numero)) bAjouteOctets(octets, membre ? &*membre : nullptr);
        m_parOctets.Ajoute(octets, numero);
    }
}

void CClesAxeTCD::Garde(CTableauValeursVM&& cle) {
    for (size_t i = 0; i < m_champs.size(); ++i) m_cles.Ajoute(i < cle.size() ? std::move(cle[i]) : std::nullopt);
}

bool CClesAxeTCD::bEgaleParSesOctets(const CTableauValeursVM& cle) const {
    for (size_t i = 0; i < cle.size(); ++i) {
        if (!cle[i]) continue;
        if (i >= m_sensApercus.size() || m_sensApercus[i] == 0) return false;
        if (i < m_typesParOctets.size() && m_typesParOctets[i] != 0 && m_typesParOctets[i] != cle[i]->nMotType())
            return false;
        // A zero byte compares as the end of the text, and a byte past ASCII is ordered by the VM.
        const auto texte = cle[i]->VueTexteA();
        if (!texte || !std::ranges::all_of(*texte, [](char c) { return static_cast<uint8_t>(c - 1) < 0x7F; }))
            return false;
    }
    return true;
}

void CClesAxeTCD::Ordonne() const {
    if (m_bParArbre || m_enAttente.empty()) return;
    if (!m_ordonnees.empty()) return PasseAArbre();
    // Most keys are ordered by their ranks alone, without reading them.
    std::ranges::sort(m_enAttente, [&](const STAttente& a, const STAttente& b) {
        return a.rang != b.rang ? a.rang < b.rang : nCompareNumeros(a.numero, b.numero) < 0;
    });
    m_ordonnees.reserve(m_enAttente.size());
    for (const STAttente& attente : m_enAttente) m_ordonnees.push_back(attente.numero);
    m_enAttente = {};
}

void CClesAxeTCD::PasseAArbre() const {
    if (m_bParArbre) return;
    m_bParArbre = true;
    for (const uint32_t numero : m_ordonnees) m_arbre.emplace_hint(m_arbre.end(), numero);
    for (const STAttente& attente : m_enAttente) m_arbre.insert(attente.numero);
    m_ordonnees = {};
    m_enAttente = {};
}

void CClesAxeTCD::PourChaque(const auto& f) const {
    Ordonne();
    if (m_bParArbre) {
        for (const uint32_t numero : m_arbre) f(numero);
    } else {
        for (const uint32_t numero : m_ordonnees) f(numero);
    }
}

uint32_t CClesAxeTCD::nPremierDepuis(VueCle cle) const {
    Ordonne();
    if (m_bParArbre) {
        const auto suivante = m_arbre.lower_bound(cle);
        return suivante == m_arbre.end() ? 0 : *suivante;
    }
    const auto suivante = std::lower_bound(m_ordonnees.begin(), m_ordonnees.end(), cle, STOrdre{this});
    return suivante == m_ordonnees.end() ? 0 : *suivante;
}

uint32_t CClesAxeTCD::nPremier() const {
    Ordonne();
    if (m_bParArbre) return m_arbre.empty() ? kTotal : *m_arbre.begin();
    return m_ordonnees.empty() ? kTotal : m_ordonnees.front();
}

std::optional<uint32_t> CClesAxeTCD::nCherche(const CTableauValeursVM& cle) const {
    if (cle.bEstTotal()) return m_bTotal ? std::optional(kTotal) : std::nullopt;
    IndexeOctets();
    const auto octets = sOctetsDe(cle);
    if (const auto connue = octets ? m_parOctets.nCherche(*octets) : std::nullopt) return *connue;
    // While all keys are found by their bytes, so is any key that bytes alone make equal to another.
    if (!m_bParArbre && octets && bEgaleParSesOctets(cle)) return std::nullopt;
    const uint32_t suivante = nPremierDepuis(cle);
    return suivante != 0 && nCompare(Cle(suivante), cle) == 0 ? std::optional(suivante) : std::nullopt;
}

bool CClesAxeTCD::bOctetsDe(const CleMembres& membres, std::span<const STMembreTCD* const> arbre, bool& bTotal) const {
    m_octets.clear();
    bTotal = true;
    bool bOctets = true;
    for (const auto& dimension : m_dimensionDuNiveau) {
        const CValeurVM* membre = dimension ? membres[*dimension] : nullptr;
        const STMembreTCD* connu = dimension && *dimension < arbre.size() ? arbre[*dimension] : nullptr;
        bTotal = bTotal && !membre;
        bOctets = bOctets && bAjouteOctetsDuMembre(m_octets, membre, connu);
    }
    return bOctets && !bTotal;
}

bool CClesAxeTCD::bEstTotal(const CleMembres& membres) const {
    return std::ranges::none_of(m_dimensionDuNiveau,
                                [&](const auto& dimension) { return dimension && membres[*dimension]; });
}

const STMembreTCD* CClesAxeTCD::pclMembreSeul(const CleMembres& membres,
                                              std::span<const STMembreTCD* const> arbre) const {
    if (m_dimensionDuNiveau.size() != 1 || !m_dimensionDuNiveau[0] || *m_dimensionDuNiveau[0] >= arbre.size())
        return nullptr;
    const STMembreTCD* membre = arbre[*m_dimensionDuNiveau[0]];
    return membre && &membre->valeur == membres[*m_dimensionDuNiveau[0]] ? membre : nullptr;
}

uint32_t CClesAxeTCD::nInsere(const CleMembres& membres, std::span<const STMembreTCD* const> arbre) {
    const auto membreDu = [&](const std::optional<size_t>& dimension) {
        return dimension ? membres[*dimension] : nullptr;
    };
    if (!m_derniere.empty() && std::ranges::equal(m_dimensionDuNiveau, m_derniere, {}, membreDu)) return m_nDerniere;
    // The key of one member never changes its number, whatever comes after it.
    const STMembreTCD* seul = pclMembreSeul(membres, arbre);
    if (seul && seul->numero < m_parMembre.size() && m_parMembre[seul->numero] != kSansCle) {
        m_nDerniere = m_parMembre[seul->numero];
    } else {
        bool bTotal = false;
        const bool bOctets = bOctetsDe(membres, arbre, bTotal);
        // A member of the tree that has no key yet makes a new one, unless the copy that the key keeps would not have
        // its type word, and then its bytes.
        std::optional<CTableauValeursVM> cle;
        if (m_bSansOctets && seul) {
            cle = Extrait(membres);
            if (!(*cle)[0] || (*cle)[0]->nMotType() != seul->valeur.nMotType()) IndexeOctets();
        } else if (!bTotal) {
            IndexeOctets();
        }
        const auto connue = bOctets && !m_bSansOctets ? m_parOctets.nCherche(m_octets) : std::nullopt;
        m_nDerniere = connue    ? *connue
                      : !bTotal ? nPlace(cle ? std::move(*cle) : Extrait(membres), bOctets ? &m_octets : nullptr)
                                : kTotal;
        m_bTotal = m_bTotal || bTotal;
        if (seul) {
            if (seul->numero >= m_parMembre.size()) m_parMembre.resize(seul->numero + 1, kSansCle);
            m_parMembre[seul->numero] = m_nDerniere;
        }
    }
    m_derniere.resize(m_dimensionDuNiveau.size());
    std::ranges::transform(m_dimensionDuNiveau, m_derniere.begin(), membreDu);
    return m_nDerniere;
}

std::optional<uint32_t> CClesAxeTCD::nCherche(const CleMembres& membres,
                                              std::span<const STMembreTCD* const> arbre) const {
    IndexeOctets();
    bool bTotal = false;
    if (bOctetsDe(membres, arbre, bTotal)) {
        if (const auto connue = m_parOctets.nCherche(m_octets)) return *connue;
    }
    return nCherche(Extrait(membres));
}

void CClesAxeTCD::TermineCles(std::span<const uint32_t> numeros) {
    for (const uint32_t numero : numeros) {
        if (numero != kTotal) m_cles.TermineGroupe(numero - 1);
    }
}

std::vector<uint32_t> CClesAxeTCD::Ordonnees() const {
    // Laid out when the result is at its largest: it takes its room once, after the sort has let go of what it used.
    Ordonne();
    std::vector<uint32_t> numeros;
    numeros.reserve(m_cles.nNombre() + m_bTotal);
    PourChaque([&](uint32_t numero) { numeros.push_back(numero); });
    if (m_bTotal) numeros.push_back(kTotal);
    return numeros;
}

CClesAxeTCD::Cles CClesAxeTCD::ClesDuFiltre(const IFiltreDatesTCD& filtre) const {
    const auto dernier = std::ranges::find_if(m_champs, [&](const auto& champ) {
        return !champ->bEstDate() || champ->nGetNiveauDate() == filtre.veGetNiveau();
    });
    if (dernier == m_champs.end() || !(*dernier)->bEstDate()) return {};

    Cles cles;
    for (STDateHeure jour; filtre.vbGetDate(cles.size(), jour);) {
        CTableauValeursVM& cle = cles.emplace_back(m_champs.size());
        std::transform(m_champs.begin(), dernier + 1, cle.begin(),
                       [&](const auto& champ) { return MembreDuJour(*champ, jour); });
    }
    return cles;
}

CClesAxeTCD::Cles CClesAxeTCD::ClesDeTousLesMembres(size_t niveau) const {
    const bool bAnnees = m_champs[niveau]->nGetNiveauDate() == ENiveauDate::Annee;
    if (niveau == 0 && !bAnnees) return {};
    const bool bPeriodes = !bAnnees && m_champs[niveau]->bEstDate() && m_champs[niveau - 1]->bEstDate();
    const std::vector<CValeurVM> communs = bAnnees ? Annees(niveau) : MembresPresents(niveau);

    Cles cles;
    for (CTableauValeursVM& cle : Prefixes(niveau)) {
        for (const CValeurVM& membre : bPeriodes ? Periodes(niveau, cle[niveau - 1].value_or(CValeurVM())) : communs) {
            cle[niveau] = membre;
            if (!bUneCleCommencePar(cle, niveau)) cles.push_back(cle);
        }
    }
    return cles;
}

bool CClesAxeTCD::bUneCleCommencePar(const CTableauValeursVM& debut, size_t niveau) const {
    // With its finer levels empty, `debut` comes just before any key that begins like it.
    const uint32_t suivante = nPremierDepuis(debut);
    return suivante != 0 && nCompare(Tronquee(Cle(suivante), niveau + 1), debut) == 0;
}

std::vector<CValeurVM> CClesAxeTCD::Annees(size_t niveau) const {
    // Members are whatever the level or its key procedure made of the dates, so the years between them are numbers
    // rather than the level's keys of dates. A number beyond any year is left out, so that the run stays short; one
    // past 32 bits too, rather than read as the year that its last 32 bits make.
    constexpr int32_t kAnneeMax = 9999;
    int32_t premiere = kAnneeMax, derniere = -kAnneeMax;
    for (const CValeurVM& membre : MembresPresents(niveau)) {
        const int32_t annee = membre.EnEntierTenu().value_or(0);
        if (annee == 0 || annee < -kAnneeMax || annee > kAnneeMax) continue;
        premiere = std::min(premiere, annee);
        derniere = std::max(derniere, annee);
    }
    std::vector<CValeurVM> annees;
    for (int32_t annee = premiere; annee <= derniere; ++annee) annees.push_back(CValeurVM::Entier(annee));
    return annees;
}

CClesAxeTCD::Cles CClesAxeTCD::Prefixes(size_t niveau) const {
    // A key without a member there comes first in its run, whose beginning it names.
    Cles prefixes;
    std::optional<CTableauValeursVM> debut;
    PourChaque([&](uint32_t numero) {
        const VueCle cle = Cle(numero);
        CTableauValeursVM prefixe = Tronquee(cle, niveau);
        if (debut && nCompare(*debut, prefixe) == 0) return;
        debut = prefixe;
        if (cle[niveau]) prefixes.push_back(std::move(prefixe));
    });
    return prefixes;
}

std::vector<CValeurVM> CClesAxeTCD::Periodes(size_t niveau, const CValeurVM& parent) const {
    const CChampTCD& champParent = *m_champs[niveau - 1];
    STDateHeure jour;
    if (jour.nDepuisTexteDate(champParent.DateDebutCle(parent.sEnChaine())) != 0 || !jour.bDateValide()) return {};
    STDateHeure fin = jour;
    // The last member that a date can have runs to the last day, after which no day comes.
    const bool bBorne = champParent.bDateSuivante(fin);

    std::vector<CValeurVM> periodes;
    do {
        CValeurVM membre = MembreDuJour(*m_champs[niveau], jour);
        if (periodes.empty() || !m_champs[niveau]->bValeursEgales(periodes.back(), membre))
            periodes.push_back(std::move(membre));
    } while (jour.bAjouteJours(1) && (!bBorne || jour < fin));
    return periodes;
}

std::vector<CValeurVM> CClesAxeTCD::MembresPresents(size_t niveau) const {
    const auto bAvant = [&](const CValeurVM& a, const CValeurVM& b) {
        return m_champs[niveau]->nCompareValeurs(a, b, EModeComparaison::Affichage) < 0;
    };
    std::set<CValeurVM, decltype(bAvant)> membres(bAvant);
    PourChaque([&](uint32_t numero) {
        if (Cle(numero)[niveau]) membres.insert(*Cle(numero)[niveau]);
    });
    return {membres.begin(), membres.end()};
}

}  // namespace zo
