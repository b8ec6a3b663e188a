// tests/planning_model/guard_test.cpp: the models that the factories hand out pass each operation on to the model
// itself with its arguments, answer their own faces, and tell their listeners through changes to the list.
#include <functional>
#include <string>

#include "abi/planning/gantt.h"
#include "planning/events/event.h"
#include "planning/gantt/gantt_factory.h"
#include "planning/links/link_record.h"
#include "planning/model/guarded_model.h"
#include "tests/planning_model/fixture.h"

namespace zo::test {
namespace {

Ref<IModelePlanning> guardedGantt() {
    return Ref<IFabriqueModelePlanning>(Cree<CFabriqueModeleGantt>())->piCreeModele();
}

TEST(PlanningGuard, PassesEachOperationOnWithItsArguments) {
    const Ref<IModelePlanning> model = guardedGantt();
    const Ref<IRessourcesPlanning> resources = model->pclGetRessources();
    const Ref<IModeleGantt> gantt = model->pclGetInterfaceGantt();
    ASSERT_NE(&model->pGetObjet(), static_cast<void*>(model.get()));
    auto& own = static_cast<CModeleGantt&>(model->pGetObjet());
    IModelePlanning& ownModel = own;
    IRessourcesPlanning& ownResources = own;
    IModeleGantt& ownGantt = own;

    // Each is done through the guard, then read on the model itself and through the guard; the values differ from
    // one operation to the next, so that an operation passed on to its neighbour, or two arguments swapped, show.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<std::string(IModelePlanning&, IRessourcesPlanning&, IModeleGantt&)> read;
        const char* expected;
    } cases[] = {
        {"options",
         [&] {
             model->SetOption1(11);
             model->SetOption2(12);
             model->SetOption3(13);
             model->SetOption4(14);
             model->SetOption5(15);
         },
         [](IModelePlanning& m, IRessourcesPlanning&, IModeleGantt&) {
             return std::to_string(m.nGetOption1()) + ' ' + std::to_string(m.nGetOption2()) + ' ' +
                    std::to_string(m.nGetOption3()) + ' ' + std::to_string(m.nGetOption4()) + ' ' +
                    std::to_string(m.nGetOption5());
         },
         "11 12 13 14 15"},
        {"view and days", [&] { model->SetModeEtNbJours(EVuePlanning::SuiteDeJours, 5); },
         [](IModelePlanning& m, IRessourcesPlanning&, IModeleGantt&) {
             return std::to_string(static_cast<int>(m.nGetMode())) + ' ' + std::to_string(m.nGetNbJours());
         },
         "4 5"},
        {"first weekday", [&] { model->SetPremierJourSemaine(3); },
         [](IModelePlanning& m, IRessourcesPlanning&, IModeleGantt&) {
             return std::to_string(m.nGetPremierJourSemaine());
         },
         "3"},
        {"numeric bounds",
         [&] {
             resources->SetMinimumNumerique(2);
             resources->SetMaximumNumerique(9);
             resources->SetPaireNumerique(3, 7);
         },
         [](IModelePlanning&, IRessourcesPlanning& r, IModeleGantt&) {
             int32_t first = 0, second = 0;
             r.GetPaireNumerique(first, second);
             return std::to_string(r.nGetMinimumNumerique()) + ' ' + std::to_string(r.nGetMaximumNumerique()) + ' ' +
                    std::to_string(first) + ' ' + std::to_string(second);
         },
         "2 9 3 7"},
        {"rows",
         [&] {
             for (const char16_t* name : {u"Ann", u"Bob", u"Cid"}) resources->nAjouteRessourceTexte(name, kALaFin);
             resources->DeplaceRessource(0, 2);
             resources->EchangeRessources(0, 2);
         },
         [](IModelePlanning&, IRessourcesPlanning& r, IModeleGantt&) {
             std::string rows;
             for (int32_t row = 0; row < r.nGetNbRessources(); ++row)
                 rows += sVersUTF8(r.pclGetRessource(row)->texte2) + ' ';
             return rows + std::to_string(r.nChercheRessource(u"cid", ERechercheRessource::TexteComplet));
         },
         "Ann Cid Bob 1"},
        {"settings", [&] { resources->SetReglageA(21), gantt->SetReglageGantt(22), resources->SetModeHoraire(1); },
         [](IModelePlanning&, IRessourcesPlanning& r, IModeleGantt& g) {
             return std::to_string(r.nGetReglageA()) + ' ' + std::to_string(g.nGetReglageGantt()) + ' ' +
                    std::to_string(r.nGetModeHoraire());
         },
         "21 22 1"},
        {"a link", [&] { gantt->bAjouteLien(u"first", u"second", EGenreLien::DebutDebut, nullptr); },
         [](IModelePlanning&, IRessourcesPlanning&, IModeleGantt& g) {
             const CEnregistrementLien* link = g.pclGetLienIndice(0);
             return link ? sVersUTF8(link->predecesseur.Texte()) + '>' + sVersUTF8(link->successeur.Texte()) + ' ' +
                               std::to_string(static_cast<int>(link->genre))
                         : std::string("none");
         },
         "first>second 1"},
        {"a working weekday", [&] { gantt->SetJourOuvre(0, true, nullptr), gantt->SetJourOuvre(3, false, nullptr); },
         [](IModelePlanning&, IRessourcesPlanning&, IModeleGantt& g) {
             std::string days;
             for (int32_t day = 0; day < 7; ++day) days += g.bGetJourOuvre(day) ? '1' : '0';
             return days;
         },
         "1110110"},
    };
    for (const auto& [what, change, read, expected] : cases) {
        change();
        EXPECT_EQ(read(ownModel, ownResources, ownGantt), expected) << what << ", on the model itself";
        EXPECT_EQ(read(*model, *resources, *gantt), expected) << what << ", through the guard";
    }
}

TEST(PlanningGuard, AnswersItsOwnFacesAndHandsTheLibraryTheModel) {
    const Ref<IModelePlanning> model = guardedGantt();
    const Ref<IRessourcesPlanning> resources = model->pclGetRessources();
    const Ref<IModeleGantt> gantt = model->pclGetInterfaceGantt();
    // Every face leads back to the guard, which the host compares with what it holds.
    EXPECT_EQ(resources->pclGetModelePlanning(), model);
    EXPECT_EQ(gantt->pclGetModelePlanning(), model);
    EXPECT_EQ(model->pclGetRessources(), resources);
    EXPECT_EQ(gantt->pclGetModelePlanning()->pclGetInterfaceGantt(), gantt);

    // The library's own objects keep the model itself, and unwrapping it again changes nothing.
    IModelePlanning* const own = &model->pGetObjet();
    EXPECT_NE(own, model.get());
    EXPECT_EQ(pModelePropre(model.get()), own);
    EXPECT_EQ(pModelePropre(own), own);
    EXPECT_EQ(pRessourcesPropres(resources.get()), pRessourcesPropres(pRessourcesPropres(resources.get())));
    EXPECT_EQ(&pGanttPropre(gantt.get())->pclGetModelePlanning()->pGetObjet(), own);
    const auto event = Cree<CRendezVous>();
    event->Attache(model.get(), kSansIndice);
    EXPECT_EQ(event->piGetModele(), own);

    // A plain planning has no other face.
    const Ref<IModelePlanning> plain = Ref<IFabriqueModelePlanning>(Cree<CFabriqueModelePlanning>())->piCreeModele();
    EXPECT_FALSE(plain->pclGetRessources());
    EXPECT_FALSE(plain->pclGetInterfaceGantt());
    EXPECT_NE(&plain->pGetObjet(), static_cast<void*>(plain.get()));
}

/// Writes down what it is told, and does what the test asks of it meanwhile.
struct Listener final : CObjetRefCompte<IEcouteurModelePlanning> {
    std::string name;
    std::string* heard;
    std::function<void()> meanwhile;
    Listener(std::string name, std::string& heard) : name(std::move(name)), heard(&heard) {}
    void TitreModifie(IEvenement&) override { told(); }
    void AvantSuppression(CEnregistrementRendezVous&, int32_t, uint32_t) override { told(); }
    void told() {
        *heard += name + ' ';
        if (meanwhile) std::exchange(meanwhile, {})();
    }
};

TEST(PlanningGuard, TellsTheListenersAsTheyWereWhenTheNotificationBegan) {
    Ref<IModelePlanning> model = guardedGantt();
    model->nCreeRendezVous(u"a", CValeurVM::TexteA("20240304"), CValeurVM::TexteA("20240305"), kCouleurNoire, u"", u"",
                           0, nullptr);
    const auto event = Cree<CRendezVous>(model.get(), 0);
    std::string heard;
    const auto a = Cree<Listener>("a", heard), b = Cree<Listener>("b", heard), c = Cree<Listener>("c", heard),
               late = Cree<Listener>("late", heard);
    model->AjouteEcouteur(*a);
    model->AjouteEcouteur(*b);
    model->AjouteEcouteur(*c);
    model->AjouteEcouteur(*b);
    const auto retitle = [&] {
        heard.clear();
        event->SetTitre(CXString(u"x"));
        return heard;
    };

    // One that registers, and one that leaves, while the others are told: this time the list is as it was.
    a->meanwhile = [&] {
        model->AjouteEcouteur(*late);
        model->RetireEcouteur(*c);
        model->RetireEcouteur(*b);
    };
    EXPECT_EQ(retitle(), "a b c b ");
    EXPECT_EQ(retitle(), "a b late ");

    // A notification inside a notification walks the list as it is then, and the outer one goes on with its own.
    b->meanwhile = [&] {
        model->RetireEcouteur(*a);
        event->SetTitre(CXString(u"y"));
    };
    EXPECT_EQ(retitle(), "a b b late late ");
    EXPECT_EQ(retitle(), "b late ");
}

TEST(PlanningGuard, AListenerThatLeavesAndComesBackIsToldOnceAndThenAtTheEnd) {
    Ref<IModelePlanning> model = guardedGantt();
    model->nCreeRendezVous(u"a", CValeurVM::TexteA("20240304"), CValeurVM::TexteA("20240305"), kCouleurNoire, u"", u"",
                           0, nullptr);
    const auto event = Cree<CRendezVous>(model.get(), 0);
    std::string heard;
    const auto a = Cree<Listener>("a", heard), b = Cree<Listener>("b", heard);
    const auto retitle = [&] {
        heard.clear();
        event->SetTitre(CXString(u"x"));
        return heard;
    };
    // Leaving undoes the latest registration.
    model->AjouteEcouteur(*a);
    model->AjouteEcouteur(*b);
    model->AjouteEcouteur(*a);
    model->RetireEcouteur(*a);
    EXPECT_EQ(retitle(), "a b ");

    const auto comeBack = [&](Listener& listener) {
        model->RetireEcouteur(listener);
        model->AjouteEcouteur(listener);
    };
    a->meanwhile = [&] { comeBack(*a); };
    EXPECT_EQ(retitle(), "a b ") << "told as it was registered, not once more as it is now";
    EXPECT_EQ(retitle(), "b a ");

    // A notification inside it tells the new registration and not the old one; the outer one, the old one only.
    b->meanwhile = [&] {
        comeBack(*b);
        event->SetTitre(CXString(u"y"));
    };
    EXPECT_EQ(retitle(), "b a b a ");
    EXPECT_EQ(retitle(), "a b ");
}

TEST(PlanningGuard, OutlivesAListenerThatLetsTheModelGo) {
    Ref<IModelePlanning> model = guardedGantt();
    for (const char16_t* title : {u"a", u"b"})
        model->nCreeRendezVous(title, CValeurVM::TexteA("20240304"), CValeurVM::TexteA("20240305"), kCouleurNoire, u"",
                               u"", 0, nullptr);
    std::string heard;
    const auto first = Cree<Listener>("first", heard), second = Cree<Listener>("second", heard);
    model->AjouteEcouteur(*first);
    model->AjouteEcouteur(*second);
    // The host's only reference goes while the model is removing an appointment.
    first->meanwhile = [&] { model = nullptr; };
    IModelePlanning* const held = model.get();
    held->SupprimeRendezVous(0, 0);
    EXPECT_FALSE(model);
    EXPECT_EQ(heard, "first second ");
}

}  // namespace
}  // namespace zo::test
