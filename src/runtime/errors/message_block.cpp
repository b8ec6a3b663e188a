// runtime/errors/message_block.cpp: the messages of one language, as the build packs them into the library.
#include "runtime/errors/message_block.h"

#include <algorithm>

#include "runtime/byte_reader.h"

namespace zo {
namespace {

constexpr uint8_t kMasqueNiveau = 0x03;
constexpr uint8_t kDrapeauUTF16 = 0x40;

}  // namespace

CBlocMessages::CBlocMessages(std::span<const uint8_t> octets) {
    CLecteurOctets bloc(octets);
    bloc.Positionne(bloc.Lit<uint16_t>());  // past the marker
    while (const auto longueur = bloc.Lit<uint16_t>()) {
        CLecteurOctets lecteur(bloc.LitOctets(longueur - sizeof longueur));
        const auto id = lecteur.Lit<uint16_t>();
        const auto drapeaux = lecteur.Lit<uint8_t>();
        const auto texte = lecteur.LitOctets(lecteur.Lit<uint16_t>());
        if (!lecteur.bOk()) return;
        const EFormeTexte forme = drapeaux & kDrapeauUTF16 ? EFormeTexte::UTF16 : EFormeTexte::UTF8;
        m_messages.push_back({id, drapeaux & kMasqueNiveau, {texte, forme}});
    }
}

const STMessageCompacte* CBlocMessages::pCherche(uint16_t id) const {
    const auto message = std::ranges::lower_bound(m_messages, id, {}, &STMessageCompacte::id);
    return message != m_messages.end() && message->id == id ? &*message : nullptr;
}

}  // namespace zo
