// tests/memory/repetition_texts_test.cpp: a pattern text that the language gives a repetition, and that is refused,
// leaves the rule as it was even when memory runs out while the refusal is reported.
#include <gtest/gtest.h>

#include "planning/events/repetition.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(RepetitionTexts, ARefusedTextLeavesTheRuleAsItWas) {
    using Setter = bool (CRepetition::*)(const CXString&, CXError*);
    const struct {
        const char* what;
        Setter set;
        CXString CRegleRepetition::*field;
    } fields[] = {
        {"minutes", &CRepetition::SetMinutes, &CRegleRepetition::minutes},
        {"hours", &CRepetition::SetHeures, &CRegleRepetition::heures},
        {"days of the month", &CRepetition::SetJoursMois, &CRegleRepetition::joursMois},
        {"months", &CRepetition::SetMois, &CRegleRepetition::mois},
        {"weekdays", &CRepetition::SetJoursSemaine, &CRegleRepetition::joursSemaine},
    };
    // A text that would add a part of its own to the rule when it is written out.
    const CXString refused(u"1;FREQ=YEARLY");
    for (const auto& [what, set, field] : fields) {
        Ref<CRepetition> repetition;
        CXError error;
        const size_t shortages = test::failEachAllocationInTurn(
            [&] {
                repetition = Cree<CRepetition>();
                ASSERT_TRUE(((*repetition).*set)(CXString(u"1"), nullptr)) << what;
                error = CXError();
            },
            [&] { ((*repetition).*set)(refused, &error); },
            [&](size_t allowed) {
                EXPECT_EQ(sVersUTF8((repetition->Regle().*field).Vue()), "1") << what << ' ' << allowed;
            });
        EXPECT_GT(shortages, 0u) << what;
    }
}

}  // namespace
}  // namespace zo
