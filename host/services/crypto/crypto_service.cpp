// host/services/crypto/crypto_service.cpp: each context wraps its EVP counterpart.
#include "host/services/crypto/crypto_service.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

template <auto free>
struct Deleter {
    void operator()(auto* object) const { free(object); }
};
template <class T, auto free>
using Owned = std::unique_ptr<T, Deleter<free>>;

/// A failure that came of OpenSSL's memory is a shortage, which the library must not take for a wrong key, an algorithm
/// that the host lacks or damage: it is thrown as one here, and told as one by the operation that it ends (`guarded`,
/// `RattrapeDansErreur`). Any other answers false. The calls that may allocate clear the errors of others first.
bool succeeded(bool ok) {
    if (ok) return true;
    bool shortage = false;
    for (unsigned long error; (error = ERR_get_error()) != 0;)
        shortage = shortage || ERR_GET_REASON(error) == ERR_R_MALLOC_FAILURE;
    if (shortage) throw std::bad_alloc();
    return false;
}

/// An object that OpenSSL made; none is one that it found no memory for.
template <class T>
T* made(T* object) {
    if (!object) throw std::bad_alloc();
    return object;
}

/// Runs an operation of a context: a shortage thrown within answers false or none, and is noted in `shortage`, which
/// the library reads; no exception reaches it.
template <class Work>
auto guarded(bool& shortage, Work work) noexcept -> decltype(work()) {
    shortage = false;
    try {
        return work();
    } catch (const std::bad_alloc&) {
        shortage = true;
    } catch (...) {
    }
    return {};
}

/// A context, or none when memory runs out as it is made.
template <class Context, class... Arguments>
Ref<Context> madeOrNone(Arguments&&... arguments) noexcept {
    return RattrapeDansErreur(nullptr, [&] { return Cree<Context>(std::forward<Arguments>(arguments)...); });
}

const EVP_MD* native(const STHachageHote& digest) {
    return reinterpret_cast<const EVP_MD*>(&digest);
}

const char* digestName(EAlgoHachage algorithm) {
    switch (algorithm) {
        case EAlgoHachage::SHA1: return "SHA1";
        case EAlgoHachage::SHA256: return "SHA256";
        case EAlgoHachage::SHA384: return "SHA384";
        case EAlgoHachage::SHA512: return "SHA512";
        case EAlgoHachage::MD5: return "MD5";
        case EAlgoHachage::MD4: return "MD4";
        case EAlgoHachage::RIPEMD160: return "RIPEMD160";
        case EAlgoHachage::Whirlpool: return "WHIRLPOOL";
    }
    return "";
}

const char* cipherName(EAlgoChiffrement algorithm) {
    switch (algorithm) {
        case EAlgoChiffrement::AES128: return "AES-128";
        case EAlgoChiffrement::AES192: return "AES-192";
        case EAlgoChiffrement::AES256: return "AES-256";
        case EAlgoChiffrement::TripleDES: return "DES-EDE3";
        default: return "";
    }
}

const char* chainingName(EModeChainage chaining) {
    switch (chaining) {
        case EModeChainage::ECB: return "ECB";
        case EModeChainage::CBC: return "CBC";
        case EModeChainage::CFB: return "CFB8";  // Encrypted packages feed back eight bits at a time.
        default: return "";
    }
}

class DigestContext final : public CObjetRefCompte<IContexteHachage> {
public:
    bool vbInit(const STHachageHote& digest) override {
        return guarded(shortage_, [&] {
            ERR_clear_error();
            return succeeded(EVP_DigestInit_ex2(context_.get(), native(digest), nullptr) == 1);
        });
    }
    bool vbAjoute(std::span<const uint8_t> bytes) override {
        shortage_ = false;
        return EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1;
    }
    bool vbTermine(std::span<uint8_t> out) override {
        shortage_ = false;
        return EVP_DigestFinal_ex(context_.get(), out.data(), nullptr) == 1;
    }
    bool vbAManqueDeMemoire() const override { return shortage_; }

private:
    Owned<EVP_MD_CTX, EVP_MD_CTX_free> context_{made(EVP_MD_CTX_new())};
    bool shortage_ = false;
};

