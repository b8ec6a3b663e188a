// tests/interop/edited_document_test.cpp: other programs read a document that was saved after edits.
#include "tests/editing/editing_fixture.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

/// Debian's own, which is the one that sees Debian's modules.
const std::string kPython = "/usr/bin/python3";

// The shell gives quoting and builtins such as command -v; only the exit status counts, and the
// output is dropped.
bool succeeds(const std::string& command) {
    return runProgram({"sh", "-c", command}).status == 0;
}

class EditedDocument : public testing::Test {
protected:
    // Runs anew for each test. The order of the edits matters, since each position counts in the
    // text that the earlier ones left.
    void SetUp() override {
        Edited doc("<p>{Dear }" + bold("cust") + "{omer}</p><p>{ab}</p>" + table({"<p>{gone}</p><p>{too}</p>"}) +
                   "<p/>");
        doc.api().RemplaceTexte({}, 17, 9, 0);
        doc.api().pclInsereContenu(richSource()->pclGetRacine(), 15);
        doc.undo();
        doc.redo();
        // The word is split between a bold run, "cust", and a plain one, "omer": the match must
        // span both, and the name comes out as one bold run.
        doc.api().nRemplaceTout(u"customer", u"Zoé");
        doc.api().bAjouteSignet(u"name", *doc.range(5, 3));
        // The table command is an argument, so it runs first; its start is where the text goes, in
        // the first new cell.
        doc.api().RemplaceTexte(u"fresh", doc.api().EnregistreCommandeTableau(-1, 2, 1)->nGetDebut(), 0, 0);
        TexteRicheDe(doc.header()).RemplaceTexte(u"Top", 0, 0, 0);
        CXError error;
        ASSERT_TRUE(doc->bEnregistreFichier(error, sDepuisUTF8(file)));
    }

    const TemporaryFolder folder;
    const std::string file = folder / "edited.docx";
};

TEST_F(EditedDocument, OpensInPythonDocx) {
    if (!succeeds(kPython + " -c 'import docx'")) GTEST_SKIP() << "python-docx is absent: install python3-docx";
    const Outcome read = runProgram({kPython, "-X", "utf8", "-c", R"(
import docx, sys
d = docx.Document(sys.argv[1])
print([(r.text, bool(r.bold)) for r in d.paragraphs[0].runs])
print(d.paragraphs[1].text, d.paragraphs[1].style.name, d.sections[0].header.paragraphs[0].text)
print([[c.text for c in t.rows[0].cells] for t in d.tables])
print(d.part.related_parts[d.element.xpath('//a:blip/@r:embed')[0]].content_type)
)",
                                     file});
    ASSERT_EQ(read.status, 0) << read.err;
    // The tables are the inserted one, the emptied one and the new one. python-docx joins a cell's
    // paragraphs with a line break, so '' means that one paragraph is left of two.
    EXPECT_EQ(read.out,
              "[('Dear ', False), ('Zoé', True)]\naHead Head Top\n[['cell'], [''], ['fresh', '']]\nimage/png\n");
}

TEST_F(EditedDocument, OpensInLibreOffice) {
    if (!succeeds("command -v soffice")) GTEST_SKIP() << "LibreOffice is absent: install libreoffice-writer-nogui";
    // A profile within the temporary folder keeps this run apart from a LibreOffice that is
    // already open. The output takes the input's base name, hence edited.txt.
    const Outcome converted =
        runProgram({"soffice", "-env:UserInstallation=file://" + std::string(folder / "profile"), "--headless",
                    "--convert-to", "txt:Text (encoded):UTF8", "--outdir", folder / "out", file});
    ASSERT_EQ(converted.status, 0) << converted.err;
    const std::string text = readFile(folder / "out/edited.txt");
    for (const char* expected : {"Dear Zoé", "aHead", "1. item", "site", "cell", "endb", "fresh"}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }
}

}  // namespace
}  // namespace zo::test
