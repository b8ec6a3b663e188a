// tests/memory/host_callbacks_test.cpp: what the host calls of the library from its own code (the XML parser and
// writer, the RTF reader, a library's name, the stream that an archive is written to) lets no exception out when memory
// runs out, and the library's caller still sees a shortage as a shortage.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "abi/compiled_libraries.h"
#include "abi/host_parser.h"
#include "abi/host_xml.h"
#include "abi/host_zip.h"
#include "abi/stream.h"
#include "diagram/editor/libraries.h"
#include "document/parser_import.h"
#include "module/components.h"
#include "officecrypt/encryption/agile_descriptor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/story.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/xml_fixture.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

/// Runs a callback of the library as the host would, noting whether it lets an exception out: a host written in C would
/// have its frames crossed by it. Once one has escaped, nothing more is called.
template <class Call>
void watched(bool& escaped, Call call) {
    if (escaped) return;
    try {
        call();
    } catch (...) {
        escaped = true;
    }
}

/// Passes each event on to the library's callbacks through `watched`.
class Watch final : public IRappelsXML {
public:
    Watch(IRappelsXML& callbacks, bool& escaped) : callbacks_(callbacks), escaped_(escaped) {}

    bool bDebutDocument() override {
        bool accepted = false;
        pass([&] { accepted = callbacks_.bDebutDocument(); });
        return accepted;
    }
    void DebutElement(const STNomXML& name) override {
        pass([&] { callbacks_.DebutElement(name); });
    }
    void FinElement() override {
        pass([&] { callbacks_.FinElement(); });
    }
    void DeclarationEspaceNoms(std::string_view prefix, std::string_view uri) override {
        pass([&] { callbacks_.DeclarationEspaceNoms(prefix, uri); });
    }
    void Attribut(const STNomXML& name, std::string_view value) override {
        pass([&] { callbacks_.Attribut(name, value); });
    }
    void Caracteres(std::string_view text) override {
        pass([&] { callbacks_.Caracteres(text); });
    }
    void Erreur(std::string_view message) override {
        pass([&] { callbacks_.Erreur(message); });
    }
    void FinDocument() override {
        pass([&] { callbacks_.FinDocument(); });
    }

private:
    template <class Event>
    void pass(Event event) {
        watched(escaped_, event);
    }

    IRappelsXML& callbacks_;
    bool& escaped_;
};

/// The host's XML component, with every parse watched.
class WatchedParser final : public CObjetRefCompte<IGestionnaireXML> {
public:
    bool escaped = false;
    bool writerRefused = false;
    /// A writer that takes every output's refusal for bytes taken, and goes on writing after it.
    bool writesOnAfterARefusal = false;

    bool bAnalyse(std::string_view bytes, IRappelsXML& callbacks, CXError& error) override {
        Watch watch(callbacks, escaped);
        return parser_->bAnalyse(bytes, watch, error);
    }
    /// Each output is watched as well, for as long as this lives.
    Ref<IEcrivainXML> piCreeEcrivain(ISortieXML& output) override {
        // A host's component answers nothing when memory runs short.
        try {
            outputs_.push_back(std::make_unique<WatchedOutput>(output, escaped, writesOnAfterARefusal));
        } catch (const std::bad_alloc&) {
            writerRefused = true;
            return nullptr;
        }
        return parser_->piCreeEcrivain(*outputs_.back());
    }

private:
    struct WatchedOutput final : ISortieXML {
        WatchedOutput(ISortieXML& output, bool& escaped, bool writesOn)
            : output(output), escaped(escaped), writesOn(writesOn) {}
        bool bEstOuverte() override {
            return pass([&] { return output.bEstOuverte(); });
        }
        bool bAjoute(std::string_view bytes) override {
            return pass([&] { return output.bAjoute(bytes); }) || writesOn;
        }
        template <class Call>
        bool pass(Call call) {
            bool answer = false;
            watched(escaped, [&] { answer = call(); });
            return answer;
        }
        ISortieXML& output;
        bool& escaped;
        const bool writesOn;
    };

    const Ref<IGestionnaireXML> parser_ = piComposant<IGestionnaireXML>();
    std::list<std::unique_ptr<WatchedOutput>> outputs_;
};

