// tests/system/descriptor_test.cpp: what the built descriptor holds, counted record by record, and what the proxy hands
// out.
#include <map>
#include <set>

#include "abi/business_rules.h"
#include "abi/diagram/editor.h"
#include "abi/document_factory.h"
#include "abi/painting/border_frame.h"
#include "abi/painting/icons.h"
#include "abi/pivot/model.h"
#include "abi/planning/events.h"
#include "abi/planning/factories.h"
#include "abi/planning/gantt.h"
#include "abi/planning/resource_objects.h"
#include "abi/planning/resources.h"
#include "abi/widgets/maps.h"
#include "abi/widgets/tokens.h"
#include "document/document_interface.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

TEST(Descriptor, HoldsEveryRecordThatTheLanguageReaches) {
    const STDescripteurComposant& descriptor = library().descriptor();
    size_t properties = 0, enumerators = 0, links = 0, overloads = 0, usedTypes = 0;
    for (const STDescripteurType* type : library().types()) {
        properties += type->nbProprietes;
        enumerators += type->nbEnumerateurs;
        links += type->nbMethodes;
    }
    for (const STFonctionGlobale& function : library().functions()) overloads += function.nbSurcharges;
    for (const char* used : std::span(descriptor.typesUtilises, descriptor.nbTypesUtilises))
        usedTypes += used != nullptr;
    const size_t constants = std::ranges::count(std::span(descriptor.constantes, descriptor.nbConstantes),
                                                kFamilleModele, [](const STConstante& c) { return c.famille & 0xFF; });

    EXPECT_THAT((std::array{library().types().size(), properties, enumerators, links, library().functions().size(),
                            overloads, usedTypes, constants}),
                testing::ElementsAre(73, 439, 30, 36, 117, 319, 64, 178));
}

/// What the host reads of every property and enumerator: ids without a gap, the access words, which function slots are
/// filled, the kinds of the collections, and how many members carry their type's flags.
TEST(Descriptor, MembersAreNumberedAndFilledAsTheHostReadsThem) {
    uint64_t next = 299;
    std::map<uint64_t, size_t> accesses, kinds;
    size_t typesFlags = 0, members = 0;
    for (const STDescripteurType* type : library().types()) {
        SCOPED_TRACE(type->descripteur);
        EXPECT_EQ(type->id, next++);
        EXPECT_EQ(type->version, 2u);
        EXPECT_EQ(type->nbConstructeurs, std::string_view(type->descripteur).ends_with(":docFragment") ? 4u : 1u);
        EXPECT_EQ(type->nbInterfaces == 0, type->interfaces == nullptr);
        EXPECT_EQ(type->nbMethodes == 0, type->methodes == nullptr);
        EXPECT_EQ(type->nbProprietes == 0, type->proprietes == nullptr);
        EXPECT_EQ(type->nbEnumerateurs == 0, type->enumerateurs == nullptr);
        for (const STLienFonctionType* link : std::span(type->methodes, type->nbMethodes)) EXPECT_EQ(link->id, next++);
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            SCOPED_TRACE(property.id);
            EXPECT_EQ(property.id, next++);
            ++accesses[property.acces];
            typesFlags += property.drapeaux == type->drapeaux;
            ++members;
            const bool object = (property.mot & 0xFFFF) == 0x6F || (property.mot & 0xFFFF) == 0x85;
            EXPECT_EQ(property.lectureObjet != nullptr, object);
            EXPECT_EQ(property.lecture != nullptr, !object && property.id != 876);
            EXPECT_FALSE(property.ecriture && property.secondeEcriture);
            const bool writes = property.ecriture || property.secondeEcriture;
            const bool linkTarget = property.id >= 632 && property.id <= 634;
            if (!object) {
                EXPECT_EQ((property.acces & kAccesEcriture) != 0, writes && !linkTarget && property.id != 876);
            }
            EXPECT_EQ((property.acces & kAccesParDefaut) != 0, property.hachage == 0xD53DC134);
        }
        for (const STEnumerateurType& enumerator : std::span(type->enumerateurs, type->nbEnumerateurs)) {
            EXPECT_EQ(enumerator.id, next++);
            EXPECT_EQ(enumerator.mot & 0xFFFF, 0x6Fu) << enumerator.id;
            ++kinds[enumerator.genre];
            typesFlags += enumerator.drapeaux == type->drapeaux;
            ++members;
        }
    }
    EXPECT_EQ(next, 877u);
    EXPECT_EQ(members, 469u);
    EXPECT_EQ(typesFlags, 273u);
    // Besides 0x002 and 0x202, only these.
    for (const auto& [access, count] :
         {std::pair<uint64_t, size_t>{0x102, 1}, {0x302, 5}, {0x602, 2}, {0xC02, 5}, {0xE02, 69}})
        EXPECT_EQ(accesses[access], count) << std::hex << access;
    EXPECT_EQ(accesses.size(), 7u);
    EXPECT_EQ(kinds, (std::map<uint64_t, size_t>{
                         {0x20204, 22}, {0x215, 3}, {0x20205, 1}, {0x20206, 1}, {0x207, 1}, {0x208, 1}, {0x210, 1}}));
}

