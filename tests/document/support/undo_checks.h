// tests/document/support/undo_checks.h: checks that an edit is one step, which undo and redo follow exactly.
#pragma once

#include <gmock/gmock.h>

#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/document/support/document_fixture.h"

namespace zo::test {

inline std::string bodyXml(CDocument& document) {
    return xmlOf(document.piGetRacineHistoire()->Blocs());
}

/// Leaves the document as the edit made it.
inline void expectOneExactStep(CDocument& document, const std::function<void()>& edit) {
    CGestionnaireAnnulation& history = document.Annulation();
    const std::string before = bodyXml(document);
    const size_t steps = history.nGetNbAnnulations();
    edit();
    const std::string after = bodyXml(document);
    EXPECT_NE(after, before);
    ASSERT_EQ(history.nGetNbAnnulations(), steps + 1);
    history.Annule();
    EXPECT_EQ(bodyXml(document), before);
    history.Refait();
    EXPECT_EQ(bodyXml(document), after);
}

/// Leaves the body and the history as they were.
inline void expectNoChange(CDocument& document, const std::function<void()>& edit) {
    const std::string before = bodyXml(document);
    const size_t steps = document.Annulation().nGetNbAnnulations();
    edit();
    EXPECT_EQ(bodyXml(document), before);
    EXPECT_EQ(document.Annulation().nGetNbAnnulations(), steps);
}

}  // namespace zo::test
