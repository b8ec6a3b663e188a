// tests/host/services/zip_test.cpp: archives written and read back, whole or damaged.
#include <gmock/gmock.h>
#include <zip.h>
#include <zlib.h>

#include "host/services/zip/zip_service.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/host/services/system_refusals.h"
#include "tests/support/failing_stream.h"

namespace zo::host {
namespace {

class ZipArchives : public testing::Test {
protected:
    bool write(test::FailingStream& target) {
        const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
        EXPECT_TRUE(archive->bCreeEnEcriture(error, target));
        for (const auto& [path, content] : entries)
            EXPECT_TRUE(archive->bAjouteEntree(EnOctets(content), true, path, error));
        EXPECT_FALSE(archive->bAjouteEntree({}, true, u"DIR/é.xml", error));
        return archive->bTermine(error);
    }

    /// Long enough to be compressed in several slices, and varied enough that they refer back across the cuts.
    static std::string manySlices() {
        std::string text;
        for (uint32_t state = 1; text.size() < 1'500'000;) {
            state = state * 1'103'515'245 + 12'345;
            text += "<w:t>word" + std::to_string(state >> 22) + "</w:t>";
        }
        return text;
    }

    const std::pair<std::u16string, std::string> entries[4] = {{u"dir\\é.xml", std::string(100'000, 'a')},
                                                               {u"short", "stored as it is"},
                                                               {u"empty", ""},
                                                               {u"large.xml", manySlices()}};
    CXError error;
};

/// libzip's reasons: one that its memory, or zlib's, ran short is a shortage, any other a failure of the archive with
/// its text.
TEST(ZipFailures, AShortageOfLibzipIsAShortage) {
    // zlib's shortage comes through libzip as zlib's own code.
    const struct {
        int code, system;
        bool shortage;
    } cases[] = {
        {ZIP_ER_MEMORY, 0, true},
        {ZIP_ER_ZLIB, Z_MEM_ERROR, true},
        {ZIP_ER_ZLIB, Z_DATA_ERROR, false},
        {ZIP_ER_NOZIP, 0, false},
    };
    for (const auto& c : cases) {
        zip_error_t reason;
        zip_error_init(&reason);
        zip_error_set(&reason, c.code, c.system);
        CXError error;
        EXPECT_FALSE(failWith(error, &reason));
        zip_error_fini(&reason);
        EXPECT_TRUE(error.bEnErreur()) << c.code << ' ' << c.system;
        EXPECT_EQ(error.eGetCode() == EErreur::MemoireInsuffisante, c.shortage) << c.code << ' ' << c.system;
    }
}

TEST_F(ZipArchives, GiveTheirEntriesBackAndNoticeDamage) {
    test::FailingStream written;
    ASSERT_TRUE(write(written));
    std::string bytes(EnTexte(written.GetOctets()));
    EXPECT_THAT(bytes, testing::HasSubstr("dir/é.xml"));
    EXPECT_LT(bytes.size(), entries[3].second.size() / 4);  // compressed, not stored

    for (const bool damaged : {false, true}) {
        if (damaged) bytes[bytes.find("as it is")] = 'X';
        test::FailingStream source(EnOctets(bytes));
        const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
        ASSERT_TRUE(archive->bOuvreEnLecture(error, source));
        for (const auto& [path, content] : entries) {
            CXBuffer read;
            const bool good = !damaged || path != u"short";
            EXPECT_EQ(archive->bLitEntree(error, path, read), good);
            EXPECT_EQ(EnTexte(read.Vue()), good ? content : "");
        }
    }
}

TEST_F(ZipArchives, TellTheNameThatAnEntryIsStoredUnder) {
    test::FailingStream written;
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, written));
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("a"), true, u"Word\\Media/Image1.PNG", error));
    EXPECT_EQ(archive->sGetNomEntree(u"word/media/image1.png"), u"Word/Media/Image1.PNG");
    ASSERT_TRUE(archive->bTermine(error));

    test::FailingStream source(written.GetOctets());
    const Ref<IArchiveZip> read = ZipService().piCreeArchive();
    ASSERT_TRUE(read->bOuvreEnLecture(error, source));
    for (const std::u16string_view asked : {u"word/media/image1.png", u"/WORD\\MEDIA\\IMAGE1.png"})
        EXPECT_EQ(read->sGetNomEntree(asked), u"Word/Media/Image1.PNG");
    EXPECT_EQ(read->sGetNomEntree(u"word/media/image2.png"), u"");
}

