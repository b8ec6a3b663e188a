// tests/memory/widget_copies_test.cpp: a widget that takes a copy, or an object of the language, when memory runs out
// keeps what it had, or takes all of what it was given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/formats/paragraph_layouts.h"
#include "document/objects/drawings/text_box_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/machine.h"
#include "module/frame_object.h"
#include "module/type_handles.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/listened_value.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/failing_listener.h"
#include "tests/memory/old_or_new.h"
#include "widgets/maps/circle.h"
#include "widgets/maps/image_marker.h"
#include "widgets/maps/image_shape.h"
#include "widgets/maps/marker.h"
#include "widgets/maps/point_list.h"
#include "widgets/toast.h"
#include "widgets/token_collection.h"

namespace zo::test {
namespace {

/// The toast's text and its buttons' texts, as the host reads them.
std::u16string shown(const CToastVM& toast) {
    // The parts are joined by bars, and the array's number is added to '0' to end the text with
    // one digit, so it reads well for numbers from 0 to 9. A toast with text new, buttons x, y and
    // z and number 2 gives new|x|y|z|2.
    std::u16string seen = toast.vpszGetTexte1();
    for (uint32_t i = 0; i < toast.vnCompteBoutons(); ++i) seen += u"|" + std::u16string(toast.vpszGetTexteBouton(i));
    // The sum of '0' and the number is an integer, so it is cast back to a UTF-16 unit, which the
    // string's operator+ needs in order to append it as one character.
    return seen + u"|" + static_cast<char16_t>(u'0' + toast.vnGetNombreDuTableau());
}

// The number is passed apart from the buttons and need not match how many there are: the test
// below gives three buttons with the number 2, then two with 0. A copy that worked out the number
// from the list would therefore show a wrong last digit.
Ref<CToastVM> toastWith(std::u16string_view text, std::initializer_list<std::u16string_view> buttons, uint32_t number) {
    auto toast = Cree<CToastVM>();
    toast->texte1 = text;
    // Taken by reference, so that the number and the buttons written below land in this toast's
    // own array and not in a copy of it.
    CTableauBoutonToastVM& array = toast->GetBoutons();
    array.nombre = number;
    for (const auto button : buttons) array.liste->boutons.emplace_back(Cree<CBoutonToastVM>())->texte = button;
    return toast;
}

// The source has one button more than the target, so a list that was cut short or filled over the
// old one shows. Just two results pass: old|a|b|0 and new|x|y|z|2; a mix such as new|a|b|0 fails.
TEST(ShortageInACopy, AToastKeepsItsButtonsOrTakesAllTheNewOnes) {
    const auto source = toastWith(u"new", {u"x", u"y", u"z"}, 2);
    // The source is checked against a literal first, because its own text serves as the expected
    // result below. Were it built wrongly, the comparison would otherwise agree with itself.
    ASSERT_EQ(shown(*source), u"new|x|y|z|2");
    // Declared outside the lambdas, which capture it by reference: the first replaces it before a
    // run, the second works on it and the third reads what is left.
    Ref<CToastVM> copy;
    CXError error;
    expectOldOrNewAfterEachFailure(
        [&] {
            // The target is built anew instead of being put back, so that nothing a refused copy
            // left behind can leak into the next run.
            copy = toastWith(u"old", {u"a", u"b"}, 0);
        },
        [&] {
            // The null stands where other tests pass the machine, so a toast has to be copied
            // without one.
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        [&] { return shown(*copy); }, u"old|a|b|0", shown(*source));
}

// The least that a token listener can be: it formats no value, ignores changes and accepts a
// colour as it comes. The tests need it for its address, which they compare with the owner that a
// token reports.
struct List final : CObjetRefCompte<IEcouteurJetons> {
    bool vbFormateValeur(const CValeurVM&, CXString&) override { return false; }
    void vJetonModifie(IJeton&) override {}
    void vListeModifiee(ICollectionJetons&) override {}
    bool vbValideCouleur(ECouleurJeton, STCouleurTranslucide&) override { return true; }
};

Ref<CCollectionJetonVM> tokensWith(std::initializer_list<std::u16string_view> texts, IEcouteurJetons* list) {
    auto tokens = Cree<CCollectionJetonVM>();
    // The collection is bound before the tokens go in, so that each insertion below is one into a
    // bound collection when a list is given. A null list leaves it unbound, as the copy test wants
    // for its source.
    tokens->vLie(list);
    for (const auto text : texts) {
        const auto token = Cree<CJetonVM>();
        token->vSetTexte1(CXString(text));
        // Inserting at the current count appends, which keeps the tokens in the order of the
        // texts.
        tokens->vnInsere(*token, tokens->vnGetNombre());
    }
    return tokens;
}

/// The tokens' texts, each marked with whether the bound list owns it.
std::u16string shown(const CCollectionJetonVM& tokens) {
    // Each text is followed by + when the token's owner is the very list that the collection is
    // bound to, and by - otherwise. Tokens x and y that are both owned give x+y+; a y that went in
    // without being given its owner gives x+y-.
    std::u16string seen;
    for (int32_t i = 0; i < tokens.vnGetNombre(); ++i) {
        const IJeton* token = tokens.vpiGetJeton(i);
        seen += std::u16string(token->vsGetTexte1(EModeTexteJeton::Brut));
        seen += token->vpiGetProprietaire() == tokens.vpiGetListe() ? u'+' : u'-';
    }
    return seen;
}

// The source is unbound and the target is bound, and the expected result is a+b+c+. So the copied
// tokens must take the target's list as their owner, whatever the source's own binding is, and the
// target must stay bound.
TEST(ShortageInACopy, ABoundTokenCollectionKeepsItsTokensOrOwnsAllTheNewOnes) {
    const auto list = Cree<List>();
    const auto source = tokensWith({u"a", u"b", u"c"}, nullptr);
    Ref<CCollectionJetonVM> copy;
    // The test for null serves the first setup, which runs before there is a collection.
    const auto unbind = [&] {
        if (copy) copy->vLie(nullptr);  // A bound collection is held by its binding until it is unbound.
    };
    CXError error;
    expectOldOrNewAfterEachFailure(
        [&] {
            // This must come before the assignment: once the reference is overwritten, the
            // previous run's collection can no longer be reached to unbind it, and its binding
            // would keep it.
            unbind();
            copy = tokensWith({u"x", u"y"}, list.get());
        },
        [&] {
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        [&] { return shown(*copy); }, u"x+y+", u"a+b+c+");
    // The collection of the last run is still bound at this point, so it is released while the
    // list still exists.
    unbind();
}

/// A token that the host inserts into a bound collection is answered inserted only when the collection holds it and
/// the list owns it; otherwise the collection is as it was. (Removals allocate nothing.)
TEST(ShortageInATokenCollection, AnswersAnInsertionDoneOnlyWhenItIsWhole) {
    const auto list = Cree<List>();
    Ref<CCollectionJetonVM> tokens;
    Ref<CJetonVM> token;
    // The value that the check below accepts as a refusal. It also covers an insertion that
    // throws, since the assignment of the answer is then skipped and -1 remains.
    int32_t answer = -1;
    const auto unbind = [&] {
        if (tokens) tokens->vLie(nullptr);
    };
    // The answer is put back together with the objects. A 1 left over from a run that succeeded
    // would make the check expect the new token in a collection that refused it.
    const auto fresh = [&] {
        unbind();
        tokens = tokensWith({u"x", u"y"}, list.get());
        token = Cree<CJetonVM>();
        token->vSetTexte1(CXString(u"n"));
        answer = -1;
    };
    // Index 1 lies between x and y, so a token that ends up at the wrong place shows in the text.
    // The answer of an insertion that succeeds is that same index.
    const auto insert = [&] { answer = tokens->vnInsere(*token, 1); };
    // One run with memory to spare comes first. It proves that the insertion works and that
    // success is answered by 1; without it, a collection that refused everything would satisfy the
    // check below.
    fresh();
    insert();
    ASSERT_EQ(answer, 1);
    ASSERT_EQ(shown(*tokens), u"x+n+y+");
    // The helper that takes a check is used here, not the one that takes two expected values,
    // because the right contents depend on what the collection answered.
    checkAfterEachFailure(fresh, insert, [&] {
        // The answer picks the one text that is right. An answer of 1 with x+n-y+ fails, because
        // the list does not own the token, and so does an answer of -1 with the token left in the
        // collection.
        EXPECT_EQ(shown(*tokens), answer == 1 ? u"x+n+y+" : u"x+y+") << "answered " << answer;
        // An answer of, say, 0 would be held to the unchanged text above and could pass there, so
        // the answers are limited to the two that have a meaning here.
        EXPECT_TRUE(answer == 1 || answer == -1) << answer;
    });
    unbind();
}

// Three parts of the token are compared together, so that a copy that stops between two of them is
// caught: new|a value of the copy|old is neither of the two texts accepted at the end.
TEST(ShortageInACopy, ATokenKeepsItsTextsAndValueOrTakesTheSourcesWhole) {
    const auto list = Cree<List>();
    // The one text goes into both the first and the third text of the token, with the value
    // between them, so each token shows its own origin in all three places.
    const auto token = [&](std::u16string_view text, std::u16string_view value) {
        auto made = Cree<CJetonVM>();
        made->vSetProprietaire(list.get());
        made->vSetTexte1(CXString(text));
        made->vSetValeur(CValeurVM::Texte(value, ETypeVM::Texte));
        made->vSetTexte3(CXString(text));
        return made;
    };
    const auto source = token(u"new", u"a value of the source");
    Ref<CJetonVM> copy;
    CXError error;
    expectOldOrNewAfterEachFailure([&] { copy = token(u"old", u"a value of the copy"); },
                                   [&] {
                                       // The copy goes through the element interface, as it does
                                       // for the other objects of the language. Its answer is
                                       // dropped, because the state of the token is what gets
                                       // judged.
                                       copy->vpiElement()->bCopie(*source->vpiElement(), {nullptr, error});
                                   },
                                   [&] {
                                       return std::u16string(copy->vsGetTexte1(EModeTexteJeton::Brut).Vue()) + u"|" +
                                              std::u16string(copy->vGetValeur().VueTexte().value_or(u"?")) + u"|" +
                                              std::u16string(copy->vsGetTexte3().Vue());
                                   },
                                   u"old|a value of the copy|old", u"new|a value of the source|new");
}

/// An owner that takes any colour, but only at half opacity, or at the opacity that it is given.
struct HalfOpaque final : CObjetRefCompte<IEcouteurJetons> {
    // Like the plain list above, this owner formats nothing and ignores changes. Only its way of
    // vetting colours differs.
    bool vbFormateValeur(const CValeurVM&, CXString&) override { return false; }
    void vJetonModifie(IJeton&) override {}
    void vListeModifiee(ICollectionJetons&) override {}
    bool vbValideCouleur(ECouleurJeton, STCouleurTranslucide& colour) override {
        // The colour is kept and its opacity overwritten, whatever was asked. This leaves a trace
        // of the vetting: a change to opacity 255 that goes through this owner is stored as 128.
        colour.opacite = opacity;
        return true;
    }
    // Can be set from outside, so that a test with two owners can tell which of them vetted a
    // colour.
    uint8_t opacity = 128;
};

// The step that runs short is the first request for the colour object. The check then asks again
// with memory to spare, because an object that was kept without being listened to would be handed
// out as if it were sound.
TEST(ShortageInAColour, ATokenKeepsAColourObjectOnlyOnceItHearsItsChanges) {
    const auto owner = Cree<HalfOpaque>();
    const auto withOwner = [&] {
        auto token = Cree<CJetonVM>();
        token->vSetProprietaire(owner.get());
        return token;
    };
    Ref<CJetonVM> token;
    CXError error;
    // The error is held by reference, so one call can serve the request that fails as well as the
    // later one in the check.
    const STAppel call{&host::machine(), error};
    checkAfterEachFailure([&] { token = withOwner(); }, [&] { token->piGetObjetCouleur(ECouleurJeton::Seconde, call); },
                          [&] {
                              // The object that the language then gets is one whose changes the owner vets.
                              const Ref<ICouleurVM> colour = token->piGetObjetCouleur(ECouleurJeton::Seconde, call);
                              // Stops the check here, since the lines below go through the
                              // pointer.
                              ASSERT_TRUE(colour);
                              // The change is made on the object and not on the token, so the
                              // token can learn of it just by listening.
                              colour->vSetCouleur(5, 255);
                              // The colour 5 shows that the token took the change; the opacity,
                              // 128 where 255 was asked, shows that the owner vetted it on the
                              // way.
                              EXPECT_EQ(token->vnGetCouleur2(), 5u);
                              EXPECT_EQ(token->vnGetOpacite2(), 128) << "a change that the token did not hear";
                          });
}

/// A colour that the token pushes to its object, and that a listener of the object could not hear for want of memory,
/// reaches the host as no exception and leaves the token hearing the object's later changes.
TEST(ShortageInAColour, ATokenStillHearsItsColourObjectAfterPushingAColourFailed) {
    const auto owner = Cree<HalfOpaque>();
    const auto token = Cree<CJetonVM>();
    token->vSetProprietaire(owner.get());
    CXError error;
    // The object is asked for while memory is plentiful, so that the token hears it from the
    // start. What is at stake is whether that link survives the failure provoked below.
    const Ref<ICouleurVM> colour = token->piGetObjetCouleur(ECouleurJeton::Seconde, {&host::machine(), error});
    ASSERT_TRUE(colour);
    const auto listener = Cree<ShortOfMemory>();
    colour->vAjouteEcouteur(listener);
    // Armed after it has been attached, so that the failure falls in the push that the next line
    // causes and not in the attaching.
    listener->armed = true;
    EXPECT_NO_THROW(token->vSetCouleur2({7, 255}));
    colour->vSetCouleur(5, 255);
    EXPECT_EQ(token->vnGetOpacite2(), 128) << "a change that the token did not hear";

    // A new owner vets the colour again, and the object shows what it makes of it.
    const auto other = Cree<HalfOpaque>();
    // Different from the 128 of the first owner, so that an opacity of 64 later on can come from
    // this owner alone.
    other->opacity = 64;
    // Armed again for the second push, the one that a change of owner causes when the token has
    // its colour vetted anew.
    listener->armed = true;
    EXPECT_NO_THROW(token->vSetProprietaire(other.get()));
    // The flag going down is the sign that the listener was told, and so that the object did
    // change. Without this, the absence of an exception could just mean that nothing had been
    // pushed.
    EXPECT_FALSE(listener->armed) << "the object did not show the new owner's colour";
    colour->vSetCouleur(6, 255);
    EXPECT_EQ(token->vnGetOpacite2(), 64) << "a change that the token did not hear";
}

/// What the map control reads of an image overlay, and the picture's name and notes.
std::u16string shown(CImageCarte& shape) {
    // Of the picture's four notes, the first and the last are read, so that an array copied part
    // of the way shows. The size is turned into a digit, which suits the whole sizes from 0 to 9,
    // and a value that holds an error adds a last mark.
    const CImage& picture = shape.vGetImage();
    return std::u16string(shape.vsGetIdentifiant()) + u"|" + std::u16string(shape.vsGetTexteB()) + u"|" +
           static_cast<char16_t>(u'0' + shape.vdGetTaille1()) + u"|" + picture.sGetNom() + u"|" +
           picture.Annotations().textes[0] + u"|" + picture.Annotations().textes[3] +
           (shape.valeur.erreur.bEnErreur() ? u"|unresolved" : u"");
}

Ref<CImageCarte> imageWith(std::u16string_view text, double size) {
    auto shape = Cree<CImageCarte>();
    // Standard strings commonly keep short texts inside the object, where copying allocates
    // nothing and so cannot fail. The long beginning gives these texts storage of their own, even
    // when the caller passes just "old".
    const std::u16string held = u"a text long enough to take a block of its own: " + std::u16string(text);
    shape->identifiant = text;
    shape->texteB = held;
    shape->taille1 = size;
    CImage picture;
    picture.SetNom(held + u".png");
    // The four notes differ in their last digit, so that a note copied to the wrong place can be
    // told from the right one.
    picture.Annotations().textes = {held + u" 0", held + u" 1", held + u" 2", held + u" 3"};
    // The picture is completed first and then handed over through the setter that the host uses,
    // which is also one of the two routes tested below.
    shape->vSetImage(picture);
    return shape;
}

TEST(ShortageInACopy, AnImageOverlayKeepsItsPictureOrTakesTheSourcesWhole) {
    // A string assigned a shorter text can reuse the storage it has. With a longer one it has to
    // allocate, which gives the copy more places to fail.
    const auto source = imageWith(u"new, and longer than the old, so that no block is reused", 2);
    source->valeur.erreur.SetErreur(EErreur::OperationImpossible);  // Its copy takes memory.
    Ref<CImageCarte> copy;
    const auto fresh = [&] { copy = imageWith(u"old", 1); };
    // One setup is run just to read the old state from the object, which spares the test a very
    // long literal.
    fresh();
    const std::u16string before = shown(*copy);
    CXError error;
    // The picture can change with the whole overlay or through its own setter, and both must be
    // whole or have no effect. The std::function type lets the two different lambdas share one
    // array.
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"copy",
         [&] {
             copy->vpiElement()->bCopie(*source->vpiElement(), {nullptr, error});
         }},
        {"picture", [&] { copy->vSetImage(source->vGetImage()); }},
    };
    for (const auto& [route, work] : routes) {
        SCOPED_TRACE(route);
        // Needed before the trial run as well, because the route before it has left the overlay
        // changed.
        fresh();
        work();
        // The expected result is read from a run with memory to spare, once per route, since the
        // two do not end alike: the whole copy brings the source's size of 2 with it, while the
        // setter is handed nothing but a picture.
        const std::u16string after = shown(*copy);
        expectOldOrNewAfterEachFailure(
            fresh, work, [&] { return shown(*copy); }, before, after);
    }
}

/// A reset draws a new identifier, which takes memory: an overlay that runs out of it is left as it was, not reset
/// without a name.
TEST(ShortageInAReset, AnImageOverlayIsResetWholeOrNotAtAll) {
    Ref<CImageCarte> shape;
    CXError error;
    const auto fresh = [&] { shape = imageWith(u"old", 1); };
    fresh();
    const std::u16string before = shown(*shape);
    // The identifier that a reset draws cannot be known beforehand, so just its beginning is
    // compared, along with the emptied text, size and picture name. This is why the test uses a
    // condition instead of one expected text.
    const auto isReset = [&] {
        return shape->vsGetIdentifiant().Vue().starts_with(u"Image#") && shape->vsGetTexteB().empty() &&
               shape->vdGetTaille1() == 0 && shape->vGetImage().sGetNom().empty();
    };
    const auto reset = [&] { shape->vReinitialise({nullptr, error}); };
    checkAfterEachFailure(fresh, reset, [&] {
        // Either the old text in full or a full reset passes; an emptied overlay under its old
        // name satisfies neither. PrintToString is there because a UTF-16 string cannot be
        // streamed into a narrow stream as it is.
        EXPECT_TRUE(shown(*shape) == before || isReset()) << testing::PrintToString(shown(*shape));
    });
}

/// A polyline's name and its points' latitudes, as the map control reads them.
std::u16string shown(const CPolyligneCarte& line) {
    // The name comes first, then one digit per latitude, so a line named old through latitudes 1
    // and 2 gives old|1|2. Longitudes are left out, and latitudes have to be whole numbers from 0
    // to 9.
    std::u16string seen(line.vsGetIdentifiant().Vue());
    for (uint32_t i = 0; i < line.vnGetNombrePoints(); ++i)
        seen += u"|" + std::u16string(1, static_cast<char16_t>(u'0' + line.vGetPoint(i).latitude));
    return seen;
}

/// A polyline named `name` through points of these latitudes.
Ref<CPolyligneCarte> lineWith(const STAppel& call, std::u16string_view name, std::initializer_list<double> latitudes) {
    auto line = Cree<CPolyligneCarte>();
    line->identifiant = name;
    // The points are added one at a time through the given call, so its machine serves whatever
    // the line has to make for them. With no latitudes, the loop asks that machine for nothing.
    for (const double latitude : latitudes) line->vAjoutePoint(call, latitude, 0);
    return line;
}

TEST(ShortageInACopy, APolylineKeepsItsPointsOrTakesTheSourcesWhole) {
    // The types from which the language's positions and colours are made are looked up in the
    // machine's table first. The test stops if they are not found, because what follows depends on
    // them.
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // Three points against the target's two, with no latitude in common, so both a list of the
    // wrong length and a mix such as new|7|8 are told from the accepted results.
    const auto source = lineWith(call, u"new", {7, 8, 9});
    Ref<CPolyligneCarte> copy;
    expectOldOrNewAfterEachFailure(
        [&] {
            copy = lineWith(call, u"old", {1, 2});
        },
        [&] { copy->vpiElement()->bCopie(*source->vpiElement(), call); }, [&] { return shown(*copy); }, u"old|1|2",
        u"new|7|8|9");
}

/// A point that memory runs out for as it is added is not there, rather than there at the default coordinates.
TEST(ShortageInAnAssignment, APolylineTakesAWholePointOrNone) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    Ref<CPolyligneCarte> line;
    // Success adds one digit at the end, line|1|2|3. A place that was added but not filled would
    // read as line|1|2|0, which is neither of the accepted texts.
    expectOldOrNewAfterEachFailure(
        [&] {
            line = lineWith(call, u"line", {1, 2});
        },
        [&] { line->vAjoutePoint(call, 3, 0); }, [&] { return shown(*line); }, u"line|1|2", u"line|1|2|3");
}

TEST(ShortageInACopy, AMarkerKeepsItsPositionOrTakesTheSourcesWhole) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // The latitude is set on the position object that the marker hands out, so the marker owns
    // such an object before it is copied, and the copy has to deal with one on both sides.
    const auto marker = [&](std::u16string_view text, double latitude) {
        auto made = Cree<CMarqueurCarte>();
        made->vSetTexteB(text);
        made->vpiGetPosition(&host::machine())->vSetLatitude(latitude);
        return made;
    };
    // A value that could not be resolved keeps its reason, whose copy takes memory.
    const auto source = marker(u"new", 9);
    source->vGetValeur1().erreur.SetErreur(EErreur::OperationImpossible);
    Ref<CMarqueurCarte> copy;
    // The third part tells whether the reason came along. The old marker has none and the source
    // has one, so new|9 without its mark fails as a copy that lost it.
    expectOldOrNewAfterEachFailure([&] { copy = marker(u"old", 1); },
                                   [&] { copy->vpiElement()->bCopie(*source->vpiElement(), call); },
                                   [&] {
                                       return std::u16string(copy->vsGetTexteB().Vue()) + u"|" +
                                              static_cast<char16_t>(u'0' + copy->vGetCoordonnees().latitude) +
                                              (copy->vGetValeur1().erreur.bEnErreur() ? u"|unresolved" : u"");
                                   },
                                   u"old|1", u"new|9|unresolved");
}

