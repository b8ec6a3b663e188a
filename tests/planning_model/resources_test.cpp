// tests/planning_model/resources_test.cpp: the rows, the scales and the axes of a resource planning.
#include "tests/planning_model/fixture.h"

namespace zo::test {
namespace {

/// The rows of the resources named W, X, Y and Z.
std::vector<int32_t> rows(const IRessourcesPlanning& model) {
    // The searched names are in lower case while the tests name their rows in capitals, so each
    // lookup also leans on the search ignoring case. A name that no row has gives -1, which keeps
    // the result at four entries in the order W, X, Y, Z.
    std::vector<int32_t> found;
    for (const auto name : {u"w", u"x", u"y", u"z"})
        found.push_back(model.nChercheRessource(name, ERechercheRessource::Nom));
    return found;
}

TEST_F(ResourcePlanning, StartsWithThreeCustomDaysOnTheDisplayedHours) {
    // Neither -1 is an expected value, so a call that left its outputs unwritten would show up in
    // the list below.
    int32_t first = -1, second = -1;
    model.GetPaireNumerique(first, second);
    EXPECT_THAT((std::vector<int64_t>{
                    model.nGetVersionRessources(), int64_t(model.nGetEchelle()), model.nGetNbJoursPersonnalise(),
                    model.nGetNbJoursEchelle(), model.nGetModeHoraire(), model.bUtilisePlageHoraire(),
                    model.nGetMinimumNumerique(), model.nGetMaximumNumerique(), first, second, model.nGetReglageA(),
                    model.bGetReglageEchelleAuto(), model.bGetDrapeauHote2(), model.nGetNbRessources()}),
                ElementsAre(8, 5, 3, 3, 1, 1, 0, 100, 0, 100, 1, 0, 0, 0));
    // The resources lead back to the model itself. The cast picks the base whose address is
    // compared, as a class with several bases may hold them at different addresses.
    EXPECT_EQ(model.pclGetRessources()->pclGetModelePlanning().get(), static_cast<IModelePlanning*>(&model));
}

// The flag stays up once raised, so each code gets a model of its own; on a shared one the second
// code would find the flag already set and prove nothing.
TEST_F(ResourcePlanning, PassesEveryHostSignalOnAndNotesThoseOfTheValuesTwoToFour) {
    for (const uint32_t code : {kSignalValeur2Ou4, kSignalValeur3}) {
        RecordingPlanningListener told;  // Outlives the model, which holds it.
        CModelePlanningRessources other;
        told.listenTo(other);
        // Neither of these two signals raises the flag, yet both reach the listener, as the list
        // at the end shows.
        for (const uint32_t before : {1024u, kSignalValeur1}) other.SignaleHote(before);
        EXPECT_FALSE(other.bGetDrapeauHote2());
        other.SignaleHote(code);
        EXPECT_TRUE(other.bGetDrapeauHote2()) << code;
        EXPECT_THAT(told.take(),
                    ElementsAre("SignalHote 1024", "SignalHote 1021", "SignalHote " + std::to_string(code)));
    }
}

TEST_F(ResourcePlanning, NamesFollowTheirRows) {
    // Row 50 lies past the end of the list, so each name is appended: X, Y and Z take rows 0, 1
    // and 2.
    for (const auto name : {u"X", u"Y", u"Z"}) model.nAjouteRessourceTexte(name, 50);
    heard.take();
    // W goes in at row 1 and pushes Y and Z down, giving X W Y Z. The swap of rows 3 and 0 makes Z
    // W Y X, the move from 0 to 2 makes W Y Z X, and the removal of row 0 leaves Y Z X.
    model.nAjouteRessourceTexte(u"W", 1);
    EXPECT_THAT(rows(model), ElementsAre(1, 0, 2, 3));
    model.EchangeRessources(3, 0);
    EXPECT_THAT(rows(model), ElementsAre(1, 3, 2, 0));
    model.DeplaceRessource(0, 2);
    EXPECT_THAT(rows(model), ElementsAre(0, 3, 1, 2));
    model.SupprimeRessource(0);
    EXPECT_THAT(rows(model), ElementsAre(-1, 2, 0, 1));
    // The name is written straight into the record, past the model, and the search must still
    // follow it: Z is no longer found and W is, in the same row 1. No event for it appears in the
    // list below.
    model.pclGetRessource(1)->nom = CXString(u"W");
    EXPECT_THAT(rows(model), ElementsAre(1, 2, 0, -1));

    // Three rows are left, so row 3 and row -1 do not exist and a null record cannot be inserted.
    // These calls change nothing and tell the listeners nothing; the events below go from the
    // removal of W straight to the emptying.
    model.EchangeRessources(0, 3);
    model.DeplaceRessource(0, 3);
    model.SupprimeRessource(-1);
    EXPECT_EQ(model.nInsereRessource(nullptr, 0), -1);
    model.SupprimeToutesRessources();
    EXPECT_THAT(rows(model), ElementsAre(-1, -1, -1, -1));
    EXPECT_THAT(heard.take(), ElementsAre("RessourceAjoutee W 1", "RessourcesEchangees Z 0 X 3",
                                          "RessourceDeplacee Z 0 2", "RessourceSupprimee W", "RessourcesVidees"));
}

TEST_F(ResourcePlanning, AnInsertionAnswersWhereTheListenersLeaveTheRow) {
    /// Told of a row, moves it to the top, or takes it out.
    struct Mover : CObjetRefCompte<IEcouteurRessourcesPlanning> {
        IRessourcesPlanning& resources;
        bool out;
        Mover(IRessourcesPlanning& resources, bool out) : resources(resources), out(out) {}
        // Changes the model from inside its own notification, so the row that the model had when
        // it began to tell its listeners is out of date by the time they return. The insertion
        // must look the row up again to answer correctly.
        void RessourceAjoutee(CEnregistrementRessource&, int32_t row) override {
            out ? resources.SupprimeRessource(row) : resources.DeplaceRessource(row, 0);
        }
    };
    for (const auto name : {u"X", u"Y"}) model.nAjouteRessourceTexte(name, kALaFin);
    const auto top = Cree<Mover>(model, false);
    model.AjouteEcouteurRessources(*top);
    // Z is appended as row 2 and moved to the top, so the answer is 0 rather than 2. W then goes
    // in at row 1 and is moved up in turn, which leaves W Z X Y.
    EXPECT_EQ(model.nAjouteRessourceTexte(u"Z", kALaFin), 0);
    EXPECT_EQ(model.nInsereRessource(CEnregistrementRessource::pclDepuisTexte(u"W").get(), 1), 0);
    // Taken off before the second listener comes, or V would be moved to the top before it is
    // taken out.
    model.RetireEcouteurRessources(*top);
    EXPECT_THAT(rows(model), ElementsAre(0, 2, 3, 1));

    const auto out = Cree<Mover>(model, true);
    model.AjouteEcouteurRessources(*out);
    // A listener after it, told that the row went, is not told afterwards that it came.
    const auto after = Cree<RecordingPlanningListener>();
    model.AjouteEcouteurRessources(*after);
    heard.take();
    // The row is gone before the call returns, so the answer is -1. The fixture's listener hears
    // of the arrival and then of the removal; the one added last hears only of the removal.
    EXPECT_EQ(model.nAjouteRessourceTexte(u"V", 1), -1);
    EXPECT_THAT(heard.take(), ElementsAre("RessourceAjoutee V 1", "RessourceSupprimee V"));
    EXPECT_THAT(after->take(), ElementsAre("RessourceSupprimee V"));
    model.RetireEcouteurRessources(*out);
    model.RetireEcouteurRessources(*after);
    EXPECT_EQ(model.nGetNbRessources(), 4);
}

/// A listener that takes out a row that it is told has moved, or has changed places with another: the listeners after
/// it, told that the row went, are not told afterwards that it moved.
TEST_F(ResourcePlanning, ARowThatAListenerTakesOutIsNotToldOfAgain) {
    // Takes the row from the last argument: where the moved row now stands or, for a swap, where
    // the second of the two records now stands.
    struct Taker : CObjetRefCompte<IEcouteurRessourcesPlanning> {
        IRessourcesPlanning& resources;
        explicit Taker(IRessourcesPlanning& resources) : resources(resources) {}
        void RessourceDeplacee(CEnregistrementRessource&, int32_t, int32_t row) override {
            resources.SupprimeRessource(row);
        }
        void RessourcesEchangees(CEnregistrementRessource&, int32_t, CEnregistrementRessource&, int32_t row) override {
            resources.SupprimeRessource(row);
        }
    };
    for (const auto name : {u"W", u"X", u"Y", u"Z"}) model.nAjouteRessourceTexte(name, kALaFin);
    const auto taker = Cree<Taker>(model);
    const auto after = Cree<RecordingPlanningListener>();
    model.AjouteEcouteurRessources(*taker);
    model.AjouteEcouteurRessources(*after);
    // Z moves to row 0, is taken out there, and leaves W X Y.
    model.DeplaceRessource(3, 0);
    EXPECT_THAT(after->take(), ElementsAre("RessourceSupprimee Z"));
    // The swap makes Y X W. Each record is told of with its new row, and the last one told of is
    // Y, now in row 0, so Y goes and X W remain.
    model.EchangeRessources(0, 2);
    EXPECT_THAT(after->take(), ElementsAre("RessourceSupprimee Y"));
    EXPECT_THAT(rows(model), ElementsAre(1, 0, -1, -1));
    model.RetireEcouteurRessources(*taker);
    model.RetireEcouteurRessources(*after);
}

TEST_F(ResourcePlanning, AnUnknownModeOfSearchLooksAtTheFullTexts) {
    // The name lies between two markers, so the full text, markers included, differs from the
    // name. That lets the two searches below tell an unknown mode from a search by name.
    model.nAjouteRessourceTexte(u"A\x1BKname\x1BKB", kALaFin);
    const std::u16string_view full = u"a\x1BKNAME\x1BKb";
    EXPECT_EQ(model.nChercheRessource(full, ERechercheRessource(7)), 0);
    EXPECT_EQ(model.nChercheRessource(u"name", ERechercheRessource(7)), -1);
    EXPECT_EQ(model.nChercheRessource(u"name", ERechercheRessource::Nom), 0);
}

TEST_F(ResourcePlanning, OfTwoNamesakesTheFirstIsFound) {
    // The three names differ at most in case and so count as the same name. The search has to give
    // the lowest of their rows.
    for (const auto name : {u"X", u"x", u"X"}) model.nAjouteRessourceTexte(name, kALaFin);
    // Removing row 2 must not lose the name for the namesakes that remain, and removing row 0 must
    // hand it on to the next one, which by then has become row 0.
    for (const int row : {2, 0}) {
        model.SupprimeRessource(row);
        EXPECT_THAT(rows(model), ElementsAre(-1, 0, -1, -1));
    }
    // The last row takes its name along, and a new one finds its own row.
    model.nAjouteRessourceTexte(u"Y", kALaFin);
    model.SupprimeRessource(1);
    EXPECT_THAT(rows(model), ElementsAre(-1, 0, -1, -1));
    // Y was the name of a row that has gone. Its new row is 2, after Z in row 1, so nothing of the
    // old row 1 may linger in the search.
    for (const auto name : {u"Z", u"Y"}) model.nAjouteRessourceTexte(name, kALaFin);
    EXPECT_THAT(rows(model), ElementsAre(-1, 0, 2, 1));
}

TEST_F(ResourcePlanning, AnAppointmentBringsItsResourceUnlessOneHasItsText) {
    // The name is B and a line feed, the second text is AC, and the full text is the whole string
    // with its markers and its backslash.
    constexpr std::u16string_view marked = u"A\x1BKB\\n\x1BKC";
    model.nAjouteRessourceTexte(marked, kALaFin);
    EXPECT_EQ(model.nChercheRessource(u"ac", ERechercheRessource::Texte2), 0);
    heard.take();
    // An appointment finds its resource by name, whatever the case, or by full text. Only when
    // neither fits is a row added, and the listeners hear of that row before they hear of the
    // appointment.
    add(u"by name", march(4), march(5), u"b\n");
    add(u"by text", march(4), march(5), marked);
    add(u"new", march(4), march(5), u"R");
    // An appointment without a resource brings a row with an empty name, hence the two spaces in
    // the event expected below. The second such appointment shares that row.
    add(u"none", march(4), march(5));
    add(u"none", march(4), march(5));
    EXPECT_THAT(heard.take(), ElementsAre("RendezVousAjoute by name 0 1", "RendezVousAjoute by text 1 1",
                                          "RessourceAjoutee R 1", "RendezVousAjoute new 2 1", "RessourceAjoutee  2",
                                          "RendezVousAjoute none 3 1", "RendezVousAjoute none 4 1"));
}

/// The row that an appointment brings is made from its text as any row is: a name between markers is its name, and the
/// rest is what it shows, so that the appointments that name that resource share its row.
TEST_F(ResourcePlanning, AnAppointmentOfAMarkedTextBringsTheResourceThatItNames) {
    constexpr std::u16string_view marked = u"A\x1BKRoom\x1BKB";
    auto& first = add(u"marked", march(4), march(5), marked);
    // In lower case, and still the same resource: no second row is announced below.
    auto& second = add(u"by name", march(4), march(5), u"room");
    EXPECT_THAT(heard.take(),
                ElementsAre("RessourceAjoutee Room 0", "RendezVousAjoute marked 0 1", "RendezVousAjoute by name 1 1"));
    const CEnregistrementRessource& row = *model.pclGetRessource(0);
    EXPECT_EQ(row.texteComplet.Vue(), marked);
    EXPECT_EQ(row.texte2.Vue(), u"AB");
    EXPECT_EQ(model.nIndiceRessource(first), 0);
    EXPECT_EQ(model.nIndiceRessource(second), 0);
}

/// Between the markers, a backslash and n is a line feed, two backslashes are one, and a backslash and 0 ends the name;
/// the second text is what lies outside them. A text without two markers is both its name and its second text.
TEST_F(ResourcePlanning, ANameBetweenMarkersIsUnescaped) {
    // The fourth case keeps a backslash before any other letter, and one just before the closing
    // marker. In the fifth only the first two markers count, so the third stays in the second
    // text. What follows the backslash and 0 of the third case is in neither of the two texts.
    const struct {
        std::u16string_view text, name, second;
    } cases[] = {
        {u"A\x1BKB\\n\x1BKC", u"B\n", u"AC"},        {u"\x1BKa\\\\nb\x1BK", u"a\\nb", u""},
        {u"\x1BKab\\0cd\x1BKe", u"ab", u"e"},        {u"\x1BKa\\tb\\\x1BK", u"a\\tb\\", u""},
        {u"A\x1BKB\x1BKC\x1BKD", u"B", u"AC\x1BKD"}, {u"A\x1BKB\\n", u"A\x1BKB\\n", u"A\x1BKB\\n"},
    };
    for (const auto& c : cases) {
        // The model starts empty and each case appends one row, so the row printed on a failure is
        // also the index of the case.
        const int32_t row = model.nAjouteRessourceTexte(c.text, kALaFin);
        const CEnregistrementRessource& made = *model.pclGetRessource(row);
        EXPECT_EQ(made.nom.Vue(), c.name) << row;
        EXPECT_EQ(made.texte2.Vue(), c.second) << row;
        EXPECT_EQ(made.texteComplet.Vue(), c.text) << row;
    }
}

/// An addition of several that fails takes back the rows that it brought, but not one that a listener has put an
/// appointment of its own on since: that appointment stays, and would stand on no row.
TEST_F(ResourcePlanning, AFailedAdditionKeepsARowThatAListenersAppointmentStandsOn) {
    // Adds an appointment of its own from within the notification of the first record, then throws
    // on the second, so that the batch fails when its first record already shares a row with an
    // outsider. The model tells it of its own appointment too; the test on the title keeps that
    // from starting a loop.
    struct Joiner : CObjetRefCompte<IEcouteurModelePlanning> {
        CModelePlanningRessources& model;
        explicit Joiner(CModelePlanningRessources& model) : model(model) {}
        void RendezVousAjoute(CEnregistrementRendezVous& added, int32_t, uint32_t, CXError*) override {
            if (added.titre.Vue() == u"first")
                model.nCreeRendezVous(u"own", CValeurVM::DateHeure(march(6)), CValeurVM::DateHeure(march(7)),
                                      kCouleurAutomatique, {}, added.ressource.Vue(), kAjoutParProgramme, nullptr);
            if (added.titre.Vue() == u"second") throw std::runtime_error("refused");
        }
    };
    std::vector<Ref<CEnregistrementRendezVous>> records;
    for (const auto title : {u"first", u"second"}) {
        records.push_back(Cree<CEnregistrementRendezVous>());
        records.back()->titre = title;
        records.back()->debut = march(4);
        records.back()->fin = march(5);
        // The title is a plain pointer to characters. The view makes this a comparison of the
        // text, where two pointers would be compared by address.
        records.back()->ressource = title == std::u16string_view(u"first") ? u"W" : u"X";
    }
    const auto joiner = Cree<Joiner>(model);
    model.AjouteEcouteur(*joiner);
    // The listener's exception comes out of the call unchanged in type. The first record is
    // withdrawn, while the listener's own appointment and its row W remain.
    EXPECT_THROW(model.AjouteEnregistrements(records, 0), std::runtime_error);
    model.RetireEcouteur(*joiner);
    std::vector<std::string> left;
    for (int32_t i = 0; i < model.nGetNbRendezVous(); ++i)
        left.push_back(sVersUTF8(model.pclGetRendezVous(i)->titre.Vue()));
    // Only presence and absence are checked, so the test does not depend on the order of the
    // appointments.
    EXPECT_THAT(left, testing::Not(testing::Contains("first")));
    EXPECT_THAT(left, testing::Contains("own"));
    EXPECT_EQ(rows(model)[0], 0) << "the row that the listener's appointment stands on";
}

TEST_F(ResourcePlanning, ASearchIgnoresCaseButNotAccents) {
    model.nAjouteRessourceTexte(u"Élise", kALaFin);
    // A text without markers is its own name and its own second text, so the same word can be
    // looked for in all three modes.
    for (const auto mode : {ERechercheRessource::Nom, ERechercheRessource::Texte2, ERechercheRessource::TexteComplet}) {
        EXPECT_EQ(model.nChercheRessource(u"éLISE", mode), 0) << static_cast<int>(mode);
        EXPECT_EQ(model.nChercheRessource(u"Elise", mode), -1) << static_cast<int>(mode);
    }
    EXPECT_EQ(model.nChercheRessource(u"E\u0301LISE", ERechercheRessource::Texte2), 0) << "the accent written apart";
    model.nAjouteRessourceTexte(u"Kirk", kALaFin);
    model.nAjouteRessourceTexte(u"Kirst", kALaFin);
    heard.take();
    add(u"hers", march(4), march(5), u"ÉLISE");
    add(u"another's", march(4), march(5), u"Elise");
    // A dotless i or a long s has the capital of i or s, yet names another resource.
    add(u"his", march(4), march(5), u"KIRK");
    add(u"a Turk's", march(4), march(5), u"k\u0131rk");
    add(u"a third", march(4), march(5), u"Kir\u017Ft");
    EXPECT_THAT(heard.take(),
                ElementsAre("RendezVousAjoute hers 0 1", "RessourceAjoutee Elise 3", "RendezVousAjoute another's 1 1",
                            "RendezVousAjoute his 2 1", "RessourceAjoutee k\u0131rk 4", "RendezVousAjoute a Turk's 3 1",
                            "RessourceAjoutee Kir\u017Ft 5", "RendezVousAjoute a third 4 1"));
}

TEST_F(ResourcePlanning, AResourceFallsBackOnTheModelsHours) {
    // In the starting mode the job is cut by the displayed hours, 07:00 to 20:00, with its own
    // start and end kept on the first and last days.
    auto& job = add(u"job", march(4, 10), march(6, 15), u"R");
    EXPECT_THAT(pieces(job),
                ElementsAre("03-04 10:00 to 03-04 20:00", "03-05 07:00 to 03-05 20:00", "03-06 07:00 to 03-06 15:00"));
    heard.take();
    // The second call sets the mode that is already there, and the listeners hear of one change
    // only.
    model.SetModeHoraire(0);
    model.SetModeHoraire(0);
    // There is no row 1, so the hours are refused without an event. Row 0 takes them for weekday
    // 2, which is Tuesday 5 March: only that day is cut to 10:00 to 12:00, while Monday and
    // Wednesday keep the model's 08:00 to 18:00.
    EXPECT_FALSE(model.bSetHorairesRessource(1, u"10", u"12", {}, {}, 2));
    EXPECT_TRUE(model.bSetHorairesRessource(0, u"10", u"12", {}, {}, 2));
    EXPECT_THAT(heard.take(), ElementsAre("ModeHoraireModifie 1 0", "HorairesRessourceModifies"));
    EXPECT_THAT(pieces(job),
                ElementsAre("03-04 10:00 to 03-04 18:00", "03-05 10:00 to 03-05 12:00", "03-06 08:00 to 03-06 15:00"));

    // A day is worth the model's ten hours, 08:00 to 18:00, in spite of the two hours of Tuesday.
    // Once the resource has 09:00 to 13:00 on every day, it is worth four.
    EXPECT_EQ(model.dJoursVersHeures(1, 0), 10);
    model.bSetHorairesRessource(0, u"09", u"13", {}, {}, kTousLesJours);
    EXPECT_EQ(model.dJoursVersHeures(1, 0), 4);
    // 15:00 is past the resource's 13:00 but within the model's hours, which are the ones that row
    // -1 asks for.
    EXPECT_FALSE(model.bEstHeureTravail(march(4, 15), 0));
    EXPECT_TRUE(model.bEstHeureTravail(march(4, 15), -1));

    // Refused hours take all of the resource's own away, and listeners hear it once; a number that is no weekday
    // changes nothing.
    heard.take();
    EXPECT_FALSE(model.bSetHorairesRessource(0, u"10", u"12", {}, {}, 7));
    EXPECT_THAT(heard.take(), IsEmpty());
    // An end before the start is refused, and the 09:00 to 13:00 set earlier goes as well: 15:00
    // is a working hour again below. The same call made once more finds nothing left to take away
    // and stays silent.
    EXPECT_FALSE(model.bSetHorairesRessource(0, u"13", u"09", {}, {}, kTousLesJours));
    EXPECT_THAT(heard.take(), ElementsAre("HorairesRessourceModifies"));
    EXPECT_TRUE(model.bEstHeureTravail(march(4, 15), 0));
    EXPECT_FALSE(model.bSetHorairesRessource(0, u"13", u"09", {}, {}, kTousLesJours));
    EXPECT_THAT(heard.take(), IsEmpty());
}

TEST_F(ResourcePlanning, EachScaleHasItsPeriodAndItsPages) {
    // Gives the extent its three days, from the 3rd to the 5th.
    add(u"a", march(3, 10), march(5, 9));
    // Paging by days has to step over this day off: the page after the 13th starts on the 15th.
    // The longer scales are not affected, as other days of their pages are worked.
    model.SetJourTravaille(march(14), false);
    const struct {
        EEchelle scale;
        int days;
        const char *period, *pages;
    } cases[] = {
        {EEchelle::Jour, 1, "03-13 07:00 to 03-13 20:00", "03-12 07:00 / 03-15 07:00"},
        {EEchelle::CinqJours, 5, "03-11 07:00 to 03-15 20:00", "03-04 07:00 / 03-18 07:00"},
        {EEchelle::SeptJours, 7, "03-11 07:00 to 03-17 20:00", "03-04 07:00 / 03-18 07:00"},
        {EEchelle::Mois, 31, "03-01 07:00 to 03-31 20:00", "02-01 07:00 / 04-01 07:00"},
        {EEchelle::Etendue, 3, "03-03 07:00 to 03-05 20:00", "02-29 07:00 / 03-06 07:00"},
        {EEchelle::Personnalisee, 3, "03-13 07:00 to 03-15 20:00", "03-10 07:00 / 03-16 07:00"},
    };
    for (const auto& c : cases) {
        // The reference date is Wednesday 13 March at 15:00. The weeks go back to Monday the 11th
        // and the month to the 1st, and each period starts at the displayed 07:00 instead of the
        // hour of the date.
        model.SetEchelle(c.scale, march(13, 15), 0);
        EXPECT_EQ(model.nGetNbJoursEchelle(), c.days) << c.period;
        EXPECT_EQ(displayed(), c.period);
        EXPECT_EQ(pages(), c.pages) << c.period;
    }
    // So many days are paged by the calendar: six months each way from 13 March gives 13 September
    // both times, where 180 days would give the 15th and the 9th.
    model.SetNbJoursPersonnalise(180);
    EXPECT_EQ(pages(), "2023-09-13 07:00 / 09-13 07:00");
}

/// As imported ones may be: without an end, or with one before the start.
TEST_F(ResourcePlanning, TheExtentReachesTheStartOfAnAppointmentThatEndsBeforeIt) {
    // The latest end is looked for from the first appointment on, which may or may not be the one without an end.
    for (const bool bEndlessFirst : {true, false}) {
        // No end at all, or one that lies nine days before the start.
        for (const STDateHeurePlanning end : {STDateHeurePlanning(), march(1)}) {
            // The order in which the appointments come is part of what is tested, so each case
            // fills a model of its own.
            CModelePlanningRessources fresh;
            const auto last = Cree<CEnregistrementRendezVous>();
            last->debut = march(10, 9);
            last->fin = end;
            const auto addFirst = [&] {
                fresh.nCreeRendezVous(u"first", CValeurVM::DateHeure(march(4, 9)), CValeurVM::DateHeure(march(5, 9)),
                                      kCouleurAutomatique, {}, {}, kAjoutParProgramme, nullptr);
            };
            if (!bEndlessFirst) addFirst();
            fresh.nAjouteEnregistrement(last.get(), 0, nullptr);
            if (bEndlessFirst) addFirst();
            fresh.SetEchelle(EEchelle::Etendue, march(13), 0);
            // From the 4th to the 10th, both counted. An extent that looked at the ends alone
            // would stop at the 5th, where the other appointment ends.
            EXPECT_EQ(fresh.nGetNbJoursEchelle(), 7) << text(end) << bEndlessFirst;
            STDateHeurePlanning start, shownEnd;
            fresh.GetPeriodeAffichee(start, shownEnd);
            EXPECT_EQ(text(start, shownEnd), "03-04 07:00 to 03-10 20:00") << text(end) << bEndlessFirst;
        }
    }
}

TEST_F(ResourcePlanning, AWeeksPageSkipsAWeekWhoseShownDaysAreAllOff) {
    // Monday to Friday of the week after the one displayed. The five-day scale shows no other
    // days, so its next page goes on to the 25th.
    for (int day = 18; day <= 22; ++day) model.SetJourTravaille(march(day), false);
    model.SetEchelle(EEchelle::CinqJours, march(13), 0);
    EXPECT_EQ(pages(), "03-04 07:00 / 03-25 07:00");
    model.SetEchelle(EEchelle::SeptJours, march(13), 0);
    EXPECT_EQ(pages(), "03-04 07:00 / 03-18 07:00") << "its weekend is worked";
}

TEST_F(ResourcePlanning, APeriodAtTheEndOfTheCalendarRunsToItsLastDay) {
    const STDateHeurePlanning last = STDateHeure::De(9999, 12, 30);
    model.SetEchelle(EEchelle::Jour, last, 0);
    // Three days from the 30th would run into the year 10000, so the period stops on the 31st. The
    // week that starts on the 27th is cut short in the same way.
    model.SetEchelle(EEchelle::Personnalisee, last, 0);
    EXPECT_EQ(displayed(), "9999-12-30 07:00 to 9999-12-31 20:00");
    model.SetEchelle(EEchelle::SeptJours, last, 0);
    EXPECT_EQ(displayed(), "9999-12-27 07:00 to 9999-12-31 20:00");

    // A step of a week first takes the start back to Monday the 8th at midnight; the 365 days from
    // there are then held at the last day of the calendar.
    model.SetEchelle(EEchelle::Personnalisee, STDateHeure::De(9999, 3, 13), 0);
    model.SetPasTemps(10080, kPas2);
    model.SetNbJoursPersonnalise(365);
    EXPECT_EQ(displayed(), "9999-03-08 00:00 to 9999-12-31 20:00");
}

TEST_F(ResourcePlanning, APeriodStartsAtTheDisplayedHoursToTheMicrosecond) {
    // Within the same microsecond as the displayed start, the reference date is not before it, and keeps its time.
    model.SetDebutPlageHoraire(STDateHeurePlanning(STDateHeure::De(0, 0, 0, 7), 800));
    for (const auto& [nanoseconds, kept] : {std::pair{200u, 200u}, {999u, 999u}, {1000u, 1000u}}) {
        model.SetDateReference(STDateHeurePlanning(march(13, 7), nanoseconds), 0);
        STDateHeurePlanning start, end;
        model.GetPeriodeAffichee(start, end);
        EXPECT_EQ(start, STDateHeurePlanning(march(13, 7), kept)) << nanoseconds;
    }
    // Just under a millisecond past 06:59 is still before the displayed start, so this date is
    // brought up to it.
    model.SetDateReference(STDateHeurePlanning(march(13, 6, 59), 999'999), 0);
    EXPECT_EQ(displayed(), "03-13 07:00 to 03-15 20:00");
}

/// The first displayed date is the reference date held within the period, at the grid's start when the step is of days.
TEST_F(ResourcePlanning, TheFirstDisplayedDateLiesWithinThePeriod) {
    const auto first = [&] {
        STDateHeurePlanning date;
        model.GetPremierJourAffiche(date);
        return text(date);
    };
    model.SetEchelle(EEchelle::Jour, march(13), 0);
    // With a short step the date keeps its hour, as 15:00 lies within the displayed hours.
    model.SetDateReference(march(13, 15), 0);
    EXPECT_EQ(first(), "03-13 15:00");
    model.SetPasTemps(1440, kPas2);
    EXPECT_EQ(displayed(), "03-13 07:00 to 03-13 20:00");
    EXPECT_EQ(first(), "03-13 07:00") << "within the period, at the grid's start";
    // A step of 30 days shows 30 days from the first of the month: the 31st lies after them.
    model.SetPasTemps(43200, kPas2);
    model.SetDateReference(march(31, 15), 0);
    EXPECT_EQ(displayed(), "03-01 00:00 to 03-30 20:00");
    EXPECT_EQ(first(), "03-30 20:00") << "after the period, its end";
}

TEST_F(ResourcePlanning, ShowsWholeDaysFromMidnightToItsLastMinute) {
    // One millisecond less at the end, or one more at the start, and the days no longer count as
    // whole.
    const struct {
        uint32_t start, end;
        bool whole;
    } cases[] = {
        {0, kDerniereMinute, true},
        {0, kDerniereMinute - 1, false},
        {1, kHeureFinJournee, false},
    };
    for (const auto& c : cases) {
        model.SetDebutPlageHoraire(STDateHeurePlanning().AvecHeure(c.start));
        model.SetFinPlageHoraire(STDateHeurePlanning().AvecHeure(c.end));
        EXPECT_EQ(model.bAfficheJoursEntiers(), c.whole) << c.start << " " << c.end;
    }
}

TEST_F(ResourcePlanning, AProgramMayChooseADateThatTheScaleWouldMove) {
    model.SetEchelle(EEchelle::Personnalisee, march(13), 0);
    // The listeners are told of the old scale, 5, the new one, 3, the date as it was asked for,
    // and last the 6 passed in here. The start of the month is told of apart, as the 1st.
    model.SetEchelle(EEchelle::Mois, march(13), 6);
    EXPECT_THAT(heard.take(), ElementsAre("DateReferenceModifiee 4096", "PremierJourMoisModifie 202403010000",
                                          "EchelleModifiee 5 3 202403130000 6"));
    model.SetDateReference({}, 0);
    EXPECT_THAT(heard.take(), ElementsAre("PremierJourMoisModifie 000000000000", "DateReferenceModifiee 0"))
        << "no date has no month to start";
    // The two flags together let the month start on the date itself: the period runs from the 20th
    // to the day before the 20th of April. They reach the listeners as 3221225472.
    model.SetDateReference(march(20), kDateParProgramme | kDateLibreDansMois);
    EXPECT_THAT(heard.take(), ElementsAre("DateReferenceModifiee 4096", "PremierJourMoisModifie 202403010000",
                                          "DateReferenceModifiee 3221225472", "DateDemandee 202403200000"));
    EXPECT_EQ(displayed(), "03-20 07:00 to 04-19 20:00");

    add(u"a", march(10, 10), march(11, 9));
    model.SetEchelle(EEchelle::Etendue, {}, 0);
    // The scale has just worked out the extent, so there is nothing to change.
    EXPECT_FALSE(model.bRecalculeEtendue());
    // A chosen date before the extent moves the period and keeps its length of two days, the 5th
    // and the 6th. A date after the start of the extent, such as the 20th below, brings the extent
    // itself back.
    model.SetDateReference(march(5), kDateParProgramme);
    EXPECT_EQ(displayed(), "03-05 07:00 to 03-06 20:00");
    model.SetDateReference(march(10, 10), kDateParProgramme);
    EXPECT_EQ(displayed(), "03-10 10:00 to 03-11 20:00") << "the start itself is not after the start";
    model.SetDateReference(march(20), kDateParProgramme);
    EXPECT_EQ(displayed(), "03-10 07:00 to 03-11 20:00");

    add(u"b", march(12), march(14));
    // The extent now takes in the second appointment. The 14th is shown although that appointment
    // ends at its very first instant.
    model.AllerAujourdhui();
    EXPECT_EQ(displayed(), "03-10 07:00 to 03-14 20:00");
}

TEST_F(ResourcePlanning, LongStepsFollowTheCalendar) {
    model.SetEchelle(EEchelle::Jour, march(20), 0);
    // A step that is not one of the accepted lengths goes down to one that is: 3000 minutes to two
    // days, and 20000 to a week rather than up to the 21600 of a fortnight. From a week on, the
    // period starts at midnight on a boundary of the calendar, such as Monday the 18th, the 16th
    // or the 1st.
    const struct {
        int asked, kept;
        const char* period;
    } cases[] = {
        {720, 720, "03-20 07:00 to 03-20 23:59"},     {3000, 2880, "03-20 07:00 to 03-20 20:00"},
        {20000, 10080, "03-18 00:00 to 03-24 20:00"}, {21600, 21600, "03-16 00:00 to 03-30 20:00"},
        {43200, 43200, "03-01 00:00 to 03-30 20:00"},
    };
    for (const auto& c : cases) {
        model.SetPasTemps(c.asked, kPas2);
        EXPECT_EQ(model.nGetPasTemps(kPas2), c.kept);
        EXPECT_EQ(displayed(), c.period) << c.asked;
    }
    // The last step of the table, 30 days, is still in effect: working hours no longer count, and
    // a cell of the other step lasts a whole day.
    EXPECT_FALSE(model.bGetHorairesActifs());
    EXPECT_EQ(cell(kPas1).millisecondes, uint64_t{kMsParJour});
    // The number of custom days takes effect here although the day scale was the one asked for.
    model.SetNbJoursPersonnalise(365);
    EXPECT_EQ(displayed(), "03-01 00:00 to 2025-03-01 20:00");

    // The end of the 31st goes forward to the first of April, not back to the start of the step
    // that holds the 31st.
    STDateHeurePlanning date = march(31).AvecHeure(kHeureFinJournee);
    bool moved = false;
    model.DebutPasCalendaire(date, &moved);
    EXPECT_EQ(text(date), "04-01 00:00");
    EXPECT_TRUE(moved);
    // A fortnight's step starts on the 1st or the 16th, which stays where it is.
    model.SetPasTemps(21600, kPas2);
    for (const auto& [day, start] : {std::pair(15, "03-01 00:00"), std::pair(16, "03-16 00:00")}) {
        // The 16th also loses its 09:00, yet it does not count as moved: only a change of day
        // does. The variable still holds true from the call before, so the method has to write
        // false as well.
        date = march(day, 9);
        model.DebutPasCalendaire(date, &moved);
        EXPECT_EQ(std::pair(text(date), moved), std::pair(std::string(start), day == 15)) << day;
    }

    // Days drawn from midnight to midnight, as the working hours are not shown.
    model.SetPasTemps(2880, kPas2);
    model.SetHorairesActifs(false);
    EXPECT_EQ(displayed(), "03-20 00:00 to 03-20 23:59");
}

TEST_F(ResourcePlanning, TheAutomaticScaleFillsTheControl) {
    struct Control : CObjetRefCompte<IContexteRessources> {
        double day = 0;
        // The model asks for these widths again whenever its scale is read. The loop below changes
        // the day's width without telling the model, and the next answer already follows it.
        bool bGetGeometrie(double& dayWidth, int32_t& width) override {
            dayWidth = day;
            width = 1000;
            return true;
        }
    };
    const auto control = Cree<Control>();
    model.SetContexteRessources(control.get());
    model.SetReglageEchelleAuto(true);
    // With a width of 1000, a day of 150 leaves room for 6.7 days, so five are shown; 100 leaves
    // room for ten, so seven; 33 for 30.3, so fourteen; and 1000/31 for exactly a month. A day of
    // no width leaves the custom three, and a tiny one asks for a vast number of days and still
    // ends at the month.
    const struct {
        double day;
        EEchelle scale;
        int days;
    } cases[] = {
        {0, EEchelle::Personnalisee, 3}, {400, EEchelle::Personnalisee, 3}, {150, EEchelle::CinqJours, 5},
        {100, EEchelle::SeptJours, 7},   {33, EEchelle::Personnalisee, 14}, {1000.0 / 31, EEchelle::Mois, 31},
        {1e-30, EEchelle::Mois, 31},
    };
    for (const auto& c : cases) {
        control->day = c.day;
        EXPECT_EQ(model.nGetEchelle(), c.scale) << c.day;
        EXPECT_EQ(model.nGetNbJoursEchelle(), c.days) << c.day;
    }
    // Room that grows to a working week shows the week of the reference date from its first day, where no scale of
    // weeks has moved the date.
    control->day = 0;
    model.SetDateReference(march(13), 0);
    control->day = 150;
    EXPECT_EQ(displayed(), "03-11 07:00 to 03-15 20:00");
    // Room for no more days than the scale shows leaves it, though fewer of the automatic choices would fit.
    model.SetNbJoursPersonnalise(4);
    // Room for 4.2 days, against the four already shown.
    control->day = 240;
    EXPECT_EQ(std::pair(model.nGetEchelle(), model.nGetNbJoursEchelle()), std::pair(EEchelle::Personnalisee, 4));
    // The automatic setting is still on, but there is no control left to measure, so the custom
    // four days stand.
    model.SetContexteRessources(nullptr);
    EXPECT_EQ(model.nGetNbJoursEchelle(), 4);
}

TEST_F(ResourcePlanning, ANumericAxisCountsInItsOwnUnit) {
    // A duration is held as milliseconds and a rest in nanoseconds: 2500 microseconds are 2
    // milliseconds and 500,000 nanoseconds.
    const struct {
        EEchelle scale;
        STDureeCellule of2500;
    } cases[] = {
        {EEchelle::Secondes, {2'500'000}},
        {EEchelle::Millisecondes, {2500}},
        {EEchelle::Microsecondes, {2, 500'000}},
    };
    for (const auto& c : cases) {
        model.SetEchelle(c.scale, march(1), 0);
        model.SetPasTemps(2500, kPas2);
        EXPECT_EQ(cell(kPas2), c.of2500);
        EXPECT_FALSE(model.bPasEnJours()) << "a step of 2500 units is no day";

        STDateHeurePlanning date, limit;
        CValeurVM value;
        ASSERT_TRUE(model.bValeurVersDateHeure(CValeurVM::Texte(u"2500"), date, nullptr));
        EXPECT_EQ((STDureeCellule{date.millisecondes, date.nanosecondes}), c.of2500);
        model.DateHeureVersValeur(date, value);
        // The default end is one unit after the start, 2501 for 2500. The same variable is both
        // argument and result, so the method must have read it before it writes; the call to
        // ValeurLimite below relies on the same.
        model.ValeurFinParDefaut(value, value);
        EXPECT_EQ(value.nEnEntier(), 2501);

        model.ValeurLimite(value, value);
        model.bValeurVersDateHeure(value, limit, nullptr);
        model.NombreVersDateHeure(2'000'000, date);
        // The limit has to lie beyond two million units, whichever of the three units the axis
        // counts in.
        EXPECT_GT(limit, date);
    }
    STDateHeurePlanning start, end;
    // The maximum is below the minimum, and the period still runs forwards: it starts at 200 and
    // lasts one unit.
    model.SetMinimumNumerique(200);
    model.SetMaximumNumerique(50);
    model.GetPeriodeAffichee(start, end);
    EXPECT_EQ(model.nDateHeureVersNombre(start), 200);
    EXPECT_EQ(model.nDateHeureVersNombre(end), 201);

    // An object is neither a number nor a date. The error serves here merely as some object to
    // pass, and also receives the refusal.
    EXPECT_FALSE(model.bValeurVersDateHeure(CValeurVM::Objet(&error), start, &error));
    EXPECT_EQ(error.eGetCode(), EErreur::EntierAttendu);
    // A value that is already a date is taken as it stands, even on a numeric axis.
    ASSERT_TRUE(model.bValeurVersDateHeure(CValeurVM::DateHeure(march(4)), start, nullptr));
    EXPECT_EQ(start, march(4));

    // A step of a week makes dates of the axis again, whose times count for nothing; the scale in effect is the one
    // that the listeners are told of.
    model.SetPasTemps(10080, kPas2);
    EXPECT_FALSE(model.bAxeNumerique());
    EXPECT_EQ(model.nGetEchelle(), EEchelle::Personnalisee);
    // A second and a half after midnight. The scale that was set is still microseconds, though
    // another is in effect, so it counts as 1,500,000 of them.
    const STDateHeurePlanning late = march(4).AvecHeure(1500);
    EXPECT_EQ(model.nDateHeureVersNombre(late), 1'500'000);
    model.SetEchelle(EEchelle::Jour, march(4), 0);
    EXPECT_EQ(model.nDateHeureVersNombre(late), 0);
    // Both scales are 5: the step of a week keeps the custom scale in effect before and after the
    // day scale is set.
    EXPECT_THAT(heard.take(), testing::Contains("EchelleModifiee 5 5 202403040000 0"));
}

TEST_F(ResourcePlanning, ReadsEveryVersionOfItsSettings) {
    const auto saved = [&] {
        CXBuffer bytes;
        model.bSauveParametresRessources(bytes);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(saved(), settings(4, {1, 3, 5, 1, 100, 100, 0}));
    // Version 1 brings the first three values, version 2 the fourth, version 3 the fifth and
    // sixth, and version 4 the last. The values that a version lacks show their initial settings
    // here, and what is saved is in version 4 whichever version was read.
    const std::vector<uint8_t> expected[] = {
        settings(4, {0, 9, 2, 1, 100, 100, 0}), settings(4, {0, 9, 2, 7, 100, 100, 0}),
        settings(4, {0, 9, 2, 7, 50, 60, 0}), settings(4, {0, 9, 2, 7, 50, 60, 1})};
    for (uint32_t version = 1; version <= 4; ++version) {
        ASSERT_TRUE(model.bChargeParametresRessources(settings(version, {0, 9, 2, 7, 50, 60, 1}), nullptr));
        EXPECT_EQ(saved(), expected[version - 1]);
    }
    // Cut short after two values, both different from those in effect, so that a reading that
    // stored them before it failed would show in the next check.
    EXPECT_FALSE(model.bChargeParametresRessources(settings(4, {1, 3}), &error));
    EXPECT_EQ(error.eGetCode(), EErreur::ParametresRessourcesIllisibles);
    EXPECT_EQ(saved(), expected[3]);
    // A scale that the axis does not have is neither read nor set.
    for (const uint32_t scale : {9u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(model.bChargeParametresRessources(settings(4, {1, 3, scale, 1, 100, 100, 0}), &error));
        EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide) << scale;
        EXPECT_EQ(saved(), expected[3]);
        model.SetEchelle(static_cast<EEchelle>(scale), march(13), 0);
        EXPECT_EQ(saved(), expected[3]);
    }
}

}  // namespace
}  // namespace zo::test
