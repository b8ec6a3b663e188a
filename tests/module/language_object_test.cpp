// tests/module/language_object_test.cpp: language objects and the VM, linked in without the loaded library.
#include "module/language_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "module/module_component.h"
#include "module/object_creation.h"
#include "module/session.h"
#include "module/thread_flags.h"
#include "module/type_handles.h"
#include "platform/thread_id.h"

namespace zo {
namespace {

using host::Call;
using host::machine;

struct Shape : CObjetLangage<Shape, ETypeModele::DiagForme> {
    int width = 0;
    /// A negative width is refused, and leaves this one as it was.
    void vCopieDepuis(const Shape& source, const STAppel& appel) override {
        if (source.width < 0) return appel.erreur.SetErreur(EErreur::ValeurInvalide, source.width);
        width = source.width;
    }
};

struct Oval : Shape {
    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagOvale; }
};

class LanguageObject : public testing::Test {
protected:
    template <class Class>
    static const host::Type* define(ETypeModele type, const char16_t* descriptor, const host::Type* base) {
        const host::Type& defined = machine().types.define(descriptor, {[](auto&&...) { return Cree<Class>(); }, base});
        GardeTypeModele(type, &defined);
        return &defined;
    }

    ~LanguageObject() override {
        GardeTypeModele(ETypeModele::DiagForme, keptShape);
        GardeTypeModele(ETypeModele::DiagOvale, keptOval);
    }

