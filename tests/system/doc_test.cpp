// tests/system/doc_test.cpp: packages from the proxy's factory, and `zohost doc` on their files.
#include "abi/document_factory.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/document/visitors/samples.h"
#include "tests/ooxml/support/story_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using testing::HasSubstr;

// The input is made through the factory's package, and the command then reads and writes it again,
// so unzip judges a file that has passed through both. The accented letters stand in the title and
// in the input's file name, which takes both through their text conversions.
TEST(DocCommand, RewritesADocumentThatAnotherReaderAccepts) {
    const test::TemporaryFolder folder;
    const auto factory = Ref<IFabriqueDocument>::Adopte(library().proxy()->piFabriqueDocument());
    const Ref<IPaquetDocx> package = factory->piCreePaquetDocx();
    CXError error;
    ASSERT_TRUE(package->bNouveau(error));
    ASSERT_TRUE(package->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"Été")));
    ASSERT_TRUE(package->bEnregistreFichierSimple(error, (folder / "in é.docx").u16string()));

    ASSERT_EQ(zohost({"doc", folder / "in é.docx", folder / "out.docx"}).status, 0);
    EXPECT_EQ(runProgram({"unzip", "-t", folder / "out.docx"}).status, 0);
    // With -p, unzip writes the part to standard output, so nothing is unpacked to disk. Two saves
    // lie behind the revision of 2: the package's own and the command's. The brackets around the
    // title make it the whole text of its element.
    EXPECT_THAT(runProgram({"unzip", "-p", folder / "out.docx", "docProps/core.xml"}).out,
                testing::AllOf(HasSubstr(">Été</dc:title>"), HasSubstr(">2</cp:revision>")));
}

TEST(DocCommand, WritesTheTextOfADocumentButNotOfAMissingFilesName) {
    const test::TemporaryFolder folder;
    // The escape \'e9 is é in Windows-1252, and the space after \par ends the control word without
    // being text. The words pass through a docx before they are read back as UTF-8, with \par as a
    // CR LF pair.
    test::writeFile(folder / "in.rtf", R"({\rtf1 caf\'e9\par two})");
    ASSERT_EQ(zohost({"doc", folder / "in.rtf", folder / "out.docx"}).status, 0);
    ASSERT_EQ(zohost({"doc", folder / "out.docx", folder / "out.txt"}).status, 0);
    EXPECT_THAT(test::readFile(folder / "out.txt"), testing::StartsWith("café\r\ntwo"));
    EXPECT_EQ(zohost({"doc", folder / "missing.docx", folder / "out.txt"}).status, 1);
}

TEST(DocCommand, ReplacesTextsInTurn) {
    const test::TemporaryFolder folder;
    test::writeFile(folder / "in.rtf", R"({\rtf1 a c{\b at}, a cat})");
    const std::string in = folder / "in.rtf", out = folder / "out.txt";
    // The pairs apply in the order given: "a cat, a cat" becomes "a big cat, a big cat", then "a é
    // cat, a é cat". The other way round, "big" would find nothing and stay in the result. The
    // first cat is split by a bold group, so a match has to run across a change of format, and
    // since "big cat" holds "cat" again, replaced text must not be searched anew in the same pass.
    ASSERT_EQ(zohost({"doc", in, out, "--replace", "cat", "big cat", "--replace", "big", "é"}).status, 0);
    EXPECT_THAT(test::readFile(out), testing::StartsWith("a é cat, a é cat"));
    EXPECT_EQ(zohost({"doc", in, out, "--replace", "", "x"}).status, 2);
}

TEST(DocCommand, CountsAndDrawsPages) {
    const test::TemporaryFolder folder;
    test::writeFile(folder / "in.rtf", R"({\rtf1 one BREAK two})");
    const auto run = [&](std::vector<std::string> words) {
        // The common words go in front of those of the call, so the option or output path under
        // test comes last. The compiler turns \f into a real form feed, which takes the place of
        // BREAK and makes two pages of the one line.
        words.insert(words.begin(), {"doc", folder / "in.rtf", "--replace", "BREAK", "\f"});
        return zohost(words);
    };
    EXPECT_EQ(run({"--pages"}).out, "2\n");
    ASSERT_EQ(run({folder / "1.png"}).status, 0);
    ASSERT_EQ(run({folder / "2.png", "--page", "2"}).status, 0);
    EXPECT_THAT(test::readFile(folder / "1.png"), testing::StartsWith("\x89PNG"));
    EXPECT_NE(test::readFile(folder / "1.png"), test::readFile(folder / "2.png"));
    // Page 3 is a number that a longer document could have, and fails with 1; page 0 exists in no
    // document, and gives 2, as the empty search text does above.
    EXPECT_EQ(run({folder / "3.png", "--page", "3"}).status, 1);
    EXPECT_EQ(run({folder / "3.png", "--page", "0"}).status, 2);
}

