// tests/memory/language_copies_test.cpp: an appointment, a pivot position, or a free-standing character format,
// style or style's layout that takes a copy when memory runs out keeps what it had, or takes all of what it was given;
// and a table of contents that is reset keeps its settings or loses them all.
#include <gtest/gtest.h>

#include <string>

#include "document/objects/contents_object.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/formats/style_objects.h"
#include "module/indexed_collection.h"
#include "pivot/result/position.h"
#include "planning/events/calendar.h"
#include "planning/events/event.h"
#include "planning/events/reminder.h"
#include "planning/events/repetition.h"
#include "runtime/errors/error.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

/// An event whose every part reads `name` or `number`: its title, its start kept as a number, its calendar and its
/// reminders, of which it has `reminders`. One that repeats has a rule, which one that does not has yet to make.
Ref<CRendezVous> eventOf(std::u16string_view name, int32_t number, int reminders, bool repeats) {
    auto event = Cree<CRendezVous>();
    event->SetTitre(CXString(name));
    event->SetDebutValeur(CValeurVM::Entier(number), nullptr);
    if (repeats) event->SetRepetee(true);
    dynamic_cast<CCalendrier&>(*event->pclGetObjetCalendrier()->pGetObjet()).SetTexte1(CXString(name));
    auto& items = dynamic_cast<CCollectionObjetsVM<CRappel>&>(*event->pclRappels()).Items();
    for (int i = 0; i < reminders; ++i) items.emplace_back(Cree<CRappel>())->SetValeur1(number + i);
    return event;
}

std::string shown(CRendezVous& event) {
    std::string seen =
        sVersUTF8(event.pszGetTitre()) + "|" + sVersUTF8(event.GetDebutValeur().sEnChaine().Vue()) + "|" +
        std::to_string(event.bGetRepetee()) + "|" +
        sVersUTF8(dynamic_cast<CCalendrier&>(*event.pclGetObjetCalendrier()->pGetObjet()).pszGetTexte1());
    for (const Ref<CRappel>& reminder : dynamic_cast<CCollectionObjetsVM<CRappel>&>(*event.pclRappels()).Items())
        seen += "|" + std::to_string(reminder->nGetValeur1());
    return seen;
}

TEST(ShortageInACopy, AnAppointmentKeepsWhatItHadOrTakesAllOfItsSource) {
    const auto source = eventOf(u"new", 7, 3, true);
    ASSERT_EQ(shown(*source), "new|7|1|new|7|8|9");
    Ref<CRendezVous> copy;
    CXError error;
    expectOldOrNewAfterEachFailure([&] { copy = eventOf(u"old", 2, 2, false); },
                                   [&] {
                                       copy->vCopieDepuis(*source, {nullptr, error});
                                   },
                                   [&] { return shown(*copy); }, "old|2|0|old|2|3", shown(*source));
}

std::string shown(const CPositionTCD& position) {
    std::string seen = std::to_string(position.drapeau);
    for (const char16_t* name : {u"a", u"b", u"c", u"x", u"y"}) {
        if (const CValeurVM* value = position.pclValeur(name))
            seen += "|" + sVersUTF8(name) + "=" + sVersUTF8(value->sEnChaine().Vue());
    }
    return seen;
}

Ref<CPositionTCD> positionOf(std::initializer_list<const char16_t*> names, bool flag) {
    auto position = Cree<CPositionTCD>();
    position->drapeau = flag;
    for (const char16_t* name : names) {
        const CValeurVM value = CValeurVM::Texte(std::u16string(name) + u" long enough to be a text of its own");
        position->pclFixe(name, &value, false);
    }
    return position;
}

