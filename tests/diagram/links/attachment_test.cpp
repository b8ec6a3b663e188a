// tests/diagram/links/attachment_test.cpp: anchor points and ends through copies, files, undo and destruction.
#include <algorithm>
#include <cstring>

#include "diagram/commands/element_state.h"
#include "diagram/links/language_collections.h"
#include "diagram/links/route.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/library_collection.h"
#include "diagram/model/selection_properties.h"
#include "diagram/text/text_block.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/diagram/recording_editor.h"
#include "tests/diagram/sample_diagram.h"

namespace zo::test {
namespace {

using Attachment = LinkedShapes;

TEST_F(Attachment, FollowsTheAnchorPointAndItsElement) {
    first->SetRectangle({10, 20, 200, 100});
    // The anchor point is at 100 percent of the width and 50 percent of the height: 10 + 200 = 210
    // and 20 + 50 = 70.
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(210, 70));
    first->SetRotation(90);
    // The turn is about the middle of the box, (110, 70): a point 100 to the right of it comes to
    // lie 100 below it.
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(110, 170));
    second->PointsDAttache()[0]->SetPositionPourcent({120, -5});
    // Percentages are held to the range from 0 to 100, so {120, -5} becomes {100, 0}, the top
    // right corner of the second shape.
    EXPECT_THAT(link->Fin().GetPosition(), IsAt(400, 100));
}

TEST_F(Attachment, IsMadeByAssigningToTheWaitingPoint) {
    const auto other = add<CDiagLien>({0, 0, 100, 100});
    EXPECT_TRUE(other->Fin().bModifieX(7, error));
    // Asking for the waiting point does not attach the end: the link can still be moved and its
    // end still takes a coordinate. A second request gives the same object, so whoever holds the
    // first one holds the one that counts.
    const auto waiting = other->Fin().pclCreePointDAttacheAttente();
    EXPECT_EQ(other->Fin().pclCreePointDAttacheAttente(), waiting);
    EXPECT_TRUE(other->vbPeutDeplacer());
    EXPECT_TRUE(other->Fin().bModifieX(9, error)) << "the waiting point places nothing";
    EXPECT_EQ(other->Fin().GetPosition().x, 9);

    CDiagPointDAttache& anchor = *second->PointsDAttache()[0];
    // This copy is what attaches the end. From here the end carries the anchor's identifier and
    // takes its place from the anchor, so the link can no longer be moved and a coordinate set by
    // hand is refused with an error.
    waiting->bCopie(anchor, call);
    EXPECT_EQ(other->Fin().nGetIdentifiant(), anchor.nGetIdentifiant());
    EXPECT_FALSE(other->vbPeutDeplacer());
    EXPECT_FALSE(other->Fin().bModifieX(7, error));
    EXPECT_EQ(error.eGetCode(), EErreur::ExtremiteAttachee);
    EXPECT_THAT(other->Fin().GetPosition(), IsAt(300, 150));
    EXPECT_EQ(linksOf(*second), 2u);

    // Resetting the anchor point lets go of every link on it, both the one made here and the
    // fixture's own, whose end goes back to identifier 0.
    anchor.vReinitialise(call);
    EXPECT_TRUE(other->vbPeutDeplacer());
    EXPECT_EQ(link->Fin().nGetIdentifiant(), 0);
}

// An end that names a point that the diagram lacks is handed the waiting point when the language reads its anchor
// point: reading it attaches nothing, so the link still moves and routes as an unattached end makes it.
TEST_F(Attachment, IsNotMadeByReadingTheWaitingPointOfAnEndThatNamesAMissingPoint) {
    const auto loose = add<CDiagLien>({0, 0, 100, 100});
    loose->Fin().SetPositionEtAttache({{300, 250}, 987654});
    loose->Fin().pclCreePointDAttacheAttente();
    EXPECT_TRUE(loose->vbPeutDeplacer());

    const auto held = add<CDiagLien>({0, 0, 100, 100});
    attach(held->Debut(), *first, {100, 50});
    held->Fin().SetPositionEtAttache({{300, 250}, 987654});
    // The route is taken before the waiting point exists and compared after a recalculation with
    // it. The start is attached and the other end is not, so an end wrongly counted as attached
    // could change the route.
    const CTableauPointF route = RecalculeTraceLien(*held);
    held->Fin().pclCreePointDAttacheAttente();
    held->RecalculeLien();
    EXPECT_THAT(RecalculeTraceLien(*held), PointsAre(route));
    EXPECT_EQ(held->Fin().nGetIdentifiant(), 987654);
}

