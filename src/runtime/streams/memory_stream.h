// runtime/streams/memory_stream.h: the binary stream in which every model saves itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "abi/ref.h"
#include "platform/file_modes.h"
#include "runtime/byte_reader.h"

namespace zo {

struct STDateHeure;

class CXString;

/// The stored forms of a text that a read accepts.
enum class EModeChaine : uint32_t {
    Defaut = 0,        ///< tagged, or the single zero byte, or else zero-terminated Windows-1252
    BaliseOuVide = 1,  ///< tagged, or the single zero byte
    Page1252 = 2,      ///< zero-terminated Windows-1252
    Balise = 3,        ///< tagged, even when empty
    UTF8 = 4,          ///< zero-terminated UTF-8, as `EcritChaineBrute` writes it
};

/// What reading a header found.
enum class EEnteteFlux : int32_t {
    DonneesTropAnciennes = -2,
    LecteurTropAncien = -1,
    Acceptee = 0,
    Tronquee = 1,
    Invalide = 2,
};

/// What `CFluxMemoire::Encode` does to the bytes after the header. The bytes do not record it.
struct STEncodageFlux {
    bool bCompression = false;
    bool bBrouillage = false;
};

/// A tagged text as it lies in a stream.
struct STChaineStockee {
    std::string_view utf8;
    size_t taille;  ///< with its tags
};

/// A text that a write ended at its first zero character, and where the bytes written for it lie.
struct STTexteCoupe {
    size_t debut = 0;
    size_t fin = 0;
    std::u16string texte;
};

/// A value that is stored as it lies in memory. Truth values are not: each format gives them a width of its own.
template <class T>
concept NombreStockable = std::is_enum_v<T> ||(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);

/// Growable bytes with one position, little-endian and without padding.
///
/// Sizes are stored in 32 bits: a tagged text, or a block that is open, cannot grow to 4 GiB. The write that would
/// make one throws `std::length_error` and writes nothing, as running out of memory does, since a size that read back
/// as another would make the rest of the data mean something else.
///
/// Reading never changes the data. A read that does not fit answers zero or nothing, leaves the position, and marks the
/// stream as failed, so that a loader reads a whole record and asks `bOk` once. Blocks are in `block.h`.
class CFluxMemoire final : public CObjetRefCompte<> {
public:
    static constexpr uint32_t kTailleEntete = 12;
    /// The largest size that a block or a tagged text can store.
    static constexpr uint64_t kTailleStockeeMax = UINT32_MAX;

    CFluxMemoire() = default;
    /// A copy of `octets`, positioned at the start.
    explicit CFluxMemoire(std::span<const uint8_t> octets) : m_octets(octets.begin(), octets.end()) {}
    explicit CFluxMemoire(std::vector<uint8_t> octets) : m_octets(std::move(octets)) {}
    CFluxMemoire(const CFluxMemoire&) = default;
    CFluxMemoire& operator=(const CFluxMemoire&) = default;
    CFluxMemoire(CFluxMemoire&& autre) noexcept { Deplace(autre); }
    CFluxMemoire& operator=(CFluxMemoire&& autre) noexcept;

    /// Back to the state of a new stream.
    void Init();
    /// Takes all the state of `autre`, which is left as new.
    void Deplace(CFluxMemoire& autre) noexcept;

    /// The data as it stands, encoded or not; valid until the stream is next changed or decoded.
    std::span<const uint8_t> GetOctets() const { return m_octets; }
    size_t nGetTaille() const { return m_octets.size(); }
    size_t nPosition() const { return m_etat.position; }
    size_t nReste() const { return m_octets.size() - m_etat.position; }

    /// Makes room for `n` more bytes at once.
    void Reserve(size_t n);
    /// Cuts the data or extends it with zeros. A position that is cut off returns to the start, and a cut text
    /// (`TexteCoupe`) whose start is cut off is forgotten with it; one whose start stays stands on the bytes that stay.
    void SetTaille(size_t taille);
    /// For writers: a position past the end extends the data with zeros. Readers use `Saute` and `bPositionneLecture`.
    void Positionne(int64_t decalage, EOrigine origine = EOrigine::Debut);
    /// Returns to the start and forgets earlier failures.
    void Rembobine();

    // Writing, at the position.

