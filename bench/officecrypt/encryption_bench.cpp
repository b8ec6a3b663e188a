// bench/officecrypt/encryption_bench.cpp: what the package's format costs on top of its cipher and its HMAC.
#include <stdexcept>

#include "abi/host_xml.h"
#include "bench/support/bench.h"
#include "module/components.h"
#include "officecrypt/encrypted_package.h"
#include "officecrypt/encryption/crypto_operations.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/host_string.h"

namespace zo::bench {
namespace {

void thereAndBack(const Octets& plain) {
    const auto xml = piComposant<IGestionnaireXML>();
    CFluxAdaptateur source, file;
    source.bOuvreSur(plain);
    file.bCree();
    CXBuffer decrypted;
    CXError error;
    if (!EcritPaquetChiffre(source, u"password", file, xml.get(), error) ||
        OuvrePaquetChiffre(file, u"password", decrypted, xml.get(), error) != EResultatPaquet::Succes)
        throw std::runtime_error("the package did not come back");
}

/// One call each: the host's contexts add nothing to OpenSSL here. Like the package, it writes the encrypted and the
/// decrypted bytes to new memory, whose first use can cost more than the cipher does.
void primitivesAlone(const Octets& plain) {
    const auto crypto = piComposant<IServiceCrypto>();
    const Octets key(32), iv(16);
    Octets mac(64), encrypted(plain.size()), decrypted(plain.size());
    for (const auto direction : {ESensChiffrement::Chiffre, ESensChiffrement::Dechiffre}) {
        const auto aes = crypto->vpiCreeContexteChiffrement();
        aes->vbInit(*crypto->vpChiffre(EAlgoChiffrement::AES256, EModeChainage::CBC, nullptr), direction);
        aes->vSetRemplissage(false);
        aes->vbSetCle(key, iv);
        const bool encrypts = direction == ESensChiffrement::Chiffre;
        aes->vnAjoute(encrypts ? plain : encrypted, encrypts ? encrypted : decrypted);
        const auto hmac = crypto->vpiCreeContexteHMAC();
        hmac->vbInit(key, *crypto->vpHachage(EAlgoHachage::SHA512, nullptr));
        hmac->vbAjoute(encrypted);
        hmac->vbTermine(mac);
    }
}

const Benchmark kPackage("encrypt and decrypt 100 MB, against OpenSSL's AES and HMAC alone", 4.0, [] {
    const Octets bytes(100'000'000, 7);
    return Times{seconds([&] { thereAndBack(bytes); }), seconds([&] { primitivesAlone(bytes); })};
});

}  // namespace
}  // namespace zo::bench
