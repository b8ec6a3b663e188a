// tests/ooxml/support/story_fixture.cpp: the short notation, and a visitor that logs and counts.
#include "tests/ooxml/support/story_fixture.h"

#include <regex>

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"

namespace zo::test {
namespace {

// Expands a short notation into WordprocessingML and folds it back with ordered regex passes,
// opens a document around the result, and records what a visitor meets in it. A story's body goes
// in through `fromShort`, gains a final section when needed, and comes out through `xmlOf` and
// `toShort`. `eventsOf` and `walkedLength` each start a walk with a new `Logger`, so no log or
// count carries over from an earlier call.
std::string replaced(const std::string& text, const char* pattern, const char* replacement) {
    return std::regex_replace(text, std::regex(pattern), replacement);
}

class Logger final : public IVisiteurDocument {
public:
    std::string log;
    uint32_t positions = 0;

    EVisite nSection(ISectionDocument&) override { return note("#"); }
    // The flag counts as a number: a numbered paragraph adds one position here and one more at its
    // end, so an empty one counts 2.
    EVisite nDebutParagraphe(IParagrapheDocument& paragraph) override { return note("(", paragraph.bEstNumerote()); }
    EVisite nFinParagraphe(IParagrapheDocument&) override { return note(")", 1); }
    EVisite nTexte(INoeudTexte& node) override {
        const CXString text = node.GetTexte();
        const EGenreTexte kind = node.nGetGenreTexte();
        // Plain text is logged bare; text of another kind has the number of its kind in front, so
        // the two can be told apart in a log.
        const std::string shown = kind == EGenreTexte::Texte ? "" : std::to_string(static_cast<int>(kind));
        return note(shown + sVersUTF8(text), nCaracteresDuGenre(kind, static_cast<uint32_t>(text.size())));
    }
    EVisite nImage(IObjetDessin&) override { return note("image", 1); }
    EVisite nDebutLien(IHyperlienDocument&) override { return note("<link"); }
    EVisite nFinLien(IHyperlienDocument&) override { return note("link>", 1); }
    EVisite nDebutChampSimple(IChampSimple&) override { return note("<field"); }
    EVisite nFinChampSimple(IChampSimple&) override { return note("field>", 1); }
    EVisite nCaractereChamp(ICaractereChamp& character) override {
        // Indexed by the enum's value, so the order here must follow the enum, and a value above 3
        // would read past the end.
        const char* names[] = {"?", "begin", "separate", "end"};
        return note(names[static_cast<int>(character.genre)], character.genre == EGenreCaractereChamp::Fin);
    }
    EVisite nInstructionChamp(IInstructionChamp& code) override { return note("=" + sVersUTF8(code.GetTexte())); }
    EVisite nDebutSignet(ISignetTexte& mark) override { return note("[" + sVersUTF8(mark.GetNom())); }
    EVisite nFinSignet(ISignetTexte&) override { return note("]"); }
    EVisite nDebutControleContenu(INoeudDocument&) override { return note("<control"); }
    EVisite nFinControleContenu(INoeudDocument&) override { return note("control>"); }

private:
    EVisite note(const std::string& event, uint32_t length = 0) {
        log += (log.empty() ? "" : " ") + event;
        positions += length;
        // Going in everywhere is what brings nested content into the log and the count.
        return EVisite::Entre;
    }
};

Logger walk(CElementOOXML& element) {
    Logger logger;
    element.vnVisiteModele2(logger);
    return logger;
}

}  // namespace

// The order matters: braces become bare `r` and `t` tags first, so that the next pass prefixes
// them too. `<p>{ab}</p>` ends as `<w:p><w:r><w:t>ab</w:t></w:r></w:p>`. A name that has a prefix
// already, such as `mc:Choice`, is left alone, because its colon stops the match.
std::string fromShort(std::string_view notation) {
    std::string xml = replaced(std::string(notation), R"(\{([^}]*)\})", "<r><t>$1</t></r>");
    xml = replaced(xml, R"((</?)(\w+[ />]))", "$1w:$2");
    // What a choice requires is an attribute of no namespace.
    return replaced(xml, R"( (?!Requires=)(\w+="))", " w:$1");
}

// Prefixes go first, since the second pattern looks for bare tags. Only a run with no properties
// and no attributes folds into braces; others stay written out.
std::string toShort(std::string xml) {
    xml = replaced(xml, "([</ ])w:", "$1");
    return replaced(xml, "<r><t>([^<]*)</t></r>", "{$1}");
}

std::string eventsOf(CElementOOXML& element) {
    return walk(element).log;
}

uint32_t walkedLength(CElementOOXML& element) {
    return walk(element).positions;
}

Story::Story(std::string_view notation, const std::function<void(Docx&)>& complete) {
    Docx file(fromShort(notation) + (notation.ends_with("</sectPr>") ? "" : "<w:sectPr/>"));
    // Runs before the file is opened, so that the parts it adds belong to the package.
    if (complete) complete(file);
    package_ = file.open();
}

CElementW_body& Story::body() const {
    return *package_->piGetConteneurHistoire()->Blocs().pclEn<CElementW_body>();
}

std::string Story::shown() const {
    // Strips both ends in one pass: `<body><p/><sectPr/></body>` gives `<p/>`. A section with
    // content does not match and stays visible.
    return replaced(toShort(xmlOf(body())), "^<body>|(<sectPr/>)?</body>$", "");
}

// The pointers belong to the tree, so they hold only until it changes; `nth` collects them afresh
// at each call.
std::vector<CElementOOXML*> Story::elements() const {
    struct Collector final : IVisiteurDOM {
        std::vector<CElementOOXML*> elements;
        EVisite nVisite(CElementOOXML& element) override {
            elements.push_back(&element);
            return EVisite::Entre;
        }
    } collector;
    body().vnAccepteVisiteur(collector);
    return collector.elements;
}

}  // namespace zo::test
