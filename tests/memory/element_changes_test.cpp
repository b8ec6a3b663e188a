// tests/memory/element_changes_test.cpp: an element's value, a container's new children, a style taken out, new and
// carried relationships, a theme swap and a document's end are whole, or not made, when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "document/document.h"
#include "document/visitors/copying/relation_carrier.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/properties.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

/// A property that holds a child of its own: the text alone is the new value, and the child goes with the former.
TEST(PropertyValue, IsReplacedWholeOrKept) {
    struct Case {
        ETypeElement type;
        CValeurVM value;
        std::string written;
    };
    const STDateHeure date{.jour = 17, .mois = 8, .annee = 2024};
    const Case cases[] = {
        {ETypeElement::Dcterms_created, CValeurVM::DateHeure(date), "2024-08-17T00:00:00.000Z"},
        {ETypeElement::Dc_title, CValeurVM::Texte(u"a title long enough to be held outside the string"),
         "a title long enough to be held outside the string"},
    };
    for (const Case& c : cases) {
        const std::string former = "2001-02-03T04:05:06.000Z and the rest of the former text";
        std::unique_ptr<CElementPropriete> property;
        const auto setUp = [&] {
            property = std::make_unique<CElementPropriete>(c.type);
            property->texte = former;
            property->AjouteEnFin(std::make_unique<CElementPropriete>(ETypeElement::Dc_subject));
        };
        setUp();
        const size_t refused = failEachAllocationInTurn(
            setUp, [&] { property->SetValeur(c.value); },
            [&](size_t allowed) {
                const bool replaced = property->texte == c.written;
                EXPECT_TRUE(replaced || property->texte == former) << allowed << ": " << property->texte;
                EXPECT_EQ(property->nGetNombreEnfants(), replaced ? 0u : 1u) << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

std::unique_ptr<CElementW_style> styleNamed(const std::string& id) {
    auto style = std::make_unique<CElementW_style>();
    style->identifiant = id;
    style->nom = "a name long enough to be held outside the string " + id;
    return style;
}

/// Filing the first newcomer is refused in turn at each step; those after it must be attached all the same, and
/// each child that the list holds is found by its parent and taken out again.
TEST(ContainerChildren, AreAllAttachedWhenFilingOneRunsOutOfMemory) {
    const auto expectAttached = [](const CConteneurOOXML& container, size_t allowed) {
        for (size_t i = 0; i < container.nGetNombreEnfants(); ++i) {
            EXPECT_EQ(container.Enfant(i).pclGetParent(), &container) << allowed << ", child " << i;
            EXPECT_TRUE(container.Enfant(i).bEstAttache()) << allowed << ", child " << i;
            EXPECT_EQ(container.nIndiceElementTableau(&container.Enfant(i)), i) << allowed << ", child " << i;
        }
    };
    {
        Ref<CPartieDocx_styles> styles;
        std::vector<ElementPossede> newcomers;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                styles = Cree<CPartieDocx_styles>();
                for (int n = 0; n < 8; ++n) ASSERT_TRUE(styles->bAjouteStyle(styleNamed(std::to_string(n))));
                newcomers.clear();
                for (const char* id : {"a", "b", "c"}) newcomers.push_back(styleNamed(id));
                styles->PrevoitEnfants(newcomers.size());
            },
            [&] { styles->InsereElements(CConteneurOOXML::kAucun, std::move(newcomers)); },
            [&](size_t allowed) {
                ASSERT_EQ(styles->nGetNombreEnfants(), 11u) << allowed;
                expectAttached(*styles, allowed);
                while (styles->nGetNombreEnfants() > 0) EXPECT_NE(styles->Enfant(0).pclDetache(), nullptr) << allowed;
                EXPECT_TRUE(styles->pclEnumereStyles().empty()) << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
    {
        // The body files each section mark, in order.
        std::unique_ptr<CElementW_body> body;
        std::vector<ElementPossede> newcomers;
        const CElementW_sectPr sections[3];
        const size_t refused = failEachAllocationInTurn(
            [&] {
                body = std::make_unique<CElementW_body>();
                newcomers.clear();
                for (const CElementW_sectPr& section : sections)
                    newcomers.push_back(std::make_unique<CMarqueSection>(const_cast<CElementW_sectPr&>(section)));
                body->PrevoitEnfants(newcomers.size());
            },
            [&] { body->InsereElements(0, std::move(newcomers)); },
            [&](size_t allowed) {
                ASSERT_EQ(body->nGetNombreEnfants(), 3u) << allowed;
                expectAttached(*body, allowed);
                // A mark left unfiled is not among them, and those that are stand in order.
                const auto marks = body->MarquesSection();
                EXPECT_TRUE(std::ranges::is_sorted(marks, {}, [&](const CElementOOXML* mark) {
                    return body->nIndiceElementTableau(mark);
                })) << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

/// Taking a style out gives its slot back to the index, and may leave so few that the index gives up slots: the style
/// comes out whole or stays, whatever memory is left, and the index finds just the styles that the part holds.
TEST(StyleRemoval, HandsTheStyleBackOrKeepsItWhenMemoryRunsOut) {
    const struct {
        const char* what;
        int before;  ///< How many of the nine go before the one watched.
        bool needsMemory;
    } cases[] = {
        // Nine take a second step of slots: the slots freed come to more than the step added.
        {"the free slots outgrow those that the step added", 1, false},
        // With three left, the index goes back to the first step.
        {"the index gives up slots", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string watched = std::to_string(c.before);
        const size_t left = 9 - c.before - 1;
        Ref<CPartieDocx_styles> styles;
        std::unique_ptr<CElementW_style> removed;
        const auto prepare = [&] {
            styles = Cree<CPartieDocx_styles>();
            for (int n = 0; n < 9; ++n) ASSERT_TRUE(styles->bAjouteStyle(styleNamed(std::to_string(n))));
            for (int n = 0; n < c.before; ++n)
                ASSERT_NE(styles->piRetireStyle(std::u16string(1, char16_t(u'0' + n))), nullptr);
            removed.reset();
        };
        const size_t refused = failEachAllocationInTurn(
            prepare, [&] { removed = styles->piRetireStyle(std::u16string(watched.begin(), watched.end())); },
            [&](size_t allowed) {
                EXPECT_TRUE(!removed || removed->identifiant == watched) << allowed;
                EXPECT_EQ(styles->nGetNombreEnfants(), removed ? left : left + 1) << allowed << ": a style was lost";
                EXPECT_EQ(styles->pclChercheStyle(watched) != nullptr, !removed) << allowed;
                EXPECT_EQ(styles->pclEnumereStyles().size(), styles->nGetNombreEnfants()) << allowed;
                for (int n = c.before + 1; n < 9; ++n)
                    EXPECT_NE(styles->pclChercheStyle(std::to_string(n)), nullptr) << allowed << ", style " << n;
            });
        EXPECT_EQ(refused > 0, c.needsMemory);
    }
}

/// A document that goes tells those who listen for it even when memory has run out.
TEST(DocumentEnd, IsToldToItsListenersWithoutMemory) {
    std::optional<Ref<CDocument>> document;
    int told = 0;
    std::vector<CAbonnement> subscriptions;
    const auto prepare = [&] {
        document = pclCreeDocumentModele();
        // As a document that was loaded or edited has been, so that its lock has room for a holder.
        { const CVerrouLectureDocument read(document->get()); }
        subscriptions.clear();
        told = 0;
        for (int n = 0; n < 3; ++n) subscriptions.push_back((*document)->Centre().suppression.Abonne([&] { ++told; }));
    };
    const size_t refused = failEachAllocationInTurn(
        prepare, [&] { document.reset(); }, [&](size_t allowed) { EXPECT_GE(told, 3) << allowed << " allocations"; });
    EXPECT_GT(refused, 0u);
}

/// The relationships of a package's main document part.
CPartieDocx_Relations& relationsOf(CPaquetDocx& package) {
    return package.pclGetPartieDocument()->AssureRelations();
}

/// Links to two addresses and to a picture part, carried from one document to another: when memory runs out, the
/// destination keeps none of the relationships that it was given.
TEST(CarriedRelationships, LeaveTheDestinationWhenMemoryRunsOut) {
    Ref<CPaquetDocx> source, destination;
    std::unique_ptr<CElementW_p> copy;
    size_t before = 0;
    const auto prepare = [&] {
        CXError error;
        source = Cree<CPaquetDocx>();
        destination = Cree<CPaquetDocx>();
        ASSERT_TRUE(source->bNouveau(error) && destination->bNouveau(error));
        copy = std::make_unique<CElementW_p>();
        std::vector<std::string> ids;
        for (const char16_t* address : {u"https://example.org/a-first-address-held-outside-the-string",
                                        u"https://example.org/a-second-address-held-outside-the-string"})
            ids.push_back(relationsOf(*source).AjouteRelationExterne(address, "hyperlink").id);
        // The carrier looks only at the ids that an element names, so a link may name the picture's too.
        ids.push_back(source->pclGetPartieDocument()
                          ->AjouteRelation(*Cree<CPartieDocx_image>(EnOctets("picture bytes"), u".png"), kRelationImage)
                          .id);
        for (const std::string& id : ids) {
            auto link = std::make_unique<CElementW_hyperlink>();
            link->idRelation = id;
            copy->AjouteEnFin(std::move(link));
        }
        before = relationsOf(*destination).nGetNombreEnfants();
    };
    const size_t refused = failEachAllocationInTurn(
        prepare,
        [&] {
            CVisiteurReportRelations carrier(*source->pclGetPartieDocument(), *destination->pclGetPartieDocument());
            carrier.Reporte(*copy);
            // What a copy that gives up later does with what it was given.
            carrier.Retire();
        },
        [&](size_t allowed) { EXPECT_EQ(relationsOf(*destination).nGetNombreEnfants(), before) << allowed; });
    EXPECT_GT(refused, 0u);
}

/// A relationship to an address or to a part comes whole, with its target, or does not come.
TEST(NewRelationships, AreAddedWholeOrNotAtAll) {
    Ref<CPaquetDocx> package;
    Ref<CPartieDocx_image> picture;
    size_t before = 0;
    const auto relations = [&]() -> CPartieDocx_Relations& {
        return package->pclGetPartieDocument()->AssureRelations();
    };
    const auto prepare = [&] {
        CXError error;
        package = Cree<CPaquetDocx>();
        ASSERT_TRUE(package->bNouveau(error));
        picture = Cree<CPartieDocx_image>(EnOctets("picture bytes"), u".png");
        before = relations().nGetNombreEnfants();
    };
    const auto expectWholeOrNone = [&](size_t allowed) {
        const size_t now = relations().nGetNombreEnfants();
        ASSERT_TRUE(now == before || now == before + 1) << allowed;
        if (now == before) return;
        const CElementOPC_Relationship& added = *relations().Relations().back();
        EXPECT_FALSE(added.cible.empty()) << allowed;
        EXPECT_TRUE(added.bExterne || added.pclGetCible() == picture.get()) << allowed;
    };
    const auto toAddress = [&] {
        relations().AjouteRelationExterne(u"https://example.org/an-address-long-enough-to-be-held-outside",
                                          "hyperlink");
    };
    const auto toPart = [&] { relations().AjouteRelationInterne(*picture, kRelationImage); };
    for (const auto& add : {std::function<void()>(toAddress), std::function<void()>(toPart)})
        EXPECT_GT(failEachAllocationInTurn(prepare, add, expectWholeOrNone), 0u);
}

/// A relationship that memory ran out for as it was filed by its id is still known by it: one brought from another
/// package afterwards is given an id of its own.
TEST(NewRelationships, KeepTheirIdsApartWhenMemoryRanOutAsOneWasFiled) {
    Ref<CPaquetDocx> package, other;
    const auto prepare = [&] {
        CXError error;
        package = Cree<CPaquetDocx>();
        other = Cree<CPaquetDocx>();
        ASSERT_TRUE(package->bNouveau(error) && other->bNouveau(error));
    };
    const auto add = [&] { relationsOf(*package).AjouteRelationExterne(u"https://example.org/ours", "hyperlink"); };
    const auto check = [&](size_t allowed) {
        const CElementOPC_Relationship& theirs =
            relationsOf(*other).AjouteRelationExterne(u"https://example.org/theirs", "hyperlink");
        relationsOf(*package).ImporteRelation(theirs);
        std::set<std::string> ids;
        for (const CElementOPC_Relationship* relation : relationsOf(*package).Relations())
            EXPECT_TRUE(ids.insert(relation->id).second) << allowed << ": " << relation->id << " twice";
    };
    EXPECT_GT(failEachAllocationInTurn(prepare, add, check), 0u);
}

/// The document keeps one theme, the former or the new, whatever memory is left for the swap.
TEST(ThemeSwap, LeavesTheDocumentOneTheme) {
    Ref<CPaquetDocx> package;
    Ref<CPartieDocx_theme> former, fresh;
    const auto prepare = [&] {
        CXError error;
        package = Cree<CPaquetDocx>();
        ASSERT_TRUE(package->bNouveau(error));
        former = Ref(package->pclGetPartie<CPartieDocx_theme>());
        ASSERT_TRUE(former);
        fresh = Cree<CPartieDocx_theme>();
    };
    const size_t refused = failEachAllocationInTurn(
        prepare, [&] { package->pclRemplaceTheme(*fresh); },
        [&](size_t allowed) {
            const CPartieOOXML* now = package->pclGetPartie<CPartieDocx_theme>();
            EXPECT_TRUE(now == former.get() || now == fresh.get()) << allowed;
            size_t themes = 0;
            for (const CElementOPC_Relationship* relation :
                 package->pclGetPartieDocument()->AssureRelations().Relations())
                themes += relation->pclGetCible() == former.get() || relation->pclGetCible() == fresh.get();
            EXPECT_EQ(themes, 1u) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

/// A part added for an edit, whole or not at all when memory runs out, and taken out again by an undo that has no
/// memory: the saved file is the one before.
TEST(AddedParts, GoAgainWithoutMemory) {
    Ref<CPaquetDocx> package;
    Ref<IRestauration> undo;
    const auto saved = [&] {
        std::map<std::string, std::string> entries = Saved(*package).entries;
        std::erase_if(entries, [](const auto& entry) { return entry.first.starts_with("docProps/"); });
        return entries;
    };
    std::map<std::string, std::string> before;
    const auto prepare = [&] {
        CXError error;
        package = Cree<CPaquetDocx>();
        ASSERT_TRUE(package->bNouveau(error));
        before = saved();
        undo = nullptr;
    };
    const size_t refused = failEachAllocationInTurn(
        prepare, [&] { undo = pclAjoutePartie(*package, ETypeElement::PartieNumbering); },
        [&](size_t allowed) {
            if (undo) {
                ASSERT_TRUE(package->piGetNumerotations()) << allowed << " allocations";
                const MemoryShortage none(0);
                undo->Restaure();
            }
            EXPECT_FALSE(package->piGetNumerotations()) << allowed << " allocations";
            EXPECT_EQ(saved(), before) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// A theme that gives every colour as red.
struct RedTheme final : CElementDecrit<RedTheme, ETypeElement::PartieTheme, CPartieOOXML, ISchemaCouleurs> {
    std::optional<uint32_t> CouleurDuSchema(ECouleurTheme) const override { return 0x0000FF; }
};

/// A swap that went through is undone with no memory at all: the former theme comes back, alone, and the colours
/// that follow the theme are its own again.
TEST(ThemeSwap, IsUndoneWithoutMemory) {
    Ref<CPaquetDocx> package;
    Ref<CPartieOOXML> former, fresh;
    CElementW_background* background = nullptr;
    uint32_t formerColour = 0;
    Ref<IRestauration> undo;
    const auto prepare = [&] {
        CXError error;
        package = Cree<CPaquetDocx>();
        ASSERT_TRUE(package->bNouveau(error));
        former = Ref(package->pclGetPartie(ETypeElement::PartieTheme));
        fresh = Cree<RedTheme>();
        background =
            &package->pclGetPartieDocument()->InsereElementTableau(0, std::make_unique<CElementW_background>());
        background->couleur = STCouleurOOXML{7, ECouleurTheme::Accent1};
        package->ResoutCouleursTheme();
        formerColour = background->couleur.nAffichee();
        ASSERT_NE(formerColour, 0x0000FFu);
        undo = nullptr;
    };
    const auto themes = [&] {
        size_t count = 0;
        for (const CElementOPC_Relationship* relation : package->pclGetPartieDocument()->AssureRelations().Relations())
            count += relation->pclGetCible() == former.get() || relation->pclGetCible() == fresh.get();
        return count;
    };
    const size_t refused = failEachAllocationInTurn(
        prepare, [&] { undo = pclRemplaceTheme(*package, *fresh); },
        [&](size_t allowed) {
            EXPECT_EQ(themes(), 1u) << allowed << " allocations";
            if (undo) {
                ASSERT_EQ(package->pclGetPartie(ETypeElement::PartieTheme), fresh.get()) << allowed << " allocations";
                EXPECT_EQ(background->couleur.nAffichee(), 0x0000FFu) << allowed << " allocations";
                bool felt = false;
                {
                    const MemoryShortage none(0);
                    undo->Restaure();
                    felt = none.felt();
                }
                EXPECT_FALSE(felt) << allowed << " allocations";
            }
            EXPECT_EQ(package->pclGetPartie(ETypeElement::PartieTheme), former.get()) << allowed << " allocations";
            EXPECT_EQ(background->couleur.nAffichee(), formerColour) << allowed << " allocations";
            EXPECT_EQ(themes(), 1u) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
