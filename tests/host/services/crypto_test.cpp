// tests/host/services/crypto_test.cpp: contexts of the crypto component that OpenSSL finds no memory for report a
// shortage, which the library must not take for a wrong key, an unsupported algorithm or damage.
#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "host/services/crypto/crypto_service.h"
#include "runtime/errors/error.h"
#include "tests/host/services/system_refusals.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace zo::host {
namespace {

/// OpenSSL's allocations, counted, of which one may be refused.
struct Allocations {
    static inline size_t count = 0;
    static inline size_t refused = SIZE_MAX;  ///< Which one, by its rank in the count.
    static inline bool felt = false;

    /// Whether the one refused was a provider's. A provider tells of no shortage of its own: the call that needed it
    /// fails as if the algorithm could not start, which nothing tells apart from a failure of the algorithm.
    static inline bool byProvider = false;
    static inline std::string where;  ///< The place in OpenSSL of the one refused.

    static inline bool lasting = false;  ///< Whether those after the one refused are refused too.

    static bool refuses(const char* file, int line) {
        const size_t rank = count++;
        if (rank != refused && !(lasting && rank > refused)) return false;
        if (rank != refused) return true;
        felt = true;
        byProvider = file && std::strstr(file, "providers/");
        where = std::string(file ? file : "?") + ':' + std::to_string(line);
        return true;
    }
    static void* allocate(size_t size, const char* file, int line) {
        if (refuses(file, line)) return nullptr;
        [[maybe_unused]] const Unchecked unchecked(file);
        return std::malloc(size);
    }
    static void* reallocate(void* block, size_t size, const char* file, int line) {
        if (refuses(file, line)) return nullptr;
        [[maybe_unused]] const Unchecked unchecked(file);
        return std::realloc(block, size);
    }

