// tests/system/diagram/programs_test.cpp: the flow chart example, and `zohost diagram`.
#include "graphics/images/image_holder.h"
#include "tests/system/diagram/fixture.h"

namespace zo::host::diagram_tests {
namespace {

using test::readFile;
using testing::HasSubstr;
using testing::StartsWith;

TEST(FlowChartExample, IsSavedAndDrawnTheSameByZohost) {
    const test::TemporaryFolder folder;
    // The example is given the folder to write to, and leaves there both its diagram and its own
    // picture of it, which the copies are compared with.
    const auto outcome = runProgram({Library::beside("bin/flow_chart"), folder.path()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string file = folder / "flow_chart.zvdiag";
    // The ending of the output's name chooses the format that is written from the same diagram.
    for (const char* copy : {"copy.zvdiag", "copy.png", "copy.svg"})
        ASSERT_EQ(zohost({"diagram", file, folder / copy}).status, 0) << copy;
    EXPECT_THAT(readFile(folder / "copy.png"), StartsWith("\x89PNG"));
    // The files are compared whole, byte for byte. As the comparison is inside EXPECT_TRUE, a
    // failure reports false without printing the binary contents.
    EXPECT_TRUE(readFile(folder / "copy.png") == readFile(folder / "flow_chart.png"));
    EXPECT_TRUE(readFile(folder / "copy.zvdiag") == readFile(file));
    EXPECT_THAT(readFile(folder / "copy.svg"), HasSubstr("<svg"));

    // Beside the boxes, diamonds, oval and links: a picture, and a drawing that is a group of paths.
    const Value chart = library().create(Diagramme);
    call(kLoad, {chart, file}).check();
    size_t pictures = 0, paths = 0;
    for (const Value& element : chart.get(diagram::kElements).items()) {
        const Value picture = element.get(shape::kImage);
        // An element without a picture answers with an error, so ok() must come first, before the
        // value is taken for an image. The test counts as 0 or 1, and only a picture 64 pixels
        // wide adds to the sum.
        pictures += picture.ok() && picture.scalar().pObjet<CImage>()->piGetSource()->vnGetLargeur() == 64;
        if (const Value children = element.get(shape::kChildren); children.ok()) paths += children.size();
    }
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(paths, 5u);
}

TEST(ZohostDiagram, WritesABuiltInLibraryAndRefusesTheRest) {
    const test::TemporaryFolder folder;
    const std::string out = folder / "out.zvdiag";
    test::writeFile(folder / "bad.zvdiag", "no diagram");
    // A file that is there but holds no diagram gives status 1 and the error's number on the error
    // stream. Arguments that name nothing usable, a fifth library or an ending of no known format,
    // give status 2.
    const Outcome refused = zohost({"diagram", folder / "bad.zvdiag", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, StartsWith("zohost: error 700116"));
    EXPECT_EQ(zohost({"diagram", "library:5", out}).status, 2);
    EXPECT_EQ(zohost({"diagram", "library:1", folder / "out.gif"}).status, 2);
    // None of the refused calls may leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(out));

    // Libraries count from 1 on the command line, so 4 is the last of the four.
    ASSERT_EQ(zohost({"diagram", "library:4", out}).status, 0);
    const Value chart = library().create(Diagramme);
    call(kLoad, {chart, out}).check();
    EXPECT_EQ(chart.get(diagram::kElements).at(0).get(shape::kName).utf8(), "Star");
}

}  // namespace
}  // namespace zo::host::diagram_tests
