// tests/planning/records/resource_test.cpp: the absences, the hours and the picture of a resource record.
#include "planning/resources/resource.h"

#include <functional>

#include "graphics/painting/painter_access.h"
#include "planning/resources/resource_record.h"
#include "tests/planning/records/moments.h"

namespace zo::test {
namespace {

TEST(ResourceRecord, AnAbsenceCoversMomentsOrWholeDays) {
    CEnregistrementRessource resource;
    resource.AjouteIndisponibilite(moment("20240506 14"), moment("20240508"));
    resource.AjouteIndisponibilite(moment("20240510 0030"), moment("20240510 11"));
    resource.AjouteIndisponibilite(moment("20240513 10"), moment("20240515 12"));
    resource.AjouteIndisponibilite(moment("20240520 10"), moment("20240521 2330"));
    resource.AjouteIndisponibilite(moment("20240527 01"), moment("20240528 01"));
    // The end's time counts in whole seconds: half a second past midnight is midnight, and takes the day whole.
    resource.AjouteIndisponibilite(moment("20240603 10"), moment("20240604 000000500"));
    const struct {
        const char* when;
        bool instant, wholeDay;
        // Empty means that the call reports no such bound on that day. On 7 May, inside the first
        // absence, there is neither; on 8 May the end is 23:59:59, because an end given as
        // midnight takes its day whole. The start at 00:30 on 10 May is not reported, unlike the
        // one at 01:00 on 27 May.
        const char *begins, *ends;
    } cases[] = {
        {"20240506 13", false, false, "", ""},
        {"20240506 14", true, false, "20240506 1400", ""},
        {"20240507 09", true, true, "", ""},
        {"20240508 23", true, true, "", "20240508 235959"},
        {"20240509", false, false, "", ""},
        {"20240510 09", true, false, "", "20240510 1100"},
        {"20240510 12", false, false, "", ""},
        {"20240515 08", true, false, "", "20240515 1200"},
        {"20240515 14", false, false, "", ""},
        {"20240521 08", true, false, "", "20240521 2330"},
        // From 01:00 on, an absence begins or ends in the course of its day.
        {"20240527 01", true, false, "20240527 0100", ""},
        {"20240528 00", true, false, "", "20240528 0100"},
        {"20240604 12", true, true, "", "20240604 235959"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Both calls below write to it, and it is read just when a call has returned true.
        STDateHeurePlanning bound;
        EXPECT_EQ(resource.bEstIndisponible(moment(c.when), EIndisponibilite::Instant), c.instant);
        EXPECT_EQ(resource.bEstIndisponible(moment(c.when), EIndisponibilite::JourEntier), c.wholeDay);
        EXPECT_EQ(resource.bDebutIndisponibilite(moment(c.when), bound) ? digits(bound) : "", c.begins);
        EXPECT_EQ(resource.bFinIndisponibilite(moment(c.when), bound) ? digits(bound) : "", c.ends);
    }
    // Ending when the day's work ends, or after, an absence takes its last day whole.
    for (const uint32_t workEnds : {12u * kMsParHeure, 11u * kMsParHeure})
        EXPECT_TRUE(resource.bEstIndisponible(moment("20240515 08"), EIndisponibilite::JourEntier, workEnds));
    // Work until 13:00 leaves an hour after the absence ends at 12:00, so the day is not taken
    // whole.
    EXPECT_FALSE(resource.bEstIndisponible(moment("20240515 08"), EIndisponibilite::JourEntier, 13 * kMsParHeure));
}

// The texts go in through SetTexte2Ressource, which on a new resource also sets the full text
// compared here. Two empty texts are alike, but an empty one does not match a filled one.
TEST(Resource, ComparesFullTextsIgnoringCaseAndAccents) {
    const auto elise = Cree<CRessource>(), upper = Cree<CRessource>(), plain = Cree<CRessource>(),
               other = Cree<CRessource>(), empty = Cree<CRessource>();
    elise->SetTexte2Ressource(CXString(u"\u00C9lise"));
    upper->SetTexte2Ressource(CXString(u"\u00C9LISE"));
    plain->SetTexte2Ressource(CXString(u"Elise"));
    other->SetTexte2Ressource(CXString(u"Elisa"));
    EXPECT_TRUE(elise->bMemeTexteComplet(*upper));
    EXPECT_TRUE(elise->bMemeTexteComplet(*plain));
    EXPECT_FALSE(elise->bMemeTexteComplet(*other));
    EXPECT_FALSE(elise->bMemeTexteComplet(*empty));
    EXPECT_TRUE(empty->bMemeTexteComplet(*Cree<CRessource>()));
}

TEST(Resource, ANewSecondTextRenamesItWhenItsTextsWereAlikeButForCase) {
    const struct {
        const char16_t *full, *shown;
        bool renamed;
    } cases[] = {{u"K\u0131rk", u"k\u0131RK", true},
                 {u"K\u0131rk", u"KIRK", false},
                 {u"\u00C9lise", u"Elise", false},
                 {u"\u00C9lise", u"E\u0301LISE", true}};
    for (const auto& c : cases) {
        const auto resource = Cree<CRessource>();
        // The texts are written straight into the record, to give it a full and a second text that
        // differ before the setter runs.
        CEnregistrementRessource& record = *resource->vpclEnregistrement();
        record.texteComplet = record.nom = CXString(c.full);
        record.texte2 = CXString(c.shown);
        resource->SetTexte2Ressource(CXString(u"New"));
        EXPECT_EQ(record.nom.Vue() == u"New", c.renamed) << sVersUTF8(c.shown);
        EXPECT_EQ(record.texte2.Vue(), u"New");
    }
}

// The two refusals differ in effect. A weekday out of range leaves the earlier hours, so Monday 6
// May still ends at 17:00. Hours that end before they begin discard all the resource's own,
// Monday's included, though the call was for weekday 2.
TEST(ResourceRecord, RefusedHoursTakeAllOfItsOwnAway) {
    CEnregistrementRessource resource;
    ASSERT_TRUE(resource.bAppliqueHorairesRessource(u"09", u"12", u"14", u"17", 1));
    for (const int noWeekday : {-2, 7})
        EXPECT_FALSE(resource.bAppliqueHorairesRessource(u"09", u"12", {}, {}, noWeekday));
    ASSERT_TRUE(resource.horaires);
    EXPECT_EQ(resource.horaires->pclHorairesPourDate(moment("20240506"))->FinTravail().nHeure(), 17);
    EXPECT_FALSE(resource.bAppliqueHorairesRessource(u"12", u"09", {}, {}, 2));
    EXPECT_EQ(resource.horaires, nullptr);
}

TEST(ResourceRecord, AFontNameIsCutBeforeACharacterThatWouldNotFitWhole) {
    CEnregistrementRessource resource;
    const std::u16string thirty(30, u'x');
    // The name holds 31 UTF-16 units. U+1F600 takes two, so after thirty letters just half of it
    // would fit; it is left out, and the y behind it does not move up. In the second name the y is
    // the 31st unit and the z is cut.
    resource.SetNomPolice(thirty + u"\U0001F600y");
    EXPECT_EQ(std::u16string_view(resource.pclGetPoliceRessource().nom), thirty);
    resource.SetNomPolice(thirty + u"yz");
    EXPECT_EQ(std::u16string_view(resource.pclGetPoliceRessource().nom), thirty + u"y");
}

// The control reads which attributes the language changed from the bit of each, one apart from another.
TEST(ResourceRecord, EachFontChangeIsNotedByItsOwnBit) {
    STDescPolice plain, coloured;
    coloured.couleur = 7;
    // Each setter notes its own bit: 1 for the name, 2 to 16 for the styles, 32 for the size.
    // Turning italic off notes 4 as well, since the change counts and not the value. A copied font
    // notes 127, the seven lowest bits at once, and a colour other than the default adds 0x20000.
    // A size of 10.7 is cut to 10.
    const struct {
        const char* change;
        std::function<void(CEnregistrementRessource&)> make;
        uint32_t noted, style;
        double size = 12;
    } cases[] = {
        {"bold", [](auto& r) { r.SetStylePolice(true, STDescPolice::kGras); }, 2, STDescPolice::kGras},
        {"no italic", [](auto& r) { r.SetStylePolice(false, STDescPolice::kItalique); }, 4, 0},
        {"underline", [](auto& r) { r.SetStylePolice(true, STDescPolice::kSouligne); }, 8, STDescPolice::kSouligne},
        {"strike", [](auto& r) { r.SetStylePolice(true, STDescPolice::kBarre); }, 16, STDescPolice::kBarre},
        {"size", [](auto& r) { r.SetTaillePolice(10.7); }, 32, 0, 10},
        {"name", [](auto& r) { r.SetNomPolice(u"Serif"); }, 1, 0},
        {"a font of the default colour", [&](auto& r) { r.CopiePolice(&plain); }, 127, 0},
        {"a coloured font", [&](auto& r) { r.CopiePolice(&coloured); }, 0x2007F, 0},
    };
    for (const auto& c : cases) {
        CEnregistrementRessource resource;
        c.make(resource);
        EXPECT_EQ(resource.modificationsPolice, c.noted) << c.change;
        // A new resource has no font of its own until a change makes one. Its style then carries
        // kStyleDefini, even with no attribute on.
        ASSERT_TRUE(resource.police) << c.change;
        EXPECT_EQ(resource.police->style, STDescPolice::kStyleDefini | c.style) << c.change;
        EXPECT_EQ(resource.police->taille, c.size) << c.change;
    }
    CEnregistrementRessource untouched;
    untouched.CopiePolice(nullptr);
    EXPECT_EQ(untouched.modificationsPolice, 0u);
    EXPECT_FALSE(untouched.police);
}

TEST(ResourceRecord, LoadsItsPictureFromBytesOrByName) {
    struct Loader : IChargeurImage {
        const CXBuffer picture{EnOctets("<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'/>")};

        // The bytes are filled in whatever the name, so an unknown name has to be refused on the
        // returned false, not for want of bytes.
        bool vbLitImageNommee(std::u16string_view name, CXBuffer& bytes) override {
            bytes = picture;
            return name == u"face";
        }
    } loader;
    // The resource starts with a picture, so -1 shows that a failed load also takes the old one
    // away. Success shows as 7, the width of the loader's SVG.
    const auto width = [](const CImage& image, IChargeurImage* with) {
        CEnregistrementRessource resource;
        resource.dessin = piCreeImage();
        resource.image = Cree<CImage>(image);
        resource.ChargeImageRessource(with);
        return resource.dessin ? resource.dessin->vnGetLargeur() : -1;
    };
    CImage small, named;
    // An image with bytes of its own needs no loader; one with just a name needs a loader that
    // knows it.
    small.SetOctets(loader.picture);
    EXPECT_EQ(width(small, nullptr), 7);
    named.SetNom(u"face");
    EXPECT_EQ(width(named, &loader), 7);
    EXPECT_EQ(width(named, nullptr), -1);
    named.SetNom(u"other");
    EXPECT_EQ(width(named, &loader), -1);

    // Without an image there is nothing to load: the picture stays.
    CEnregistrementRessource imageless;
    const Ref<IImagePNT> drawn = piCreeImage();
    imageless.dessin = drawn;
    imageless.ChargeImageRessource(&loader);
    EXPECT_EQ(imageless.dessin, drawn);

    // Emptied, a resource keeps no picture, nor any of its texts.
    const auto emptied = Cree<CRessource>();
    emptied->SetTexte2Ressource(CXString(u"Ann"));
    // Taken before the resource is emptied and read afterwards, so emptying has to clear this
    // record in place.
    CEnregistrementRessource& record = *emptied->vpclEnregistrement();
    record.dessin = piCreeImage();
    emptied->ViderRessource();
    EXPECT_FALSE(record.dessin);
    EXPECT_TRUE(record.texteComplet.empty() && record.texte2.empty() && record.nom.empty());
}

}  // namespace
}  // namespace zo::test
