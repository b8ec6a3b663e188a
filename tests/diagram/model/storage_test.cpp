// tests/diagram/model/storage_test.cpp: the stored form of diagrams, libraries and selections, sound and damaged.
#include <cmath>
#include <cstring>
#include <functional>

#include "diagram/geometry/segments.h"
#include "diagram/links/end_marks.h"
#include "diagram/model/library.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "graphics/images/image_holder.h"
#include "host/services/services.h"
#include "host/vm/machine.h"
#include "runtime/files/file_utils.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "tests/diagram/model/model_support.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using DiagramStorage = DiagramTest;

/// The value of type `T` that a record holds at `offset`, read by value: a field may stand at any byte.
template <class T>
T valueAt(const Bytes& bytes, size_t offset) {
    // Copying the bytes avoids a misaligned read, such as a double at offset 82. `at` checks the
    // first byte alone, so the caller must see that the whole value lies within the record.
    T value;
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
}

/// Writes records by hand, as older and newer writers did.
struct Handmade {
    // The methods append to this one stream and nothing empties it, so one object serves for one
    // file: a second call of `diagram` would return the first file's bytes as well.
    CFluxMemoire stream;

    // Writes the version, then a length, then the content. The length object lives until `content`
    // has returned, so that what it measures takes in the whole content, nested blocks included.
    void block(uint32_t version, const std::function<void()>& content) {
        stream.EcritEntier(version);
        const CEcritureBloc length(stream);
        content();
    }
    // The element block as version 1 has it: five doubles and six words, which with version and
    // length make 72 bytes. The words are the index, opacity, border colour, fill colour, fixed
    // position and reserved word; the shadow and what follows it came with later versions.
    void element(const CRectF& box, uint32_t index = 0) {
        block(1, [&] {
            // The fifth number is the rotation, here none.
            for (const double value : {box.x, box.y, box.largeur, box.hauteur, 0.0}) stream.EcritReel(value);
            for (const uint32_t word : {index, 100u, 0u, 0xFFFFFFu, 0u, 1u}) stream.EcritEntier(word);
        });
    }
    // An oval as a child of a group: its kind, the shape's leading word, then its element block.
    // The leading word is 55 here, where the current writer puts 101.
    void oval(const CRectF& box, uint32_t index = 0) {
        stream.EcritEntier(7);
        stream.EcritEntier(55);
        element(box, index);
    }
    // Writes the element block, the count and the children, but no kind: a caller that nests a
    // group writes the word 6 first, while a diagram's root goes without. `count` is written as
    // given and not compared with what `children` writes, which lets a test state a false one.
    void group(uint32_t version, const CRectF& box, uint32_t count, const std::function<void()>& children) {
        block(version, [&] {
            element(box);
            stream.EcritEntier(count);
            children();
        });
    }
    // Version 270001 ends with the root group: no grid step, background or page format follows it.
    // The root is a 2601 group, the version whose nested groups hold their children in percent.
    Bytes oldestDiagram(uint32_t count, const std::function<void()>& children) {
        return diagram(270001, [&] { group(2601, {0, 0, 50, 50}, count, children); });
    }
    Bytes diagram(uint32_t version, const std::function<void()>& content) {
        stream.EcritEntier(0x2165AABF);
        block(version, content);
        // The stream stays with this object, so the bytes are copied out of it.
        return {stream.GetOctets().begin(), stream.GetOctets().end()};
    }
};

using Word [[gnu::aligned(1)]] = uint32_t;

// The reference points into `bytes` and can be read or assigned in place at an odd offset, since
// `Word` asks for no alignment. It is lost as soon as the vector reallocates, so it must be taken
// again after an insertion.
Word& wordAt(Bytes& bytes, size_t offset) {
    return *reinterpret_cast<Word*>(&bytes.at(offset));
}

TEST_F(DiagramStorage, ANewDiagramHasItsKnownBytes) {
    Bytes bytes = diagram.Octets();
    EXPECT_EQ(bytes.size(), 288u);
    // The marker 0x2165AABF with its lowest byte first.
    EXPECT_THAT(Bytes(bytes.begin(), bytes.begin() + 4), ElementsAre(0xBF, 0xAA, 0x65, 0x21));
    EXPECT_EQ(wordAt(bytes, 4), 270004u);
    // A block's length counts from its own field to the block's end: 288 bytes less the 8 of
    // marker and version give 280.
    EXPECT_EQ(wordAt(bytes, 8), 280u);
    EXPECT_EQ(wordAt(bytes, 12), 2602u);
    // The root group's version and length take bytes 12 to 19, so its element block starts at 20.
    // The tests below that patch a new diagram's bytes rely on these offsets.
    EXPECT_EQ(wordAt(bytes, 20), 9u);
    EXPECT_EQ(wordAt(bytes, 284), 297000u);
}

// A writer and a reader that moved a field together would still read their own bytes back, but not another writer's:
// each field is looked for at its place, written and read.
TEST_F(DiagramStorage, AnElementRecordHoldsEachFieldAtItsPlace) {
    const auto oval = Cree<CDiagOvale>();
    // The values set here differ from one another where they can, so that two fields of one width
    // that had changed places would show.
    oval->SetRectangle({1, 2, 3, 4});
    oval->SetRotation(5);
    oval->opacite = 60;
    oval->Bordure().trait = {.couleur = 0x010203, .style = 2, .epaisseur = 2.5};
    oval->Fond().couleur = 0x040506;
    oval->positionFixe = 1;
    oval->ombre = 1;
    oval->pclCreePermissions().masque = 0x1234;
    Bytes bytes = recordOf(*oval);
    const auto wordIn = [&](size_t offset) { return valueAt<uint32_t>(bytes, offset); };
    const auto realAt = [&](size_t offset) { return valueAt<double>(bytes, offset); };

    // The shape's leading word, then the element block: version, length, fields.
    ASSERT_EQ(wordIn(0), 101u);
    ASSERT_EQ(wordIn(4), 9u);
    // The length at offset 8 counts itself, so the record ends at 8 plus that length, with nothing
    // written after it.
    const size_t end = 8 + wordIn(8);
    ASSERT_EQ(end, bytes.size());
    EXPECT_THAT((std::vector{realAt(12), realAt(20), realAt(28), realAt(36), realAt(44)}), ElementsAre(1, 2, 3, 4, 5));
    // `written` is what the oval above must put at the offset, and `read` is another value put
    // there afterwards to see which member takes it. Fields behind the text block are placed from
    // the end, because that block has no fixed length. The word named "no permissions" stays 0
    // both times, and the mask follows it.
    const struct {
        const char* field;
        size_t offset;
        uint32_t written, read;
    } words[] = {
        {"opacity", 56, 60, 70},
        {"border colour", 60, 0x010203, 0x0A0B0C},
        {"fill colour", 64, 0x040506, 0x0D0E0F},
        {"fixed position", 68, 1, 0},
        {"reserved word", 72, 1, 0},
        {"shadow", 76, 1, 0},
        {"border line style", end - 12, 2, 1},
        {"no permissions", end - 8, 0, 0},
        {"permission mask", end - 4, 0x1234, 0x5678},
    };
    for (const auto& w : words) EXPECT_EQ(wordIn(w.offset), w.written) << w.field;
    EXPECT_EQ(bytes[80], 0) << "first free text, empty";
    EXPECT_EQ(bytes[81], 0) << "second free text, empty";
    EXPECT_EQ(realAt(82), 2.5) << "border width";
    EXPECT_EQ(wordIn(90), 5u) << "text block";
    // Counted back from the end: 4 bytes of mask, 4 of the word before it, 4 of line style, 1 of
    // empty text and 4 of this count make 17.
    EXPECT_EQ(wordIn(end - 17), 0u) << "anchor point count";
    EXPECT_EQ(bytes[end - 13], 0) << "third free text, empty";

    // An older version ends before the fields that came later, which the element reading it keeps as they were.
    const struct {
        // Each `end` is where the fields of that version stop. Version 1 stops at 76, before the
        // shadow; version 4 stops at 90, after the border width; version 8 leaves out the last 8
        // bytes, which hold the permissions.
        uint32_t version;
        size_t end;
    } older[] = {{1, 76}, {2, 80}, {3, 82}, {4, 90}, {5, end - 17}, {6, end - 13}, {7, end - 12}, {8, end - 8}};
    for (const auto& o : older) {
        // The cut is a copy, as the full record is needed again. Version and length are both
        // corrected: a cut at 76 gives a length of 68, since the length counts from offset 8.
        Bytes cut(bytes.begin(), bytes.begin() + o.end);
        wordAt(cut, 4) = o.version;
        wordAt(cut, 8) = o.end - 8;
        const auto read = Cree<CDiagOvale>();
        CFluxMemoire stream(cut);
        CArchiveDiagramme archive(stream, ESensArchive::Lecture);
        ASSERT_TRUE(read->bSerialiseElement(archive)) << o.version;
        EXPECT_EQ(read->vdGetRotation(), 5) << o.version;
        // A field missing from the version keeps the new oval's value: no shadow before version 2,
        // a border width of 1 before version 4, line style 0 before version 8. Permissions came
        // with version 9, so in these eight cases the mask stays full.
        EXPECT_EQ(read->ombre, o.version >= 2 ? 1u : 0u) << o.version;
        EXPECT_EQ(read->Bordure().trait.epaisseur, o.version >= 4 ? 2.5 : 1.0) << o.version;
        EXPECT_EQ(read->Bordure().trait.style, o.version >= 8 ? 2u : 0u) << o.version;
        EXPECT_EQ(read->pclCreePermissions().masque, CDiagActionAutorisee::kToutes) << o.version;
    }

    // This overwrites the record in place, so it must come after the older versions, which expect
    // the values first written.
    for (const auto& w : words) wordAt(bytes, w.offset) = w.read;
    const auto read = Cree<CDiagOvale>();
    CFluxMemoire stream(bytes);
    CArchiveDiagramme archive(stream, ESensArchive::Lecture);
    ASSERT_TRUE(read->bSerialiseElement(archive));
    EXPECT_THAT((std::vector<uint32_t>{read->opacite, read->Bordure().trait.couleur, read->Fond().couleur,
                                       read->positionFixe, read->motReserve, read->ombre, read->Bordure().trait.style,
                                       read->pclCreePermissions().masque}),
                ElementsAre(70, 0x0A0B0C, 0x0D0E0F, 0, 0, 0, 1, 0x5678));
}

