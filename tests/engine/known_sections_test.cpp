// tests/engine/known_sections_test.cpp: the sections of a body, as the layout knows them from one step to the next.
#include <gtest/gtest.h>

#include "document/layout/engine/known_sections.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "tests/document/support/document_fixture.h"

namespace zo::test {
namespace {

TEST(KnownSections, ChangeWhenASectionIsReplacedEvenWhereItStood) {
    const Document doc("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p>");
    CElementW_body& body = *doc->piGetRacineHistoire()->Blocs().pclEn<CElementW_body>();
    ASSERT_EQ(body.MarquesSection().size(), 2u);
    CSectionsConnues known;
    EXPECT_TRUE(known.bRemplace(body)) << "none was known";
    EXPECT_FALSE(known.bRemplace(body));

    // The first section goes, and a new one takes its place, most often at its very address.
    CElementW_pPr& properties = doc.nth<CElementW_pPr>();
    const void* where = properties.section.get();
    properties.pclPlace(properties.section, nullptr).reset();
    properties.pclPlace(properties.section, std::make_unique<CElementW_sectPr>());
    PlaceMarquesSection(body);
    ASSERT_EQ(body.MarquesSection().size(), 2u);
    if (properties.section.get() != where) GTEST_LOG_(INFO) << "the new section stands elsewhere";
    EXPECT_TRUE(known.bRemplace(body));
    EXPECT_FALSE(known.bRemplace(body));
}

}  // namespace
}  // namespace zo::test
