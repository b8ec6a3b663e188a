// tests/ooxml/tree/tables_test.cpp: the tables that describe elements, tried on classes that use every kind of row.
#include "ooxml/tree/tables.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/color_forms.h"
#include "ooxml/values/vocabularies.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;

// Describes small element classes with schema tables, then checks how elements are read, written,
// merged, moved, cloned, measured and visited. `Edge` exercises attribute rows, `Box` child rows
// of several kinds, and `Holder` a container with nothing but a list. Most tests parse a scrap,
// act on the resulting tree and compare its XML, so the order of rows in a table shows directly in
// the expected strings. Where text has to be told apart, the tests use lengths or the `text`
// field, because `Text` reads its characters but writes none.
struct Edge final : CElementDecrit<Edge, ETypeElement::Variable> {
    static const STSchema kSchema;
    explicit Edge(ETypeElement type = ETypeElement::W_shd) : CElementDecrit(type) {}

    std::optional<uint16_t> size;
    int32_t space = 0;
    STCouleurOOXML colour;
    CXString link;
};

// The rows set the order of writing, whatever order was read. `w:gap` fills the same field as
// `w:space` but is written under the latter name: `w:gap="1in"` comes back as `w:space="1440"`.
constexpr STAttribut kEdgeAttributes[] = {
    Attribut<&Edge::size>("w:sz"),
    Attribut<&Edge::space, kTwips>("w:space").SaufSi(0),
    Attribut<&Edge::space, kTwips>("w:gap").Alias(),
    Groupe<&Edge::colour>(kAttributsCouleur),
    Attribut<&Edge::link>("r:id").SiNonVide(),
};
const STSchema Edge::kSchema{.attributs = kEdgeAttributes};

struct Text final : CElementDecrit<Text, ETypeElement::W_t> {
    std::string text;
    void vAjouteTexte(std::string_view piece) override { text += piece; }
    // Counts bytes, which equals characters for the ASCII texts used here.
    uint32_t vnCalculeLongueur() const override { return text.size(); }
};

struct Indent {
    std::optional<int32_t> left;
};

struct Box final : CElementDecrit<Box, ETypeElement::W_pPr, CConteneurOOXML> {
    static const STSchema kSchema;

    // One bit for each row that has a `Bit`, telling a value that was given from a default. Bit 40
    // is why this needs 64 bits.
    uint64_t present = 0;
    bool bold = false;
    uint32_t size = 0;
    EFusion merge = EFusion::Aucune;
    Indent indent;
    // Being optional, it remembers an element without attributes: an empty `w:framePr` is written
    // back, while an empty `w:ind` vanishes.
    std::optional<Indent> frame;
    CEnfant<Edge> shading;
    CEnfant<CElementOOXML> fill;
};

constexpr STAttribut kIndentAttributes[] = {Attribut<&Indent::left, kTwips>("w:left")};
// Both names make an `Edge`, so the type given to its constructor is what tells them apart.
constexpr STEnfant kFillRows[] = {
    Liste<Edge, ETypeElement::A_noFill>("a:noFill"),
    Liste<Edge, ETypeElement::A_solidFill>("a:solidFill"),
};
constexpr FamilleEnfants kFills = kFillRows;
// Row order is the order of writing for the children it names. `w:kept` has a row but no field: it
// is kept as read, yet still takes its place between `w:b` and `w:sz`.
constexpr STEnfant kBoxChildren[] = {
    Valeur<&Box::bold>("w:b").Bit(1),
    Conserve("w:kept"),
    Valeur<&Box::size, kDemiPoints>("w:sz").Bit(40),
    Valeur<&Box::merge, kFusions>("w:vMerge").SansValeur("continue"),
    Propriete<&Box::indent>("w:ind", kIndentAttributes),
    Propriete<&Box::frame>("w:framePr", kIndentAttributes),
    Emplacement<&Box::shading>("w:shd"),
    Choix<&Box::fill>(kFills),
    Liste<Text>("w:t"),
    Liste<Box>("w:pPr"),
};
const STSchema Box::kSchema{.enfants = kBoxChildren, .presence = Presence<&Box::present>};

std::string box(const std::string& content) {
    // An element without content is written self-closed, so the expected text must be too.
    return content.empty() ? "<w:pPr/>" : "<w:pPr>" + content + "</w:pPr>";
}

