// officecrypt/compound/compound_writing.cpp: places every sector of a new compound file, then writes it in one pass.
//
// The sectors lie in this order: DIFAT, FAT, MiniFAT, directory, mini stream, then each large stream.
#include <algorithm>

#include "officecrypt/compound/compound_file.h"
#include "runtime/errors/error.h"

namespace zo {

using namespace composite;

namespace {

using Table = std::vector<uint32_t>;
using Entrees = std::vector<STEntreeComposite*>;

/// Hangs the middle child under its storage, and the others in two chains from there. Gathers the entries on the way.
void LieEnfants(CStockageComposite& noeud, Entrees& entrees) {
    entrees.push_back(&noeud.Entree());
    const auto& enfants = noeud.Enfants();
    const size_t milieu = enfants.size() / 2;
    for (size_t i = 0; i < enfants.size(); ++i) {
        const uint32_t identifiant = enfants[i]->Entree().identifiant;
        if (i < milieu) enfants[i + 1]->Entree().gauche = identifiant;
        if (i == milieu) noeud.Entree().enfant = identifiant;
        if (i > milieu) enfants[i - 1]->Entree().droite = identifiant;
        LieEnfants(*enfants[i], entrees);
    }
}

/// Appends a chain of `n` consecutive sectors, and answers where it starts. An empty chain starts nowhere: a MiniFAT or
/// mini stream that has no sector is given ENDOFCHAIN, as the format has it, rather than the number of the next region.
uint32_t nAlloueChaine(Table& table, uint64_t n) {
    if (n == 0) return kFinDeChaine;
    const auto debut = static_cast<uint32_t>(table.size());
    while (--n > 0) table.push_back(static_cast<uint32_t>(table.size() + 1));
    table.push_back(kFinDeChaine);
    return debut;
}

class CEcrivainComposite {
public:
    CEcrivainComposite(CStockageComposite& racine, IXStream& cible) : m_cible(cible) {
        LieEnfants(racine, m_entrees);
        std::ranges::sort(m_entrees, {}, &STEntreeComposite::identifiant);
        for (STEntreeComposite* entree : m_entrees) {
            if (entree->type != ETypeEntree::Flux) continue;
            entree->taille = entree->donnees.nGetTaille();
            (entree->taille < m_entete.seuilMiniFlux ? m_petits : m_grands).push_back(entree);
        }
        Place();
    }

    /// The name of the section that could not be written, or null.
    const char16_t* pszEcrit() {
        if (!m_cible.bSetFin(0) || !bEcritEntete()) return u"Header";
        if (!bEcritTable(DIFAT())) return u"DiFAT";
        if (!bEcritTable(m_fat)) return u"FAT";
        if (!bEcritTable(m_miniFat)) return u"MiniFAT";
        if (!bEcritRepertoire()) return u"Directory";
        if (!bEcritFlux(m_petits, kTailleMiniSecteur) || !bComplete(m_entete.nTailleSecteur())) return u"MiniFATDat";
        if (!bEcritFlux(m_grands, m_entete.nTailleSecteur())) return u"FATData";
        return nullptr;
    }

private:
    uint64_t nSecteurs(uint64_t octets) const { return nUnites(octets, m_entete.nTailleSecteur()); }

    void Place() {
        for (STEntreeComposite* flux : m_petits)
            flux->premierSecteur = nAlloueChaine(m_miniFat, nUnites(flux->taille, kTailleMiniSecteur));
        STEntreeComposite& racine = *m_entrees.front();
        racine.taille = m_miniFat.size() * kTailleMiniSecteur;
        m_entete.secteursMiniFAT = nSecteurs(m_miniFat.size() * sizeof(uint32_t));
        const uint64_t secteursRepertoire = nSecteurs(m_entrees.size() * kTailleEntree);

        uint64_t secteursDonnees = m_entete.secteursMiniFAT + secteursRepertoire + nSecteurs(racine.taille);
        for (const STEntreeComposite* flux : m_grands) secteursDonnees += nSecteurs(flux->taille);
        DimensionneFAT(secteursDonnees);

        m_fat.assign(m_entete.secteursDIFAT, kSecteurDIFAT);
        m_fat.insert(m_fat.end(), m_entete.secteursFAT, kSecteurFAT);
        m_entete.debutDIFAT = m_entete.secteursDIFAT > 0 ? 0 : kFinDeChaine;
        m_entete.debutMiniFAT = nAlloueChaine(m_fat, m_entete.secteursMiniFAT);
        m_entete.debutRepertoire = nAlloueChaine(m_fat, secteursRepertoire);
        racine.premierSecteur = nAlloueChaine(m_fat, nSecteurs(racine.taille));
        for (STEntreeComposite* flux : m_grands) flux->premierSecteur = nAlloueChaine(m_fat, nSecteurs(flux->taille));
        for (size_t i = 0; i < kSecteursFATEnEntete; ++i) m_entete.difat[i] = nSecteurFAT(i);
    }

