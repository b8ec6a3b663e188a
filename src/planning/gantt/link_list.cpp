// planning/gantt/link_list.cpp: look-ups and changes of the sorted links.
#include "planning/gantt/link_list.h"

#include <algorithm>

namespace zo {

// Files links in a hash table by successor, each successor holding its entries sorted by
// predecessor. Look-ups and removals of links go through Triee, which first files everything again
// if m_temoin reports that a watched UID has changed. Range does the filing and has both texts of
// a link watched. Tous flattens the table into m_parIndice, which changes to the list empty again.
void CListeLiens::Range(CEnregistrementLien& lien) const {
    lien.predecesseur.Surveille(m_temoin);
    lien.successeur.Surveille(m_temoin);
    Entrees& entrees = *m_liens.pclTrouveOuAjoute(lien.successeur.Vue());
    const auto apres = std::upper_bound(entrees.begin(), entrees.end(), lien.predecesseur.Vue(),
                                        [](std::u16string_view predecesseur, const STEntree& entree) {
                                            return predecesseur < entree.predecesseur.Vue();
                                        });
    entrees.insert(apres, {Ref(&lien), lien.predecesseur.Texte()});
    ++m_nNombre;
    m_parIndice.clear();
}

CListeLiens::Table& CListeLiens::Triee() const {
    // A link from A to B whose successor has become C is still filed under B here; the rebuild
    // reads its present texts and files it under C.
    if (std::exchange(m_temoin->perime, false)) {
        Table anciens = std::exchange(m_liens, {});
        const size_t nombre = std::exchange(m_nNombre, 0);
        try {
            // Going through the old successors in order, and not in that of the hash table, keeps
            // links that have become equal in their former order.
            for (const Table::STEntree* successeur : Successeurs(anciens)) {
                for (const STEntree& entree : successeur->valeur) Range(*entree.lien);
            }
        } catch (...) {
            // Memory ran out: the links stay as they were, to be sorted at the next use.
            m_liens = std::move(anciens);
            // Range has counted up from 0 for the links filed before the failure, so the full
            // count is put back.
            m_nNombre = nombre;
            m_temoin->perime = true;
            throw;
        }
    }
    return m_liens;
}

// The pointers lead into `table`, which must not change while they are used; this is why Triee
// walks the table it has set aside and fills another.
auto CListeLiens::Successeurs(const Table& table) -> std::vector<const Table::STEntree*> {
    std::vector<const Table::STEntree*> successeurs;
    successeurs.reserve(table.size());
    for (const auto& entree : table) successeurs.push_back(&entree);
    std::sort(successeurs.begin(), successeurs.end(),
              [](const auto* a, const auto* b) { return a->cle.Vue() < b->cle.Vue(); });
    return successeurs;
}

// May give the end or a greater predecessor, so callers compare the text again.
auto CListeLiens::Premiere(const Entrees& entrees, std::u16string_view predecesseur) -> Entrees::const_iterator {
    return std::lower_bound(
        entrees.begin(), entrees.end(), predecesseur,
        [](const STEntree& entree, std::u16string_view autre) { return entree.predecesseur.Vue() < autre; });
}

const CListeLiens::Liens& CListeLiens::Tous() const {
    // Comes before the test of m_parIndice, because filing the links again empties it.
    const Table& liens = Triee();
    if (m_parIndice.empty()) {
        m_parIndice.reserve(m_nNombre);
        for (const Table::STEntree* successeur : Successeurs(liens)) {
            for (const STEntree& entree : successeur->valeur) m_parIndice.push_back(entree.lien);
        }
    }
    return m_parIndice;
}

// Returns references of its own, so the caller may change the list while going through them.
CListeLiens::Liens CListeLiens::VersTache(std::u16string_view successeur) const {
    Liens liens;
    if (const Entrees* entrees = Triee().pclCherche(successeur)) {
        for (const STEntree& entree : *entrees) liens.push_back(entree.lien);
    }
    return liens;
}

CEnregistrementLien* CListeLiens::pclCherche(std::u16string_view predecesseur, std::u16string_view successeur) const {
    const Entrees* entrees = Triee().pclCherche(successeur);
    if (!entrees) return nullptr;
    const auto trouvee = Premiere(*entrees, predecesseur);
    return trouvee != entrees->end() && trouvee->predecesseur.Vue() == predecesseur ? trouvee->lien.get() : nullptr;
}

// The look-up also brings the table up to date, which Range relies on to find the right place.
bool CListeLiens::bInsere(CEnregistrementLien& lien) {
    if (pclCherche(lien.predecesseur.Vue(), lien.successeur.Vue())) return false;
    Range(lien);
    return true;
}

// Takes out all the links between the two tasks: with predecessors A, B, B, C, removing B spans
// positions 1 to 3 and lowers the count by 2. A successor left without links loses its entry.
bool CListeLiens::bSupprime(std::u16string_view predecesseur, std::u16string_view successeur) {
    Entrees* entrees = Triee().pclCherche(successeur);
    if (!entrees) return false;
    const auto debut = Premiere(*entrees, predecesseur);
    auto fin = debut;
    while (fin != entrees->end() && fin->predecesseur.Vue() == predecesseur) ++fin;
    if (debut == fin) return false;
    m_parIndice.clear();
    const auto nombre = static_cast<size_t>(fin - debut);
    m_nNombre -= nombre;
    // The two texts may be those of a link that goes, which the list may hold alone: the successor is looked up before
    // any link is let go.
    if (nombre == entrees->size())
        m_liens.bSupprime(successeur);
    else
        entrees->erase(debut, fin);
    return true;
}

void CListeLiens::SupprimeVersTache(std::u16string_view successeur) {
    if (const Entrees* entrees = Triee().pclCherche(successeur)) {
        // Read first, since `entrees` points into the entry that is about to go.
        const size_t nombre = entrees->size();
        m_liens.bSupprime(successeur);
        m_nNombre -= nombre;
        m_parIndice.clear();
    }
}

void CListeLiens::Vide() {
    m_liens.Vide();
    m_nNombre = 0;
    m_parIndice.clear();
}

}  // namespace zo