/// A container whose children are all objects, and so keeps an alternate content as it was read.
struct Holder final : CElementDecrit<Holder, ETypeElement::W_sdtContent, CConteneurOOXML> {
    static const STSchema kSchema;
};
constexpr STEnfant kHolderChildren[] = {Liste<Text>("w:t")};
const STSchema Holder::kSchema{.enfants = kHolderChildren};

std::string holder(const std::string& content) {
    return "<w:sdtContent>" + content + "</w:sdtContent>";
}

TEST(Tables, ReadAndWriteAttributes) {
    // A value that cannot be read counts as absent: `x` is no number, and 65536 is one more than
    // `uint16_t` holds. A bare `sz` is taken for `w:sz`, but a bare `id` is not taken for `r:id`.
    // Tint and shade need a valid theme colour, so `none` and `bogus` drop the tint with them.
    const std::pair<const char*, const char*> cases[] = {
        {R"(r:id="é" w:gap="1in" w:sz="4")", R"(w:sz="4" w:space="1440" w:color="auto" r:id="é")"},
        {R"(w:sz="x" w:space="0" w:other="1" w14:sz="3" id="a")", R"(w:color="auto")"},
        {R"(sz="7" w:color="ff0001" w:themeTint="3")", R"(w:sz="7" w:color="FF0001")"},
        {R"(w:sz="65536" w:themeShade="b" w:themeColor="text2")",
         R"(w:color="auto" w:themeColor="text2" w:themeShade="0B")"},
        {R"(w:color="FBD4B4" w:themeColor="none" w:themeTint="66")", R"(w:color="FBD4B4")"},
        {R"(w:color="FBD4B4" w:themeColor="bogus" w:themeTint="66")", R"(w:color="FBD4B4")"},
    };
    for (const auto& [in, out] : cases) {
        // The `w:x` child checks that an element which is no container drops its children.
        EXPECT_EQ(rewritten<Edge>(sFormate("<w:shd %s><w:x/></w:shd>", in)), sFormate("<w:shd %s/>", out));
    }
}

TEST(Tables, WriteAWideValueAsEscapedUTF8) {
    struct Named final : CElementDecrit<Named, ETypeElement::W_t> {
        std::u16string name;
        void vEcrit(CContexteEcritureXML& context) const override { context.EcritAttributChaineLarge("w:val", name); }
    } named;
    // The clef takes two UTF-16 units, which must be joined into one UTF-8 character of four
    // bytes.
    named.name = u"Ça & \"𝄞\"";
    EXPECT_EQ(xmlOf(named), R"(<w:t w:val="Ça &amp; &quot;𝄞&quot;"/>)");
}