    /// The FAT also describes its own sectors and the DIFAT's, so both grow until they suffice.
    void DimensionneFAT(uint64_t secteursDonnees) {
        const uint32_t liens = m_entete.nLiensParSecteur();
        auto& fat = m_entete.secteursFAT;
        auto& difat = m_entete.secteursDIFAT;
        for (uint64_t requis; (requis = nUnites(secteursDonnees + fat + difat, liens)) != fat;) {
            fat = requis;
            difat = fat > kSecteursFATEnEntete ? nUnites(fat - kSecteursFATEnEntete, liens - 1) : 0;
        }
    }

    uint32_t nSecteurFAT(size_t rang) const {
        return rang < m_entete.secteursFAT ? m_entete.secteursDIFAT + rang : kSecteurLibre;
    }

    Table DIFAT() const {
        Table difat;
        size_t rang = kSecteursFATEnEntete;
        for (uint32_t suivant = 1; suivant <= m_entete.secteursDIFAT; ++suivant) {
            for (size_t i = 1; i < m_entete.nLiensParSecteur(); ++i) difat.push_back(nSecteurFAT(rang++));
            difat.push_back(suivant < m_entete.secteursDIFAT ? suivant : kFinDeChaine);
        }
        return difat;
    }

    bool bEcrit(std::span<const uint8_t> octets) {
        m_nEcrits += octets.size();
        return octets.empty() || m_cible.bEcrit(octets);
    }

    /// Writes zeros up to a multiple of `unite`.
    bool bComplete(uint32_t unite) {
        return bEcrit(std::vector<uint8_t>(nUnites(m_nEcrits, unite) * unite - m_nEcrits));
    }

    bool bEcritEntete() {
        CFluxMemoire octets;
        m_entete.Ecrit(octets);
        return bEcrit(octets.GetOctets());
    }

    bool bEcritTable(const Table& table) {
        CFluxMemoire octets;
        for (const uint32_t lien : table) octets.EcritEntier(lien);
        while (octets.nGetTaille() % m_entete.nTailleSecteur() != 0) octets.EcritEntier(kSecteurLibre);
        return bEcrit(octets.GetOctets());
    }

    bool bEcritRepertoire() {
        CFluxMemoire octets;
        for (const STEntreeComposite* entree : m_entrees) entree->Ecrit(octets);
        while (octets.nGetTaille() % m_entete.nTailleSecteur() != 0) STEntreeComposite().Ecrit(octets);
        return bEcrit(octets.GetOctets());
    }

    bool bEcritFlux(const Entrees& flux, uint32_t unite) {
        return std::ranges::all_of(flux, [&](const STEntreeComposite* entree) {
            // Version 3 stores sizes in 32 bits.
            return entree->taille <= UINT32_MAX && bEcrit(entree->donnees.GetOctets()) && bComplete(unite);
        });
    }

    IXStream& m_cible;
    uint64_t m_nEcrits = 0;
    STEnteteComposite m_entete;
    Entrees m_entrees, m_petits, m_grands;
    Table m_fat, m_miniFat;
};

}  // namespace

bool CFichierComposite::bEcrit(CXError& erreur) {
    const char16_t* section = CEcrivainComposite(m_racine, *m_flux).pszEcrit();
    if (!section) return true;
    // A stream in memory refuses bytes only when it finds no room, and keeps that cause: the shortage is reported, not
    // a file that could not be written.
    if (m_flux->GetErreur().eGetCode() == EErreur::MemoireInsuffisante) {
        erreur.SetErreur(EErreur::MemoireInsuffisante);
        return false;
    }
    erreur.SetErreur(EErreur::FichierCompositeNonEcrit);
    erreur.AjouteTexteDebug(section);
    return false;
}

}  // namespace zo
