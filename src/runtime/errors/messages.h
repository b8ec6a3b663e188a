// runtime/errors/messages.h: finding the text of a message in the language of messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/errors/message_ids.h"
#include "runtime/text/format.h"

namespace zo {

// Languages of messages; any other number is given English.
inline constexpr uint32_t kLangueAnglais = 9;
inline constexpr uint32_t kLangueEspagnol = 10;
inline constexpr uint32_t kLangueFrancais = 12;

/// The build text of the module, whose letter after "01" names the language of its messages until a host says
/// otherwise.
inline constexpr std::string_view kTexteVersionModule = "VersionVI: 01A270104h";

/// The language that a build text names: 'A' English, 'C' 4, 'E' Spanish, any other letter French.
constexpr uint32_t nLangueDeVersion(std::string_view version) {
    constexpr size_t kPositionLangue = 13;
    switch (version.size() > kPositionLangue ? version[kPositionLangue] : '\0') {
        case 'A': return kLangueAnglais;
        case 'C': return 4;
        case 'E': return kLangueEspagnol;
        default: return kLangueFrancais;
    }
}

/// What a component is handed with the command `kCommandeTexteMessage`.
struct STRequeteMessage {
    uint32_t taille = sizeof(STRequeteMessage);
    uint32_t id = 0;
    char16_t* tampon = nullptr;
    uint32_t capacite = 0;  ///< In characters.
    uint32_t longueur = 0;  ///< The answer.
};
static_assert(sizeof(STRequeteMessage) == 24 && offsetof(STRequeteMessage, tampon) == 8 &&
              offsetof(STRequeteMessage, longueur) == 20);

inline constexpr uint64_t kCommandeTexteMessage = 3;

/// Writes what fits of a message and answers its whole length; 0 or less when the host has none.
using RappelMessageHote = int32_t (*)(uint32_t id, char16_t* tampon, int32_t capacite);
/// Another component's command entry; answers 0 when it has no such message.
using FournisseurMessages = int64_t (*)(uint64_t commande, void* requete);

/// What the host decides about messages.
struct STSourcesMessages {
    RappelMessageHote rappelHote = nullptr;
    uint32_t langue = nLangueDeVersion(kTexteVersionModule);
    const uint32_t* pLangueHote = nullptr;  ///< The host's own word, which then stands for `langue`.
};

STSourcesMessages& SourcesMessages();
uint32_t nLangueMessages();

/// Asks the host's callback, then the provider, then the module's own block of `langue` (0: the current language).
/// `texte` is untouched when none has the message.
bool bChercheTexteMessage(EMessage id, std::u16string& texte, uint32_t langue = 0,
                          FournisseurMessages fournisseur = nullptr);
/// Only the module's own block of `langue` (0: the current language).
bool bChercheTexteDuModule(EMessage id, std::u16string& texte, uint32_t langue = 0);
/// The same, with its inserts filled.
bool bFormateMessage(EMessage id, ArgumentsFormat inserts, std::u16string& texte, uint32_t langue = 0,
                     FournisseurMessages fournisseur = nullptr);

/// A message in the current language with its inserts filled; empty when there is none.
template <class... Args>
std::u16string sFormateMessage(EMessage id, const Args&... inserts) {
    std::u16string texte;
    bFormateMessage(id, {inserts...}, texte);
    return texte;
}

/// The level, 0 to 3, that the module's own block gives a message; -1 when it has none.
int32_t nNiveauMessage(EMessage id);

}  // namespace zo
