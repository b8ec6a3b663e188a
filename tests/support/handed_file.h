// tests/support/handed_file.h: a file that the host hands over, its bytes held in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "abi/host_files.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"

namespace zo::test {

/// Opens on its bytes under any name the stream asks for, and reads them as a file would. It keeps how it was last
/// asked to open.
struct HandedFile : CObjetRefCompte<IFichierFourni> {
    struct Asked {
        EAcces access;
        EPartage share;
        EDisposition disposition;
        uint32_t flags;
        bool operator==(const Asked&) const = default;
    };

    CFluxAdaptateur content;
    const std::string bytes;
    std::optional<Asked> asked;

    explicit HandedFile(std::string text) : bytes(std::move(text)) {}

    bool vbOuvre(CXError&, std::u16string_view name, EAcces access, EPartage share, EDisposition disposition,
                 uint32_t flags) override {
        asked = Asked{access, share, disposition, flags};
        return content.bOuvreSur(EnOctets(bytes), name);
    }
    bool vbFerme(CXError&) override { return content.Ferme(); }
    bool vbLit(CXError&, std::span<uint8_t> buffer, size_t* read) override { return content.bLit(buffer, read); }
    bool vbPositionne(CXError&, int64_t offset, EOrigine origin) override {
        return content.bPositionne(offset, origin);
    }
    int64_t vnGetTaille(CXError&) override { return content.nGetTaille(); }
    int64_t vnGetPosition(CXError&) override { return content.nGetPosition(); }
    std::u16string_view vsGetNom() const override { return content.sGetChemin(); }
    bool vbEstOuvert() const override { return content.bEstOuvert(); }
};

}  // namespace zo::test