TEST_F(Attachment, IsNotMadeToAShapeOfAnotherDiagram) {
    const auto elsewhere = Cree<CDiagramme>();
    const auto shape = Cree<CDiagRectangle>();
    elsewhere->AjouteElementDiagramme(shape);
    CDiagPointDAttache& foreign = shape->pclAjoutePointDAttache({0, 50}, false);
    const auto other = add<CDiagLien>({0, 0, 100, 100});
    other->Fin().pclCreePointDAttacheAttente()->bCopie(foreign, call);
    EXPECT_FALSE(other->Fin().pclGetElementAttache()) << "the file would name a point that the diagram lacks";
    EXPECT_EQ(other->Fin().nGetIdentifiant(), 0);

    // A shape that is in no diagram yet may be added to the link's.
    const auto loose = Cree<CDiagRectangle>();
    // The refused copy has not used up the end: it can ask for its waiting point again and be
    // attached through it.
    other->Fin().pclCreePointDAttacheAttente()->bCopie(loose->pclAjoutePointDAttache({0, 50}, false), call);
    EXPECT_EQ(other->Fin().pclGetElementAttache(), loose.get());
}

// The end joins the shape as it is attached, though the shape is in no diagram yet, and the diagram that takes the
// shape then reads back as it was saved.
TEST_F(Attachment, JoinsAShapeThatIsInNoDiagramYet) {
    // The box runs from 500 to 600 both ways. The point at {0, 50} is on its left side, so the end
    // is there exactly, at (500, 550). The point at {50, 50} is inside, at (550, 550), so the end
    // stops on the top side at (550, 500), moved by the half unit that crossings of segments
    // carry.
    const struct {
        CPointF percent, end;
    } cases[] = {{{0, 50}, {500, 550}}, {{50, 50}, {550.5, 500.5}}};  // The second is cut by the outline.
    for (const auto& [percent, end] : cases) {
        const auto other = add<CDiagLien>({0, 0, 100, 100});
        const auto loose = Cree<CDiagRectangle>();
        loose->SetRectangle({500, 500, 100, 100});
        other->Fin().pclCreePointDAttacheAttente()->bCopie(loose->pclAjoutePointDAttache(percent, false), call);
        EXPECT_THAT(other->Fin().GetPosition(), IsAt(end.x, end.y)) << percent.x;
        diagram->AjouteElementDiagramme(loose);
        const auto bytes = diagram->Octets();
        const auto reread = Cree<CDiagramme>();
        ASSERT_TRUE(reread->bChargeDepuisOctets(bytes, error));
        EXPECT_TRUE(reread->Octets() == bytes) << percent.x;
    }
}

TEST_F(Attachment, IsLostByAResetThatGivesANewLink) {
    // A passage point, a routing mode and an end style are set first, so that comparing the
    // records shows any of them that the reset leaves behind.
    link->CreeCollectionPointsDePassage().Insere(0, {200, 20});
    link->SetModeRoutage(EModeRoutage::Droit);
    link->Fin().SetStyle(EStyleExtremite::Rond);
    const Ref<CDiagExtremite> held(&link->Debut());
    link->vReinitialise(call);
    const auto fresh = Cree<CDiagLien>();
    fresh->SetIndex(link->nGetIndex());  // Its place in the drawing order stays.
    fresh->RecalculeLien();              // And its box fits its route, as in a diagram.
    EXPECT_EQ(recordOf(*link), recordOf(*fresh));
    // Both directions must be undone: the ends forget their anchor points, and the shapes no
    // longer count the link among theirs.
    EXPECT_EQ(linksOf(*first) + linksOf(*second), 0u);
    EXPECT_EQ(&link->Debut(), held.get()) << "the end that the language holds stays the link's";
    EXPECT_TRUE(link->bTestPoint({0, 100}, EModeBoite::Geometrie));
}

