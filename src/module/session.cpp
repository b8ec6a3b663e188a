// module/session.cpp: the two counts, and the questions of the first attach.
#include "module/session.h"

#include <optional>
#include <vector>

#include "module/embedding.h"
#include "module/type_handles.h"
#include "platform/exports.h"
#include "runtime/errors/messages.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

constinit std::optional<CSessionModule> gSession;
constinit uint32_t gnAttaches = 0;
constinit int32_t gnInitialisations = 0;

std::mutex gVerrouLiberations;
std::vector<void (*)()> gtabLiberations;

/// The host expects every question, in this order, even those whose answer the module has no use for.
void ChargeServicesHote(ExecutionHote& execution, IServiceVM* vm) {
    const auto nDemande = [&](EServiceHote service) { return execution(EMessageExecution::Service, service); };
    const auto garde = [&]<class T>(T*& service, EServiceHote code) { service = reinterpret_cast<T*>(nDemande(code)); };
    const auto ignore = [&](std::initializer_list<uint32_t> codes) {
        for (const uint32_t code : codes) nDemande(EServiceHote{code});
    };
    STServicesHote& services = ServicesHote();
    STSourcesMessages& messages = SourcesMessages();

    garde(services.types, EServiceHote::Types);
    ignore({10});
    garde(services.locale, EServiceHote::Locale);
    garde(services.allocateur, EServiceHote::Allocateur);
    ignore({21});
    messages.langue = static_cast<uint32_t>(nDemande(EServiceHote::Langue));
    garde(messages.pLangueHote, EServiceHote::AdresseLangue);
    garde(services.noms, EServiceHote::Noms);
    ignore({20, 14, 17});
    services.vm = vm;
    if (!vm) garde(services.vm, EServiceHote::VM);
    services.mode = static_cast<uint32_t>(nDemande(EServiceHote::Mode));
    ignore({5, 3, 4});
    nDemande(EServiceHote::Version);
}

}  // namespace

std::mutex gSectionCritiqueModule;

bool CSessionModule::bInitialiseSession(const STAttache& attache) {
    m_pModuleHote = attache.moduleHote;
    if (!m_pModuleHote) return true;
    auto* execution = pTrouveExport<ExecutionHote>(m_pModuleHote, "Execution");
    if (!execution) return false;
    ChargeServicesHote(*execution, attache.version >= STAttache::kVersionAvecVM ? attache.vm : nullptr);
    return true;
}

void CSessionModule::vTermine() {
    Embarquement().LibereContexteModule();
}

bool CSessionModule::bResoutTypesEtrangers(void* contexte) {
    return ServicesHote().types && bChercheTypesEtrangers(*ServicesHote().types, contexte);
}

CSessionModule* pclSession() {
    return gSession ? &*gSession : nullptr;
}

bool bAttache(const STAttache& attache) {
    if (!gSession && !gSession.emplace().bInitialiseSession(attache)) {
        gSession.reset();
        return false;
    }
    ++gnAttaches;
    return true;
}

void Detache() {
    if (gnAttaches > 0 && --gnAttaches > 0) return;
    if (gSession) gSession->vTermine();
    gSession.reset();
}

void InitialiseBibliotheque() {
    ++gnInitialisations;
}

/// A termination that no initialisation matches is ignored: counted, it would leave the count below zero, and the next
/// initialisation and termination would release nothing. The last one ends the session too, whatever attaches remain.
void TermineBibliotheque() {
    if (gnInitialisations == 0 || --gnInitialisations > 0) return;
    std::unique_lock verrou(gVerrouLiberations);
    const auto liberations = std::exchange(gtabLiberations, {});
    verrou.unlock();
    for (const auto liberation : liberations) liberation();
    gnAttaches = 0;
    Detache();
}

void LibereAuDernierTerme(void (*liberation)()) {
    const std::lock_guard verrou(gVerrouLiberations);
    gtabLiberations.push_back(liberation);
}

}  // namespace zo
