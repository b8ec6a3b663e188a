// officecrypt/compound/compound_file.cpp: entries and streams by their path.
#include "officecrypt/compound/compound_file.h"

#include "officecrypt/compound/sector_stream.h"
#include "platform/clock.h"
#include "platform/unicode.h"
#include "runtime/text/text_utils.h"

namespace zo {

using namespace composite;

namespace {

// Finds, creates and opens the entries of a compound file by paths cut at backslashes.
// `NomsDuChemin` gives the names to walk down from the root storage, and an empty path gives none.
// A new file's streams work on the memory of their entries, while a loaded file's streams are read
// from the source through a list of sector positions.
std::vector<std::u16string_view> NomsDuChemin(std::u16string_view chemin) {
    chemin = SansCaractereDebut(chemin, u'\\');
    if (chemin.empty()) return {};
    return DecoupeChamps(chemin, u"\\");
}

}  // namespace

void CFichierComposite::InitNouveau(IXStream& cible) {
    *this = {};
    // Set after the reset above, which would otherwise drop it.
    m_flux = Ref(&cible);
    m_racine = CStockageComposite({.nom = u"Root Entry",
                                   .type = ETypeEntree::Racine,
                                   .bNoire = true,
                                   .modification = static_cast<uint64_t>(nTempsCourant())});
}

// An empty path answers the root itself; an empty name within a path finds nothing.
STEntreeComposite* CFichierComposite::pclChercheEntree(std::u16string_view chemin) {
    CStockageComposite* noeud = &m_racine;
    for (const auto nom : NomsDuChemin(chemin)) {
        noeud = nom.empty() ? nullptr : noeud->pclEnfant(nom);
        if (!noeud) return nullptr;
    }
    return &noeud->Entree();
}

STEntreeComposite* CFichierComposite::pclCreeEntreeFlux(std::u16string_view chemin) {
    const auto noms = NomsDuChemin(chemin);
    if (noms.empty()) return nullptr;

    // What an entry is named: a longer component is cut, and a storage is found again by that name.
    const auto nomEntree = [](std::u16string_view nom) { return DebutSansDemiPaire(nom, kLongueurNomMax); };
    // The new identifier is one above the highest in the whole tree, so it repeats none.
    const auto cree = [&](CStockageComposite& parent, std::u16string_view nom, ETypeEntree type) {
        return &parent.AjouteEnfant({.nom = std::u16string(nomEntree(nom)),
                                     .type = type,
                                     .bNoire = true,
                                     .identifiant = m_racine.nIdentifiantMax() + 1},
                                    /*bTrie=*/true);
    };
    CStockageComposite* noeud = &m_racine;
    // All names but the last are storages: for `a\b\c`, `a` and `b` are found or created, then `c`
    // is added as a stream.
    for (const auto nom : std::span(noms).first(noms.size() - 1)) {
        if (nom.empty()) return nullptr;
        CStockageComposite* existant = noeud->pclEnfant(nomEntree(nom));
        noeud = existant ? existant : cree(*noeud, nom, ETypeEntree::Stockage);
    }
    return &cree(*noeud, noms.back(), ETypeEntree::Flux)->Entree();
}

Ref<IFluxOctets> CFichierComposite::pclOuvreFlux(std::u16string_view chemin) {
    STEntreeComposite* entree = pclChercheEntree(chemin);
    // The path of a storage or of the root opens nothing.
    if (!entree || entree->type != ETypeEntree::Flux) return nullptr;
    // The memory stream shares the entry's data and rewinds it, so opening an entry again also
    // moves the streams already open on it.
    return m_bCharge ? pclOuvreFluxCharge(*entree) : Cree<CFluxOctetsMemoire>(entree->donnees);
}

Ref<IFluxOctets> CFichierComposite::pclCreeFlux(std::u16string_view chemin) {
    STEntreeComposite* entree = pclCreeEntreeFlux(chemin);
    return entree ? Cree<CFluxOctetsMemoire>(entree->donnees) : nullptr;
}

// The chain is resolved here, once, so that reading costs what it reads.
Ref<IFluxOctets> CFichierComposite::pclOuvreFluxCharge(const STEntreeComposite& entree) {
    // No stream can be larger than the file that holds it; this also bounds the chain lengths
    // asked for below.
    if (entree.taille > m_nTailleSource) return nullptr;

    const uint32_t tailleSecteur = m_entete.nTailleSecteur();
    std::vector<uint64_t> positions;
    // A stream exactly at the threshold lies in ordinary sectors; only smaller ones use mini
    // sectors.
    if (entree.taille >= m_entete.seuilMiniFlux) {
        for (const uint32_t secteur : SuitChaine(m_fat, entree.premierSecteur, nUnites(entree.taille, tailleSecteur)))
            positions.push_back(m_entete.nPositionSecteur(secteur));
        return Cree<CFluxComposite>(m_flux, std::move(positions), tailleSecteur, entree.taille);
    }

    // Mini sectors lie inside a stream of their own, whose chain starts at the root entry. Its
    // length is capped at the size of the table, as a chain without repeats cannot be longer.
    const Table miniFlux = SuitChaine(m_fat, m_racine.Entree().premierSecteur, m_fat.size());
    for (const uint32_t mini :
         SuitChaine(m_miniFat, entree.premierSecteur, nUnites(entree.taille, kTailleMiniSecteur))) {
        // Widened before the product, which could overflow 32 bits. With mini sectors of 64 bytes
        // and sectors of 512, mini sector 9 starts at 576: index 1 in `miniFlux`, 64 bytes into
        // that sector.
        const uint64_t decalage = uint64_t{mini} * kTailleMiniSecteur;
        // A mini sector beyond the container ends the list early; the positions found so far are
        // kept, along with the entry's stated size.
        if (decalage / tailleSecteur >= miniFlux.size()) break;
        positions.push_back(m_entete.nPositionSecteur(miniFlux[decalage / tailleSecteur]) + decalage % tailleSecteur);
    }
    return Cree<CFluxComposite>(m_flux, std::move(positions), kTailleMiniSecteur, entree.taille);
}

}  // namespace zo
