// runtime/streams/stream_adaptor.h: the streams over memory.
#pragma once

#include <optional>
#include <vector>

#include "runtime/streams/memory_stream.h"
#include "runtime/streams/stream_base.h"

namespace zo {

/// A stream over bytes that it borrows, or owns and grows. A failure leaves nothing in its error, but for a write that
/// memory ran short for: the host that writes is told only false, and the stream's owner reads the shortage there.
///
/// The host's services write into these streams, and no exception may reach them: a write or a resize that memory runs
/// short for fails, and leaves the bytes and the position as they were.
class CFluxAdaptateur : public CXStreamBase {
public:
    CFluxAdaptateur() = default;

    /// Borrows bytes, which must outlive their use, for an open with `OuvreExistant`. Refused unless closed.
    virtual bool bAttache(std::span<uint8_t> bloc);
    /// The same for bytes that cannot be written: an open that asks to write them is refused.
    bool bAttacheEnLecture(Octets bloc);

    /// Attaches `bloc` and opens it for reading.
    bool bOuvreSur(Octets bloc, std::u16string_view nom = {});
    /// Opens a new, empty block for reading and writing.
    bool bCree(std::u16string_view nom = {});

    /// All the bytes; they stay after `Ferme`, and move when the block grows.
    virtual Octets GetOctets() { return m_bPossede ? m_possede : m_emprunte; }
    /// Cuts an owned block or extends it with zeros. A borrowed one can only be cut.
    virtual bool bRedimensionne(size_t taille);

    /// `CreeToujours` starts an owned block and `OuvreExistant` opens the attached one; nothing else is accepted.
    bool bOuvre(std::u16string_view nom, EAcces acces, EPartage partage, EDisposition disposition,
                uint32_t drapeaux = 0, bool* pbCree = nullptr) override;
    bool Ferme() override;
    bool bEcrit(Octets octets, size_t* pnEcrits = nullptr) override;
    bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) override;
    /// Stays inside the bytes. From the end, the offset counts backwards whatever its sign.
    bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) override;
    int64_t nGetTaille() override { return std::ssize(GetOctets()); }
    bool bSetFin(int64_t decalage, bool bDepuisLaFin = false) override;
    Octets LitPlage(uint64_t debut, size_t n, CXBuffer& tampon) override;

    std::u16string_view sGetChemin() const override { return m_sNom; }
    int64_t nGetPosition() override { return static_cast<int64_t>(m_nPosition); }
    bool bEstOuvert() const override { return m_eEtat == EEtat::Ouvert; }
    EAcces eGetAcces() const override { return m_eAcces; }

protected:
    enum class EEtat { Ferme, Attache, Ouvert };

    explicit CFluxAdaptateur(EEtat etat) : m_eEtat(etat) {}

    virtual void CommenceBloc();
    /// Writes what the block can take of `octets` at a position inside it, if that is all or `bPartiel` allows less.
    /// Nothing when it cannot: the block is then as it was.
    virtual std::optional<size_t> nEcritDansBloc(size_t position, Octets octets, bool bPartiel);

private:
    EEtat m_eEtat = EEtat::Ferme;
    EAcces m_eAcces = EAcces::Aucun;
    std::u16string m_sNom;
    size_t m_nPosition = 0;

    bool m_bPossede = false;
    std::vector<uint8_t> m_possede;
    Octets m_emprunte;
    uint8_t* m_pEmprunteModifiable = nullptr;
    bool m_bEnLectureSeule = false;
};

/// The same over a memory stream, which it shares, decodes and rewinds. It is born attached.
class CFluxAdaptateurMemoire final : public CFluxAdaptateur {
public:
    explicit CFluxAdaptateurMemoire(CFluxMemoire& flux);

    bool bAttache(std::span<uint8_t>) override { return false; }
    Octets GetOctets() override { return m_flux->bDecode() ? m_flux->GetOctets() : Octets(); }
    bool bRedimensionne(size_t taille) override;
    bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) override;
    bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) override;
    int64_t nGetTaille() override { return m_flux->bDecode() ? CFluxAdaptateur::nGetTaille() : -1; }

private:
    /// Empty and plain: what the stream was encoded with does not encode the bytes written from now on.
    void CommenceBloc() override {
        m_flux->SetTaille(0);
        m_flux->SetEncodage({});
    }
    std::optional<size_t> nEcritDansBloc(size_t position, Octets octets, bool bPartiel) override;
    bool bSuitLaPosition();

    Ref<CFluxMemoire> m_flux;
};

}  // namespace zo