/// A marker's value that memory runs out for as it is resolved keeps its old value with the object that it named, or
/// takes the new one with its own: never the new value with no object and no reason.
TEST(ShortageInAnAssignment, AMarkersValueKeepsItsObjectOrTakesTheNewOnesWhole) {
    // An empty object is enough, because the test looks at which object the marker holds and not
    // at what is in it.
    struct Named : CObjetRefCompte<> {};
    // The table belongs to the machine that the tests share, so the two entries made below are
    // taken out again at the end.
    auto& names = host::machine().application.names;
    // Numbers, whose names the host makes.
    const Ref<IObjetRefCompte> old = names[u"111111"] = Cree<Named>();
    // Both objects are also held by local references, so that the addresses compared below stay
    // valid and distinct for the whole test.
    const Ref<IObjetRefCompte> now = names[u"222222"] = Cree<Named>();
    // The number 111111 is looked up under the name "111111". Writing that name takes memory, so
    // resolving can fail although the value itself is a plain integer.
    const CValeurVM oldName = CValeurVM::Entier(111111), newName = CValeurVM::Entier(222222);
    Ref<CMarqueurCarte> marker;
    CXError error;
    expectOldOrNewAfterEachFailure(
        [&] {
            marker = Cree<CMarqueurCarte>();
            // The old value is resolved with no error to report to, while the assignment under
            // test passes one; the marker takes both forms.
            marker->vAffecteValeur1(&host::machine(), nullptr, oldName);
        },
        [&] { marker->vAffecteValeur1(&host::machine(), &error, newName); },
        [&] {
            const CValeurResolueVM& value = marker->vGetValeur1();
            // The value and the object are read separately, so that a mismatch shows. 222222|old
            // or 222222|none would mean that the value had moved on without its object, and both
            // are rejected, as is a bare 222222|none|unresolved.
            const IObjetRefCompte* object = value.objet.get();
            const char* named = object == old.get() ? "old" : object == now.get() ? "new" : "none";
            return std::to_string(value.valeur.nEnEntier()) + "|" + named +
                   (value.erreur.bEnErreur() ? "|unresolved" : "");
        },
        std::string("111111|old"), std::string("222222|new"));
    // Done after the last run, which still needs the names, so that other tests do not find them
    // in the shared table.
    names.erase(u"111111");
    names.erase(u"222222");
}