TEST(DocCommand, ProtectsADocumentOnlyWithAPasswordThatOpensItAgain) {
    const test::TemporaryFolder folder;
    test::writeFile(folder / "in.rtf", R"({\rtf1 secret text})");
    // The bytes C3 A9 are é in UTF-8, so the password goes beyond ASCII, and a second line follows
    // it in the file.
    test::writeFile(folder / "password", "mot de passe \xC3\xA9\r\nnot this line");
    ASSERT_EQ(
        zohost({"doc", folder / "in.rtf", folder / "locked.docx", "--new-password-file", folder / "password"}).status,
        0);
    EXPECT_EQ(zohost({"doc", folder / "locked.docx", folder / "out.txt"}).status, 1);
    ASSERT_EQ(
        zohost({"doc", folder / "locked.docx", folder / "out.txt", "--password-file", folder / "password"}).status, 0);
    EXPECT_THAT(test::readFile(folder / "out.txt"), testing::StartsWith("secret text"));

    // The first case has text on its second line, which must not stand in for the empty first one.
    // The second needs its explicit length of 3: built from the pointer alone, the string would
    // end at the NUL and be the usable password "a".
    const struct {
        const char* what;
        std::string password;
    } refused[] = {{"an empty line", "\nsecret"}, {"a NUL character", std::string("a\0b", 3)}};
    for (const auto& [what, password] : refused) {
        test::writeFile(folder / "unusable", password);
        // Written anew for each case, so that the last check compares with known bytes whatever
        // the case before it did.
        test::writeFile(folder / "out.docx", "precious");
        const Outcome outcome =
            zohost({"doc", folder / "in.rtf", folder / "out.docx", "--new-password-file", folder / "unusable"});
        EXPECT_EQ(outcome.status, 1) << what;
        EXPECT_THAT(outcome.err, HasSubstr("password")) << what;
        EXPECT_EQ(test::readFile(folder / "out.docx"), "precious") << what;
    }
}

TEST(DocCommand, LeavesItsOutputAloneWhenTheInputIsRefused) {
    const test::TemporaryFolder folder;
    test::writeFile(folder / "in.docx", "not a package");
    test::writeFile(folder / "out.docx", "precious");

    const Outcome outcome = zohost({"doc", folder / "in.docx", folder / "out.docx"});
    EXPECT_EQ(outcome.status, 1);
    // MatchesRegex has to match the whole text, and [^\n]* cannot cross a line end, so the error
    // output is exactly one line, with the code and the input's name.
    EXPECT_THAT(outcome.err, testing::MatchesRegex("zohost: error 700071: [^\n]*in.docx[^\n]*\n"));
    EXPECT_EQ(test::readFile(folder / "out.docx"), "precious");
    // The input alone would give 1, as above; a 2 shows that the output's unknown extension is
    // what decides.
    EXPECT_EQ(zohost({"doc", folder / "in.docx", folder / "out.unknown"}).status, 2);
}

TEST(DocCommand, KeepsThePicturesAndBookmarksBetweenTheTextsOfAFieldsResult) {
    const test::TemporaryFolder folder;
    // A field is a sequence of runs: its instruction stands between begin and separate, its stored
    // result between separate and end.
    const auto mark = [](const char* kind) {
        return std::string(R"(<w:r><w:fldChar w:fldCharType=")") + kind + "\"/></w:r>";
    };
    // A document without a title: opened, the field keeps the result that it stored, which is all there is of it; once
    // it is updated, it shows nothing.
    const test::Docx file("<w:p>" + mark("begin") + "<w:r><w:instrText>TITLE</w:instrText></w:r>" + mark("separate") +
                          test::fromShort("{stale}") +
                          R"(<w:bookmarkStart w:id="1" w:name="mark"/><w:bookmarkEnd w:id="1"/>)" +
                          test::pictureRun("none") + test::fromShort("{title}") + mark("end") + "</w:p>");
    test::writeFile(folder / "in.docx", EnTexte(file.bytes().Vue()));
    for (const bool update : {false, true}) {
        std::vector<std::string> words = {"doc", folder / "in.docx", folder / "out.docx"};
        if (update) words.push_back("--update-fields");
        ASSERT_EQ(zohost(words).status, 0);
        const std::string body = runProgram({"unzip", "-p", folder / "out.docx", "word/document.xml"}).out;
        EXPECT_THAT(body, testing::AllOf(HasSubstr("<w:drawing>"), HasSubstr(R"(w:name="mark")"))) << body;
        if (update) {
            // The search minds case, so the instruction's own TITLE does not count as the result's
            // "title".
            EXPECT_THAT(body, testing::Not(testing::AnyOf(HasSubstr("stale"), HasSubstr("title")))) << body;
        } else {
            EXPECT_THAT(body, testing::AllOf(HasSubstr(">stale<"), HasSubstr(">title<"))) << body;
        }
    }
}

TEST(DocCommand, APackageFromTheFactoryOpensTheFileAndPasswordThatItIsGiven) {
    const test::TemporaryFolder folder;
    const auto factory = Ref<IFabriqueDocument>::Adopte(library().proxy()->piFabriqueDocument());
    const std::u16string path = (folder / "locked.docx").u16string();
    CXError error;
    {
        // This package lives in a block of its own, so its reference is gone before the file is
        // opened, and the title read at the end can come only from the file.
        const Ref<IPaquetDocx> package = factory->piCreePaquetDocx();
        ASSERT_TRUE(package->bNouveau(error));
        ASSERT_TRUE(package->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"kept")));
        ASSERT_TRUE(package->bEnregistreFichier(error, path, u"a password"));
    }
    const Ref<IPaquetDocx> package = factory->piCreePaquetDocx();
    EStatutOuverture status{};
    // The refused attempt and the good one use the same package and the same status: a failed open
    // must leave the package able to open again, and a successful one must overwrite the refusal
    // left in status.
    EXPECT_FALSE(package->bOuvreFichier(nullptr, path, false, error, u"another", &status));
    EXPECT_EQ(status, EStatutOuverture::MotDePasseRefuse);
    ASSERT_TRUE(package->bOuvreFichier(nullptr, path, false, error, u"a password", &status))
        << static_cast<int>(error.eGetCode());
    EXPECT_EQ(status, EStatutOuverture::Aucun);
    EXPECT_EQ(package->GetPropriete(EProprieteDocument::Titre).sEnChaine(), CXString(u"kept"));
    EXPECT_EQ(package->GetNomFichier(), CXString(path));
}

}  // namespace
}  // namespace zo::host