/// Runs `read` with each allocation refused in turn: no callback lets an exception out, and a run that answers true
/// has read what `whole` finds, while one that does not has ended in a shortage, thrown or reported.
void expectReadWholeOrShort(const char* what, const std::function<bool(CXError&)>& read,
                            const std::function<bool()>& whole) {
    const Ref<WatchedParser> parser = Cree<WatchedParser>();
    const ReplacedComponent<IGestionnaireXML> replaced(parser);
    std::optional<CXError> error(std::in_place);
    ASSERT_TRUE(read(*error)) << what;
    ASSERT_TRUE(whole()) << what;
    bool done = false, thrown = false;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            parser->escaped = done = thrown = false;
            error.emplace();
        },
        [&] {
            try {
                done = read(*error);
            } catch (const std::bad_alloc&) {
                thrown = true;
                throw;
            }
        },
        [&](size_t allowed) {
            EXPECT_FALSE(parser->escaped) << what << ": an exception crossed the parser, " << allowed << " allowed";
            if (done) {
                EXPECT_TRUE(whole()) << what << ": a part of the text is missing, " << allowed << " allowed";
            } else if (!thrown) {
                EXPECT_EQ(error->eGetCode(), EErreur::MemoireInsuffisante) << what << ", " << allowed << " allowed";
            }
            error.reset();
        });
    EXPECT_GT(refused, 0u) << what;
}

/// A small document part, with a namespace of its own and an element kept as it was read.
constexpr std::string_view kDocument =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x="urn:x" )"
    R"(mc:Ignorable="x"><w:body><w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>)"
    R"(<w:t xml:space="preserve">Hello, </w:t><w:tab/><w:t>world</w:t></w:r><x:kept a="1">text</x:kept>)"
    R"(<w:bookmarkStart w:id="0" w:name="here"/><w:bookmarkEnd w:id="0"/></w:p></w:body></w:document>)";

/// A descriptor whose sizes are in range.
STDescripteurAgile sampleDescriptor() {
    STDescripteurAgile descriptor;
    for (STParametresCle* key : {&descriptor.donnees, &descriptor.motDePasse}) {
        *key = {.tailleSel = 16,
                .tailleBloc = 16,
                .bitsCle = 256,
                .tailleHachage = 64,
                .algoChiffrement = "AES",
                .chainage = "ChainingModeCBC",
                .algoHachage = "SHA512",
                .sel = Octets(16, 7)};
    }
    descriptor.tours = 100000;
    descriptor.cleHMACChiffree = descriptor.valeurHMACChiffree = descriptor.cleChiffree = Octets(64, 9);
    descriptor.verificateurChiffre = descriptor.hachageVerificateurChiffre = Octets(16, 3);
    return descriptor;
}

TEST(XmlReaders, LetNoExceptionIntoTheParser) {
    const auto written = [](const CPartieOOXML& part) {
        CXBuffer bytes;
        CXError error;
        EXPECT_TRUE(part.bSerialisePartie(bytes, error));
        return std::string(EnTexte(bytes.Vue()));
    };
    Ref<CPartieDocx_document> part;
    std::string expected;
    expectReadWholeOrShort(
        "document part",
        [&](CXError& error) {
            part = nullptr;
            Ref<CPartieDocx_document> read = Cree<CPartieDocx_document>();
            if (!read->bAnalyseTexte(kDocument, error)) return false;
            part = std::move(read);
            return true;
        },
        [&] {
            if (expected.empty()) expected = written(*part);
            return written(*part) == expected;
        });

    const auto xml = piComposant<IGestionnaireXML>();
    const STDescripteurAgile descriptor = sampleDescriptor();
    const std::optional<std::string> text = sEcritDescripteurAgile(*xml, descriptor);
    ASSERT_TRUE(text);
    std::optional<STDescripteurAgile> read;
    expectReadWholeOrShort(
        "descriptor",
        [&](CXError& error) {
            read.reset();
            const auto parser = piComposant<IGestionnaireXML>(&error);
            if (parser) read = LitDescripteurAgile(*parser, *text, error);
            return read.has_value();
        },
        [&] { return sEcritDescripteurAgile(*xml, *read) == text; });
}

