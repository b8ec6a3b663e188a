// tests/host/services/zip_test.cpp: archives written and read back, whole or damaged.
#include <gmock/gmock.h>

#include "host/services/zip/zip_service.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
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

    const std::pair<std::u16string, std::string> entries[3] = {
        {u"dir\\é.xml", std::string(100'000, 'a')}, {u"short", "stored as it is"}, {u"empty", ""}};
    CXError error;
};

TEST_F(ZipArchives, GiveTheirEntriesBackAndNoticeDamage) {
    test::FailingStream written;
    ASSERT_TRUE(write(written));
    std::string bytes(EnTexte(written.GetOctets()));
    EXPECT_THAT(bytes, testing::HasSubstr("dir/é.xml"));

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

TEST_F(ZipArchives, ReportAStreamThatFills) {
    test::FailingStream full;
    full.writable = 10;
    EXPECT_FALSE(write(full));
}

}  // namespace
}  // namespace zo::host