TEST(ShortageInACopy, APivotPositionKeepsItsHeadersOrTakesAllOfItsSources) {
    const auto source = positionOf({u"a", u"b", u"c"}, true);
    Ref<CPositionTCD> copy;
    CXError error;
    expectOldOrNewAfterEachFailure(
        [&] {
            copy = positionOf({u"x", u"y"}, false);
        },
        [&] {
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        [&] { return shown(*copy); }, shown(*positionOf({u"x", u"y"}, false)), shown(*source));
}

// A header that is set takes its value whole, or stays as it was: a new one that gets no value is not made, and one
// that stood for all its members does not come to stand for a member that it never got.
TEST(ShortageInACopy, APivotHeaderThatIsSetKeepsWhatItHadOrTakesTheValueGiven) {
    const CValeurVM value = CValeurVM::Texte(u"a member long enough to be a text of its own", ETypeVM::Texte);
    for (const char16_t* name : {u"c", u"x"}) {
        SCOPED_TRACE(sVersUTF8(name));
        const auto fresh = [&] {
            auto position = positionOf({u"x", u"y"}, false);
            position->pclFixe(u"x", nullptr, true);
            return position;
        };
        const auto given = fresh();
        given->pclFixe(name, &value, false);
        Ref<CPositionTCD> position;
        expectOldOrNewAfterEachFailure([&] { position = fresh(); }, [&] { position->pclFixe(name, &value, false); },
                                       [&] { return shown(*position); }, shown(*fresh()), shown(*given));
    }
}

/// A format of its own, in a name long enough to need memory, bold or not, of a size.
Ref<CDocMiseEnFormeVM> formatOf(const char16_t* font, int32_t bold, double size) {
    auto format = Cree<CDocMiseEnFormeVM>();
    format->SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(bold));
    format->SetValeur(EProprieteCaractere::PoliceAscii, CValeurVM::Chaine(CXString(font)));
    format->SetValeur(EProprieteCaractere::Taille, CValeurVM::Reel(size));
    return format;
}

std::string shown(const CDocMiseEnFormeVM& format) {
    std::string seen;
    for (const EProprieteCaractere property : kProprietesMiseEnForme)
        seen += sVersUTF8(format.GetValeur(property).sEnChaine().Vue()) + "|";
    return seen;
}

TEST(ShortageInACopy, AFreeFormatKeepsWhatItHadOrTakesAllOfItsSource) {
    const auto source = formatOf(u"A new font whose name is long enough", 1, 20);
    Ref<CDocMiseEnFormeVM> copy;
    CXError error;
    expectOldOrNewAfterEachFailure([&] { copy = formatOf(u"An old font whose name is long enough", 0, 10); },
                                   [&] {
                                       copy->vCopieDepuis(*source, {nullptr, error});
                                   },
                                   [&] { return shown(*copy); },
                                   shown(*formatOf(u"An old font whose name is long enough", 0, 10)), shown(*source));
}

/// A style of its own, whose name and id are `name`, and whose characters are bold or not.
Ref<CDocStyleVM> styleOf(const char16_t* name, int32_t priority, int32_t bold) {
    auto style = Cree<CDocStyleVM>();
    CXError error;
    for (const EProprieteStyle property : {EProprieteStyle::Nom, EProprieteStyle::Identifiant})
        style->EnregistreModification(property, CValeurVM::Texte(name), error);
    style->EnregistreModification(EProprieteStyle::Priorite, CValeurVM::Entier(priority), error);
    style->pclGetMiseEnForme(error)->SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(bold));
    return style;
}

std::string shown(const CDocStyleVM& style) {
    CXError error;
    std::string seen;
    for (const EProprieteStyle property :
         {EProprieteStyle::Nom, EProprieteStyle::Identifiant, EProprieteStyle::Priorite})
        seen += sVersUTF8(style.Lit(property)->sEnChaine().Vue()) + "|";
    return seen + shown(*style.pclGetMiseEnForme(error));
}

TEST(ShortageInACopy, AFreeStyleKeepsWhatItHadOrTakesAllOfItsSource) {
    const auto source = styleOf(u"A new style whose name is long enough", 3, 1);
    Ref<CDocStyleVM> copy;
    CXError error;
    expectOldOrNewAfterEachFailure([&] { copy = styleOf(u"An old style whose name is long enough", 9, 0); },
                                   [&] {
                                       copy->vCopieDepuis(*source, {nullptr, error});
                                   },
                                   [&] { return shown(*copy); },
                                   shown(*styleOf(u"An old style whose name is long enough", 9, 0)), shown(*source));
}