TEST(XmlWriters, LetNoExceptionIntoTheWriter) {
    const Ref<WatchedParser> parser = Cree<WatchedParser>();
    const ReplacedComponent<IGestionnaireXML> replaced(parser);
    const STDescripteurAgile descriptor = sampleDescriptor();
    const std::optional<std::string> expected = sEcritDescripteurAgile(*parser, descriptor);
    ASSERT_TRUE(expected);
    std::optional<std::string> text;
    bool thrown = false;
    const auto prepare = [&] {
        parser->escaped = parser->writerRefused = thrown = false;
        text.reset();
    };
    const auto write = [&] {
        try {
            text = sEcritDescripteurAgile(*parser, descriptor);
        } catch (const std::bad_alloc&) {
            thrown = true;
            throw;
        }
    };
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(parser->escaped) << "an exception crossed the writer, " << allowed << " allowed";
        // Once it has a writer, a shortage is thrown.
        if (!thrown && !parser->writerRefused) {
            EXPECT_EQ(text, expected) << allowed << " allowed";
        }
    };
    // Each refused alone too: the writer's own shortage is then the only one, and no later one throws for it.
    const size_t refused =
        failEachAllocationInTurn(prepare, write, check) + failOneAllocationInTurn(prepare, write, check);
    EXPECT_GT(refused, 0u);
}

/// The host's reader of other formats, whose targets are watched like the XML component's callbacks.
class WatchedParserFactory final : public CObjetRefCompte<IFabriqueParseur> {
public:
    bool escaped = false;

    Ref<IParseur> vpiCreeParseur() override {
        Ref<IParseur> parser = factory_->vpiCreeParseur();
        return parser ? Ref<IParseur>(Cree<Watched>(std::move(parser), escaped)) : nullptr;
    }

private:
    struct Watched final : CObjetRefCompte<IParseur> {
        Watched(Ref<IParseur> parser, bool& escaped) : parser(std::move(parser)), escaped(escaped) {}
        bool vbAnalyse(std::string_view bytes, ICibleParseur& target, CXError& error) override {
            struct Target final : ICibleParseur {
                Target(ICibleParseur& target, bool& escaped) : target(target), escaped(escaped) {}
                void vAjouteTexte(std::u16string_view text, STStyleAnalyse style) override {
                    watched(escaped, [&] { target.vAjouteTexte(text, style); });
                }
                void vNouveauParagraphe() override {
                    watched(escaped, [&] { target.vNouveauParagraphe(); });
                }
                ICibleParseur& target;
                bool& escaped;
            } watchedTarget(target, escaped);
            return parser->vbAnalyse(bytes, watchedTarget, error);
        }
        const Ref<IParseur> parser;
        bool& escaped;
    };

    const Ref<IFabriqueParseur> factory_ = piComposant<IFabriqueParseur>();
};

TEST(ParserTargets, LetNoExceptionIntoTheParser) {
    const Ref<WatchedParserFactory> factory = Cree<WatchedParserFactory>();
    const ReplacedComponent<IFabriqueParseur> replaced(factory);
    constexpr std::string_view kText = R"({\rtf1 one\tab two\line {\b three}\par {\i four}\par})";
    const Ref<CPaquetDocx> package = Cree<CPaquetDocx>();
    std::optional<CXError> error(std::in_place);
    ASSERT_TRUE(ChargeDocumentTexte(*package, kText, *error));
    const std::string expected = xmlOf(package->piGetConteneurHistoire()->Blocs());
    bool read = false, thrown = false;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            factory->escaped = read = thrown = false;
            error.emplace();
        },
        [&] {
            try {
                read = ChargeDocumentTexte(*package, kText, *error);
            } catch (const std::bad_alloc&) {
                thrown = true;
                throw;
            }
        },
        [&](size_t allowed) {
            EXPECT_FALSE(factory->escaped) << "an exception crossed the parser, " << allowed << " allowed";
            if (read) {
                EXPECT_EQ(xmlOf(package->piGetConteneurHistoire()->Blocs()), expected) << allowed << " allowed";
            } else if (!thrown) {
                EXPECT_EQ(error->eGetCode(), EErreur::MemoireInsuffisante) << allowed << " allowed";
            }
            error.reset();
        });
    EXPECT_GT(refused, 0u);
}

TEST(LibraryNames, ReachTheHostWithoutAnException) {
    const STRessourceBibliotheque& resource = RessourceBibliothequesIntegrees();
    const std::u16string expected = resource.messages(11124);
    ASSERT_FALSE(expected.empty());
    std::u16string name;
    const size_t refused = failEachHostCallInTurn([&] { name.clear(); }, [&] { name = resource.messages(11124); },
                                                  [&](size_t allowed, bool escaped) {
                                                      EXPECT_FALSE(escaped) << allowed << " allowed";
                                                      if (!name.empty()) {
                                                          EXPECT_EQ(name, expected) << allowed << " allowed";
                                                      }
                                                  });
    EXPECT_GT(refused, 0u);
}