    /// While a refusal is armed, the names that OpenSSL maps and its hash tables are left out of the leak check: some
    /// of those it leaks itself when a later allocation of the same fetch or draw is refused, unreachable once the call
    /// fails. All else that it allocates stays checked, so that an object that the component makes and loses on a
    /// shortage still shows.
    struct Unchecked {
#ifdef __SANITIZE_ADDRESS__
        const bool armed;
        explicit Unchecked(const char* file)
            : armed(refused != SIZE_MAX && file &&
                    (std::strstr(file, "core_namemap.c") || std::strstr(file, "lhash/lhash.c"))) {
            if (armed) __lsan_disable();
        }
        ~Unchecked() {
            if (armed) __lsan_enable();
        }
#else
        explicit Unchecked(const char*) {}
#endif
    };
    static void release(void* block, const char*, int) {
        std::free(block);
    }
};

// Set before OpenSSL allocates anything in the program, as it must be.
const bool kCounted = CRYPTO_set_mem_functions(Allocations::allocate, Allocations::reallocate, Allocations::release);

/// What a run throws when the component tells it a shortage, as the library takes it.
struct ShortageTold {};

/// What a context answers, and a failure that it tells was for want of memory thrown as a shortage told.
template <class Answer, class Context>
Answer checked(Answer answer, const Context& context) {
    if (!answer && context.vbAManqueDeMemoire()) throw ShortageTold();
    return answer;
}

/// What the service answers, and a shortage that it tells in `error` thrown.
template <class Answer>
Answer checked(Answer answer, const CXError& error) {
    if (!answer && error.eGetCode() == EErreur::MemoireInsuffisante) throw ShortageTold();
    return answer;
}

/// A context, which the service answers none for only when memory runs out.
template <class Context>
Ref<Context> made(Ref<Context> context) {
    if (!context) throw ShortageTold();
    return context;
}

/// What one run gave with one of OpenSSL's allocations refused.
struct RefusedRun {
    bool worked = false;
    bool shortage = false;  ///< Whether the component told a shortage.
    bool felt = false;      ///< Whether it reached the allocation refused.
};

/// Runs `work` with OpenSSL's allocation of rank `rank` refused, and when `lasting` every one after it too.
RefusedRun refuseOne(size_t rank, bool lasting, const std::function<bool()>& work) {
    Allocations::count = 0;
    Allocations::refused = rank;
    Allocations::lasting = lasting;
    Allocations::felt = false;
    Allocations::byProvider = false;
    RefusedRun run;
    try {
        run.worked = work();
    } catch (const ShortageTold&) {
        run.shortage = true;
    } catch (...) {
        ADD_FAILURE() << "an exception came out of the component";
    }
    Allocations::refused = SIZE_MAX;
    Allocations::lasting = false;
    run.felt = Allocations::felt;
    return run;
}

/// Runs `work` with OpenSSL's first allocation refused, then its second, and so on until none is: each run must give
/// a whole result, as `work` tells, or tell a shortage, unless a provider was refused. Answers how many runs
/// were refused one.
size_t refuseEachInTurn(const std::function<bool()>& work) {
    for (size_t rank = 0;; ++rank) {
        const RefusedRun run = refuseOne(rank, false, work);
        if (!run.felt) {
            EXPECT_TRUE(run.worked) << "with memory to spare";
            return rank;
        }
        if (Allocations::byProvider) continue;
        EXPECT_TRUE(run.worked || run.shortage)
            << "allocation " << rank << " (" << Allocations::where << ") refused reads as a failure of the algorithm";
    }
}

TEST(CryptoShortages, AreShortagesAndNoFailureOfTheAlgorithm) {
    ASSERT_TRUE(kCounted);
    // Without a context of its own, a service would load its providers into the process's.
    Allocations::count = 0;
    Allocations::refused = 0;
    EXPECT_THROW(makeCryptoService(), std::bad_alloc);
    Allocations::refused = SIZE_MAX;

    const Ref<IServiceCrypto> crypto = makeCryptoService();
    const STHachageHote* sha = crypto->vpHachage(EAlgoHachage::SHA256, nullptr);
    const STChiffreHote* aes = crypto->vpChiffre(EAlgoChiffrement::AES128, EModeChainage::CBC, nullptr);
    ASSERT_TRUE(sha && aes);
    const uint8_t key[16] = {1, 2, 3};
    uint8_t out[64];

    const auto digest = [&] {
        const Ref<IContexteHachage> context = made(crypto->vpiCreeContexteHachage());
        return checked(context->vbInit(*sha), *context) && checked(context->vbAjoute(key), *context) &&
               checked(context->vbTermine(std::span(out, crypto->vnTailleHachage(*sha))), *context);
    };
    const auto hmac = [&] {
        const Ref<IContexteHMAC> context = made(crypto->vpiCreeContexteHMAC());
        return checked(context->vbInit(key, *sha), *context) && checked(context->vbAjoute(key), *context) &&
               checked(context->vbTermine(std::span(out, crypto->vnTailleHachage(*sha))), *context);
    };
    const auto cipher = [&] {
        const Ref<IContexteChiffrement> context = made(crypto->vpiCreeContexteChiffrement());
        if (!checked(context->vbInit(*aes, ESensChiffrement::Chiffre), *context)) return false;
        context->vSetRemplissage(false);
        return checked(context->vbSetCle(key, key), *context) &&
               checked(context->vnAjoute(key, out), *context) == sizeof key &&
               checked(context->vnTermine(out), *context);
    };
    for (const auto& [name, work] :
         {std::pair<const char*, std::function<bool()>>{"digest", digest}, {"hmac", hmac}, {"cipher", cipher}}) {
        EXPECT_GT(refuseEachInTurn(work), 0u) << name;
    }
}

// A provider that fails to load, as when memory runs out as it starts, is held as none and never used: the service
// answers what the others give, lacks what only it gives while it cannot load, and finds that in a new context once it
// can.
TEST(CryptoShortages, AProviderThatFailsToLoadIsNeverUsed) {
    const struct {
        const char* provider;
        bool lacksDigests, lacksMd4;
    } cases[] = {{"default", true, false}, {"legacy", false, true}};
    for (const auto& c : cases) {
        Ref<IServiceCrypto> crypto;
        {
            const test::RefusedProvider refused(c.provider);
            crypto = makeCryptoService();
            EXPECT_EQ(crypto->vpHachage(EAlgoHachage::SHA256, nullptr) == nullptr, c.lacksDigests) << c.provider;
            EXPECT_EQ(crypto->vpHachage(EAlgoHachage::MD4, nullptr) == nullptr, c.lacksMd4) << c.provider;
            EXPECT_TRUE(crypto->vpChiffre(EAlgoChiffrement::AES128, EModeChainage::CBC, nullptr) || c.lacksDigests)
                << c.provider;
        }
        EXPECT_TRUE(crypto->vpHachage(EAlgoHachage::SHA256, nullptr) && crypto->vpHachage(EAlgoHachage::MD4, nullptr) &&
                    crypto->vpChiffre(EAlgoChiffrement::AES128, EModeChainage::CBC, nullptr))
            << c.provider;
    }
}

// OpenSSL keeps that it asked its providers for a kind of algorithm even when it ran out of memory to keep their
// answers. A digest, a cipher or the HMAC whose first fetch was refused memory is found once memory is back, by the
// same service.
TEST(CryptoShortages, AnAlgorithmThatMemoryRanOutToFetchIsFoundOnceItIsBack) {
    ASSERT_TRUE(kCounted);
    const auto fetchesAll = [](IServiceCrypto& crypto) {
        const uint8_t key[16] = {1, 2, 3};
        CXError error;
        const STHachageHote* sha = checked(crypto.vpHachage(EAlgoHachage::SHA256, &error), error);
        const Ref<IContexteHMAC> hmac = sha ? made(crypto.vpiCreeContexteHMAC()) : nullptr;
        return sha && checked(crypto.vpHachage(EAlgoHachage::MD4, &error), error) &&
               checked(crypto.vpChiffre(EAlgoChiffrement::AES128, EModeChainage::CBC, &error), error) &&
               checked(hmac->vbInit(key, *sha), *hmac);
    };
    // The thread's queue of errors is made before: refused, OpenSSL would keep none for the tests that follow.
    EXPECT_FALSE(makeCryptoService()->vpChiffre(EAlgoChiffrement::AES128, EModeChainage(-1), nullptr));
    size_t rank = 0;
    for (;; ++rank) {
        const Ref<IServiceCrypto> crypto = makeCryptoService();
        if (!refuseOne(rank, false, [&] { return fetchesAll(*crypto); }).felt) break;
        EXPECT_TRUE(fetchesAll(*crypto)) << "after allocation " << rank << " (" << Allocations::where
                                         << ") was refused";
    }
    EXPECT_GT(rank, 0u);
}

// Random bytes that OpenSSL finds no memory for are a shortage, not a host without any; and once memory is back, the
// same service gives them.
TEST(CryptoShortages, RandomBytesShortOfMemoryAreAShortageAndComeOnceItIsBack) {
    ASSERT_TRUE(kCounted);
    uint8_t bytes[32];
    size_t rank = 0;
    for (;; ++rank) {
        const Ref<IServiceCrypto> crypto = makeCryptoService();
        const RefusedRun run = refuseOne(rank, false, [&] {
            CXError error;
            return checked(crypto->vbRemplitAleatoire(bytes, &error), error);
        });
        if (!run.felt) {
            EXPECT_TRUE(run.worked);
            break;
        }
        if (!Allocations::byProvider) {
            EXPECT_TRUE(run.worked || run.shortage)
                << "allocation " << rank << " (" << Allocations::where << ") refused reads as no random bytes";
        }
        EXPECT_TRUE(crypto->vbRemplitAleatoire(bytes, nullptr))
            << "after allocation " << rank << " (" << Allocations::where << ") was refused";
    }
    EXPECT_GT(rank, 0u);
}

// Memory that stays short as an algorithm is first fetched is a shortage, and no algorithm that the host lacks.
TEST(CryptoShortages, AnAlgorithmThatMemoryStaysShortToFetchIsAShortage) {
    ASSERT_TRUE(kCounted);
    // The thread's queue of errors is made before: refused, OpenSSL would tell no shortage.
    EXPECT_FALSE(makeCryptoService()->vpChiffre(EAlgoChiffrement::AES128, EModeChainage(-1), nullptr));
    const uint8_t key[16] = {1, 2, 3};
    const std::pair<const char*, std::function<bool(IServiceCrypto&)>> works[] = {
        {"a digest",
         [](IServiceCrypto& crypto) {
             CXError error;
             return checked(crypto.vpHachage(EAlgoHachage::SHA256, &error), error) != nullptr;
         }},
        {"the HMAC",
         [&](IServiceCrypto& crypto) {
             CXError error;
             const STHachageHote* sha = checked(crypto.vpHachage(EAlgoHachage::SHA256, &error), error);
             if (!sha) return false;
             const Ref<IContexteHMAC> hmac = made(crypto.vpiCreeContexteHMAC());
             return checked(hmac->vbInit(key, *sha), *hmac);
         }},
    };
    for (const auto& [what, work] : works) {
        // With memory to spare first, which OpenSSL sets itself up for once in the process.
        EXPECT_TRUE(work(*makeCryptoService())) << what;
        size_t rank = 0;
        for (;; ++rank) {
            const Ref<IServiceCrypto> crypto = makeCryptoService();
            const RefusedRun run = refuseOne(rank, true, [&] { return work(*crypto); });
            if (!run.felt) break;
            if (Allocations::byProvider) continue;
            EXPECT_TRUE(run.worked || run.shortage) << "allocation " << rank << " (" << Allocations::where
                                                    << ") refused reads as " << what << " that the host lacks";
        }
        EXPECT_GT(rank, 0u) << what;
    }
}

}  // namespace
}  // namespace zo::host