// The text block inside the element record, each field at its place: the retired value is always written as 1.
TEST_F(DiagramStorage, ATextBlockRecordHoldsEachFieldAtItsPlace) {
    const auto oval = Cree<CDiagOvale>();
    STContenuTexte contenu;
    contenu.texteFormate = "ab";
    contenu.couleur = 0x112233;
    contenu.couleurFond = 0x445566;
    contenu.alignementHorizontal = EAlignementTexte::Fin;
    contenu.alignementVertical = EAlignementTexte::Debut;
    contenu.marge = 3.5;
    contenu.tailleMesuree = {7, 8};
    oval->Texte().SetContenu(contenu);
    const Bytes bytes = recordOf(*oval);
    const auto wordIn = [&](size_t offset) { return valueAt<uint32_t>(bytes, offset); };
    const auto realAt = [&](size_t offset) { return valueAt<double>(bytes, offset); };
    // The element's fields up to its border width take 90 bytes, the shape's leading word included.
    ASSERT_EQ(wordIn(90), 5u);
    const size_t end = 94 + wordIn(94);
    EXPECT_EQ(bytes.at(98), 0) << "plain text, empty";
    EXPECT_THAT((std::vector{wordIn(99), wordIn(103), wordIn(107), wordIn(111)}),
                ElementsAre(0x112233, 0x445566, uint32_t(EAlignementTexte::Fin), uint32_t(EAlignementTexte::Debut)));
    // The font is a block with a length of its own at 115, so this test passes over it without
    // knowing its fields. After it come the margin, the retired 1.0 and the two sides of the
    // measured size, 32 bytes together.
    const size_t police = 115 + wordIn(115);
    EXPECT_THAT((std::vector{realAt(police), realAt(police + 8), realAt(police + 16), realAt(police + 24)}),
                ElementsAre(3.5, 1.0, 7, 8));
    EXPECT_EQ(wordIn(police + 32), 2u) << "formatted text's byte count";
    EXPECT_EQ(std::string(bytes.begin() + police + 36, bytes.begin() + police + 38), "ab");
    // The formatted text closes the block: 32 bytes of numbers, 4 of byte count and the 2 letters.
    EXPECT_EQ(end, police + 38);
}

// The anchor points of a record come after those that the element reading it holds, which it keeps.
TEST_F(DiagramStorage, AnElementRecordAddsItsAnchorPointsToThoseHeld) {
    const auto source = Cree<CDiagOvale>();
    // The identifiers tell the two points apart after the read. The expected order shows that the
    // stored point is added at the end of the list and brings its identifier with it.
    const int64_t stored = source->pclAjoutePointDAttache({25, 0}, false).nGetIdentifiant();
    const auto target = Cree<CDiagOvale>();
    const int64_t held = target->pclAjoutePointDAttache({75, 100}, false).nGetIdentifiant();
    const Bytes bytes = recordOf(*source);
    CFluxMemoire stream(bytes);
    CArchiveDiagramme archive(stream, ESensArchive::Lecture);
    ASSERT_TRUE(target->bSerialiseElement(archive));
    std::vector<int64_t> ids;
    for (const auto& point : target->PointsDAttache()) ids.push_back(point->nGetIdentifiant());
    EXPECT_THAT(ids, ElementsAre(held, stored));
}

TEST_F(DiagramStorage, EveryKindComesBackWithItsLinksAttached) {
    const auto source = Cree<CDiagramme>();
    addEveryKind(*source);
    // Settings other than those of a new diagram: a load that dropped them would make the bytes
    // compared below differ.
    source->SetGrille(25);
    source->MiseEnPage().SetLargeur(420);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(source->Octets(), call.error()));

    EXPECT_EQ(diagram.Octets(), source->Octets());
    EXPECT_THAT(editor.log, testing::Contains("reset"));
    EXPECT_FALSE(child(0).bAutorise(EAction::Supprimer));
    // The expected elements are those of the loaded diagram, not of `source`: the ends were tied
    // again by the read, both at the top level and, below, inside the group.
    EXPECT_EQ(child(7).vpclCommeLien()->Fin().pclGetElementAttache(), &child(5));
    const auto& grouped = child(5).vpclCommeGroupe()->Enfants();
    EXPECT_EQ(grouped[2]->vpclCommeLien()->Debut().pclGetElementAttache(), grouped[0].get());
    EXPECT_EQ(grouped[0]->vpclGetDiagramme(), &diagram);
    // A tie that holds more than an identifier: moving the shape by 5 takes the start of the link
    // along.
    child(0).DeplaceElement(5, 0);
    EXPECT_EQ(child(6).vpclCommeLien()->Debut().GetPosition(), (CPointF{115, 45}));
}

TEST_F(DiagramStorage, TheOldestVersionsAreRead) {
    Handmade file;
    const Bytes bytes = file.oldestDiagram(2, [&] {
        file.oval({50, 50, 10, 10}, 9);
        file.stream.EcritEntier(6);
        file.group(2601, {0, 0, 200, 400}, 1, [&] { file.oval({50, 50, 10, 10}); });
    });
    // A file of version 270001 stores no grid step, so the step that the open diagram holds before
    // the load must still be there after it.
    diagram.SetGrille(30);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));

    EXPECT_EQ(diagram.MiseEnPage().taille, CXSize());
    EXPECT_EQ(diagram.dGetGrille(), 30);
    EXPECT_THAT(sides(child(0).vGetRectangle()), ElementsAre(50, 50, 10, 10)) << "never in percent at the top level";
    // The nested group is 200 by 400 and its child is stored as 50, 50, 10, 10 percent: 50 % of
    // 200 is 100, 50 % of 400 is 200, and 10 % gives 20 and 40.
    EXPECT_THAT(sides(child(1).vpclCommeGroupe()->Enfants()[0]->vGetRectangle()), ElementsAre(100, 200, 20, 40));
    // The stored indexes are 9 for the oval and 0 for the group, so the group comes first. The
    // read closes the gaps and the oval's 9 becomes 1, while the list of children keeps the order
    // of the file.
    EXPECT_THAT(root.EnfantsParIndex(), ElementsAre(&child(1), &child(0)));
    EXPECT_EQ(child(0).nGetIndex(), 1);
}

TEST_F(DiagramStorage, EachVersionReadsTheSettingsThatItHolds) {
    // Version 270002 adds the grid step and 270003 the background colour. The page format is in
    // neither, so its size stays empty in both cases.
    const struct {
        uint32_t version;
        double grid;
        CCouleur background;
    } cases[] = {{270002, 25, 0xFFFFFF}, {270003, 25, 0x123456}};
    for (const auto& c : cases) {
        Handmade file;
        const Bytes bytes = file.diagram(c.version, [&] {
            file.group(2602, {0, 0, 50, 50}, 0, [] {});
            file.stream.EcritReel(25);
            if (c.version >= 270003) file.stream.EcritEntier(0x123456);
        });
        // A setting that the file lacks can keep the value already held, as the grid step does in
        // the test before this one. Emptying the diagram first makes the expected background that
        // of an empty diagram, whatever was loaded earlier.
        diagram.Vide();
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.version;
        EXPECT_EQ(std::tuple(diagram.dGetGrille(), diagram.GetCouleurFond(), diagram.MiseEnPage().taille),
                  std::tuple(c.grid, c.background, CXSize()))
            << c.version;
    }
}

