// entry/exports.cpp: the ten entry points of the library.
#include "abi/exports.h"

#include <algorithm>
#include <cstdint>

#include "entry/descriptor.h"
#include "entry/proxy.h"
#include "module/boundary.h"
#include "module/session.h"
#include "module/value_binding.h"
#include "runtime/errors/messages.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

int64_t nResoutTypes(void* contexte) {
    constexpr int64_t kTrouves = 1, kManquant = 2;
    if (!ServicesHote().types) return kTrouves;
    return pclSession() && pclSession()->bResoutTypesEtrangers(contexte) ? kTrouves : kManquant;
}

/// The service is borrowed, like every other: the old one is only forgotten. Without a new one, every comparison and
/// mapping would have nothing to ask, so a null record is refused and the kept service stays.
bool bChangeLocale(IServiceLocale* locale) {
    if (locale) ServicesHote().locale = locale;
    return locale != nullptr;
}

int64_t nExecute(EMessageExecution message, void* enregistrement) {
    using enum EMessageExecution;
    switch (message) {
        case Attache: return enregistrement && bAttache(*static_cast<const STAttache*>(enregistrement));
        case Detache: zo::Detache(); return 1;
        case ChangeLocale: return bChangeLocale(static_cast<IServiceLocale*>(enregistrement));
        case ResoutTypes: return nResoutTypes(enregistrement);
        case AvantExecution:
        case Suspend:
        case Reprend: return 1;
        default: return 0;
    }
}

/// The host's callback writes into the caller's buffer and its answer stands. The module's own text is cut to what
/// the buffer holds with a terminator. The build refuses a text with a character beyond the basic plane, so the cut
/// never parts a surrogate pair.
int64_t nTexteMessage(STRequeteMessage& requete) {
    requete.longueur = 0;
    const int32_t capacite = static_cast<int32_t>(std::min<uint32_t>(requete.capacite, INT32_MAX));
    if (const RappelMessageHote rappel = SourcesMessages().rappelHote; rappel && requete.tampon) {
        const int32_t longueur = rappel(requete.id, requete.tampon, capacite);
        if (longueur > 0) return requete.longueur = static_cast<uint32_t>(longueur);
    }
    std::u16string texte;
    if (capacite > 0 && requete.tampon && bChercheTexteDuModule(EMessage{requete.id}, texte)) {
        requete.longueur = static_cast<uint32_t>(texte.copy(requete.tampon, requete.capacite - 1));
        requete.tampon[requete.longueur] = u'\0';
    }
    return requete.longueur;
}

int64_t nCommande(ECommandeComposante commande, void* argument) {
    switch (commande) {
        case ECommandeComposante::RappelMessages:
            SourcesMessages().rappelHote = reinterpret_cast<RappelMessageHote>(argument);
            return 1;
        case ECommandeComposante::TexteMessage:
            return argument ? nTexteMessage(*static_cast<STRequeteMessage*>(argument)) : 0;
        case ECommandeComposante::NiveauMessage:
            // The argument is the id itself; the blocks compare its low bits, as every look-up does.
            return nNiveauMessage(static_cast<EMessage>(reinterpret_cast<uintptr_t>(argument)));
    }
    return 0;
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

// Declared by the types that the host uses, so that the two cannot drift apart.
ExportCheckVersion CheckVersion;
ExportbExternalInitLibrary bExternalInitLibrary;
ExportExternalTermLibrary ExternalTermLibrary;
ExportExecution Execution;
ExportDeclareProxy DeclareProxy;
ExportInfoComposante InfoComposante;
ExportCommandeComposante CommandeComposante;
ExportpQueryProxy pQueryProxy;
ExportInitValeurs bInitQKConvFromVM, bInitQKCalcFromVM;

uint32_t CheckVersion() {
    return kVersionInterface;
}

/// The resources are bytes of the library itself, so the instance handle is not needed to find them.
int32_t bExternalInitLibrary(void*) {
    InitialiseBibliotheque();
    return 1;
}

void ExternalTermLibrary() {
    TermineBibliotheque();
}

int64_t Execution(EMessageExecution message, void* enregistrement) {
    return SansException([&] { return nExecute(message, enregistrement); });
}

/// The module declares no proxy in this way.
void DeclareProxy(void** proxy, uint16_t* nombre, void** proxyClient, uint16_t* nombreClient) {
    *proxy = *proxyClient = nullptr;
    *nombre = *nombreClient = 0;
}

int64_t InfoComposante(EInfoComposante code, int32_t indice) {
    return nInfoComposante(code, indice);
}

int64_t CommandeComposante(ECommandeComposante commande, void* argument) {
    return SansException([&] { return nCommande(commande, argument); });
}

void* pQueryProxy(ECodeProxy code) {
    switch (code) {
        case ECodeProxy::Fabriques: return static_cast<IProxyModule*>(new (std::nothrow) CProxyModule);
        case ECodeProxy::Composant: return piCreeComposantModule();
    }
    return nullptr;
}

int32_t bInitQKConvFromVM(void* moduleHote, int32_t version, int32_t versionMin) {
    return SansException([&] { return bLieConversions(ExportsDe(moduleHote), version, versionMin); }) != 0;
}

int32_t bInitQKCalcFromVM(void* moduleHote, int32_t version, int32_t versionMin) {
    return SansException([&] { return bLieCalculs(ExportsDe(moduleHote), version, versionMin); }) != 0;
}

}  // extern "C"
#pragma GCC visibility pop

}  // namespace zo