/// The extra interfaces that the host asks a new object for, each of the kind that its record states, and the types
/// that name diagForme as their base.
TEST(Descriptor, GivesTheExtraInterfacesAndBasesOfTheirTypes) {
    std::map<std::string, uint64_t> kinds;
    std::set<FonctionInterface*> overlays;
    std::vector<std::string> derived;
    for (size_t i = 0; i < library().types().size(); ++i) {
        const STDescripteurType& type = *library().types()[i];
        const std::string_view descriptor = type.descripteur;
        const std::string name(descriptor.substr(descriptor.rfind(':') + 1));
        if (type.descripteurBase) {
            EXPECT_STREQ(type.descripteurBase, "+:070:50:MODEL:diagForme") << name;
            derived.push_back(name);
        }
        if (!type.nbInterfaces) continue;
        ASSERT_EQ(type.nbInterfaces, 1u) << name;
        kinds[name] = type.interfaces->genre;
        if (type.interfaces->genre == static_cast<uint64_t>(EGenreInterface::FormeCarte))
            overlays.insert(type.interfaces->fonction);
        const Value made = library().create(static_cast<ETypeModele>(i));
        IModeleVM* given = type.interfaces->fonction(made.object()->pGetObjet());
        EXPECT_TRUE(type.interfaces->genre == static_cast<uint64_t>(EGenreInterface::PorteurDocument)
                        ? dynamic_cast<IPorteurDocument*>(given) != nullptr
                        : dynamic_cast<IFormeCarte*>(given) != nullptr)
            << name;
        EXPECT_EQ(type.interfaces->fonction(nullptr), nullptr) << name;
    }
    EXPECT_EQ(kinds, (std::map<std::string, uint64_t>{{"Document", 3},
                                                      {"docEntêtePiedDePage", 3},
                                                      {"CartePolygone", 6},
                                                      {"CartePolyligne", 6},
                                                      {"CarteCercle", 6}}));
    EXPECT_EQ(overlays.size(), 1u) << "the three overlays share one function";
    EXPECT_THAT(derived, testing::ElementsAre("diagRectangle", "diagGroupe", "diagOvale", "diagPolygone", "diagChemin",
                                              "diagImage", "diagLien", "CollectionDiagPointDePassage"));
}

/// The functions that the host knows to be one under several ids: an overload of one is served by the wrapper of the
/// other's overload of the same signature.
TEST(Descriptor, FunctionsThatAreOneShareTheirWrappers) {
    using Wrappers = std::map<std::vector<MotType>, const void*>;
    const auto wrappers = [](uint64_t id) {
        Wrappers found;
        const auto function = std::ranges::find(library().functions(), id, &STFonctionGlobale::id);
        if (function == library().functions().end()) return found;
        for (const STSurchargeFonction& overload : std::span(function->surcharges, function->nbSurcharges)) {
            const bool method = overload.mot & kSurchargeMethode;
            const std::vector<MotType> words(overload.signature, overload.signature + 1 + (overload.mot & 0xFF));
            found[words] = method ? reinterpret_cast<const void*>(overload.methode)
                                  : reinterpret_cast<const void*>(overload.fonction);
        }
        return found;
    };
    // Function 5 sets the date of a planning, and 16 and 20 of a resource planning: only their overloads that answer
    // the displayed dates are one.
    const struct {
        std::vector<uint64_t> ids;
        bool everyOverload;
    } alike[] = {{{2, 7}, true},  {{3, 10}, true},  {{4, 14}, true},  {{5, 16, 20}, false},
                 {{9, 17}, true}, {{16, 20}, true}, {{18, 30}, true}, {{105, 109}, true}};
    for (const auto& [ids, everyOverload] : alike) {
        const Wrappers first = wrappers(ids[0]);
        for (const uint64_t id : ids) {
            size_t shared = 0, same = 0;
            for (const auto& [words, wrapper] : wrappers(id)) {
                if (!first.contains(words)) continue;
                ++shared;
                same += wrapper == first.at(words);
            }
            EXPECT_GT(same, 0u) << id << " and " << ids[0];
            EXPECT_TRUE(!everyOverload || same == shared) << id << " and " << ids[0];
        }
    }
}

