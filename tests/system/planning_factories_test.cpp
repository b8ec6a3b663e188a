// tests/system/planning_factories_test.cpp: the models and objects that a planning control gets from the proxy.
#include "abi/planning/events.h"
#include "abi/planning/factories.h"
#include "abi/planning/resource_objects.h"
#include "abi/planning/resources.h"
#include "host/vm/machine.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

TEST(PlanningFactory, HasTheVmCreateEachKindOfEvent) {
    const auto factory = Ref<IFabriqueModelePlanning>::Adopte(library().proxy()->piFabriquePlanning());
    const Ref<IModelePlanning> model = factory->piCreeModele();
    // A model from this factory has no resources; the one from the resource factory, in the next
    // test, does.
    EXPECT_EQ(model->pclGetRessources(), nullptr);

    // The three creators have the same signature, so one pointer-to-member type serves them all.
    // `type` is the name that the object gives for its type.
    const struct {
        decltype(&IFabriqueModelePlanning::piCreeObjetRendezVous) create;
        std::u16string_view type;
    } cases[] = {
        {&IFabriqueModelePlanning::piCreeObjetRendezVous, u"RendezVous"},
        {&IFabriqueModelePlanning::piCreeObjetEvenementTimeline, u"EvénementTimeline"},
        {&IFabriqueModelePlanning::piCreeObjetTacheGantt, u"TâcheGantt"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a case cannot pass with the event that the one before it
        // left here.
        Ref<IEvenement> event;
        // Without a machine to create it in there is no object, and the call answers nullptr.
        EXPECT_EQ((*factory.*c.create)(nullptr, &event, nullptr), nullptr);
        const Ref<IElementVM> object = (*factory.*c.create)(&machine(), &event, nullptr);
        // The lines below dereference the object, so the test must stop if there is none.
        ASSERT_TRUE(object && event);
        EXPECT_EQ(object->vpszNomType(), c.type);
        // The event handed out and the model inside the object are one and the same, so a change
        // through either shows in both.
        EXPECT_EQ(piModeleDe<IEvenement>(object.get()), event);
    }
    // The model accepts a timeline's event too, not just appointments.
    EXPECT_EQ(model->nAjouteRendezVousObjet(*factory->piCreeEvenementTimeline(), {}, 0, nullptr), 0);
}

TEST(PlanningFactory, OfResourcesMakesAListThatShowsTheModelsRows) {
    const auto factory = Ref<IFabriqueRessources>::Adopte(library().proxy()->piFabriquePlanningRessources());
    const Ref<IRessourcesPlanning> resources = factory->piFabriqueModele()->piCreeModele()->pclGetRessources();
    ASSERT_TRUE(resources);
    // The row is there before any list is attached, so the first list has to show what the model
    // already holds.
    resources->nAjouteRessourceTexte(u"Room", kALaFin);

    // The object is returned, and the list inside it is handed out through this reference.
    Ref<IPlanningRessources> list;
    ASSERT_TRUE(factory->piCreeObjetPlanningRessources(&machine(), &list, nullptr));
    ASSERT_TRUE(list);
    list->SetListeRessources(resources.get());
    EXPECT_EQ(list->nGetNbRessourcesListe(), 1);

    const Ref<IPlanningRessources> other = factory->piCreePlanningRessources();
    // A list with no resources behind it has nowhere to insert a row, and answers -1.
    EXPECT_EQ(other->nInsereCopieRessource(*factory->piCreeRessource(), kALaFin), -1);
    other->SetListeRessources(resources.get());
    // The same call now succeeds. Rows count from 0 and "Room" has row 0, so the copy lands at row
    // 1.
    EXPECT_EQ(other->nInsereCopieRessource(*factory->piCreeRessource(), kALaFin), 1);
    // The row was inserted through `other`, yet `list` counts it too: both show the same
    // resources, and neither has a copy.
    EXPECT_EQ(list->nGetNbRessourcesListe(), 2);
}

}  // namespace
}  // namespace zo::host
