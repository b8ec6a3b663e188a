// runtime/streams/file_stream.h: the streams over a file. To save a whole file, use `bEcritFichierEntier` instead.
#pragma once

#include <vector>

#include "platform/files.h"
#include "runtime/files/path.h"
#include "runtime/streams/stream_base.h"

namespace zo {

/// A failure leaves the system's error, trace lines, and a message that names the file.
class CXStreamFichier : public CXStreamBase {
public:
    bool bOuvre(std::u16string_view chemin, EAcces acces, EPartage partage, EDisposition disposition,
                uint32_t drapeaux = 0, bool* pbCree = nullptr) override;
    bool Ferme() override;
    bool bEcrit(Octets octets, size_t* pnEcrits = nullptr) override;
    bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) override;
    bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) override;
    int64_t nGetTaille() override;
    bool bVideTampons() override;
    bool bSetFin(int64_t decalage, bool bDepuisLaFin = false) override;

    bool bVerrouillePlage(uint64_t debut, uint64_t longueur) override;
    bool bDeverrouillePlage(uint64_t debut, uint64_t longueur) override;
    bool bVerrouillePlageSansErreur(uint64_t debut, uint64_t longueur) override;
    bool bDeverrouillePlageSansErreur(uint64_t debut, uint64_t longueur) override;
    bool bVerrouilleFichier(bool bVerrouille, bool bExclusif) override;

    std::u16string_view sGetChemin() const override { return m_chemin; }
    int64_t nGetPosition() override { return static_cast<int64_t>(m_nPosition); }
    bool bEstOuvert() const override { return m_fichier.bEstOuvert(); }
    EAcces eGetAcces() const override { return m_eAcces; }
    bool bGetCheminReel(CXString& chemin) override;

private:
    void OublieErreur();
    bool bSignale(std::optional<EMessage> message, uint64_t debut = 0, uint64_t longueur = 0) noexcept;
    /// Runs `decrit`, which fills the error, and answers false. Describing takes memory: when there is none, the error
    /// keeps its level and the system's code, and no exception leaves, since the host reads and a destructor writes.
    template <class Description>
    bool bDecrit(Description decrit) noexcept;

    CFichierSysteme m_fichier;
    CChemin m_chemin;
    uint64_t m_nPosition = 0;
    EAcces m_eAcces = EAcces::Aucun;
};

/// Gathers small writes. They go out before any operation that could notice them; if that fails, they stay pending and
/// the operation fails, `Ferme` included. The destructor has no one to tell: close first.
class CXStreamFichierTampon final : public CXStreamFichier {
public:
    explicit CXStreamFichierTampon(size_t capacite = 65536) : m_nCapacite(capacite) {}
    ~CXStreamFichierTampon() override { bVideTamponEcriture(); }

    bool bOuvre(std::u16string_view chemin, EAcces acces, EPartage partage, EDisposition disposition,
                uint32_t drapeaux = 0, bool* pbCree = nullptr) override;
    bool Ferme() override;
    bool bEcrit(Octets octets, size_t* pnEcrits = nullptr) override;
    bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) override;
    bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) override;
    int64_t nGetTaille() override;
    bool bVideTampons() override;
    bool bVerrouilleFichier(bool bVerrouille, bool bExclusif) override;
    int64_t nGetPosition() override;
    bool bFermeEtOublieTampon() override;

private:
    bool bVideTamponEcriture();
    /// Whether the buffer can take `n` more bytes without asking for memory, which it is given once, when first used.
    bool bPeutAttendre(size_t n) noexcept;

    size_t m_nCapacite;
    std::vector<uint8_t> m_enAttente;
};

}  // namespace zo
