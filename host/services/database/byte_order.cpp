// host/services/database/byte_order.cpp: a radix sort of texts on eight of their bytes, ties compared whole.
#include "host/services/database/byte_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace zo::host {

// Sorts small pairs of key and index, and moves the texts themselves only once, at the end. A
// first pass finds the prefix that all share, a second builds the keys and notes which bits vary,
// then counting passes run from the lowest byte to the highest. Runs of equal keys are sorted
// last.
void sortByBytes(std::vector<HeldText>& texts, std::string_view bytes) {
    if (texts.size() < 2) return;
    const auto textOf = [&](const HeldText& held) { return bytes.substr(held.start, held.size); };
    const std::string_view first = textOf(texts.front());
    size_t shared = first.size();
    for (const HeldText& held : texts) {
        const std::string_view text = textOf(held);
        const size_t most = std::min(shared, text.size());
        // With "apple", "apply" and "ape", `shared` goes from 5 to 4 to 2.
        for (shared = 0; shared < most && text[shared] == first[shared];) ++shared;
    }
    struct Keyed {
        uint64_t key;
        uint32_t text;
    };
    std::vector<Keyed> keyed(texts.size());
    uint64_t some = 0, every = ~uint64_t{0};
    for (uint32_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = textOf(texts[i]).substr(shared);
        // The first byte highest, zeros past the end.
        uint64_t key = 0;
        if (text.size() >= sizeof key) {
            std::memcpy(&key, text.data(), sizeof key);
            // The first byte must weigh most for numbers to compare as the texts do.
            if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
        } else {
            // "ab" gives 0x6162000000000000.
            for (size_t at = 0; at < text.size(); ++at)
                key |= uint64_t{static_cast<uint8_t>(text[at])} << (8 * (sizeof key - 1 - at));
        }
        keyed[i] = {key, i};
        some |= key;
        every &= key;
    }
    std::vector<Keyed> sorted(texts.size());
    for (int shift = 0; shift < 64; shift += 8) {
        // A byte that is the same in every key would leave the order as it is.
        if (((some ^ every) >> shift & 0xFF) == 0) continue;
        std::array<uint32_t, 256> count{};
        for (const Keyed& k : keyed) ++count[k.key >> shift & 0xFF];
        uint32_t sum = 0;
        // Counts become starting places: 2, 0, 3 turn into 0, 2, 2.
        for (uint32_t& n : count) sum += std::exchange(n, sum);
        // Going forward keeps pairs with equal bytes in the order of the earlier passes, on which
        // the result depends.
        for (const Keyed& k : keyed) sorted[count[k.key >> shift & 0xFF]++] = k;
        keyed.swap(sorted);
    }
    for (size_t i = 1; i < keyed.size(); ++i) {
        if (keyed[i].key != keyed[i - 1].key) continue;
        const size_t start = i - 1;
        while (i < keyed.size() && keyed[i].key == keyed[start].key) ++i;
        // Zero padding also makes "a" tie with "a" followed by a NUL; comparing whole puts the
        // shorter first.
        std::sort(keyed.begin() + start, keyed.begin() + i,
                  [&](const Keyed& a, const Keyed& b) { return textOf(texts[a.text]) < textOf(texts[b.text]); });
    }
    std::vector<HeldText> ordered(texts.size());
    for (size_t i = 0; i < keyed.size(); ++i) ordered[i] = texts[keyed[i].text];
    texts.swap(ordered);
}

}  // namespace zo::host