TEST_F(ZipArchives, FindAnEntryWithoutRegardToASCIICaseOnly) {
    test::FailingStream written;
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, written));
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("a"), true, u"Dir/\u00e9t\u00e9 \U0001F600.xml", error));
    // A lone surrogate is stored as U+FFFD.
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("b"), true, u"x\xD800y.xml", error));
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"dir\\\u00e9t\u00e9 \U0001F600.XML", u"Dir/\u00e9t\u00e9 \U0001F600.xml"},
        {u"//DIR/\u00e9t\u00e9 \U0001F600.xml", u"Dir/\u00e9t\u00e9 \U0001F600.xml"},
        {u"dir/\u00c9t\u00e9 \U0001F600.xml", u""},
        {u"dir/\u00e9t\u00e9 \U0001F600.xm", u""},
        {u"dir/\u00e9t\u00e9 \U0001F600.xmll", u""},
        {u"dir/\u00e9t\u00e9 \U0001F601.xml", u""},
        {u"X\xD800Y.XML", u"x\uFFFDy.xml"},
        {u"x\uFFFDy.xml", u"x\uFFFDy.xml"},
        {u"", u""},
    };
    const auto expectFound = [&](const IArchiveZip& holder, const char* which) {
        for (const auto& [asked, stored] : cases) {
            EXPECT_EQ(holder.sGetNomEntree(asked), stored) << which << ' ' << sVersUTF8(asked);
            EXPECT_EQ(holder.bEntreeExiste(asked), !stored.empty()) << which << ' ' << sVersUTF8(asked);
        }
    };
    expectFound(*archive, "written");
    ASSERT_TRUE(archive->bTermine(error));
    test::FailingStream source(written.GetOctets());
    const Ref<IArchiveZip> read = ZipService().piCreeArchive();
    ASSERT_TRUE(read->bOuvreEnLecture(error, source));
    expectFound(*read, "read");
}

TEST_F(ZipArchives, IgnoreAnExtraFieldThatRenamesAnEntry) {
    // One empty entry, whose "Unicode path" field (with the checksum of its name) calls it "b", whether its own name
    // needs decoding or not. A second end record after the first may point to a copy of the directory, or to one that
    // stores another name under the same field: libzip reads one or the other, and renames the entry "b" either way.
    using namespace std::string_literals;
    const auto directory = [](const std::string& name) {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(name.data()), 1);
        const std::string field = "up\6\0\1"s + std::string(reinterpret_cast<const char*>(&crc), 4) + "b";
        const std::string common = std::string(22, '\0') + "\1\0\12\0"s;
        return std::pair("PK\3\4" + common + name + field,
                         "PK\1\2\0\0"s + common + std::string(14, '\0') + name + field);
    };
    const auto end = [](size_t size, size_t at) {
        return "PK\5\6\0\0\0\0\1\0\1\0"s + static_cast<char>(size) + "\0\0\0"s + static_cast<char>(at) +
               std::string(5, '\0');
    };
    const struct {
        std::string name, second;  ///< The name stored in the second directory; none when there is none.
        bool listed;
    } cases[] = {
        {"a", "", true}, {"\xE9", "", false}, {"a", "a", true}, {"a", "c", false}, {"\xE9", "c", false},
    };
    for (const auto& c : cases) {
        const auto [local, central] = directory(c.name);
        std::string bytes = local + central + end(central.size(), local.size());
        if (!c.second.empty()) {
            const std::string other = directory(c.second).second;
            bytes += other + end(other.size(), bytes.size());
        }

        test::FailingStream source(EnOctets(bytes));
        const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
        ASSERT_TRUE(archive->bOuvreEnLecture(error, source));
        EXPECT_EQ(archive->bEntreeExiste(u"a"), c.listed) << c.name << ' ' << c.second;
        EXPECT_FALSE(archive->bEntreeExiste(u"b")) << c.name << ' ' << c.second;
        EXPECT_FALSE(archive->bEntreeExiste(u"c")) << c.name << ' ' << c.second;
    }
}

