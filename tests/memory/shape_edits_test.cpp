// tests/memory/shape_edits_test.cpp: a change of a shape that memory runs out for is made with the record of its
// undo, or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/tree/visitors.h"
#include "ooxml/wordml/body/document_part.h"
#include "runtime/errors/error.h"
#include "runtime/restore_list.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// A shape with a line and insets of its own, one with neither, and a VML shape with and without a text box.
constexpr std::string_view kDocument =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" )"
    R"(xmlns:v="urn:schemas-microsoft-com:vml"><w:body><w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData>)"
    R"(<wps:wsp><wps:spPr><a:prstGeom prst="ellipse"/><a:solidFill><a:srgbClr val="102030"/></a:solidFill>)"
    R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="405060"/></a:solidFill></a:ln></wps:spPr>)"
    R"(<wps:bodyPr lIns="0"/></wps:wsp><wps:wsp><wps:spPr/></wps:wsp></a:graphicData></a:graphic></wp:inline>)"
    R"(</w:drawing><w:pict><v:shape><v:textbox inset="1mm,2mm,3mm,4mm"/></v:shape><v:shape/></w:pict></w:r></w:p>)"
    R"(</w:body></w:document>)";

/// The elements of type `T`, in document order.
template <class T>
std::vector<T*> all(CElementOOXML& root) {
    struct Collector final : IVisiteurDOM {
        EVisite nVisite(CElementOOXML& element) override {
            if (auto* found = element.pclEn<T>()) elements.push_back(found);
            // Given for matching elements as well, so that the walk also reaches matches nested
            // inside them.
            return EVisite::Entre;
        }
        // The tree owns the elements; these pointers are good only while it keeps them.
        std::vector<T*> elements;
    } collector;
    root.vnAccepteVisiteur(collector);
    return collector.elements;
}

// One parsed copy of kDocument, with access to its shapes by their position in the document.
struct Document {
    Document() {
        CXError error;
        // The part exists by now, since member initialisers run before the constructor's body.
        // EXPECT is used because a constructor cannot contain the ASSERT macros.
        EXPECT_TRUE(part->bAnalyseTexte(std::string(kDocument), error));
    }
    std::string xml() const {
        CXBuffer bytes;
        CXError error;
        EXPECT_TRUE(part->bSerialisePartie(bytes, error));
        return std::string(EnTexte(bytes.Vue()));
    }
    // Walks the whole tree at each call, and at() throws if there is no such shape. The collected
    // list takes memory, so an edit's allocation can already be refused here, before the shape is
    // touched. The reference outlasts the list because it points into the tree.
    CElementWps_wsp& shape(size_t index) const { return *all<CElementWps_wsp>(*part).at(index); }
    CElementV_shape& vml(size_t index) const { return *all<CElementV_shape>(*part).at(index); }

    Ref<CPartieDocx_document> part = Cree<CPartieDocx_document>();
};

TEST(ShapeEdits, AreMadeWithTheRecordOfTheirUndoOrNotAtAll) {
    constexpr STCouleurRVBA kRed{.rouge = 255};
    using Edit = std::function<Ref<IRestauration>(const Document&)>;
    // The "first" cases set an inset where the markup has nothing to hold it: the second wsp has
    // no bodyPr and the second VML shape no textbox.
    const std::pair<const char*, Edit> edits[] = {
        {"line colour", [&](const Document& d) { return d.shape(0).proprietes->SetCouleurTrait(kRed); }},
        {"fill colour", [&](const Document& d) { return d.shape(0).proprietes->SetCouleurFond(kRed); }},
        {"preset", [](const Document& d) { return d.shape(0).proprietes->SetFormePredefinie(u"star5"); }},
        {"inset", [](const Document& d) { return d.shape(0).SetMarge(EMargeTexte::Gauche, 2000); }},
        {"first inset", [](const Document& d) { return d.shape(1).SetMarge(EMargeTexte::Haut, 2000); }},
        {"VML inset", [](const Document& d) { return d.vml(0).SetMarge(EMargeTexte::Droite, 2000); }},
        {"first VML inset", [](const Document& d) { return d.vml(1).SetMarge(EMargeTexte::Bas, 2000); }},
    };
    for (const auto& [name, edit] : edits) {
        // Optional so that emplace() can parse a new copy in place after each attempt.
        std::optional<Document> document(std::in_place);
        const std::string before = document->xml();
        Ref<IRestauration> record;
        // There is no setup step, so the check itself must leave a fresh document and an empty
        // record for the next attempt.
        const size_t refused = failEachAllocationInTurn([&] { record = edit(*document); },
                                                        [&] {
                                                            // Without its record the edit must not have been made:
                                                            // nothing could put back what it replaced.
                                                            if (record) record->Restaure();
                                                            // Both outcomes lead to the same text: an edit that
                                                            // gave a record has just been undone, and one that
                                                            // gave none must have changed nothing.
                                                            EXPECT_EQ(document->xml(), before) << name;
                                                            // When an edit throws, the assignment to record does
                                                            // not happen. Without this reset the next check
                                                            // would find the previous attempt's record and
                                                            // restore from it, although its document has been
                                                            // replaced.
                                                            record = nullptr;
                                                            document.emplace();
                                                        });
        EXPECT_GT(refused, 0u) << name;
    }
}

}  // namespace
}  // namespace zo::test
