// tests/memory/diagram_setters_test.cpp: memory that runs out in a member that the language writes on a diagram's
// objects reaches it as an error, never as an exception, and leaves the diagram as it was or as the write makes it,
// with a history that still leads back to where it began and forth again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls/diagram_control.h"
#include "host/vm/call.h"
#include "host/vm/client/arguments.h"
#include "host/vm/client/diagram_ids.h"
#include "host/vm/client/library.h"
#include "host/vm/types.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using enum ETypeModele;
using Bytes = std::vector<uint8_t>;
namespace anchor = ids::anchor;
namespace diagram = ids::diagram;
namespace link_end = ids::link_end;
namespace selection = ids::selection;
namespace shape = ids::shape;
namespace shape_link = ids::shape_link;

/// The library of the running test. The VM takes one at a time, and one that another test loads and ends withdraws
/// the types of any that was loaded before it: each test loads its own.
const Library* loaded = nullptr;

const Library& library() {
    return *loaded;
}

struct ShortageInALanguageWrite : testing::Test {
    const Library own;
    const CValeurTemporaire<const Library*> lent{loaded, &own};
};

/// A box with an anchor point, an oval with another, and a link from the point with one passage point, in an editor.
/// Each is read from the same bytes, so that the anchor points keep their identifiers from one chart to the next.
struct Chart {
    DiagramControl control{*library().proxy()};
    IEditeurDiagramme& editor = control.editor();
    const Value chart = editor.piGetDiagramme().get();
    const Value elements = chart.get(diagram::kElements);
    Value box, oval, link, point, bend;
    Value spare;  ///< The oval's anchor point, on which no end hangs.
    Bytes first;

    static const Bytes& content() {
        static const Bytes made = [] {
            const Chart c(false);
            c.add(DiagRectangle, 10, 20);
            c.add(DiagOvale, 300, 200)
                .get(shape::kAnchors)
                .get(anchor::kItems)
                .add(library().create(DiagPointDAttache))
                .check();
            const Value link = c.add(DiagLien, 0, 300);
            const Value point = library().create(DiagPointDAttache);
            c.elements.at(0).get(shape::kAnchors).get(anchor::kItems).add(point).check();
            link.get(shape_link::kEnd).set(link_end::kAnchor, point).check();
            link.get(shape_link::kPassages).get(ids::passage::kItems).add(library().create(DiagPointDePassage)).check();
            return c.bytes();
        }();
        return made;
    }
    explicit Chart(bool filled = true) {
        if (!filled) return;
        chart.set(diagram::kContent, Value::buffer(content())).check();
        box = elements.at(0), oval = elements.at(1), link = elements.at(2);
        point = box.get(shape::kAnchors).get(anchor::kItems).at(0);
        bend = link.get(shape_link::kPassages).get(ids::passage::kItems).at(0);
        spare = oval.get(shape::kAnchors).get(anchor::kItems).at(0);
        first = bytes();
    }
    Value add(ETypeModele type, double x, double y) const {
        const Value element = library().create(type);
        element.set(shape::kX, x).check();
        element.set(shape::kY, y).check();
        elements.add(element).check();
        return element;
    }
    Bytes bytes() const { return chart.get(diagram::kContent).bytes(); }
};

/// The record of `object`'s type, or of the base, that holds the property.
const STProprieteType* propertyOf(const Value& object, uint32_t member) {
    for (const Type* type = Type::of(*object.object()); type; type = type->definition().base) {
        const STDescripteurType* record = type->definition().record;
        for (const auto& property : std::span(record->proprietes, record->nbProprietes))
            if (property.id == member) return &property;
    }
    throw std::logic_error("no such property");
}