// A group in percent of its own group holds its children in percent of its size in units, however deep it lies; a
// group stored in units ends the chain.
TEST_F(DiagramStorage, GroupsNestedInPercentScaleTheirChildrenByTheirSizeInUnits) {
    Handmade file;
    const Bytes bytes = file.oldestDiagram(1, [&] {
        file.stream.EcritEntier(6);
        file.group(2601, {0, 0, 200, 400}, 2, [&] {
            file.stream.EcritEntier(6);
            file.group(2601, {10, 0, 50, 50}, 2, [&] {
                file.oval({50, 50, 10, 10});
                file.stream.EcritEntier(6);
                file.group(2601, {0, 50, 50, 50}, 1, [&] { file.oval({50, 50, 10, 10}); });
            });
            file.stream.EcritEntier(6);
            // A group's version rules its children's boxes, not its own. This 2602 group lies in a
            // 2601 one, so its own 50 by 50 is in percent, whereas the 30 by 40 of the group
            // inside it is already in units.
            file.group(2602, {0, 0, 50, 50}, 1, [&] {
                file.stream.EcritEntier(6);
                file.group(2601, {0, 0, 30, 40}, 1, [&] { file.oval({50, 50, 10, 10}); });
            });
        });
    });
    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
    // Returns a copy of the list, which is gone at the end of the statement that uses it. The
    // references taken through it stay good because the loaded diagram holds the elements.
    const auto children = [](CDiagForme& group) { return group.vpclCommeGroupe()->Enfants(); };
    auto& percent = *children(child(0))[0];
    // Worked down the chain: 10 % of 200 is 20, and 50 % of 200 by 400 is 100 by 200. The oval's
    // 50, 50, 10, 10 percent of that gives 50, 100, 10, 20. Scaling by the stored 50 by 50 instead
    // of the size in units would give 25, 25, 5, 5.
    EXPECT_THAT(sides(percent.BoiteStockee()), ElementsAre(20, 0, 100, 200));
    EXPECT_EQ(children(percent)[0]->BoiteStockee(), (CRectF{50, 100, 10, 20}));
    auto& deeper = *children(percent)[1];
    EXPECT_THAT(sides(deeper.BoiteStockee()), ElementsAre(0, 100, 50, 100));
    EXPECT_EQ(children(deeper)[0]->BoiteStockee(), (CRectF{25, 50, 5, 10}));
    auto& units = *children(*children(child(0))[1])[0];
    EXPECT_THAT(sides(units.BoiteStockee()), ElementsAre(0, 0, 30, 40));
    // The chain starts afresh at 30 by 40: 50 % gives 15 and 20, and 10 % gives 3 and 4.
    EXPECT_EQ(children(units)[0]->BoiteStockee(), (CRectF{15, 20, 3, 4}));
}

// The part of a size is the size times the percent, divided by 100: in the other order most parts are a last digit off.
// A product beyond every number is divided first, which may still give a part that a number holds.
TEST_F(DiagramStorage, AChildInPercentIsTheSizeTimesThePercentOverAHundred) {
    const struct {
        CRectF group, child, read;
    } cases[] = {
        {{0, 0, 7, 3}, {10, 99, 13, 7}, {0.7, 2.97, 0.91, 0.21}},
        {{0, 0, 1e308, 3}, {50, 0, 25, 100}, {5e307, 0, 2.5e307, 3}},
    };
    for (const auto& c : cases) {
        Handmade file;
        const Bytes bytes = file.oldestDiagram(1, [&] {
            file.stream.EcritEntier(6);
            file.group(2601, c.group, 1, [&] { file.oval(c.child); });
        });
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
        // The arrays compare their doubles exactly, so an error in the last digit fails here.
        EXPECT_EQ(sides(child(0).vpclCommeGroupe()->Enfants()[0]->BoiteStockee()), sides(c.read)) << c.group.largeur;
    }
}

TEST_F(DiagramStorage, AChildInPercentThatNoNumberHoldsInUnitsReadsAsTheNewElementsOwn) {
    const struct {
        const char* what;
        CRectF group, child, read;
    } cases[] = {
        {"a place beyond every number", {0, 0, 1e300, 400}, {1e20, 50, 10, 10}, {0, 200, 1e299, 40}},
        {"a place and a side that end beyond it", {0, 0, 1.5e308, 400}, {100, 50, 100, 10}, {0, 200, 100, 40}},
    };
    for (const auto& c : cases) {
        Handmade file;
        const Bytes bytes = file.oldestDiagram(1, [&] {
            file.stream.EcritEntier(6);
            file.group(2601, c.group, 1, [&] { file.oval(c.child); });
        });
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.what;
        EXPECT_EQ(child(0).vpclCommeGroupe()->Enfants()[0]->BoiteStockee(), c.read) << c.what;
    }
}

// A vertex is kept when the percent box puts it at a place; the box in units may put it at none, and it is left out.
TEST_F(DiagramStorage, AVertexOfAChildInPercentThatNoNumberHoldsInUnitsIsLeftOut) {
    const auto source = Cree<CDiagramme>();
    auto& group = add<CDiagGroupe>(source->Racine(), {0, 0, 100, 100});
    // In percent of a box 50 wide, 1e12 is a place at 5e11, so the vertex is accepted here. Once
    // the box is read as 5e299 wide, the same percentage would lie at 5e309, beyond the largest
    // double of about 1.8e308.
    add<CDiagPolygone>(group, {0, 0, 50, 50}).SetSommets(std::array<CPointF, 3>{{{0, 0}, {1e12, 0}, {0, 100}}});
    add<CDiagChemin>(group, {10, 25, 50, 50}).chemin.AjouteLigne(0, 0, 1e12, 100);
    // Stores the group's box and leaves its children's as they are: the polygon still holds 0, 0,
    // 50, 50, which is later read as percent of 1e300 by 400.
    group.StockeBoite({0, 0, 1e300, 400});
    Bytes bytes = source->Octets();
    // The nested group's version, after the root's: its children's boxes are then read in percent of its size.
    const uint32_t current = 2602;
    const auto root = std::ranges::search(bytes, std::span(reinterpret_cast<const uint8_t*>(&current), 4));
    // The search goes on behind the root's version, so the next match is the nested group.
    // Changing that word to 2601 leaves the lengths right, as the layout is the same and only the
    // meaning of the children's boxes changes.
    const auto nested = std::ranges::search(root.end(), bytes.end(), root.begin(), root.end());
    ASSERT_FALSE(nested.empty());
    wordAt(bytes, size_t(nested.begin() - bytes.begin())) = 2601;

    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
    const auto& polygon = static_cast<const CDiagPolygone&>(*child(0).vpclCommeGroupe()->Enfants().at(0));
    EXPECT_EQ(polygon.BoiteStockee(), (CRectF{0, 0, 5e299, 200}));
    ASSERT_EQ(polygon.Sommets().size(), 2u);
    for (const auto& vertex : polygon.Sommets()) EXPECT_TRUE(vertex->bPlaceFinie());

    // A path keeps its curves whole: along the axis where the box in units would put a point nowhere, the box is the
    // new element's.
    const auto& path = static_cast<const CDiagChemin&>(*child(0).vpclCommeGroupe()->Enfants().at(1));
    // Only x gives way: 10 % and 50 % of 1e300 are numbers, but the line's end at 1e12 percent of
    // that width is not. Along y, 25 % and 50 % of 400 give 100 and 200 as usual.
    EXPECT_EQ(path.BoiteStockee(), (CRectF{0, 100, 100, 200}));
    EXPECT_EQ(path.chemin.nGetNombreCommandes(), 1u);
}

TEST_F(DiagramStorage, AnAxisThatEndsBeyondEveryNumberReadsAsTheNewElementsOwn) {
    const struct {
        const char* where;
        CRectF stored, read;
    } cases[] = {
        {"along x", {1e308, 5, 1e308, 10}, {0, 5, 100, 10}},
        {"along y", {5, -1e308, 10, -1e308}, {5, 0, 10, 100}},
        {"at the edge of the numbers", {1.7e308, 5, 9e306, 10}, {1.7e308, 5, 9e306, 10}},
    };
    for (const auto& c : cases) {
        Handmade file;
        const Bytes bytes = file.oldestDiagram(1, [&] { file.oval(c.stored); });
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.where;
        EXPECT_EQ(child(0).BoiteStockee(), c.read) << c.where;
    }
}

TEST_F(DiagramStorage, AGridStepOfAFileIsKeptAndOneBelowOneIsComputedWithTwo) {
    const struct {
        double stored, computed;
    } cases[] = {{25, 25}, {1, 1}, {0.5, 2}, {0, 2}, {-3, 2}, {NAN, 2}, {INFINITY, 2}};
    for (const auto& c : cases) {
        Bytes bytes = Cree<CDiagramme>()->Octets();
        // In a new diagram the last 28 bytes are the grid step at 260, the background colour at
        // 268 and the page format from 272 on.
        std::memcpy(&bytes.at(260), &c.stored, sizeof c.stored);
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.stored;
        // Two values are told apart: the step used for computing, which is 2 for a stored one
        // below 1 or not finite, and the stored one, which the comparison of bytes below shows to
        // be unchanged, even for NaN.
        EXPECT_EQ(diagram.dGetPasGrille(), c.computed) << c.stored;
        EXPECT_EQ(diagram.Octets(), bytes) << c.stored;
    }
}

