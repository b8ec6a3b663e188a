// runtime/streams/stream_base.h: what every stream does the same way, on top of its own read, write and seek.
#pragma once

#include <string>
#include <utility>

#include "abi/stream.h"
#include "runtime/errors/error.h"

namespace zo {

/// The base of the streams. Flushing and locking succeed without effect unless a stream has more to do.
class CXStreamBase : public CObjetRefCompte<IXStream> {
public:
    CXStreamBase(const CXStreamBase&) = delete;
    CXStreamBase& operator=(const CXStreamBase&) = delete;

    bool bRouvre(EAcces acces, EPartage partage, EDisposition disposition, uint32_t drapeaux) override;
    bool bEcritA(uint64_t position, Octets octets, size_t* pnEcrits = nullptr) override;
    bool bLitA(uint64_t position, std::span<uint8_t> tampon, size_t* pnLus = nullptr) override;
    int64_t nVaALaFin() override;
    bool bVideTampons() override { return true; }
    bool bEtend(uint64_t n) override;
    bool bEcritFormate(std::u16string_view format, Arguments arguments) override;
    bool bEcritFormate(std::string_view format, Arguments arguments) override;
    bool bLitLigne(std::span<char16_t> ligne, bool* pbCoupee = nullptr, uint32_t drapeaux = 0) override;
    bool bLitLigne(std::span<char> ligne, bool* pbCoupee = nullptr, uint32_t drapeaux = 0) override;
    bool bCopieVers(IXStream& destination, int64_t n = -1) override;

    bool bVerrouillePlage(uint64_t, uint64_t) override { return true; }
    bool bDeverrouillePlage(uint64_t, uint64_t) override { return true; }
    bool bVerrouillePlageSansErreur(uint64_t, uint64_t) override { return true; }
    bool bDeverrouillePlageSansErreur(uint64_t, uint64_t) override { return true; }
    bool bVerrouilleFichier(bool, bool) override { return true; }

    CXError& GetErreur() override { return m_erreur; }
    const CXError& GetErreur() const override { return m_erreur; }
    bool bSetNomAffiche(std::u16string_view nom) override;
    std::u16string_view sGetNomAffiche() const override;
    bool bGetCheminReel(CXString&) override { return false; }

    /// Nothing when the range cannot be read, memory that runs out included: it throws nothing.
    Octets LitPlage(uint64_t debut, size_t n, CXBuffer& tampon) override;
    bool bPrealloue(uint64_t n) override;
    bool bSauvePlage(std::u16string_view chemin, uint64_t debut, int64_t n) override;
    bool bAjoutePlageFichier(std::u16string_view chemin, uint64_t debut, int64_t n) override;

protected:
    CXStreamBase() = default;

    /// Runs `operation`, which puts the stream back after a failure, and keeps the error that told of the failure.
    template <class Operation>
    void GardeErreurPendant(Operation operation) {
        CXError echec(std::move(m_erreur));
        operation();
        m_erreur = std::move(echec);
    }

private:
    bool bVaA(uint64_t position);
    /// Runs `operation`; memory that runs out fails it, with the stream back where it was.
    template <class Operation>
    bool bSansPenurie(Operation operation) noexcept;

    CXError m_erreur;
    std::u16string m_sNomAffiche;
};

}  // namespace zo
