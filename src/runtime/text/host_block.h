// runtime/text/host_block.h: the counted, copy-on-write block behind the host's strings and buffers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "abi/host_allocator.h"
#include "abi/value_types.h"

namespace zo {

/// The most bytes that a block holds: the host counts lengths in bytes, as signed 32-bit numbers.
inline constexpr size_t kOctetsHoteMax = 0x7FFFFEFF;

/// One pointer: null when empty, else the first element of a block of the host's allocator. Copies share the block, and
/// a shared block is never written. The operations named `n...` answer 0, 108 for a size out of range or the
/// allocator's code, and change nothing when they fail; those without an answer throw `std::bad_alloc` instead. An
/// argument may lie in the block that it changes.
template <class T>
class TBlocHote {
public:
    using value_type = T;

    TBlocHote() = default;
    TBlocHote(const TBlocHote& autre) noexcept : m_p(autre.m_p) {
        if (m_p) References().fetch_add(1, std::memory_order_relaxed);
    }
    TBlocHote(TBlocHote&& autre) noexcept : m_p(std::exchange(autre.m_p, nullptr)) {}
    TBlocHote& operator=(TBlocHote autre) noexcept {
        std::swap(m_p, autre.m_p);
        return *this;
    }
    ~TBlocHote() {
        if (m_p) Libere();
    }

    /// Never null, and always followed by a zero.
    const T* data() const { return m_p ? m_p : &kZero; }
    size_t size() const { return m_p ? Entete().longueur / sizeof(T) : 0; }
    bool empty() const { return size() == 0; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T operator[](size_t position) const { return data()[position]; }

    /// The size, as the signed number in which positions are counted.
    int32_t nLongueur() const { return static_cast<int32_t>(size()); }
    size_t nCapacite() const { return m_p ? Entete().capacite / sizeof(T) : 0; }
    bool bEstPartage() const { return m_p && References().load(std::memory_order_acquire) > 1; }

    /// The marker flag says that the last element is the marker that sorts after everything (U+FFFF, or the byte 0xFF).
    bool bEstMarque() const { return m_p && (Entete().drapeaux & kDrapeauMarqueur); }
    void SetMarque(bool bMarque);

    /// The elements, to be written in place; the block is made private first.
    std::span<T> EnEcriture();

    /// Drops this variable's reference.
    void Libere() noexcept;
    /// Makes the block private and able to hold `n` elements, and keeps at most that many.
    int32_t nReserve(size_t n);
    /// Replaces the block by a new one with room for `n` elements, which begins as `debut`. Nothing for 0.
    int32_t nAlloue(size_t n, std::span<const T> debut = {});
    /// Cuts a longer content to `n` elements, or extends a shorter one with `remplissage`.
    int32_t nSetLongueurRemplie(size_t n, T remplissage);
    /// Cuts to `n` elements; 0 releases the block.
    void Tronque(size_t n);
    /// Removes at most `n` elements at a position.
    void Supprime(size_t position, size_t n);

protected:
    /// Throws when `code` is a failure.
    static void Exige(int32_t code);

    /// Puts `source` in the place of at most `n` elements at a position. An empty result releases the block, and a
    /// change at the end clears the marker flag.
    int32_t nRemplace(size_t position, size_t n, std::span<const T> source);

    int32_t nAjouteElements(std::span<const T> source) {
        if (source.empty()) return resultat_valeur::kOk;
        const size_t longueur = size();
        if (source.size() > nCapacite() - longueur || bEstPartage()) return nRemplace(longueur, 0, source);
        if (source.size() == 1) {
            m_p[longueur] = source.front();
        } else {
            std::memcpy(m_p + longueur, source.data(), source.size_bytes());
        }
        Termine(longueur + source.size());
        Entete().drapeaux &= ~kDrapeauMarqueur;
        return resultat_valeur::kOk;
    }

private:
    static constexpr uint32_t kDrapeauMarqueur = 1;
    static constexpr size_t kElementsMax = kOctetsHoteMax / sizeof(T);
    static constexpr T kZero{};

    STEnteteChaine& Entete() const { return reinterpret_cast<STEnteteChaine*>(m_p)[-1]; }
    std::atomic_ref<uint32_t> References() const { return std::atomic_ref(Entete().references); }

    void Termine(size_t longueur) {
        Entete().longueur = static_cast<uint32_t>(longueur * sizeof(T));
        std::memset(m_p + longueur, 0, sizeof(char16_t));
    }
    size_t nCapacitePour(size_t longueur) const;
    bool bContient(const T* element) const;

    T* m_p = nullptr;
};

extern template class TBlocHote<char16_t>;
extern template class TBlocHote<char>;
extern template class TBlocHote<uint8_t>;

/// Three-way comparison of unsigned bytes; when one begins the other, the shorter comes first. Answers -1, 0 or 1.
int32_t nCompareOctets(std::span<const std::byte> a, std::span<const std::byte> b);

}  // namespace zo