TEST_F(DiagramStorage, ANumberThatNoElementHoldsReadsAsTheNewElementsOwn) {
    // Each stored number is found nowhere else in the bytes, so that another can be put in its place.
    const auto source = Cree<CDiagramme>();
    // The numbers chosen here are sums of powers of two, so their eight bytes are exact, and each
    // serves as a mark to search for.
    auto& rectangle = add(source->Racine(), {11.5, 12.5, 123.25, 64.75});
    rectangle.SetRotation(33.5);
    rectangle.Bordure().trait.epaisseur = 2.625;
    rectangle.dDiametreCoin = 7.75;
    rectangle.Texte().SetMarge(5.125);
    rectangle.Texte().SetTexteBrut(u"a", {21.5, 9.25});
    // Taken after the margin and the text are set, so that storing the content again below changes
    // the font and keeps both.
    STContenuTexte content = rectangle.Texte().Contenu();
    for (auto [field, value] : {std::pair{&CDescPolice::taille, 13.375},
                                {&CDescPolice::espacement, 1.875},
                                {&CDescPolice::echelle, 1.625},
                                {&CDescPolice::angle, 15.25},
                                {&CDescPolice::inclinaison, 3.125}})
        content.police.*field = value;
    rectangle.Texte().SetContenu(content);
    rectangle.pclAjoutePointDAttache({37.25, 41.5}, false);
    add<CDiagPolygone>(source->Racine(), {0, 300, 50, 50})
        .SetSommets(std::array<CPointF, 3>{{{17.5, 0}, {100, 0}, {50, 100}}});
    auto& link = add<CDiagLien>(source->Racine(), {0, 0, 100, 100});
    link.Fin().SetPosition({513.5, 27.25});
    link.CreeCollectionPointsDePassage().Insere(0, {333.75, 0});

    const auto text = [](CDiagForme& shape) { return shape.Texte().Contenu(); };
    const auto font = [&](double CDescPolice::*field) {
        // The inner function captures by value because `field` is a parameter of the outer one and
        // ends when that returns, whereas the reader is kept in the table.
        return [=](CDiagramme& d) { return text(*d.Racine().Enfants()[0]).police.*field; };
    };
    const CDescPolice freshFont = Cree<CDiagRectangle>()->Texte().Contenu().police;
    const struct {
        const char* field;
        double stored, fresh;
        std::function<double(CDiagramme&)> read;
        // One more value that a field must refuse. The border gives -0.5, a finite number but no
        // width; the other rows leave NaN here and merely try it twice.
        double alsoUnreadable = NAN;
    } cases[] = {
        {"x", 11.5, 0, [](CDiagramme& d) { return d.Racine().Enfants()[0]->BoiteStockee().x; }},
        {"width", 123.25, 100, [](CDiagramme& d) { return d.Racine().Enfants()[0]->BoiteStockee().largeur; }},
        {"height", 64.75, 100, [](CDiagramme& d) { return d.Racine().Enfants()[0]->BoiteStockee().hauteur; }},
        {"rotation", 33.5, 0, [](CDiagramme& d) { return d.Racine().Enfants()[0]->vdGetRotation(); }},
        {"border", 2.625, 1, [](CDiagramme& d) { return d.Racine().Enfants()[0]->Bordure().trait.epaisseur; }, -0.5},
        {"corner", 7.75, 0, [](CDiagramme& d) { return d.Racine().Enfants()[0]->vpclCommeRectangle()->dDiametreCoin; }},
        {"margin", 5.125, 4, [&](CDiagramme& d) { return text(*d.Racine().Enfants()[0]).marge; }},
        {"measured", 21.5, 0, [&](CDiagramme& d) { return text(*d.Racine().Enfants()[0]).tailleMesuree.largeur; }},
        {"font size", 13.375, freshFont.taille, font(&CDescPolice::taille)},
        {"font spacing", 1.875, freshFont.espacement, font(&CDescPolice::espacement)},
        {"font scale", 1.625, freshFont.echelle, font(&CDescPolice::echelle)},
        {"font angle", 15.25, freshFont.angle, font(&CDescPolice::angle)},
        {"font slant", 3.125, freshFont.inclinaison, font(&CDescPolice::inclinaison)},
        {"anchor", 37.25, 0,
         [](CDiagramme& d) { return d.Racine().Enfants()[0]->PointsDAttache()[0]->GetPositionPourcent().x; }},
        {"vertex", 17.5, 2,
         [](CDiagramme& d) { return double(static_cast<CDiagPolygone&>(*d.Racine().Enfants()[1]).Sommets().size()); }},
        {"end", 513.5, Cree<CDiagLien>()->Fin().GetPosition().x,
         [](CDiagramme& d) { return d.Racine().Enfants()[2]->vpclCommeLien()->Fin().GetPosition().x; }},
        {"passage", 333.75, 0,
         [](CDiagramme& d) { return d.Racine().Enfants()[2]->vpclCommeLien()->PointsDePassage()[0]->GetPosition().x; }},
    };
    const Bytes sound = source->Octets();
    for (const auto& c : cases) {
        ASSERT_TRUE(diagram.bChargeDepuisOctets(sound, call.error()));
        // Shows that the reader looks at the field that was set. Without this, a reader of some
        // other field that held the default would pass the checks below whatever the load did.
        ASSERT_NE(c.read(diagram), c.fresh) << c.field;
        const auto at = std::ranges::search(sound, std::span(reinterpret_cast<const uint8_t*>(&c.stored), 8));
        ASSERT_FALSE(at.empty()) << c.field;
        const size_t offset = at.begin() - sound.begin();
        // Each value is put into a fresh copy of the sound bytes, so one damaged number is tested
        // at a time.
        for (const double unreadable : {double(NAN), double(INFINITY), double(-INFINITY), c.alsoUnreadable}) {
            Bytes bytes = sound;
            std::memcpy(&bytes[offset], &unreadable, sizeof unreadable);
            ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.field << " " << unreadable;
            EXPECT_EQ(c.read(diagram), c.fresh) << c.field << " " << unreadable;
            // What is saved again reads as it was read.
            const Bytes saved = diagram.Octets();
            // The second diagram starts empty, so that equal bytes can come only from what was
            // saved and not from what the first one still held.
            const auto again = Cree<CDiagramme>();
            ASSERT_TRUE(again->bChargeDepuisOctets(saved, call.error())) << c.field << " " << unreadable;
            EXPECT_EQ(again->Octets(), saved) << c.field << " " << unreadable;
        }
    }
}

// A file's anchor point under the identifier that a free end holds would take no link: one drawn to it would be saved
// free.
TEST_F(DiagramStorage, AnAnchorPointStoredWithoutIdentifierTakesOneOfItsOwn) {
    const auto source = Cree<CDiagramme>();
    CDiagForme& from = add(source->Racine(), {0, 0, 50, 50});
    // An identifier whose eight bytes can be found in the file, so that the fill below clears this
    // field and nothing else.
    constexpr int64_t kMarked = 0x0123456789ABCDEF;
    from.pclAjoutePointDAttache({100, 50}, false).SetIdentifiant(kMarked);
    add(source->Racine(), {200, 0, 50, 50});
    Bytes bytes = source->Octets();
    const auto at = std::ranges::search(bytes, std::span(reinterpret_cast<const uint8_t*>(&kMarked), 8));
    ASSERT_FALSE(at.empty());
    std::fill(at.begin(), at.end(), 0);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));

    ASSERT_EQ(child(0).PointsDAttache().size(), 1u);
    EXPECT_NE(child(0).PointsDAttache()[0]->nGetIdentifiant(), CDiagPointDAttache::kSansIdentifiant);
    // The new link becomes the third child. Reading the saved bytes again shows that its start is
    // still tied to the first shape, which takes an identifier that a free end does not hold.
    join(root, child(0), child(1));
    const auto again = Cree<CDiagramme>();
    ASSERT_TRUE(again->bChargeDepuisOctets(diagram.Octets(), call.error()));
    EXPECT_EQ(again->Racine().Enfants()[2]->vpclCommeLien()->Debut().pclGetElementAttache(),
              again->Racine().Enfants()[0].get());
}

TEST_F(DiagramStorage, AnOpacityBeyondAFullOneReadsAsAFullOne) {
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {0, 0, 10, 10}).opacite = 250;
    // A value within the range passes unchanged, so the read does not simply put 100 in place of
    // what is stored.
    add(source->Racine(), {0, 0, 10, 10}).opacite = 40;
    ASSERT_TRUE(diagram.bChargeDepuisOctets(source->Octets(), call.error()));
    EXPECT_EQ(child(0).opacite, 100u);
    EXPECT_EQ(child(1).opacite, 40u);
}

// A turn stored beyond a whole one, or below none, is kept as stored, and a plain open and save gives it back; the
// element lies, is hit and is crossed where the same turn within one would put it.
TEST_F(DiagramStorage, ATurnBeyondAWholeOneIsKeptAsStored) {
    const auto source = Cree<CDiagramme>();
    add<CDiagOvale>(source->Racine(), {0, 0, 200, 50}).SetRotation(33.5);
    const Bytes sound = source->Octets();
    const double marked = 33.5;
    const auto at = std::ranges::search(sound, std::span(reinterpret_cast<const uint8_t*>(&marked), 8));
    ASSERT_FALSE(at.empty());
    // Whole turns added or taken away: 450 - 360 is 90, -90 + 360 is 270, and 720 is two turns and
    // so none.
    for (const auto& [stored, within] : {std::pair{450.0, 90.0}, {-90.0, 270.0}, {720.0, 0.0}}) {
        Bytes bytes = sound;
        std::memcpy(&bytes[at.begin() - sound.begin()], &stored, sizeof stored);
        ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << stored;
        EXPECT_EQ(child(0).vdGetRotation(), stored);
        EXPECT_EQ(diagram.Octets(), bytes) << stored;

        const auto same = Cree<CDiagOvale>();
        same->SetRectangle(child(0).BoiteStockee());
        same->SetRotation(within);
        // (180, 25) and (20, 30) lie inside the oval of 200 by 50 when it is level, (100, 110) and
        // (100, -60) outside it, so an element turned by a quarter too many or too few gives other
        // answers.
        for (const CPointF point : {CPointF{100, 110}, {180, 25}, {100, -60}, {20, 30}})
            EXPECT_EQ(child(0).bTestPoint(point, EModeBoite::Geometrie), same->bTestPoint(point, EModeBoite::Geometrie))
                << stored << " " << point.x;
        // A crossing where two curves of the outline meet may be found twice.
        const auto covers = [](const CTableauPointF& some, const CTableauPointF& others) {
            return !some.empty() && std::ranges::all_of(some, [&](CPointF p) {
                return std::ranges::any_of(others, [&](CPointF q) { return dDistance(p, q) < 0.5; });
            });
        };
        const CTableauPointF crossed = child(0).vIntersectionSegment({100, 25}, {250, 300});
        const CTableauPointF expected = same->vIntersectionSegment({100, 25}, {250, 300});
        EXPECT_TRUE(covers(crossed, expected) && covers(expected, crossed)) << stored;
    }
}