class HmacContext final : public CObjetRefCompte<IContexteHMAC> {
public:
    /// Without `hmac`, which the host lacks, the context initialises nothing.
    explicit HmacContext(EVP_MAC* hmac) {
        if (hmac) context_.reset(made(EVP_MAC_CTX_new(hmac)));
    }

    bool vbInit(std::span<const uint8_t> key, const STHachageHote& digest) override {
        return guarded(shortage_, [&] {
            std::string name = EVP_MD_get0_name(native(digest));
            const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, name.data(), 0),
                                             OSSL_PARAM_construct_end()};
            ERR_clear_error();
            return context_ && succeeded(EVP_MAC_init(context_.get(), key.data(), key.size(), parameters) == 1);
        });
    }
    bool vbAjoute(std::span<const uint8_t> bytes) override {
        shortage_ = false;
        return EVP_MAC_update(context_.get(), bytes.data(), bytes.size()) == 1;
    }
    bool vbTermine(std::span<uint8_t> out) override {
        shortage_ = false;
        size_t written = 0;
        return EVP_MAC_final(context_.get(), out.data(), &written, out.size()) == 1;
    }
    bool vbAManqueDeMemoire() const override { return shortage_; }

private:
    Owned<EVP_MAC_CTX, EVP_MAC_CTX_free> context_;
    bool shortage_ = false;
};

class CipherContext final : public CObjetRefCompte<IContexteChiffrement> {
public:
    bool vbInit(const STChiffreHote& cipher, ESensChiffrement direction) override {
        return guarded(shortage_, [&] {
            ERR_clear_error();
            return succeeded(EVP_CipherInit_ex2(context_.get(), reinterpret_cast<const EVP_CIPHER*>(&cipher), nullptr,
                                                nullptr, direction == ESensChiffrement::Chiffre, nullptr) == 1);
        });
    }
    void vSetRemplissage(bool pad) override { EVP_CIPHER_CTX_set_padding(context_.get(), pad); }
    size_t vnTailleCle() const override { return EVP_CIPHER_CTX_get_key_length(context_.get()); }
    size_t vnTailleVI() const override { return EVP_CIPHER_CTX_get_iv_length(context_.get()); }
    size_t vnTailleBloc() const override { return EVP_CIPHER_CTX_get_block_size(context_.get()); }

