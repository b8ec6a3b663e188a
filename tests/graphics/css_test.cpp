// tests/graphics/css_test.cpp: the CSS of visual styles.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

#include "abi/host_html.h"
#include "graphics/css/css_writer.h"
#include "graphics/css/value_text.h"
#include "graphics/styles/named_style.h"
#include "module/components.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using enum EUniteCSS;
using Style = CStyleVisuel;

// Runs a style through CEcrivainCSS and returns its declarations in UTF-8, so the tests can
// compare them with plain string literals. The text starts empty, so it holds only what this one
// style wrote. Without a context the writer gets null. Its colour arguments keep their defaults
// here; the test of those arguments calls Ecrit itself.
std::string cssOf(const Style& style, const STContexteCSS* context = nullptr) {
    std::u16string css;
    CEcrivainCSS(style).Ecrit(context, css);
    return sVersUTF8(css);
}

// Builds the expected text for a property written once per browser prefix, with the bare form last
// so that it wins in a browser that knows both. Nothing is put between the copies, so the argument
// must bring its own semicolon: "a:b;" gives "-ms-a:b;-moz-a:b;-webkit-a:b;-o-a:b;a:b;".
std::string prefixed(const std::string& declaration) {
    return "-ms-" + declaration + "-moz-" + declaration + "-webkit-" + declaration + "-o-" + declaration + declaration;
}

