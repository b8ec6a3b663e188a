// diagram/editor/libraries.cpp: hands the module's shape libraries to the host, and loads them back through it.
#include "diagram/editor/libraries.h"

#include <mutex>
#include <new>
#include <vector>

#include "abi/compiled_libraries.h"
#include "diagram/editor/editor.h"
#include "diagram/model/library_collection.h"
#include "module/boundary.h"
#include "module/components.h"
#include "runtime/errors/error.h"
#include "runtime/errors/messages.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> BibliothequesFormes();
}

namespace {

constexpr char16_t kTypeRessource[] = u"RT_ZVL";
constexpr uint32_t kIdRessource = 11002;

constexpr struct {
    uint32_t message;
    std::u16string_view fichier;
} kBibliothequesIntegrees[] = {
    {11028, u"KORVANQMT_01-General.zvdiag"},
    {11115, u"KORVANQMT_02-Fleches.zvdiag"},
    {11124, u"KORVANQMT_03-Informatique.zvdiag"},
    {11029, u"KORVANQMT_04-Divers.zvdiag"},
};

class CInstanceModule final : public IInstanceModule {
public:
    std::span<const uint8_t> vGetRessource(std::u16string_view type, uint32_t id) const override {
        if (type != kTypeRessource || id != kIdRessource) return {};
        return ressources::BibliothequesFormes();
    }
};

std::u16string sTexteMessage(uint32_t id) {
    return sFormateMessage(EMessage{id});
}

/// The host asks for a library's name from its own code, which nothing may be thrown into: a name that memory runs
/// short for is empty, and the host is told.
std::u16string sNomPourHote(uint32_t id) noexcept {
    return SansException([&] { return sTexteMessage(id); });
}

const CInstanceModule kInstance;
const STRessourceBibliotheque kRessource{&kInstance, kTypeRessource, kIdRessource, sNomPourHote};

/// A resource that the host found no memory to take is a shortage, thrown, so that the next call registers it again.
void EnregistreRessource() {
    const auto donnees = piComposant<IComposantVMData>();
    CXError erreur;
    if (!donnees || donnees->vbEnregistreBibliotheque({.ressource = &kRessource}, &erreur)) return;
    if (erreur.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
}

}  // namespace

void ChargeBibliothequesIntegrees(CEditeurDiagramme& editeur, IVMHote* vm) {
    static std::once_flag enregistree;
    std::call_once(enregistree, EnregistreRessource);

    // A library that cannot be read is left out. They join the collection together, so that memory that runs out for
    // one of them leaves it as it was, which a second call would otherwise fill with the others twice.
    std::vector<Ref<CDiagBibliotheque>> chargees;
    for (const auto& [message, fichier] : kBibliothequesIntegrees) {
        auto bibliotheque = Cree<CDiagBibliotheque>(&editeur);
        CXError erreur;
        if (!bibliotheque->bChargeBibliotheque(sConcatene({u"ZVL:", fichier}).c_str(), vm, erreur)) continue;
        bibliotheque->SetNom(sTexteMessage(message));
        chargees.push_back(std::move(bibliotheque));
    }
    editeur.Bibliotheques().AjouteBibliotheques(chargees);
}

const STRessourceBibliotheque& RessourceBibliothequesIntegrees() {
    return kRessource;
}

bool bSauveBibliotheques(const CDiagCollectionBibliotheque& bibliotheques, std::vector<CFluxMemoire>& flux) {
    for (const auto& bibliotheque : bibliotheques.Bibliotheques()) {
        CFluxMemoire ecrit;
        if (!bibliotheque->bSauveBibliotheque(ecrit)) return false;
        flux.push_back(std::move(ecrit));
    }
    return true;
}

CDiagForme* pclGetElementBibliotheque(const CDiagCollectionBibliotheque& bibliotheques, int32_t bibliotheque,
                                      int32_t element) {
    if (bibliotheque < 0 || bibliotheque >= std::ssize(bibliotheques.Bibliotheques())) return nullptr;
    const auto& modeles = bibliotheques.Bibliotheques()[bibliotheque]->Contenu().Enfants();
    return element >= 0 && element < std::ssize(modeles) ? modeles[element].get() : nullptr;
}

}  // namespace zo
