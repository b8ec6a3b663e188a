// tests/ooxml/package/package_password_test.cpp: when a package remembers its password, and when it forgets it.
#include <gtest/gtest.h>

#include "runtime/errors/error.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

bool savesAsZip(CPaquetDocx& package) {
    CXBuffer bytes;
    CXError error;
    EXPECT_TRUE(package.bEnregistreTampon(bytes, error, {}));
    return bytes.data()[0] == 'P';
}

TEST(PackagePassword, LastsUntilItIsForgottenOrAnotherFileIsOpened) {
    CXBuffer locked;
    CXError error;
    EStatutOuverture status{};
    const auto package = newPackage();
    ASSERT_TRUE(package->bEnregistreTampon(locked, error, u"secret"));
    EXPECT_FALSE(savesAsZip(*package));

    EXPECT_FALSE(package->bOuvreTampon(locked, error, u"wrong", &status));
    EXPECT_EQ(status, EStatutOuverture::MotDePasseRefuse);
    EXPECT_EQ(error.eGetCode(), EErreur::MotDePasseIncorrect);

    ASSERT_TRUE(package->bOuvreTampon(locked, error, u"secret", &status));
    EXPECT_FALSE(savesAsZip(*package));
    // A copy holds what the password guards.
    const Ref<IPaquetDocx> copy = package->pclClone(error, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(savesAsZip(*copy->pclGetObjetPaquet()));
    package->OublieMotDePasse();
    EXPECT_TRUE(savesAsZip(*package));

    ASSERT_TRUE(package->bOuvreTampon(locked, error, u"secret", &status));
    ASSERT_TRUE(package->bOuvreTampon(Docx().bytes(), error, u"secret", &status));
    EXPECT_TRUE(savesAsZip(*package));
}

}  // namespace
}  // namespace zo::test
