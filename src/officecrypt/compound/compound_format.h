// officecrypt/compound/compound_format.h: the constants and stored records of a compound file (MS-CFB).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/streams/memory_stream.h"

namespace zo::composite {

// What an allocation table holds in place of the next sector's number.
inline constexpr uint32_t kSecteurLibre = 0xFFFFFFFF;
inline constexpr uint32_t kFinDeChaine = 0xFFFFFFFE;
inline constexpr uint32_t kSecteurFAT = 0xFFFFFFFD;
inline constexpr uint32_t kSecteurDIFAT = 0xFFFFFFFC;

inline constexpr uint32_t kAucuneEntree = 0xFFFFFFFF;

inline constexpr size_t kTailleEntete = 512;
inline constexpr size_t kTailleEntree = 128;
inline constexpr size_t kLongueurNomMax = 31;
inline constexpr size_t kSecteursFATEnEntete = 109;
inline constexpr uint16_t kDecalageSecteurV3 = 9;
inline constexpr uint16_t kDecalageSecteurV4 = 12;
inline constexpr uint16_t kDecalageMiniSecteur = 6;
inline constexpr uint32_t kTailleMiniSecteur = 1u << kDecalageMiniSecteur;

/// How many units it takes to hold `taille`.
constexpr uint64_t nUnites(uint64_t taille, uint64_t unite) {
    return taille / unite + (taille % unite != 0);
}

/// The file's header. The defaults are those of a new file.
struct STEnteteComposite {
    uint16_t versionMineure = 0x3E;
    uint16_t versionMajeure = 3;
    uint16_t decalageSecteur = kDecalageSecteurV3;
    uint32_t secteursFAT = 0;
    uint32_t debutRepertoire = kFinDeChaine;
    /// A smaller stream lives in the mini stream. One of exactly this size lies in ordinary sectors, both when written
    /// and when read: that is where the format puts it, and so where other producers' files have it.
    uint32_t seuilMiniFlux = 4096;
    uint32_t debutMiniFAT = kFinDeChaine;
    uint32_t secteursMiniFAT = 0;
    uint32_t debutDIFAT = kFinDeChaine;
    uint32_t secteursDIFAT = 0;
    std::array<uint32_t, kSecteursFATEnEntete> difat{};

    uint32_t nTailleSecteur() const { return 1u << decalageSecteur; }
    uint32_t nLiensParSecteur() const { return nTailleSecteur() / sizeof(uint32_t); }
    /// The header takes the place of a first sector.
    uint64_t nPositionSecteur(uint32_t secteur) const { return (uint64_t{secteur} + 1) * nTailleSecteur(); }

    /// False for anything but a compound file with one of the standard's sector sizes.
    bool bLit(CLecteurOctets lecteur);
    void Ecrit(CFluxMemoire& flux) const;
};

enum class ETypeEntree : uint8_t { Libre = 0, Stockage = 1, Flux = 2, Racine = 5 };

/// A directory entry. The defaults are those of a blank one.
struct STEntreeComposite {
    std::u16string nom;
    ETypeEntree type = ETypeEntree::Libre;
    bool bNoire = false;
    uint32_t identifiant = 0;  ///< Its index in the directory.
    uint32_t gauche = kAucuneEntree;
    uint32_t droite = kAucuneEntree;
    uint32_t enfant = kAucuneEntree;
    std::array<uint8_t, 16> classe{};
    uint32_t etat = 0;
    uint64_t creation = 0;
    uint64_t modification = 0;
    uint32_t premierSecteur = kSecteurLibre;
    uint64_t taille = 0;
    CFluxMemoire donnees;  ///< The bytes of a stream that was created in memory.

    void Lit(CLecteurOctets lecteur, uint16_t versionMajeure);
    void Ecrit(CFluxMemoire& flux) const;
};

}  // namespace zo::composite