// Each case fills a style and states the whole text expected, so a stray declaration fails as
// surely as a missing one. The order of the text is the writer's, not that of the assignments: a
// case that sets a border before the decoration still expects text-decoration first.
TEST(Css, Declarations) {
    // Red sits in the lowest byte of a colour number and blue in the third, so 0x0000FF is written
    // #FF0000 and 0xFF0000 is written #0000FF.
    const CValeurReferencee black(0), red(0x0000FF), blue(0xFF0000);
    const std::pair<std::function<void(Style&)>, std::string> cases[] = {
        {[](Style&) {}, ""},
        {[](Style& s) { s.SetNomPolice(u"Arial, 'Times New Roman',serif"); },
         "font-family:Arial, 'Times New Roman', serif;"},
        {[](Style& s) { s.SetNomPolice(uR"('A, B' ,'C\'s', D')"); }, R"(font-family:'A, B', 'C\27 s', D;)"},
        // A quote that more of the name follows is the name's own; one that nothing closes ends at the next comma.
        {[](Style& s) { s.SetNomPolice(u"'Bob's Font' , serif"); }, R"(font-family:'Bob\27 s Font', serif;)"},
        {[](Style& s) { s.SetNomPolice(u"'Bob's, Arial"); }, R"(font-family:'Bob\27 s', Arial;)"},
        {[](Style& s) { s.SetNomPolice(kTexteHerite); }, "font-family:inherit;"},
        {[](Style& s) { s.SetNomPolice(sFamilleUniqueCSS(u"inherit")); }, "font-family:'inherit';"},
        {[](Style& s) { s.SetNomPolice(sFamilleUniqueCSS(u"'Quoted'")); }, R"(font-family:'\27 Quoted\27 ';)"},
        {[](Style& s) { s.taillePolice.unite = PlusGrand, s.graisse = EGraisseCSS::Cent; },
         "font-size:larger;font-weight:100;"},
        {[](Style& s) {
             // The second argument is an opacity in percent: 5 becomes 0.05, and the colour takes
             // the rgba() form because #RRGGBB has no room for it.
             s.couleurTexte = CValeurReferencee(0xFF, 5), s.espacementLettres = {-0.5, Pixel};
         },
         "color:rgba(255,0,0, 0.05);letter-spacing:-0.5px;"},
        {[](Style& s) {
             // Lengths are rounded to six decimals. 1.9999996 is 0.0000004 short of 2 and becomes
             // 2, while 0.1234567 becomes 0.123457.
             s.hauteurLigne = {1.9999996, Multiple}, s.retrait = {0.1234567, Em};
         },
         "line-height:2;text-indent:0.123457em;"},
        {[](Style& s) {
             // Decorations are flags that can be combined. Each one writes its word and a blank,
             // which is why a blank stands before the semicolon.
             s.decoration = EDecorationCSS::Souligne | EDecorationCSS::Barre, s.casse = kHerite<ECasseCSS>;
         },
         "text-decoration:underline line-through ;text-transform:inherit;"},
        {[](Style& s) { s.imageFond = u"a b.png", s.positionFondY.unite = Centre; },
         "background-image:url(\"a b.png\");background-position:left center ;"},
        {[](Style& s) { s.imageFond = kTexteSurcharge; }, "background-image:none;"},
        {[](Style& s) {
             // The mark Surcharge asks for the property's normal value, so a declaration is
             // written even though the style holds no value of its own.
             s.contour.decalage = {0, Surcharge};
         },
         "outline-offset:0;"},
        {[](Style& s) {
             // With the mark Surcharge the number beside it is ignored: the 3 is not written, and
             // the indent goes back to 0.
             s.retrait = {3, Surcharge};
         },
         "text-indent:0;"},
        {[&](Style& s) {
             s.genreFond = EGenreFondCSS::Degrade;
             // A stop with an empty position is written at a bare 0, without a unit. The empty
             // angle plays no part, since the direction is named.
             s.degrade = {EDirectionDegrade::Droite, {}, {{red, {}}, {blue, {100, Pourcent}}}};
         },
         "background-image:linear-gradient(to right , #FF0000 0, #0000FF 100%);"},
        {[&](Style& s) {
             s.genreFond = EGenreFondCSS::Degrade;
             // An angle of 180.5 is left out of the text, and the stops follow directly; the 90 of
             // the next case is written.
             s.degrade = {EDirectionDegrade::SelonAngle, {180.5}, {{red, {}}, {blue, {100, Pourcent}}}};
         },
         "background-image:linear-gradient( #FF0000 0, #0000FF 100%);"},
        {[&](Style& s) {
             s.genreFond = EGenreFondCSS::Degrade;
             // The angle is written with two decimals, so 90 becomes 90.00deg.
             s.degrade = {EDirectionDegrade::SelonAngle, {90}, {{red, {}}}};
         },
         "background-image:linear-gradient(90.00deg , #FF0000 0);"},
        {[](Style& s) { s.opacite = EOpaciteCSS{5}; }, "opacity:0.05;zoom:1;filter:alpha(opacity=5);"},
        {[](Style& s) { s.couleurFond = CValeurReferencee(0xFF, 0), s.opacite = EOpaciteCSS{0}; },
         "background-color:rgba(255,0,0, 0.0);opacity:0.0;zoom:1;filter:alpha(opacity=0);"},
        {[](Style& s) {
             // A width marked Surcharge becomes "auto", which lets the height stand as the second
             // value. Fractions keep all six decimals here, so 2.5 is 2.500000, unlike the
             // 0.123457em of the indent above.
             s.largeurFond = {{0, Surcharge}}, s.hauteurFond = {{2.5, Em}};
         },
         "background-size:auto 2.500000em;"},
        {[](Style& s) {
             // One inherited side suppresses the whole declaration, the height of 2em included,
             // because CSS accepts "inherit" only as the entire value of a property.
             s.largeurFond = {{0, Heritee}}, s.hauteurFond = {{2, Em}};
         },
         ""},
        {[&](Style& s) {
             // Setting one side first gives the three others a width of 0. The side itself fits
             // the short form because its colour, width and style are all known.
             s.bordures[Style::Haut] = {black, {1, Pixel}, EStyleTraitCSS::Plein};
         },
         "border-right-width:0;border-bottom-width:0;border-left-width:0;border-top:1px solid #000000;"},
        {[](Style& s) {
             // Without a colour the side is split into style and width. The short form would also
             // reset the colour, which this style leaves open.
             s.bordures[Style::Haut] = {{}, {1, Pixel}, EStyleTraitCSS::Plein};
         },
         "border-right-width:0;border-bottom-width:0;border-left-width:0;border-top-style:solid;border-top-width:1px;"},
        {[](Style& s) {
             // The offset has a number but no unit, which counts as not set, so no outline-offset
             // is expected. A border side without a colour is split in the same way as this
             // outline.
             s.contour = {{.largeur = {1.5, Em}, .style = EStyleTraitCSS::Fenetre}, {3}};
         },
         "outline-style:windowinset;outline-width:1.500000em;"},
        {[](Style& s) {
             // Eight equal radii shrink to a single border-radius. A background width without a
             // height gets "auto" as its second value.
             s.coins.rayons.fill({4, Pixel}), s.largeurFond = {{50, Pourcent}};
         },
         "border-radius:4px;background-size:50% auto;"},
        // A side whose whole part is 0 is "auto".
        {[](Style& s) {
             s.largeurFond = {{0.6, Pixel}}, s.hauteurFond = {{-0.9, Em}};
         },
         "background-size:auto auto;"},
        {[](Style& s) {
             // The radii go in pairs, two for each corner, beginning with the top left. A
             // Surcharge in either half makes the whole corner "initial", so the 1px beside it is
             // lost. The last two pairs are not set and write nothing.
             s.coins.rayons = {{{1, Pixel}, {0, Surcharge}, {2, Pixel}, {3, Pixel}}};
         },
         "border-top-left-radius:initial;border-top-right-radius:2px 3px;"},
        {[](Style& s) {
             // Index 4 is the first radius of the bottom left corner and index 7 the second of the
             // bottom right one. The missing partner of each is written as 0, since one value
             // alone would apply to both directions. The bottom left comes before the bottom
             // right, unlike in the short form of CSS, which goes clockwise.
             s.coins.rayons[4] = {5, Pixel}, s.coins.rayons[7] = {6, Em};
         },
         "border-bottom-left-radius:5px 0;border-bottom-right-radius:0 6em;"},
        {[](Style& s) {
             // A side whose style is Surcharge is written as "none" and does not bring the zero
             // widths of the other sides. Aucune is a value of its own, distinct from a decoration
             // that was not set, which writes nothing.
             s.bordures[Style::Haut].style = EStyleTraitCSS::Surcharge, s.decoration = EDecorationCSS::Aucune;
         },
         "text-decoration:none ;border-top:none;"},
        {[](Style& s) { s.ombresBoite.elements.resize(2), s.ombresTexte.bAucun = true; },
         "box-shadow:5px 5px 5px 0 #808080,5px 5px 5px 0 #808080;text-shadow:none;"},
        {[](Style& s) {
             // The default scale changes nothing and is left out without leaving a gap. The other
             // items keep their order, which matters because CSS transforms do not commute. A turn
             // about z alone is written as plain rotate().
             s.transformations.elements = {CTranslationCSS{{10, Pixel}}, CEchelleCSS{}, CRotationCSS{.z = {45}}};
         },
         prefixed("transform:translateX(10px) rotate(45.00deg);")},
        {[](Style& s) {
             // The transition is left at its defaults and the animation gives just three fields,
             // so the text also pins down the default values of the rest: all, 300ms and ease for
             // the one, a count of 1 for the other.
             s.transitions.elements.resize(1), s.animations.elements = {{u"spin", 500, ECadenceCSS::Douce}};
         },
         prefixed("transition:all 300ms ease 0ms;") + prefixed("animation:spin 500ms ease 0ms 1 normal none;")},
    };
    for (const auto& [fill, expected] : cases) {
        // A new style for each case keeps what one case sets out of the next.
        Style style;
        fill(style);
        EXPECT_EQ(cssOf(style), expected);
    }
}

