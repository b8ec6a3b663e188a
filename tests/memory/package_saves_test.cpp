// tests/memory/package_saves_test.cpp: a save that memory runs out for leaves the date and the revision as they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "ooxml/package/package.h"
#include "ooxml/package/properties.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

TEST(PackageSaves, LeaveTheDateAndTheRevisionWhenMemoryRunsOut) {
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    ASSERT_TRUE(package->bNouveau(error));
    ASSERT_TRUE(
        package->SetPropriete(EProprieteDocument::Modification, CValeurVM::DateHeure(STDateHeure::De(2024, 1, 31))));
    CPartieOOXML& core = *package->pclGetPartie(ETypeElement::PartieCore);
    auto& modified = static_cast<CElementPropriete&>(*core.pclChercheEnfantParType(ETypeElement::Dcterms_modified));
    // A text that another program wrote, longer than the date that a save writes: putting it back must take no
    // memory, as memory may be what the save ran out of.
    const std::string written = "2024-01-31T10:20:30.1234567+01:00, as another program may write it";
    // A revision to count on, or none, which the save then adds after it has dated the file.
    for (const std::optional<std::u16string>& revision : {std::optional<std::u16string>(u"41"), {}}) {
        const auto setUp = [&] {
            modified.texte = written;
            if (revision) {
                package->SetPropriete(EProprieteDocument::Revision, CValeurVM::Texte(*revision));
            } else if (CElementOOXML* added = core.pclChercheEnfantParType(ETypeElement::Cp_revision)) {
                added->pclDetache();
            }
        };
        const auto state = [&] {
            return std::pair(modified.texte,
                             sVersUTF8(package->GetPropriete(EProprieteDocument::Revision).sEnChaine()));
        };
        setUp();
        const auto before = state();
        bool saved = false;
        CXBuffer bytes;
        const size_t refused = failEachAllocationInTurn(
            [&] { saved = package->bEnregistreTampon(bytes, error, u""); },
            [&] {
                if (!saved) {
                    EXPECT_EQ(state(), before) << "revision " << (revision ? sVersUTF8(*revision) : "none");
                }
                saved = false;
                setUp();
            });
        EXPECT_GT(refused, 0u);
    }
}

}  // namespace
}  // namespace zo::test