/// A place that the language has left empty, whose position memory runs out for as it is read, reads as 0, 0, which
/// the host cannot tell from a position made there: the host is told of the shortage.
TEST(ShortageInAPoint, ThatTheArrayCannotMakeIsToldToTheHost) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    Ref<CPolyligneCarte> line;
    // Starts at a position that no point of the line has, so that a read which assigned nothing
    // could not pass for the 0, 0 that the check expects.
    STCoordonnees point{5, 5};
    std::vector<uint32_t> told;  // By the number of allocations allowed.
    // The helper gives back how many runs were refused memory. They come in order of the
    // allocations allowed, so the run at that index in the list is the first that had enough.
    const size_t refused = failEachHostCallInTurn(
        [&] {
            line = lineWith(call, u"line", {1, 2});
            // The line has two points, and the array is stretched to three places without a
            // position being made for the last. Reading index 2 therefore has to make one, which
            // is where memory can run out.
            line->piGetPoints(call)->vRedimensionne(3);
            point = {5, 5};
            // Takes away whatever code is waiting, so that the one found after the read belongs to
            // the read alone.
            host::machine().types.takeReportedCode();
        },
        [&] { point = line->vGetPoint(2); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            // The position is the same 0, 0 whether the read was refused or not, so it cannot tell
            // the two apart. That is the task of the code recorded next.
            EXPECT_EQ(point, (STCoordonnees{})) << allowed;
            told.push_back(host::machine().types.takeReportedCode());
        });
    // If nothing had been refused, the loop below would have no turns and the test would pass
    // without having tested a shortage.
    ASSERT_GT(refused, 0u);
    // Every run but the last was refused the position that it makes.
    for (size_t allowed = 0; allowed < refused; ++allowed)
        EXPECT_EQ(told[allowed], static_cast<uint32_t>(EErreur::MemoireInsuffisante)) << allowed;
    // The run that had enough must report nothing, or the host would take an ordinary empty place
    // for a shortage.
    EXPECT_EQ(told[refused], 0u) << "a read with memory to spare";
}