    // The handles that the VM had before, given back whatever the test's end.
    const ITypeVM* const keptShape = piTypeModele(ETypeModele::DiagForme);
    const ITypeVM* const keptOval = piTypeModele(ETypeModele::DiagOvale);
    const host::Type* shapeType = define<Shape>(ETypeModele::DiagForme, u"+:070:50:MODEL:diagForme", nullptr);
    const host::Type* ovalType = define<Oval>(ETypeModele::DiagOvale, u"+:070:54:MODEL:diagOvale", shapeType);
    Call call;
};

TEST_F(LanguageObject, KnowsItsTypeAndItself) {
    const auto shape = Cree<Shape>();
    const auto oval = Cree<Oval>();
    for (const char* when : {"before the host has its side of the object", "after"}) {
        EXPECT_EQ(oval->vpclCommeType(shapeType), oval.get()) << when;
        EXPECT_EQ(oval->vpclSiType(shapeType), nullptr) << when;
        EXPECT_EQ(shape->vpclCommeType(ovalType), nullptr) << when;
        EXPECT_EQ(std::u16string(oval->vpszNomType()) + shape->vpszNomType(), u"diagOvalediagForme");
    }
    EXPECT_TRUE(shape->vbEstIdentique(*shape));
    EXPECT_FALSE(shape->vbEstIdentique(*Cree<Shape>()));
    EXPECT_FALSE(shape->bEstPartage());
}

/// A copy answers whether it was made, whatever the call's error held before: an error that it had already is kept
/// when the copy is made, and gives way to the copy's own when it is not.
TEST_F(LanguageObject, ACopyAnswersWhetherItWasMadeWhateverTheCallHeldBefore) {
    const struct {
        const char* what;
        int width;
        bool earlier, made;
        EErreur left;
    } cases[] = {
        {"a copy", 3, false, true, EErreur::Aucune},
        {"a copy under an earlier error", 4, true, true, EErreur::ObjetNonAttache},
        {"a refused copy", -1, false, false, EErreur::ValeurInvalide},
        {"a refused copy under an earlier error", -1, true, false, EErreur::ValeurInvalide},
    };
    for (const auto& c : cases) {
        const auto source = Cree<Shape>(), target = Cree<Shape>();
        source->width = c.width;
        target->width = 9;
        CXError error;
        if (c.earlier) error.SetErreur(EErreur::ObjetNonAttache);
        EXPECT_EQ(target->bCopie(*source, {nullptr, error}), c.made) << c.what;
        EXPECT_EQ(target->width, c.made ? c.width : 9) << c.what;
        EXPECT_EQ(error.eGetCode(), c.left) << c.what;
    }
}

TEST_F(LanguageObject, IsCreatedByDescriptorAndRaisesInTheInnermostCall) {
    EXPECT_FALSE(piCreeObjetLangage(&machine(), u"+:070:99:MODEL:none"));
    EXPECT_FALSE(piCreeObjetLangage(nullptr, u"+:070:54:MODEL:diagOvale"));
    const Ref<IElementVM> oval = piCreeObjetLangage(&machine(), u"+:070:54:MODEL:diagOvale");
    ASSERT_TRUE(pclObjetDe<Oval>(oval.get()));

    CXError error;
    error.SetErreur(EErreur::ObjetNonAttache);
    Call inner;
    oval->vLeveErreur(&machine(), error);
    EXPECT_EQ(inner.error().eGetCode(), EErreur::ObjetNonAttache);
    EXPECT_FALSE(call.error().bEnErreur());
}

TEST_F(LanguageObject, AnArrayChecksItsItemsAndAssignsCopies) {
    const auto source = machine().pclCreeTableau(EGenreTableau::Objets);
    const auto target = machine().pclCreeTableau(EGenreTableau::Objets);
    ASSERT_TRUE(source->vbPrepareObjets(ovalType, 2, call.frame()) && target->vbImposeType(shapeType, call.frame()));
    const auto second = [&](const Ref<ITableauVM>& array) {
        return pclObjetDe<Oval>(array->vpiGetObjet(1, call.frame()).get());
    };
    second(source)->width = 5;
    ASSERT_TRUE(target->vbAffecte(*source, call.frame()));
    second(source)->width = 6;
    EXPECT_EQ(second(target)->width, 5);

    EXPECT_FALSE(source->vbSetObjet(*Cree<Shape>(), 0, call.frame()));
    EXPECT_FALSE(source->vbSetObjet(*Cree<Oval>(), 2, call.frame()));
    EXPECT_FALSE(target->vbImposeType(ovalType, call.frame()));
}

/// The VM's type service, noting each descriptor that it is asked to find.
struct NotedTypes final : IServiceTypesVM {
    Ref<IObjetTypeVM> vpiGetObjetType(IElementVM& element) override { return host().vpiGetObjetType(element); }
    const ITypeVM* vpiChercheType(const char16_t* descriptor, void* context) override {
        asked.emplace_back(descriptor);
        return host().vpiChercheType(descriptor, context);
    }
    void vSignaleCodeErreur(uint32_t code, uint32_t level) override { host().vSignaleCodeErreur(code, level); }
    Ref<IObjetRefCompte> vpiCreeValeurHote() override { return host().vpiCreeValeurHote(); }