TEST(Tables, WriteChildrenInSchemaOrder) {
    // `12pt` is 24 half-points. `w:b` set to `off` is still written, as 0, because its bit records
    // that it was given. `w14:b` is another element despite its local name. Unknown children keep
    // their places around the listed `w:t`. In the last case a second `w:shd`, and a second fill
    // of either name, replace the first.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<w:sz w:val="12pt"/><w:kept/><w:t/><w:b/>)", R"(<w:b w:val="1"/><w:kept/><w:sz w:val="24"/><w:t/>)"},
        {R"(<w14:b/><w:b w:val="off"/>)", R"(<w:b w:val="0"/><w14:b/>)"},
        {R"(<w:x/><w:t/><w:y/><w:vMerge/>)", R"(<w:vMerge w:val="continue"/><w:x/><w:t/><w:y/>)"},
        {R"(<w:framePr/><w:ind/>)", R"(<w:framePr/>)"},
        {R"(<w:ind w:left="-5"/>)", R"(<w:ind w:left="-5"/>)"},
        {R"(<a:noFill/><w:shd w:sz="1"/><a:solidFill/><w:shd/>)",
         R"(<w:shd w:color="auto"/><a:solidFill w:color="auto"/>)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rewritten<Box>(box(in)), box(out));
}

TEST(Tables, InsertAChildWhereTheSchemaWantsIt) {
    const Parsed<Box> parsed(box("<w:kept/><w:x/><w:pPr/>"));
    // The new child goes after the unknown `w:x` and ahead of `w:pPr`, whose row comes later. The
    // second call must find this child, not make another.
    Text& text = parsed->AssureEnfant<Text>();
    EXPECT_EQ(&parsed->AssureEnfant<Text>(), &text);
    EXPECT_EQ(parsed.xml(), box("<w:kept/><w:x/><w:t/><w:pPr/>"));
}

TEST(Tables, MergeFieldsUnderAMask) {
    const Parsed<Box> target(box("<w:b/>"));
    const Parsed<Box> source(box(R"(<w:sz w:val="8"/><w:vMerge/>)"));
    // Only the size has bit 40, so the target keeps its own bold. `w:vMerge` has no bit and is not
    // carried over, even by the full mask below.
    Box::kSchema.FusionneSousMasque(*target, uint64_t{1} << 40, *source);
    EXPECT_EQ(target.xml(), box(R"(<w:b w:val="1"/><w:sz w:val="8"/>)"));
    // Absence is merged as well: the source gives no bold, so the target loses its own.
    Box::kSchema.FusionneSousMasque(*target, ~uint64_t{0}, *source);
    EXPECT_EQ(target.xml(), box(R"(<w:sz w:val="8"/>)"));
}

TEST(Tree, WritesAnUnknownElementAsItWasRead) {
    const STNomLu name{{EEspaceNoms::W, "kept"}};
    // The cases mix text ahead of, between and after children, and include blanks that are only
    // indentation; each must survive exactly.
    for (const std::string_view xml : {
             R"(<w:kept w:a="1">a<w:b>in</w:b>c<w:d/>e</w:kept>)",
             "<w:kept>\n  <w:b/>\n  <w:d/>\n</w:kept>",
             "<w:kept><w:b/>c</w:kept>",
             "<w:kept>text</w:kept>",
         }) {
        EXPECT_EQ(rewritten<CElementInconnu>(xml, name), xml);
    }
}

TEST(Tree, GivesDetachedElementsBackAlive) {
    const Parsed<Box> parsed(box("<w:shd/><w:t/><w:x/>"));
    const std::string before = parsed.xml();
    // The shading lives in a field and not in the list, so the text is child 0.
    const Poignee<CElementOOXML> text = &parsed->Enfant(0);
    const Poignee<Edge> shading = parsed->shading.get();

    ElementPossede takenText = text->pclDetache();
    ElementPossede takenShading = shading->pclDetache();
    EXPECT_EQ(parsed.xml(), box("<w:x/>"));
    EXPECT_EQ(text->pclGetPartieEnglobante(), nullptr);

    // The text needs an index to return to its place ahead of `w:x`, while the shading finds its
    // field by itself.
    parsed->InsereElementTableau(0, std::move(takenText));
    parsed->vAjouteEnfant(std::move(takenShading));
    EXPECT_EQ(parsed.xml(), before);
    EXPECT_EQ(shading->pclGetPartieEnglobante(), &parsed.part());

    parsed->DetruitEnfants();
    // The handle follows its element through detaching and reinsertion, and turns null once the
    // element is destroyed.
    EXPECT_FALSE(text);
}

TEST(Tree, FindsChildrenThatHaveMoved) {
    const Parsed<Box> parsed(box("<w:a/><w:b2/><w:c/><w:d/><w:e/>"));
    // Taking everything from index 3 and putting it at 1 gives a, d, e, b2, c. Dropping the first
    // and moving the last to the front leaves c, d, e, b2.
    parsed->InsereElements(1, parsed->RetireElements(3));
    parsed->SupprimeElementTableau(0);
    parsed->InsereElementTableau(0, parsed->RetireElementTableau(3));
    EXPECT_EQ(parsed.xml(), box("<w:c/><w:d/><w:e/><w:b2/>"));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(parsed->nIndiceElementTableau(&parsed->Enfant(i)), i);
    // This element was created but never inserted, so it has no index.
    EXPECT_EQ(parsed->nIndiceElementTableau(parsed->pclCree<Text>().get()), CConteneurOOXML::kAucun);
}

TEST(Tree, MakesRoomForChildrenAheadAsAppendingDoes) {
    const Parsed<Box> parsed(box(""));
    const ElementPossede* room = nullptr;
    size_t moves = 0;
    for (int i = 0; i < 1000; ++i) {
        parsed->PrevoitEnfants(1);
        // A changed address means that the list was reallocated. Growth by doubling needs about 11
        // moves for 1000 children, whereas making room for exactly one more could move them every
        // time.
        if (parsed->Enfants().data() != room) ++moves;
        room = parsed->Enfants().data();
        parsed->AjouteEnFin(parsed->pclCree<Text>());
        ASSERT_EQ(parsed->Enfants().data(), room) << "the room made ahead was not taken";
    }
    EXPECT_LT(moves, 20u) << "room made for one more child moved every child";
}

TEST(Tree, RemembersLengthsUntilSomethingChanges) {
    // The inner box holds 3 characters and its sibling 2. The text inside the unknown `w:x` does
    // not count, which makes 5.
    const Parsed<Box> parsed(box(box("<w:t>abc</w:t>") + "<w:t>de</w:t><w:x><w:t>no</w:t></w:x>"));
    Box& inner = *parsed->pclChercheEnfant<Box>();
    Text& text = *inner.pclChercheEnfant<Text>();
    EXPECT_EQ(parsed.part().nGetLongueur(), 5u);

    text.text = "a";
    // Writing the field directly tells nobody, so the remembered 5 stands until
    // `SignaleModification`; then 1 + 2 gives 3.
    EXPECT_EQ(parsed.part().nGetLongueur(), 5u);
    text.SignaleModification();
    EXPECT_EQ(parsed.part().nGetLongueur(), 3u);
    text.text = "abcd";
    // Forgetting from the part also reaches the nested text, whose change was not signalled: 4 + 2
    // gives 6.
    parsed.part().OublieLongueurs();
    EXPECT_EQ(parsed.part().nGetLongueur(), 6u);
    // Destroying children drops the remembered lengths without a separate signal.
    inner.DetruitEnfants();
    EXPECT_EQ(parsed.part().nGetLongueur(), 2u);
}

TEST(Tree, LetsAVisitorSkipStopAndRemove) {
    struct Visitor final : IVisiteurDOM {
        std::vector<std::string> met;
        // The visitor removes a sibling during the walk, so it asks for the children to be copied.
        bool bCopieEnfants() const override { return true; }
        EVisite nVisite(CElementOOXML& element) override {
            const std::string& name = met.emplace_back(element.pszGetNom());
            // Detaches the last child of the same parent, here `w:no`, and destroys it, as the
            // returned owner is discarded. The walk must then not visit it.
            if (name == "remove") element.pclGetParent()->Enfants().back()->pclDetache();
            return name == "skip" ? EVisite::Continue : name == "stop" ? EVisite::Arrete : EVisite::Entre;
        }
    } visitor;
    const Parsed<Box> parsed(box(box("<w:shd/><w:skip><w:no/></w:skip><w:remove/><w:no/>") + "<w:stop/><w:no/>"));
    EXPECT_EQ(parsed->vnAccepteVisiteur(visitor), EVisite::Arrete);
    // `shd` comes after `remove` because the walk takes the list before the fields. No `no` is
    // met: one is skipped with its parent, one removed, and one lies past the stop.
    EXPECT_THAT(visitor.met, ElementsAre("pPr", "pPr", "skip", "remove", "shd", "stop"));

    // An element that the walk went into answers that it went in; a part, that the walk goes on past it.
    const Parsed<Box> whole(box("<w:no/>"));
    visitor.met.clear();
    EXPECT_EQ(whole->vnAccepteVisiteur(visitor), EVisite::Entre);
    EXPECT_EQ(whole.part().vnAccepteVisiteur(visitor), EVisite::Continue);
}

TEST(Tree, LetsAnObserverFilterAClone) {
    struct Observer final : IObservateurClone {
        bool bAvantCloneElement(CElementOOXML*, const CElementOOXML& source) override {
            // Refusing an element refuses what is below it, so `w:y` goes with `w:x`. The shading
            // shows that a field is filtered like the list.
            return source.pszGetNom() != "shd" && source.pszGetNom() != "x";
        }
    } observer;
    const Parsed<Box> parsed(box("<w:shd/><w:x><w:y/></w:x><w:t/>"));
    EXPECT_EQ(xmlOf(*parsed->pclClone(nullptr, &observer)), box("<w:t/>"));
}

// The Choice holds 2 characters and the Fallback 3, so a length alone tells which branch was
// counted. `required` goes in unescaped, which lets a case supply character references such as
// `&#9;`.
std::string alternatives(const std::string& required) {
    return R"(<mc:AlternateContent mc:Ignorable="w14" w14:paraId="1"><mc:Choice Requires=")" + required +
           R"("><w:t>a</w:t><w:t>b</w:t></mc:Choice><mc:Fallback><w:t>old</w:t></mc:Fallback></mc:AlternateContent>)";
}

