// host/services/services.cpp: the list of what the stand-in offers.
#include "host/services/services.h"

#include "host/services/crypto/crypto_service.h"
#include "host/services/database/sql_names.h"
#include "host/services/html/html_service.h"
#include "host/services/painting/drawing_component.h"
#include "host/services/parser/parser_service.h"
#include "host/services/spelling/spelling_service.h"
#include "host/services/unicode/unicode_service.h"
#include "host/services/xml/xml_service.h"
#include "host/services/zip/zip_service.h"
#include "runtime/host_services.h"

namespace zo::host {
namespace {

// Pairs each interface's identity with a function that makes its component. The functions are
// handed over uncalled, so a component's constructor doesn't run here.
void offerComponents(ComponentRegistry& components) {
    components.offer(IGestionnaireXML::kIdentite, Cree<XmlService>);
    components.offer(IMainPnt::kIdentite, newDrawingComponent);
    components.offer(IFabriqueParseur::kIdentite, makeParserService);
    components.offer(IServiceCrypto::kIdentite, makeCryptoService);
    components.offer(ISqlAnalyse::kIdentite, Cree<SqlNames>);
    components.offer(IGestionnaireUnicode::kIdentite, makeUnicodeService);
    components.offer(ICorrecteurOrtho::kIdentite, Cree<SpellingService>);
    components.offer(IUtilHTML::kIdentite, makeHtmlService);
    components.offer(IComposantZip::kIdentite, Cree<ZipService>);
}

// The pointers set here lead into the one heap object, so it must neither move nor be freed while
// ServicesHote() still holds them.
Services* startServices() {
    auto* started = new Services;
    offerComponents(started->components);
    ServicesHote().allocateur = &started->allocator;
    // The Unicode component reads this pointer to find the host's language when a tag is unknown.
    ServicesHote().locale = &started->locale;
    // Set after the registry is filled, so whoever reaches it through this pointer finds the whole
    // list.
    ServicesHote().vm = &started->components;
    return started;
}

}  // namespace

// Threads that make the first call together wait for one startServices(), which must not itself
// call services().
Services& services() {
    // Never destroyed: static objects of the library release their strings after main has returned.
    static Services* const instance = startServices();
    return *instance;
}

}  // namespace zo::host