    void Ecrit(std::span<const uint8_t> octets);
    /// The bytes of a record written apart, and the texts that it cut: a writer that checks `TexteCoupe` sees the
    /// record's names as though they were written here.
    void EcritFlux(const CFluxMemoire& enregistrement);
    /// The width is always spelled out: `flux.Ecrit<uint16_t>(genre)`.
    template <NombreStockable T>
    void Ecrit(std::type_identity_t<T> valeur) {
        const auto* octets = reinterpret_cast<const uint8_t*>(&valeur);
        if (m_etat.bEncode || nReste() > 0) return Ecrit({octets, sizeof valeur});
        ExigeFinBloc(m_etat.position + sizeof valeur);
        // A save is mostly this: a number added at the end, which takes no call when its size is known here.
        m_octets.insert(m_octets.end(), octets, octets + sizeof valeur);
        m_etat.position += sizeof valeur;
    }
    /// The date word, then the milliseconds.
    void EcritDateHeure(const STDateHeure& date);
    void EcritEntier(uint32_t valeur) { Ecrit<uint32_t>(valeur); }
    void EcritReel(double valeur) { Ecrit<double>(valeur); }
    /// Tagged UTF-8, or one zero byte for an empty text. A text ends at its first zero character, and the first text
    /// so cut is kept (`TexteCoupe`).
    void EcritChaine(std::u16string_view texte);
    /// The same for a text in UTF-8 that holds no zero byte.
    void EcritChaineUTF8(std::string_view utf8);
    /// UTF-8 and a zero byte; cut as `EcritChaine` cuts it.
    void EcritChaineBrute(std::u16string_view texte);
    /// The text written whole that a write ended at a zero character, the one of them that begins first in the data,
    /// or null: a writer whose texts are names refuses the bytes then, since the name would read back as the one before
    /// the zero. Each such text is noted for as long as its bytes stand: one that a later write covers, even in part,
    /// or that `SetTaille` cuts off from its start, is forgotten, and the others stay noted.
    const std::u16string* TexteCoupe() const {
        return m_etat.textesCoupes.empty() ? nullptr : &m_etat.textesCoupes.front().texte;
    }
    /// All of them, in the order of their bytes.
    const std::vector<STTexteCoupe>& TextesCoupes() const { return m_etat.textesCoupes; }
    /// For a writer that puts back bytes that it kept, once the stream is again as it was when it took `textes`.
    void RemetTextesCoupes(std::vector<STTexteCoupe>&& textes) noexcept { m_etat.textesCoupes = std::move(textes); }

    // Reading, at the position.

    /// Whether every read since the stream was made or rewound found what it asked for.
    bool bOk() const { return m_etat.bOk; }
    /// Marks the stream as failed unless `condition` holds, which it answers.
    bool bExige(bool condition) {
        m_etat.bOk = m_etat.bOk && condition;
        return condition;
    }

    /// An enumeration is not checked against its enumerators.
    template <NombreStockable T>
    T Lit() {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Lit<std::underlying_type_t<T>>());
        } else {
            return CLecteurOctets(LitOctets(sizeof(T))).Lit<T>();
        }
    }
    uint32_t nLitEntier() { return Lit<uint32_t>(); }
    double dLitReel() { return Lit<double>(); }
    STDateHeure LitDateHeure();
    /// Takes as many of the four bytes as remain and answers how many; falling short is no failure here.
    size_t nLitEntier(uint32_t& valeur);
    /// Fills `destination`, or copies nothing.
    bool Lit(std::span<uint8_t> destination);
    /// The next `n` bytes in place, or none.
    std::span<const uint8_t> LitOctets(size_t n) {
        if (!bExige(bPrepareAcces(n) && n <= nReste())) return {};
        m_etat.position += n;
        return GetOctets().subspan(m_etat.position - n, n);
    }
    /// A 32-bit count of items of at least `tailleMin` bytes each; nothing when the rest cannot hold that many.
    std::optional<uint32_t> nLitCompte(size_t tailleMin);
    void Saute(size_t n) { LitOctets(n); }
    /// Moves inside the data. A position past the end is a failure, and stops at the end.
    bool bPositionneLecture(size_t position);

    /// Empty on failure.
    std::u16string sLitChaine(EModeChaine mode = EModeChaine::Defaut);
    /// These leave `texte` as it was on failure.
    bool bLitChaineW(std::u16string& texte, EModeChaine mode = EModeChaine::Defaut);
    bool bLitChaine(CXString& texte, EModeChaine mode = EModeChaine::Defaut);
    bool bSauteChaine(EModeChaine mode = EModeChaine::Defaut);
    /// Consumes a text and stores what fits, terminated. Answers its whole length with the terminator, or -1.
    int64_t nLitChaineVersTampon(std::span<char16_t> tampon, EModeChaine mode = EModeChaine::Defaut);
    /// What `nLitChaineVersTampon` would answer, without moving or failing.
    int64_t nMesureChaine(EModeChaine mode = EModeChaine::Defaut);
    /// The tagged text at the position, if there is one, without moving or failing.
    std::optional<STChaineStockee> bEstBlocChaine(bool bAccepteOctetNul);

    // The header: its size, the version of the data, and the oldest reader that can read it.

    void EcritEntete(uint32_t versionDonnees);
    /// Keeps the first twelve bytes out of the encoding.
    void MarqueEntete() { m_etat.tailleEntete = kTailleEntete; }
    /// Rewinds, then reads the header of data whose version is at least 1.
    EEnteteFlux nOuvreEnLecture(uint32_t versionLecteur, uint32_t* pVersionDonnees = nullptr,
                                uint32_t* pLecteurRequis = nullptr);
    EEnteteFlux nLitEntete(uint32_t versionLecteur, uint32_t versionDonneesMin, uint32_t* pVersionDonnees = nullptr,
                           uint32_t* pLecteurRequis = nullptr);

    // What the blocks of `block.h` are made of.

    /// Says that a stored size will count the data from `debut` on, so that no write takes it to 4 GiB. Answers what
    /// `FermeBloc` is to be given when the size is written. `CMesureTaille` does both.
    size_t nOuvreBloc(size_t debut);
    void FermeBloc(size_t ouverture) { m_etat.debutBlocExterieur = ouverture; }
    /// Writes, at `positionTaille`, the distance from there to the position, and answers it. A distance that the size
    /// cannot hold fails the stream and is not written.
    uint32_t nEcritTailleBloc(size_t positionTaille);
    /// Reads a block's size and answers where it claims to end.
    size_t nLitTailleBloc(uint32_t& taille);

    // Encoding. An encoded stream decodes itself at the first access past its header.

    /// To be set while the stream is plain.
    void SetEncodage(STEncodageFlux encodage) { m_etat.encodage = encodage; }
    /// Says that the data is what `Encode` made with the same encoding.
    void MarqueEncode() { m_etat.bEncode = true; }
    bool bEstEncode() const { return m_etat.bEncode; }
    /// Compresses, then scrambles, as set up. Nothing happens to a stream that is already encoded.
    void Encode();
    /// False when the data cannot be decompressed: it then stays encoded, and accesses past the header fail.
    bool bDecode();