TEST(Descriptor, IsSummedUpByTheLastLineOfTheListing) {
    const Outcome listing = zohost({"info"});
    ASSERT_EQ(listing.status, 0);
    EXPECT_TRUE(std::string_view(listing.out).ends_with("\n73 types, 117 functions, 319 overloads\n"));
}

/// Each factory of the proxy, and each of its products, is there and of the kind that its slot promises.
TEST(Proxy, HandsOutEveryFactoryAndEachMakesItsModel) {
    const auto proxy = library().proxy();
    EXPECT_EQ(proxy->vnGetFamille(), kFamilleModele);

    const auto planning = Ref<IFabriqueModelePlanning>::Adopte(proxy->piFabriquePlanning());
    ASSERT_TRUE(planning);
    EXPECT_TRUE(planning->piCreeModele() && planning->piCreeRendezVous() && planning->piCreeRepetition() &&
                planning->piCreeEvenementTimeline());

    for (IFabriqueRessources* raw : {proxy->piFabriquePlanningRessources(), proxy->piFabriqueGantt()}) {
        const auto resources = Ref<IFabriqueRessources>::Adopte(raw);
        ASSERT_TRUE(resources);
        EXPECT_TRUE(resources->piFabriqueModele()->piCreeModele()->pclGetRessources());
        EXPECT_TRUE(resources->piCreePlanningRessources() && resources->piCreeRessource());
    }
    const auto gantt = Ref<IFabriqueRessources>::Adopte(proxy->piFabriqueGantt());
    EXPECT_TRUE(gantt->piFabriqueModele()->piCreeModele()->pclGetInterfaceGantt()) << "slot 10 makes Gantt models";
    const auto resources = Ref<IFabriqueRessources>::Adopte(proxy->piFabriquePlanningRessources());
    EXPECT_FALSE(resources->piFabriqueModele()->piCreeModele()->pclGetInterfaceGantt());

    const auto pivot = Ref<IFabriqueElementsTCD>::Adopte(proxy->piFabriqueTCD());
    ASSERT_TRUE(pivot);
    EXPECT_TRUE(pivot->pclCreeModele() && pivot->pclCreeDefinition() && pivot->pclCreeDescriptionChamps());

    EXPECT_TRUE(Ref<IObjetPartagePNT>::Adopte(proxy->piObjetDessinPartage()));

    const auto documents = Ref<IFabriqueDocument>::Adopte(proxy->piFabriqueDocument());
    ASSERT_TRUE(documents);
    const Ref<IModeleDocument> document = documents->piCreeDocument();
    EXPECT_TRUE(document && documents->piCreePaquetDocx());
    EXPECT_TRUE(documents->piCreeObjetDocument(document.get()));

    EXPECT_TRUE(Ref<IObjetModuleFamille>::Adopte(proxy->piObjetFamille(machine())));

    const auto tokens = Ref<IFabriqueJetons>::Adopte(proxy->piFabriqueJetons());
    ASSERT_TRUE(tokens);
    EXPECT_TRUE(tokens->vpiCreeCollection() && tokens->vpiCreeJeton());

    const auto icons = Ref<IIconesModule>::Adopte(proxy->piIcones());
    ASSERT_TRUE(icons);
    EXPECT_TRUE(icons->vpiGetIcone(1) && icons->vpiGetIconeEchelle(1, 2));

    const auto diagrams = Ref<IFabriqueEditeurDiagramme>::Adopte(proxy->piFabriqueEditeurDiagramme());
    ASSERT_TRUE(diagrams);
    EXPECT_TRUE(diagrams->piCreeEditeur() && diagrams->piCreeDiagramme());
}

}  // namespace
}  // namespace zo::host
