// tests/memory/model_edits_test.cpp: an edit of the WordprocessingML model that memory runs out for is made with the
// record of its undo, or not at all; the package is as it was.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/section_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

/// Links of both kinds, a table whose first column is merged down, a field and a section of its own.
constexpr std::string_view kBody =
    R"(<p><hyperlink anchor="mark" tooltip="old">{inside}</hyperlink><hyperlink r:id="l1">{out}</hyperlink></p>)"
    R"(<tbl><tblGrid><gridCol w="1000"/><gridCol w="2000"/></tblGrid>)"
    R"(<tr><tc><tcPr><tcW w="1000" type="dxa"/><vMerge val="restart"/></tcPr><p>{a}</p></tc>)"
    R"(<tc><tcPr><tcW w="2000" type="dxa"/></tcPr><p>{b}</p></tc></tr>)"
    R"(<tr><tc><tcPr><tcW w="1000" type="dxa"/><vMerge/></tcPr><p/></tc>)"
    R"(<tc><tcPr><tcW w="2000" type="dxa"/></tcPr><p>{d}</p></tc></tr></tbl>)"
    R"(<p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>{one}<r><fldChar fldCharType="begin"/></r>)"
    R"(<r><instrText> PAGE </instrText></r><r><fldChar fldCharType="separate"/></r>{7})"
    R"(<r><fldChar fldCharType="end"/></r>{two}</p><p>{three}<r><rPr><b/></rPr><t>x</t><t>y</t></r></p>)";

/// A package opened from a file that is made once.
Ref<CPaquetDocx> opened(const Docx& file) {
    // The key is the address of the file, not its content, so a file passed here has to outlive
    // the map's use of it. The callers pass function-local statics; a temporary could leave its
    // address to another file, which would then be given the wrong bytes.
    static std::map<const Docx*, CXBuffer> files;
    const CXBuffer& bytes = files.try_emplace(&file, file.bytes()).first->second;
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    // An EXPECT, as the ASSERT macros return without a value and cannot stand in a function that
    // returns a package.
    EXPECT_TRUE(package->bOuvreTamponSimple(bytes, error));
    return package;
}

// The section properties follow the expanded body, already written with their prefix, and
// `complete` then adds the other parts and relationships before the file is handed out.
Docx withParts(std::string_view body, const std::function<void(Docx&)>& complete) {
    Docx file(fromShort(body) + "<w:sectPr/>");
    complete(file);
    return file;
}

// The ids here are those that the body and the edits count on: paragraph style P and character
// style C are applied by id, list 1 is used by the second body paragraph and removed by an edit,
// and l1 is the target of the second link. Changing one means changing its users too.
const Docx& subjectFile() {
    static const Docx file = withParts(kBody, [](Docx& file) {
        file.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)"
                            R"(<style type="paragraph" styleId="P"><name val="Plain"/></style>)"
                            R"(<style type="character" styleId="C"><name val="Character"/></style>)"));
        file.with(ETypeElement::PartieNumbering,
                  fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"><lvlText val="%1."/></lvl></abstractNum>)"
                            R"(<num numId="1"><abstractNumId val="0"/></num>)"));
        file.relate("word/document.xml", "hyperlink", "http://a.b/", "l1", true);
    });
    return file;
}

// A new package is opened for every Subject, and the edits find their targets in it by position. A
// change to kBody that adds or removes a link, text or paragraph shifts these numbers for the
// edits below.
struct Subject : Story {
    Subject() : Story(opened(subjectFile())) {}

    CElementW_hyperlink& link(size_t n) const { return nth<CElementW_hyperlink>(n); }
    /// In document order: inside, out, a, b, d, one, 7, two, three, x, y.
    CElementW_t& text(size_t n) const { return nth<CElementW_t>(n); }
    CElementW_tbl& table() const { return nth<CElementW_tbl>(); }
    // Counts the paragraphs directly in the body, not those in the cells: 0 holds the links, 1 the
    // list item with the field, 2 the texts three, x and y. A number past the end throws from
    // `at`.
    CElementW_p& paragraph(size_t n) const { return *body().ListeEnfantsParType<CElementW_p>().at(n); }
    CPartieDocx_styles& styles() const { return *package().pclGetPartie<CPartieDocx_styles>(); }
    CElementW_style& style() const { return *styles().pclChercheStyle("P"); }
    CPartieDocx_numbering& numbering() const { return *package().pclGetPartie<CPartieDocx_numbering>(); }
};

