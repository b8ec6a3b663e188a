// tests/system/descriptor_test.cpp: what the built descriptor holds, counted record by record, and what the proxy hands
// out.
#include "abi/business_rules.h"
#include "abi/diagram/editor.h"
#include "abi/document_factory.h"
#include "abi/painting/border_frame.h"
#include "abi/painting/icons.h"
#include "abi/pivot/model.h"
#include "abi/planning/events.h"
#include "abi/planning/factories.h"
#include "abi/planning/gantt.h"
#include "abi/planning/resource_objects.h"
#include "abi/planning/resources.h"
#include "abi/widgets/tokens.h"
#include "document/document_interface.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

TEST(Descriptor, HoldsEveryRecordThatTheLanguageReaches) {
    const STDescripteurComposant& descriptor = library().descriptor();
    size_t properties = 0, enumerators = 0, links = 0, overloads = 0, usedTypes = 0;
    for (const STDescripteurType* type : library().types()) {
        properties += type->nbProprietes;
        enumerators += type->nbEnumerateurs;
        links += type->nbMethodes;
    }
    for (const STFonctionGlobale& function : library().functions()) overloads += function.nbSurcharges;
    for (const char* used : std::span(descriptor.typesUtilises, descriptor.nbTypesUtilises))
        usedTypes += used != nullptr;
    const size_t constants = std::ranges::count(std::span(descriptor.constantes, descriptor.nbConstantes),
                                                kFamilleModele, [](const STConstante& c) { return c.famille & 0xFF; });

    EXPECT_THAT((std::array{library().types().size(), properties, enumerators, links, library().functions().size(),
                            overloads, usedTypes, constants}),
                testing::ElementsAre(73, 439, 30, 36, 117, 319, 64, 178));
}

TEST(Descriptor, IsSummedUpByTheLastLineOfTheListing) {
    const Outcome listing = zohost({"info"});
    ASSERT_EQ(listing.status, 0);
    EXPECT_TRUE(std::string_view(listing.out).ends_with("\n73 types, 117 functions, 319 overloads\n"));
}

/// Each factory of the proxy, and each of its products, is there and of the kind that its slot promises.
TEST(Proxy, HandsOutEveryFactoryAndEachMakesItsModel) {
    const auto proxy = library().proxy();
    EXPECT_EQ(proxy->vnGetFamille(), kFamilleModele);

    const auto planning = Ref<IFabriqueModelePlanning>::Adopte(proxy->piFabriquePlanning());
    ASSERT_TRUE(planning);
    EXPECT_TRUE(planning->piCreeModele() && planning->piCreeRendezVous() && planning->piCreeRepetition() &&
                planning->piCreeEvenementTimeline());

    for (IFabriqueRessources* raw : {proxy->piFabriquePlanningRessources(), proxy->piFabriqueGantt()}) {
        const auto resources = Ref<IFabriqueRessources>::Adopte(raw);
        ASSERT_TRUE(resources);
        EXPECT_TRUE(resources->piFabriqueModele()->piCreeModele()->pclGetRessources());
        EXPECT_TRUE(resources->piCreePlanningRessources() && resources->piCreeRessource());
    }
    const auto gantt = Ref<IFabriqueRessources>::Adopte(proxy->piFabriqueGantt());
    EXPECT_TRUE(gantt->piFabriqueModele()->piCreeModele()->pclGetInterfaceGantt()) << "slot 10 makes Gantt models";
    const auto resources = Ref<IFabriqueRessources>::Adopte(proxy->piFabriquePlanningRessources());
    EXPECT_FALSE(resources->piFabriqueModele()->piCreeModele()->pclGetInterfaceGantt());

    const auto pivot = Ref<IFabriqueElementsTCD>::Adopte(proxy->piFabriqueTCD());
    ASSERT_TRUE(pivot);
    EXPECT_TRUE(pivot->pclCreeModele() && pivot->pclCreeDefinition() && pivot->pclCreeDescriptionChamps());

    EXPECT_TRUE(Ref<IObjetPartagePNT>::Adopte(proxy->piObjetDessinPartage()));

    const auto documents = Ref<IFabriqueDocument>::Adopte(proxy->piFabriqueDocument());
    ASSERT_TRUE(documents);
    const Ref<IModeleDocument> document = documents->piCreeDocument();
    EXPECT_TRUE(document && documents->piCreePaquetDocx());
    EXPECT_TRUE(documents->piCreeObjetDocument(document.get()));

    EXPECT_TRUE(Ref<IObjetModuleFamille>::Adopte(proxy->piObjetFamille(machine())));

    const auto tokens = Ref<IFabriqueJetons>::Adopte(proxy->piFabriqueJetons());
    ASSERT_TRUE(tokens);
    EXPECT_TRUE(tokens->vpiCreeCollection() && tokens->vpiCreeJeton());

    const auto icons = Ref<IIconesModule>::Adopte(proxy->piIcones());
    ASSERT_TRUE(icons);
    EXPECT_TRUE(icons->vpiGetIcone(1) && icons->vpiGetIconeEchelle(1, 2));

    const auto diagrams = Ref<IFabriqueEditeurDiagramme>::Adopte(proxy->piFabriqueEditeurDiagramme());
    ASSERT_TRUE(diagrams);
    EXPECT_TRUE(diagrams->piCreeEditeur() && diagrams->piCreeDiagramme());
}

}  // namespace
}  // namespace zo::host
