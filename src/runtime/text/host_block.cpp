// runtime/text/host_block.cpp: the counted, copy-on-write block behind the host's strings and buffers.
#include "runtime/text/host_block.h"

#include <algorithm>
#include <functional>
#include <new>

#include "runtime/host_services.h"

namespace zo {

using namespace resultat_valeur;

// Changes the content of a counted block without disturbing the other variables that share it.
// Edits go through nRemplace or nSetLongueurRemplie, which have nReserve or nAlloue provide a
// private block of the right size and then let Termine record the length and write the terminator.
// The length, capacity, flags and reference count sit in a header just before the first element,
// so m_p must be read again after any step that may replace the block. Operations that answer a
// code report failure to the caller; the others pass that code to Exige, which throws.
template <class T>
void TBlocHote<T>::Exige(int32_t code) {
    if (code != kOk) throw std::bad_alloc();
}

template <class T>
void TBlocHote<T>::Libere() noexcept {
    // The holder that brings the count from 1 to 0 frees the block. The acquire-release order
    // makes what other threads did with the block before dropping it visible ahead of the release.
    if (m_p && References().fetch_sub(1, std::memory_order_acq_rel) == 1) ServicesHote().allocateur->vLibere(m_p);
    m_p = nullptr;
}

template <class T>
void TBlocHote<T>::SetMarque(bool bMarque) {
    // Leaving early spares a shared block a copy when the flag would not change. Past this test
    // the flag is known to differ, so toggling it sets the wanted state.
    if (empty() || bMarque == bEstMarque()) return;
    Exige(nReserve(size()));
    Entete().drapeaux ^= kDrapeauMarqueur;
}

template <class T>
std::span<T> TBlocHote<T>::EnEcriture() {
    Exige(nReserve(size()));
    // The span is valid until the next change of this variable. A copy taken meanwhile shares the
    // block, so writing through the span afterwards would change that copy too.
    return {m_p, size()};
}

template <class T>
int32_t TBlocHote<T>::nAlloue(size_t n, std::span<const T> debut) {
    if (n == 0) return kOk;
    if (n > kElementsMax) return kHorsLimites;
    void* bloc = nullptr;
    if (const int32_t code = ServicesHote().allocateur->vnAlloue(&bloc, n * sizeof(T), 0)) return code;
    // The new block is filled before it replaces the old one, so `debut` may lie in the old block,
    // and a failed allocation changes nothing.
    TBlocHote nouveau;
    nouveau.m_p = static_cast<T*>(bloc);
    const size_t longueur = std::min(n, debut.size());
    std::copy_n(debut.data(), longueur, nouveau.m_p);
    nouveau.Termine(longueur);
    *this = std::move(nouveau);
    return kOk;
}

template <class T>
int32_t TBlocHote<T>::nReserve(size_t n) {
    if (n > kElementsMax) return kHorsLimites;
    if (n == 0) {
        Libere();
    } else if (!m_p || bEstPartage()) {
        // What is cut off takes the marker with it.
        const uint32_t drapeaux = m_p ? Entete().drapeaux & (n < size() ? ~kDrapeauMarqueur : ~0u) : 0;
        // The flags were read beforehand, since after this call the header belongs to the new
        // block.
        if (const int32_t code = nAlloue(n, {data(), size()})) return code;
        Entete().drapeaux = drapeaux;
    } else if (n > nCapacite()) {
        void* bloc = m_p;
        if (const int32_t code = ServicesHote().allocateur->vnRealloue(&bloc, n * sizeof(T), 0)) return code;
        // The block may have moved. The member is updated only on success, so a failure leaves the
        // old pointer in place.
        m_p = static_cast<T*>(bloc);
    } else if (n < size()) {
        Termine(n);
        Entete().drapeaux &= ~kDrapeauMarqueur;
    }
    return kOk;
}

/// Growth doubles the room, so that repeated appends take linear time.
template <class T>
size_t TBlocHote<T>::nCapacitePour(size_t longueur) const {
    // The answer is never below the current size, because nReserve would then cut the tail before
    // nRemplace has moved it. Going from 10 elements to 8 still asks for 10.
    if (longueur <= size() || longueur <= nCapacite()) return std::max(longueur, size());
    return std::max(longueur, std::min(2 * size(), kElementsMax));
}

template <class T>
bool TBlocHote<T>::bContient(const T* element) const {
    // std::less orders pointers into unrelated blocks too, which the plain operators do not
    // guarantee.
    return m_p && !std::less<>()(element, begin()) && std::less<>()(element, end());
}

template <class T>
int32_t TBlocHote<T>::nRemplace(size_t position, size_t n, std::span<const T> source) {
    const size_t ancienne = size();
    position = std::min(position, ancienne);
    n = std::min(n, ancienne - position);
    // Written as a subtraction so that adding the sizes cannot overflow.
    if (source.size() > kElementsMax - (ancienne - n)) return kHorsLimites;
    const size_t longueur = ancienne - n + source.size();
    const size_t suite = ancienne - position - n;
    if (longueur == 0) {
        Libere();
        return kOk;
    }
    if (n == 0 && source.empty()) return kOk;

    // A second reference keeps a source that lies in this block where it is.
    const TBlocHote garde = bContient(source.data()) ? *this : TBlocHote();
    // When nothing old survives and the block is absent or shared, a fresh one of the exact size
    // avoids copying elements about to be overwritten.
    const bool bToutRemplace = n == ancienne && (!m_p || bEstPartage());
    if (const int32_t code = bToutRemplace ? nAlloue(longueur) : nReserve(nCapacitePour(longueur))) return code;
    if (suite > 0) {
        // The ranges may overlap. Replacing 2 elements at 1 in "abcdef" by "XYZ" moves "def" from
        // 3 to 4, then gives "aXYZdef". The last element stays last, so the marker flag is kept.
        std::memmove(m_p + position + source.size(), m_p + position + n, suite * sizeof(T));
    } else {
        Entete().drapeaux &= ~kDrapeauMarqueur;
    }
    std::copy(source.begin(), source.end(), m_p + position);
    Termine(longueur);
    return kOk;
}

template <class T>
int32_t TBlocHote<T>::nSetLongueurRemplie(size_t n, T remplissage) {
    const size_t ancienne = size();
    if (n == ancienne) return kOk;
    if (const int32_t code = nReserve(n < ancienne ? n : nCapacitePour(n))) return code;
    // The pointer is null here when the new length is 0, as nReserve has then released the block.
    if (!m_p) return kOk;
    if (n > ancienne) std::fill(m_p + ancienne, m_p + n, remplissage);
    Termine(n);
    Entete().drapeaux &= ~kDrapeauMarqueur;
    return kOk;
}

template <class T>
void TBlocHote<T>::Tronque(size_t n) {
    if (n < size()) Exige(nSetLongueurRemplie(n, T{}));
}

template <class T>
void TBlocHote<T>::Supprime(size_t position, size_t n) {
    Exige(nRemplace(position, n, {}));
}

// The header declares these instantiations extern, so another element type needs a line both there
// and here.
template class TBlocHote<char16_t>;
template class TBlocHote<char>;
template class TBlocHote<uint8_t>;

int32_t nCompareOctets(std::span<const std::byte> a, std::span<const std::byte> b) {
    const size_t commun = std::min(a.size(), b.size());
    // An empty span may have a null pointer, which memcmp does not allow even for a length of 0.
    if (const int ordre = commun ? std::memcmp(a.data(), b.data(), commun) : 0) return ordre < 0 ? -1 : 1;
    return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace zo