// Its style New and its definition and list 5 have ids that the subject's file does not use, so
// that an import has something to add instead of finding it there already.
const Docx& richFile() {
    static const Docx file = withParts("<p/>", [](Docx& file) {
        file.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="character" styleId="New"><name val="New"/></style>)"));
        file.with(ETypeElement::PartieNumbering,
                  fromShort(R"(<abstractNum abstractNumId="5"><lvl ilvl="0"/></abstractNum>)"
                            R"(<num numId="5"><abstractNumId val="5"/></num>)"));
        // Both relationships start from the styles part, not from the document, as the edit that
        // copies relationships reads those of that part. With two of them, memory can also run out
        // between the first and the second.
        file.relate("word/styles.xml", "hyperlink", "http://c.d/", "s1", true);
        file.relate("word/styles.xml", "hyperlink", "http://e.f/", "s2", true);
    });
    return file;
}

const Docx& bareFile() {
    static const Docx file = withParts("<p/>", [](Docx&) {});
    return file;
}

/// What other packages bring.
struct Sources {
    Story rich{opened(richFile())};
    /// Without lists, which an import gives it.
    Story bare{opened(bareFile())};

    // Looks in the rich package alone, and the part has to exist there, as the result is
    // dereferenced unchecked. The bare package is reached directly by the one edit that imports
    // into it.
    CPartieOOXML& part(ETypeElement kind) const { return *rich.package().pclGetPartie(kind); }
};

/// Each part of the packages that an edit may change, as a save writes it, but for the properties that each save
/// changes. Undo leaves a part that had no relationships an empty list of them, which is left out too.
std::map<std::string, std::string> saved(const Subject& subject, const Sources& sources) {
    std::map<std::string, std::string> parts;
    // Both packages hold parts of the same name, such as word/document.xml, so those of the bare
    // one get a prefix to keep them apart in one map. The rich package is not compared: the edits
    // for extensions and declarations add to it themselves, and their record does not cover that.
    for (const auto& [package, prefix] : {std::pair(&subject.package(), ""), {&sources.bare.package(), "bare "}}) {
        for (auto& [name, content] : Saved(*package).entries) {
            // The space in the searched text matters: the root element, Relationships, has an s
            // there and does not match, so a list with no entry counts as empty. An edit that
            // gives a part its first relationship, once undone, then compares equal to a part that
            // never had a list.
            const bool bNoRelationship =
                name.ends_with(".rels") && content.find("Relationship Id=") == std::string::npos;
            if (!name.starts_with("docProps/") && !bNoRelationship) parts[prefix + name] = std::move(content);
        }
    }
    return parts;
}

using Edit = std::function<Ref<IRestauration>(const Subject&, const Sources&)>;