/// A free value or a picture that memory runs out for as a marker takes it leaves the marker as it was, and the host,
/// which has no error to be told in, is told of the shortage: the VM answers it in an error, the picture by throwing.
TEST(ShortageInAMarkersValue, IsToldToTheHost) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    const CValeurVM owned = CValeurVM::Texte(u"a free value long enough for a block of its own", ETypeVM::Texte);
    // A complete picture small enough to write here, 20 by 10. It is handed over as raw bytes, so
    // the marker has to make an image of it before it can hold one.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='5' height='5'/></svg>";
    const CValeurVM bytes = CValeurVM::Buffer(EnOctets(svg));
    Ref<CMarqueurCarte> marker;
    // Each case pairs a way of setting the marker with a way of seeing whether it took what it was
    // given, so that one loop can hold both to the same rule.
    const struct {
        const char* what;
        std::function<void()> set;
        std::function<bool()> taken;
    } cases[] = {
        {"a free value", [&] { marker->vSetValeurLibre(&host::machine(), owned); },
         [&] { return marker->ValeurLibre().Type() == ETypeVM::Texte; }},
        {"a picture", [&] { marker->vSetValeurImage(bytes); }, [&] { return marker->vpiGetImage() != nullptr; }},
    };
    for (const auto& c : cases) {
        size_t kept = 0;
        const size_t refused = failEachHostCallInTurn(
            [&] {
                // The marker is new for every run, so a value found afterwards was taken in that
                // run and is not left over from another.
                marker = Cree<CMarqueurCarte>();
                host::machine().types.takeReportedCode();
            },
            c.set,
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << c.what << ' ' << allowed;
                // Read into a local once per run, before the outcome is known, because both
                // branches compare it and taking the code also removes it.
                const uint32_t told = host::machine().types.takeReportedCode();
                // The outcome and the report must agree: a marker that took the value reports
                // nothing, and one that did not reports the shortage. A value lost in silence
                // fails, and so does a false alarm.
                if (c.taken()) {
                    EXPECT_EQ(told, 0u) << c.what << ' ' << allowed;
                } else {
                    ++kept;
                    EXPECT_EQ(told, static_cast<uint32_t>(EErreur::MemoireInsuffisante)) << c.what << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << c.what;
        // Refused memory alone does not prove that the marker had to go without its value. This
        // count makes sure that the branch for a value not taken has run at least once.
        EXPECT_GT(kept, 0u) << c.what;
    }
}

/// What the map control asks of a marker or an overlay, and memory runs out for, reaches it as no exception.
TEST(ShortageInAnAssignment, ReachesTheMapControlAsNoException) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // Several objects of one kind are needed because the questions below need different states: a
    // marker with a picture, one whose value did not resolve, a line with a single point, a circle
    // without a centre, an overlay of no size.
    Ref<CMarqueurCarte> marker, pictured, unresolved;
    Ref<CMarqueurImageVM> picture;
    const auto drawn = Cree<CImage>();
    // The picture of a 3 by 2 drawing surface, made once before memory is restricted, so that its
    // making is not part of the runs.
    drawn->SetSource(piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image)));
    // The value is made from a bare pointer, and the local reference above keeps the picture alive
    // for the length of the test.
    const CValeurVM drawnValue = CValeurVM::Objet(drawn.get(), ETypeVM::Image);
    Ref<CPolyligneCarte> line, lonely;
    Ref<CCercleCarte> circle, bare;
    Ref<CImageCarte> image, flat;
    const auto otherPicture = imageWith(u"another picture", 1);
    // A name that the VM resolves to nothing, and whose reason takes memory.
    const CValeurVM name = CValeurVM::Texte(u"a name long enough for a block of its own");
    const STCouleurTranslucide colour{0x102030, 40};
    // A number, whose text the host makes.
    const CValeurVM number = CValeurVM::Entier(-123456789);
    const CValeurVM owned = CValeurVM::Texte(u"a free value long enough for a block of its own", ETypeVM::Texte);
    // The answers are ignored: the one demand here is that no exception escapes. The lambdas
    // capture the variables by reference and so reach the objects that the setup makes anew for
    // each run.
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"a marker's value", [&] { marker->vAffecteValeur1(&host::machine(), &error, name); }},
        {"a marker's value, without an error", [&] { marker->vAffecteValeur3(&host::machine(), nullptr, name); }},
        {"an overlay's value", [&] { line->vAffecteValeur(&host::machine(), name); }},
        {"a point", [&] { line->vAjoutePoint(call, 3, 0); }},
        // A place that the language has left empty, whose position the array makes as it is read.
        {"a point that the language has not made", [&] { line->vGetPoint(2); }},
        {"a check of a point that the language has not made", [&] { line->vbVerifie(&error); }},
        {"a marker's clone", [&] { marker->vpiClone(call); }},
        {"a picture marker's clone", [&] { picture->vpiClone(call); }},
        {"a polyline's clone", [&] { line->vpiClone(call); }},
        {"a circle's clone", [&] { circle->vpiClone(call); }},
        {"an image overlay's clone", [&] { image->vpiClone(call); }},
        {"a marker's identifier", [&] { marker->vSetIdentifiant(u"an identifier long enough for a block"); }},
        {"a marker's second text", [&] { marker->vSetTexteB(u"a second text long enough for a block"); }},
        {"a marker's third text", [&] { marker->vSetTexteC(u"a third text long enough for a block"); }},
        {"a marker's picture path", [&] { marker->vSetCheminImage(u"a path long enough for a block.png"); }},
        {"a marker's position", [&] { marker->vpiGetPosition(&host::machine()); }},
        {"a marker's picture", [&] { marker->vSetValeurImage(number); }},
        {"a marker's picture as a value", [&] { pictured->vGetValeurImage(); }},
        // A text that the value owns, whose copy takes memory, read and set without a VM.
        {"a marker's free value", [&] { pictured->vGetValeurLibre(); }},
        {"a marker's free value, without a VM", [&] { marker->vSetValeurLibre(nullptr, owned); }},
        // Reads of a value that did not resolve, whose reason is copied into the control's error.
        {"a marker's object", [&] { unresolved->vpiGetObjet2(&error); }},
        {"an overlay's object", [&] { lonely->vpiGetObjet(&error); }},
        {"a picture marker's text", [&] { picture->vSetTexte(u"a text long enough for a block of its own"); }},
        {"a picture marker's colour", [&] { picture->vSetCouleur1(&host::machine(), colour); }},
        {"a line's colour", [&] { line->vSetCouleurTrait(&host::machine(), colour); }},
        {"a line's fill", [&] { line->vSetCouleurFond(&host::machine(), colour); }},
        {"a circle's centre", [&] { bare->vSetLongitude(&host::machine(), 5); }},
        {"an image overlay's position", [&] { image->vSetLatitude(&host::machine(), 5); }},
        {"an image overlay's picture", [&] { image->vSetImage(otherPicture->image); }},
        // Checks that fail, whose errors take memory.
        {"a picture marker's check", [&] { picture->vbVerifie(error); }},
        {"a polyline's check", [&] { lonely->vbVerifie(&error); }},
        {"a circle's check", [&] { circle->vbVerifie(&error); }},
        {"an image overlay's check", [&] { flat->vbVerifie(&error); }},
    };
    for (const auto& [what, ask] : asks) {
        const size_t refused = failEachHostCallInTurn(
            [&] {
                marker = Cree<CMarqueurCarte>();
                unresolved = Cree<CMarqueurCarte>();
                // The name is set with no error to report to, so the reason stays in the marker's
                // value, where the read under test finds it.
                unresolved->vAffecteValeur2(&host::machine(), nullptr, name);
                // Confirms that the marker does hold a reason. Without one, reading its object
                // would have nothing to copy into the control's error.
                ASSERT_TRUE(unresolved->vGetValeur2().erreur.bEnErreur());
                pictured = Cree<CMarqueurCarte>();
                pictured->SetImage(drawnValue, call);
                pictured->vSetValeurLibre(nullptr, owned);
                // Checked after the free value has been set, so it also shows that the marker
                // holds the picture and the free value together, as two of the questions need.
                ASSERT_NE(pictured->vpiGetImage(), nullptr);
                picture = Cree<CMarqueurImageVM>();
                picture->vSetGenre(5);
                line = lineWith(call, u"line", {1, 2});
                line->piGetPoints(call)->vRedimensionne(3);  // A third place, which holds no position yet.
                // One line serves two questions: its lone point is for the check that has to fail,
                // and the name set next, which resolves to nothing, is for the read that copies a
                // reason.
                lonely = lineWith(call, u"lonely", {1});
                lonely->vAffecteValeur(&host::machine(), name);
                circle = Cree<CCercleCarte>();
                // A latitude runs from -90 to 90 degrees, so 95 gives the circle's check something
                // to refuse.
                circle->vSetLatitude(call.vm, 95);
                // No coordinate is set here, so the question that sets the longitude is the first
                // to need a centre, and has to make it.
                bare = Cree<CCercleCarte>();
                image = imageWith(u"image", 2);
                flat = imageWith(u"flat", 0);
                // Starts each run without the reason that an earlier one may have left in the
                // shared error.
                error = CXError();
            },
            ask,
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception escaped";
            });
        // A question that allocated nothing would pass without showing anything, so each entry of
        // the table must have been refused memory at least once.
        EXPECT_GT(refused, 0u) << what;
    }
}

