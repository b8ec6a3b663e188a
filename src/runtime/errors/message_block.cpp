// runtime/errors/message_block.cpp: the messages of one language, as the build packs them into the library.
#include "runtime/errors/message_block.h"

#include <algorithm>
#include <utility>

#include "runtime/byte_reader.h"

namespace zo {
namespace {

constexpr uint8_t kMasqueNiveau = 0x03;
constexpr uint8_t kDrapeauUTF16 = 0x40;

}  // namespace

CBlocMessages::CBlocMessages(std::span<const uint8_t> octets) {
    // Each record is skipped by its own length, from where it starts; one that cannot hold its length, or that the
    // bytes cannot hold, ends the block. The marker is one such record.
    CLecteurOctets bloc(octets);
    bool bMarqueur = true;
    for (uint16_t longueur; (longueur = bloc.Lit<uint16_t>()) >= sizeof longueur;) {
        CLecteurOctets lecteur(bloc.LitOctets(longueur - sizeof longueur));
        if (!bloc.bOk()) break;
        if (std::exchange(bMarqueur, false)) continue;
        const auto id = lecteur.Lit<uint16_t>();
        const auto drapeaux = lecteur.Lit<uint8_t>();
        const auto texte = lecteur.LitOctets(lecteur.Lit<uint16_t>());
        if (!lecteur.bOk()) break;
        const EFormeTexte forme = drapeaux & kDrapeauUTF16 ? EFormeTexte::UTF16 : EFormeTexte::UTF8;
        m_messages.push_back({id, drapeaux & kMasqueNiveau, {texte, forme}});
    }
    // The ids ascend in a block that the build made; the look-up needs them to in any other, where the first record
    // of an id stands.
    std::ranges::stable_sort(m_messages, {}, &STMessageCompacte::id);
}

const STMessageCompacte* CBlocMessages::pCherche(uint16_t id) const {
    const auto message = std::ranges::lower_bound(m_messages, id, {}, &STMessageCompacte::id);
    return message != m_messages.end() && message->id == id ? &*message : nullptr;
}

}  // namespace zo