// An edit returns the record that undoes it. Memory is refused at one point after another, and two
// outcomes are accepted: no record and unchanged packages, or a record whose Restaure brings back
// the saved parts exactly. A change made without a record shows up as a difference in the
// comparison. A new edit joins the sweep by a line in this table, with a name for the failure
// messages.
TEST(ModelEdits, AreMadeWithTheRecordOfTheirUndoOrNotAtAll) {
    const std::pair<const char*, Edit> edits[] = {
        // The setters of a link.
        {"tooltip",
         [](const Subject& s, const Sources&) { return s.link(0).pclSetInfobulle(u"a tooltip long enough"); }},
        {"anchor", [](const Subject& s, const Sources&) { return s.link(0).pclSetAncre(u"a bookmark long enough"); }},
        {"address", [](const Subject& s, const Sources&) { return s.link(0).pclSetCible(u"http://g.h/i/j/k/l"); }},
        {"external", [](const Subject& s, const Sources&) { return s.link(0).pclRendExterne(); }},
        {"internal", [](const Subject& s, const Sources&) { return s.link(1).pclRendInterne(); }},
        // Those of a style.
        {"style name", [](const Subject& s, const Sources&) { return s.style().pclSetNomStyle(u"Another name"); }},
        {"character format", [](const Subject& s, const Sources&) { return s.style().pclCreeFormatCaractere(); }},
        {"paragraph format", [](const Subject& s, const Sources&) { return s.style().pclCreeFormatParagraphe(); }},
        // Rows and columns.
        {"row", [](const Subject& s, const Sources&) { return s.table().pclAjouteLigne().restauration; }},
        {"row copy", [](const Subject& s, const Sources&) { return s.table().pclInsereLigne(1).restauration; }},
        {"row removal", [](const Subject& s, const Sources&) { return s.table().pclSupprimeLigne(0); }},
        {"column", [](const Subject& s, const Sources&) { return s.table().pclInsereColonne(1); }},
        {"column removal", [](const Subject& s, const Sources&) { return s.table().pclSupprimeColonne(0); }},
        // Lists.
        {"list removal", [](const Subject& s, const Sources&) { return s.numbering().SupprimeNum(1); }},
        // What an import brings.
        {"style",
         [](const Subject& s, const Sources& from) {
             const auto& styles = *from.part(ETypeElement::PartieStyles).pclEn<CPartieDocx_styles>();
             // The style is taken from the rich package, which `sources` keeps alive for as long
             // as the record may be used.
             return pclCreeAnnulationAjoutStyle(s.styles(), *styles.pclChercheStyle("New"));
         }},
        {"definition",
         [](const Subject& s, const Sources& from) {
             const auto& numbering = *from.part(ETypeElement::PartieNumbering).pclEn<CPartieDocx_numbering>();
             return pclAjouteCopie(s.numbering(), *numbering.pclChercheAbstractNum(5));
         }},
        {"relationships",
         [](const Subject& s, const Sources& from) {
             return pclCopieRelationsPartie(s.styles(), *from.part(ETypeElement::PartieStyles).pclGetRelations());
         }},
        {"extensions",
         [](const Subject& s, const Sources& from) {
             // These two additions run under the shortage too. If one of them throws, the subject
             // has not been touched and no record exists, so the comparison still holds; the
             // sources are rebuilt before the next run.
             CPartieDocx_ContentTypes& theirs = *from.rich.package().pclGetTypesContenu();
             theirs.AjouteDefautImage(u".png");
             theirs.AjouteDefautImage(u".gif");
             return pclDeclareExtensions(*s.package().pclGetTypesContenu(), theirs);
         }},
        {"declarations",
         [](const Subject& s, const Sources& from) {
             CPartieOOXML& theirs = from.part(ETypeElement::PartieStyles);
             // Two namespaces are declared, so the merge has more than one step and a shortage may
             // fall between them, with the first already merged.
             theirs.DeclareEspaceNoms({"x1", "urn:one", EEspaceNoms::Autre});
             theirs.DeclareEspaceNoms({"x2", "urn:two", EEspaceNoms::Autre});
             return pclFusionneDeclarations(s.styles(), theirs);
         }},
        {"numbering part",
         [](const Subject&, const Sources& from) {
             // This edit changes the bare package and leaves the subject alone, which is why the
             // saved parts include those of the bare one.
             return pclImporteNumerotation(from.bare.package(), from.part(ETypeElement::PartieNumbering));
         }},
        // Structural edits of several steps.
        {"link insertion",
         [](const Subject& s, const Sources&) {
             // The flag true goes with a web address, where the later edit "link before a text"
             // passes false with the name of a bookmark. The null stands for no neighbour to
             // insert beside.
             return s.paragraph(1)
                 .pclGetNoeud()
                 .pclInsereContenu(nullptr, EVoisinage::Apres, STDescriptionLien{true, u"http://m.n/", u"tip"})
                 .restauration;
         }},
        {"field removal",
         [](const Subject& s, const Sources&) { return pclSupprimeNoeud(s.nth<CElementW_fldChar>(0)); }},
        {"join", [](const Subject& s, const Sources&) { return pclFusionneParagrapheSuivant(s.paragraph(1), false); }},
        {"split",
         [](const Subject& s, const Sources&) {
             // The only instruction text of the body lies inside the field, so the split point has
             // the field's begin and instruction before it, and its separator, result 7 and end
             // after it.
             return s.paragraph(1)
                 .pclGetNoeud()
                 .pclScinde(&s.nth<CElementW_instrText>(), EVoisinage::Apres)
                 .restauration;
         }},
        {"section break",
         [](const Subject& s, const Sources&) { return pclSautSection(s.paragraph(1), ETypeSautSection::Continu); }},
        {"paragraph style",
         [](const Subject& s, const Sources&) {
             std::u16string id = u"P";
             return s.paragraph(1).pclGetNoeud().pclAppliqueStyle(&s.styles(), id, true);
         }},
        {"language", [](const Subject& s, const Sources&) { return s.paragraph(1).pclGetNoeud().pclSetLangue(u"fr-FR"); }},
        // Edits of text, runs and blocks.
        {"text split", [](const Subject& s, const Sources&) { return s.text(5).pclScindeTexte(1).restauration; }},
        {"text split into another paragraph",
         [](const Subject& s, const Sources&) { return s.text(5).pclScindeTexte(1, &s.paragraph(2)).restauration; }},
        {"formatted text",
         [](const Subject& s, const Sources&) {
             return s.paragraph(1).pclGetNoeud().pclInsereTexte(&s.text(5), EVoisinage::Apres).restauration;
         }},
        {"field insertion",
         [](const Subject& s, const Sources&) {
             // The format belongs to the text "two" in paragraph 1 and is only pointed at, both
             // for the instruction and for the result "today". The field itself goes into
             // paragraph 2, before "three", so the format has to stay alive through the call.
             const IFormatCaractereResolu* format = s.text(7).pclGetFormatCaractere();
             const STDescriptionChamp field{u" DATE ", format, {{u"today", format}}};
             return s.paragraph(2).pclGetNoeud().pclInsereContenu(&s.text(8), EVoisinage::Avant, field).restauration;
         }},
        {"move to the next paragraph",
         [](const Subject& s, const Sources&) {
             // Text 7 is "two", the last text of paragraph 1, which stands after the end of the
             // field; the field is therefore not cut by the move.
             return s.paragraph(1).pclGetNoeud().pclDeplaceVersParagrapheSuivant(s.text(7));
         }},
        {"absorption",
         [](const Subject& s, const Sources&) { return s.paragraph(1).pclGetNoeud().pclAbsorbeParagraphe(s.paragraph(2)); }},
        {"join into a cell", [](const Subject& s, const Sources&) { return pclFusionneParagrapheSuivant(s.paragraph(0), true); }},
        {"copy of a table",
         [](const Subject& s, const Sources&) { return pclInsereCopieApres(s.paragraph(2), s.table()).restauration; }},
        {"new table", [](const Subject& s, const Sources&) { return pclInsereTableauAvant(s.paragraph(1), 2, 3).restauration; }},
        {"new paragraph", [](const Subject& s, const Sources&) { return pclInsereParagrapheApres(s.paragraph(1)).restauration; }},
        {"section break before",
         [](const Subject& s, const Sources&) { return pclSautSectionAvant(s.paragraph(2), ETypeSautSection::PagePaire); }},
        {"row copy before the first", [](const Subject& s, const Sources&) { return s.table().pclInsereLigne(0).restauration; }},
        {"column at the front", [](const Subject& s, const Sources&) { return s.table().pclInsereColonne(0); }},
        // The other edits of a paragraph's content and format.
        {"tab inside a formatted run",
         [](const Subject& s, const Sources&) {
             // Text 9 is x, which shares one bold run with y, so the place after it is inside a
             // run and not at its edge.
             return s.paragraph(2).pclGetNoeud().pclInsereTabulationApres(&s.text(9)).restauration;
         }},
        {"plain text before a run's second text",
         [](const Subject& s, const Sources&) {
             // Text 10 is y, the second text of the bold run. Bold is a property of the whole run,
             // so plain text in front of y cannot simply join it there.
             return s.paragraph(2).pclGetNoeud().pclInsereTexteAvantFormat(&s.text(10), false).restauration;
         }},
        {"run in a link",
         [](const Subject& s, const Sources&) {
             return s.paragraph(0).pclGetNoeud().pclAjouteRunTexte(s.link(0), EGenreTexte::Tabulation).restauration;
         }},
        {"link before a text",
         [](const Subject& s, const Sources&) {
             return s.paragraph(2)
                 .pclGetNoeud()
                 .pclInsereContenuAvant(&s.text(8), STDescriptionLien{false, u"mark", u"tip"})
                 .restauration;
         }},
        {"bookmark start",
         [](const Subject& s, const Sources&) {
             CXString name = u"a new bookmark";
             // Stands in for the search for a free bookmark id and answers 9 whatever the name, so
             // the inserted start does not depend on the bookmarks of the document.
             const auto free = [](std::u16string_view) { return std::optional(9); };
             return s.paragraph(2).pclGetNoeud().pclInsereDebutSignet(free, &s.text(9), name).restauration;
         }},
        {"bookmark end after the paragraph",
         [](const Subject& s, const Sources&) {
             // The end carries id 9 with no matching start: the edit before it worked on another
             // subject.
             return s.paragraph(2).pclGetNoeud().pclInsereBlocApres(STDescriptionSignet{EGenreSignet::Fin, 9}).restauration;
         }},
        {"text to a run of its own",
         [](const Subject& s, const Sources&) { return s.paragraph(2).pclGetNoeud().pclAjouteObjet(s.text(9)); }},
        {"run to a new one", [](const Subject& s, const Sources&) { return s.paragraph(2).pclGetNoeud().pclDeplaceDansNouveauRun(s.text(8)); }},
        {"split inside a run",
         [](const Subject& s, const Sources&) { return s.paragraph(2).pclGetNoeud().pclScindeAvant(&s.text(10)).restauration; }},
        {"mark properties", [](const Subject& s, const Sources&) { return s.paragraph(2).pclGetNoeud().pclAssureProprietesMarque(); }},
        {"character style",
         [](const Subject& s, const Sources&) {
             std::u16string id = u"C";
             return s.paragraph(2).pclGetNoeud().pclAppliqueStyle(&s.styles(), id, false);
         }},
        {"no style",
         [](const Subject& s, const Sources&) {
             std::u16string id;
             return s.paragraph(2).pclGetNoeud().pclAppliqueStyle(&s.styles(), id, false);
         }},
    };
    for (const auto& [name, edit] : edits) {
        // Held in optionals so that `emplace` can destroy the edited packages and open unedited
        // ones in the same place, where the lambdas refer to them.
        std::optional<Subject> subject(std::in_place);
        std::optional<Sources> sources(std::in_place);
        // Taken once for the whole sweep. It stays valid for the rebuilt subjects because they are
        // opened from the same bytes, and the properties that change from save to save are left
        // out.
        const auto before = saved(*subject, *sources);
        Ref<IRestauration> record;
        // This form takes no step of preparation, so the check that follows a run also prepares
        // the next one, by opening new packages at its end. The first run uses those opened above.
        const size_t refused = failEachAllocationInTurn([&] { record = edit(*subject, *sources); },
                                                        [&] {
                                                            // What memory ran out for must not have been made, as
                                                            // nothing could undo it; what was made is undone.
                                                            if (record) record->Restaure();
                                                            // Compared only after the undo, so the same test
                                                            // covers a run that changed nothing and one that
                                                            // made the edit and gave its record.
                                                            EXPECT_EQ(saved(*subject, *sources), before) << name;
                                                            // Let go before the packages are replaced, since a
                                                            // record restores elements of the subject it was
                                                            // made on and must not outlive them into the next
                                                            // run.
                                                            record = nullptr;
                                                            subject.emplace();
                                                            sources.emplace();
                                                        });
        // An edit that met no refusal would pass the checks without having been tried short of
        // memory.
        EXPECT_GT(refused, 0u) << name;
        // With memory to spare, the edit is made: the sweep does not pass over one that finds nothing to do.
        EXPECT_TRUE(edit(*subject, *sources)) << name;
    }
}