/// The record's setter of a property, called as the host calls it, with its arguments laid out beforehand: what the
/// host's own side needs is not counted, and an exception that the call ends in has crossed from the library. A
/// property with no setter that hands out an object takes the value as an assignment of that object.
class Setter {
public:
    Setter(const Value& object, uint32_t member, const Value& value)
        : object_(object), value_(value), property_(propertyOf(object, member)) {
        word_ = static_cast<MotType>(property_->mot);
        arguments_ = std::make_unique<Arguments>(std::span(&word_, 1), std::span(&value_, 1));
        if (!property_->ecriture && !property_->secondeEcriture) target_ = object.get(member).check();
    }
    void operator()() {
        if (!target_.isNull()) {
            const STDescripteurType* record = Type::of(*target_.object())->definition().record;
            return record->copie(target_.object()->pGetObjet(), value_.object()->pGetObjet(), call_.context(),
                                 &call_.error());
        }
        FonctionMethode* write = property_->ecriture ? property_->ecriture : property_->secondeEcriture;
        write(object_.object()->pGetObjet(), arguments_->list(), call_.context(), &call_.error());
    }

    const CXError& error() { return call_.error(); }

private:
    Value object_, value_, target_;
    const STProprieteType* property_;
    MotType word_{};
    std::unique_ptr<Arguments> arguments_;
    Call call_;
};

/// A free object of `type` with one member written.
Value made(ETypeModele type, uint32_t member, const Value& value) {
    const Value object = library().create(type);
    object.set(member, value).check();
    return object;
}

struct Write {
    const char* what;
    /// The object written, found before memory runs short.
    std::function<Value(Chart&)> object;
    uint32_t member;
    Value value;
};

TEST_F(ShortageInALanguageWrite, LeavesTheDiagramOldOrNewAndItsHistoryWhole) {
    STDescPolice font;
    font.taille = 30;
    const auto part = [](uint32_t member) { return [=](Chart& c) { return c.box.get(member); }; };
    const Write writes[] = {
        {"a box's x", [](Chart& c) { return c.box; }, shape::kX, 75.0},
        {"a name", [](Chart& c) { return c.box; }, shape::kName, "a name long enough to be held outside"},
        {"a turn", [](Chart& c) { return c.oval; }, shape::kRotation, 30.0},
        {"an opacity", [](Chart& c) { return c.box; }, shape::kOpacity, 40},
        {"a text", part(shape::kText), ids::shape_text::kText, "a text long enough to be held outside"},
        {"a formatted text", part(shape::kText), ids::shape_text::kHtml, "<b>bold</b> and more"},
        {"a font", part(shape::kText), ids::shape_text::kFont, font},
        {"a border's width", part(shape::kBorder), ids::shape_border::kWidth, 3.0},
        {"a fill", part(shape::kFill), ids::shape_fill::kColour, 0x0000FF},
        {"a routing", [](Chart& c) { return c.link; }, shape_link::kRouting, 0},
        {"an end's style", [](Chart& c) { return c.link.get(shape_link::kStart); }, link_end::kStyle, 4},
        {"an end's place", [](Chart& c) { return c.link.get(shape_link::kStart); }, link_end::kX, 150.0},
        {"an end's anchor", [](Chart& c) { return c.link.get(shape_link::kStart); }, link_end::kAnchor,
         Value()},  // The oval's point.
        {"an anchor point", [](Chart& c) { return c.point; }, anchor::kPercentX, 80.0},
        {"a passage point", [](Chart& c) { return c.bend; }, ids::passage::kX, 400.0},
        {"a grid", [](Chart& c) { return c.chart; }, diagram::kGrid, 25.0},
        {"a page", [](Chart& c) { return c.chart.get(diagram::kPageFormat); }, ids::page_format::kWidth, 100.0},
        {"the selection's x", [](Chart& c) { return Value(c.editor.piGetSelection().get()); }, selection::kX, 40.0},
        {"the selection's border", [](Chart& c) { return Value(c.editor.piGetSelection().get()); }, selection::kBorder,
         made(DiagBordure, ids::shape_border::kWidth, 5.0)},
        {"the selection's fill", [](Chart& c) { return Value(c.editor.piGetSelection().get()); }, selection::kFill,
         made(DiagFond, ids::shape_fill::kColour, 0x00FF00)},
        {"the selection's formatted text",
         [](Chart& c) { return Value(c.editor.piGetSelection().get()).get(selection::kText); }, ids::shape_text::kHtml,
         "<b>bold</b> and more"},
    };
    for (const Write& write : writes) {
        std::unique_ptr<Chart> c;
        std::unique_ptr<Setter> setter;
        Value object, value;
        Bytes before, after;
        const auto prepare = [&] {
            // The setter's call goes first: calls nest, so the one made last must end first.
            setter.reset();
            c.reset();
            c = std::make_unique<Chart>();
            if (std::string_view(write.what).starts_with("the selection's"))
                library().call(ids::diagram_function::kSelect, {c->chart}).check();
            object = write.object(*c);
            value = write.value;
            if (write.member == link_end::kAnchor) value = c->spare;
            before = c->bytes();
            setter = std::make_unique<Setter>(object, write.member, value);
        };
        prepare();
        object.set(write.member, value).check();
        after = c->bytes();
        ASSERT_NE(after, before) << write.what;

        const size_t refused = test::failEachHostCallInTurn(
            prepare, [&] { (*setter)(); },
            [&](size_t allowed, bool escaped) {
                const std::string where = std::string(write.what) + ", " + std::to_string(allowed) + " allocations";
                EXPECT_FALSE(escaped) << where << ": an exception reached the host";
                const Bytes now = c->bytes();
                // A history that no longer fits may be gone, with a change made part of the way over several
                // elements, each whole; one that is left leads back and forth.
                const bool gone = !c->editor.vbPeutAnnuler() && !c->editor.vbPeutRefaire();
                const bool told = setter->error().eGetCode() == EErreur::MemoireInsuffisante;
                EXPECT_TRUE(now == before || now == after || (gone && told)) << where << ": half written";
                if (now == before) {
                    EXPECT_TRUE(told) << where << ": refused, and the language not told";
                }
                if (gone) return;
                while (c->editor.vbRefait()) {
                }
                const Bytes last = c->bytes();
                while (c->editor.vbAnnule()) {
                }
                EXPECT_EQ(c->bytes(), c->first) << where << ": undoing everything";
                while (c->editor.vbRefait()) {
                }
                EXPECT_EQ(c->bytes(), last) << where << ": redoing everything";
            });
        EXPECT_GT(refused, 0u) << write.what;
    }
}

