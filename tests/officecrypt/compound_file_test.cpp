// tests/officecrypt/compound_file_test.cpp: compound files, written, read back and damaged.
#include <functional>
#include <map>

#include "officecrypt/compound/prefixed_strings.h"
#include "platform/clock.h"
#include "tests/officecrypt/compound_fixture.h"
#include "tests/support/failing_stream.h"

namespace zo::test {
namespace {

using namespace composite;

// Offsets in the header, and in a directory entry.
constexpr size_t kFatCount = 44, kDirectoryStart = 48, kMiniFatStart = 60, kMiniFatCount = 64, kDifatStart = 68,
                 kDifatCount = 72, kFirstFatSectors = 76;
constexpr size_t kLeftSibling = 68, kRightSibling = 72, kChild = 76, kStartSector = 116, kSize = 120;

// With these two streams the sectors are: FAT, MiniFAT, directory, mini stream, then ten for "large".
const Streams kTwoStreams = {{u"tiny", noise(100)}, {u"large", noise(5000)}};
constexpr size_t kFat = 512, kMiniFat = 2 * 512;
constexpr size_t entryAt(size_t id) {
    return 3 * 512 + id * 128;
}

TEST(CompoundFile, StreamsOfEverySizeComeBack) {
    // The largest stream takes the FAT to 237 sectors: the 128 past the header's need two DIFAT sectors, as each holds
    // 127 of them and its link to the next.
    Streams streams;
    for (const size_t size : {0, 1, 64, 4095, 4096, 4097, 4000, 3999, 15'360'000})
        streams.emplace_back(u"in\\here\\" + std::u16string(streams.size() + 1, u'x'), noise(size));
    LoadedFile loaded(compoundFile(streams));
    ASSERT_TRUE(loaded.loaded);
    EXPECT_EQ(peek(loaded.bytes, kMiniFatCount), 2u);
    EXPECT_EQ(peek(loaded.bytes, kDifatCount), 2u);
    for (const auto& [path, bytes] : streams) EXPECT_TRUE(loaded.read(path) == bytes) << bytes.size();

    // The DIFAT names the FAT sectors, which follow its own, and chains its sectors; it is free past them.
    const Bytes& file = loaded.bytes;
    const auto at = [](uint32_t sector, size_t index) { return (sector + 1) * 512 + 4 * index; };
    const uint32_t difat = peek(file, kDifatCount), fat = peek(file, kFatCount);
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < kSecteursFATEnEntete; ++i) fatSectors.push_back(peek(file, kFirstFatSectors + 4 * i));
    for (uint32_t sector = peek(file, kDifatStart), n = 1; n <= difat; ++n) {
        for (size_t i = 0; i < 127; ++i) fatSectors.push_back(peek(file, at(sector, i)));
        sector = peek(file, at(sector, 127));
        EXPECT_EQ(sector, n < difat ? n : kFinDeChaine) << "DIFAT sector " << n;
    }
    for (size_t i = 0; i < fatSectors.size(); ++i) EXPECT_EQ(fatSectors[i], i < fat ? difat + i : kSecteurLibre) << i;

    // The FAT marks the sectors of the DIFAT, then its own, as the format has it, and those past the file as free.
    const auto link = [&](uint32_t sector) { return peek(file, at(fatSectors[sector / 128], sector % 128)); };
    for (uint32_t sector = 0; sector < difat + fat; ++sector)
        EXPECT_EQ(link(sector), sector < difat ? kSecteurDIFAT : kSecteurFAT) << sector;
    const uint32_t sectors = file.size() / 512 - 1;
    for (uint32_t sector = sectors; sector < 128 * fat; ++sector) EXPECT_EQ(link(sector), kSecteurLibre) << sector;

    // So does the MiniFAT past the mini stream, which the root's size measures.
    const uint32_t miniSectors = peek(file, (peek(file, kDirectoryStart) + 1) * 512 + kSize) / 64;
    for (uint32_t sector = peek(file, kMiniFatStart), first = 0; first < 256; first += 128, sector = link(sector)) {
        for (uint32_t mini = std::max(first, miniSectors); mini < first + 128; ++mini)
            EXPECT_EQ(peek(file, at(sector, mini - first)), kSecteurLibre) << mini;
    }
}

// Sectors: FAT, MiniFAT, directory, then the data; no DIFAT.
TEST(CompoundFile, WritesAHeaderOfVersion3) {
    Bytes expected = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    expected.resize(24);
    const auto put = [&](uint32_t value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) expected.push_back(value >> 8 * i);
    };
    for (const uint32_t field : {0x3Eu, 3u, 0xFFFEu, 9u, 6u}) put(field, 2);
    expected.resize(expected.size() + 6);
    for (const uint32_t field : {0u, 1u, 2u, 0u, 4096u, 1u, 1u, kFinDeChaine, 0u, 0u}) put(field, 4);
    const Bytes file = compoundFile(kTwoStreams);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + expected.size()), expected);
}