TEST_F(Attachment, IsLostByACopyAndNamedByAClone) {
    link->CreeCollectionPointsDePassage().Insere(0, {5, 6});
    link->Fin().SetStyle(EStyleExtremite::Losange);
    link->Fin().SetModeAttache(EModeAttache::SurContour);
    const auto copy = add<CDiagLien>({0, 0, 100, 100});
    // The target starts out attached to the second shape, so the copy has an attachment to drop.
    // The count of one further down is then the source link alone.
    attach(copy->Debut(), *second, {50, 0});
    copy->CopieDepuis(*link);
    // Copying a link onto itself must not run the same detachment: the second shape still counts
    // this link afterwards.
    link->CopieDepuis(*link);
    EXPECT_TRUE(copy->vbPeutDeplacer());
    EXPECT_EQ(linksOf(*second), 1u);
    // The copied start keeps the place it had on the first shape, as plain coordinates with no
    // anchor point behind them.
    EXPECT_THAT(copy->Debut().GetPosition(), IsAt(100, 50));
    EXPECT_EQ(copy->Fin().eGetStyle(), EStyleExtremite::Losange);
    EXPECT_EQ(copy->Fin().eGetModeAttache(), EModeAttache::SurContour);
    // Passage points are made anew for the copy and name it as their link. Sharing the source's
    // points would let a move of one link bend the other.
    EXPECT_EQ(copy->PointsDePassage()[0]->pclGetLien(), copy.get());

    const auto clone = RefVers<CDiagLien>(link->pclCloneElement());
    EXPECT_TRUE(clone->vbPeutDeplacer());
    diagram->AjouteElementDiagramme(clone);
    // The clone carries the identifiers of its anchor points but stays free until this call joins
    // it to them. It is put in the diagram first, where those points are.
    clone->RelieExtremites();
    EXPECT_EQ(clone->Fin().pclGetElementAttache(), second.get());
}

TEST_F(Attachment, SurvivesAFileAndKeepsNewIdentifiersFresh) {
    const int64_t high = CDiagPointDAttache::nNouvelIdentifiant() + 1000;
    first->pclAjoutePointDAttache({0, 0}, false).SetIdentifiant(high);
    // The largest identifier has no successor, so simply counting on from it would overflow.
    // Anchor points made after the load must still get identifiers above the other high one.
    first->pclAjoutePointDAttache({0, 100}, false).SetIdentifiant(INT64_MAX);
    // Neither 150.1 nor 300.3 has an exact binary form, so a file that rounded coordinates would
    // fail the comparison of bytes.
    link->CreeCollectionPointsDePassage().Insere(0, {150.1, 300.3});
    link->Fin().ModifieStyle(EStyleExtremite::Losange);
    link->Fin().ModifieModeAttache(EModeAttache::SurBoite);

    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram->Octets(), error));
    EXPECT_EQ(loaded->Octets(), diagram->Octets());
    const auto& children = loaded->Racine().Enfants();
    // The children come back in drawing order: the two shapes at 0 and 1, then the link at 2. The
    // end must point to the loaded shape, not to the one in the diagram that was saved.
    EXPECT_EQ(children[2]->vpclCommeLien()->Fin().pclGetElementAttache(), children[1].get());
    EXPECT_GT(CDiagPointDAttache().nGetIdentifiant(), high);
}

