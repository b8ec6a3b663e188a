// tests/system/descriptor_test.cpp: what the built descriptor holds, counted record by record, and what the proxy hands
// out.
#include <cstring>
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

// Tallies are gathered in separate passes and compared in one assertion, so a failure shows all
// eight counts side by side. The order in the array is types, properties, enumerators, links,
// functions, overloads, used types, constants, and the expected row must keep it.
TEST(Descriptor, HoldsEveryRecordThatTheLanguageReaches) {
    const STDescripteurComposant& descriptor = library().descriptor();
    size_t properties = 0, enumerators = 0, links = 0, overloads = 0, usedTypes = 0;
    for (const STDescripteurType* type : library().types()) {
        properties += type->nbProprietes;
        enumerators += type->nbEnumerateurs;
        links += type->nbMethodes;
    }
    for (const STFonctionGlobale& function : library().functions()) overloads += function.nbSurcharges;
    // The list of used types may hold null slots, so the filled ones are counted instead of
    // relying on nbTypesUtilises. That length only bounds the walk.
    for (const char* used : std::span(descriptor.typesUtilises, descriptor.nbTypesUtilises))
        usedTypes += used != nullptr;
    // The projection keeps the low byte of the family word, so constants whose higher bits differ
    // still count as long as that byte is kFamilleModele.
    const size_t constants = std::ranges::count(std::span(descriptor.constantes, descriptor.nbConstantes),
                                                kFamilleModele, [](const STConstante& c) { return c.famille & 0xFF; });

    // Adding a property, type or overload changes these totals and others further down: 73 types,
    // 36 links, 439 properties and 30 enumerators make 578 ids, which is why the numbering from
    // 299 must stop at 877 in the tests below.
    EXPECT_THAT((std::array{library().types().size(), properties, enumerators, links, library().functions().size(),
                            overloads, usedTypes, constants}),
                testing::ElementsAre(73, 439, 30, 36, 117, 319, 64, 178));
}

