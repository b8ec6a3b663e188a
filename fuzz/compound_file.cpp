// fuzz/compound_file.cpp: a password-protected package, which is a compound file, as a DOCX that is opened meets it.
// The first byte chooses between opening the package and reading its streams alone, which costs no key derivation.
#include "officecrypt/compound/compound_file.h"

#include "abi/host_xml.h"
#include "fuzz/support/target.h"
#include "module/components.h"
#include "officecrypt/encrypted_package.h"
#include "runtime/errors/error.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"

namespace zo::fuzz {
namespace {

enum Form : uint8_t { kPackage, kStreams, kFormCount };

constexpr std::u16string_view kPassword = u"fuzz";

/// Those of a protected package.
constexpr std::u16string_view kPaths[] = {u"\006DataSpaces\\Version",
                                          u"\006DataSpaces\\DataSpaceMap",
                                          u"\006DataSpaces\\DataSpaceInfo\\StrongEncryptionDataSpace",
                                          u"\006DataSpaces\\TransformInfo\\StrongEncryptionTransform\\\006Primary",
                                          u"EncryptionInfo",
                                          u"EncryptedPackage"};

}  // namespace

std::vector<Bytes> seeds() {
    CFluxAdaptateur plain, target;
    plain.bOuvreSur(EnOctets("PK\3\4 a package that is not opened here"));
    target.bCree();
    CXError error;
    require(EcritPaquetChiffre(plain, kPassword, target, piComposant<IGestionnaireXML>().get(), error),
            "the seed is written");
    const Input file = target.GetOctets();
    return {withChoice(kPackage, file), withChoice(kStreams, file)};
}

void run(Input input) {
    const uint8_t form = takeChoice(input) % kFormCount;
    CFluxAdaptateur source;
    source.bOuvreSur(input);
    if (form == kPackage) {
        CXBuffer plain;
        CXError error;
        OuvrePaquetChiffre(source, kPassword, plain, piComposant<IGestionnaireXML>().get(), error);
        return;
    }
    CFichierComposite file;
    if (!file.bCharge(source)) return;
    for (const auto path : kPaths) {
        if (const auto stream = file.pclOuvreFlux(path)) stream->LitExactement(stream->vnGetTaille());
    }
}

}  // namespace zo::fuzz
