// tests/memory/value_notices_test.cpp: a change to a colour, a line or a frame is heard by every listener even when
// memory has run out, and a listener of the library lets no exception reach the host that tells it.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "abi/drawing_values.h"
#include "abi/model_types.h"
#include "document/formats/paragraph_layouts.h"
#include "document/objects/document_vm.h"
#include "document/objects/drawings/text_box_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "module/type_handles.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/values/listened_value.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

// The shape's properties hold its geometry and neither a fill nor a line, so a test that sets
// either colour starts from a box whose markup states none.
const char* const kTextBox =
    R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id="1" name="Box"/><a:graphic>)"
    R"(<a:graphicData uri="u"><wps:wsp><wps:spPr><a:prstGeom prst="rect"/></wps:spPr><wps:txbx><w:txbxContent>)"
    R"(<w:p/></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";

TEST(ValueNotices, NeedNoMemory) {
    const auto colour = piModeleDe<ICouleurVM>(machine().pclCreeObjetEtranger(kDescripteurCouleur, nullptr).get());
    ASSERT_TRUE(colour);
    // Declared ahead of the listeners, which keep references to it, so the counters are still
    // there when the listeners are destroyed.
    int heard[3] = {};
    CVeilleValeur<ICouleurVM> first([&](ICouleurVM&) { ++heard[0]; }), second([&](ICouleurVM&) { ++heard[1]; }),
        third([&](ICouleurVM&) { ++heard[2]; });
    // Listening starts before the shortage does, so whatever memory the registration takes is not
    // part of what is tested.
    for (auto* watch : {&first, &second, &third}) watch->Ecoute(*colour);
    // The outcome is kept in a flag and checked after the block, because a failing expectation
    // builds its message in memory that the shortage would refuse.
    bool threw = false;
    {
        const test::MemoryShortage shortage(0);
        try {
            colour->vSetCouleur(0x123456, 255);
        } catch (...) {
            threw = true;
        }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(colour->vnGetCouleur(), 0x123456u);
    // One call for each listener: a 0 would mean that the notice stopped part way, a 2 that a
    // listener was told twice.
    EXPECT_EQ(std::vector(std::begin(heard), std::end(heard)), std::vector({1, 1, 1}));
}

TEST(ValueNotices, OfTheDocumentsBackgroundReachTheHostAsAnError) {
    std::optional<test::Document> doc;
    Ref<CDocumentVM> object;
    Ref<ICouleurVM> colour;
    uint32_t before = 0;
    const size_t refused = test::failEachHostCallInTurn(
        [&] {
            // Each round starts from a new document, so the undo count begins afresh and a count
            // of 1 afterwards stands for the colour change.
            doc.emplace("<p>{x}</p>");
            object = Cree<CDocumentVM>(Ref<CDocument>(doc->get()));
            CXError error;
            const Ref<IElementVM> made = object->pclGetCouleurFond({&machine(), error});
            colour = piModeleDe<ICouleurVM>(made.get());
            ASSERT_TRUE(colour);
            before = colour->vnGetCouleur();
        },
        [&] { colour->vSetCouleur(0x445566, 255); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            const uint32_t held = (*doc)->pclGetPaquet()->nGetCouleurFond();
            // The undo history decides which colour is right. With one step recorded the package
            // must hold 0x445566, otherwise the colour read before the change. The colour object
            // must then agree with the package, whichever it is.
            EXPECT_EQ(held, (*doc)->Annulation().nGetNbAnnulations() == 1 ? 0x445566u : before) << allowed;
            EXPECT_EQ(colour->vnGetCouleur(), held) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

/// The colours of a text box and of a paragraph's background and borders: each change is made, or refused with the
/// module's error and shown back as the document holds it.
TEST(ValueNotices, OfTextBoxesAndParagraphsReachTheHostAsAnError) {
    ASSERT_TRUE(bChercheTypesEtrangers(machine().types, nullptr));
    /// A colour part, what keeps it, and what the document holds of it.
    struct Part {
        // The owners differ in type from case to case, hence the std::any. The value beside it is
        // a bare pointer, valid for as long as the owner is kept.
        std::any owner;
        IValeurColoree* value = nullptr;
        std::function<std::string()> held;
    };
    const auto boxPart = [](bool fill) {
        return [fill](std::optional<test::Document>& doc, CXError& error) {
            doc.emplace(test::Docx(kTextBox).bytes());
            const auto box = Cree<CDocElementZoneDeTexteVM>();
            box->Attache(doc->get(), *doc->nth<CElementW_drawing>().objet);
            const Ref<IElementVM> made = fill ? box->piGetFond(&machine(), error) : box->piGetTrait(&machine(), error);
            const auto red = fill ? EProprieteObjet::FondRouge : EProprieteObjet::TraitRouge;
            // The box is captured by value, so it lives as long as the function that reads it.
            // Four consecutive properties, from the red one on, are joined into one text: 1, 2, 3
            // and 4 would give "1,2,3,4,".
            return Part{made, piModeleDe<IValeurColoree>(made.get()).get(), [box, red] {
                            std::string held;
                            for (int i = 0; i < 4; ++i)
                                held +=
                                    std::to_string(box->nGetEntier(EProprieteObjet(static_cast<int>(red) + i))) + ",";
                            return held;
                        }};
        };
    };
    const auto paragraphPart = [](bool background) {
        return [background](std::optional<test::Document>& doc, CXError& error) {
            doc.emplace("<p>{x}</p>");
            const CCibleFormat paragraph(doc->get(), &doc->nth<CElementW_p>());
            // This reads the document at the time of the call, through a reference to the caller's
            // optional, which therefore has to outlive the part.
            const auto shown = [&doc] { return doc->shown(); };
            if (background) {
                const Ref<IFondVM> fill = pclCreeDocMiseEnPageVM(paragraph)->piGetFond({&machine(), error});
                // The kind of fill is set while the part is made, so any undo step it adds is
                // already in the count that the change is measured against.
                fill->vSetGenre(EGenreFond::Uni);
                return Part{fill, fill.get(), shown};
            }
            const auto frame = Cree<CBordureDocVM>(&machine(), Cree<CMiseEnPageDoc>(paragraph));
            frame->Relit();
            return Part{frame, frame->vpiGetTrait(ECoteCadre::Haut), shown};
        };
    };
    const struct {
        const char* what;
        std::function<Part(std::optional<test::Document>&, CXError&)> make;
    } cases[] = {
        {"a text box's fill", boxPart(true)},
        {"a text box's line", boxPart(false)},
        {"a paragraph's background", paragraphPart(true)},
        {"a side of a paragraph's borders", paragraphPart(false)},
    };
    for (const auto& c : cases) {
        std::optional<test::Document> doc;
        Part part;
        std::string before;
        uint32_t colour = 0;
        size_t steps = 0;
        const auto prepare = [&] {
            // The former part is let go before the factory replaces the document. Otherwise it
            // would be released after the assignment, when the document it was made for is already
            // gone from the optional.
            part = {};
            CXError error;
            part = c.make(doc, error);
            ASSERT_TRUE(part.value && part.value->vpiGetCouleur()) << c.what;
            before = part.held();
            colour = part.value->vpiGetCouleur()->vnGetCouleur();
            // Making the part may have recorded steps of its own, so the change is recognised by
            // one step more than this and not by a count of 1.
            steps = (*doc)->Annulation().nGetNbAnnulations();
        };
        const auto change = [&] { part.value->vpiGetCouleur()->vSetCouleur(0x445566, 255); };
        /// Whether the change was made whole; if not, the document is as it was.
        const auto whole = [&](size_t allowed) {
            // History and content have to tell the same story: if the count goes from 1 to 2 the
            // held text must differ, and if it stays at 1 the text must be the same as before.
            const bool changed = (*doc)->Annulation().nGetNbAnnulations() == steps + 1;
            EXPECT_EQ(part.held() != before, changed) << c.what << ' ' << allowed;
            return changed;
        };
        const size_t refused = test::failEachHostCallInTurn(prepare, change, [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << c.what << ' ' << allowed;
            whole(allowed);
        });
        EXPECT_GT(refused, 0u) << c.what;

        // Reading the owner back may take memory too: once it is there again, the value shows what the owner holds.
        bool failed = true;
        // One allocation fails in each round, a later one each time, until a round passes in which
        // none failed. A change that takes three allocations would run four times, with 0 to 3
        // allowed.
        for (size_t allowed = 0; failed; ++allowed) {
            prepare();
            // A new call for each round, so that the error read at the end belongs to this round's
            // change. It is made before the failure is armed, which keeps its own allocations out
            // of the count.
            Call call;
            // The answer is dropped here. What ends the loop is the answer read after the change,
            // which must tell of this round alone.
            test::oneAllocationFailed();
            test::failOneAllocationLater(allowed);
            EXPECT_NO_THROW(change()) << c.what << ' ' << allowed;
            // The failure is disarmed before the checks, since these read the document and build
            // texts, and would otherwise use up a failure meant for the change.
            test::failAllocationsLater(0, 0);
            failed = test::oneAllocationFailed();
            const bool changed = whole(allowed);
            EXPECT_EQ(part.value->vpiGetCouleur()->vnGetCouleur(), changed ? 0x445566u : colour)
                << c.what << ' ' << allowed;
            // The failed allocation may also come once the change is made, and then the new colour
            // stands and the error is not looked at. A refused change has to report the lack of
            // memory.
            if (!changed) {
                EXPECT_EQ(call.error().eGetCode(), EErreur::MemoireInsuffisante) << c.what << ' ' << allowed;
            }
        }
    }
}

}  // namespace
}  // namespace zo::host