TEST(Css, WholeNumbersOfAnySizeAreWrittenAsIntegers) {
    // 10000000000 and 3000000000 do not fit a signed 32-bit integer, so a conversion through int
    // would fail here. A value that rounds to zero loses its minus sign but keeps its unit: -1e-7
    // points is "0pt".
    const std::pair<CLongueurCSS, std::string> lengths[] = {
        {{1e10, Pixel}, "10000000000px"},
        {{-3e9 - 1e-7, Em}, "-3000000000em"},
        {{-1e-7, Point}, "0pt"},
        {{2.5, Pixel}, "2.500000px"},
        // Within a millionth of a whole number it is that number; a hundred thousandth is not.
        {{2.0000004, Pixel}, "2px"},
        {{1.00001, Em}, "1.000010em"},
    };
    for (const auto& [length, text] : lengths) EXPECT_EQ(sVersUTF8(FormateLongueurCSS(length)), text) << text;
    // Counts take two decimals where lengths take six: 2.5 is "2.50" here and "2.500000px" above.
    // Negative zero must not show its sign.
    const std::pair<double, std::string> counts[] = {{3e9, "3000000000"}, {-0.0, "0"}, {2.5, "2.50"}};
    for (const auto& [count, text] : counts) {
        Style style;
        style.animations.elements = {{u"spin", 1, ECadenceCSS::Lineaire, 0, count}};
        EXPECT_EQ(cssOf(style), prefixed("animation:spin 1ms linear 0ms " + text + " normal none;")) << text;
    }
}