/// A colour of the language that takes the content of no other.
class StubbornColour final : public CAvecInterfacesVM<CObjetVM, CValeurEcoutee<ICouleurVM>> {
public:
    uint8_t vnGetOpacite() const override { return value_.opacite; }
    uint32_t vnGetCouleur() const override { return value_.couleur; }
    // The new value is stored through Change, which comes with the listened base, so in this
    // respect the object behaves like an ordinary colour. Only the copy below is different.
    void vSetCouleur(uint32_t colour, uint8_t opacity) override { Change(value_, {colour, opacity}); }
    // Answers with the language's own colour type, so the object passes for one that the machine
    // made.
    const ITypeVM* piGetTypeVM() const override { return TypesEtrangers().couleur; }

private:
    // Refuses without writing to the call's error. It is then up to the code that asked for the
    // copy to give a reason, which the tests below check for.
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    STCouleurTranslucide value_{0};
};

/// A position of the language that takes the content of no other.
class StubbornPosition final : public CAvecInterfacesVM<CObjetVM, IGeoPosition> {
public:
    double vdGetLatitude() const override { return latitude_; }
    // Plain storage is enough here, because a position, unlike the colour above, is not built on
    // the listened base.
    void vSetLatitude(double latitude) override { latitude_ = latitude; }
    double vdGetLongitude() const override { return longitude_; }
    void vSetLongitude(double longitude) override { longitude_ = longitude; }
    const ITypeVM* piGetTypeVM() const override { return TypesEtrangers().geoPosition; }

private:
    // The same silent refusal as the colour's: nothing is changed and no reason is given.
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    double latitude_ = 0, longitude_ = 0;
};

/// A corner of a frame that takes the content of no other.
class StubbornCorner final : public CAvecInterfacesVM<CObjetVM, CValeurEcoutee<ICoinVM>> {
public:
    // The type is handed in by the machine, which puts this corner in place of one that it was
    // asked to make, so that the corner answers with the type that was asked for.
    explicit StubbornCorner(const ITypeVM* type) : type_(type) {}

    double vdGetLargeur() const override { return width_; }
    void vSetLargeur(double width) override { Change(width_, width); }
    double vdGetHauteur() const override { return height_; }
    void vSetHauteur(double height) override { Change(height_, height); }
    const ITypeVM* piGetTypeVM() const override { return type_; }

private:
    // Refuses silently, so that a frame must undo what it has already copied into its other parts
    // and find a reason of its own.
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    const ITypeVM* type_;
    double width_ = 0, height_ = 0;
};

/// A line of a frame that takes the content of no other.
class StubbornLine final : public CAvecInterfacesVM<CObjetVM, CValeurEcoutee<ITraitVM>> {
public:
    explicit StubbornLine(const ITypeVM* type) : type_(type) {}

    ICouleurVM* vpiGetCouleur() const override { return colour_.get(); }
    void vSetCouleur(uint32_t colour, uint8_t opacity) override {
        // After the colour has been cleared there is no object to write to, so one is made first.
        // Otherwise the colour goes into the object that is there, and whoever holds that object
        // keeps the right one.
        if (!colour_) Change(colour_, Ref<ICouleurVM>(Cree<StubbornColour>()));
        colour_->vSetCouleur(colour, opacity);
    }
    // Drops the object itself and not just its value: vpiGetCouleur answers null until a colour is
    // set again, and by then the object is another one.
    void vEffaceCouleur() override { Change(colour_, {}); }
    uint32_t vnGetStyle() const override { return style_; }
    void vSetStyle(uint32_t style) override { Change(style_, style); }
    double vdGetEpaisseur() const override { return width_; }
    void vSetEpaisseur(double width) override { Change(width_, width); }
    const ITypeVM* piGetTypeVM() const override { return type_; }

private:
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    const ITypeVM* type_;
    // The line starts out with a colour object, so that a test can hold it before the copy and
    // look for the same object after a refusal.
    Ref<ICouleurVM> colour_{Cree<StubbornColour>()};
    uint32_t style_ = kSansTrait;
    double width_ = 0;
};

/// Which of the objects that the machine makes refuse to take the content of another; or whether the machine refuses
/// to assign any value.
enum class Stubborn { None, ColoursAndPositions, FourthCorner, FourthLine, Assignments };

/// The machine, but its arrays refuse to take the items of another, as the language does with items it cannot copy;
/// so do some of the objects that it makes, when asked to.
class RefusingMachine final : public IVMHote {
public:
    /// With `reason`, the refusal of an array says why; without, it says nothing.
    explicit RefusingMachine(bool reason, Stubborn stubborn = Stubborn::None) : reason_(reason), stubborn_(stubborn) {}

    // Handed straight on to the real machine, like the methods below, except for three: those that
    // make arrays, make objects of a given type, and assign values.
    EReponseFournisseur veFournit(const STDemandeFourniture& demande, Ref<IFichierFourni>& fichier,
                                  CXError& erreur) override {
        return vm_.veFournit(demande, fichier, erreur);
    }
    bool vbLitFichierBibliotheque(const STDemandeFichier& demande, CXError& erreur) override {
        return vm_.vbLitFichierBibliotheque(demande, erreur);
    }
    void sGetNomType(uint16_t code, CXString& nom) override { vm_.sGetNomType(code, nom); }
    IChargeurImage* pGetContexteImage() override { return vm_.pGetContexteImage(); }
    IComposantModule* vpiGetComposantModule(uint32_t famille) override { return vm_.vpiGetComposantModule(famille); }
    uint64_t vnGetApplication() override { return vm_.vnGetApplication(); }
    Ref<IObjetRefCompte> pclResoutTexte(const char16_t* texte, CXError& erreur) override {
        return vm_.pclResoutTexte(texte, erreur);
    }
    Ref<IConvertisseurVM> vpiGetConvertisseur() override { return vm_.vpiGetConvertisseur(); }
    void vSetResultat(uint32_t indice, const void* valeur, uint32_t mot) override {
        vm_.vSetResultat(indice, valeur, mot);
    }
    void vSignaleAvertissement(const CXError& erreur) override { vm_.vSignaleAvertissement(erreur); }
    int32_t RenvoieValeur(STContexteAppel& contexte, const void* valeur, uint32_t mot) override {
        return vm_.RenvoieValeur(contexte, valeur, mot);
    }
    Ref<ITableauVM> pclCreeTableau(EGenreTableau genre) override {
        // The real machine makes the array and the wrapper just stands in front of it. A null
        // answer is passed on as null, so that a failure to make the array is not hidden behind a
        // wrapper around nothing.
        const Ref<ITableauVM> array = vm_.pclCreeTableau(genre);
        return array ? Cree<Refusing>(array, reason_) : nullptr;
    }
    Ref<IElementVM> pclCreeObjet(const ITypeVM* type) override {
        // Colours and positions are recognised by the requested type, so they can be replaced
        // before the real machine is asked.
        const bool values = stubborn_ == Stubborn::ColoursAndPositions;
        if (values && type == TypesEtrangers().couleur) return Cree<StubbornColour>();
        if (values && type == TypesEtrangers().geoPosition) return Cree<StubbornPosition>();
        // Corners and lines are recognised by the interface that the object has, so one has to be
        // made before it can be told whether it is to be replaced.
        Ref<IElementVM> made = vm_.pclCreeObjet(type);
        // The order of the conditions matters: the count goes up just for corners, and just when
        // the fourth is to refuse. The first three are given out as made, the fourth is replaced
        // and later ones are ordinary again. The count does not start over, so a machine is meant
        // for one frame.
        if (stubborn_ == Stubborn::FourthCorner && piModeleDe<ICoinVM>(made.get()) && ++corners_ == 4)
            return Cree<StubbornCorner>(type);
        // Lines have a count of their own, so the corners made in between do not shift which line
        // is the fourth.
        if (stubborn_ == Stubborn::FourthLine && piModeleDe<ITraitVM>(made.get()) && ++lines_ == 4)
            return Cree<StubbornLine>(type);
        return made;
    }
    Ref<IElementVM> pclCreeObjetEtranger(const char16_t* descripteur, CXError* erreur) override {
        return vm_.pclCreeObjetEtranger(descripteur, erreur);
    }
    void vSignaleModification(void* contexte) override { vm_.vSignaleModification(contexte); }
    bool vbLitImage(const STDemandeFichier& demande) override { return vm_.vbLitImage(demande); }
    // When assignments are refused, the left side ends the expression at once: the real machine is
    // not called, the destination keeps its value and the error stays empty.
    bool AffecteValeur(CValeurVM& destination, const CValeurVM& source, CXError& erreur) override {
        return stubborn_ != Stubborn::Assignments && vm_.AffecteValeur(destination, source, erreur);
    }

private:
    // Forwards its calls to the array that it wraps, so it can be filled, resized and read as
    // usual. Taking over the content of another array is the exception.
    struct Refusing final : CObjetRefCompte<ITableauVM> {
        Refusing(Ref<ITableauVM> array, bool reason) : array(std::move(array)), reason(reason) {}
        bool vbPrepareValeurs(uint16_t code, uint32_t nombre, const STAppel& appel) override {
            return array->vbPrepareValeurs(code, nombre, appel);
        }
        bool vbSetValeur(const CValeurVM& valeur, uint32_t indice, const STAppel& appel) override {
            return array->vbSetValeur(valeur, indice, appel);
        }
        Ref<IElementVM> vpiGetObjet(uint32_t indice, const STAppel& appel) override {
            return array->vpiGetObjet(indice, appel);
        }
        bool vbSetObjet(IElementVM& objet, uint32_t indice, const STAppel& appel) override {
            return array->vbSetObjet(objet, indice, appel);
        }
        bool vbPrepareObjets(const ITypeVM* type, uint32_t nombre, const STAppel& appel) override {
            return array->vbPrepareObjets(type, nombre, appel);
        }
        uint32_t vnGetNombre() const override { return array->vnGetNombre(); }
        bool vbImposeType(const ITypeVM* type, const STAppel& appel) override {
            return array->vbImposeType(type, appel);
        }
        void vRedimensionne(uint32_t nombre) override { array->vRedimensionne(nombre); }
        // Leaves the wrapped array as it is. The flag decides who explains the refusal: with it
        // the array writes ValeurInvalide into the call's error, without it the caller finds the
        // error empty.
        bool vbAffecte(ITableauVM&, const STAppel& appel) override {
            if (reason) appel.erreur.SetErreur(EErreur::ValeurInvalide);
            return false;
        }