// The ends on the points go free in the same step as the points go: never the one without the other.
TEST_F(ShortageInALanguageWrite, EmptiesTheAnchorPointsWithTheirEndsOrNot) {
    std::unique_ptr<Chart> c;
    Value items;
    Ref<IModificationCollectionVM> list;
    Bytes before;
    Call call;
    const auto prepare = [&] {
        list = nullptr;
        items = Value();
        c = std::make_unique<Chart>();
        items = c->box.get(shape::kAnchors).get(anchor::kItems);
        const auto& held = std::get<Ref<ICollectionBaseVM>>(items.content());
        list = static_cast<ICollectionVM*>(held.get())->vpiGetModification();
        before = c->bytes();
    };
    prepare();
    ASSERT_EQ(list->veSupprimeTout(call.frame()), EStatutVM::Succes);
    const Bytes after = c->bytes();
    ASSERT_NE(after, before);
    const size_t refused = test::failEachHostCallInTurn(
        prepare, [&] { list->veSupprimeTout(call.frame()); },
        [&](size_t allowed, bool escaped) {
            const std::string where = std::to_string(allowed) + " allocations";
            EXPECT_FALSE(escaped) << where;
            const Bytes now = c->bytes();
            const bool gone = !c->editor.vbPeutAnnuler() && !c->editor.vbPeutRefaire();
            EXPECT_TRUE(now == before || now == after || gone) << where << ": half done";
            if (gone) return;
            while (c->editor.vbAnnule()) {
            }
            EXPECT_EQ(c->bytes(), c->first) << where << ": undoing everything";
        });
    EXPECT_GT(refused, 0u);
}