// Its copy keeps every branch, and the attributes that it was read with.
TEST(AlternateContent, CountsTheBranchThatItUnderstands) {
    // The prefixes are a list between any blanks of XML.
    const std::pair<const char*, uint32_t> cases[] = {
        {"wps", 2}, {"wpg wpc", 2}, {" wpg  wpc ", 2}, {"wps&#9;wpg&#10;wpc", 2}, {"wps w14", 3}, {"wps  w14", 3},
        {"zz", 3},  {"", 3},        {"  ", 3},
    };
    for (const auto& [required, length] : cases) {
        const Parsed<Holder> parsed(holder(alternatives(required)));
        EXPECT_EQ(parsed->nGetLongueur(), length) << required;
        const std::string clone = parsed.xmlOfClone();
        EXPECT_THAT(clone, testing::HasSubstr(R"(<mc:AlternateContent mc:Ignorable="w14" w14:paraId="1"><mc:Choice)"));
        EXPECT_THAT(clone, testing::HasSubstr("</mc:Choice><mc:Fallback><w:t/></mc:Fallback>"));
    }
    // A list with no prefix names the empty one, which the root of a part declares as its default namespace.
    const std::string byDefault = sFormate(R"( xmlns="%s")", sUriEspaceNoms(EEspaceNoms::Wps));
    for (const char* required : {"", "  "}) {
        const auto part = readScrap(
            holder(alternatives(required)), [] { return std::make_unique<Holder>(); }, byDefault);
        EXPECT_EQ(part->Enfants().front()->pclEn<Holder>()->nGetLongueur(), 2u) << '"' << required << '"';
    }
}