// A link's side, end mark, attachment and routing that name none of their values are kept as stored, and a plain
// open and save gives them back: such a mark draws nothing.
TEST_F(DiagramStorage, ALinksValueOutsideItsListIsKeptAsStored) {
    const auto source = Cree<CDiagramme>();
    auto& link = add<CDiagLien>(source->Racine(), {0, 0, 100, 100});
    link.Fin().Replace({513.5, 27.25}, ECoteAttache::Haut);
    link.Fin().ModifieStyle(EStyleExtremite::Rond);
    link.Fin().ModifieModeAttache(EModeAttache::SurBoite);
    link.ModifieModeRoutage(EModeRoutage::Droit);
    const Bytes sound = source->Octets();
    const double y = 27.25;
    const auto at = std::ranges::search(sound, std::span(reinterpret_cast<const uint8_t*>(&y), 8));
    ASSERT_FALSE(at.empty());
    // The end's y is stored right before its side, so its bytes lead to the words behind it: side
    // at 0, mark at 4, attachment at 8, then two doubles at 12 and 20, and the routing at 28.
    const size_t afterY = at.end() - sound.begin();
    // After the end's place: its side, mark and attachment; then the link's margin and arrow size, and its routing.
    const auto end = [&] { return &child(0).vpclCommeLien()->Fin(); };
    const struct {
        const char* field;
        size_t offset;
        std::function<int32_t()> read;
        int32_t stored;
    } cases[] = {
        {"side", 0, [&] { return int32_t(end()->eGetCote()); }, 3},
        {"mark", 4, [&] { return int32_t(end()->eGetStyle()); }, 3},
        {"attachment", 8, [&] { return int32_t(end()->eGetModeAttache()); }, 2},
        {"routing", 28, [&] { return int32_t(child(0).vpclCommeLien()->eGetModeRoutage()); }, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(diagram.bChargeDepuisOctets(sound, call.error()));
        // With the sound bytes each reader gives the value set above, which shows that it reads
        // the field meant. The changed bytes must then come back through the same reader.
        ASSERT_EQ(c.read(), c.stored) << c.field;
        for (const int32_t outside : {-2, 6, 7, 1000}) {
            Bytes bytes = sound;
            std::memcpy(&bytes[afterY + c.offset], &outside, sizeof outside);
            ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error())) << c.field << " " << outside;
            EXPECT_EQ(c.read(), outside) << c.field;
            EXPECT_TRUE(diagram.Octets() == bytes) << c.field << " " << outside;
        }
    }
    // Starts again from the sound bytes, so that the mark alone is out of its list when it is
    // asked whether it draws anything.
    Bytes bytes = sound;
    const int32_t seven = 7;
    std::memcpy(&bytes[afterY + 4], &seven, sizeof seven);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
    EXPECT_TRUE(MarqueExtremite(*end()).bEstVide());
}

// Room and marks smaller than none would shrink a link's box to less than its route, or to a negative size: they take
// none, and a plain open and save gives them back as the file stores them.
TEST_F(DiagramStorage, ALinksRoomOrMarksBelowNoneTakeNoRoomAndAreKept) {
    const auto source = Cree<CDiagramme>();
    auto& link = add<CDiagLien>(source->Racine(), {0, 0, 100, 100});
    // With a line of no width and both ends at y = 50, the height of the link's box comes from the
    // margin and the marks alone.
    link.Bordure().trait.epaisseur = 0;
    link.Debut().SetPosition({0, 50});
    link.Fin().SetPosition({513.5, 50});
    const Bytes sound = source->Octets();
    const double x = 513.5;
    const auto at = std::ranges::search(sound, std::span(reinterpret_cast<const uint8_t*>(&x), 8));
    ASSERT_FALSE(at.empty());
    // After the end's place: its side, mark and attachment, then the link's margin and arrow size.
    const size_t margin = at.end() - sound.begin() + 20, arrows = margin + 8;
    // The link read with `value` at `offset`, and computed again.
    const auto read = [&](size_t offset, double value) {
        Bytes bytes = sound;
        std::memcpy(&bytes[offset], &value, sizeof value);
        EXPECT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
        EXPECT_EQ(diagram.Octets(), bytes) << value << " is saved as it was read";
        CDiagLien* loaded = child(0).vpclCommeLien();
        loaded->RecalculeLien();
        return loaded;
    };
    ASSERT_EQ(read(arrows, 12)->BoiteStockee().hauteur, 20) << "a level route, with 10 units of marks on each side";
    // 20 for the marks and 4 on each of two sides make 28. At -4 the height is again 20 and not
    // 12.
    EXPECT_EQ(read(margin, 4)->BoiteStockee().hauteur, 28) << "a margin takes its room on each side";
    EXPECT_EQ(read(margin, -4)->BoiteStockee().hauteur, 20) << "a margin below 0 takes no room";
    // Both checks on this link come before the next `read`, which loads the diagram again.
    const CDiagLien* none = read(arrows, -30);
    EXPECT_EQ(none->Fin().dGetTailleFleche(), 0) << "an arrow size below 0 gives marks of no size";
    EXPECT_EQ(none->BoiteStockee().hauteur, 0);
    // An arrow size of 1 on a line of no width gives marks of no size, not of -1.
    const CDiagLien* small = read(arrows, 1);
    EXPECT_EQ(small->Fin().dGetTailleFleche(), 0);
    EXPECT_EQ(small->BoiteStockee().hauteur, 0);
}

TEST_F(DiagramStorage, APictureThatNoBufferCanBeHadForIsLeftOut) {
    constexpr uint32_t kLarge = 4096;
    // Stands in for the host's allocator: a request of 4096 bytes or more gets the code 101 and no
    // block, and smaller ones go to the real allocator.
    struct SmallBlocksOnly : IAllocateurHote {
        // Blocks come from the host's allocator whether or not this one is in place, so one taken
        // during the load can be given back after it, and the other way round.
        void vLibere(void* block) override { host::services().allocator.vLibere(block); }
        int32_t vnAlloue(void** block, uint32_t size, uint32_t options) override {
            return size >= kLarge ? 101 : host::services().allocator.vnAlloue(block, size, options);
        }
        int32_t vnRealloue(void** block, uint32_t size, uint32_t options) override {
            return size >= kLarge ? 101 : host::services().allocator.vnRealloue(block, size, options);
        }
    } small;
    const auto source = Cree<CDiagramme>();
    // The picture is exactly as large as the smallest request refused. It is set while the
    // ordinary allocator is still in place.
    add<CDiagImage>(source->Racine(), {0, 0, 40, 40}).RemplaceImage(std::vector<uint8_t>(kLarge, 7));
    add(source->Racine(), {50, 60, 70, 80});
    const Bytes bytes = source->Octets();

    bool loaded = false;
    {
        // The replacement ends with this scope, so `loaded` is declared outside and the checks run
        // with the ordinary allocator again.
        const CValeurTemporaire heap(ServicesHote().allocateur, &small);
        loaded = diagram.bChargeDepuisOctets(bytes, call.error());
    }
    ASSERT_TRUE(loaded);
    ASSERT_EQ(root.Enfants().size(), 2u);
    EXPECT_THAT(sides(child(0).vGetRectangle()), ElementsAre(0, 0, 40, 40));
    // The element stays in its place with its box and no picture, and the shape after it is read
    // as usual: a picture that cannot be held does not fail the load.
    EXPECT_TRUE(child(0).vpclCommeImage()->Octets().empty());
    EXPECT_THAT(sides(child(1).vGetRectangle()), ElementsAre(50, 60, 70, 80));
}

TEST_F(DiagramStorage, OnlyTheKnownVersionsOfADiagramAreRead) {
    add(root, {1, 2, 3, 4});
    const Bytes before = diagram.Octets();
    // The diagram's block, then its page format's, which ends the body; those accepted come last, as they replace it.
    const struct {
        size_t offset;
        uint32_t version;
        // The accepted range shows at its upper edge: 270101 is read and 270102 refused for the
        // diagram, 100 is read and 101 refused for the page format. 270000 and 0 lie below the
        // ranges.
        bool accepted;
    } cases[] = {{4, 270000, false}, {4, 270102, false}, {272, 0, false},
                 {272, 101, false},  {4, 270101, true},  {272, 100, true}};
    for (const auto& c : cases) {
        Bytes bytes = Cree<CDiagramme>()->Octets();
        ASSERT_EQ(wordAt(bytes, 272), 3u);
        wordAt(bytes, c.offset) = c.version;
        CXError error;
        EXPECT_EQ(diagram.bChargeDepuisOctets(bytes, error), c.accepted) << c.version;
        EXPECT_EQ(error.eGetCode(), c.accepted ? EErreur::Aucune : EErreur::DiagrammeInvalide) << c.version;
        // The open diagram holds one shape and the bytes loaded hold none, so its content is the
        // same as before exactly when the load was refused.
        EXPECT_EQ(diagram.Octets() == before, !c.accepted) << c.version;
    }
}

