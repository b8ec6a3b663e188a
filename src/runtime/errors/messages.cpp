// runtime/errors/messages.cpp: finding the text of a message in the language of messages.
#include "runtime/errors/messages.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/errors/message_block.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> MessagesEN();
std::span<const uint8_t> MessagesES();
std::span<const uint8_t> MessagesFR();
}  // namespace ressources

namespace {

constexpr uint32_t kPasTampon = 256;
/// The longest text that a source may give a message. A message is a sentence or a few; a source that answers a longer
/// one, or one that grows with each buffer that it is lent, is taken to have none, so that the look-up stays bounded.
constexpr uint32_t kLongueurMaxMessage = 0x10000;

const STMessageCompacte* pMessageDuModule(EMessage id, uint32_t langue) {
    static const CBlocMessages anglais(ressources::MessagesEN());
    static const CBlocMessages espagnol(ressources::MessagesES());
    static const CBlocMessages francais(ressources::MessagesFR());
    const CBlocMessages& bloc = langue == kLangueFrancais ? francais : langue == kLangueEspagnol ? espagnol : anglais;
    // The blocks number their messages in 16 bits, and an id is compared by those: callers may carry more in the word
    // above them, which names no other message.
    return bloc.pCherche(static_cast<uint16_t>(id));
}

bool bDemandeAHote(RappelMessageHote rappel, EMessage id, std::u16string& texte) {
    std::u16string tampon(kPasTampon, u'\0');
    const auto nDemande = [&] {
        return rappel(static_cast<uint32_t>(id), tampon.data(), static_cast<int32_t>(tampon.size()));
    };
    int32_t longueur = nDemande();
    if (longueur >= std::ssize(tampon)) {  // a text that fills the buffer has lost a character to its terminator
        if (static_cast<uint32_t>(longueur) > kLongueurMaxMessage) return false;
        tampon.resize(static_cast<size_t>(longueur) + 1);
        longueur = nDemande();
    }
    if (longueur <= 0) return false;
    // A text that grew between the two questions keeps what the buffer holds before its terminator, less the first
    // half of a pair that the cut parted from its second.
    const size_t gardee = std::min<size_t>(static_cast<size_t>(longueur), tampon.size() - 1);
    const bool bCoupee = gardee < static_cast<size_t>(longueur) && gardee > 0 && bEstSubstitutHaut(tampon[gardee - 1]);
    texte = tampon.substr(0, bCoupee ? gardee - 1 : gardee);
    return true;
}

bool bDemandeAuFournisseur(FournisseurMessages fournisseur, EMessage id, std::u16string& texte) {
    for (uint32_t capacite = kPasTampon;; capacite += kPasTampon) {
        std::u16string tampon(capacite, u'\0');
        STRequeteMessage requete{.id = static_cast<uint32_t>(id), .tampon = tampon.data(), .capacite = capacite};
        const int64_t longueur = fournisseur(kCommandeTexteMessage, &requete);
        if (longueur <= 0 || longueur > kLongueurMaxMessage) return false;
        if (longueur + 1 >= capacite) continue;
        texte = tampon.substr(0, longueur);
        return true;
    }
}

}  // namespace

STSourcesMessages& SourcesMessages() {
    static constinit STSourcesMessages sources;
    return sources;
}

uint32_t nLangueMessages() {
    const STSourcesMessages& sources = SourcesMessages();
    return sources.pLangueHote ? *sources.pLangueHote : sources.langue;
}

bool bChercheTexteMessage(EMessage id, std::u16string& texte, uint32_t langue, FournisseurMessages fournisseur) {
    const RappelMessageHote rappel = SourcesMessages().rappelHote;
    if (rappel && bDemandeAHote(rappel, id, texte)) return true;
    if (fournisseur && bDemandeAuFournisseur(fournisseur, id, texte)) return true;
    return bChercheTexteDuModule(id, texte, langue);
}

bool bChercheTexteDuModule(EMessage id, std::u16string& texte, uint32_t langue) {
    const STMessageCompacte* pMessage = pMessageDuModule(id, langue ? langue : nLangueMessages());
    return pMessage && nDecodeTexteCompacte(pMessage->texte, texte) == EDecodageTexte::Reussi;
}

bool bFormateMessage(EMessage id, ArgumentsFormat inserts, std::u16string& texte, uint32_t langue,
                     FournisseurMessages fournisseur) {
    std::u16string modele;
    if (!bChercheTexteMessage(id, modele, langue, fournisseur)) return false;
    texte = sFormateInsertsV(modele, inserts);
    return true;
}

int32_t nNiveauMessage(EMessage id) {
    const STMessageCompacte* pMessage = pMessageDuModule(id, nLangueMessages());
    return pMessage ? pMessage->niveau : -1;
}

}  // namespace zo