TEST(XmlWriters, TellAShortageOfThePartsBytes) {
    const Ref<CPartieDocx_document> part = Cree<CPartieDocx_document>();
    CXError error;
    ASSERT_TRUE(part->bAnalyseTexte(std::string(kDocument), error));
    CXBuffer bytes;
    ASSERT_TRUE(part->bSerialisePartie(bytes, error));
    const std::string expected(EnTexte(bytes.Vue()));
    bool written = false, thrown = false;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            written = thrown = false;
            bytes = CXBuffer();
            error = CXError();
        },
        [&] {
            try {
                written = part->bSerialisePartie(bytes, error);
            } catch (const std::bad_alloc&) {
                thrown = true;
                throw;
            }
        },
        [&](size_t allowed) {
            if (written) {
                EXPECT_EQ(EnTexte(bytes.Vue()), expected) << allowed << " allowed";
            } else if (!thrown) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed << " allowed";
            }
        });
    EXPECT_GT(refused, 0u);
}

// A host's writer may go on after an output has refused its bytes: the part must not then be taken for written with a
// piece missing from its middle.
TEST(XmlWriters, KeepARefusalThatTheWriterWritesOnAfter) {
    // Long texts, so that the writer hands its bytes over in several pieces, each of which the buffer grows for.
    std::string document = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                           "<w:body>";
    for (char letter = 'a'; letter < 'g'; ++letter)
        document += "<w:p><w:r><w:t>" + std::string(40'000, letter) + "</w:t></w:r></w:p>";
    document += "</w:body></w:document>";
    const Ref<CPartieDocx_document> part = Cree<CPartieDocx_document>();
    CXError error;
    ASSERT_TRUE(part->bAnalyseTexte(document, error));
    CXBuffer bytes;
    ASSERT_TRUE(part->bSerialisePartie(bytes, error));
    const std::string expected(EnTexte(bytes.Vue()));
    const Ref<WatchedParser> parser = Cree<WatchedParser>();
    parser->writesOnAfterARefusal = true;
    const ReplacedComponent<IGestionnaireXML> replaced(parser);
    bool written = false;
    const size_t refused = failOneAllocationInTurn(
        [&] {
            written = false;
            bytes = CXBuffer();
            error = CXError();
        },
        [&] { written = part->bSerialisePartie(bytes, error); },
        [&](size_t allowed) {
            if (written) {
                EXPECT_EQ(EnTexte(bytes.Vue()), expected) << "allocation " << allowed << " refused alone";
            }
        });
    EXPECT_GT(refused, 0u);
    EXPECT_FALSE(parser->escaped);
}

/// A host's archive that hands its bytes to the stream in pieces, goes on after the stream has refused one, and answers
/// that it is written.
class ArchiveThatWritesOn final : public CObjetRefCompte<IComposantZip> {
public:
    Ref<IArchiveZip> piCreeArchive() override { return Cree<Archive>(); }

private:
    struct Archive final : CObjetRefCompte<IArchiveZip> {
        bool bAjouteEntree(const CXBuffer&, bool, std::u16string_view, CXError&) override { return true; }
        bool bLitEntree(CXError&, std::u16string_view, CXBuffer&) override { return false; }
        bool bEntreeExiste(std::u16string_view) const override { return false; }
        std::u16string_view sGetNomEntree(std::u16string_view) const override { return {}; }
        bool bOuvreEnLecture(CXError&, IXStream&) override { return false; }
        bool bCreeEnEcriture(CXError&, IXStream& target) override {
            target_ = Ref(&target);
            return true;
        }
        bool bTermine(CXError&) override {
            const std::vector<uint8_t> piece(1 << 16, 'z');
            for (int i = 0; i < 3; ++i) {
                // The second piece finds no room, nor the room to spare that comes first.
                if (i == 1) failAllocationsLater(0, 2);
                target_->bEcrit(piece);
            }
            return true;
        }
        Ref<IXStream> target_;
    };
};

// A save whose archive lost a piece to a shortage is not taken for whole, even when the host's archive says it is.
TEST(ZipArchives, KeepARefusalThatTheArchiveWritesOnAfter) {
    CPaquetDocx package;
    CXError error;
    ASSERT_TRUE(package.bNouveau(error));
    const ReplacedComponent<IComposantZip> replaced(Cree<ArchiveThatWritesOn>());
    oneAllocationFailed();
    CXBuffer bytes;
    EXPECT_FALSE(package.bEnregistreTampon(bytes, error, u""));
    ASSERT_TRUE(oneAllocationFailed());
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_EQ(bytes.nLongueur(), 0u);
}

}  // namespace
}  // namespace zo::test