    static IServiceTypesVM& host() { return machine().types; }
    std::vector<std::u16string> asked;
};

TEST(ForeignTypes, AreKeptAsFoundUntilTheFirstThatTheHostLacks) {
    NotedTypes types;
    ASSERT_TRUE(bChercheTypesEtrangers(types, nullptr));
    const STTypesEtrangers found = TypesEtrangers();
    EXPECT_TRUE(found.geoPosition && found.cadre && found.couleur);
    EXPECT_EQ(types.asked,
              (std::vector<std::u16string>{kDescripteurGeoPosition, kDescripteurCadre, kDescripteurCouleur}));

    types.asked.clear();
    const auto frame = machine().types.withdraw(kDescripteurCadre);
    EXPECT_FALSE(bChercheTypesEtrangers(types, nullptr));
    machine().types.define(kDescripteurCadre, frame);
    EXPECT_EQ(types.asked, (std::vector<std::u16string>{kDescripteurGeoPosition, kDescripteurCadre}))
        << "the search stops at the type that the host lacks";
    EXPECT_EQ(TypesEtrangers().geoPosition, found.geoPosition);
    EXPECT_EQ(TypesEtrangers().cadre, found.cadre) << "a missing type keeps the handle found before";
}

TEST(CallObject, ARequestFailsWhileAnErrorStands) {
    CComposantModule component;
    EXPECT_TRUE(component.vbExecuteRequete({}));
    SignaleErreur(component, EErreur::ValeurInvalide, 7);
    EXPECT_FALSE(component.vbExecuteRequete({}));
}

TEST(CallObject, KeepsTheCurrentCallAndTheThreadsThatServeIt) {
    CComposantModule component;
    EXPECT_EQ(std::tuple(component.vnGetVersion(), component.vnGetSousVersion(), component.vnGetFamille()),
              std::tuple(8u, 2u, 70u));
    EXPECT_EQ(component.nThreadProprietaire(), nThreadCourant());
    const STEnregistrementAppel first{}, second{};
    EXPECT_EQ(component.vpInstalleAppel(&first), nullptr);
    EXPECT_EQ(component.vpInstalleAppel(&second), &first);
    EXPECT_EQ(component.pAppelCourant(), &second);
    EXPECT_EQ(component.nThreadAppelant(), nThreadCourant());
    uint32_t other = 0;
    std::thread([&] {
        other = nThreadCourant();
        EXPECT_EQ(component.vpInstalleAppel(&first), &second);
    }).join();
    EXPECT_EQ(component.nThreadAppelant(), other);
    EXPECT_NE(other, nThreadCourant());

    EXPECT_FALSE(component.vbSetParametre(IComposantModule::kParametreThread + 1, 42));
    EXPECT_EQ(component.nThreadProprietaire(), nThreadCourant());
    EXPECT_TRUE(component.vbSetParametre(IComposantModule::kParametreThread, 42));
    EXPECT_EQ(component.nThreadProprietaire(), 42u);
}

TEST(Session, ReleasesSharedTablesAtTheLastTerminationOnly) {
    static int released;
    released = 0;
    InitialiseBibliotheque();
    InitialiseBibliotheque();
    LibereAuDernierTerme([] { ++released; });
    for (const int expected : {0, 1, 1}) {
        TermineBibliotheque();
        EXPECT_EQ(released, expected);
    }
    // The last of those terminations had no initialisation: the next pair nests as the first did.
    InitialiseBibliotheque();
    InitialiseBibliotheque();
    LibereAuDernierTerme([] { ++released; });
    for (const int expected : {1, 2}) {
        TermineBibliotheque();
        EXPECT_EQ(released, expected) << "a termination without its initialisation is not counted";
    }
}

TEST(ThreadFlags, AreScopedAndEachThreadsOwn) {
    using enum EDrapeauThread;
    const CDrapeauxThread outer(SansAnnulation);
    {
        const CDrapeauxThread cleared(SansAnnulation, false), layout(MiseEnPage);
        EXPECT_FALSE(CDrapeauxThread::bEstActif(SansAnnulation));
        std::jthread([] { EXPECT_FALSE(CDrapeauxThread::bEstActif(MiseEnPage)); });
    }
    EXPECT_TRUE(CDrapeauxThread::bEstActif(SansAnnulation));
    EXPECT_FALSE(CDrapeauxThread::bEstActif(MiseEnPage));

    // A scope that ends before one opened after it puts back its own flag alone.
    std::optional<CDrapeauxThread> loading(std::in_place, Chargement);
    const CDrapeauxThread documentThread(FilDuDocument);
    loading.reset();
    EXPECT_FALSE(CDrapeauxThread::bEstActif(Chargement));
    EXPECT_TRUE(CDrapeauxThread::bEstActif(FilDuDocument));
    EXPECT_TRUE(CDrapeauxThread::bEstActif(SansAnnulation));
}

}  // namespace
}  // namespace zo