        const Ref<ITableauVM> array;
        const bool reason;
    };

    IVMHote& vm_ = host::machine();
    const bool reason_;
    const Stubborn stubborn_;
    int corners_ = 0;
    int lines_ = 0;
};

// Covers both ways in which points reach a line from another array: the copy of a whole line, and
// an array that the language assigns to a line.
TEST(RefusedCopy, APolylineKeepsItsPointsAndSaysWhy) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // Made with the real machine, so that the source's points can be read as usual and a refusal
    // can come just from an array that the refusing machine makes.
    const auto source = lineWith(call, u"new", {7, 8, 9});
    // Each pair says whether the array explains itself and which code must come out. The array's
    // own ValeurInvalide has to be passed on untouched, and a silent refusal has to end as
    // OperationImpossible.
    for (const auto& [reason, code] :
         {std::pair{true, EErreur::ValeurInvalide}, {false, EErreur::OperationImpossible}}) {
        SCOPED_TRACE(reason);
        RefusingMachine refusing(reason);
        CXError refused;
        const STAppel refusingCall{&refusing, refused};
        // The target's own array comes from the real machine as well, so it would take the points.
        // The refusal arises from the array that the copy has made for it through the refusing
        // call.
        const auto copy = lineWith(call, u"old", {1, 2});
        EXPECT_FALSE(copy->vpiElement()->bCopie(*source->vpiElement(), refusingCall));
        EXPECT_EQ(shown(*copy), u"old|1|2");
        EXPECT_EQ(refused.eGetCode(), code);
        // A clone is a copy onto a new line, so the same refusal must give null and not a line
        // that lacks its points.
        EXPECT_FALSE(source->vpiClone(refusingCall));

        // Given another array by the language, the points are copied into their own array, which refuses.
        CXError refusedAgain;
        // Made without points, so that no array has been asked for yet and the next line has it
        // made by the refusing machine.
        const auto held = lineWith(call, u"held", {});
        ASSERT_TRUE(held->piGetPoints({&refusing, refusedAgain}));
        // The assignment answers nothing that the test reads, so the refusal is judged by the
        // line, which must still be without points, and by the code in the error.
        held->SetPoints(*source->piGetPoints(call), {&refusing, refusedAgain});
        EXPECT_EQ(shown(*held), u"held");
        EXPECT_EQ(refusedAgain.eGetCode(), code);
    }
}

/// A colour as text: its red byte, and its opacity, both small numbers in these tests.
std::u16string shown(STCouleurTranslucide colour) {
    // The lowest byte of the colour is taken as its red, and the opacity is cut to its last digit.
    // The colour {7, 7} reads 7/7, while an opacity of 255 would read 5, so the tests keep to
    // small numbers.
    return std::u16string{static_cast<char16_t>(u'0' + (colour.couleur & 0xFF)), u'/',
                          static_cast<char16_t>(u'0' + colour.opacite % 10)};
}

std::u16string shown(STCoordonnees at) {
    return std::u16string(1, static_cast<char16_t>(u'0' + at.latitude));
}

