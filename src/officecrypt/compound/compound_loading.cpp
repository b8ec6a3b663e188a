// officecrypt/compound/compound_loading.cpp: reads a compound file's tables and directory, trusting none of its counts.
#include <algorithm>

#include "officecrypt/compound/compound_file.h"

namespace zo {

using namespace composite;

namespace {

constexpr size_t kProfondeurMax = 64;

}  // namespace

bool CFichierComposite::bCharge(IXStream& source) {
    *this = {};
    m_flux = Ref(&source);
    m_bCharge = true;

    const int64_t taille = source.nGetTaille();
    std::array<uint8_t, kTailleEntete> entete;
    if (taille < std::ssize(entete) || !source.bLitA(0, entete) || !m_entete.bLit(CLecteurOctets(entete))) return false;
    m_nTailleSource = taille;

    const uint64_t secteurs = m_nTailleSource / m_entete.nTailleSecteur();
    if (std::max({m_entete.secteursFAT, m_entete.secteursMiniFAT, m_entete.secteursDIFAT}) > secteurs) return false;
    return bChargeFAT() && bChargeMiniFAT() && bChargeRepertoire();
}

CFichierComposite::Table CFichierComposite::SuitChaine(const Table& table, uint32_t premier, uint64_t nMax) {
    Table chaine;
    std::vector<bool> visites(table.size());
    for (uint32_t s = premier; s < table.size() && !visites[s] && chaine.size() < nMax; s = table[s]) {
        visites[s] = true;
        chaine.push_back(s);
    }
    return chaine;
}

bool CFichierComposite::bLitSecteur(uint32_t secteur, std::vector<uint8_t>& octets) const {
    octets.resize(m_entete.nTailleSecteur());
    const uint64_t position = m_entete.nPositionSecteur(secteur);
    return position + octets.size() <= m_nTailleSource && m_flux->bLitA(position, octets);
}

bool CFichierComposite::bAjouteLiens(uint32_t secteur, Table& table) const {
    std::vector<uint8_t> octets;
    if (!bLitSecteur(secteur, octets)) return false;
    for (CLecteurOctets lecteur(octets); lecteur.nReste() > 0;) table.push_back(lecteur.Lit<uint32_t>());
    return true;
}

bool CFichierComposite::bChargeFAT() {
    Table difat(m_entete.difat.begin(), m_entete.difat.end());
    uint32_t suivant = m_entete.debutDIFAT;
    // A file without DIFAT sectors may call the start of their chain free rather than ended.
    if (suivant == kSecteurLibre && m_entete.secteursDIFAT == 0) suivant = kFinDeChaine;
    if (suivant == kFinDeChaine && m_entete.secteursDIFAT != 0) return false;
    // The count bounds the chain, so that one that loops ends; one that starts uncounted gives its first sector.
    for (uint32_t n = std::max(m_entete.secteursDIFAT, 1u); n > 0 && suivant != kFinDeChaine; --n) {
        if (!bAjouteLiens(suivant, difat)) return false;
        suivant = difat.back();
        difat.pop_back();
    }

    std::erase(difat, kSecteurLibre);
    difat.resize(std::min<size_t>(difat.size(), m_entete.secteursFAT));
    return std::ranges::all_of(difat, [&](uint32_t secteur) { return bAjouteLiens(secteur, m_fat); });
}

namespace {

/// Whether a chain stopped at a link that points outside its table.
bool bSortDeLaTable(const std::vector<uint32_t>& table, uint32_t premier, const std::vector<uint32_t>& chaine) {
    const uint32_t suite = chaine.empty() ? premier : table[chaine.back()];
    return suite >= table.size() && suite != kFinDeChaine && suite != kSecteurLibre;
}

}  // namespace

bool CFichierComposite::bChargeMiniFAT() {
    const Table chaine = SuitChaine(m_fat, m_entete.debutMiniFAT, m_entete.secteursMiniFAT);
    if (chaine.size() < m_entete.secteursMiniFAT && bSortDeLaTable(m_fat, m_entete.debutMiniFAT, chaine)) return false;
    return std::ranges::all_of(chaine, [&](uint32_t secteur) { return bAjouteLiens(secteur, m_miniFat); });
}

bool CFichierComposite::bChargeRepertoire() {
    const Table chaine = SuitChaine(m_fat, m_entete.debutRepertoire, m_fat.size());
    if (bSortDeLaTable(m_fat, m_entete.debutRepertoire, chaine)) return false;

    // Indexed by identifier. An entry leaves when it joins the tree, so that a second link to it finds nothing.
    Repertoire libres;
    std::vector<uint8_t> octets;
    for (const uint32_t secteur : chaine) {
        if (!bLitSecteur(secteur, octets)) return false;
        for (CLecteurOctets lecteur(octets); lecteur.nReste() > 0;) {
            STEntreeComposite entree{.identifiant = static_cast<uint32_t>(libres.size())};
            entree.Lit(CLecteurOctets(lecteur.LitOctets(kTailleEntree)), m_entete.versionMajeure);
            libres.push_back(entree.type == ETypeEntree::Libre ? std::nullopt : std::optional(std::move(entree)));
        }
    }

    const auto racine = std::ranges::find_if(libres, [](const auto& e) { return e && e->type == ETypeEntree::Racine; });
    if (racine == libres.end()) return false;
    m_racine = CStockageComposite(*std::exchange(*racine, std::nullopt));

    const STEntreeComposite& entree = m_racine.Entree();
    if (entree.enfant == kAucuneEntree) return true;
    if (entree.gauche != kAucuneEntree || entree.droite != kAucuneEntree) return false;
    return entree.identifiant != 0 || bAttacheEnfants(m_racine, libres, 0);
}

// The children of a storage are a binary tree that is often one long chain: it is walked in pre-order, with a stack.
bool CFichierComposite::bAttacheEnfants(CStockageComposite& noeud, Repertoire& libres, size_t profondeur) {
    if (noeud.Entree().enfant == 0) return true;
    for (Table pile{noeud.Entree().enfant}; !pile.empty();) {
        const uint32_t identifiant = pile.back();
        pile.pop_back();
        if (identifiant == kAucuneEntree) continue;
        if (identifiant >= libres.size() || !libres[identifiant] || profondeur >= kProfondeurMax) return false;

        auto& enfant = noeud.AjouteEnfant(*std::exchange(libres[identifiant], std::nullopt), /*bTrie=*/false);
        if (!bAttacheEnfants(enfant, libres, profondeur + 1)) return false;
        pile.insert(pile.end(), {enfant.Entree().droite, enfant.Entree().gauche});
    }
    return true;
}

}  // namespace zo