// Readers that look past the counts meet no sector and no entry that is not there.
TEST(CompoundFile, MarksWhatItLeavesUnused) {
    const Bytes file = compoundFile(kTwoStreams);
    for (size_t i = 1; i < kSecteursFATEnEntete; ++i) EXPECT_EQ(peek(file, kFirstFatSectors + 4 * i), kSecteurLibre);
    // The root, "tiny" and "large" take three entries of the sector; the fourth is blank.
    const size_t blank = entryAt(3);
    EXPECT_EQ(peek(file, blank + 64), 0u) << "name length, type and colour";
    for (const size_t link : {kLeftSibling, kRightSibling, kChild}) EXPECT_EQ(peek(file, blank + link), kAucuneEntree);
}

// A new file's root is a black storage, modified when the file was started and never created.
TEST(CompoundFile, DatesItsRootWhenStarted) {
    const STHeureSysteme started{.annee = 2024, .mois = 3, .jour = 5, .heure = 10, .minute = 30};
    const CHorlogeFixee clock(started);
    const Bytes file = compoundFile({});
    const size_t root = (peek(file, kDirectoryStart) + 1) * 512;
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(&file[root]), 10), u"Root Entry");
    EXPECT_EQ(peek(file, root + 64), 22u | 5u << 16 | 1u << 24) << "name length, type and colour";
    uint64_t creation, modification;
    std::memcpy(&creation, &file[root + 100], sizeof creation);
    std::memcpy(&modification, &file[root + 108], sizeof modification);
    EXPECT_EQ(creation, 0u);
    EXPECT_EQ(modification, static_cast<uint64_t>(VersTempsFichier(started).value()));
}

TEST(CompoundFile, AStreamOfExactlyTheCutoffLiesInOrdinarySectors) {
    const Bytes file = compoundFile({{u"a", noise(4096)}});
    EXPECT_EQ(peek(file, kMiniFatCount), 0u);
    EXPECT_EQ(file.size(), 3 * 512 + 4096u);
}

// A name is cut to 31 units, before a character that would not fit whole: no half of a pair is written. A storage of
// a longer name is found again by the name that it was given, so that its streams share it.
TEST(CompoundFile, PathsAreExactAndNamesAreCut) {
    const std::u16string longName(40, u'n'), pairAtTheCut = std::u16string(30, u'p') + u"\U0001F600q",
                                             longStorage(40, u's');
    LoadedFile loaded(compoundFile({{u"x\\y\\z", {1}},
                                    {longName, {2}},
                                    {pairAtTheCut, {3}},
                                    {longStorage + u"\\a", {4}},
                                    {longStorage + u"\\b", {5}}}));
    EXPECT_EQ(loaded.file.pclChercheEntree(u"\\\\x\\y\\z")->identifiant, 3u);
    EXPECT_EQ(loaded.file.pclChercheEntree(u"")->nom, u"Root Entry");
    EXPECT_EQ(loaded.read(longName.substr(0, 31)), Bytes{2});
    EXPECT_EQ(loaded.read(pairAtTheCut.substr(0, 30)), Bytes{3});
    EXPECT_EQ(loaded.read(longStorage.substr(0, 31) + u"\\a"), Bytes{4});
    EXPECT_EQ(loaded.read(longStorage.substr(0, 31) + u"\\b"), Bytes{5});
    for (const auto* path : {u"x\\\\y", u"X", u"x\\y\\"}) EXPECT_FALSE(loaded.file.pclChercheEntree(path));
    EXPECT_FALSE(loaded.file.pclOuvreFlux(u"x\\y")) << "a storage is no stream";

    CFluxAdaptateur target;
    target.bCree();
    CFichierComposite created;
    created.InitNouveau(target);
    for (const auto* path : {u"", u"\\\\", u"a\\\\b"}) EXPECT_FALSE(created.pclCreeEntreeFlux(path)) << "an empty name";
}

