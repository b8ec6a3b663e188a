// runtime/errors/message_block.h: the messages of one language, as the build packs them into the library.
//
// A block is a run of records, ended by a length of 0: u16 length of the record, u16 id, u8 flags (bits 0-1 the level,
// bit 6 for UTF-16), u16 length of the packed text, then that text. The first is a marker; the others ascend by id.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/errors/packed_text.h"

namespace zo {

struct STMessageCompacte {
    uint16_t id;
    int32_t niveau;
    STTexteCompacte texte;
};

class CBlocMessages {
public:
    /// Indexes `octets`, which must outlive the block.
    explicit CBlocMessages(std::span<const uint8_t> octets);

    /// Null when there is none.
    const STMessageCompacte* pCherche(uint16_t id) const;

private:
    std::vector<STMessageCompacte> m_messages;
};

}  // namespace zo