// An end may wait for an anchor point that the diagram lacks, as it does once its shape is deleted, and a file keeps
// that id: the anchor points made after the file is read take others, or the end would hang on one of them when the
// file is read again.
TEST_F(Attachment, LeavesTheIdThatAnEndWaitsForToNoNewAnchorPoint) {
    // The identifier lies 50 past the next one and 60 anchor points are made below, so plain
    // counting would reach it and give it to one of them.
    const int64_t waited = CDiagPointDAttache::nProchainIdentifiant() + 50;
    link->Fin().SetPositionEtAttache({{400, 150}, waited});
    ASSERT_FALSE(link->Fin().pclGetElementAttache());
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram->Octets(), error));
    const auto shape = Cree<CDiagRectangle>();
    loaded->AjouteElementDiagramme(shape);
    for (int i = 0; i < 60; ++i) shape->pclAjoutePointDAttache({static_cast<double>(i), 0}, false);

    const auto reloaded = Cree<CDiagramme>();
    ASSERT_TRUE(reloaded->bChargeDepuisOctets(loaded->Octets(), error));
    const CDiagExtremite& end = reloaded->Racine().Enfants()[2]->vpclCommeLien()->Fin();
    EXPECT_EQ(end.nGetIdentifiant(), waited);
    EXPECT_FALSE(end.pclGetElementAttache());
}

// A file's anchor point lies in percent of its element's box, from 0 to 100, as one that is set does: far beyond a wide
// box it would lie beyond every number, and the end on it, held where it was, would move with each restore.
TEST_F(Attachment, ReadsAnAnchorPointWithinItsElementsBox) {
    // With a width of 4e228, a point at 1e100 percent would lie 4e326 from the left side, beyond
    // the largest double of about 1.8e308. At 100 percent it lies at about 4e228, which is still a
    // number.
    second->StockeBoite({300, 100, 4e228, 100});
    second->PointsDAttache()[0]->SetPositionPourcent({37.25, 50});
    link->RecalculeLien();
    std::vector<uint8_t> bytes = diagram->Octets();
    const double stored = 37.25, far = 1e100;
    // The percentage is found in the file by its eight bytes as they stand in memory, and 37.25 is
    // exact in binary. Without a match the overwrite below would go past the end of the buffer,
    // hence the ASSERT.
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&stored),
                                reinterpret_cast<const uint8_t*>(&stored + 1));
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &far, sizeof far);

    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(bytes, error));
    CDiagForme& wide = *loaded->Racine().Enfants()[1];
    EXPECT_EQ(wide.PointsDAttache()[0]->GetPositionPourcent(), (CPointF{100, 50}));
    const std::vector<uint8_t> saved = loaded->Octets();
    // The snapshot is taken after the load, with the anchor already brought back to 100 percent.
    // Moving the shape and restoring it must then give the same bytes, the position of the
    // attached end included.
    CInstantaneElement before(wide);
    wide.SetRectangle({5, 5, 40, 30});
    before.Restaure();
    EXPECT_TRUE(loaded->Octets() == saved) << "the link is back where it was";
}

TEST_F(Attachment, ReadsALinkOfTheFirstVersionAndRefusesABadCount) {
    CFluxMemoire stream;
    CArchiveDiagramme writer(stream, ESensArchive::Ecriture);
    // The stream is laid out by hand in the order the link reads it: the element, the two ends in
    // blocks of their own, then the link's values. Only version 2 has a count of passage points
    // after them, and here it promises 0x7FFFFFFF points with no data behind it, so reading must
    // fail.
    const auto write = [&](uint32_t version) {
        stream.Init();
        CBlocVersion block(writer, {version});
        CDiagForme().bSerialiseElement(writer);
        for (double x : {1, 2}) {
            CBlocVersion end(writer, {1});
            int64_t anchor = 0;
            uint32_t side = 3, style = 4;
            writer.Echange(anchor, x, x, side, style);
        }
        stream.EcritReel(0);
        stream.EcritReel(20);
        stream.EcritEntier(0);
        if (version == 2) stream.EcritEntier(0x7FFFFFFF);
    };
    const auto read = [&] {
        stream.Rembobine();
        CArchiveDiagramme reader(stream, ESensArchive::Lecture);
        return link->bSerialiseElement(reader);
    };

    // The link holds a passage point before it reads version 1, which stores none: reading has to
    // empty the list instead of leaving the old point there.
    link->CreeCollectionPointsDePassage().Insere(0, {});
    write(1);
    ASSERT_TRUE(read());
    EXPECT_THAT(link->Fin().GetPosition(), IsAt(2, 2));
    EXPECT_EQ(link->Fin().eGetStyle(), EStyleExtremite::Carre);
    EXPECT_EQ(link->Fin().dGetTailleFleche(), 20);
    EXPECT_TRUE(link->PointsDePassage().empty());
    // The ends were written with anchor 0, so reading also takes the link off the first shape.
    EXPECT_EQ(linksOf(*first), 0u);
    write(2);
    EXPECT_FALSE(read());
}

