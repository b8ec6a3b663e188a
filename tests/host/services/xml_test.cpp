// tests/host/services/xml_test.cpp: the order of the parser's callbacks, and what the writer escapes.
#include <gmock/gmock.h>

#include "host/services/xml/xml_service.h"
#include "runtime/text/format.h"
#include "tests/host/services/system_refusals.h"

namespace zo::host {
namespace {

struct Recorder final : IRappelsXML, ISortieXML {
    std::string log;

    void DebutElement(const STNomXML& name) override {
        log += sFormate("<%s|%s|%s ", name.prefixe, name.local, name.uri);
    }
    void FinElement() override { log += "> "; }
    void DeclarationEspaceNoms(std::string_view prefix, std::string_view uri) override {
        log += sFormate("%s:=%s ", prefix, uri);
    }
    void Attribut(const STNomXML& name, std::string_view value) override {
        log += sFormate("%s|%s=%s ", name.local, name.uri, value);
    }
    void Caracteres(std::string_view text) override { log += text; }
    void Erreur(std::string_view) override { log += "error"; }
    bool bAjoute(std::string_view bytes) override { return (log += bytes).size() < 1000; }
};

TEST(XmlService, SendsDeclarationsAfterTheirElementAndStopsAtAFault) {
    const std::pair<std::string, const char*> cases[] = {
        {R"(<p:a p:b="1" c="2" xmlns:p="u"><d xmlns="v">x&amp;</d></p:a>)", "<p|a|u p:=u b|u=1 c|=2 <|d|v :=v x&> > "},
        {"<a><p:b/></a>", "<|a| error"},
        {"<!DOCTYPE a><a/>", "error"},
        {"<a xmlns='" + std::string(600, 'u') + "'/>", "error"},
    };
    for (const auto& [xml, expected] : cases) {
        Recorder recorder;
        const bool parsed = XmlService().bAnalyse(xml, recorder);
        EXPECT_EQ(parsed, !recorder.log.ends_with("error"));
        EXPECT_EQ(recorder.log, expected);
    }
}

/// A parser that runs out of memory is a shortage, as its callbacks' are, not a fault of the text.
TEST(XmlService, TellsAShortageApartFromAFault) {
    Recorder recorder;
    {
        const test::ExpatShortage shortage;
        EXPECT_THROW(XmlService().bAnalyse("<a/>", recorder), std::bad_alloc);
    }
    EXPECT_EQ(recorder.log, "");
}

TEST(XmlService, WritesWhatAParserReadsBackTheSame) {
    Recorder output;
    const Ref<IEcrivainXML> writer = XmlService().piCreeEcrivain(output);
    writer->bDebutElement("a", "");
    writer->bAttribut("b", "\t\r\n\"<&\x01", "");
    writer->bTexte(u"\t\r\n]]>\uFFFE\uFFFD\x0B😀");
    writer->bFinElement();
    ASSERT_TRUE(writer->bFinDocument());

    Recorder reread;
    EXPECT_TRUE(XmlService().bAnalyse(output.log, reread));
    EXPECT_EQ(reread.log, "<|a| b|=\t\r\n\"<& \t\r\n]]>\uFFFD😀> ");
}

TEST(XmlService, ReportsAnOutputThatFails) {
    Recorder output;
    const Ref<IEcrivainXML> writer = XmlService().piCreeEcrivain(output);
    writer->bDebutElement("a", "");
    writer->bTexte(std::string(2000, 'x'));
    writer->bFinElement();
    EXPECT_FALSE(writer->bFinDocument());
}

}  // namespace
}  // namespace zo::host