/// The names of a storage's children as a reader meets them in its tree: left, the entry, then right.
std::vector<std::u16string> namesInTreeOrder(LoadedFile& loaded, const std::u16string& storage,
                                             const std::vector<std::u16string>& names) {
    std::map<uint32_t, const STEntreeComposite*> byId;
    for (const auto& name : names) {
        const auto* entry = loaded.file.pclChercheEntree(storage + u"\\" + name);
        if (entry) byId[entry->identifiant] = entry;
    }
    std::vector<std::u16string> inOrder;
    const std::function<void(uint32_t)> walk = [&](uint32_t id) {
        const auto found = byId.find(id);
        if (found == byId.end()) return;
        walk(found->second->gauche);
        inOrder.push_back(found->second->nom);
        walk(found->second->droite);
    };
    walk(loaded.file.pclChercheEntree(storage)->enfant);
    return inOrder;
}

/// The middle child hangs under its storage, those before it each to the left of the next, those after it each to the
/// right of the one before; every entry that the file made is black.
void expectChainsFromTheMiddle(LoadedFile& loaded, const std::u16string& storage,
                               const std::vector<std::u16string>& names) {
    const auto entry = [&](size_t i) { return loaded.file.pclChercheEntree(storage + u"\\" + names[i]); };
    const size_t middle = names.size() / 2;
    EXPECT_EQ(loaded.file.pclChercheEntree(storage)->enfant, entry(middle)->identifiant);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(entry(i)->gauche, i > 0 && i <= middle ? entry(i - 1)->identifiant : kAucuneEntree) << i;
        EXPECT_EQ(entry(i)->droite, i >= middle && i + 1 < names.size() ? entry(i + 1)->identifiant : kAucuneEntree)
            << i;
        EXPECT_TRUE(entry(i)->bNoire) << i;
    }
}

TEST(CompoundFile, WritesEachStoragesChildrenAsATreeInTheDirectorysOrder) {
    const std::u16string spaces = u"\006DataSpaces";
    LoadedFile loaded(compoundFile({{u"EncryptedPackage", {}},
                                    {spaces + u"\\TransformInfo\\t", {}},
                                    {u"b", {}},
                                    {spaces + u"\\DataSpaceMap", {}},
                                    {u"EncryptionInfo", {}},
                                    {spaces + u"\\DataSpaceInfo\\d", {}},
                                    {u"B", {}},
                                    {spaces + u"\\Version", {}},
                                    {u"a", {}}}));
    ASSERT_TRUE(loaded.loaded);
    // Shorter names first, then by code unit, with no regard to case.
    const std::vector<std::u16string> root = {u"B", u"a", u"b", spaces, u"EncryptionInfo", u"EncryptedPackage"};
    EXPECT_EQ(namesInTreeOrder(loaded, u"", root), root);
    const std::vector<std::u16string> children = {u"Version", u"DataSpaceMap", u"DataSpaceInfo", u"TransformInfo"};
    EXPECT_EQ(namesInTreeOrder(loaded, spaces, children), children);
    expectChainsFromTheMiddle(loaded, u"", root);
    expectChainsFromTheMiddle(loaded, spaces, children);
    expectChainsFromTheMiddle(loaded, spaces + u"\\TransformInfo", {u"t"});
}

TEST(CompoundFile, AReadAtTheEndDeliversWhatIsLeft) {
    LoadedFile loaded(compoundFile(kTwoStreams));
    const auto stream = loaded.file.pclOuvreFlux(u"large");
    Bytes piece(3000);
    size_t count = 0;
    EXPECT_TRUE(stream->vbLit(piece, count));
    EXPECT_FALSE(stream->vbLit(piece, count));
    ASSERT_EQ(count, 2000u);
    EXPECT_EQ(piece[1999], kTwoStreams[1].second.back());
}

