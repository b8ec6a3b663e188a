// abi/stream.h: the byte stream, over a file or memory, that the library and the host's services hand each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "abi/constant_slots.h"
#include "abi/ref.h"
#include "platform/file_modes.h"

namespace zo {

class CArgumentFormat;
class CXBuffer;
class CXError;
class CXString;

/// A flag of the line reads: only CR LF ends a line.
inline constexpr uint32_t kLigneCRLFSeulement = 1;

/// An operation that fails answers false, or -1, and leaves the details in `GetErreur`. One thread at a time.
class IXStream : public IObjetRefCompte {
public:
    using Octets = std::span<const uint8_t>;
    using Arguments = std::initializer_list<CArgumentFormat>;

    /// An empty path means the one last opened.
    virtual bool bOuvre(std::u16string_view chemin, EAcces acces, EPartage partage, EDisposition disposition,
                        uint32_t drapeaux = 0, bool* pbCree = nullptr) = 0;  // 2
    /// False when bytes written earlier did not reach their place.
    virtual bool Ferme() = 0;                                                                               // 3
    virtual bool bRouvre(EAcces acces, EPartage partage, EDisposition disposition, uint32_t drapeaux) = 0;  // 4

    /// Without a count to fill, a write or a read moves every byte or fails. With one, it may stop at the end.
    virtual bool bEcrit(Octets octets, size_t* pnEcrits = nullptr) = 0;                             // 5
    virtual bool bEcritA(uint64_t position, Octets octets, size_t* pnEcrits = nullptr) = 0;         // 6
    virtual bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) = 0;                      // 7
    virtual bool bLitA(uint64_t position, std::span<uint8_t> tampon, size_t* pnLus = nullptr) = 0;  // 8

    virtual bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) = 0;  // 9
    virtual int64_t nGetTaille() = 0;                                                    // 10
    virtual int64_t nVaALaFin() = 0;                                                     // 11
    virtual bool bVideTampons() = 0;                                                     // 12
    /// Cuts or extends the stream at an offset from its start, or from its present end, and moves there.
    virtual bool bSetFin(int64_t decalage, bool bDepuisLaFin = false) = 0;  // 13
    virtual bool bEtend(uint64_t n) = 0;                                    // 14

    /// printf, of any length: `flux.bEcritFormate("<td colspan=%d>", {n})`. Wide text is written as UTF-16.
    virtual bool bEcritFormate(std::u16string_view format, Arguments arguments) = 0;  // 15
    virtual bool bEcritFormate(std::string_view format, Arguments arguments) = 0;     // 16
    virtual bool bEcritFormateV(std::u16string_view format, Arguments arguments) {    // 17
        return bEcritFormate(format, arguments);
    }
    virtual bool bEcritFormateV(std::string_view format, Arguments arguments) {  // 18
        return bEcritFormate(format, arguments);
    }

    /// Reads a terminated line, without its CR LF, CR or LF; false at the end of the stream. What does not fit sets
    /// `*pbCoupee` and is left for the next read.
    virtual bool bLitLigne(std::span<char16_t> ligne, bool* pbCoupee = nullptr, uint32_t drapeaux = 0) = 0;  // 19
    virtual bool bLitLigne(std::span<char> ligne, bool* pbCoupee = nullptr, uint32_t drapeaux = 0) = 0;      // 20

    /// Copies exactly `n` bytes, or all the rest when `n` is negative.
    virtual bool bCopieVers(IXStream& destination, int64_t n = -1) = 0;  // 21

    virtual bool bVerrouillePlage(uint64_t debut, uint64_t longueur) = 0;              // 22
    virtual bool bDeverrouillePlage(uint64_t debut, uint64_t longueur) = 0;            // 23
    virtual bool bVerrouillePlageSansErreur(uint64_t debut, uint64_t longueur) = 0;    // 24
    virtual bool bDeverrouillePlageSansErreur(uint64_t debut, uint64_t longueur) = 0;  // 25

    virtual std::u16string_view sGetChemin() const = 0;  // 26
    virtual int64_t nGetPosition() = 0;                  // 27
    virtual bool bEstOuvert() const = 0;                 // 28
    virtual CXError& GetErreur() = 0;                    // 29
    virtual const CXError& GetErreur() const = 0;        // 30
    /// What messages call the stream instead of its path, until it is closed.
    virtual bool bSetNomAffiche(std::u16string_view nom) = 0;  // 31
    virtual EAcces eGetAcces() const = 0;                      // 32
    virtual bool bGetCheminReel(CXString& chemin) = 0;         // 33
    /// How processes share a file: readers hold its first byte together, a writer its first two alone. Waits.
    virtual bool bVerrouilleFichier(bool bVerrouille, bool bExclusif) = 0;  // 34

    /// The `n` bytes at `debut`, or none, leaving the position. They lie in `tampon` or in the stream's own memory.
    virtual Octets LitPlage(uint64_t debut, size_t n, CXBuffer& tampon) = 0;  // 35
    virtual bool bPrealloue(uint64_t n) = 0;                                  // 36
    virtual IXStream* piGetFlux() { return this; }                            // 37
    ZO_CONSTANTES(38, 13, 0)

    /// Makes a file of `n` bytes of this stream (negative: all the rest), whole or not at all.
    virtual bool bSauvePlage(std::u16string_view chemin, uint64_t debut, int64_t n) = 0;  // 51
    /// Appends `n` bytes of a file (negative: all the rest) to this stream.
    virtual bool bAjoutePlageFichier(std::u16string_view chemin, uint64_t debut, int64_t n) = 0;  // 52
    /// A stream that holds writes back is closed by this. Always false.
    virtual bool bFermeEtOublieTampon() { return false; }  // 53
    ZO_CONSTANTES(54, 1, 0)
    /// What messages call the stream: its display name, else its path.
    virtual std::u16string_view sGetNomAffiche() const = 0;  // 55
    ZO_CONSTANTES(56, 1, 1)
    ZO_CONSTANTES(57, 10, 0)

protected:
    ~IXStream() = default;
};

}  // namespace zo