TEST(Css, ListItemsWriteEachOfTheirFields) {
    // The delay, count, direction and fill mode differ from the defaults seen in the other tests,
    // so a field that the writer forgot would show in the text.
    const CAnimationStyle spin{u"spin",
                               1,
                               ECadenceCSS::FinDouce,
                               2,
                               CAnimationStyle::kSansFin,
                               ESensAnimation::AlterneInverse,
                               EMaintienAnimation::AvantEtApres};
    // Replaces a list by a single item. Both parameters are generic because the transformations
    // hold items of several types while the other lists hold one.
    const auto fill = [](auto& list, auto item) { list.elements = {item}; };
    const std::pair<std::function<void(Style&)>, std::string> cases[] = {
        {[&](Style& s) {
             // Each of the two angles carries its own unit, so degrees and radians can stand side
             // by side in one skew().
             fill(s.transformations, CInclinaisonCSS{{10}, {20, EUniteAngleCSS::Radian}});
         },
         prefixed("transform:skew(10.00deg,20.00rad);")},
        {[&](Style& s) {
             // An axis with a zero angle is left out, here z; each remaining axis becomes a
             // function of its own.
             fill(s.transformations, CRotationCSS{{1}, {2}, {}});
         },
         prefixed("transform:rotateX(1.00deg) rotateY(2.00deg);")},
        {[&](Style& s) {
             // The 4 has no unit and so counts as not set: no translateX is expected.
             fill(s.transformations, CTranslationCSS{{4}, {2, Pixel}, {3, Em}});
         },
         prefixed("transform:translateY(2px) translateZ(3em);")},
        {[&](Style& s) {
             // When two factors differ from 1, all three are written in scale3d, the neutral 1.00
             // included. The next case has one such factor and gets the shorter scaleY.
             fill(s.transformations, CEchelleCSS{2, 1, 0.5});
         },
         prefixed("transform:scale3d(2.00,1.00,0.50);")},
        {[&](Style& s) {
             fill(s.transformations, CEchelleCSS{1, 0.5, 1});
         },
         prefixed("transform:scaleY(0.50);")},
        {[&](Style& s) {
             COmbreBoite inset;
             // The spread is the fourth length, after the two offsets and the blur. The remaining
             // fields keep their defaults, so the text differs from a plain shadow only in 1px and
             // "inset".
             inset.etendue = {1, Pixel}, inset.interieure = 1;
             fill(s.ombresBoite, inset);
         },
         "box-shadow:5px 5px 5px 1px #808080 inset;"},
        // Only the flag 1 says inset.
        {[&](Style& s) {
             COmbreBoite other;
             other.interieure = 2;
             fill(s.ombresBoite, other);
         },
         "box-shadow:5px 5px 5px 0 #808080;"},
        {[&](Style& s) { s.transitions.bAucun = true; }, prefixed("transition: 0s;")},
        {[&](Style& s) { fill(s.animations, spin); },
         prefixed("animation:spin 1ms ease-out 2ms infinite alternate-reverse both;")},
    };
    for (const auto& [set, expected] : cases) {
        Style style;
        set(style);
        EXPECT_EQ(cssOf(style), expected);
    }
}