TEST_F(Attachment, IsRestoredInPlaceWithoutDoubling) {
    const Ref anchor(&attach(link->Debut(), *first, {50, 50}));
    link->CreeCollectionPointsDePassage().Insere(0, {150.1, 300.3});
    link->Texte().SetTexteBrut(u"yes", {33.3, 51.7});
    const auto passage = link->PointsDePassage()[0];
    const auto saved = diagram->Octets();

    // The same checks run for a snapshot of a shape, of a link and of the root that holds both.
    // Each time only what the snapshot covers is changed: the shape is left alone for the link's,
    // and the link for the shape's.
    for (CDiagForme* element : std::initializer_list<CDiagForme*>{first.get(), link.get(), &diagram->Racine()}) {
        CInstantaneElement snapshot(*element);
        if (element != link.get()) first->SetRectangle({-33.3, 7, 10, 900});
        if (element != first.get()) {
            link->ModifieModeRoutage(EModeRoutage::Droit);
            attach(link->Debut(), *second, {0, 50});
        }
        snapshot.Restaure();
        // The second restore has nothing left to undo and must change nothing. An anchor point, a
        // passage point or an attachment added once more would show in the bytes or in the counts
        // below.
        snapshot.Restaure();
        EXPECT_EQ(diagram->Octets(), saved);
        // The objects themselves must come back, not equal ones, because the language or another
        // snapshot may still hold them.
        EXPECT_EQ(first->PointsDAttache()[1], anchor);
        EXPECT_EQ(link->PointsDePassage()[0], passage);
        EXPECT_EQ(linksOf(*first), 1u);
        EXPECT_EQ(linksOf(*second), 1u);
    }
}

TEST_F(Attachment, IsNotDisturbedByRestoringAroundOtherAnchorPoints) {
    first->AffichePointsDAttache();
    CInstantaneElement shape(*first);
    first->MasquePointsDAttache();
    attach(link->Debut(), *first, {10, 0});
    shape.Restaure();
    // The two that remain are the fixture's point and the one added after the snapshot. Restoring
    // brings back none that were only on display, and does not remove the point that the link now
    // hangs on.
    EXPECT_EQ(first->PointsDAttache().size(), 2u);
    EXPECT_EQ(linksOf(*first), 1u);

    // The clone comes first, and its anchor point has the same identifier.
    ASSERT_EQ(diagram->Racine().veInsere(0, *second, call), EStatutVM::Succes);
    // A search by identifier alone would meet the clone at place 0 and attach the link to it. The
    // restored link must return to the shape it was on.
    CInstantaneElement(*link).Restaure();
    EXPECT_EQ(link->Fin().pclGetElementAttache(), second.get());
}

TEST_F(Attachment, OfLinksToEachOtherEnds) {
    const auto other = add<CDiagLien>({0, 0, 100, 100});
    // The attachments form loops: this link starts on the first link and ends on itself, and the
    // first link ends on this one. Moving a shape, measuring the drawn box and loading the file
    // each follow attachments and must still come to an end.
    attach(other->Debut(), *link, {50, 50});
    attach(other->Fin(), *other, {50, 50});
    attach(link->Fin(), *other, {0, 50});
    first->DeplaceElement(5, 5);
    EXPECT_GT(first->vGetRectangle(EModeBoite::Dessin).largeur, 100);
    EXPECT_TRUE(Cree<CDiagramme>()->bChargeDepuisOctets(diagram->Octets(), error));
}

