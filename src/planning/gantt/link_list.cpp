// planning/gantt/link_list.cpp: look-ups and changes of the sorted links.
#include "planning/gantt/link_list.h"

namespace zo {

void CListeLiens::Range(CEnregistrementLien& lien) const {
    lien.predecesseur.Surveille(m_temoin);
    lien.successeur.Surveille(m_temoin);
    STEntree entree{Ref(&lien), lien.successeur.Texte(), lien.predecesseur.Texte()};
    const Paire cle{entree.successeur, entree.predecesseur};
    m_liens.emplace(cle, std::move(entree));
    m_parIndice.clear();
}

CListeLiens::Table& CListeLiens::Triee() const {
    if (std::exchange(m_temoin->perime, false)) {
        for (const auto& [cle, entree] : std::exchange(m_liens, {})) Range(*entree.lien);
    }
    return m_liens;
}

auto CListeLiens::PlageVers(std::u16string_view successeur) const -> std::pair<Table::iterator, Table::iterator> {
    const auto debut = Triee().lower_bound({successeur, {}});
    auto fin = debut;
    while (fin != m_liens.end() && fin->first.first == successeur) ++fin;
    return {debut, fin};
}

const CListeLiens::Liens& CListeLiens::Tous() const {
    const Table& liens = Triee();
    if (m_parIndice.empty()) {
        for (const auto& [cle, entree] : liens) m_parIndice.push_back(entree.lien);
    }
    return m_parIndice;
}

CListeLiens::Liens CListeLiens::VersTache(std::u16string_view successeur) const {
    Liens liens;
    for (auto [i, fin] = PlageVers(successeur); i != fin; ++i) liens.push_back(i->second.lien);
    return liens;
}

CEnregistrementLien* CListeLiens::pclCherche(std::u16string_view predecesseur, std::u16string_view successeur) const {
    const auto trouve = Triee().find({successeur, predecesseur});
    return trouve == m_liens.end() ? nullptr : trouve->second.lien.get();
}

bool CListeLiens::bInsere(CEnregistrementLien& lien) {
    if (pclCherche(lien.predecesseur.Vue(), lien.successeur.Vue())) return false;
    Range(lien);
    return true;
}

bool CListeLiens::bSupprime(std::u16string_view predecesseur, std::u16string_view successeur) {
    const auto [debut, fin] = Triee().equal_range({successeur, predecesseur});
    if (debut == fin) return false;
    m_liens.erase(debut, fin);
    m_parIndice.clear();
    return true;
}

void CListeLiens::SupprimeVersTache(std::u16string_view successeur) {
    const auto [debut, fin] = PlageVers(successeur);
    m_liens.erase(debut, fin);
    m_parIndice.clear();
}

void CListeLiens::Vide() {
    m_liens.clear();
    m_parIndice.clear();
}

}  // namespace zo
