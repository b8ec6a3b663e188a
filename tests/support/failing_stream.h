// tests/support/failing_stream.h: a stream in memory that breaks down when a test says so.
#pragma once

#include <limits>
#include <vector>

#include "platform/last_error.h"
#include "runtime/files/file_errors.h"
#include "runtime/streams/stream_adaptor.h"

namespace zo::test {

/// Open for reading and writing, at the start of `content`. It fails as a file stream does, error included.
class FailingStream : public CFluxAdaptateur {
public:
    explicit FailingStream(Octets content = {}) {
        bCree(u"failing");
        CFluxAdaptateur::bEcrit(content);
        bPositionne(0);
    }

    /// How many more bytes may move before a write, or a read, fails.
    size_t writable = std::numeric_limits<size_t>::max();
    size_t readable = std::numeric_limits<size_t>::max();
    bool closeFails = false;

    bool bEcrit(Octets bytes, size_t* written = nullptr) override {
        if (bytes.size() > writable) return fail(kErreurDisquePlein, EMessage::FichierNonEcrit, written);
        writable -= bytes.size();
        return CFluxAdaptateur::bEcrit(bytes, written);
    }

    bool bLit(std::span<uint8_t> buffer, size_t* read = nullptr) override {
        const size_t n = std::min(buffer.size(), static_cast<size_t>(nGetTaille() - nGetPosition()));
        if (n > readable) return fail(kErreurGenerale, EMessage::FichierNonLu, read);
        readable -= n;
        return CFluxAdaptateur::bLit(buffer, read);
    }

    bool Ferme() override {
        return closeFails ? fail(kErreurDisquePlein, EMessage::FichierNonEcrit, nullptr) : CFluxAdaptateur::Ferme();
    }

private:
    bool fail(uint32_t systemError, EMessage message, size_t* count) {
        if (count) *count = 0;
        SignaleErreurFichier(GetErreur(), systemError, message, sGetNomAffiche());
        return false;
    }
};

}  // namespace zo::test