TEST_F(Attachment, KeepsNothingAliveAndLeavesNothingDangling) {
    const Ref end(&link->Debut());
    const auto anchor = second->PointsDAttache()[0];
    const auto passages = Cree<CCollectionPointsDePassageVM>(link->CreeCollectionPointsDePassage());
    const auto passage = Cree<CDiagPointDePassage>();
    uint32_t count = 0;
    passages->veAjoute(*passage, count, call);
    EXPECT_EQ(passage->pclGetLien(), link.get());

    // The diagram goes first and then the second shape, while the anchor point, the link and its
    // start are still held. The anchor must lose its element without taking the link's end with
    // it, which stays at its last place, (300, 150).
    diagram = nullptr;
    second = nullptr;
    EXPECT_EQ(anchor->pclGetElement(), nullptr);
    // For the language there is still an element to talk to: a plain one of type Forme, where
    // pclGetElement gives null.
    EXPECT_EQ(anchor->pclGetElementLangage()->vnGetType(), ETypeForme::Forme);
    anchor->SetPositionPourcent({50, 50});
    EXPECT_THAT(link->Fin().GetPosition(), IsAt(300, 150));

    link = nullptr;
    EXPECT_EQ(linksOf(*first), 0u);
    EXPECT_EQ(passage->pclGetLien(), nullptr);
    passage->bDeplace({1, 1});
    // The end and the passage point outlive their link and still take changes, and the language's
    // collection still accepts points with no link behind it.
    EXPECT_TRUE(end->bModifieY(9, error));
    EXPECT_EQ(passages->veAjoute(*Cree<CDiagPointDePassage>(), count, call), EStatutVM::Succes);
    EXPECT_EQ(passages->veAjoute(*passage, count, call), EStatutVM::Refuse) << "the list holds it already";
}

TEST_F(Attachment, ChangesGoFromACommonLinkToTheSelectedOnes) {
    const auto locked = add<CDiagLien>({0, 0, 100, 100});
    // Only the right to move the ends is withdrawn. The locked link therefore takes the new
    // routing mode but keeps its end style.
    locked->pclCreePermissions().Autorise(EAction::DeplacerExtremites, false);
    const auto selection = Cree<CDiagSelection>();
    selection->AjouteElements({first, link, locked}, EDemandeur::Programme);

    // A link built on a selection stands for the links in it: what is set on it is passed to each
    // of them that allows the change. The rectangle in the selection is no obstacle.
    const auto common = Cree<CDiagLien>(selection.get());
    common->ModifieModeRoutage(EModeRoutage::Droit);
    // Neither Mixte nor the style code 6 below is passed on: the selected links keep Droit and
    // Rond, the last values that were.
    common->ModifieModeRoutage(EModeRoutage::Mixte);
    common->Fin().ModifieStyle(EStyleExtremite::Rond);
    common->Fin().ModifieStyle(EStyleExtremite{6});
    EXPECT_EQ(locked->eGetModeRoutage(), EModeRoutage::Droit);
    EXPECT_EQ(link->Fin().eGetStyle(), EStyleExtremite::Rond);
    EXPECT_EQ(link->Debut().eGetStyle(), EStyleExtremite::FlecheEncochee);
    EXPECT_EQ(locked->Fin().eGetStyle(), EStyleExtremite::FlecheEncochee);
    common->Fin().ModifieStyle(EStyleExtremite::FlecheEncochee);
    EXPECT_EQ(link->Fin().eGetStyle(), EStyleExtremite::FlecheEncochee);
}