// Each style is stored and read back before it is written as CSS, so the odd numbers have to
// survive the stream and be dealt with by the writer.
TEST(Css, StoredNumbersThatCssCannotHoldLeaveTheDeclarationValid) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    const auto spin = [](double count) { return CAnimationStyle{u"spin", 1, ECadenceCSS::Lineaire, 0, count}; };
    const std::pair<std::function<void(Style&)>, std::string> cases[] = {
        // An unending count is "infinite", however it was stored; one below zero, or none, falls back to one.
        {[&](Style& s) { s.animations.elements = {spin(kInf)}; },
         prefixed("animation:spin 1ms linear 0ms infinite normal none;")},
        {[&](Style& s) {
             // For these counts no number is written: "normal" follows the delay directly, and CSS
             // then takes its initial count of one. Naming NaN in the text would make a browser
             // drop the whole declaration.
             s.animations.elements = {spin(kNan), spin(-3), spin(-0.5)};
         },
         prefixed("animation:spin 1ms linear 0ms normal none,spin 1ms linear 0ms normal none,"
                  "spin 1ms linear 0ms normal none;")},
        {[&](Style& s) {
             // A length that is not finite becomes a bare 0 and loses its unit, whichever of the
             // three places it stands in.
             s.ombresTexte.elements = {{{kNan, Pixel}, {-kInf, Em}, {kInf, Pixel}}};
         },
         "text-shadow:0 0 0 #808080;"},
        // A blur below zero blurs nothing; offsets and a spread below zero stand.
        {[&](Style& s) {
             // The inner braces hold the two offsets and the blur, laid out as in the text shadow
             // on the next line; the spread comes after them.
             s.ombresBoite.elements = {COmbreBoite{{{-2, Pixel}, {3, Pixel}, {-4, Pixel}}, {-1, Pixel}}};
             s.ombresTexte.elements = {{{-2, Pixel}, {3, Pixel}, {-4, Pixel}}};
         },
         "box-shadow:-2px 3px 0 -1px #808080;text-shadow:-2px 3px 0 #808080;"},
        // So is a border's width, and a corner's radius.
        {[&](Style& s) {
             // The negative width becomes 0, but the side still counts as set: it keeps the short
             // form and still brings the zero widths of the others.
             s.bordures[Style::Haut] = {CValeurReferencee(0), {-1, Pixel}, EStyleTraitCSS::Plein};
             // The radii are negative, but the second one is then made different, so the single
             // border-radius no longer applies and each corner writes its pair. The top left shows
             // both rules at once: -4 gives 0 and 2 gives 2px.
             s.coins.rayons.fill({-4, Pixel});
             s.coins.rayons[1] = {2, Pixel};
         },
         "border-right-width:0;border-bottom-width:0;border-left-width:0;border-top:0 solid #000000;"
         "border-top-left-radius:0 2px;border-top-right-radius:0 0;border-bottom-left-radius:0 0;"
         "border-bottom-right-radius:0 0;"},
        {[&](Style& s) {
             // An angle that is not finite is written as 0.00deg, whereas the plain zero on y is
             // left out.
             s.transformations.elements = {CRotationCSS{{kNan}, {}, {kInf}}};
         },
         prefixed("transform:rotateX(0.00deg) rotate(0.00deg);")},
        {[&](Style& s) {
             // Factors that are not finite count as 1 here. Only y then differs from 1, so the
             // short scaleY is chosen over scale3d.
             s.transformations.elements = {CEchelleCSS{kNan, 0.5, kInf}};
         },
         prefixed("transform:scaleY(0.50);")},
    };
    for (const auto& [set, expected] : cases) {
        Style style;
        set(style);
        CFluxMemoire stream;
        style.EcritDansFlux(stream);
        Style stored;
        // Writing leaves the stream at its end, so it has to go back to the start before the style
        // can be read.
        stream.Rembobine();
        ASSERT_TRUE(stored.bLitDepuisFlux(stream));
        EXPECT_EQ(cssOf(stored), expected);
    }
}

// An animation without a name or with a duration of 0 is dropped together with its comma, as an
// empty item would spoil the whole list. When no item is left, the property itself is not written.
TEST(Css, AnItemThatSaysNothingLeavesItsListValid) {
    Style style;
    style.animations.elements = {{u"", 1}, {u"spin", 1}, {u"spin", 0}};
    EXPECT_EQ(cssOf(style), prefixed("animation:spin 1ms linear 0ms 1 normal none;"));
    style.animations.elements = {{u"", 1}, {u"spin", 0}};
    EXPECT_EQ(cssOf(style), "");
}

TEST(Css, CodedPropertiesAreWrittenByTheirWords) {
    Style style;
    style.espaceAuto = EEspaceAutoCSS::Espaces, style.alignementVertical = EAlignementVerticalCSS::BasDuTexte;
    // The 3 beside Heritee is ignored, and the text is simply "inherit".
    style.retrait = {3, Heritee}, style.attacheFond = EAttacheFondCSS::Fixe;
    style.repetitionFond = kSurcharge<ERepetitionFondCSS>, style.curseur = ECurseurCSS::TailleNord;
    // Of the properties set here, only the appearance is repeated with the browser prefixes.
    style.coupureMots = ECoupureMotsCSS::DansLesMots, style.apparence = EApparenceCSS::ListeDeroulante;
    style.contour.decalage = {2, Pixel};
    style.decoupeFond = EBoiteFondCSS::Contenu, style.origineFond = EBoiteFondCSS::Bordure;
    EXPECT_EQ(cssOf(style),
              "text-autospace:ideograph-space;text-indent:inherit;vertical-align:text-bottom;"
              "background-attachment:fixed;background-repeat:repeat;cursor:N-resize;word-wrap:break-word;" +
                  prefixed("appearance:menulist;") +
                  "outline-offset:2px;background-clip:content-box;background-origin:border-box;");
}

