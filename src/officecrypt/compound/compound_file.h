// officecrypt/compound/compound_file.h: a compound file, the small file system that holds an encrypted package.
#pragma once

#include <optional>

#include "abi/stream.h"
#include "officecrypt/compound/byte_stream.h"
#include "officecrypt/compound/storage.h"

namespace zo {

/// Either loaded from a stream, and then only read, or started new, filled and written in one pass.
///
/// A path is names joined by backslashes, of which leading ones are ignored. The file must outlive its streams.
class CFichierComposite {
public:
    /// Reads the tables and the directory; the streams' bytes stay in `source`. Versions 3 and 4 are accepted.
    bool bCharge(IXStream& source);

    /// Starts an empty file of version 3.
    void InitNouveau(IXStream& cible);
    /// Replaces the content of the target by a file that `InitNouveau` started. A target that refused its bytes for
    /// want of memory gives the shortage, any other refusal the section that was not written.
    bool bEcrit(CXError& erreur);

    /// The root for an empty path; null when the path names nothing.
    STEntreeComposite* pclChercheEntree(std::u16string_view chemin);
    /// A new, empty stream entry, with the storages that lead to it. Null for an empty path or storage name.
    STEntreeComposite* pclCreeEntreeFlux(std::u16string_view chemin);

    /// Null when the path names no stream.
    Ref<IFluxOctets> pclOuvreFlux(std::u16string_view chemin);
    Ref<IFluxOctets> pclCreeFlux(std::u16string_view chemin);

private:
    using Table = std::vector<uint32_t>;
    using Repertoire = std::vector<std::optional<STEntreeComposite>>;

    /// The chain from `premier`, as far as it is sound and at most `nMax` long.
    static Table SuitChaine(const Table& table, uint32_t premier, uint64_t nMax);

    bool bLitSecteur(uint32_t secteur, std::vector<uint8_t>& octets) const;
    bool bAjouteLiens(uint32_t secteur, Table& table) const;
    bool bChargeFAT();
    bool bChargeMiniFAT();
    bool bChargeRepertoire();
    bool bAttacheEnfants(CStockageComposite& noeud, Repertoire& libres, size_t profondeur);

    Ref<IFluxOctets> pclOuvreFluxCharge(const STEntreeComposite& entree);

    Ref<IXStream> m_flux;
    bool m_bCharge = false;
    uint64_t m_nTailleSource = 0;
    composite::STEnteteComposite m_entete;
    Table m_fat;
    Table m_miniFat;
    CStockageComposite m_racine;
};

}  // namespace zo