TEST_F(DiagramStorage, NewerFieldsAreSkippedWithinTheAcceptedVersions) {
    const struct {
        uint32_t version;
        bool lengthGiven, accepted;
    } cases[] = {{10, true, true}, {100, true, true}, {101, true, false}, {0, true, false}, {9, false, true}};
    for (const auto& c : cases) {
        Bytes bytes = Cree<CDiagramme>()->Octets();
        // Offset 20 is the version of the root's element block, which the current writer gives as
        // 9.
        wordAt(bytes, 20) = c.version;
        if (c.lengthGiven) {
            // Four unknown bytes are put at the end of the element block, as a newer writer would
            // add a field. The place is worked out from the length at 24 before that length grows;
            // then the diagram's, the group's and the element's lengths grow by 4, since the three
            // blocks enclose the new bytes.
            bytes.insert(bytes.begin() + 24 + wordAt(bytes, 24), 4, 0xEE);
            for (const size_t length : {8, 16, 24}) wordAt(bytes, length) += 4;
        } else {
            // A length of 0 stands for none given: the fields of version 9 are then read one after
            // another, and the load succeeds.
            wordAt(bytes, 24) = 0;
        }
        CXError error;
        EXPECT_EQ(diagram.bChargeDepuisOctets(bytes, error), c.accepted) << c.version;
        EXPECT_EQ(error.eGetCode(), c.accepted ? EErreur::Aucune : EErreur::DiagrammeInvalide);
    }
}

TEST_F(DiagramStorage, DamageLeavesTheOpenDiagramAsItWas) {
    addEveryKind(diagram);
    const Bytes sound = diagram.Octets();
    const CDiagForme* first = &child(0);

    std::vector<Bytes> damaged;
    // Cuts the file at 0, 7, 14 bytes and so on, but not at its full size. The step is odd, so the
    // cuts fall inside fields as well as between them.
    for (size_t size = 0; size < sound.size(); size += 7) damaged.emplace_back(sound.begin(), sound.begin() + size);
    // A count of about two thousand million children with none behind it.
    damaged.push_back(Handmade().oldestDiagram(0x7FFFFFFF, [] {}));
    Handmade plain;
    // The element block itself is well formed, but the kind 1 before it is not one that is read as
    // a child.
    damaged.push_back(plain.oldestDiagram(1, [&] { plain.stream.EcritEntier(1), plain.element({}); }));
    Handmade deep;
    // Nests one group in another down to level 0, so `nest(1000)` writes 1001 groups, the
    // innermost with a count of 0. Counts and lengths are right, so it is the depth that is
    // refused. The function calls itself through its own name, which needs a `std::function`.
    const std::function<void(int)> nest = [&](int levels) {
        deep.stream.EcritEntier(6);
        deep.group(2602, {}, levels > 0, [&] { levels > 0 ? nest(levels - 1) : void(); });
    };
    damaged.push_back(deep.oldestDiagram(1, [&] { nest(1000); }));

    const TemporaryFolder folder;
    const std::u16string path = (folder / "damaged.zvdiag").u16string();
    editor.log.clear();
    for (const Bytes& bytes : damaged) {
        writeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        CXError error;
        ASSERT_FALSE(diagram.bChargeDiagramme(path.c_str(), nullptr, error)) << bytes.size();
        EXPECT_EQ(error.eGetCode(), EErreur::DiagrammeInvalide);
    }
    EXPECT_EQ(diagram.Octets(), sound);
    // The same object, not an equal one: a refused load builds nothing into the open diagram, and
    // pointers to its elements stay good.
    EXPECT_EQ(&child(0), first);
    EXPECT_THAT(editor.log, testing::IsEmpty());
    EXPECT_EQ(VueDe(diagram.pszGetChemin()), u"");
}

TEST(DiagramArchive, AWriteOfACountBeyond32BitsFailsAndTakesItsBytesBack) {
    CFluxMemoire stream;
    // Stands before the place where the writer starts, and so must be left alone when the writer
    // takes its bytes back.
    stream.EcritEntier(7);
    CArchiveDiagramme writer(stream, ESensArchive::Ecriture);
    {
        CBlocVersion block(writer, {1});
        // Cut to 32 bits this count would be 3 and look sound. It is refused instead, and 0 is
        // returned.
        EXPECT_EQ(writer.nEchangeCompte(size_t{1} << 32 | 3, 1), 0u);
        // The failure stays with the writer: the block reports it, then the conclusion does, and
        // the stream is back at the 4 bytes of the first word. The block's scope ends before the
        // conclusion.
        EXPECT_FALSE(block.bTermineBlocVersion());
    }
    CXError error;
    EXPECT_FALSE(writer.bConclut(&error));
    EXPECT_EQ(error.eGetCode(), EErreur::DiagrammeInvalide);
    EXPECT_EQ(stream.nGetTaille(), sizeof(uint32_t));
}

TEST_F(DiagramStorage, FilesAreSavedLoadedAndKept) {
    const TemporaryFolder folder;
    const std::u16string path = (folder / "a.zvdiag").u16string();
    addEveryKind(diagram);
    editor.log.clear();
    // The folder "none" does not exist. The log checked after the next save holds that save's two
    // entries alone, so the failed one told the editor nothing.
    EXPECT_FALSE(diagram.bSauveDiagramme((folder / "none" / "a.zvdiag").u16string(), call.error()));
    ASSERT_TRUE(diagram.bSauveDiagramme(path, call.error()));
    EXPECT_THAT(editor.log, ElementsAre("saved", "path"));
    editor.log.clear();
    ASSERT_TRUE(diagram.bChargeDiagramme(path.c_str(), nullptr, call.error()));
    EXPECT_THAT(editor.log, ElementsAre("reset", "centre", "path"));

    const auto copy = Cree<CDiagramme>();
    ASSERT_TRUE(copy->bAffecteValeur(CValeurVM::Texte(path), call.frame()));
    // A value that is neither a path nor bytes is taken without complaint and changes nothing, as
    // the comparison of bytes below shows.
    EXPECT_TRUE(copy->bAffecteValeur(CValeurVM::Entier(3), call.frame()));
    EXPECT_EQ(copy->Octets(), diagram.Octets());
    EXPECT_EQ(copy->piGetImpression()->pszGetChemin(), path);
    EXPECT_FALSE(copy->bLectureSeule());

    // Nobody may write to a running program, not even the superuser.
    ASSERT_TRUE(copy->bOuvreFichier(u"/proc/self/exe"));
    EXPECT_TRUE(copy->bLectureSeule());
    copy->Vide();
    // Emptying the diagram also lets go of the file, and the read-only state goes with it.
    EXPECT_FALSE(copy->bLectureSeule());
}

TEST_F(DiagramStorage, AssignedBytesLoadUnlessTheyAreAbsent) {
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {1, 2, 3, 4});
    const Bytes body = source->Octets();
    CValeurVM absent = CValeurVM::Buffer(body);
    // The value still holds a whole diagram's bytes, so it is the flag alone that keeps them from
    // being loaded.
    absent.SetDrapeaux(kDrapeauValeurAbsente);
    const auto picture = Cree<CImage>();
    picture->SetOctets(CXBuffer(body));

    const struct {
        const char* what;
        CValeurVM value;
        size_t children;
    } cases[] = {
        {"bytes", CValeurVM::Buffer(body), 1},
        {"a picture's bytes", CValeurVM::Objet(picture.get(), ETypeVM::Image), 1},
        {"absent bytes", absent, 0},
        {"a number", CValeurVM::Entier(3), 0},
    };
    for (const auto& c : cases) {
        const auto target = Cree<CDiagramme>();
        EXPECT_TRUE(target->bAffecteValeur(c.value, call.frame())) << c.what;
        EXPECT_EQ(target->Racine().Enfants().size(), c.children) << c.what;
    }
}

// A path is read up to its first NUL: one that goes on beyond it would name another file, and is refused.
TEST_F(DiagramStorage, AnAssignedPathThatGoesOnPastANulIsRefused) {
    const TemporaryFolder folder;
    const std::u16string path = (folder / "named.zvdiag").u16string();
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {1, 2, 3, 4});
    ASSERT_TRUE(source->bSauveDiagramme(path, call.error()));
    const auto target = Cree<CDiagramme>();
    // The NUL is added as a character, since a literal appended as a C string would end at it. The
    // part before it names a file that exists, so the refusal is due to what follows the NUL, and
    // the last lines load the same path without it.
    EXPECT_FALSE(target->bAffecteValeur(CValeurVM::Texte(path + u'\0' + u"other"), call.frame()));
    EXPECT_EQ(call.error().eGetCode(), EErreur::ValeurInvalide);
    EXPECT_TRUE(target->Racine().Enfants().empty());
    EXPECT_TRUE(target->bAffecteValeur(CValeurVM::Texte(path), call.frame()));
    EXPECT_EQ(target->Racine().Enfants().size(), 1u);
}