// kSurcharge means set back to normal, which is not the same as unset: an unset property writes
// nothing, while these write the word that undoes an earlier rule.
TEST(Css, ACodeSetToItsNormalValueWritesTheNormalWord) {
    Style style;
    style.stylePolice = kSurcharge<EStylePoliceCSS>, style.variante = kSurcharge<EVariantePoliceCSS>;
    style.alignement = kSurcharge<EAlignementCSS>, style.espaceAuto = kSurcharge<EEspaceAutoCSS>;
    style.casse = kSurcharge<ECasseCSS>, style.alignementVertical = kSurcharge<EAlignementVerticalCSS>;
    style.attacheFond = kSurcharge<EAttacheFondCSS>, style.curseur = kSurcharge<ECurseurCSS>;
    style.coupureMots = kSurcharge<ECoupureMotsCSS>;
    EXPECT_EQ(cssOf(style),
              "font-style:normal;font-variant:normal;text-align:left;text-autospace:none;text-transform:none;"
              "vertical-align:baseline;background-attachment:scroll;cursor:auto;word-wrap:normal;");
    // Starting afresh keeps the nine declarations above out of the next check.
    style = {};
    style.variante = EVariantePoliceCSS::PetitesCapitales;
    EXPECT_EQ(cssOf(style), "font-variant:small-caps;");
}

TEST(Css, TheContextGivesTheMissingPositionAndTurnsDeclarationsOff) {
    Style style, reference, normal;
    // The style gives only the vertical position. CSS wants the horizontal one before it, so the
    // writer takes that from the context's reference, or writes "left" when there is none.
    style.positionFondY = {5, Pourcent}, style.repetitionFond = ERepetitionFondCSS::Aucune;
    style.bordures[Style::Haut] = {CValeurReferencee(0), {1, Pixel}, EStyleTraitCSS::Plein};
    reference.positionFondX = {10, Pixel};
    // The 7 must not appear in the text: the mark beside it makes the position 0.
    normal.positionFondX = {7, Surcharge};
    const std::string border = "border-top:1px solid #000000;";
    // A context with a reference also leaves out the zero widths of the other three sides. The two
    // flags of the last case, set together, remove those widths, the position and the repetition,
    // while the top border stays.
    const std::pair<STContexteCSS, std::string> cases[] = {
        {{},
         "background-position:left 5% ;background-repeat:no-repeat;"
         "border-right-width:0;border-bottom-width:0;border-left-width:0;" +
             border},
        {{.reference = &reference}, "background-position:10px 5% ;background-repeat:no-repeat;" + border},
        // The reference's mark for the normal value is written as the style's own would be.
        {{.reference = &normal}, "background-position:0 5% ;background-repeat:no-repeat;" + border},
        {{.bSansLargeurBordure = true, .bSansPositionFond = true}, border},
    };
    for (const auto& [context, expected] : cases) EXPECT_EQ(cssOf(style, &context), expected);
}

TEST(Css, OverriddenPropertiesTakeTheirNormalValueOrTheContexts) {
    Style base, style;
    base.SetNomPolice(u"Arial");
    base.taillePolice = {12, Point}, base.graisse = EGraisseCSS::Grasse, base.alignement = EAlignementCSS::Centre;
    base.couleurTexte.SetValeur(1), base.opacite = EOpaciteCSS{50}, base.cssLibre = u"top:0;";
    // The style sets nothing, so each of these properties that the base sets is marked in it as
    // going back to normal. The free CSS "top:0;" leaves no trace in the text below.
    style.RetireEgaux(base);
    EXPECT_EQ(cssOf(style),
              "font-family:initial;font-size:medium;font-weight:normal;color:black;text-align:left;"
              "opacity:1;zoom:1;filter:alpha(opacity=100);");
    // Clears the mark on the opacity, so its three declarations stay out of the checks that
    // follow.
    style.opacite = EOpaciteCSS::NonDefinie;
    // The family, size and weight now come from the parent. The colour comes from the context, not
    // from the parent's 1, and the alignment follows the reading direction: right, not the
    // parent's centre.
    const STContexteCSS context{.bDroiteAGauche = true, .couleur = 0x00FF00, .bRem = true, .parent = &base};
    EXPECT_EQ(cssOf(style, &context),
              "font-family:Arial;font-size:12pt;font-size:1rem;font-weight:bold;color:#00FF00;text-align:right;");
    const Style faceless;
    // With a context the colour is written as a number even when none was given, #000000, where
    // the first check without a context expects the word black.
    const STContexteCSS withoutFace{.parent = &faceless};
    EXPECT_EQ(cssOf(style, &withoutFace),
              "font-family:initial;font-size:medium;font-weight:normal;color:#000000;"
              "text-align:left;")
        << "a parent that sets none gives them no value";
    Style relative;
    relative.taillePolice = {1.5, Em};
    const STContexteCSS inEm{.bRem = true, .parent = &relative};
    EXPECT_EQ(cssOf(style, &inEm),
              "font-family:initial;font-size:1.5em;font-size:1.5em;font-weight:normal;color:#000000;text-align:left;")
        << "the parent's relative size stays relative in rem, rather than becoming medium";
}

