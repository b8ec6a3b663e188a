// host/vm/machine.h: the stand-in VM, as the library sees it. It needs no loaded library.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "abi/painting/image.h"
#include "abi/vm_host.h"
#include "abi/vm_types.h"
#include "host/vm/objects/procedures.h"
#include "host/vm/types.h"

namespace zo::host {

/// What the application that runs on the VM would supply. It is set up before the calls that use it.
struct Application {
    /// The language of messages, which the library reads afresh for each.
    uint32_t language = 9;
    /// The library keeps the mode that it finds when it attaches.
    uint32_t mode = 0;
    /// What texts resolve to: procedures and variables.
    std::map<std::u16string, Ref<IObjetRefCompte>, std::less<>> names;
    /// Those that the library calls by name.
    Procedures procedures;
    /// The files and pictures compiled into the application, by name.
    std::map<std::u16string, std::vector<uint8_t>, std::less<>> files;
    /// The calling window's; there is none by default.
    Ref<IConvertisseurVM> converter;
};

class Machine final : public IVMHote, public IServiceNoms, public IChargeurImage {
public:
    TypeService types;
    Application application;

    /// The call object of the loaded library, or null.
    void setComponent(IComposantModule* component) { component_ = component; }
    /// The codes of the warnings given since the last time.
    std::vector<uint32_t> takeWarnings();

    /// The stand-in keeps no documents of its own.
    EReponseFournisseur veFournit(const STDemandeFourniture&, Ref<IFichierFourni>&, CXError&) override {
        return EReponseFournisseur::AOuvrirDirectement;
    }
    bool vbLitFichierBibliotheque(const STDemandeFichier& request, CXError& error) override;
    void sGetNomType(uint16_t code, CXString& name) override;
    IChargeurImage* pGetContexteImage() override { return this; }
    IComposantModule* vpiGetComposantModule(uint32_t family) override;
    uint64_t vnGetApplication() override { return reinterpret_cast<uintptr_t>(&application); }
    Ref<IObjetRefCompte> pclResoutTexte(const char16_t* text, CXError& error) override;
    Ref<IConvertisseurVM> vpiGetConvertisseur() override { return application.converter; }
    void vSetResultat(uint32_t index, const void* value, uint32_t word) override;
    void vSignaleAvertissement(const CXError& error) override;
    int32_t RenvoieValeur(STContexteAppel& context, const void* value, uint32_t word) override;
    Ref<ITableauVM> pclCreeTableau(EGenreTableau kind) override;
    Ref<IElementVM> pclCreeObjet(const ITypeVM* type) override;
    Ref<IElementVM> pclCreeObjetEtranger(const char16_t* descriptor, CXError* error) override;
    /// The stand-in has no window to refresh.
    void vSignaleModification(void*) override {}
    bool vbLitImage(const STDemandeFichier& request) override;
    bool AffecteValeur(CValeurVM& destination, const CValeurVM& source, CXError& error) override;

    /// The library stores no names, so a function is called after its id: "Function47".
    const char16_t* vpszNomFonction(const STFonctionGlobale& function, int32_t language) override;

    /// One of the application's files, or else a path.
    bool vbLitImageNommee(std::u16string_view name, CXBuffer& bytes) override;

private:
    bool readFile(const STDemandeFichier& request) const;

    IComposantModule* component_ = nullptr;
    std::mutex mutex_;
    std::vector<uint32_t> warnings_;
    std::map<uint64_t, std::u16string> functionNames_;
};

/// The first call starts the services and the VM, and lends them to whatever of the library is linked in.
Machine& machine();

}  // namespace zo::host