private:
    static constexpr size_t kAucunBloc = SIZE_MAX;

    struct STEtat {
        size_t position = 0;
        size_t debutBlocExterieur = kAucunBloc;  ///< Of the outermost block that is being written.
        size_t tailleEntete = 0;
        STEncodageFlux encodage;
        bool bEncode = false;
        bool bOk = true;
        std::vector<STTexteCoupe> textesCoupes;  ///< In the order of their bytes, which no two of them share.
    };
    struct STChaineTrouvee;

    /// Throws when data up to `fin` would take the outermost open block past its largest size.
    void ExigeFinBloc(size_t fin) const {
        const size_t debut = m_etat.debutBlocExterieur;
        if (debut != kAucunBloc && fin > debut && fin - debut > kTailleStockeeMax) LeveTailleExcessive();
    }
    [[noreturn]] static void LeveTailleExcessive();
    bool bPrepareAcces(size_t n) { return !m_etat.bEncode || bResteDansEntete(n) || bDecode(); }
    /// Before a value that takes several writes: decodes, and makes room for its `n` bytes, so that the writes neither
    /// fail nor run out of memory half-way. False, and a failure of the stream, when the data cannot be decoded.
    bool bPrepareEcriture(size_t n);
    bool bResteDansEntete(size_t n) const { return n <= m_etat.tailleEntete && nPosition() <= m_etat.tailleEntete - n; }
    /// What the codec and the scrambler work on: the data after the header, if any.
    std::span<uint8_t> PrepareCodec();
    void RemplaceCorps(std::span<const uint8_t> corps);
    std::optional<STChaineTrouvee> TrouveChaine(EModeChaine mode);
    /// The text up to its first zero character, in UTF-8. When that cuts it, `coupe` receives it whole, to be noted
    /// once its bytes are in, and the room to note it is made.
    std::string sUTF8JusquAuNul(std::u16string_view texte, std::optional<std::u16string>& coupe);
    /// Notes `coupe` as the cut text whose bytes the write that began at `debut` has put in up to the position, if it
    /// has put any: one that ran out of memory, or that a stream that cannot be decoded refused, holds none of it.
    void NoteTexteCoupe(std::optional<std::u16string>& coupe, size_t debut) noexcept {
        if (coupe && nPosition() != debut) NoteTexteCoupe({debut, nPosition(), std::move(*coupe)});
    }
    /// In its place among the others, for which there is room.
    void NoteTexteCoupe(STTexteCoupe&& coupe) noexcept;
    /// The texts whose bytes a write from `debut` to `fin` covers, even in part, no longer stand.
    void OublieTextesCoupes(size_t debut, size_t fin) noexcept;

    std::vector<uint8_t> m_octets;
    STEtat m_etat;
};

/// Moves to the end of the block of `taille` bytes whose size field lies at `debut`. False, and a failure of the
/// stream, when the reader has passed that end, the data stops before it, or the size is too small to be one.
bool bTermineBlocFlux(CFluxMemoire& flux, size_t debut, uint32_t taille);

}  // namespace zo