// A library or bytes keep no file, and close the one kept before: printing still names the one last kept, while the
// editor hears of the library's path.
TEST_F(DiagramStorage, PrintingNamesTheLastFileKept) {
    const TemporaryFolder folder;
    const std::u16string path = (folder / "kept.zvdiag").u16string();
    add(root, {1, 2, 3, 4});
    ASSERT_TRUE(diagram.bSauveDiagramme(path, call.error()));
    const Bytes empty = Cree<CDiagramme>()->Octets();
    // Libraries are found by name in the machine, which the tests share. The entry is removed
    // below as soon as it has been read, so that it does not reach another test.
    host::machine().application.files[u"shapes"] = empty;
    editor.log.clear();
    // Without the host's machine, which holds the libraries, nothing is read, and no error raised.
    CXError untouched;
    EXPECT_FALSE(diagram.bChargeDiagramme(u"ZVL:shapes", nullptr, untouched));
    EXPECT_FALSE(untouched.bEnErreur());
    EXPECT_EQ(root.Enfants().size(), 1u);
    ASSERT_TRUE(diagram.bChargeDiagramme(u"ZVL:shapes", call.frame().vm, call.error()));
    host::machine().application.files.clear();
    EXPECT_TRUE(root.Enfants().empty());
    EXPECT_EQ(editor.log.back(), "path");
    EXPECT_EQ(VueDe(diagram.pszGetChemin()), path);
    add(root, {1, 2, 3, 4});
    ASSERT_TRUE(diagram.bChargeDepuisOctets(empty, call.error()));
    EXPECT_TRUE(root.Enfants().empty());
    EXPECT_EQ(VueDe(diagram.pszGetChemin()), path);

    // Bytes and streams close the file kept before: content read from elsewhere is not held read-only by it.
    const std::function<bool()> loads[] = {
        [&] { return diagram.bChargeDepuisOctets(empty, call.error()); },
        [&] {
            CFluxMemoire stream(empty);
            return diagram.bLitDiagramme(stream, call.error());
        },
        [&] {
            CFluxMemoire stream(empty);
            // This overload also takes a function that is given the group; one that answers true
            // lets the load go through.
            return diagram.bLitDiagramme(stream, call.error(), [](const CDiagGroupe&) { return true; });
        },
    };
    for (size_t i = 0; i < std::size(loads); ++i) {
        // A read-only file is opened anew before each load, so the state found afterwards is the
        // work of that load. The path remains, although the file behind it is closed.
        ASSERT_TRUE(diagram.bOuvreFichier(u"/proc/self/exe"));
        ASSERT_TRUE(diagram.bLectureSeule());
        ASSERT_TRUE(loads[i]()) << i;
        EXPECT_FALSE(diagram.bLectureSeule()) << i;
        EXPECT_EQ(VueDe(diagram.pszGetChemin()), u"/proc/self/exe") << i;
    }
}

// The bytes are the content of the file that they are loaded for: printing names it, and never the file kept before,
// even when it cannot be kept open.
TEST_F(DiagramStorage, BytesLoadedForAFileAreNamedAfterIt) {
    const TemporaryFolder folder;
    const std::u16string kept = (folder / "kept.zvdiag").u16string();
    const std::u16string nowhere = (folder / "none" / "a.zvdiag").u16string();
    add(root, {1, 2, 3, 4});
    ASSERT_TRUE(diagram.bSauveDiagramme(kept, call.error()));
    const Bytes empty = Cree<CDiagramme>()->Octets();

    // The folder is missing, so no file can be opened under this name. The load succeeds all the
    // same, and the diagram is not read-only.
    ASSERT_TRUE(diagram.bChargeDepuisOctets(empty, nowhere, call.error()));
    EXPECT_TRUE(root.Enfants().empty());
    EXPECT_EQ(VueDe(diagram.pszGetChemin()), nowhere);
    EXPECT_FALSE(diagram.bLectureSeule());
    // A failed load names nothing.
    add(root, {1, 2, 3, 4});
    // Eight bytes hold the marker and the version, and nothing of the block that must follow.
    ASSERT_FALSE(diagram.bChargeDepuisOctets(std::span(empty).first(8), kept, call.error()));
    EXPECT_EQ(VueDe(diagram.pszGetChemin()), nowhere);
}

TEST_F(DiagramStorage, ALoadOrASaveThatFailsKeepsTheFileKeptBefore) {
    const TemporaryFolder folder;
    const std::u16string writable = (folder / "a.zvdiag").u16string();
    const std::u16string nowhere = (folder / "none" / "a.zvdiag").u16string();
    const std::u16string damaged = (folder / "damaged.zvdiag").u16string();
    ASSERT_TRUE(bEcritFichierEntier(std::vector<uint8_t>(16, 7), damaged));
    addEveryKind(diagram);
    const Bytes content = diagram.Octets();
    const auto save = [&](std::u16string_view path, CXError& error) { return diagram.bSauveDiagramme(path, error); };
    const auto load = [&](std::u16string_view path, CXError& error) {
        // A view need not end in a NUL, so it is copied into a string, which lasts until the call
        // has returned.
        return diagram.bChargeDiagramme(std::u16string(path).c_str(), nullptr, error);
    };
    // Nobody may write to a running program, not even the superuser.
    const struct {
        const char* what;
        std::u16string kept, target;
        std::function<bool(std::u16string_view, CXError&)> run;
    } cases[] = {
        {"read-only, saved elsewhere", u"/proc/self/exe", nowhere, save},
        {"writable, saved elsewhere", writable, nowhere, save},
        {"read-only, loading a missing file", u"/proc/self/exe", nowhere, load},
        {"read-only, loading a damaged file", u"/proc/self/exe", damaged, load},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(diagram.bOuvreFichier(c.kept)) << c.what;
        // Noted here rather than listed in the table, as the cases differ: what counts is that the
        // failure leaves the state as it was.
        const bool readOnly = diagram.bLectureSeule();
        editor.log.clear();
        CXError error;
        EXPECT_FALSE(c.run(c.target, error)) << c.what;
        EXPECT_TRUE(error.bEnErreur()) << c.what;
        EXPECT_EQ(diagram.bLectureSeule(), readOnly) << c.what;
        EXPECT_EQ(VueDe(diagram.pszGetChemin()), c.kept) << c.what;
        EXPECT_THAT(editor.log, testing::IsEmpty()) << c.what << ": still unsaved, and not reset";
        EXPECT_EQ(diagram.Octets(), content) << c.what;
    }
}

TEST_F(DiagramStorage, LibrariesSortTheirModelsAndSaveThemInAColumn) {
    // The widths 110, 10 and 40 depend on x and so name the shapes after they have moved. Sorted
    // from the top down, and from the left where the height is the same, they come out as 40, 10
    // and 110.
    for (const CPointF at : {CPointF{100, 50}, {0, 50}, {30, 0}}) add(root, {at.x, at.y, 10 + at.x, 10});
    host::machine().application.files[u"shapes"] = diagram.Octets();
    const auto library = Cree<CDiagBibliotheque>(&editor);
    CXError error;
    // The prefix is written in small letters here and in capitals below; both are recognised.
    ASSERT_TRUE(library->bChargeBibliotheque(u"zvl:shapes", call.frame().vm, error));
    EXPECT_EQ(editor.log.back(), "libraries");
    // Drawn, as they are listed, from the top down.
    for (int32_t index = 0; const auto& model : library->Contenu().Enfants()) EXPECT_EQ(model->nGetIndex(), index++);
    EXPECT_FALSE(library->bChargeBibliotheque(u"ZVL:shapes", nullptr, error));
    EXPECT_FALSE(library->bChargeBibliotheque(u"ZVL:missing", call.frame().vm, error));
    // A library that is not found gives a warning.
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    host::machine().application.files.clear();

    const TemporaryFolder folder;
    const std::u16string path = (folder / "library.zvdiag").u16string();
    ASSERT_TRUE(library->SauveBibliothequeCommeDiagramme(path, error));
    ASSERT_TRUE(diagram.bChargeDiagramme(path.c_str(), nullptr, error));
    // Saved as a diagram, the models lose their old places: they stand at x = 0, one below the
    // other, with 128 units from one top to the next.
    EXPECT_THAT(sides(child(0).vGetRectangle()), ElementsAre(0, 0, 40, 10));
    EXPECT_THAT(sides(child(1).vGetRectangle()), ElementsAre(0, 128, 10, 10));
    EXPECT_THAT(sides(child(2).vGetRectangle()), ElementsAre(0, 256, 110, 10));
}

TEST_F(DiagramStorage, ALibraryIsWrittenAsItsNameAndItsContentsGroup) {
    const auto library = Cree<CDiagBibliotheque>();
    library->SetNom(u"Flux \u00E9");
    add(library->Contenu(), {0, 0, 10, 10});
    add<CDiagOvale>(library->Contenu(), {0, 128, 20, 10});
    CFluxMemoire written;
    ASSERT_TRUE(library->bSauveBibliotheque(written));

    Handmade expected;
    // The library is one block of version 1: the name, then the record of its content group
    // without a kind before it. The expected bytes are put together from the parts, so a change of
    // order or version in the library's writer shows.
    expected.block(1, [&] {
        expected.stream.EcritChaine(library->sGetNom());
        expected.stream.Ecrit(recordOf(library->Contenu()));
    });
    EXPECT_EQ(Bytes(written.GetOctets().begin(), written.GetOctets().end()),
              Bytes(expected.stream.GetOctets().begin(), expected.stream.GetOctets().end()));
}

TEST_F(DiagramStorage, EveryChangeOfALibraryTellsTheEditor) {
    const auto library = Cree<CDiagBibliotheque>(&editor);
    // Made without an editor, so that filling it or copying from it adds nothing to the log.
    const auto other = Cree<CDiagBibliotheque>();
    add(other->Contenu(), {0, 0, 10, 10});
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"name", [&] { library->SetNom(u"shapes"); }},
        {"assignment", [&] { library->vCopieDepuis(*other, call.frame()); }},
        {"reset", [&] { library->vReinitialise(call.frame()); }},
    };
    for (const auto& c : cases) {
        editor.log.clear();
        c.make();
        // Exactly one entry for each change, even for the assignment, which brings in new content.
        // The reset comes last, so the library must be empty after the loop.
        EXPECT_THAT(editor.log, ElementsAre("libraries")) << c.change;
    }
    EXPECT_TRUE(library->sGetNom().empty() && library->Contenu().Enfants().empty());
}