// Each setter takes every code of its own, up to the last, and leaves what it holds for any other.
TEST_F(Attachment, EndAndRoutingSettersTakeTheirCodes) {
    CDiagExtremite& end = link->Fin();
    // The code out of range comes last, so the end must still hold Aucun, the value set just
    // before it.
    for (const auto style : {EStyleExtremite::Losange, EStyleExtremite::Aucun, EStyleExtremite{6}})
        end.ModifieStyle(style);
    EXPECT_EQ(end.eGetStyle(), EStyleExtremite::Aucun);
    end.ModifieStyle(EStyleExtremite::Losange);
    EXPECT_EQ(end.eGetStyle(), EStyleExtremite::Losange);
    for (const auto mode : {EModeAttache::SurContour, EModeAttache{4}}) end.ModifieModeAttache(mode);
    EXPECT_EQ(end.eGetModeAttache(), EModeAttache::SurContour);
    for (const auto mode : {EModeRoutage::Droit, EModeRoutage{2}}) link->ModifieModeRoutage(mode);
    EXPECT_EQ(link->eGetModeRoutage(), EModeRoutage::Droit);
}

TEST_F(Attachment, PointsAreAddedThroughTheLanguageCollection) {
    const auto anchors = Cree<CCollectionPointsDAttacheVM>(second->CreeCollectionPointsDAttache());
    const auto anchor = Cree<CDiagPointDAttache>();
    uint32_t count = 0;
    // The collection takes anchor points and nothing else, so a shape is turned away and the count
    // is left for the next call to fill.
    EXPECT_EQ(anchors->veAjoute(*first, count, call), EStatutVM::Indisponible);
    EXPECT_EQ(anchors->veAjoute(*anchor, count, call), EStatutVM::Succes);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(anchors->vpiGetItem(2, call), nullptr);
    // The identifier alone attaches the end. The empty position is replaced by that of the new
    // anchor point, which sits at the top left corner of the second shape, (300, 100).
    link->Debut().SetPositionEtAttache({{}, anchor->nGetIdentifiant()});
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(300, 100));

    // Assigning a collection of anchor points empties the target and copies nothing, though the
    // source has a point.
    anchors->bCopie(*Cree<CCollectionPointsDAttacheVM>(first->CreeCollectionPointsDAttache()), call);
    EXPECT_TRUE(second->PointsDAttache().empty());
}

TEST(LibraryCollection, AppendsOnAssignmentButNotToItself) {
    CXError error;
    const STAppel call{nullptr, error};
    CDiagCollectionBibliotheque libraries, others;
    const auto changes = libraries.vpiGetModification();
    uint32_t position = 9;
    EXPECT_EQ(changes->veAjoute(others, position, call), EStatutVM::Indisponible);
    EXPECT_EQ(changes->veAjouteNouveau(position, call), EStatutVM::Succes);
    others.AjouteBibliotheque(Cree<CDiagBibliotheque>());

    libraries.vCopieDepuis(others, call);
    // The list has one library of its own and one from the other list. Appending it to itself
    // would make four, so assignment to itself must do nothing.
    libraries.vCopieDepuis(libraries, call);
    EXPECT_EQ(libraries.vpiGetItem(2, call), nullptr);
    ASSERT_EQ(libraries.vnGetNombre(), 2);
    // The appended library is the same object in both lists, not a duplicate.
    EXPECT_EQ(libraries.Bibliotheques()[1], others.Bibliotheques()[0]);
}