/// What the host reads of every property and enumerator: ids without a gap, the access words, which function slots are
/// filled, the kinds of the collections, and how many members carry their type's flags.
TEST(Descriptor, MembersAreNumberedAndFilledAsTheHostReadsThem) {
    // One counter runs through all the types. Inside a type the ids go to the type itself, then
    // its links, its properties and its enumerators, so the loops below must stay in that order or
    // each comparison after the first difference fails.
    uint64_t next = 299;
    std::map<uint64_t, size_t> accesses, kinds;
    size_t typesFlags = 0, members = 0;
    for (const STDescripteurType* type : library().types()) {
        SCOPED_TRACE(type->descripteur);
        EXPECT_EQ(type->id, next++);
        EXPECT_EQ(type->version, 2u);
        // The colon in the suffix makes the whole last part of the descriptor match, not just a
        // name that happens to end the same way.
        EXPECT_EQ(type->nbConstructeurs, std::string_view(type->descripteur).ends_with(":docFragment") ? 4u : 1u);
        // Each of these four lines works in both directions: an empty list must have a null
        // pointer, and a list with entries must have a real one. The spans built below from a null
        // pointer and a zero count are valid and empty.
        EXPECT_EQ(type->nbInterfaces == 0, type->interfaces == nullptr);
        EXPECT_EQ(type->nbMethodes == 0, type->methodes == nullptr);
        EXPECT_EQ(type->nbProprietes == 0, type->proprietes == nullptr);
        EXPECT_EQ(type->nbEnumerateurs == 0, type->enumerateurs == nullptr);
        // Links are reached through an array of pointers, unlike the properties and enumerators,
        // whose records lie directly one after another in their arrays.
        for (const STLienFonctionType* link : std::span(type->methodes, type->nbMethodes)) EXPECT_EQ(link->id, next++);
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            SCOPED_TRACE(property.id);
            EXPECT_EQ(property.id, next++);
            ++accesses[property.acces];
            // The comparison adds one when the member repeats the flags of its type and zero
            // otherwise. Enumerators add to the same tally, so it is measured against all 469
            // members.
            typesFlags += property.drapeaux == type->drapeaux;
            ++members;
            // The low 16 bits of the word hold the type code. The two codes 0x6F and 0x85 are read
            // through lectureObjet, the others through lecture, and no property may fill both
            // slots.
            const bool object = (property.mot & 0xFFFF) == 0x6F || (property.mot & 0xFFFF) == 0x85;
            EXPECT_EQ(property.lectureObjet != nullptr, object);
            // Id 876 is the last property of the last type, and the one property that has neither
            // read function.
            EXPECT_EQ(property.lecture != nullptr, !object && property.id != 876);
            // A property may be written through one of two slots, and filling both is an error.
            // Either one counts as writable below.
            EXPECT_FALSE(property.ecriture && property.secondeEcriture);
            const bool writes = property.ecriture || property.secondeEcriture;
            // For ids 632 to 634 the write bit must be clear even where a write function is
            // present. These ids are literal, so they have to move when a member is inserted in an
            // earlier type.
            const bool linkTarget = property.id >= 632 && property.id <= 634;
            if (!object) {
                // Outside the exceptions, the write bit and a filled write slot must agree: a bit
                // without a function fails, and so does a function without the bit. Properties
                // with an object code are left out of this rule.
                EXPECT_EQ((property.acces & kAccesEcriture) != 0, writes && !linkTarget && property.id != 876);
            }
            // The default bit and this one hash must come together. A property with the bit but
            // another hash fails, as does one with the hash but no bit.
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
    // The counter has already stepped past the last member, so it holds the first unused id: 299 +
    // 73 + 36 + 439 + 30 = 877.
    EXPECT_EQ(next, 877u);
    EXPECT_EQ(members, 469u);
    // Flags need not be inherited: 273 of the 469 members repeat the word of their type and the
    // other 196 differ from it.
    EXPECT_EQ(typesFlags, 273u);
    // Besides 0x002 and 0x202, only these.
    for (const auto& [access, count] :
         {std::pair<uint64_t, size_t>{0x102, 1}, {0x302, 5}, {0x602, 2}, {0xC02, 5}, {0xE02, 69}})
        EXPECT_EQ(accesses[access], count) << std::hex << access;
    // The five rows above cover 82 of the 439 properties. Seven distinct words in all therefore
    // leave exactly two words for the other 357, and a new combination of bits shows up here even
    // though no row names it.
    EXPECT_EQ(accesses.size(), 7u);
    EXPECT_EQ(kinds, (std::map<uint64_t, size_t>{
                         {0x20204, 22}, {0x215, 3}, {0x20205, 1}, {0x20206, 1}, {0x207, 1}, {0x208, 1}, {0x210, 1}}));
}

/// The type records as the host reads them: by offset, without the module's declarations, each against its row of the
/// table of types. A list is stored count first, pointer second, except the constructors; every field that the table
/// does not name is zero.
TEST(Descriptor, TheHostReadsEachTypeRecordAtItsOffsets) {
    // Copying the bytes avoids any demand on alignment or on the declared type of the record. The
    // type cannot be deduced from the arguments, so a width other than 64 bits has to be named
    // through operator(), as the 32-bit reads below do.
    const auto read = []<class T = uint64_t>(const void* record, size_t offset) {
        T value;
        std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
        return value;
    };
    const auto pointer = [&](const void* record, size_t offset) {
        return read.operator()<const char*>(record, offset);
    };
    // Each offset stands for a full eight bytes. Where only half of such a slot must be zero, the
    // checks below read 32 bits instead.
    const auto zeros = [&](const void* record, std::initializer_list<size_t> offsets) {
        return std::ranges::all_of(offsets, [&](size_t offset) { return read(record, offset) == 0; });
    };
    // The position of a row matters: it is the index into the type list and also the number inside
    // the expected descriptor string. A new type must be inserted here at the same place as in the
    // descriptor.
    const struct {
        const char* name;
        // The four counts are compared with the stored ones and also drive the walks over the
        // lists. An extraKind of zero means that the type has no extra interface.
        uint64_t properties, enumerators, links, constructors, extraKind;
        // createsNothing marks the types whose constructor must answer null, and derivesFromShape
        // those that must name diagForme as their base.
        bool createsNothing, derivesFromShape;
        uint64_t flags;
    } rows[] = {
        {"RendezVous", 21, 1, 1, 1, 0, false, false, 0x8041000000},
        {"Répétition", 10, 0, 0, 1, 0, false, false, 0x8049200010},
        {"PlanningRessources", 0, 1, 0, 1, 0, false, false, 0x48081CB200081},
        {"Ressource", 12, 0, 0, 1, 0, false, false, 0x8049200081},
        {"EvénementTimeline", 15, 0, 0, 1, 0, false, false, 0x48081CB200000},
        {"Calendrier", 5, 0, 0, 1, 0, false, false, 0x806920649C},
        {"Rappel", 2, 0, 0, 1, 0, false, false, 0x806920649C},
        {"tcdEntêtePosition", 2, 0, 0, 1, 0, true, false, 0x48081EB200019},
        {"tcdPosition", 1, 1, 0, 1, 0, false, false, 0x48081EB200018},
        {"TâcheGantt", 15, 0, 0, 1, 0, false, false, 0x48081EB206498},
        {"LienGantt", 3, 0, 0, 1, 0, false, false, 0x48081EB206498},
        {"Marqueur", 14, 0, 0, 1, 0, false, false, 0x8041000080},
        {"Document", 11, 5, 18, 1, 3, false, false, 0x48081EB200010},
        {"docParagraphe", 13, 1, 0, 1, 0, false, false, 0x48081EB200010},
        {"docFragment", 12, 3, 5, 4, 0, false, false, 0x48081EB200010},
        {"docElément", 12, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"docMiseEnForme", 10, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docElémentTexte", 3, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docTabulation", 3, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"docMiseEnPage", 15, 1, 0, 1, 0, false, false, 0x48081EB200011},
        {"docSection", 15, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"docElémentImage", 8, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docParagrapheNumérotation", 2, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docNumérotation", 3, 1, 0, 1, 0, false, false, 0x48081EB200010},
        {"docNiveauNumérotation", 10, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"docStyle", 13, 0, 0, 1, 0, false, false, 0x48081EB200019},
        {"docTheme", 0, 0, 0, 1, 0, false, false, 0x48081EB200019},
        {"docTableau", 0, 3, 0, 1, 0, false, false, 0x48081EB200011},
        {"docLigne", 3, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docColonne", 2, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docCellule", 7, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docElémentFormule", 2, 1, 0, 1, 0, false, false, 0x48081EB200011},
        {"docPropriété", 13, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docElémentLien", 4, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"__docSectionEntete", 6, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docEntêtePiedDePage", 0, 1, 0, 1, 3, false, false, 0x48081EB200010},
        {"docElémentZoneDeTexte", 14, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"docFormatColonne", 2, 0, 0, 1, 0, false, false, 0x48081EB200011},
        {"docFormatMulticolonne", 4, 1, 0, 1, 0, false, false, 0x48081EB200011},
        {"Jeton", 6, 0, 0, 1, 0, false, false, 0x8041000000},
        {"CollectionJeton", 0, 1, 0, 1, 0, false, false, 0x8049200001},
        {"Toast", 10, 0, 1, 1, 0, false, false, 0x4808069206498},
        {"_BoutonToast", 2, 0, 0, 1, 0, false, false, 0x4808069206499},
        {"_TableauToastBouton", 1, 1, 0, 1, 0, false, false, 0x48081E9206499},
        {"docTableDesMatières", 2, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"CartePolygone", 10, 0, 0, 1, 6, false, false, 0x4808069200080},
        {"CartePolyligne", 9, 0, 0, 1, 6, false, false, 0x4808069200080},
        {"CarteCercle", 10, 0, 0, 1, 6, false, false, 0x4808069200080},
        {"CarteImage", 11, 0, 0, 1, 0, false, false, 0x4808069200080},
        {"MarqueurImage", 5, 0, 0, 1, 0, false, false, 0x8049200080},
        {"diagForme", 15, 0, 1, 1, 0, false, false, 0x48081EB200090},
        {"Diagramme", 4, 1, 9, 1, 0, false, false, 0x48081EB200090},
        {"diagRectangle", 1, 0, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagGroupe", 0, 1, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagOvale", 0, 0, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagPolygone", 1, 1, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagPoint", 4, 0, 0, 1, 0, false, false, 0x48081EB200090},
        {"diagSélection", 15, 1, 0, 1, 0, false, false, 0x48081EB200090},
        {"diagFond", 1, 0, 0, 1, 0, false, false, 0x48081EB200091},
        {"diagBordure", 3, 0, 0, 1, 0, false, false, 0x48081EB200091},
        {"diagBibliothèque", 1, 1, 1, 1, 0, false, false, 0x48081EB200090},
        {"diagCollectionBibliothèque", 0, 1, 0, 1, 0, false, false, 0x48081EB200011},
        {"diagChemin", 0, 0, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagTexte", 8, 0, 0, 1, 0, false, false, 0x48081EB200090},
        {"diagImage", 1, 0, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagPointDAttache", 5, 0, 0, 1, 0, false, false, 0x48081EB200090},
        {"diagLien", 4, 0, 0, 1, 0, false, true, 0x48081EB200090},
        {"diagExtrémité", 5, 0, 0, 1, 0, false, false, 0x48081EB200090},
        {"CollectionDiagPointDAttache", 0, 1, 0, 1, 0, true, false, 0x48081EB200019},
        {"diagPointDePassage", 3, 0, 0, 1, 0, false, false, 0x48081EB200090},
        {"CollectionDiagPointDePassage", 0, 1, 0, 1, 0, true, true, 0x48081EB200091},
        {"diagMiseEnPage", 2, 0, 0, 1, 0, false, false, 0x48081EB200010},
        {"diagActionAutorisée", 13, 0, 0, 1, 0, false, false, 0x48081EB200810},
    };
    // The loop indexes both sides with the same number, so a difference in length has to stop the
    // test before it reads past the end of the shorter one.
    ASSERT_EQ(library().types().size(), std::size(rows));

    uint64_t id = 299;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        const void* type = library().types()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(type, 0x00), id);
        // Row 0 gives "+:070:0:MODEL:RendezVous" and row 50 gives "+:070:50:MODEL:diagForme".
        // Since the index is part of the text, moving a row also changes the string by which
        // derived types name their base.
        EXPECT_EQ(std::string(pointer(type, 0x18)), "+:070:" + std::to_string(i) + ":MODEL:" + row.name);
        EXPECT_EQ(read(type, 0x20), row.flags);
        EXPECT_EQ(read(type, 0x28), 2u);
        EXPECT_TRUE(pointer(type, 0x30) && pointer(type, 0x38) && pointer(type, 0xE8));
        EXPECT_TRUE(zeros(type, {0x08, 0x10, 0x40, 0x78, 0x80, 0x98, 0xA0, 0xA8, 0xB0, 0xD0, 0xD8, 0xE0, 0xF0}));
        // This slot is called and not merely compared with null, so it must hold a function that
        // takes no arguments and returns zero.
        EXPECT_EQ(read.operator()<int32_t (*)()>(type, 0xC8)(), 0);
        if (row.derivesFromShape)
            EXPECT_STREQ(pointer(type, 0xF8), "+:070:50:MODEL:diagForme");
        else
            EXPECT_EQ(pointer(type, 0xF8), nullptr);

        // Count first, pointer second; a list that is empty has no pointer.
        const auto list = [&](size_t offset, uint64_t count) {
            EXPECT_EQ(read(type, offset), count) << std::hex << offset;
            EXPECT_EQ(pointer(type, offset + 8) == nullptr, count == 0) << std::hex << offset;
            // The pointer is handed back so that the caller can walk the entries. It is null for
            // an empty list, where the loops below run zero times.
            return pointer(type, offset + 8);
        };
        // At most one extra interface is expected, so the count is one or zero and the single
        // record can be read straight from the start of the list.
        const char* extra = list(0x58, row.extraKind ? 1 : 0);
        if (extra) {
            EXPECT_EQ(read(extra, 0x00), row.extraKind);
            EXPECT_TRUE(zeros(extra, {0x08}) && pointer(extra, 0x10));
        }
        const char* links = list(0x68, row.links);
        for (uint64_t n = 0; n < row.links; ++n) {
            // Each entry here is an eight-byte pointer to a link record, which takes one more read
            // than the lists of properties and enumerators.
            const char* link = pointer(links, 8 * n);
            EXPECT_EQ(read(link, 0x00), ++id);
            EXPECT_TRUE(zeros(link, {0x08, 0x10, 0x18}) && read.operator()<uint32_t>(link, 0x24) == 0);
            // Only the upper half of the 32-bit word is restricted to these three values; the
            // lower half is not examined.
            EXPECT_THAT(read.operator()<uint32_t>(link, 0x20) >> 16, testing::AnyOf(70u, 21u, 31u));
        }
        const char* properties = list(0x88, row.properties);
        for (uint64_t n = 0; n < row.properties; ++n) {
            // Property records are 80 bytes apart. The pointer is to char, so the step is counted
            // in bytes and has to change if the record grows.
            const char* property = properties + 80 * n;
            EXPECT_EQ(read(property, 0x00), ++id);
            EXPECT_TRUE(read.operator()<uint32_t>(property, 0x0C) == 0 && zeros(property, {0x10}) &&
                        read.operator()<uint32_t>(property, 0x24) == 0)
                << id;
            // This repeats the rule on read functions from the previous test, this time on raw
            // offsets, so a field that moved within the declaration is noticed even though code
            // using its name would still compile.
            const uint32_t code = read.operator()<uint32_t>(property, 0x20) & 0xFFFF;
            const bool object = code == 0x6F || code == 0x85;
            EXPECT_EQ(pointer(property, 0x30) != nullptr, object) << id;
            EXPECT_EQ(pointer(property, 0x28) != nullptr, !object && id != 876) << id;
            // Bit 0x002 is required of every property. The seven access words found by the
            // previous test all contain it.
            EXPECT_TRUE(read(property, 0x48) & 0x002) << id;
        }
        const char* enumerators = list(0xB8, row.enumerators);
        for (uint64_t n = 0; n < row.enumerators; ++n) {
            // Enumerator records are shorter than property records, at 56 bytes, so the two
            // strides must not be exchanged.
            const char* enumerator = enumerators + 56 * n;
            EXPECT_EQ(read(enumerator, 0x00), ++id);
            EXPECT_TRUE(read.operator()<uint32_t>(enumerator, 0x0C) == 0 && zeros(enumerator, {0x10}) &&
                        read.operator()<uint32_t>(enumerator, 0x24) == 0 && pointer(enumerator, 0x28))
                << id;
            EXPECT_EQ(read.operator()<uint32_t>(enumerator, 0x20) & 0xFFFF, 0x6Fu) << id;
        }
        // Within a type the id is raised before each comparison and so rests on the last member.
        // This step moves to the next type: RendezVous has 299, its link 300, its properties 301
        // to 321 and its enumerator 322, so Répétition must have 323.
        ++id;

        // Pointer first, count second.
        const char* constructors = pointer(type, 0x48);
        // The count limits the walk over the raw records below, so a wrong one ends the test here.
        ASSERT_EQ(read(type, 0x50), row.constructors);
        std::vector<std::vector<uint32_t>> signatures;
        for (uint64_t n = 0; n < row.constructors; ++n) {
            const char* constructor = constructors + 32 * n;
            EXPECT_TRUE(pointer(constructor, 0x00) && zeros(constructor, {0x08}));
            const uint64_t word = read(constructor, 0x18);
            // With the low byte masked off, only 0x200 may remain. The low byte itself is the
            // number of arguments.
            EXPECT_EQ(word & ~uint64_t{0xFF}, 0x200u);
            const auto* signature = read.operator()<const uint32_t*>(constructor, 0x10);
            // A signature holds one leading word and then one word per argument. A constructor
            // word of 0x202 therefore gives three entries, such as 0, 0x3007C, 8.
            signatures.emplace_back(signature, signature + 1 + (word & 0xFF));
        }
        // The four signatures must also come in this order, and the one without arguments is
        // second, not first.
        if (row.constructors == 4)
            EXPECT_THAT(signatures, testing::ElementsAre(testing::ElementsAre(0, 0x3007C), testing::ElementsAre(0),
                                                         testing::ElementsAre(0, 0x3007C, 8),
                                                         testing::ElementsAre(0, 0x3007C, 8, 8)));
        else
            EXPECT_THAT(signatures, testing::ElementsAre(testing::ElementsAre(0)));
        if (row.createsNothing) {
            using Constructor = IElementVM* (*)(void* const*, STContexteAppel*, CXError*);
            // The constructor is really called, with null for all its arguments. It must answer
            // null without reading through them, which is why the call is limited to the marked
            // types.
            EXPECT_EQ(read.operator()<Constructor>(constructors, 0x00)(nullptr, nullptr, nullptr), nullptr);
        }
    }
    EXPECT_EQ(id, 877u);
}

/// The extra interfaces that the host asks a new object for, each of the kind that its record states, and the types
/// that name diagForme as their base.
TEST(Descriptor, GivesTheExtraInterfacesAndBasesOfTheirTypes) {
    std::map<std::string, uint64_t> kinds;
    // A set merges equal addresses, so its final size tells how many different functions serve the
    // map overlays.
    std::set<FonctionInterface*> overlays;
    std::vector<std::string> derived;
    for (size_t i = 0; i < library().types().size(); ++i) {
        const STDescripteurType& type = *library().types()[i];
        const std::string_view descriptor = type.descripteur;
        // The name is what follows the last colon, so "+:070:12:MODEL:Document" becomes
        // "Document".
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
        // The index in the descriptor is used directly as the enumeration value, so ETypeModele
        // must list the types in the same order as the descriptor does.
        const Value made = library().create(static_cast<ETypeModele>(i));
        IModeleVM* given = type.interfaces->fonction(made.object()->pGetObjet());
        // The cast checks the object that the function really returns, so a record stating one
        // kind while its function gives another fails. A null result fails as well.
        EXPECT_TRUE(type.interfaces->genre == static_cast<uint64_t>(EGenreInterface::PorteurDocument)
                        ? dynamic_cast<IPorteurDocument*>(given) != nullptr
                        : dynamic_cast<IFormeCarte*>(given) != nullptr)
            << name;
        EXPECT_EQ(type.interfaces->fonction(nullptr), nullptr) << name;
    }
    // Comparing the whole map also catches a type that gains an extra interface without being
    // listed here.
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
    // Maps each signature of a function to the address of the wrapper that serves it. Should two
    // overloads have the same signature, the later one replaces the earlier.
    const auto wrappers = [](uint64_t id) {
        Wrappers found;
        const auto function = std::ranges::find(library().functions(), id, &STFonctionGlobale::id);
        // An unknown id yields an empty map. The test does not pass by accident then, because no
        // wrapper can match and the check for at least one match fails.
        if (function == library().functions().end()) return found;
        for (const STSurchargeFonction& overload : std::span(function->surcharges, function->nbSurcharges)) {
            // An overload keeps its wrapper in one of two slots and the flag in its word tells
            // which, so the other slot must not be the one compared.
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
        // When true, each signature that the two functions have in common must use the same
        // wrapper. When false, a single match is enough.
        bool everyOverload;
    } alike[] = {{{2, 7}, true},  {{3, 10}, true},  {{4, 14}, true},  {{5, 16, 20}, false},
                 {{9, 17}, true}, {{16, 20}, true}, {{18, 30}, true}, {{105, 109}, true}};
    for (const auto& [ids, everyOverload] : alike) {
        const Wrappers first = wrappers(ids[0]);
        // The first id is also compared with itself, which matches unless the function is missing
        // or has no overloads.
        for (const uint64_t id : ids) {
            size_t shared = 0, same = 0;
            for (const auto& [words, wrapper] : wrappers(id)) {
                // A signature that only one of the two functions offers says nothing about sharing
                // and is passed over.
                if (!first.contains(words)) continue;
                ++shared;
                same += wrapper == first.at(words);
            }
            EXPECT_GT(same, 0u) << id << " and " << ids[0];
            EXPECT_TRUE(!everyOverload || same == shared) << id << " and " << ids[0];
        }
    }
}

// The leading line break in the expected text pins the start of the last line, so "173 types"
// would not pass for "73 types". The three numbers must follow the totals of the first test.
TEST(Descriptor, IsSummedUpByTheLastLineOfTheListing) {
    const Outcome listing = zohost({"info"});
    ASSERT_EQ(listing.status, 0);
    EXPECT_TRUE(std::string_view(listing.out).ends_with("\n73 types, 117 functions, 319 overloads\n"));
}

/// Each factory of the proxy, and each of its products, is there and of the kind that its slot promises.
TEST(Proxy, HandsOutEveryFactoryAndEachMakesItsModel) {
    // Each factory is asserted before use because the lines after it call through the pointer. Its
    // products are joined with &&, so the first missing one stops the expression.
    const auto proxy = library().proxy();
    EXPECT_EQ(proxy->vnGetFamille(), kFamilleModele);

    const auto planning = Ref<IFabriqueModelePlanning>::Adopte(proxy->piFabriquePlanning());
    ASSERT_TRUE(planning);
    EXPECT_TRUE(planning->piCreeModele() && planning->piCreeRendezVous() && planning->piCreeRepetition() &&
                planning->piCreeEvenementTimeline());

    // Both slots return the same interface, so they share these checks. What sets them apart,
    // whether the model has a Gantt interface, is tested just below in both directions to catch
    // exchanged slots.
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
    // The document is kept in a named reference because its raw pointer is passed on below and the
    // model has to be alive at that moment.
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

    // The constants that the host reads before it asks for anything.
    using First = STRangConstante<1>;
    // Each pair is the value read, then the value expected. The three ranks of vnConstante3 are
    // joined with a bitwise or, which is zero only if all three are zero.
    const std::pair<uint32_t, uint32_t> constants[] = {
        {proxy->vnConstante0(First()), 6},
        {proxy->vnConstante1(First()), 1},
        {proxy->vnConstante3(First()) | proxy->vnConstante3(STRangConstante<2>()) |
             proxy->vnConstante3(STRangConstante<3>()),
         0},
        {planning->vnConstante2(First()), 3},
        {resources->vnConstante2(First()), 1},
        {documents->vnConstante2(First()), 2},
        {Ref<IObjetModuleFamille>::Adopte(proxy->piObjetFamille(machine()))->vnConstante2(First()), 2},
        {diagrams->vnConstante2(First()), 1},
    };
    // The printed slot is the position in this table, counted from zero, and not a slot of the
    // proxy.
    for (size_t slot = 0; slot < std::size(constants); ++slot)
        EXPECT_EQ(constants[slot].first, constants[slot].second) << slot;
}

}  // namespace
}  // namespace zo::host