TEST(CompoundFile, AStreamInMemoryDeliversWhatIsLeftAndThenFails) {
    const auto stream = Cree<CFluxOctetsMemoire>();
    EXPECT_TRUE(stream->vbEcrit(Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(stream->vbEcritA(8, Bytes{9}));
    EXPECT_EQ(stream->vnGetPosition(), 6u) << "a write elsewhere leaves the position";
    EXPECT_EQ(stream->vnGetTaille(), 9u);

    stream->vRembobine();
    Bytes piece(5);
    size_t count = 0;
    EXPECT_TRUE(stream->vbLit(piece, count));
    Bytes rest(10);
    EXPECT_TRUE(stream->vbLit(rest, count)) << "a read that the end cuts short";
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(Bytes(rest.begin(), rest.begin() + 4), (Bytes{6, 0, 0, 9}));
    EXPECT_FALSE(stream->vbLit(rest, count)) << "a read at the end";
    EXPECT_EQ(count, 0u);
}

TEST(CompoundFile, FollowsAChainThatIsOutOfOrder) {
    Bytes file = compoundFile(kTwoStreams);
    std::swap_ranges(file.begin() + 6 * 512, file.begin() + 7 * 512, file.begin() + 7 * 512);  // sectors 5 and 6
    for (const auto& [sector, next] : {std::pair{4, 6}, {6, 5}, {5, 7}}) poke(file, kFat + 4 * sector, next);
    EXPECT_EQ(LoadedFile(file).read(u"large"), kTwoStreams[1].second);
}

// Sectors: FAT, directory, "a", MiniFAT, then the mini stream, whose mini sectors 9 and 10 hold "b".
TEST(CompoundFile, ReadsVersion4) {
    const Bytes content = noise(4096), small = noise(100);
    STEnteteComposite header{.versionMajeure = 4,
                             .decalageSecteur = 12,
                             .secteursFAT = 1,
                             .debutRepertoire = 1,
                             .debutMiniFAT = 3,
                             .secteursMiniFAT = 1};
    header.difat.fill(kSecteurLibre);
    header.difat[0] = 0;
    CFluxMemoire file;
    header.Ecrit(file);
    file.Positionne(4096);
    for (const uint32_t link : {kSecteurFAT, kFinDeChaine, kFinDeChaine, kFinDeChaine, kFinDeChaine})
        file.EcritEntier(link);
    file.Positionne(2 * 4096);
    STEntreeComposite{
        .nom = u"Root Entry", .type = ETypeEntree::Racine, .enfant = 1, .premierSecteur = 4, .taille = 11 * 64}
        .Ecrit(file);
    STEntreeComposite{.nom = u"a", .type = ETypeEntree::Flux, .droite = 2, .premierSecteur = 2, .taille = 4096}.Ecrit(
        file);
    STEntreeComposite{.nom = u"b", .type = ETypeEntree::Flux, .premierSecteur = 9, .taille = 100}.Ecrit(file);
    file.Positionne(3 * 4096);
    file.Ecrit(content);
    for (int free = 0; free < 9; ++free) file.EcritEntier(kSecteurLibre);
    for (const uint32_t link : {10u, kFinDeChaine}) file.EcritEntier(link);
    file.Positionne(5 * 4096 + 9 * 64);
    file.Ecrit(small);

    Bytes bytes = copyOf(file.GetOctets());
    EXPECT_EQ(LoadedFile(bytes).read(u"a"), content);
    EXPECT_EQ(LoadedFile(bytes).read(u"b"), small);
    // The signature of early files: 0E 11 FC 0D D0 CF 11 0E.
    for (const auto& [offset, value] : {std::pair{0, 0x0DFC110Eu}, {4, 0x0E11CFD0u}}) poke(bytes, offset, value);
    EXPECT_EQ(LoadedFile(bytes).read(u"b"), small) << "the old signature";
    poke(bytes, 2 * 4096 + 128 + kSize + 4, 1);
    EXPECT_FALSE(LoadedFile(bytes).read(u"a")) << "the high half of a size counts";
}

TEST(CompoundFile, SurvivesDamage) {
    enum Outcome { Refused, Unreadable, Intact };
    const struct {
        const char* damage;
        size_t offset;
        uint32_t value;
        Outcome outcome;
        const char16_t* stream = u"large";
    } cases[] = {
        {"signature", 0, 0, Refused},
        {"sector shift", 28, 0x001FFFFE, Refused},
        {"huge FAT", kFatCount, 0x7FFFFFFF, Refused},
        {"DIFAT count without a chain", kDifatCount, 1, Refused},
        {"DIFAT chain from a sector past the end", kDifatStart, 9999, Refused},
        {"no directory", kDirectoryStart, kFinDeChaine, Refused},
        {"MiniFAT chain from outside the FAT", kMiniFatStart, 5000, Refused},
        {"a FAT sector named past the FAT count", kFirstFatSectors + 4, 9999, Intact},
        {"directory link outside the FAT", kFat + 4 * 2, 5000, Refused},
        {"two links to one entry", entryAt(1) + kRightSibling, 2, Refused},
        {"child that does not exist", entryAt(0) + kChild, 3, Refused},
        {"sibling of the root", entryAt(0) + kRightSibling, 1, Refused},
        {"root without a child", entryAt(0) + kChild, kAucuneEntree, Unreadable},
        {"stream chain that loops", kFat + 4 * 6, 4, Unreadable},
        {"stream outside the FAT", entryAt(2) + kStartSector, 9999, Unreadable},
        {"stream longer than the file", entryAt(2) + kSize, 0xFFFFFFF0, Unreadable},
        {"directory chain that loops", kFat + 4 * 2, 2, Intact},
        {"no DIFAT sector, and a free one as its start", kDifatStart, kSecteurLibre, Intact},
        {"high half of a size in version 3", entryAt(2) + kSize + 4, 7, Intact},
        {"name length beyond the name", entryAt(2) + 64, 0x0102FFFF, Intact},
        {"name length of one byte", entryAt(2) + 64, 0x01020001, Intact},
        {"child 0, as some writers mark none", entryAt(1) + kChild, 0, Intact, u"tiny"},
        {"mini stream outside the FAT", entryAt(0) + kStartSector, 9999, Unreadable, u"tiny"},
        {"mini stream chain that loops", kFat + 4 * 3, 3, Intact, u"tiny"},
        {"small stream chain that loops", kMiniFat, 0, Unreadable, u"tiny"},
        {"small stream from a free mini sector", entryAt(1) + kStartSector, 100, Unreadable, u"tiny"},
        {"small stream past the mini stream's end", entryAt(1) + kStartSector, 9999, Unreadable, u"tiny"},
        {"small stream longer than its chain", entryAt(1) + kSize, 4000, Unreadable, u"tiny"},
    };
    for (const auto& c : cases) {
        Bytes file = compoundFile(kTwoStreams);
        poke(file, c.offset, c.value);
        LoadedFile loaded(file);
        EXPECT_EQ(!loaded.loaded ? Refused : loaded.read(c.stream) ? Intact : Unreadable, c.outcome) << c.damage;
    }
    // Only a root that is the directory's first entry has its children read.
    Bytes moved = compoundFile(kTwoStreams);
    std::swap_ranges(moved.begin() + entryAt(0), moved.begin() + entryAt(1), moved.begin() + entryAt(1));
    LoadedFile second(moved);
    EXPECT_TRUE(second.loaded && !second.read(u"large")) << "a root that is the second entry";

    Bytes file = compoundFile(kTwoStreams);
    poke(file, kDifatStart, kSecteurLibre);
    poke(file, kDifatCount, 1);
    EXPECT_FALSE(LoadedFile(file).loaded) << "a DIFAT sector counted, and its chain starting at a free sector";
}

// More than 109 FAT sectors: the header names the first, and one DIFAT sector, sector 0, the rest.
TEST(CompoundFile, ADIFATChainThatLoopsEndsAtItsCount) {
    const Bytes large = noise(8'000'000);
    Bytes file = compoundFile({{u"large", large}});
    ASSERT_EQ(peek(file, kDifatCount), 1u);
    poke(file, 512 + 512 - 4, 0);
    poke(file, kDifatCount, 3);
    EXPECT_EQ(LoadedFile(file).read(u"large"), large);
}

TEST(CompoundFile, RefusesStoragesNestedWithoutEnd) {
    std::u16string path;
    for (int i = 0; i < 100; ++i) path += u"d\\";
    EXPECT_FALSE(LoadedFile(compoundFile({{path + u"s", {}}})).loaded);
}

TEST(CompoundFile, AFailedWriteNamesItsSection) {
    const auto failingSection = [](const Streams& streams, size_t writable) {
        FailingStream target;
        target.writable = writable;
        CFichierComposite file;
        file.InitNouveau(target);
        for (const auto& [path, bytes] : streams) file.pclCreeFlux(path)->vbEcrit(bytes);
        CXError error;
        EXPECT_FALSE(file.bEcrit(error));
        EXPECT_EQ(error.eGetCode(), EErreur::FichierCompositeNonEcrit);
        return error.sGetTexteDebug();
    };
    size_t writable = 100;
    for (const auto* section : {u"Header", u"FAT", u"MiniFAT", u"Directory", u"MiniFATDat", u"FATData"})
        EXPECT_EQ(failingSection(kTwoStreams, std::exchange(writable, writable + 512)), section);
    EXPECT_EQ(failingSection({{u"large", noise(8'000'000)}}, 512 + 100), u"DiFAT") << "more than 109 FAT sectors";
}

TEST(PrefixedStrings, ArePaddedToFourBytes) {
    const auto stream = Cree<CFluxOctetsMemoire>();
    CLecteurChaineLP fields(stream);
    fields.EcritUtf8LP("hello");
    fields.EcritUnicodeLP("a\U0001F600");
    EXPECT_EQ(stream->vnGetTaille(), 24u);

    std::string narrow, wide;
    stream->vRembobine();
    EXPECT_TRUE(fields.bLitUtf8LP(narrow) && fields.bLitUnicodeLP(wide));
    EXPECT_EQ(narrow + wide, "helloa\U0001F600");
    stream->vRembobine();
    EXPECT_FALSE(fields.bLitUnicodeLP(wide)) << "an odd length";
}

}  // namespace
}  // namespace zo::test
