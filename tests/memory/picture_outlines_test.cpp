// tests/memory/picture_outlines_test.cpp: a picture that draws its outlines on the recorder, from the host's code, when
// memory runs out: nothing is thrown into that code, and the shapes come out whole or not at all.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "diagram/drawing/path_recorder.h"
#include "diagram/model/group.h"
#include "graphics/painting/generic_brush.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

CPath square(double x) {
    CPath path;
    path.AjouteRectangleF({x, 10, 20, 20});
    return path;
}

/// What a picture of the host asks of the painter it is drawn on. Its own paths are made before.
void drawPicture(IPeintre& painter) {
    static const CPath a = square(0), b = square(20), c = square(40);
    painter.SauveState();
    painter.vComposeTransforme(CMatrice::Echelle(2, 2));
    painter.vRemplitPath(CBrosseGenerique::CBrosseGeneriqueCouleur(kCouleurNoire), a);
    painter.vDessinePath(CStylo::Plein(kCouleurBlanche), a);
    painter.vclCalculeRectangleEnglobant(b, CMatrice());
    painter.vRemplitPath(CBrosseGenerique::CBrosseGeneriqueCouleur(kCouleurBlanche), b);
    painter.RestaureState();
    painter.vDessinePath(CStylo::Plein(kCouleurNoire), c);
}

/// One shape, or those of a group.
std::string shapesOf(CDiagForme& assembled) {
    const CDiagGroupe* group = assembled.vpclCommeGroupe();
    std::ostringstream out;
    for (const auto& shape : group ? group->Enfants() : std::vector<Ref<CDiagForme>>{Ref(&assembled)}) {
        const CRectF box = shape->vpclCommeChemin()->chemin.GetRectangleEnglobant();
        out << box.x << ',' << box.y << ',' << box.largeur << ',' << box.hauteur << ' ' << shape->Fond().couleur << ' '
            << shape->Bordure().trait.couleur << ';';
    }
    return out.str();
}

TEST(PictureOutlines, MemoryThatRunsOutWhileAPictureDrawsIsReportedOnceTheHostHasReturned) {
    std::string whole;
    {
        CPeintreEnregistreur recorder;
        drawPicture(recorder);
        whole = shapesOf(*recorder.pclAssembleFormes());
    }
    std::optional<CPeintreEnregistreur> recorder;
    const auto check = [&](size_t allowed, bool escaped) {
        EXPECT_FALSE(escaped) << "an exception reached the picture's drawing " << allowed;
        try {
            const Ref<CDiagForme> assembled = recorder->pclAssembleFormes();
            EXPECT_EQ(assembled ? shapesOf(*assembled) : "nothing", whole) << allowed;
        } catch (const std::bad_alloc&) {
            // The import fails, as it would have had the exception reached it.
        }
    };
    const size_t refused = failEachHostCallInTurn([&] { recorder.emplace(); }, [&] { drawPicture(*recorder); }, check);
    EXPECT_GT(refused, 0u);
    recorder.reset();
}

}  // namespace
}  // namespace zo::test
