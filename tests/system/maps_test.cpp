// tests/system/maps_test.cpp: markers and overlays, from the language and as the map control reads them.
#include "abi/widgets/maps.h"

#include <gmock/gmock.h>

#include <cmath>

#include "abi/exports.h"
#include "abi/painting/drawing_component.h"
#include "abi/painting/image_object.h"
#include "abi/widgets/host_objects.h"
#include "graphics/images/image_holder.h"
#include "host/services/allocator/allocator.h"
#include "host/services/services.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "runtime/base64.h"
#include "runtime/vm_object.h"
#include "tests/support/replaced_component.h"
#include "tests/system/system.h"
#include "widgets/maps/resolved_value.h"

namespace zo::host {
namespace {

namespace marker {
// Numbers run on from 401, so kPosition is 402, kPicture 404, kValue1 405 and kCount 409. The
// tests write members 410 to 413 as plain numbers.
enum : uint32_t { kId = 401, kPosition, kTextB, kPicture, kValue1, kMode, kPercentage, kFlagA, kCount, kFree = 414 };
}

struct Procedure : CObjetRefCompte<> {};

/// Gives the name "Known" to a new object of the application.
IObjetRefCompte* defineKnown() {
    // The table of names owns the object and the caller only borrows the pointer. A second call
    // replaces the entry, so a pointer from an earlier call should not be used after it.
    return (machine().application.names[u"Known"] = Cree<Procedure>()).get();
}

/// Runs `test` before anything has loaded the library.
void inFreshProcess(void (*test)()) {
    // The threadsafe style starts the test program again for the child instead of merely forking
    // it, so the child does not inherit a library or a counter that earlier tests have used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child do not reach the parent by themselves, so the exit status
    // carries them: 0 when none failed, 1 otherwise. _Exit leaves without running static
    // destructors.
    EXPECT_EXIT((test(), _Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

TEST(Marker, TheLanguageCorrectsNumbersOutOfRange) {
    const Value object = library().create(ETypeModele::Marqueur);
    const struct {
        uint32_t member;
        int32_t given, kept;
    } cases[] = {{marker::kMode, 4, 4},           {marker::kMode, 7, 0},        {marker::kMode, -1, 0},
                 {marker::kPercentage, 150, 100}, {marker::kPercentage, -5, 0}, {marker::kCount, -3, 0}};
    for (const auto& c : cases) {
        object.set(c.member, c.given).check();
        EXPECT_EQ(object.get(c.member).integer(), c.kept) << c.member << ' ' << c.given;
    }
}

TEST(Marker, ACloneKeepsEverythingButTextC) {
    // The name has to exist before the loop assigns "Known" to member 412, since an unknown name
    // makes the assignment fail and check() would report it.
    IObjetRefCompte* known = defineKnown();
    const Value object = library().create(ETypeModele::Marqueur);
    const Value colour = Library::createForeign(kDescripteurCouleur);
    for (const auto& [member, value] : {std::pair<uint32_t, Value>{marker::kTextB, "b"},
                                        {marker::kPicture, "pin.png"},
                                        {412, "Known"},
                                        {marker::kPercentage, 30},
                                        {411, true},
                                        {marker::kFree, colour}})
        object.set(member, value).check();
    // Writes into the marker's own position object, without assigning the member; the clone's
    // coordinates below show that the change reached the marker.
    object.get(marker::kPosition).model<IGeoPosition>()->vSetLatitude(48);
    const auto original = object.model<IMarqueurCarte>();
    original->vSetTexteC(u"c");

    Call call;
    const auto clone = original->vpiClone(call.frame());
    // Resetting the source after the clone was made shows that the two share no state: what
    // follows reads the old values from the clone and the defaults from the original.
    object.reset().check();
    // The reset marker's number lies two above the clone's: if the clone has 10, the reset marker
    // has 12.
    EXPECT_EQ(std::stoll(object.get(marker::kId).utf8()), std::stoll(sVersUTF8(clone->vsGetIdentifiant())) + 2);
    EXPECT_EQ(clone->vsGetTexteB(), u"b");
    EXPECT_EQ(clone->vsGetCheminImage(), u"pin.png");
    // STCoordonnees holds the longitude first and the latitude second, so a latitude of 48 is {0,
    // 48}.
    EXPECT_EQ(clone->vGetCoordonnees(), (STCoordonnees{0, 48}));
    EXPECT_EQ(clone->vpiGetObjet2(nullptr), known);
    EXPECT_EQ(clone->vnGetPourcentage(), 30u);
    EXPECT_TRUE(clone->vbGetDrapeauC() && !clone->vbGetDrapeauB());
    // An object held as the free value is itself cloned: the clone has one, but not the colour
    // that was assigned to the source.
    EXPECT_THAT(clone->vGetValeurLibre().pObjet<IElementVM>(),
                testing::AllOf(testing::NotNull(), testing::Ne(colour.object())));
    EXPECT_EQ(clone->vsGetTexteC(), u"");
    // A reset leaves text C alone, although it puts the percentage back to 100.
    EXPECT_EQ(original->vsGetTexteC(), u"c");
    EXPECT_EQ(original->vnGetPourcentage(), 100u);

    // The position is taken before the assignment on purpose. Reading 0 through this same
    // reference afterwards, where it held 48, proves that the object was rewritten and not
    // replaced.
    const auto position = clone->vpiGetPosition(nullptr);
    Value(clone->vpiElement()).assign(object).check();
    EXPECT_EQ(position->vdGetLatitude(), 0) << "a source without a position gives the default one, in place";
}

TEST(Marker, TheFreeValueComesBackOfTheKindThatItWasGiven) {
    const Value object = library().create(ETypeModele::Marqueur);
    for (const Value& given : {Value(42), Value(2.5), Value(true), Value::buffer(std::vector<uint8_t>{1, 0, 2})}) {
        object.set(marker::kFree, given).check();
        const CValeurVM read = object.get(marker::kFree).scalar();
        // Type and text are compared separately, because values of different types can have the
        // same text. The buffer has a zero byte in the middle, so a copy that stopped there would
        // show.
        EXPECT_EQ(read.Type(), given.scalar().Type());
        EXPECT_EQ(read.sEnChaine().Vue(), given.scalar().sEnChaine().Vue());
    }
    const Value colour = Library::createForeign(kDescripteurCouleur);
    object.set(marker::kFree, colour).check();
    EXPECT_NE(object.get(marker::kFree).object(), nullptr);
    object.reset().check();
    EXPECT_EQ(object.get(marker::kFree).scalar().Type(), ETypeVM::Chaine);
    EXPECT_EQ(object.get(marker::kFree).utf8(), "");
}

// A value that points to another object. The kind decides whether the marker follows it to
// `procedure`; the default is the kind that it follows.
struct Pointed : CObjetRefCompte<IObjetPointe> {
    explicit Pointed(uint32_t given = kGenreResolu) : kind(given) {}
    Ref<Procedure> procedure = Cree<Procedure>();
    const uint32_t kind;
    uint32_t vnGetGenre() const override { return kind; }
    Ref<IObjetRefCompte> vpiGetObjetResolu() override { return procedure; }
};

TEST(Marker, ResolvesAValueByObjectOrByName) {
    const Value object = library().create(ETypeModele::Marqueur);
    const auto model = object.model<IMarqueurCarte>();
    const auto pointed = Cree<Pointed>();
    object.set(marker::kValue1, CValeurVM::Objet(pointed.get(), ETypeVM::PointeurObjet)).check();
    EXPECT_EQ(model->vpiGetObjet1(nullptr), pointed->procedure.get());
    CValeurVM nothing = CValeurVM::Objet(pointed.get(), ETypeVM::PointeurObjet);
    // The value still carries the pointer that resolved just above, so only the flag can account
    // for the different result.
    nothing.SetDrapeaux(kDrapeauValeurAbsente);
    object.set(marker::kValue1, nothing).check();
    EXPECT_FALSE(model->vpiGetObjet1(nullptr)) << "a value that stands for nothing names no object";
    // Only an object of the resolved kind stands for another; any other is taken as a name, which names nothing.
    object.set(marker::kValue1, CValeurVM::Objet(Cree<Pointed>(18).get(), ETypeVM::PointeurObjet));
    EXPECT_FALSE(model->vpiGetObjet1(nullptr)) << "an object of another kind";

    // A failed lookup reports an error but still stores the text, which the next line reads back.
    // Resolving the object later fails again, and this time the caller's CXError receives the
    // failure.
    EXPECT_EQ(object.set(marker::kValue1, "Unknown").errorCode(), static_cast<uint32_t>(Fault::UnknownName));
    EXPECT_EQ(object.get(marker::kValue1).utf8(), "Unknown");
    CXError error;
    EXPECT_FALSE(model->vpiGetObjet1(&error));
    EXPECT_TRUE(error.bEnErreur());
    EXPECT_TRUE(object.set(marker::kValue1, "").ok());

    // The VM reads a name up to its first NUL, which would take this one for "Known".
    defineKnown();
    // The length is given because a view built from the literal alone would end at the NUL:
    // "Known", the NUL and "x" make 7 characters. All 7 are kept even though the assignment fails.
    const Value nul = object.set(marker::kValue1, CValeurVM::Texte(std::u16string_view(u"Known\0x", 7)));
    EXPECT_EQ(nul.errorCode(), 700001u);
    EXPECT_FALSE(model->vpiGetObjet1(nullptr));
    EXPECT_EQ(object.get(marker::kValue1).scalar().sEnChaine().Vue().size(), 7u);
}

// Records the text of each value that passes through it and can run one piece of work in the
// middle of an exchange, which lets a test make an assignment inside another one.
struct Gate : CObjetRefCompte<IPageGate> {
    std::function<void()> nested;
    std::vector<std::u16string> seen;

    void vEchangeValeur(CValeurResolueVM& record, IVMHote&, CXError*) override {
        seen.emplace_back(record.valeur.sEnChaine());
        // The exchange empties `nested` before the work runs. The nested assignment comes back to
        // this same method, and would otherwise start the work again without end.
        if (const auto work = std::exchange(nested, {})) work();
    }
};

TEST(PageGateDeathTest, IsFetchedOnceForNestedAssignmentsAndHidesFailures) {
    inFreshProcess([] {
        // The mode is set before the first use of library(), in a process where nothing has loaded
        // it yet.
        machine().application.mode = kModeHotePageGate;
        IObjetRefCompte* known = defineKnown();
        const Value object = library().create(ETypeModele::Marqueur);
        const auto gate = Cree<Gate>();
        // The lambda captures the local reference by address and so adds no owner of its own,
        // which matters for the bEstPartage check below.
        services().components.offer(IPageGate::kIdentite, [&] { return gate; });
        gate->nested = [&] {
            // From here on, asking the host for the gate would find none.
            services().components.offer(IPageGate::kIdentite, {});
            object.set(412, "Known").check();
        };
        // The same assignment fails with UnknownName when no gate is in use; here the failure is
        // hidden and the answer is a success.
        EXPECT_TRUE(object.set(marker::kValue1, "Unknown").ok());
        // The gate records before it runs the nested work, so the outer value comes first. That
        // "Known" is there at all shows that the nested assignment used the gate already fetched,
        // since the host no longer offered one.
        EXPECT_THAT(gate->seen, testing::ElementsAre(u"Unknown", u"Known"));
        // Once the outermost assignment has ended, the local reference is the only one left: the
        // library does not keep the gate between assignments.
        EXPECT_FALSE(gate->bEstPartage());

        // This assignment is not nested, so it asks the host again and finds no gate. The count
        // stays at 2, and the name is resolved all the same.
        object.set(413, "Known").check();
        EXPECT_EQ(gate->seen.size(), 2u);
        EXPECT_EQ(object.model<IMarqueurCarte>()->vpiGetObjet3(nullptr), known);
    });
}

/// A language object that is no picture but supplies one.
struct Supplier : CObjetVM, IFournisseurImage {
    Ref<IModeleVM> supplied = library().create(ETypeModele::MarqueurImage).model<IMarqueurImage>();

    const ITypeVM* piGetTypeVM() const override { return nullptr; }
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    // Answering with itself is what marks this object as a supplier, since it has no type
    // information to offer. The picture then comes from vpiGetElementImage.
    IFournisseurImage* vpiFournisseurImage() override { return this; }
    Ref<IModeleVM> vpiGetElementImage(const STAppel&) override { return supplied; }
};

TEST(Marker, TakesItsPictureFromEveryKindOfValue) {
    const auto png = DecodeBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    const Value object = library().create(ETypeModele::Marqueur);
    const auto model = object.model<IMarqueurCarte>();
    // Each call puts a copy of the image into a new counted object, so `onDemand` and `holder` can
    // stay on the stack and be changed between calls without touching values assigned earlier.
    const auto setImageValue = [&](const CImage& image) {
        return object.set(marker::kPicture, CValeurVM::Objet(Cree<CImage>(image).get(), ETypeVM::Image));
    };

    object.set(marker::kPicture, Value::buffer(png)).check();
    // Held by a reference of its own, because the assignments that follow replace the marker's
    // picture while `loaded` is still needed as a source and for comparison.
    const Ref<IImagePNT> loaded(model->vpiGetImage());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(object.get(marker::kPicture).scalar().pObjet<CImage>()->piGetSource(), loaded);

    struct Drawing : CObjetRefCompte<ISourceOctets> {
        CXBuffer bytes;
        // Reports failure while it has no bytes, which lets the test assign the same image once
        // before and once after the drawing can deliver.
        bool vbGetOctets(CXBuffer& given) override { return !(given = bytes).empty(); }
    };
    const auto drawing = Cree<Drawing>();
    CImage onDemand;
    onDemand.SetSourceSecondaire(drawing);
    EXPECT_EQ(setImageValue(onDemand).errorCode(), 700115u) << "it has nothing to give yet";
    drawing->bytes = CXBuffer(png);
    // The same image is now accepted, so its secondary source is asked at each assignment and the
    // earlier refusal is not remembered.
    EXPECT_TRUE(setImageValue(onDemand).ok() && model->vpiGetImage());

    CImage holder;
    holder.SetOctets(png);
    setImageValue(holder).check();
    EXPECT_EQ(model->vpiGetImage()->vnGetLargeur(), 1);
    holder.SetSource(loaded);
    setImageValue(holder).check();
    // A picture given as a source is not shared: the marker ends up with another picture object
    // than `loaded`.
    EXPECT_THAT(model->vpiGetImage(), testing::AllOf(testing::NotNull(), testing::Ne(loaded.get())));
    holder.SetNom(u"named.png");
    setImageValue(holder).check();
    // Once the image has a name, the name wins over the source that it still holds: the marker
    // keeps the text and has no loaded picture.
    EXPECT_FALSE(model->vpiGetImage());
    EXPECT_EQ(object.get(marker::kPicture).utf8(), "named.png");

    const Value imageObject = Library::createForeign(kDescripteurImage);
    imageObject.model<IImageVM>()->vSetImage(loaded);
    object.set(marker::kPicture, imageObject).check();
    EXPECT_EQ(model->vpiGetImage()->vnGetHauteur(), 1);

    const auto supplier = Cree<Supplier>();
    object.set(marker::kPicture, supplier.get()).check();
    // The marker stores the supplied picture marker, not the supplier that was assigned.
    EXPECT_EQ(object.get(marker::kPicture).object(), supplier->supplied->vpiElement());

    // The error names the type of the value, even of one that stands for nothing.
    const std::pair<Value, std::string> refusals[] = {
        {Value::buffer(std::span(png).first(20)), "buffer"},   {library().create(ETypeModele::Toast), "object"},
        {Library::createForeign(kDescripteurImage), "object"}, {Value(CValeurVM::Objet(nullptr)), "object"},
        {Value(CValeurVM::Absente(ETypeVM::Image)), "image"},
    };
    for (const auto& [refused, type] : refusals) {
        // Starting from a known path shows that a refused value does not leave the former picture
        // in place: "old.png" is gone afterwards.
        object.set(marker::kPicture, "old.png").check();
        const Value answer = object.set(marker::kPicture, refused);
        EXPECT_EQ(answer.errorCode(), 700115u);
        EXPECT_THAT(answer.error()->what(), testing::HasSubstr("the type " + type + " cannot")) << type;
        EXPECT_EQ(object.get(marker::kPicture).utf8(), "");
    }
}

TEST(Marker, WithoutADrawingComponentTakesBytesForAPictureAndShowsNone) {
    const Value object = library().create(ETypeModele::Marqueur);
    // While this object lives, the drawing component is replaced by none. It has to be declared
    // before the assignments that depend on the absence.
    const test::ReplacedComponent<IMainPnt> missing(nullptr);
    CImage holder;
    holder.SetOctets(std::vector<uint8_t>{1, 2, 3});
    const Value values[] = {Value::buffer(std::vector<uint8_t>{1, 2, 3}),
                            CValeurVM::Objet(Cree<CImage>(holder).get(), ETypeVM::Image)};
    for (const Value& value : values) {
        object.set(marker::kPicture, "old.png").check();
        // With no component to read them, any bytes count as a picture: these three succeed, and
        // the former path is dropped although there is nothing to show.
        EXPECT_TRUE(object.set(marker::kPicture, value).ok());
        EXPECT_FALSE(object.model<IMarqueurCarte>()->vpiGetImage());
        EXPECT_EQ(object.get(marker::kPicture).utf8(), "");
    }
}

TEST(OverlayDeathTest, IdentifiersCountFromTwoAcrossAllKinds) {
    inFreshProcess([] {
        EXPECT_EQ(library().create(ETypeModele::CarteCercle).get(721).utf8(), "Circle#2");
        EXPECT_EQ(library().create(ETypeModele::CartePolyligne).get(711).utf8(), "Polyline#3");
        const Value image = library().create(ETypeModele::CarteImage);
        EXPECT_EQ(image.get(732).utf8(), "");
        // A new image overlay has no number yet; the reset gives it one from the counter that
        // circles and polylines share, hence 4 after 2 and 3.
        image.reset().check();
        EXPECT_EQ(image.get(732).utf8(), "Image#4");
    });
}

TEST(OverlayDeathTest, InThePageGatesHostModeIdentifiersCountFromTheTickCount) {
    inFreshProcess([] {
        machine().application.mode = kModeHotePageGate;
        const std::string circle = library().create(ETypeModele::CarteCercle).get(721).utf8();
        const std::string line = library().create(ETypeModele::CartePolyligne).get(711).utf8();
        // The prefixes are verified first because the numbers are cut out by position: "Circle#"
        // has 7 characters and "Polyline#" has 9. On failure ASSERT_TRUE returns from the lambda,
        // and the exit status still reports it.
        ASSERT_TRUE(circle.starts_with("Circle#") && line.starts_with("Polyline#"));
        const uint32_t first = std::stoul(circle.substr(7));
        EXPECT_NE(first, 2u) << "the counter was not seeded";
        // The starting number depends on the clock and cannot be predicted, so only the step from
        // one overlay to the next is compared.
        EXPECT_EQ(std::stoul(line.substr(9)), first + 1);
    });
}

// Runs the check with and without an error to fill, so that each use also proves that a null error
// does not change the verdict. The result is 0 when the shape passes.
uint32_t checkOf(IFormeCarte& shape) {
    CXError error;
    EXPECT_EQ(shape.vbVerifie(&error), shape.vbVerifie(nullptr));
    return static_cast<uint32_t>(error.eGetCode());
}

TEST(Overlay, PointsAreCheckedLastFirstAndThenCounted) {
    const struct {
        ETypeModele type;
        std::vector<std::pair<double, double>> latitudesAndLongitudes;
        uint32_t code;
    } cases[] = {
        {ETypeModele::CartePolygone, {{0, 0}, {90, -180}}, 700111},
        {ETypeModele::CartePolyligne, {{0, 0}, {90, -180}}, 0},
        {ETypeModele::CartePolygone, {{0, 0}, {1, 1}, {2, 0}}, 0},
        {ETypeModele::CartePolyligne, {}, 700112},
        {ETypeModele::CartePolygone, {{91, 181}}, 700109},
        {ETypeModele::CartePolyligne, {{91, 0}, {0, NAN}}, 700110},
    };
    for (const auto& c : cases) {
        const auto shape = library().create(c.type).model<IFormeCarte>();
        // These references and pointers are views of the same shape, which `shape` keeps alive
        // until the end of the iteration.
        IFormeVectorielleCarte& vector = *shape->vpiCommeVectorielle();
        auto* points = c.type == ETypeModele::CartePolygone ? vector.vpiCommePolygone() : vector.vpiCommePolyligne();
        Call call;
        for (const auto& [latitude, longitude] : c.latitudesAndLongitudes)
            points->vAjoutePoint(call.frame(), latitude, longitude);
        EXPECT_EQ(checkOf(*shape), c.code);
    }
}

TEST(Overlay, ACopyOwnsItsPointsAndColours) {
    constexpr uint32_t kLineColour = 703, kPoints = 709;
    const Value polygon = library().create(ETypeModele::CartePolygone);
    const Value point = Library::createForeign(kDescripteurGeoPosition);
    point.model<IGeoPosition>()->vSetLongitude(2);
    polygon.set(kPoints, Value::array({point})).check();
    // The polygon is given its own points and then itself. An assignment that emptied the target
    // before reading the source would lose the point that the clone is expected to have.
    polygon.set(kPoints, polygon.get(kPoints)).check();
    polygon.assign(polygon).check();
    const auto colour = polygon.get(kLineColour).model<ICouleurVM>();
    EXPECT_EQ(STCouleurTranslucide::De(*colour), STCouleurTranslucide{0x1A73E8});
    // `colour` is the polygon's own line colour, so this write changes the polygon, and the clone
    // made next has to carry {1, 2}.
    colour->vSetCouleur(1, 2);

    Call call;
    const auto clone = polygon.model<IFormeCarte>()->vpiClone(call.frame());
    // The point changes only after the cloning: the source now has longitude 3 and the clone must
    // still have 2.
    polygon.get(kPoints).at(0).model<IGeoPosition>()->vSetLongitude(3);
    polygon.assign(library().create(ETypeModele::CartePolygone)).check();
    IFormeVectorielleCarte& copy = *clone->vpiCommeVectorielle();
    EXPECT_EQ(copy.vpiCommePolygone()->vGetPoint(0), (STCoordonnees{2, 0}));
    EXPECT_EQ(copy.vGetCouleurTrait(), (STCouleurTranslucide{1, 2}));
    EXPECT_EQ(copy.vGetCouleurFond(), (STCouleurTranslucide{0x1A73E8, 35}));
    // The assignment wrote the default into the existing colour object, so the reference taken
    // earlier sees it. The clone kept {1, 2} because its colours are its own.
    EXPECT_EQ(STCouleurTranslucide::De(*colour), STCouleurTranslucide{0x1A73E8});
    EXPECT_EQ(polygon.get(kPoints).size(), 0u);
}

TEST(MapObjects, ACopyTakesEveryNumberTextAndFlagOfItsSource) {
    const struct {
        ETypeModele type;
        std::vector<std::pair<uint32_t, Value>> members;
    } cases[] = {
        {ETypeModele::Marqueur,
         {{401, "m"}, {403, "b"}, {406, 3}, {407, 30}, {408, true}, {409, 5}, {410, true}, {411, true}}},
        {ETypeModele::CartePolygone, {{700, "p"}, {701, "b"}, {705, 3}, {706, 7}, {707, 4}, {708, true}}},
        {ETypeModele::CartePolyligne, {{711, "l"}, {712, "b"}, {714, 3}, {715, 4}, {717, 7}, {718, true}}},
        {ETypeModele::CarteCercle, {{721, "c"}, {722, "b"}, {724, 2.5}, {727, 3}, {728, 4}, {729, 7}}},
        {ETypeModele::CarteImage,
         {{732, "i"}, {733, "b"}, {735, 4}, {736, 1.5}, {737, 2.5}, {738, 45}, {741, 60}, {742, 4}}},
        {ETypeModele::MarqueurImage, {{744, 6}, {745, 9}, {746, "t"}}},
    };
    for (const auto& c : cases) {
        const Value source = library().create(c.type), copy = library().create(c.type);
        for (const auto& [member, value] : c.members) {
            source.set(member, value).check();
            // Compared before the assignment: if a listed value equalled the default, the copy
            // would match afterwards even when the member had not been copied.
            EXPECT_NE(copy.get(member).utf8(), source.get(member).utf8()) << member << " is set apart from its default";
        }
        copy.assign(source).check();
        // Comparing texts lets one loop serve numbers, flags and strings alike.
        for (const auto& [member, value] : c.members)
            EXPECT_EQ(copy.get(member).utf8(), source.get(member).utf8()) << member;
    }
}

TEST(Overlay, TheControlReadsInRangeWhatTheLanguageStored) {
    const Value image = library().create(ETypeModele::CarteImage);
    const Value circle = library().create(ETypeModele::CarteCercle);
    IImageCarte& picture = *image.model<IFormeCarte>()->vpiCommeImage();
    IFormeVectorielleCarte& outline = *circle.model<IFormeCarte>()->vpiCommeVectorielle();
    const struct {
        const Value& object;
        uint32_t member;
        int32_t stored;
        // Each reader goes through the interface of the map control and returns a double, so that
        // integers and sizes fit in one table.
        std::function<double()> read;
        double expected;
    } cases[] = {
        {image, 735, 5, [&] { return picture.vnGetGenre(); }, 2},
        {image, 735, -1, [&] { return picture.vnGetGenre(); }, 2},
        {image, 735, 0, [&] { return picture.vnGetGenre(); }, 0},
        {image, 737, -4, [&] { return picture.vdGetTaille2(); }, 0},
        {image, 738, -30, [&] { return picture.vnGetAngle(); }, 330},
        {image, 738, 725, [&] { return picture.vnGetAngle(); }, 5},
        {image, 741, 101, [&] { return picture.vnGetPourcentage(); }, 100},
        {image, 741, -1, [&] { return picture.vnGetPourcentage(); }, 0},
        {image, 742, -1, [&] { return image.model<IFormeCarte>()->vnGetCompte(); }, 0},
        {circle, 724, -9, [&] { return outline.vpiCommeCercle()->vdGetRayon(); }, 0},
        {circle, 727, 5, [&] { return outline.vnGetGenreTrait(); }, 1},
        {circle, 727, 0, [&] { return outline.vnGetGenreTrait(); }, 1},
        {circle, 727, 4, [&] { return outline.vnGetGenreTrait(); }, 4},
        {circle, 729, -2, [&] { return outline.vnGetEpaisseurTrait(); }, 0},
    };
    for (const auto& c : cases) {
        c.object.set(c.member, c.stored).check();
        // The language gets back exactly what it stored, even out of range. Unlike a marker's mode
        // or percentage, these values are corrected when the control reads them and not when they
        // are set.
        EXPECT_EQ(c.object.get(c.member).integer(), c.stored) << c.member;
        EXPECT_EQ(c.read(), c.expected) << c.member;
    }

    // Both an empty size and a wrong latitude are present here, and the size is reported first.
    // With 736 set to 0.5 the latitude's error appears, although 737 still reads as 0, so one
    // positive size is enough.
    picture.vSetLatitude(&machine(), -91);
    EXPECT_EQ(checkOf(*image.model<IFormeCarte>()), 700113u);
    image.set(736, 0.5).check();
    EXPECT_EQ(checkOf(*image.model<IFormeCarte>()), 700109u);
    outline.vpiCommeCercle()->vSetLongitude(nullptr, 200);
    EXPECT_EQ(checkOf(*circle.model<IFormeCarte>()), 0u) << "without a VM there is no centre to set";
    // The same longitude given through the position object does reach the circle. Its radius still
    // reads as 0 from the table above, and the check raised no error over that.
    circle.get(723).model<IGeoPosition>()->vSetLongitude(200);
    EXPECT_EQ(checkOf(*circle.model<IFormeCarte>()), 700110u);
}

TEST(Overlay, TheLanguageReadsACopyOfThePicture) {
    constexpr uint32_t kPicture = 739;
    const Value image = library().create(ETypeModele::CarteImage);
    CImage named;
    named.SetNom(u"tile.png");
    image.set(kPicture, CValeurVM::Objet(Cree<CImage>(named).get(), ETypeVM::Image)).check();

    const Value first = image.get(kPicture), second = image.get(kPicture);
    CImage* copy = first.scalar().pObjet<CImage>();
    ASSERT_TRUE(copy && second.scalar().pObjet<CImage>());
    // Each read makes a new CImage, so the script can rename the one it holds without changing the
    // overlay's picture or what another read returned.
    EXPECT_NE(copy, second.scalar().pObjet<CImage>());
    EXPECT_EQ(copy->sGetNom(), u"tile.png");
    copy->SetNom(u"changed.png");
    EXPECT_EQ(image.model<IFormeCarte>()->vpiCommeImage()->vGetImage().sGetNom(), u"tile.png");
}

/// What the language assigns, and the host's heap has no room for, is the call's error, and the member stays.
TEST(MapObjects, AShortageInALanguageAssignmentIsTheCallsError) {
    // Long enough that storing it needs room from the allocator. The texts in the table are built
    // before rationing starts, so the only shortage is inside the assignment.
    const std::u16string text(200, u'x');
    const struct {
        ETypeModele type;
        uint32_t member;
        const char* what;
        Value value;
    } cases[] = {
        {ETypeModele::Marqueur, marker::kId, "a marker's identifier", Value(text)},
        {ETypeModele::Marqueur, marker::kTextB, "a marker's second text", Value(text)},
        {ETypeModele::MarqueurImage, 746, "a picture marker's text", Value(text)},
    };
    for (const auto& c : cases) {
        const Value object = library().create(c.type);
        const std::string before = object.get(c.member).utf8();
        // From here each request for memory is refused. The refusal is lifted right after the
        // assignment, before the expectations read the member and need memory themselves.
        Allocator::setRationing([] { return false; });
        const Value answer = object.set(c.member, c.value);
        Allocator::setRationing(nullptr);
        EXPECT_EQ(answer.errorCode(), 700019u) << c.what;
        EXPECT_EQ(object.get(c.member).utf8(), before) << c.what;
    }
}

TEST(ImageMarker, ChecksItsKindAndClonesItsColours) {
    const Value object = library().create(ETypeModele::MarqueurImage);
    const auto model = object.model<IMarqueurImage>();
    Call call;
    for (uint32_t kind = 0; kind < 8; ++kind) {
        object.set(744, kind).check();
        // Only the kinds 3, 4 and 6 are accepted, and the loop tries both neighbours of each. It
        // ends on 7, a refused kind, so the error read after the loop is that of a failed check.
        EXPECT_EQ(model->vbVerifie(call.error()), kind == 3 || kind == 4 || kind == 6) << kind;
    }
    EXPECT_EQ(call.error().eGetCode(), EErreur::TypeNonPermis);

    object.get(748).model<ICouleurVM>()->vSetCouleur(5, 6);
    const auto clone = model->vpiClone(call.frame());
    // Changing the source after the cloning shows that the clone has its own second colour: it
    // keeps {5, 6} while the source gets {7}.
    model->vSetCouleur2(call.frame().vm, {7});
    EXPECT_EQ(clone->vGetCouleur1(), STCouleurTranslucide{0xE8731A});
    EXPECT_EQ(clone->vGetCouleur2(), (STCouleurTranslucide{5, 6}));
}

TEST(ImageMarker, StartsAndResetsWithItsDefaultsAndNoColourObjects) {
    // The numbers run from 744 to 748, so kColour2 is the member that the previous test writes as
    // 748.
    enum : uint32_t { kKind = 744, kNumber, kText, kColour1, kColour2 };
    const Value object = library().create(ETypeModele::MarqueurImage);
    const auto model = object.model<IMarqueurImage>();
    // Used for the new object and again after the reset, so both have to arrive at the same
    // defaults; `when` tells which of them failed.
    const auto expectDefaults = [&](const char* when) {
        EXPECT_EQ(model->vnGetGenre(), 3u) << when;
        EXPECT_EQ(model->vnGetNombre(), 40u) << when;
        EXPECT_EQ(model->vsGetTexte().Vue(), u"") << when;
        EXPECT_EQ(model->vGetCouleur1(), (STCouleurTranslucide{0xE8731A, 255})) << when;
        EXPECT_EQ(model->vGetCouleur2(), (STCouleurTranslucide{0x80C0FF, 255})) << when;
    };
    expectDefaults("new");

    Call call;
    object.set(kKind, 6).check();
    object.set(kNumber, 7).check();
    object.set(kText, "pin").check();
    model->vSetCouleur1(call.frame().vm, {1, 2});
    // The second call covers a colour that has been set before: it must take the new value and not
    // keep {1, 2}.
    model->vSetCouleur1(call.frame().vm, {3, 4});
    EXPECT_EQ(model->vGetCouleur1(), (STCouleurTranslucide{3, 4}));
    // Nothing has set the second colour yet, so this read yields an object that starts from the
    // default. It is held past the reset on purpose.
    const auto held = object.get(kColour2).model<ICouleurVM>();
    EXPECT_EQ(STCouleurTranslucide::De(*held), (STCouleurTranslucide{0x80C0FF, 255})) << "made with its default";
    EXPECT_EQ(object.get(kColour1).model<ICouleurVM>()->vnGetCouleur(), 3u);

    object.reset().check();
    expectDefaults("reset");
    // The language may still hold the former colour, which is no longer the marker's.
    held->vSetCouleur(9, 9);
    // The reset cut the tie to the object held above, so writing {9, 9} into it leaves the marker
    // at its default.
    EXPECT_EQ(model->vGetCouleur2(), (STCouleurTranslucide{0x80C0FF, 255}));
}

}  // namespace
}  // namespace zo::host
