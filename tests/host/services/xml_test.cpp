// tests/host/services/xml_test.cpp: the order of the parser's callbacks, and what the writer escapes.
#include <gmock/gmock.h>

#include <new>

#include "host/services/xml/xml_service.h"
#include "runtime/errors/error.h"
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
        CXError error;
        const bool parsed = XmlService().bAnalyse(xml, recorder, error);
        EXPECT_EQ(parsed, !recorder.log.ends_with("error"));
        EXPECT_EQ(error.eGetCode(), EErreur::Aucune) << "a text refused is told to the callbacks only";
        EXPECT_EQ(recorder.log, expected);
    }
}

/// Runs short of memory when it is given a text.
struct ShortRecorder final : IRappelsXML {
    std::string log;
    void DebutElement(const STNomXML&) override { log += "<"; }
    void FinElement() override { log += ">"; }
    void DeclarationEspaceNoms(std::string_view, std::string_view) override {}
    void Attribut(const STNomXML&, std::string_view) override {}
    void Caracteres(std::string_view) override { throw std::bad_alloc(); }
    void Erreur(std::string_view) override { log += "error"; }
};

/// A parser that runs out of memory is a shortage, as its callbacks' are, not a fault of the text; it is the call's
/// error, and nothing is thrown out of the component.
TEST(XmlService, TellsAShortageApartFromAFault) {
    {
        Recorder recorder;
        CXError error;
        const test::ExpatShortage shortage;
        EXPECT_FALSE(XmlService().bAnalyse("<a/>", recorder, error));
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
        EXPECT_EQ(recorder.log, "");
    }
    ShortRecorder recorder;
    CXError error;
    EXPECT_FALSE(XmlService().bAnalyse("<a><b>text</b><c/></a>", recorder, error));
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_EQ(recorder.log, "<<") << "nothing is told after the shortage";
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
    CXError error;
    EXPECT_TRUE(XmlService().bAnalyse(output.log, reread, error));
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

/// An output that refuses the bytes of its first hand-over only.
struct RefusesOnce final : ISortieXML {
    std::string bytes;
    size_t handOvers = 0;
    bool bAjoute(std::string_view more) override {
        if (handOvers++ == 0) return false;
        bytes += more;
        return true;
    }
};

// The end of an element that fills the writer's buffer hands it to the output, and answers its refusal; the writer
// then writes nothing more, and is not taken for short of memory.
TEST(XmlService, StopsAtTheOutputsFirstRefusal) {
    RefusesOnce output;
    const Ref<IEcrivainXML> writer = XmlService().piCreeEcrivain(output);
    ASSERT_TRUE(writer->bDebutElement("a", ""));
    ASSERT_TRUE(writer->bTexte(std::string(70'000, 'x')));
    EXPECT_FALSE(writer->bFinElement());
    EXPECT_FALSE(writer->bDebutElement("b", ""));
    EXPECT_FALSE(writer->bFinElement());
    EXPECT_FALSE(writer->bFinDocument());
    EXPECT_EQ(output.handOvers, 1u);
    EXPECT_FALSE(writer->bAManqueDeMemoire());
}

// An end with no element open, an attribute outside a start tag, or the document's end with an element open, is
// refused and writes nothing; the writer goes on.
TEST(XmlService, RefusesWhatHasNoPlaceAndWritesOn) {
    Recorder output;
    const Ref<IEcrivainXML> writer = XmlService().piCreeEcrivain(output);
    EXPECT_FALSE(writer->bFinElement());
    EXPECT_FALSE(writer->bAttribut("x", "1", ""));
    ASSERT_TRUE(writer->bDebutElement("a", ""));
    ASSERT_TRUE(writer->bTexte("t"));
    EXPECT_FALSE(writer->bAttribut("y", "2", ""));
    EXPECT_FALSE(writer->bFinDocument());
    EXPECT_EQ(output.log, "");
    ASSERT_TRUE(writer->bFinElement());
    EXPECT_FALSE(writer->bFinElement());
    ASSERT_TRUE(writer->bFinDocument());
    EXPECT_EQ(output.log, "<a>t</a>");
}

}  // namespace
}  // namespace zo::host