/// A second directory may follow the one that libzip reads, in the comment of its end record or after it, with an end
/// record of its own that comes last. It names the two entries the other way round; it may even give each, as its
/// "Unicode path", the name that libzip's directory gives. Each entry keeps the name of the directory that it is read
/// from; when that could be either, neither name is given to it.
TEST_F(ZipArchives, TakeTheirNamesFromTheDirectoryThatTheyRead) {
    test::FailingStream written;
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, written));
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("first"), false, u"a", error));
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("second"), false, u"b", error));
    ASSERT_TRUE(archive->bTermine(error));
    const std::string bytes(EnTexte(written.GetOctets()));
    const size_t end = bytes.rfind("PK\5\6");
    ASSERT_EQ(end + 22, bytes.size());

    const auto number = [](std::string_view at, int size) {
        uint32_t value = 0;
        for (int i = size; i-- > 0;) value = value << 8 | uint8_t(at[i]);
        return value;
    };
    const auto put = [](std::string& into, size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) into[at + i] = static_cast<char>(value >> (8 * i));
    };
    /// The directory with the names swapped, placed at `at`, and its end record.
    const auto swapped = [&](bool unicodePaths, size_t at) {
        std::string directory;
        for (size_t record = number(std::string_view(bytes).substr(end + 16), 4);
             bytes.compare(record, 4, "PK\1\2") == 0;
             record += 46 + number(std::string_view(bytes).substr(record + 28), 2)) {
            const std::string name = bytes.substr(record + 46, 1);
            const std::string other = name == "a" ? "b" : "a";
            std::string extra;
            if (unicodePaths) {
                extra = std::string("up\6\0\1", 5) + std::string(4, '\0') + name;
                put(extra, 5, crc32(0, reinterpret_cast<const Bytef*>(other.data()), 1), 4);
            }
            std::string fixed = bytes.substr(record, 46);
            put(fixed, 30, static_cast<uint32_t>(extra.size()), 2);
            directory += fixed + other + extra;
        }
        std::string record = bytes.substr(end, 22);
        put(record, 12, static_cast<uint32_t>(directory.size()), 4);
        put(record, 16, static_cast<uint32_t>(at), 4);
        return directory + record;
    };

    const struct {
        const char* where;
        bool unicodePaths, inComment;
        bool listed;  ///< Not when libzip may have read either directory.
    } cases[] = {
        {"in the comment", false, true, true},
        {"in the comment, with libzip's names as Unicode paths", true, true, true},
        {"after the end record", false, false, true},
        {"after the end record, with libzip's names as Unicode paths", true, false, false},
    };
    for (const auto& c : cases) {
        std::string archiveBytes = bytes;
        const std::string second = swapped(c.unicodePaths, bytes.size());
        if (c.inComment) put(archiveBytes, end + 20, static_cast<uint32_t>(second.size()), 2);
        archiveBytes += second;

        test::FailingStream source(EnOctets(archiveBytes));
        const Ref<IArchiveZip> read = ZipService().piCreeArchive();
        ASSERT_TRUE(read->bOuvreEnLecture(error, source)) << c.where;
        for (const auto& [path, content] : {std::pair(u"a", "first"), std::pair(u"b", "second")}) {
            CXBuffer entry;
            EXPECT_EQ(read->bLitEntree(error, path, entry), c.listed) << c.where;
            EXPECT_EQ(EnTexte(entry.Vue()), c.listed ? content : "") << c.where << ' ' << sVersUTF8(path);
        }
    }
}

/// An entry's bytes as the archive stores them, compressed or not; none when the archive or the entry cannot be read.
std::string storedBytes(std::span<const uint8_t> archive, const char* name) {
    zip_error_t reason;
    zip_error_init(&reason);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &reason);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &reason) : nullptr;
    zip_error_fini(&reason);
    if (!zip) {
        if (source) zip_source_free(source);
        return {};
    }
    std::string bytes;
    if (zip_file_t* file = zip_fopen(zip, name, ZIP_FL_COMPRESSED)) {
        char chunk[4096];
        for (zip_int64_t n; (n = zip_fread(file, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
        zip_fclose(file);
    }
    zip_close(zip);
    return bytes;
}

/// Helpers that the system cannot start leave the slices to the caller's thread: the entry is added whole, with no
/// exception, stored byte for byte as the helpers compress it, and reads back as it was.
TEST_F(ZipArchives, CompressWithoutTheHelpersThatCannotStart) {
    test::FailingStream threaded, written;
    ASSERT_TRUE(write(threaded));
    {
        const test::RefusedThreadStarts refused;
        ASSERT_NO_THROW(EXPECT_TRUE(write(written)));
        if (test::RefusedThreadStarts::refused() == 0) GTEST_SKIP() << "the entries were compressed without helpers";
    }
    const std::string large = storedBytes(threaded.GetOctets(), "large.xml");
    EXPECT_GT(large.size(), 0u);
    EXPECT_TRUE(storedBytes(written.GetOctets(), "large.xml") == large);
    test::FailingStream source(written.GetOctets());
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bOuvreEnLecture(error, source));
    for (const auto& [path, content] : entries) {
        CXBuffer read;
        EXPECT_TRUE(archive->bLitEntree(error, path, read));
        EXPECT_EQ(EnTexte(read.Vue()), content);
    }
}

/// An inflater that finds no room for its window is a shortage, not a damaged entry; with memory back, the entry reads.
TEST_F(ZipArchives, TellAShortageAsTheyInflate) {
    test::FailingStream written;
    ASSERT_TRUE(write(written));
    test::FailingStream source(written.GetOctets());
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bOuvreEnLecture(error, source));
    CXBuffer read;
    {
        const test::InflaterShortage shortage;
        EXPECT_FALSE(archive->bLitEntree(error, entries[0].first, read));
    }
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_TRUE(read.Vue().empty());
    CXError again;
    EXPECT_TRUE(archive->bLitEntree(again, entries[0].first, read));
    EXPECT_EQ(EnTexte(read.Vue()), entries[0].second);
}