TEST(ShortageInACopy, TheFormatOfAFreeStyleKeepsWhatItHadOrTakesAllOfItsSource) {
    const auto source = formatOf(u"A new font whose name is long enough", 1, 20);
    Ref<CDocMiseEnFormeVM> copy;
    CXError error;
    const auto fresh = [&] {
        copy = styleOf(u"A style whose name is long enough", 9, 0)->pclGetMiseEnForme(error);
        copy->SetValeur(EProprieteCaractere::PoliceAscii, CValeurVM::Chaine(CXString(u"An old font, long enough")));
        copy->SetValeur(EProprieteCaractere::Taille, CValeurVM::Reel(10));
    };
    const auto copied = [&] { copy->vCopieDepuis(*source, {nullptr, error}); };
    fresh();
    const std::string before = shown(*copy);
    // What the source never set, the style answers for itself.
    copied();
    const std::string after = shown(*copy);
    EXPECT_EQ(after.substr(0, after.find("|20|") + 4), "1|A new font whose name is long enough|20|");
    expectOldOrNewAfterEachFailure(
        fresh, copied, [&] { return shown(*copy); }, before, after);
}

/// The layout of a style of its own, indented by `indent`, aligned as `alignment`, shaded in `shading`.
Ref<CDocMiseEnPageVM> layoutOf(const Ref<CDocStyleVM>& style, double indent, int32_t alignment, CCouleur shading) {
    CXError error;
    Ref<CDocMiseEnPageVM> layout = style->pclGetMiseEnPage(error);
    layout->SetLongueur(EValeurParagraphe::RetraitGauche, indent, error);
    layout->SetLongueur(EValeurParagraphe::EspaceAvant, indent / 2, error);
    layout->SetAlignement(alignment, error);
    layout->SetCouleurOmbrage(shading, error);
    return layout;
}

std::string shown(const CDocMiseEnPageVM& layout) {
    return std::to_string(layout.dGetLongueur(EValeurParagraphe::RetraitGauche)) + "|" +
           std::to_string(layout.dGetLongueur(EValeurParagraphe::EspaceAvant)) + "|" +
           std::to_string(layout.nGetAlignement()) + "|" + std::to_string(layout.GetCouleurOmbrage());
}

TEST(ShortageInACopy, TheLayoutOfAFreeStyleKeepsWhatItHadOrTakesAllOfItsSource) {
    const auto source = layoutOf(styleOf(u"A new style whose name is long enough", 3, 1), 20, 2, 0x123456);
    Ref<CDocStyleVM> style;
    Ref<CDocMiseEnPageVM> copy;
    CXError error;
    expectOldOrNewAfterEachFailure(
        [&] {
            style = styleOf(u"An old style whose name is long enough", 9, 0);
            copy = layoutOf(style, 10, 1, 0x654321);
        },
        [&] {
            copy->vCopieDepuis(*source, {nullptr, error});
        },
        [&] { return shown(*copy); },
        shown(*layoutOf(styleOf(u"An old style whose name is long enough", 9, 0), 10, 1, 0x654321)), shown(*source));
}

TEST(ShortageInACopy, AResetTableOfContentsKeepsAllItsSettingsOrLosesThemAll) {
    // Two levels only, so that the nine of a reset want a larger array.
    Ref<CDocTableDesMatieresVM> contents;
    CXError error;
    const auto fresh = [&] {
        contents = Cree<CDocTableDesMatieresVM>();
        contents->SetNumerosPage(true, error);
        contents->SetNiveaux(CTableauCXString{CXString(u"Title"), CXString(u"Subtitle")}, error);
    };
    const auto seen = [&] {
        std::string state = contents->bGetNumerosPage() ? "numbered" : "unnumbered";
        for (const CXString& level : contents->Niveaux()) state += "|" + sVersUTF8(level.Vue());
        return state;
    };
    expectOldOrNewAfterEachFailure(
        fresh,
        [&] {
            contents->vReinitialise({nullptr, error});
        },
        seen, std::string("numbered|Title|Subtitle"), std::string("unnumbered|||||||||"));
}

}  // namespace
}  // namespace zo::test
