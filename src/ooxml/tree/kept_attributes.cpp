// ooxml/tree/kept_attributes.cpp: look-ups and changes in the packed list.
#include "ooxml/tree/kept_attributes.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "runtime/containers/room.h"

namespace zo {
namespace {

/// Below this many bytes in all, the lists are searched name by name rather than indexed.
constexpr size_t kTailleSansIndex = 256;

/// What tells one name from another: the namespace, the local name, and the URI of a namespace that the model does not
/// know, whatever prefix it was read with.
void CleDe(const STNomLu& nom, std::string& cle) {
    cle.assign(1, static_cast<char>(nom.espace)).append(nom.local);
    if (nom.espace == EEspaceNoms::Autre) cle.append(1, '\0').append(nom.uri);
}

bool bMemeNom(const STNomLu& a, const STNomLu& b) {
    return a == b && (a.espace != EEspaceNoms::Autre || a.uri == b.uri);
}

/// One attribute of a list, with its bytes there.
struct STEnregistrement {
    STNomLu nom;
    std::string_view octets;
};

template <class Fonction>
void PourChaqueEnregistrement(std::string_view reserve, Fonction fonction) {
    while (!reserve.empty()) {
        const char* debut = reserve.data();
        const STNomLu nom = RepriseNom(reserve);
        RepriseTexte(reserve);
        fonction(STEnregistrement{nom, std::string_view(debut, static_cast<size_t>(reserve.data() - debut))});
    }
}

}  // namespace

struct CAttributsConserves::STIndexNoms {
    std::unordered_set<std::string> cles;
};

CAttributsConserves::CAttributsConserves() = default;
CAttributsConserves::CAttributsConserves(const CAttributsConserves& autre) : m_sReserve(autre.m_sReserve) {}
CAttributsConserves::CAttributsConserves(CAttributsConserves&&) noexcept = default;
CAttributsConserves& CAttributsConserves::operator=(CAttributsConserves&&) noexcept = default;
CAttributsConserves::~CAttributsConserves() = default;

CAttributsConserves& CAttributsConserves::operator=(const CAttributsConserves& autre) {
    if (this == &autre) return *this;
    m_sReserve = autre.m_sReserve;
    m_noms.reset();
    return *this;
}

void CAttributsConserves::VideListeAttributs() {
    m_sReserve.clear();
    m_noms.reset();
}

void CAttributsConserves::AjouteAttributInconnu(const STNomLu& nom, std::string_view valeur) {
    m_noms.reset();
    // Half a record would make the rest of the list unreadable.
    const size_t taille = m_sReserve.size();
    try {
        RangeNom(nom, m_sReserve);
        RangeTexte(valeur, m_sReserve);
    } catch (...) {
        m_sReserve.resize(taille);
        throw;
    }
}

// The new list is made whole before it replaces this one, which a value may view: running out of memory changes
// nothing.

CAttributsConserves CAttributsConserves::SansAttribut(STNom nom) const {
    CAttributsConserves autres;
    PourChaque([&](const STAttributXML& attribut) {
        if (attribut.nom != nom) autres.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    return autres;
}

void CAttributsConserves::Retire(STNom nom) {
    *this = SansAttribut(nom);
}

void CAttributsConserves::Definit(STNom nom, std::string_view valeur) {
    CAttributsConserves autres = SansAttribut(nom);
    autres.AjouteAttributInconnu({nom}, valeur);
    *this = std::move(autres);
}

// A name in a namespace that the model does not know is that namespace's, whatever prefix it was read with.
bool CAttributsConserves::bContient(const STNomLu& nom) const {
    bool bTrouve = false;
    PourChaque([&](const STAttributXML& attribut) { bTrouve |= bMemeNom(attribut.nom, nom); });
    return bTrouve;
}

void CAttributsConserves::IndexeNoms() {
    auto index = std::make_unique<STIndexNoms>();
    std::string cle;
    PourChaqueEnregistrement(m_sReserve, [&](const STEnregistrement& enregistrement) {
        CleDe(enregistrement.nom, cle);
        index->cles.insert(cle);
    });
    m_noms = std::move(index);
}

// The attributes to take are chosen, and the room for them made, before the list changes: running out of memory then
// leaves it as it was. An index that has names of attributes that could not be taken is dropped, to be made again.
void CAttributsConserves::AjouteManquants(const CAttributsConserves& autres) {
    if (autres.bEstVide() || &autres == this) return;
    try {
        if (!m_noms && m_sReserve.size() + autres.m_sReserve.size() > kTailleSansIndex) IndexeNoms();
        std::vector<STEnregistrement> pris;
        size_t taille = 0;
        std::string cle;
        PourChaqueEnregistrement(autres.m_sReserve, [&](const STEnregistrement& enregistrement) {
            bool bManque;
            if (m_noms) {
                CleDe(enregistrement.nom, cle);
                bManque = m_noms->cles.insert(cle).second;
            } else {
                bManque = !bContient(enregistrement.nom) && std::ranges::none_of(pris, [&](const STEnregistrement& p) {
                    return bMemeNom(p.nom, enregistrement.nom);
                });
            }
            if (!bManque) return;
            pris.push_back(enregistrement);
            taille += enregistrement.octets.size();
        });
        PrevoitPlace(m_sReserve, taille);
        for (const STEnregistrement& enregistrement : pris) m_sReserve.append(enregistrement.octets);
    } catch (...) {
        m_noms.reset();
        throw;
    }
}

}  // namespace zo