/// libzip that finds no room for the source of an entry, compressed or stored, is a shortage: the entry is not added,
/// and goes in once memory is back.
TEST_F(ZipArchives, TellAShortageOfTheirSources) {
    test::FailingStream written;
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, written));
    for (const auto& [path, content] : entries) {
        CXError refused;
        bool added = false, threw = false;
        {
            const test::LibzipShortage shortage(test::LibzipShortage::kSources);
            try {
                added = archive->bAjouteEntree(EnOctets(content), true, path, refused);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        }
        EXPECT_FALSE(added) << sVersUTF8(path);
        EXPECT_TRUE(threw || refused.eGetCode() == EErreur::MemoireInsuffisante) << sVersUTF8(path);
        EXPECT_FALSE(archive->bEntreeExiste(path)) << sVersUTF8(path);
        EXPECT_TRUE(archive->bAjouteEntree(EnOctets(content), true, path, error)) << sVersUTF8(path);
    }
    EXPECT_TRUE(archive->bTermine(error));
}

/// A name that libzip cannot decode for want of memory is a shortage, not an entry that the archive lacks.
TEST_F(ZipArchives, TellAShortageOfTheirNames) {
    test::FailingStream written;
    ASSERT_TRUE(write(written));
    test::FailingStream source(written.GetOctets());
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    {
        const test::LibzipShortage shortage(test::LibzipShortage::kNames);
        EXPECT_FALSE(archive->bOuvreEnLecture(error, source));
    }
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    // Once memory is back, another archive over the same bytes lists every entry.
    const Ref<IArchiveZip> again = ZipService().piCreeArchive();
    CXError none;
    ASSERT_TRUE(again->bOuvreEnLecture(none, source));
    EXPECT_TRUE(again->bEntreeExiste(u"dir/é.xml"));
}

/// An entry that declares more than a buffer can hold, within what the archive's size allows to inflate, is refused as
/// the archive's fault: memory did not run short, and a larger machine would refuse it too.
TEST_F(ZipArchives, RefuseAnEntryLargerThanABuffer) {
    test::FailingStream written;
    const Ref<IArchiveZip> archive = ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, written));
    // Stored, so that the archive is large enough for the size below to stay within what it may inflate to.
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets(std::string(25 << 20, '\0')), false, u"padding", error));
    ASSERT_TRUE(archive->bAjouteEntree(EnOctets("abcd"), true, u"declared", error));
    ASSERT_TRUE(archive->bTermine(error));

    // The uncompressed size of the entry in the central directory, whose header holds it 22 bytes before the name.
    std::string bytes(EnTexte(written.GetOctets()));
    const size_t size = bytes.rfind("declared") - 22;
    ASSERT_EQ(bytes.substr(size, 4), std::string("\4\0\0\0", 4));
    bytes.replace(size, 4, std::string("\0\0\0\x90", 4));

    test::FailingStream source(EnOctets(bytes));
    const Ref<IArchiveZip> read = ZipService().piCreeArchive();
    ASSERT_TRUE(read->bOuvreEnLecture(error, source));
    CXBuffer content;
    CXError refused;
    EXPECT_FALSE(read->bLitEntree(refused, u"declared", content));
    EXPECT_TRUE(refused.bEnErreur());
    EXPECT_NE(refused.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_TRUE(content.Vue().empty());
}

TEST_F(ZipArchives, ReportAStreamThatFills) {
    test::FailingStream full;
    full.writable = 10;
    EXPECT_FALSE(write(full));
}

}  // namespace
}  // namespace zo::host