// Each case lets some parts accept the new content before another refuses, and then demands that
// the whole target looks as it did. What has to work is the undoing of the parts that were already
// copied, not just the refusal.
TEST(RefusedCopy, AnOverlayOrMarkerKeepsEveryPartWhenTheLanguageRefusesOne) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // Used in the cases to make the one part that is to refuse, while the parts around it come
    // from the real machine and accept the copy.
    RefusingMachine stubborn(false, Stubborn::ColoursAndPositions);
    struct Case {
        const char* what;
        /// Makes the target, whose parts that `stubborn` makes refuse to be copied, and the source, and copies the
        /// source onto the target; gives what the target shows before and after, and whether the copy said it went
        /// through, which a refused one never does.
        std::function<void(std::u16string& before, std::u16string& after, bool& copied)> run;
    };
    // Shows what lines and circles have in common: the identifier and the two colours.
    const auto vector = [&](CFormeVectorielleCarte& shape) {
        return std::u16string(shape.vsGetIdentifiant().Vue()) + u"|" + shown(shape.vGetCouleurTrait()) + u"|" +
               shown(shape.vGetCouleurFond());
    };
    // The copy runs with the real machine, so a refusal can come just from a part that the target
    // already holds. Cases whose part is made during the copy do not use this and pass a refusing
    // machine in the call instead.
    const auto copyOnto = [&](auto& target, auto& source, std::u16string& before, std::u16string& after, bool& copied,
                              const std::function<std::u16string()>& show) {
        before = show();
        copied = target.vpiElement()->bCopie(*source.vpiElement(), call);
        after = show();
    };
    const Case cases[] = {
        {"a polyline whose fill refuses, once its line has taken the new colour",
         [&](auto& before, auto& after, bool& copied) {
             const auto target = lineWith(call, u"old", {1, 2});
             target->vSetCouleurTrait(&host::machine(), {1, 1});
             // The fill is made by the stubborn machine and the line's colour by the real one. The
             // line's colour can thus have become 7/7 by the time the fill refuses, and must
             // return to 1/1.
             target->vSetCouleurFond(&stubborn, {2, 2});
             const auto source = lineWith(call, u"new", {7});
             source->vSetCouleurTrait(&host::machine(), {7, 7});
             source->vSetCouleurFond(&host::machine(), {8, 8});
             copyOnto(*target, *source, before, after, copied, [&] { return vector(*target) + shown(*target); });
         }},
        {"a polyline whose fill is made for the copy, and refuses",
         [&](auto& before, auto& after, bool& copied) {
             // The target has no fill object, while the source has one, so the copy has to ask its
             // machine for one. With the stubborn machine in the call, the new object refuses.
             const auto target = lineWith(call, u"old", {1});
             const auto source = lineWith(call, u"new", {7});
             source->vSetCouleurFond(&host::machine(), {8, 8});
             before = vector(*target);
             copied = target->vpiElement()->bCopie(*source->vpiElement(), {&stubborn, error});
             after = vector(*target);
         }},
        {"a circle whose centre refuses, once its colours have been copied",
         [&](auto& before, auto& after, bool& copied) {
             const auto target = Cree<CCercleCarte>();
             target->identifiant = u"old";
             target->vSetCouleurTrait(&host::machine(), {1, 1});
             target->vSetCouleurFond(&host::machine(), {2, 2});
             // Setting the latitude makes the circle ask for its centre, so passing the stubborn
             // machine here is what plants the part that refuses.
             target->vSetLatitude(&stubborn, 3);
             // The radius is a plain number that can refuse nothing, but it must not change
             // either. Before and after, the circle has to read old|1/1|2/2|3|4.
             target->rayon = 4;
             const auto source = Cree<CCercleCarte>();
             source->vSetCouleurTrait(&host::machine(), {7, 7});
             source->vSetLatitude(&host::machine(), 9);
             source->rayon = 5;
             copyOnto(*target, *source, before, after, copied, [&] {
                 return vector(*target) + u"|" + shown(target->vGetCentre()) + u"|" +
                        static_cast<char16_t>(u'0' + target->vdGetRayon());
             });
         }},
        {"an image overlay whose position refuses",
         [&](auto& before, auto& after, bool& copied) {
             const auto target = imageWith(u"old", 1);
             // The overlay's position is made by the stubborn machine, so the text, size and
             // picture of the source must not stay behind when it refuses.
             target->vSetLatitude(&stubborn, 3);
             const auto source = imageWith(u"new", 2);
             source->vSetLatitude(&host::machine(), 9);
             copyOnto(*target, *source, before, after, copied,
                      [&] { return shown(*target) + u"|" + shown(target->vGetCoordonnees()); });
         }},
        {"a marker whose position refuses",
         [&](auto& before, auto& after, bool& copied) {
             const auto target = Cree<CMarqueurCarte>();
             target->vSetTexteB(u"old");
             // Asking the marker for its position with the stubborn machine makes that position
             // the one that refuses.
             target->vpiGetPosition(&stubborn)->vSetLatitude(3);
             const auto source = Cree<CMarqueurCarte>();
             source->vSetTexteB(u"new");
             source->vpiGetPosition(&host::machine())->vSetLatitude(9);
             copyOnto(*target, *source, before, after, copied, [&] {
                 return std::u16string(target->vsGetTexteB().Vue()) + u"|" + shown(target->vGetCoordonnees());
             });
             // A clone has to make its own position through the machine it is given, so the
             // stubborn one leads to a refusal there too, and null is the answer expected.
             EXPECT_FALSE(source->vpiClone({&stubborn, error})) << "a clone that could not take the position";
         }},
        {"a marker whose position is made for the copy, and refuses",
         [&](auto& before, auto& after, bool& copied) {
             // This marker has not been asked for a position. If the refused copy left a new one
             // behind, the text would change from old to old|held.
             const auto target = Cree<CMarqueurCarte>();
             target->vSetTexteB(u"old");
             const auto source = Cree<CMarqueurCarte>();
             source->vSetTexteB(u"new");
             source->vpiGetPosition(&host::machine())->vSetLatitude(9);
             // Without a machine, the marker makes no position: it answers the one that it holds, if any.
             const auto show = [&] {
                 return std::u16string(target->vsGetTexteB().Vue()) +
                        (target->vpiGetPosition(nullptr) ? u"|held" : u"");
             };
             before = show();
             copied = target->vpiElement()->bCopie(*source->vpiElement(), {&stubborn, error});
             after = show();
         }},
        {"a marker whose free value is refused, once its position has been copied",
         [&](auto& before, auto& after, bool& copied) {
             // This machine makes ordinary positions but refuses to assign values, which moves the
             // refusal to a point after the position has taken latitude 9. The latitude must then
             // go back to 3.
             RefusingMachine refusing(false, Stubborn::Assignments);
             const auto target = Cree<CMarqueurCarte>();
             target->vSetTexteB(u"old");
             target->vpiGetPosition(&host::machine())->vSetLatitude(3);
             const auto source = Cree<CMarqueurCarte>();
             source->vSetTexteB(u"new");
             source->vpiGetPosition(&host::machine())->vSetLatitude(9);
             const auto show = [&] {
                 return std::u16string(target->vsGetTexteB().Vue()) + u"|" + shown(target->vGetCoordonnees());
             };
             before = show();
             copied = target->vpiElement()->bCopie(*source->vpiElement(), {&refusing, error});
             after = show();
         }},
        {"a marker's picture whose second colour refuses, once the first has been copied",
         [&](auto& before, auto& after, bool& copied) {
             const auto target = Cree<CMarqueurImageVM>();
             target->vSetTexte(u"old");
             target->vSetCouleur1(&host::machine(), {1, 1});
             // The second colour refuses while the first, made by the real machine, accepts. After
             // the refusal the first must read 1/1 again, and not 7/7.
             target->vSetCouleur2(&stubborn, {2, 2});
             const auto source = Cree<CMarqueurImageVM>();
             source->vSetTexte(u"new");
             source->vSetCouleur1(&host::machine(), {7, 7});
             source->vSetCouleur2(&host::machine(), {8, 8});
             copyOnto(*target, *source, before, after, copied, [&] {
                 return std::u16string(target->vsGetTexte().Vue()) + u"|" + shown(target->vGetCouleur1()) + u"|" +
                        shown(target->vGetCouleur2());
             });
         }},
    };
    for (const auto& [what, run] : cases) {
        SCOPED_TRACE(what);
        // The call used by the cases refers to this one error, so a code left by an earlier case
        // would satisfy the check on the reason.
        error = CXError();
        std::u16string before, after;
        // Starts as true, the wrong answer, so that a case passes just when it has stored the
        // refusal.
        bool copied = true;
        run(before, after, copied);
        EXPECT_EQ(after, before);
        // The parts in these cases refuse without a reason, so the code must have been supplied by
        // whatever was copying them.
        EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible) << "the language is not told";
        EXPECT_FALSE(copied);
    }
}

TEST(ShortageInACopy, AVectorOverlayKeepsItsColoursOrTakesTheSourcesWhole) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    CXError error;
    const STAppel call{&host::machine(), error};
    // One number serves for both colours and the latitude, so a half-made copy is easy to see: 7/7
    // beside 1/1 means that one colour was copied without the other.
    const auto circle = [&](std::u16string_view name, uint8_t n) {
        auto made = Cree<CCercleCarte>();
        made->identifiant = name;
        made->vSetCouleurTrait(&host::machine(), {n, n});
        made->vSetCouleurFond(&host::machine(), {n, n});
        made->vSetLatitude(&host::machine(), n);
        return made;
    };
    // A value that could not be resolved keeps its reason, whose copy takes memory.
    const auto source = circle(u"new", 7);
    source->valeur.valeur = CValeurVM::Texte(u"a value");
    source->valeur.erreur.SetErreur(EErreur::OperationImpossible);
    Ref<CCercleCarte> copy;
    expectOldOrNewAfterEachFailure(
        [&] { copy = circle(u"old", 1); }, [&] { copy->vpiElement()->bCopie(*source->vpiElement(), call); },
        [&] {
            // The old circle's value was never set and reads as an empty text, which is why its
            // expected result ends with a bar. A value that is not a text at all would read as a
            // question mark.
            return std::u16string(copy->vsGetIdentifiant().Vue()) + u"|" + shown(copy->vGetCouleurTrait()) + u"|" +
                   shown(copy->vGetCouleurFond()) + u"|" + shown(copy->vGetCentre()) + u"|" +
                   std::u16string(copy->valeur.valeur.VueTexte().value_or(u"?")) +
                   (copy->valeur.erreur.bEnErreur() ? u"|unresolved" : u"");
        },
        u"old|1/1|1/1|1|", u"new|7/7|7/7|7|a value|unresolved");
}

TEST(RefusedCopy, AFrameWhoseLastCornerRefusesPutsBackEveryPartThatWasCopied) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    RefusingMachine stubborn(false, Stubborn::FourthCorner);
    // The refusing machine is given to the frame itself, which has its parts made by it. The
    // machine in the call below is the real one and plays no part in the refusal.
    const auto target = Cree<CCadreVM>(&stubborn);
    const auto source = Cree<CCadreVM>(&host::machine());
    // Makes sure that the frame has its corner at index 3, the last of the four, before anything
    // is copied.
    ASSERT_TRUE(target->vpiGetCoin(3));
    // The two frames differ in each value that is set, 1 against 5, so whichever part kept the
    // source's content after the refusal shows up in the comparison.
    for (const auto& [frame, n] : {std::pair{target, 1}, {source, 5}}) {
        frame->vSetCouleur(n);
        frame->vSetEpaisseur(n);
        frame->vSetStyle(n);
        frame->vSetLargeurCoins(n);
        frame->vSetHauteurCoins(n);
        frame->vSetMasque(n);
    }
    // The values are taken as one snapshot, so the comparison afterwards covers the lines, the
    // corners and the mask together.
    const STValeursCadre before = target->vGetValeurs();
    CXError error;
    EXPECT_FALSE(target->vpiElement()->bCopie(*source->vpiElement(), {&host::machine(), error}));
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    EXPECT_EQ(target->vGetValeurs(), before) << "lines and corners copied before the refusal stayed copied";

    // A frame whose parts take the copy takes the whole of the source, the mask that no part holds too.
    const auto willing = Cree<CCadreVM>(&host::machine());
    ASSERT_TRUE(willing->vpiGetCoin(3));
    // The same source goes through when no part refuses, which shows that the failure above came
    // from the corner and not from the source.
    EXPECT_TRUE(willing->vpiElement()->bCopie(*source->vpiElement(), {&host::machine(), error}));
    EXPECT_EQ(willing->vGetValeurs(), source->vGetValeurs());
}