TEST_F(DiagramStorage, SelectionsAreStoredWholeOrByReference) {
    addEveryKind(diagram);
    editor.selection->CopieSelection({root.Enfants()[2], root.Enfants()[7], root.Enfants()[0]});
    // Writes the selection against `root` and reads it back against `target`. By reference, an
    // element is found again by its place in the group, so another group may give other elements.
    // The stream has to be rewound, since the read starts where the write stopped.
    const auto reread = [&](EFormeSelection form, const CDiagGroupe& target) {
        CFluxMemoire stream;
        EXPECT_TRUE(editor.selection->bEcritSelection(stream, form, root));
        stream.Rembobine();
        const auto selection = Cree<CDiagSelection>();
        EXPECT_TRUE(selection->bLitSelection(stream, form, target, nullptr));
        return selection->Elements();
    };
    const ListeElements copies = reread(EFormeSelection::Elements, root);
    ASSERT_EQ(copies.size(), 3u);
    // Whole elements come back as new objects in the order of the selection: the link is a link
    // but not the diagram's own, and the third copy carries the first child's free text.
    EXPECT_TRUE(copies[1]->bEstLien() && copies[1] != &child(7) && copies[2]->sTexteLibre3 == child(0).sTexteLibre3);
    root.RetireEnfant(3);
    const auto shorter = Cree<CDiagGroupe>();
    // Five elements have the positions 0 to 4. The reference to what was child 7 points beyond
    // them and is left out without failing the read.
    for (int i = 0; i < 5; ++i) add(*shorter, {0, 0, 1, 1});
    EXPECT_THAT(reread(EFormeSelection::References, *shorter),
                ElementsAre(shorter->Enfants()[2], shorter->Enfants()[0]));

    // A copy and a read take the elements as they come; the adding calls add each once.
    const Ref<CDiagForme> a = root.Enfants()[0], b = root.Enfants()[1];
    editor.selection->CopieSelection({a, b, a});
    EXPECT_THAT(reread(EFormeSelection::References, root), ElementsAre(a, b, a));
    // `b` is already in the list, so nothing is added. The removal after it takes out both entries
    // of `a`, not just the first.
    editor.selection->nAjouteElement(*b, EDemandeur::Programme);
    EXPECT_THAT(editor.selection->Elements(), ElementsAre(a, b, a));
    editor.selection->RetireElementSelection(*a, EDemandeur::Programme);
    EXPECT_TRUE(editor.selection->Elements() == ListeElements{b} && !editor.selection->bContient(*a));

    CFluxMemoire wrong(diagram.Octets());
    EXPECT_FALSE(editor.selection->bLitSelection(wrong, EFormeSelection::Elements, root, &call.error()));
    EXPECT_EQ(call.error().eGetCode(), EErreur::DiagrammeInvalide);
}

// The stream that a clipboard or a saved editor carries between processes: its marker, its block, a kind and a
// position for each element, and the range of block versions that a reader takes.
TEST_F(DiagramStorage, ASelectionStreamKeepsItsLayoutAndItsVersions) {
    CDiagForme& first = add(root, {0, 0, 10, 10});
    auto& group = add<CDiagGroupe>(root, {20, 0, 40, 40});
    CDiagForme& inside = add(group, {0, 0, 10, 10});
    editor.selection->CopieSelection({Ref<CDiagForme>(&group), Ref<CDiagForme>(&inside), Ref<CDiagForme>(&first)});
    CFluxMemoire stream;
    ASSERT_TRUE(editor.selection->bEcritSelection(stream, EFormeSelection::References, root));
    const auto words = [](std::span<const uint8_t> bytes) {
        std::vector<uint32_t> read(bytes.size() / 4);
        std::memcpy(read.data(), bytes.data(), read.size() * 4);
        return read;
    };
    const auto kind = [](const CDiagForme& element) { return static_cast<uint32_t>(element.vnGetType()); };
    // After the version, the block's length counts from its own field to the end.
    EXPECT_THAT(words(stream.GetOctets()),
                ElementsAre(0xEB457A4Fu, 271001u, 32u, 3u, kind(group), 1u, kind(inside), UINT32_MAX, kind(first), 0u));

    // Reads the stream with one word replaced, and returns the error code, or nothing when the
    // read succeeds. A successful read gives 2 of the 3 elements, because the position UINT32_MAX
    // leads to none.
    const auto readsWith = [&](size_t word, uint32_t value) {
        std::vector<uint8_t> bytes(stream.GetOctets().begin(), stream.GetOctets().end());
        std::memcpy(bytes.data() + word * 4, &value, 4);
        CFluxMemoire changed(std::move(bytes));
        const auto selection = Cree<CDiagSelection>();
        CXError error;
        const bool read = selection->bLitSelection(changed, EFormeSelection::References, root, &error);
        EXPECT_EQ(read, selection->nGetNombreElements() == 2) << word << " given " << value;
        return read ? std::optional<EErreur>() : std::optional(error.eGetCode());
    };
    for (const uint32_t version : {271001u, 271050u, 271101u})
        EXPECT_EQ(readsWith(1, version), std::nullopt) << version;
    for (const uint32_t version : {271000u, 271102u, 1u})
        EXPECT_EQ(readsWith(1, version), EErreur::DiagrammeInvalide) << version;
    // Each marker differs from the right one in a single bit, in its lowest byte, its highest and
    // one between.
    for (const uint32_t marker : {0xEB457A4Eu, 0x6B457A4Fu, 0xEB457B4Fu})
        EXPECT_EQ(readsWith(0, marker), EErreur::DiagrammeInvalide) << marker;
}

// What each link's ends hang on, by the order in which a walk of the diagram meets the elements, and where they are.
std::vector<std::tuple<int, int, CPointF, CPointF>> endsOfLinks(CDiagGroupe& root) {
    std::vector<CDiagForme*> order;
    root.PourChaqueElement([&](CDiagForme& element) { order.push_back(&element); });
    const auto at = [&](const CDiagForme* element) {
        // A free end gives -1. An element that the walk did not meet gives the number of elements,
        // as the search then stops at the end: a copied link still tied to the diagram it came
        // from would show this way. Numbers are used because the objects of two diagrams have
        // different addresses.
        return element ? static_cast<int>(std::ranges::find(order, element) - order.begin()) : -1;
    };
    std::vector<std::tuple<int, int, CPointF, CPointF>> ends;
    for (CDiagForme* element : order) {
        if (const CDiagLien* link = element->vpclCommeLien())
            ends.emplace_back(at(link->Debut().pclGetElementAttache()), at(link->Fin().pclGetElementAttache()),
                              link->Debut().GetPosition(), link->Fin().GetPosition());
    }
    return ends;
}

// Links nested in a group that hang on that group, on an enclosing one, or on a shape beside it: a copy of the
// diagram, and its elements read back from a selection and put in a diagram, hold them as a read of the diagram does.
TEST_F(DiagramStorage, CopiedLinksInGroupsHangOnWhatTheDiagramsReadFinds) {
    auto& outer = add<CDiagGroupe>(root, {100, 50, 400, 400});
    auto& inner = add<CDiagGroupe>(outer, {20, 20, 300, 300});
    CDiagForme& shape = add(inner, {10, 10, 50, 50});
    CDiagForme& beside = add(root, {600, 0, 50, 50});
    // Adds a link to `group` and gives each of the two elements a new anchor point for it. The
    // link is computed after both ends are tied, so that its positions are current when they are
    // compared.
    const auto hang = [](CDiagGroupe& group, CDiagForme& from, CDiagForme& to, CPointF percent) {
        CDiagLien& link = add<CDiagLien>(group, {0, 0, 100, 100});
        link.Debut().SetPointDAttache(&from.pclAjoutePointDAttache({100, 50}, false), EEffetAttache::PrendIdentifiant);
        link.Fin().SetPointDAttache(&to.pclAjoutePointDAttache(percent, false), EEffetAttache::PrendIdentifiant);
        link.RecalculeLien();
    };
    // The link's own group, an enclosing group and a shape outside both: the further away the
    // target is, the later it is met when the elements are read in order.
    hang(outer, shape, outer, {0, 20});
    hang(inner, shape, outer, {0, 50});
    hang(inner, shape, beside, {0, 50});
    const auto read = Cree<CDiagramme>();
    ASSERT_TRUE(read->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const auto expected = endsOfLinks(read->Racine());
    ASSERT_EQ(expected.size(), 3u);
    // Comes before the comparisons: if the read had left ends free, a copy that lost them too
    // would still match it.
    for (const auto& [from, to, start, end] : expected) ASSERT_TRUE(from >= 0 && to >= 0);
    EXPECT_EQ(endsOfLinks(root), expected);

    const auto copy = Cree<CDiagramme>();
    copy->CopieDepuis(diagram);
    EXPECT_EQ(endsOfLinks(copy->Racine()), expected) << "a copy of the diagram";

    editor.selection->CopieSelection(root.Enfants());
    CFluxMemoire stream;
    ASSERT_TRUE(editor.selection->bEcritSelection(stream, EFormeSelection::Elements, root));
    stream.Rembobine();
    const auto selection = Cree<CDiagSelection>();
    ASSERT_TRUE(selection->bLitSelection(stream, EFormeSelection::Elements, root, nullptr));
    const auto pasted = Cree<CDiagramme>();
    for (const auto& element : selection->Elements()) pasted->AjouteElementDiagramme(element);
    // The links are tied after the whole loop, because one nested in the first element hangs on
    // the shape that is added after it. The top level is tied first, then the ends inside groups
    // that are still free.
    pasted->Racine().RelieLiensEnfants();
    pasted->Racine().RelieLiensLibresImbriques();
    EXPECT_EQ(endsOfLinks(pasted->Racine()), expected) << "a selection's elements";
}

}  // namespace
}  // namespace zo::test
