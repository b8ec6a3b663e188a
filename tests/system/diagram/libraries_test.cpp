// tests/system/diagram/libraries_test.cpp: shape libraries: the language's own, and the four that come with the module.
#include "host/vm/machine.h"
#include "runtime/streams/memory_stream.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/system/diagram/fixture.h"

namespace zo::host::diagram_tests {
namespace {

class ShapeLibraries : public DiagramInControl {
protected:
    // The base class has made the editor by now, and the member below is initialised before this
    // body runs. The collection is therefore fetched while the libraries are still to be loaded,
    // and the tests rely on it showing those that the editor adds later.
    ShapeLibraries() { editor.ChargeBibliothequesIntegrees(&machine()); }

    const Value libraries = Value(editor.piGetBibliotheques().get()).get(shape_library::kLibraries);
};

TEST_F(ShapeLibraries, FourAreBuiltInAndEveryShapeShows) {
    std::vector<std::string> names;
    for (const Value& builtIn : libraries.items()) {
        names.push_back(builtIn.get(shape_library::kName).utf8());
        const Value::List shapes = builtIn.get(shape_library::kShapes).items();
        EXPECT_GE(shapes.size(), 12u);
        for (const Value& model : shapes) {
            // Each shape is drawn into 48 by 48 with a margin of 4. Ink more than 8 wide shows
            // that something of the shape is really drawn, whatever its proportions.
            const CXRect ink = test::BitmapCanvas(*pictureOf(call(kShapeToImage, {model, 48.0, 48.0, 4.0}))).ink();
            EXPECT_GT(ink.droite - ink.gauche, 8) << model.get(shape::kName).utf8();
        }
    }
    EXPECT_THAT(names, testing::ElementsAre("General", "Arrows", "Computing", "Miscellaneous"));
    // The last entry of the first library is a link and not a shape, which is why it answers to a
    // link's routing.
    const Value linkTemplate = libraries.at(0).get(shape_library::kShapes).items().back();
    EXPECT_EQ(linkTemplate.get(shape::kName).utf8(), "Connector");
    EXPECT_EQ(linkTemplate.get(shape_link::kRouting).integer(), 1);

    std::vector<CFluxMemoire> saved;
    EXPECT_TRUE(editor.vbSauveBibliotheques(saved));
    EXPECT_EQ(saved.size(), 4u);
    // Loading adds to the libraries that are there and replaces none: the same four come a second
    // time, which makes eight.
    editor.ChargeBibliothequesIntegrees(&machine());
    EXPECT_EQ(libraries.size(), 8u);
}

TEST_F(ShapeLibraries, TheirFilesAreNamedByZvlPaths) {
    const Value arrows = library().create(DiagBibliotheque);
    EXPECT_TRUE(call(kLoadLibrary, {arrows, "ZVL:KORVANQMT_02-Fleches.zvdiag"}).boolean());
    // The missing file gives false, and the library keeps the shapes that the call before loaded,
    // as the name read next shows.
    EXPECT_FALSE(call(kLoad, {arrows, "ZVL:missing.zvdiag"}).despiteError().boolean());
    EXPECT_EQ(arrows.get(shape_library::kShapes).at(0).get(shape::kName).utf8(), "Right");

    // Without a VM the built-in libraries cannot be had: the call returns, and the editor is left
    // with none.
    DiagramControl withoutVm(*library().proxy());
    withoutVm.editor().ChargeBibliothequesIntegrees(nullptr);
    EXPECT_EQ(Value(withoutVm.editor().piGetBibliotheques().get()).get(shape_library::kLibraries).size(), 0u);
}

TEST_F(ShapeLibraries, ADropIsOneUndoStep) {
    // Both indexes count from 0. An element of -1 is refused, and so is library 4, as four
    // libraries end at 3.
    EXPECT_FALSE(editor.vbEntreeGlisserModele({.bibliotheque = 0, .element = -1}));
    EXPECT_FALSE(editor.vbEntreeGlisserModele({.bibliotheque = 4, .element = 0}));
    // A drop takes two calls, the entry of the model and then its release. Element 4 of the third
    // library is "Server". Both calls together make one step, so a single undo empties the diagram
    // and leaves nothing to undo.
    ASSERT_TRUE(editor.vbEntreeGlisserModele({.bibliotheque = 2, .element = 4, .point = {200, 200}}));
    ASSERT_TRUE(editor.vbDeposeModele());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements.at(0).get(shape::kName).utf8(), "Server");
    EXPECT_TRUE(editor.vbAnnule());
    EXPECT_EQ(elements.size(), 0u);
    EXPECT_FALSE(editor.vbPeutAnnuler());
}

TEST_F(ShapeLibraries, OneIsSavedAsAColumn) {
    const Value mine = library().create(DiagBibliotheque);
    // The places are scattered and out of order, so that the column below cannot come from them.
    for (const double x : {300, 20, 70}) mine.get(shape_library::kShapes).add(make(DiagOvale, {x, x, 40, 200})).check();
    const std::string path = folder / "mine.zvdiag";
    ASSERT_TRUE(call(kSave, {mine, path}).boolean());
    // A library's file can be read as a diagram. The shapes then stand at x 0, one every 128: at
    // 0, 128 and 256. That step holds here although each shape was made 200 high.
    ASSERT_TRUE(call(kLoad, {chart, path}).boolean());
    ASSERT_EQ(elements.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(elements.at(i).get(shape::kX).real(), 0);
        EXPECT_EQ(elements.at(i).get(shape::kY).real(), 128 * i);
    }
}

}  // namespace
}  // namespace zo::host::diagram_tests