TEST(Css, TheRemContextDeclaresSizesAgainInRem) {
    // One rem is taken as 16 pixels, at 96 pixels an inch. So 12 points are 16 pixels or 1rem, 18
    // pixels are 18/16 = 1.125rem, and 2.54 centimetres are one inch, 96 pixels or 6rem. The rem
    // form comes second, so a browser that does not know it keeps the first.
    const STContexteCSS context{.bRem = true};
    const struct {
        // A case fills either the size or the height and leaves the other empty; the empty one
        // must write nothing.
        CLongueurCSS size, height;
        std::string css;
    } cases[] = {
        {{12, Point}, {}, "font-size:12pt;font-size:1rem;"},
        {{1.5, Em}, {}, "font-size:1.5em;font-size:1.5em;"},
        {{0, Heritee}, {}, "font-size:inherit;font-size:inherit;"},
        {{}, {18, Pixel}, "line-height:18px;line-height:1.125rem;"},
        // At 96 pixels an inch: an ex is half an em, and a pica is 12 points.
        {{}, {3, Ex}, "line-height:3ex;line-height:1.5rem;"},
        {{}, {2.54, Centimetre}, "line-height:2.54cm;line-height:6rem;"},
        {{}, {25.4, Millimetre}, "line-height:25.4mm;line-height:6rem;"},
        {{}, {0.5, Pouce}, "line-height:0.5in;line-height:3rem;"},
        {{}, {2, Pica}, "line-height:2pc;line-height:2rem;"},
        {{15, Pourcent}, {}, "font-size:15%;font-size:15%;"},
        {{0, PlusPetit}, {}, "font-size:smaller;font-size:smaller;"},
        {{0, EUniteCSS{12}}, {}, "font-size:small;font-size:0.8125rem;"},
        {{0, PlusGrand}, {}, "font-size:larger;font-size:larger;"},
        {{0, ToutGrand}, {}, "font-size:xx-large;font-size:2rem;"},
        {{}, {1.5, Multiple}, "line-height:1.5;"},
        // Relative to the font, a height stays so.
        {{}, {2, Em}, "line-height:2em;"},
        {{}, {150, Pourcent}, "line-height:150%;"},
        {{}, {0, Heritee}, "line-height:inherit;line-height:inherit;"},
    };
    for (const auto& [size, height, css] : cases) {
        Style style;
        // The two properties treat relative values differently. A font size in em or percent is
        // written twice unchanged, while a line height in em, in percent or as a multiple is
        // written once; "inherit" is repeated for both.
        style.taillePolice = size, style.hauteurLigne = height;
        EXPECT_EQ(cssOf(style, &context), css);
    }
}

TEST(Css, FontSizeKeywordsHaveTheirSizeInRem) {
    const std::pair<EUniteCSS, double> cases[] = {
        {ToutPetit, 9.0 / 16},
        {ToutGrand, 2},
        {PlusGrand, 1},
        {PlusPetit, 0},
        {PlusUn, 18.0 / 16},
        {EUniteCSS{24}, 3},
        {MoinsUn, 13.0 / 16},
        {MoinsSix, 10.0 / 16},
        // Past the keywords, and for "inherit", the value stands as it is.
        {EUniteCSS{31}, 7},
        {Heritee, 7},
    };
    // The 7 shows which units are looked up: a keyword's result comes from the unit alone, while
    // other units hand the 7 back. Comparing doubles exactly works because sixteenths have an
    // exact binary form.
    for (const auto& [unit, rem] : cases) EXPECT_EQ(LongueurEnRem({7, unit}), rem) << nCode(unit);
}