// A Choice is written back with the Requires that it was read with, an empty one too, and without one when it had none.
TEST(AlternateContent, WritesRequiresOnlyAsItWasRead) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<mc:Choice Requires="wps">)", R"(<mc:Choice Requires="wps">)"},
        {R"(<mc:Choice Requires="">)", R"(<mc:Choice Requires="">)"},
        {"<mc:Choice>", "<mc:Choice>"},
    };
    for (const auto& [choice, written] : cases) {
        const std::string xml = rewritten<Holder>(
            holder("<mc:AlternateContent>" + choice + "<w:t>a</w:t></mc:Choice></mc:AlternateContent>"));
        EXPECT_THAT(xml, testing::HasSubstr("<mc:AlternateContent>" + written + "<w:t")) << choice;
    }
}

// Every child of the branch taken comes in its place, in order; with no branch to take, nothing does.
TEST(AlternateContent, IsReplacedByItsBranchWhenUnwrapped) {
    const auto texts = [](const std::string& content) { return "<w:t>" + content + "</w:t>"; };
    const struct {
        std::string branches;
        std::vector<std::string> taken;
    } cases[] = {
        {R"(<mc:Choice Requires="wps">)" + texts("a") + texts("b") + texts("c") + "</mc:Choice><mc:Fallback>" +
             texts("old") + "</mc:Fallback>",
         {"a", "b", "c"}},
        {R"(<mc:Choice Requires="zz">)" + texts("new") + "</mc:Choice><mc:Fallback>" + texts("old") + "</mc:Fallback>",
         {"old"}},
        {R"(<mc:Choice Requires="zz">)" + texts("new") + "</mc:Choice>", {}},
        {"<mc:Fallback/>", {}},
    };
    for (const auto& c : cases) {
        const Parsed<Holder> parsed(holder("<mc:AlternateContent>" + c.branches + "</mc:AlternateContent>"));
        // The wrapper leaves the holder first but stays owned here, so it is alive while its
        // branch is unwrapped.
        ElementPossede wrapper = parsed->RetireElementTableau(0);
        ASSERT_TRUE(wrapper && wrapper->pclEn<CElementMc_AlternateContent>()) << c.branches;
        DepileAlternateContent(*parsed, *wrapper->pclEn<CElementMc_AlternateContent>());
        std::vector<std::string> found;
        for (const ElementPossede& child : parsed->Enfants()) {
            const Text* text = child->pclEn<Text>();
            // An unwanted kind of child shows up as a mismatch in the comparison instead of a null
            // dereference.
            found.push_back(text ? text->text : "not a text");
        }
        EXPECT_EQ(found, c.taken) << c.branches;
    }
}

}  // namespace
}  // namespace zo::test