// The point that a free end hands out, taken by a shape, attaches that end in the same step: never the one alone.
/// Of a diagram with the chart's elements: how many anchor points the oval holds, and where the shape lies that the
/// link's start hangs on, once the bytes are read again. A free end's shape is a new one, at 0.
std::pair<size_t, double> startOfLink(const Bytes& bytes) {
    const Value read = library().create(ETypeModele::Diagramme);
    read.set(diagram::kContent, Value::buffer(bytes)).check();
    const Value elements = read.get(diagram::kElements);
    const Value shape = elements.at(2).get(shape_link::kStart).get(link_end::kAnchor).get(anchor::kShape);
    return {elements.at(1).get(shape::kAnchors).get(anchor::kItems).size(), shape.get(shape::kX).real()};
}

// The point that a free end hands out, taken by a shape, attaches that end in the same step: never the one alone. The
// point is made anew each time, under a new identifier, so the bytes of the change are compared by what they hold.
TEST_F(ShortageInALanguageWrite, HangsAFreeEndOnTheShapeThatTakesItsPointOrNot) {
    std::unique_ptr<Chart> c;
    Value items, waiting;
    Ref<IModificationCollectionVM> list;
    Bytes before;
    Call call;
    const auto prepare = [&] {
        list = nullptr;
        items = waiting = Value();
        c = std::make_unique<Chart>();
        waiting = c->link.get(shape_link::kStart).get(link_end::kAnchor);
        items = c->oval.get(shape::kAnchors).get(anchor::kItems);
        const auto& held = std::get<Ref<ICollectionBaseVM>>(items.content());
        list = static_cast<ICollectionVM*>(held.get())->vpiGetModification();
        before = c->bytes();
    };
    prepare();
    uint32_t count = 0;
    ASSERT_EQ(list->veAjoute(*waiting.object(), count, call.frame()), EStatutVM::Succes);
    const std::pair<size_t, double> after = startOfLink(c->bytes());
    ASSERT_EQ(after, (std::pair<size_t, double>{2, 300}));
    ASSERT_NE(startOfLink(before), after);
    const size_t refused = test::failEachHostCallInTurn(
        prepare, [&] { list->veAjoute(*waiting.object(), count, call.frame()); },
        [&](size_t allowed, bool escaped) {
            const std::string where = std::to_string(allowed) + " allocations";
            EXPECT_FALSE(escaped) << where;
            const Bytes now = c->bytes();
            const bool gone = !c->editor.vbPeutAnnuler() && !c->editor.vbPeutRefaire();
            EXPECT_TRUE(now == before || startOfLink(now) == after || gone) << where << ": half done";
            if (gone) return;
            while (c->editor.vbAnnule()) {
            }
            EXPECT_EQ(c->bytes(), c->first) << where << ": undoing everything";
        });
    EXPECT_GT(refused, 0u);
}

// What stands for the selection's border or fill reads back what the selected elements took, and no more.
TEST_F(ShortageInALanguageWrite, LeavesWhatStandsForTheSelectionAsItsElements) {
    const struct {
        const char* what;
        uint32_t part, member;
        Value value;
    } writes[] = {
        {"a border's width", selection::kBorder, ids::shape_border::kWidth, 5.0},
        {"a fill", selection::kFill, ids::shape_fill::kColour, 0x00FF00},
    };
    for (const auto& write : writes) {
        std::unique_ptr<Chart> c;
        Value part, old;
        Bytes before;
        const auto prepare = [&] {
            c = std::make_unique<Chart>();
            library().call(ids::diagram_function::kSelect, {c->chart}).check();
            part = Value(c->editor.piGetSelection().get()).get(write.part);
            old = part.get(write.member);
            before = c->bytes();
        };
        const size_t refused = test::failEachHostCallInTurn(
            prepare, [&] { part.set(write.member, write.value); },
            [&](size_t allowed, bool) {
                if (c->bytes() != before) return;
                EXPECT_EQ(part.get(write.member).real(), old.real()) << write.what << ", " << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u) << write.what;
    }
}

}  // namespace
}  // namespace zo::host
