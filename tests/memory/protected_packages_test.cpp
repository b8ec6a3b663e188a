// tests/memory/protected_packages_test.cpp: a protected package that memory runs out for, written or opened, leaves
// nothing behind, hands out no half of its bytes and takes the shortage for no damage.
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "abi/host_xml.h"
#include "module/components.h"
#include "officecrypt/encrypted_package.h"
#include "ooxml/package/package.h"
#include "runtime/errors/error.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/memory/heap.h"
#include "tests/officecrypt/standard_fixture.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

constexpr std::u16string_view kPassword = u"mot de passe";

/// Opens `file` with each allocation refused in turn: the output holds the whole package or stays empty, and a run
/// that fails leaves nothing behind.
void expectOpenedWholeOrNotAtAll(const CXBuffer& file, std::u16string_view password, size_t plainSize) {
    const auto xml = piComposant<IGestionnaireXML>();
    std::optional<CXError> error;
    size_t held = 0;
    CXBuffer opened;
    EResultatPaquet result{};
    const size_t opensRefused = failEachAllocationInTurn(
        [&] {
            opened = CXBuffer();
            result = EResultatPaquet::Illisible;
            held = liveAllocations();
            error.emplace();
        },
        [&] {
            CFluxAdaptateur source;
            source.bOuvreSur(file);
            result = OuvrePaquetChiffre(source, password, opened, xml.get(), *error);
        },
        [&](size_t allowed) {
            if (result == EResultatPaquet::Succes) {
                EXPECT_EQ(opened.size(), plainSize) << allowed << " allocations allowed";
            } else {
                EXPECT_EQ(opened.size(), 0u) << allowed << " allocations allowed";
                opened = CXBuffer();
                error.reset();
                EXPECT_EQ(liveAllocations(), held) << allowed << " allocations allowed";
            }
        });
    EXPECT_GT(opensRefused, 0u);
    EXPECT_EQ(result, EResultatPaquet::Succes);

    // One block refused alone, the next ones given: a shortage ends the open as one, and is never answered as a
    // package that is damaged or not encrypted, which the caller would go on to read as a plain one.
    bool answered = false;
    const size_t blocksRefused = failOneAllocationInTurn(
        [&] {
            answered = false;
            error.emplace();
        },
        [&] {
            CFluxAdaptateur source;
            source.bOuvreSur(file);
            result = OuvrePaquetChiffre(source, password, opened, xml.get(), *error);
            answered = true;
        },
        [&](size_t allowed) {
            if (answered) {
                EXPECT_EQ(result, EResultatPaquet::Succes) << allowed << " allocations before the one refused";
            }
            opened = CXBuffer();
            error.reset();
        });
    EXPECT_GT(blocksRefused, 0u);
}

TEST(ProtectedPackages, LeaveNothingBehindWhenMemoryRunsOut) {
    const CXBuffer plain(EnOctets(std::string(6'000, 'z')));
    const auto xml = piComposant<IGestionnaireXML>();

    CXBuffer written;
    std::optional<CXError> error;
    size_t held = 0;
    bool saved = false;
    const auto save = [&] {
        CFluxAdaptateur source, target;
        source.bOuvreSur(plain);
        target.bCree();
        saved = EcritPaquetChiffre(source, kPassword, target, xml.get(), *error);
        if (saved) written = target.GetOctets();
    };
    // The host keeps the algorithms that it has looked up once.
    error.emplace();
    save();
    const size_t savesRefused = failEachAllocationInTurn(
        [&] {
            held = liveAllocations();
            error.emplace();
        },
        save,
        [&](size_t allowed) {
            error.reset();
            if (!saved) {
                EXPECT_EQ(liveAllocations(), held) << allowed << " allocations allowed";
            }
        });
    EXPECT_GT(savesRefused, 0u);
    ASSERT_TRUE(saved);

    expectOpenedWholeOrNotAtAll(written, kPassword, plain.size());
}

// The stream that takes the file refuses a large block, then the block of the size that it needs: the save reports
// the shortage, not a file that could not be written.
TEST(ProtectedPackages, ASaveWhoseFileFindsNoRoomIsAShortage) {
    const CXBuffer plain(EnOctets(std::string(6'000, 'z')));
    const auto xml = piComposant<IGestionnaireXML>();
    size_t refused = 0;
    for (size_t allowed = 0;; ++allowed) {
        CFluxAdaptateur source, target;
        source.bOuvreSur(plain);
        target.bCree();
        CXError error;
        failAllocationsLater(allowed, 2);
        bool saved = true;
        try {
            saved = EcritPaquetChiffre(source, kPassword, target, xml.get(), error);
        } catch (const std::bad_alloc&) {
        }
        // A run that the first refusal ended leaves the second for whatever comes next.
        failAllocationsLater(0, 0);
        if (!oneAllocationFailed()) break;
        ++refused;
        if (!saved) {
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
        }
    }
    EXPECT_GT(refused, 0u);
}

// A package that was decrypted and then finds no room for its stream is not read as a plain one, which it is not.
TEST(ProtectedPackages, OpenedWithTheirPasswordAreWholeOrAShortage) {
    CXError error;
    CXBuffer file;
    {
        const CXBuffer plain = Docx().bytes();
        CFluxAdaptateur source, target;
        source.bOuvreSur(plain);
        target.bCree();
        ASSERT_TRUE(EcritPaquetChiffre(source, kPassword, target, piComposant<IGestionnaireXML>().get(), error));
        file = CXBuffer(target.GetOctets());
    }
    Ref<CPaquetDocx> package;
    bool answered = false, opened = false;
    const size_t refused = failOneAllocationInTurn(
        [&] {
            package = Cree<CPaquetDocx>();
            error = CXError();
            answered = opened = false;
        },
        [&] {
            opened = package->bOuvreTampon(file.Vue(), error, kPassword, nullptr);
            answered = true;
        },
        [&](size_t allowed) {
            if (answered && !opened) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed << " allocations before";
            }
        });
    EXPECT_GT(refused, 0u);
}

TEST(ProtectedPackages, UnderStandardEncryptionOpenWholeOrNotAtAll) {
    const Bytes plain = noise(6'000);
    expectOpenedWholeOrNotAtAll(CXBuffer(compoundFile(standardStreams(plain, 0x660E, 128))), u"pass", plain.size());
}

}  // namespace
}  // namespace zo::test