    bool vbSetCle(std::span<const uint8_t> key, std::span<const uint8_t> iv) override {
        constexpr int kSameDirection = -1;
        return guarded(shortage_, [&] {
            ERR_clear_error();
            return succeeded(
                EVP_CipherInit_ex2(context_.get(), nullptr, key.data(), iv.data(), kSameDirection, nullptr) == 1);
        });
    }
    std::optional<size_t> vnAjoute(std::span<const uint8_t> in, std::span<uint8_t> out) override {
        shortage_ = false;
        int written = 0;
        if (in.size() > INT_MAX ||
            EVP_CipherUpdate(context_.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
            return std::nullopt;
        return written;
    }
    std::optional<size_t> vnTermine(std::span<uint8_t> out) override {
        shortage_ = false;
        int written = 0;
        if (EVP_CipherFinal_ex(context_.get(), out.data(), &written) != 1) return std::nullopt;
        return written;
    }
    bool vbAManqueDeMemoire() const override { return shortage_; }

private:
    Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context_{made(EVP_CIPHER_CTX_new())};
    bool shortage_ = false;
};

/// A library context of our own, with its providers. MD4 and Whirlpool need the legacy provider; a context of our own
/// keeps it from the rest of the process.
struct Library {
    using Provider = Owned<OSSL_PROVIDER, OSSL_PROVIDER_unload>;
    // Without a context of its own, the service would fetch from the process's.
    Owned<OSSL_LIB_CTX, OSSL_LIB_CTX_free> context{made(OSSL_LIB_CTX_new())};
    // A provider that fails to load is held as none and never used: what only it gives is not found in this context,
    // and a fetch then tries a new one. (When memory runs out as the legacy provider starts, OpenSSL may crash in
    // freeing the child context that the provider was making; nothing on this side reaches that.)
    Provider standard{OSSL_PROVIDER_load(context.get(), "default")};
    Provider legacy{OSSL_PROVIDER_load(context.get(), "legacy")};
};

class CryptoService final : public CObjetRefCompte<IServiceCrypto> {
public:
    CryptoService() { libraries_.push_back(std::make_unique<Library>()); }

    const STHachageHote* vpHachage(EAlgoHachage algorithm, CXError* error) override {
        return RattrapeDansErreur(error, [&] {
            return reinterpret_cast<const STHachageHote*>(fetched(digests_, digestName(algorithm), EVP_MD_fetch));
        });
    }
    const STChiffreHote* vpChiffre(EAlgoChiffrement algorithm, EModeChainage chaining, CXError* error) override {
        return RattrapeDansErreur(error, [&] {
            const std::string name = std::string(cipherName(algorithm)) + '-' + chainingName(chaining);
            return reinterpret_cast<const STChiffreHote*>(fetched(ciphers_, name, EVP_CIPHER_fetch));
        });
    }
    size_t vnTailleHachage(const STHachageHote& digest) override { return EVP_MD_get_size(native(digest)); }

    Ref<IContexteHachage> vpiCreeContexteHachage() override { return madeOrNone<DigestContext>(); }
    Ref<IContexteHMAC> vpiCreeContexteHMAC() override {
        return RattrapeDansErreur(nullptr,
                                  [&] { return madeOrNone<HmacContext>(fetched(macs_, "HMAC", EVP_MAC_fetch)); });
    }
    Ref<IContexteChiffrement> vpiCreeContexteChiffrement() override { return madeOrNone<CipherContext>(); }

    bool vbRemplitAleatoire(std::span<uint8_t> out, CXError* error) override {
        return RattrapeDansErreur(error, [&] {
            ERR_clear_error();
            if (RAND_priv_bytes_ex(library(), out.data(), out.size(), 0) == 1) return true;
            // A context whose generators found no memory to start never starts them again: as for a fetch, a new
            // context tells whether the host has no random bytes to give, and takes the place of the old one if it has.
            auto fresh = std::make_unique<Library>();
            ERR_clear_error();
            if (!succeeded(RAND_priv_bytes_ex(fresh->context.get(), out.data(), out.size(), 0) == 1)) return false;
            const std::lock_guard lock(mutex_);
            libraries_.push_back(std::move(fresh));
            return true;
        });
    }

private:
    OSSL_LIB_CTX* library() {
        const std::lock_guard lock(mutex_);
        return libraries_.back()->context.get();
    }

    /// Fetching an algorithm costs more than running it over a segment, so each is fetched once.
    template <class Cache, class Fetch>
    typename Cache::mapped_type::pointer fetched(Cache& cache, const std::string& name, Fetch fetch) {
        const std::lock_guard lock(mutex_);
        auto& algorithm = cache[name];
        if (algorithm) return algorithm.get();
        algorithm.reset(fetch(libraries_.back()->context.get(), name.c_str(), nullptr));
        if (algorithm) return algorithm.get();
        // A context keeps that it asked its providers for a kind of algorithm even when it found no memory to keep
        // their answers, and never finds those again. A new context tells whether the algorithm is missing, and takes
        // the place of the old one if it is not; the old one stays, for what was fetched from it.
        libraries_.reserve(libraries_.size() + 1);
        auto fresh = std::make_unique<Library>();
        algorithm.reset(fetch(fresh->context.get(), name.c_str(), nullptr));
        if (algorithm) libraries_.push_back(std::move(fresh));
        return algorithm.get();
    }

    std::mutex mutex_;
    /// The one that the service fetches from last; each of the others holds algorithms fetched before.
    std::vector<std::unique_ptr<Library>> libraries_;
    std::map<std::string, Owned<EVP_MD, EVP_MD_free>> digests_;
    std::map<std::string, Owned<EVP_CIPHER, EVP_CIPHER_free>> ciphers_;
    std::map<std::string, Owned<EVP_MAC, EVP_MAC_free>> macs_;
};

}  // namespace

Ref<IServiceCrypto> makeCryptoService() {
    return Cree<CryptoService>();
}

}  // namespace zo::host