/// A drawing object of each kind in the first of two paragraphs, made with memory to spare.
struct Pictures : Story {
    // The first paragraph holds a and b, the second c. The loop inserts a picture of both kinds
    // after a, the first text, and notes the object made, so that the copies and moves below have
    // one to work on.
    Pictures() : Story("<p><r><t>a</t><t>b</t></r></p><p>{c}</p>") {
        for (const bool vml : {false, true}) {
            object(vml) = p(0).pclGetNoeud()
                              .pclInsereContenuApres(&nth<CElementW_t>(), STImageAConstruire{vml})
                              .element->pclEnObjetDessin();
        }
    }
    CElementW_p& p(size_t n) const { return *body().ListeEnfantsParType<CElementW_p>().at(n); }
    // Returns the pointer by reference, as the constructor assigns through it: `object(true)` is
    // `shape`, `object(false)` is `drawing`. The pointers own nothing and point into this package,
    // so they are good only while this Pictures lives.
    IObjetDessin*& object(bool vml) { return vml ? shape : drawing; }

    /// Its parts as a save writes them, but for the properties that each save changes.
    std::map<std::string, std::string> saved() {
        // Relationship lists are not filtered here, unlike in the function for the text edits: an
        // undo that left an empty list behind would show up as a difference.
        std::map<std::string, std::string> parts = Saved(package()).entries;
        std::erase_if(parts, [](const auto& part) { return part.first.starts_with("docProps/"); });
        return parts;
    }

