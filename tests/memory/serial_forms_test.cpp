// tests/memory/serial_forms_test.cpp: a document that the host saves to or restores from its serial form when memory
// runs out answers false with the module's error, throws nothing into the host, and keeps its content.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "abi/vm_host.h"
#include "document/objects/document_vm.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// The host's side of a binary serial form: the bytes that the object gives, or those that it is to read. Its room is
/// made ahead, as the host's own.
class BinaryForm final : public IContexteSerialisation {
public:
    BinaryForm() { bytes_.reserve(1 << 20); }

    uint32_t nGetGenre() const override { return kGenreBinaire; }
    void PrendOctets(std::span<const uint8_t> bytes) override { bytes_.assign(bytes.begin(), bytes.end()); }
    std::span<const uint8_t> GetOctets() const override { return bytes_; }
    IVMHote* piGetFournisseurFichiers() const override { return nullptr; }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

/// Runs `work` with ever more allocations allowed, until one run needs no more. No run throws; a run that fails has
/// the module's error and leaves `seen` as `before` or as `after`, never between.
void expectErrorsNotExceptions(const std::function<void()>& fresh, const std::function<bool(CXError&)>& work,
                               const std::function<std::string()>& seen, const std::string& before,
                               const std::string& after) {
    for (size_t allowed = 0;; ++allowed) {
        SCOPED_TRACE(testing::Message() << "with " << allowed << " allocations");
        fresh();
        CXError error;
        bool done = false, threw = false, felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                done = work(error);
            } catch (...) {
                threw = true;
            }
            felt = shortage.felt();
        }
        ASSERT_FALSE(threw) << "an exception reached the host";
        if (done) {
            EXPECT_EQ(seen(), after);
        } else {
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
            const std::string now = seen();
            EXPECT_TRUE(now == before || now == after) << now;
        }
        if (!felt) {
            EXPECT_TRUE(done);
            EXPECT_GT(allowed, 0u) << "no allocation of the work was refused";
            return;
        }
    }
}

TEST(SerialForms, ADocumentSavesOrRestoresWholeOrSaysThatMemoryRanOut) {
    const Document written("<p>{kept in the serial form}</p>");
    const auto source = Cree<CDocumentVM>(Ref<CDocument>(written.get()));
    // The host's own buffers have their room before the call, so that only the module's allocations are refused.
    BinaryForm saved;
    expectErrorsNotExceptions([&] { saved.clear(); },
                              [&](CXError& error) { return source->vbEcritDansFlux(saved, error); },
                              [&] { return std::to_string(saved.bytes().size() > 100); }, "0", "1");

    // A restore loads the document, which empties it first: one that fails leaves it without content, which is
    // where this one starts.
    Ref<CDocumentVM> restored;
    expectErrorsNotExceptions([&] { restored = Cree<CDocumentVM>(); },
                              [&](CXError& error) { return restored->vbLitDepuisFlux(saved, error); },
                              [&] { return textOf(restored->Document()); }, "", "kept in the serial form\n");
}

}  // namespace
}  // namespace zo::test
