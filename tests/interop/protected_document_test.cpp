// tests/interop/protected_document_test.cpp: another reader of protected packages opens a document saved with a
// password, checks its verifier and its integrity, and refuses any other password.
#include <gtest/gtest.h>

#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

/// Checks the password against the file's verifier, decrypts the file, checks the HMAC, and prints the text of the
/// document's part.
Outcome decrypt(const std::string& file, const std::string& password) {
    return runProgram({"/usr/bin/python3", "-X", "utf8", "-c", R"(
import io, sys, zipfile, msoffcrypto
office = msoffcrypto.OfficeFile(open(sys.argv[1], 'rb'))
office.load_key(password=sys.argv[2], verify_password=True)
plain = io.BytesIO()
office.decrypt(plain, verify_integrity=True)
print(zipfile.ZipFile(plain).read('word/document.xml').decode('utf-8'))
)",
                       file, password});
}

TEST(ProtectedDocument, OpensInAnotherReaderWithItsPasswordOnly) {
    if (runProgram({"/usr/bin/python3", "-c", "import msoffcrypto"}).status != 0)
        GTEST_SKIP() << "msoffcrypto is absent: install python3-msoffcrypto-tool";
    const TemporaryFolder folder;
    const std::string file = folder / "protected.docx";
    const Ref<CPaquetDocx> package = Docx("<w:p><w:r><w:t>Zoé's secret</w:t></w:r></w:p>").open();
    CXError error;
    ASSERT_TRUE(package->bEnregistreFichier(error, sDepuisUTF8(file), u"clé Ω 2024"));

    const Outcome right = decrypt(file, "clé Ω 2024");
    ASSERT_EQ(right.status, 0) << right.err;
    EXPECT_NE(right.out.find("Zoé's secret"), std::string::npos) << right.out;
    for (const char* wrong : {"clé ω 2024", "cle Ω 2024", "clé Ω 2024 "}) {
        const Outcome refused = decrypt(file, wrong);
        EXPECT_NE(refused.status, 0) << wrong;
        EXPECT_NE(refused.err.find("InvalidKeyError"), std::string::npos) << wrong << ": " << refused.err;
    }
}

}  // namespace
}  // namespace zo::test
