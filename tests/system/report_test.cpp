// tests/system/report_test.cpp: the report example, and `zohost doc` on what it writes.
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(ReportExample, WritesADocumentAPageAndAPicture) {
    const test::TemporaryFolder folder;
    const std::string docx = folder / "out" / "report.docx";
    // The example is given a folder named "out" that this test has not made.
    const auto outcome = runProgram({Library::beside("bin/report"), folder / "out"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // 0x89 followed by "PNG" opens the signature of every PNG file. The escape ends at "P", which
    // is no hexadecimal digit.
    EXPECT_THAT(test::readFile(folder / "out" / "report.png"), testing::StartsWith("\x89PNG"));
    EXPECT_THAT(test::readFile(folder / "out" / "report.html"), AllOf(HasSubstr("<table"), HasSubstr("<img")));

    // Reads the document with python-docx, a reader independent of this library. It prints one
    // table cell (indices from 0), the number of inline pictures, the first seven characters of
    // the footer, and the styles of the paragraphs with a PAGEREF field, which are the entries of
    // the table of contents.
    const char* script =
        "import docx, sys; d = docx.Document(sys.argv[1]);"
        "print(d.tables[0].cell(3, 2).text, len(d.inline_shapes), d.sections[0].footer.paragraphs[0].text[:7],"
        "      [p.style.name for p in d.paragraphs if 'PAGEREF' in p._p.xml])";
    EXPECT_EQ(runProgram({"/usr/bin/python3", "-c", script, docx}).out,
              "44310 1 Harbour ['toc 1', 'toc 1', 'toc 2', 'toc 2']\n");

    // The expected "Use" with a tab and a page number is an entry of the table of contents, so the
    // new word must show there and not just in the heading.
    ASSERT_EQ(zohost({"doc", docx, folder / "copy.txt", "--replace", "Traffic", "Use", "--update-fields"}).status, 0);
    EXPECT_THAT(test::readFile(folder / "copy.txt"), HasSubstr("Summary\t1\r\nUse\t1\r\n"));
    // The extension of the target chooses the format: the same command wrote plain text for .txt.
    ASSERT_EQ(zohost({"doc", docx, folder / "copy.html"}).status, 0);
    EXPECT_THAT(test::readFile(folder / "copy.html"), HasSubstr("44310"));
}

}  // namespace
}  // namespace zo::host