// Every change that the language makes to an editor's libraries tells the editor, which tells its host.
TEST(LibraryCollection, TellsItsEditorOfEachChangeOfTheLanguage) {
    CXError error;
    const STAppel call{nullptr, error};
    const auto editor = Cree<RecordingEditor>();
    CDiagCollectionBibliotheque libraries(editor.get()), others;
    others.AjouteBibliotheque(Cree<CDiagBibliotheque>());
    const auto changes = libraries.vpiGetModification();
    uint32_t position = 0;
    const struct {
        const char* what;
        std::function<EStatutVM()> change;
    } cases[] = {
        {"append", [&] { return changes->veAjoute(*Cree<CDiagBibliotheque>(), position, call); }},
        {"append new", [&] { return changes->veAjouteNouveau(position, call); }},
        {"insert", [&] { return changes->veInsere(0, *Cree<CDiagBibliotheque>(), call); }},
        {"insert new", [&] { return changes->veInsereNouveau(1, call); }},
        {"swap", [&] { return changes->veEchange(0, 3); }},
        {"move", [&] { return changes->veDeplace(3, 0); }},
        {"remove", [&] { return changes->veSupprime(1, call); }},
        {"remove all", [&] { return changes->veSupprimeTout(call); }},
        {"assign", [&] { return libraries.vCopieDepuis(others, call), EStatutVM::Succes; }},
    };
    // The cases share one list and depend on their order: the first four make four libraries, so
    // that index 3 exists for the swap and the move. Removal then leaves three, then none, and the
    // assignment brings in one.
    for (const auto& c : cases) {
        // Clearing the log ties each notice to the change just made, since an earlier one would
        // satisfy the check as well.
        editor->log.clear();
        ASSERT_EQ(c.change(), EStatutVM::Succes) << c.what;
        EXPECT_THAT(editor->log, testing::Contains("libraries")) << c.what;
    }
    EXPECT_EQ(libraries.vnGetNombre(), 1);
}

// Finite places far enough apart are no finite width: the link's box keeps to numbers however its points get there.
TEST_F(Attachment, KeepsTheBoxAtPlacesThatANumberHolds) {
    const auto free = add<CDiagLien>({0, 0, 100, 100});
    free->CreeCollectionPointsDePassage().Insere(0, {5, 6});
    ASSERT_TRUE(free->Debut().bModifieX(-1e308, error));
    const CRectF before = free->BoiteStockee();
    EXPECT_TRUE(bBoiteFinie(before));
    // From -1e308 to 1e308 is 2e308, more than a double can hold, so the width would be infinite.
    // The setter refuses and leaves both the end and the box as they were.
    EXPECT_FALSE(free->Fin().bModifieX(1e308, error));
    EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
    CDiagPointDePassage& passage = *free->PointsDePassage()[0];
    EXPECT_FALSE(passage.bDeplace({1e308, 6}));
    EXPECT_EQ(free->BoiteStockee(), before);
    EXPECT_THAT(passage.GetPosition(), IsAt(5, 6));
    EXPECT_LT(free->Fin().GetPosition().x, 1e307);
    // What stands for a selection of that link refuses it too, and none of the selected links moves.
    const auto selection = Cree<CDiagSelection>();
    selection->AjouteElements({free, add<CDiagLien>({0, 0, 100, 100})}, EDemandeur::Programme);
    // The code left by the refusal above is cleared, so that the one checked below comes from the
    // common link.
    error.Reinitialise();
    EXPECT_FALSE(pclGetLienCommun(*selection)->Fin().bModifieX(1e308, error));
    EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
    EXPECT_EQ(free->BoiteStockee(), before);
    // The second link could go to 1e308 on its own, since its other end is near zero. It stays put
    // because the change is made to all the selected links or to none.
    for (const auto& element : selection->Elements()) EXPECT_LT(element->vpclCommeLien()->Fin().GetPosition().x, 1e307);

    // Moving back in is still allowed, and so is an end whose other end comes in first.
    EXPECT_TRUE(free->Debut().bModifieX(0, error));
    EXPECT_TRUE(free->Fin().bModifieX(1e308, error));
    EXPECT_TRUE(bBoiteFinie(free->BoiteStockee()));

    // Attached ends follow their elements, which no setter of the link sees move.
    EXPECT_TRUE(bSetXAvecAnnulation(*first, -1e308));
    EXPECT_TRUE(bSetXAvecAnnulation(*second, 1e308 - 200));
    EXPECT_TRUE(bBoiteFinie(link->BoiteStockee()));
    EXPECT_TRUE(std::isfinite(link->vGetRectangle(EModeBoite::Dessin).largeur));
    // Nor does the box that each shape is drawn in with its links.
    for (const auto& shape : {first, second}) EXPECT_TRUE(bBoiteFinie(shape->vGetRectangle(EModeBoite::Dessin)));
}

}  // namespace
}  // namespace zo::test