/// A line whose source has none loses its colour object, and a line takes no object back: a refusal elsewhere, or by
/// the last of two such lines, must leave each line with the very object that the language holds.
TEST(RefusedCopy, AFrameWhosePartRefusesKeepsTheColourObjectsOfItsLines) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    const auto source = Cree<CCadreVM>(&host::machine());
    source->vSetEpaisseur(5);
    // The top and right lines of the source have no colour object, so copying them means taking
    // the objects away from the target's lines.
    for (const ECoteCadre side : {ECoteCadre::Haut, ECoteCadre::Droite}) source->vpiGetTrait(side)->vEffaceCouleur();
    const std::pair<const char*, Stubborn> refusals[] = {
        {"the last corner", Stubborn::FourthCorner},
        {"the right line, which loses its colour after the top one", Stubborn::FourthLine},
    };
    for (const auto& [what, refusing] : refusals) {
        // A new machine for each refusal, because its counts of corners and lines run on and the
        // fourth must belong to this frame.
        RefusingMachine stubborn(false, refusing);
        const auto target = Cree<CCadreVM>(&stubborn);
        target->vSetCouleur(3);
        // Held as the language holds them, so that a new object cannot take the place of a freed one.
        const std::array held{Ref(target->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur()),
                              Ref(target->vpiGetTrait(ECoteCadre::Droite)->vpiGetCouleur())};
        // Both lines must have a colour object at the start, or the comparisons below could pass
        // by finding null equal to null.
        ASSERT_TRUE(held[0] && held[1]) << what;
        CXError error;
        EXPECT_FALSE(target->vpiElement()->bCopie(*source->vpiElement(), {&host::machine(), error})) << what;
        // Compares the objects and not their colours. An equal colour in a new object would leave
        // the language holding one that no longer belongs to the line.
        EXPECT_EQ(target->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur(), held[0]) << what;
        EXPECT_EQ(target->vpiGetTrait(ECoteCadre::Droite)->vpiGetCouleur(), held[1]) << what;
        // The values must be back too: the colour is still 3, and the thickness is the 0 of a new
        // frame and not the source's 5.
        EXPECT_EQ(target->vGetValeurs().couleur, 3u) << what;
        EXPECT_EQ(target->vGetValeurs().epaisseur, 0) << what;
    }

    // Once every other part has taken the copy, the lines do lose their colours, with a machine to make stand-ins or
    // without one.
    for (IVMHote* const machine : {static_cast<IVMHote*>(&host::machine()), static_cast<IVMHote*>(nullptr)}) {
        const auto willing = Cree<CCadreVM>(&host::machine());
        willing->vSetCouleur(3);
        const auto listener = Cree<ShortOfMemory>();
        // The listener on the top line is set to fail when it hears of a change. The copy must
        // still succeed and go on, so that the right line loses its colour as well.
        willing->vpiGetTrait(ECoteCadre::Haut)->vAjouteEcouteur(listener);
        listener->armed = true;
        CXError error;
        EXPECT_TRUE(willing->vpiElement()->bCopie(*source->vpiElement(), {machine, error}));
        EXPECT_FALSE(willing->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur());
        EXPECT_FALSE(willing->vpiGetTrait(ECoteCadre::Droite)->vpiGetCouleur());
        // The left line of the source kept its colour, so the target's must keep one too. This
        // shows that the colours are dropped line by line.
        EXPECT_TRUE(willing->vpiGetTrait(ECoteCadre::Gauche)->vpiGetCouleur());
        EXPECT_EQ(willing->vGetValeurs(), source->vGetValeurs());
    }
}

TEST(ShortageInACopy, AListenedFrameTakesTheCopyOrKeepsItsOwn) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    const auto source = Cree<CCadreVM>(&host::machine());
    source->vSetEpaisseur(5);
    Ref<CCadreVM> frame;
    // A listener that takes memory to hear the change, as one that records it does: running short of it as the copy
    // ends must not end the process.
    std::vector<double> heard;
    // The callback appends to a vector, so hearing the change may itself need memory, and that
    // need arises when the frame tells its listeners of the copy.
    CVeilleValeur<ICadreVM> watch{[&](ICadreVM& heardFrame) { heard.push_back(heardFrame.vGetValeurs().epaisseur); }};
    CXError error;
    checkAfterEachFailure(
        [&] {
            // Swapping with a new vector gives up the storage, which clear() would keep. Each run
            // thus starts without capacity, and the first value heard has to allocate.
            std::vector<double>().swap(heard);
            frame = Cree<CCadreVM>(&host::machine());
            // The frame has just been replaced, so the watch is attached to the new one. Left on
            // the old frame, it would hear nothing of the copy.
            watch.Ecoute(*frame);
        },
        [&] {
            frame->vpiElement()->bCopie(*source->vpiElement(), {&host::machine(), error});
        },
        [&] {
            const double width = frame->vGetValeurs().epaisseur;
            // A new frame has thickness 0 and the source 5, so one of these must be read. Whether
            // the listener managed to record the change is left open.
            EXPECT_TRUE(width == 0 || width == 5) << width;
        });
}

TEST(RefusedCopy, ParagraphBordersStayAsTheyWereAndSaySoWhenTheFrameRefuses) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    RefusingMachine stubborn(false, Stubborn::FourthCorner);
    const Document doc("<p>{x}</p>");
    // The borders belong to the document's paragraph but get their frame from the stubborn
    // machine, so the refusal starts in the frame and has to be carried up to the borders.
    const auto borders =
        Cree<CBordureDocVM>(&stubborn, Cree<CMiseEnPageDoc>(CCibleFormat(doc.get(), &doc.nth<CElementW_p>())));
    borders->Relit();
    const auto source = Cree<CCadreVM>(&host::machine());
    source->vSetStyle(2);
    source->vSetEpaisseur(1.5);
    // The document as text is the measure here: a border that was written before the refusal would
    // show in it.
    const std::string before = doc.shown();
    CXError error;
    EXPECT_FALSE(borders->Remplace(*source, {&host::machine(), error}));
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    EXPECT_EQ(doc.shown(), before);
    // A refused replacement must not leave a step in the history either, as undoing it would
    // change nothing.
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
}

/// The background that a paragraph's layout hands out, after the first request ran out of memory, is one whose changes
/// reach the paragraph.
TEST(ShortageInABackground, AParagraphsLayoutHearsTheBackgroundThatItHandsOut) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    // Held by pointer, so that the setup can replace the whole document for each run.
    std::unique_ptr<Document> doc;
    Ref<CDocMiseEnPageVM> layout;
    CXError error;
    const STAppel call{&host::machine(), error};
    checkAfterEachFailure(
        [&] {
            // The layout points into the document, so it is let go before that document is
            // destroyed by the next line.
            layout = nullptr;
            doc = std::make_unique<Document>("<p>{x}</p>");
            layout = pclCreeDocMiseEnPageVM(CCibleFormat(doc->get(), &doc->nth<CElementW_p>()));
        },
        [&] { layout->piGetFond(call); },
        [&] {
            // The second request has memory to spare and may get an object that the first one
            // left. Whichever it is, changes to it must reach the paragraph.
            const Ref<IFondVM> background = layout->piGetFond(call);
            ASSERT_TRUE(background);
            background->vSetGenre(EGenreFond::Uni);
            // The lowest byte is the red one, so 0x0000FF is pure red and appears in the document
            // as FF0000.
            background->vSetCouleur(0x0000FF, 255);
            EXPECT_THAT(doc->shown(), testing::HasSubstr(R"(<shd val="solid" color="FF0000")"))
                << "a change that the layout did not hear";
        });
}

/// The same for a text box, whose background the language may ask for again after the first request failed.
TEST(ShortageInABackground, ATextBoxHearsTheBackgroundThatItHandsOut) {
    ASSERT_TRUE(bChercheTypesEtrangers(host::machine().types, nullptr));
    // One inline drawing that holds a text box with an empty paragraph: enough for the box to be
    // attached to a drawing of a real document.
    const std::string body =
        R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id="1" name="Box"/><a:graphic>)"
        R"(<a:graphicData uri="u"><wps:wsp><wps:spPr><a:prstGeom prst="rect"/></wps:spPr><wps:txbx><w:txbxContent>)"
        R"(<w:p/></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    std::unique_ptr<Document> doc;
    Ref<CDocElementZoneDeTexteVM> box;
    CXError error;
    checkAfterEachFailure(
        [&] {
            // As with the layout above, the box is released before the document that it is
            // attached to is replaced.
            box = nullptr;
            doc = std::make_unique<Document>(Docx(body).bytes());
            box = Cree<CDocElementZoneDeTexteVM>();
            box->Attache(doc->get(), *doc->nth<CElementW_drawing>().objet);
        },
        [&] { box->piGetFond(&host::machine(), error); },
        [&] {
            // The call gives a general element, which is then asked for its background interface.
            // The new reference is made in the same expression, because the one returned by the
            // call lasts no longer than that.
            const Ref<IFondVM> background = piModeleDe<IFondVM>(box->piGetFond(&host::machine(), error).get());
            ASSERT_TRUE(background);
            background->vSetCouleur(0x563412, 255);
            // The step in the document's history is the proof that the box wrote the change: one
            // for the colour that was set, none if the background had been handed out without
            // being listened to.
            EXPECT_EQ(doc->history().nGetNbAnnulations(), 1u) << "a change that the text box did not hear";
        });
}

}  // namespace
}  // namespace zo::test