TEST(Css, TheColourArgumentsComeBeforeTheStylesColours) {
    Style style;
    // The same transparent value is written as black for the text and as "transparent" for the
    // background.
    style.couleurTexte.SetValeur(couleur_style::kTransparente);
    style.couleurFond.SetValeur(couleur_style::kTransparente);
    // An empty argument leaves the style's own colour in place, kSansCouleur removes the
    // declaration, and "inherit" becomes its value. Any fuller text, such as "color:red;", is
    // taken as a complete declaration, name and semicolon included.
    const std::tuple<std::u16string_view, std::u16string_view, std::string> cases[] = {
        {u"", u"", "color:black;background-color:transparent;"},
        {CEcrivainCSS::kSansCouleur, CEcrivainCSS::kSansCouleur, ""},
        {kTexteHerite, kTexteHerite, "color:inherit;background-color:inherit;"},
        {u"color:red;", u"", "color:red;background-color:transparent;"},
    };
    for (const auto& [colour, background, expected] : cases) {
        std::u16string css;
        CEcrivainCSS(style).Ecrit(nullptr, css, colour, background);
        EXPECT_EQ(sVersUTF8(css), expected);
    }
}

TEST(Css, HostileNamesStayInsideTheirDeclaration) {
    // A control character or DEL would end a bare url() as a bad one.
    const std::u16string hostile = u"a');}x{\"\\\n</style>/*[\x7F";
    Style style;
    style.SetNomPolice(hostile);
    style.imageFond = hostile;
    // An escape is a backslash, the character's code in hexadecimal and a blank that ends it.
    // Without the blank, a following letter from a to f or a digit would be read as part of the
    // code. The blank does not become part of the name. Escaping "<" keeps "</style>" from ending
    // an HTML style element.
    const std::string escaped = R"(a\27 \29 \3B \7D x\7B \22 \5C \A \3C /style>/\2A \5B \7F )";
    EXPECT_EQ(cssOf(style), "font-family:'" + escaped + "';background-image:url(" + escaped + ");");
    style = {};
    style.animations.elements = {{hostile, 1}};
    // An animation's name stands without quotes, as a bare identifier, so "/" and ">" have to be
    // escaped too.
    const std::string name = R"(a\27 \29 \3B \7D x\7B \22 \5C \A \3C \2F style\3E \2F \2A \5B \7F )";
    EXPECT_EQ(cssOf(style), prefixed("animation:" + name + " 1ms linear 0ms 1 normal none;"));
}

TEST(Css, NamesOfTransitionsAndAnimationsStayOneName) {
    // A comma would start another item, a blank another field, a leading digit a number.
    const std::pair<std::u16string_view, std::string> cases[] = {
        {u"fade, spin", R"(fade\2C \20 spin)"},    {u"a\tb", R"(a\9 b)"}, {u"1a", R"(\31 a)"}, {u"-2", R"(\2D 2)"},
        {u"slide-in_2\u00E9", "slide-in_2\u00E9"},
    };
    for (const auto& [name, escaped] : cases) {
        Style style;
        // A transition lasting 0 is kept and written as "0s". The animation below needs a duration
        // of at least 1, because with 0 it would be dropped from its list.
        style.transitions.elements = {{std::u16string(name), 0}};
        style.animations.elements = {{std::u16string(name), 1}};
        EXPECT_EQ(cssOf(style), prefixed("transition:" + escaped + " 0s;") +
                                    prefixed("animation:" + escaped + " 1ms linear 0ms 1 normal none;"));
    }
}

TEST(Css, TheHostsRulesHaveSafeAndDistinctClassNames) {
    const auto component = piComposant<IUtilHTML>();
    ASSERT_TRUE(component);
    const IRenduCSS& css = component->vGetRenduCSS();
    // The blank is coded with its number, 0020, so a name that already spells out that code must
    // still get a class of its own; otherwise two styles would share one rule.
    EXPECT_NE(css.vsNomDeClasse(u"a b"), css.vsNomDeClasse(u"a_0020b"));

    const auto named = Cree<CStyleVisuelNomme>();
    // A leading digit and the brace turn into an underscore and four hexadecimal digits: "1" is
    // 0031 and "{" is 007B. The hyphen and the later 2 are allowed in a class name and stay.
    named->identite.nom = css.vsNomDeClasse(u"1a-2{").value();
    // The free CSS lacks its final semicolon, and the rule is expected to supply it before the
    // closing brace.
    named->style.graisse = EGraisseCSS::Grasse, named->style.cssLibre = u"top:0";
    EXPECT_EQ(sVersUTF8(css.vsRendRegles(std::array{named}).value()), "._0031a-2_007B{font-weight:bold;top:0;}");
}

}  // namespace
}  // namespace zo