    IObjetDessin* drawing = nullptr;
    IObjetDessin* shape = nullptr;
};

// The same rule as for the other edits, tried for both kinds of drawing object. Insertions and
// moves into the second paragraph change two places or more, and the move to a run of its own
// stays within the first.
TEST(ModelEdits, OfDrawingObjectsAreMadeWithTheRecordOfTheirUndoOrNotAtAll) {
    using Edit = std::function<Ref<IRestauration>(Pictures&, bool vml)>;
    const std::pair<const char*, Edit> edits[] = {
        {"new picture",
         [](Pictures& s, bool vml) {
             return s.p(1).pclGetNoeud().pclInsereContenuAvant(nullptr, STImageAConstruire{vml}).restauration;
         }},
        {"copy",
         [](Pictures& s, bool vml) {
             // The copy is described by a reference to the object in the first paragraph, which
             // has to be there unchanged after the undo, as the comparison covers the whole
             // package.
             return s.p(1).pclGetNoeud().pclInsereContenuApres(nullptr, STImageExistante{*s.object(vml)}).restauration;
         }},
        {"move",
         [](Pictures& s, bool vml) { return s.p(1).pclGetNoeud().pclDeplaceObjetAvant(nullptr, *s.object(vml)); }},
        {"move to a run of its own",
         [](Pictures& s, bool vml) { return s.p(0).pclGetNoeud().pclAjouteObjet(*s.object(vml)); }},
    };
    for (const auto& [name, edit] : edits) {
        for (const bool vml : {false, true}) {
            // Left empty here, as the preparation of a run fills it before the edit is called.
            std::optional<Pictures> subject;
            std::map<std::string, std::string> before;
            Ref<IRestauration> record;
            const size_t refused = failEachAllocationInTurn(
                [&] {
                    // The package is built and saved anew for every run, before the edit is tried,
                    // so `before` describes exactly the package that the edit receives.
                    subject.emplace();
                    before = subject->saved();
                },
                [&] { record = edit(*subject, vml); },
                [&](size_t) {
                    if (record) record->Restaure();
                    // The record is dropped before the save, so whatever it still held on to
                    // cannot be needed for the package to compare equal.
                    record = nullptr;
                    EXPECT_EQ(subject->saved(), before) << name << ", vml: " << vml;
                });
            EXPECT_GT(refused, 0u) << name;
            // The sweep's last subject has been through an edit and perhaps its undo; a new one
            // shows that the edit yields a record on an untouched package when memory is not
            // refused.
            subject.emplace();
            EXPECT_TRUE(edit(*subject, vml)) << name << ", vml: " << vml;
        }
    }
}

}  // namespace
}  // namespace zo::test
