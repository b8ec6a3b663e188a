// tests/system/sweep_test.cpp: every type, property and overload of the descriptor, run on objects bound to models.
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>
#include <regex>
#include <set>

#include "abi/painting/image_object.h"
#include "abi/planning/events.h"
#include "abi/planning/gantt.h"
#include "abi/planning/resources.h"
#include "graphics/images/image_holder.h"
#include "host/controls/diagram_control.h"
#include "host/controls/document_control.h"
#include "host/controls/planning_control.h"
#include "host/vm/call.h"
#include "host/vm/client/diagram_ids.h"
#include "host/vm/client/event_ids.h"
#include "host/vm/control.h"
#include "host/vm/types.h"
#include "planning/events/appointment_record.h"
#include "runtime/streams/memory_stream.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/support/system_zone.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"
#include "tests/system/scheduler.h"

namespace zo::host {
namespace {

using namespace mot;
using enum ETypeModele;

const STDescripteurType* recordOf(const Value& value) {
    const Type* type = value.ok() && value.object() ? Type::of(*value.object()) : nullptr;
    return type ? type->definition().record : nullptr;
}

std::string nameOf(const STDescripteurType& type) {
    const std::string_view descriptor = type.descripteur;
    return std::string(descriptor.substr(descriptor.rfind(':') + 1));
}

/// What a scalar, a picture or a list of texts reads as, to tell whether a change shows; nothing for objects and
/// collections.
std::optional<std::string> shown(const Value& value) {
    if (!value.ok()) return "error " + std::to_string(value.errorCode());
    if (const auto* texts = std::get_if<CTableauCXString>(&value.content())) {
        std::string joined = "texts";
        for (const CXString& text : *texts) joined += " '" + sVersUTF8(text.Vue()) + "'";
        return joined;
    }
    const auto* scalar = std::get_if<CValeurVM>(&value.content());
    if (!scalar || scalar->Type() == ETypeVM::Objet) return std::nullopt;
    if (scalar->Type() == ETypeVM::Buffer) return "bytes " + std::to_string(value.bytes().size());
    if (scalar->Type() == ETypeVM::Image) {
        // Its bytes as the host takes them, which a picture that a source gives makes only then. Those of a document
        // show as its text, since each save dates them anew.
        const CImage* image = scalar->pObjet<CImage>();
        const std::string named = "picture '" + (image ? sVersUTF8(image->sGetNom()) : std::string()) + "' ";
        const CXBuffer bytes = scalar->EnBuffer();
        const std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(2, bytes.size()));
        if (start == "PK") {
            const Value opened = library().call(ids::function::kOpen, {Value::buffer(bytes.Vue())});
            if (opened.ok()) return named + "of a document of '" + textOf(opened) + "'";
        }
        return named + "of " + std::to_string(bytes.size()) + " bytes";
    }
    return value.utf8();
}

/// Gives every run, paragraph, row, cell and table of a body properties of their own, which no member reads. A write
/// that had to make them would have its undo take them away whole, which hides a change whose undo is missing.
std::string withOwnProperties(std::string xml) {
    const auto replace = [&](const char* pattern, const char* by) {
        xml = std::regex_replace(xml, std::regex(pattern), by);
    };
    replace("<w:r>", "<w:r><w:rPr><w:noProof/></w:rPr>");
    replace("</w:pPr>", "<w:rPr><w:noProof/></w:rPr></w:pPr>");
    replace("<w:p>(?!<w:pPr>)", "<w:p><w:pPr><w:rPr><w:noProof/></w:rPr></w:pPr>");
    replace("<w:tbl>", "<w:tbl><w:tblPr><w:tblLook/></w:tblPr>");
    replace("<w:tr>", "<w:tr><w:trPr><w:cantSplit/></w:trPr>");
    replace("<w:tc>", "<w:tc><w:tcPr><w:hideMark/></w:tcPr>");
    return xml;
}

/// A paragraph style with properties of its own, so that the formats of a style begin as those of the body do.
constexpr const char* kStyleWithOwnProperties =
    R"(<w:style w:type="paragraph" w:styleId="Own"><w:name w:val="Own"/><w:pPr><w:snapToGrid/></w:pPr>)"
    R"(<w:rPr><w:noProof/></w:rPr></w:style>)";

/// The objects that models hand out, a few of each type, and one made by its constructor where none is handed out.
class World {
public:
    /// A saved world's document has a file of its own, in a folder of the world's; a reopened one opens the file
    /// that another world saved, whose document holds the lists, styles and settings that a new world adds. A world
    /// may likewise load its diagram from the bytes that another saved, which hold its shapes.
    explicit World(bool saved = false, const std::filesystem::path* reopened = nullptr,
                   std::span<const uint8_t> diagram = {}) {
        // A paragraph with borders, so that their spacing shows.
        const std::string borders =
            "<pBdr><top val='single'/><left val='single'/><bottom val='single'/>"
            "<right val='single'/></pBdr>";
        const std::string text = "<p><pPr>" + borders + "<tabs><tab val='left' pos='99'/></tabs></pPr>{a}" +
                                 test::marked(1, "mark", "<hyperlink anchor='x'>{b}</hyperlink>") +
                                 test::complexField("TOC", "{c}") + "</p>";
        // A field that is not a table of contents, in a cell that a fragment covers: the document's title, which is
        // given once the field has taken it, so that an update has something to change.
        const std::string table = "<tbl><tblGrid><gridCol w='900'/></tblGrid><tr><tc><p>{d}" +
                                  test::complexField("TITLE", "{x}") + "</p></tc></tr></tbl>";
        // A text box with a shape of its own, as the members of its shape need.
        const std::string box = R"(<wps:wsp><wps:spPr><a:prstGeom prst="rect"/></wps:spPr><wps:txbx><w:txbxContent>)" +
                                test::fromShort("<p>{e}</p>") + "</w:txbxContent></wps:txbx></wps:wsp>";
        const std::string drawings = "<w:p>" + test::drawingRun(box) + test::pictureRun("none") + "</w:p>";
        const std::string section = "<sectPr><cols num='2' equalWidth='0'><col w='900'/><col w='900'/></cols></sectPr>";
        if (reopened)
            document = OpenedDocument::file(*reopened);
        else
            document = OpenedDocument(
                test::Docx(withOwnProperties(test::fromShort(text + table) + drawings + test::fromShort(section)))
                    .with(ETypeElement::PartieStyles, kStyleWithOwnProperties));
        if (saved) library().call(ids::function::kSave, {*document, file().string()}).check();
        // After the load, whose refresh gave the title field its result.
        if (!reopened) document->get(ids::document::kProperties).set(ids::properties::kTitle, "title").check();
        writer.control = Cree<DocumentControl>(documentModelOf(*document));
        selection->holder = document->model<IPorteurDocument>();
        selection->length = 1;
        // Two lists and two styles of each kind, to move between.
        for (int i = 0; i < (reopened ? 0 : 2); ++i) {
            const Value list = library().create(DocNumerotation);
            for (int32_t level : {0, 1})
                list.get(ids::numbering::kLevels).at(level).set(ids::numbering_level::kStart, 1).check();
            document->get(ids::document::kLists).add(list).check();
        }
        for (const auto& [name, kind] : {std::pair{"Mine", 0}, {"Other", 0}, {"Strong", 1}, {"Quote", 1}}) {
            if (reopened) break;
            const Value style = library().create(DocStyle);
            style.set(ids::style::kId, name).check();
            style.set(ids::style::kName, name).check();
            style.set(ids::style::kType, kind).check();
            document->get(ids::document::kStyles).add(style).check();
        }
        // Each piece of the text is kept, so that each kind of element is among those walked.
        std::vector<Found> pieces;
        for (const Value& paragraph : document->get(ids::document::kParagraphs).items()) {
            for (const Value& piece : paragraph.get(ids::paragraph::kElements).items())
                pieces.push_back({piece, "piece " + std::to_string(pieces.size())});
        }
        // The text box and the picture float, and are large enough to overlap, so that each has a neighbour to be
        // stacked against; the table's paragraph is in a list.
        for (const Found& piece : pieces) {
            if (const Value drawing = piece.object.get(ids::element::kImage); drawing.ok()) {
                drawings_.push_back(drawing);
                if (reopened) continue;
                drawing.set(ids::image::kWrapping, 1).check();
                drawing.set(ids::image::kWidth, 20.0).check();
                drawing.set(kDrawingHeight, 20.0).check();
            }
            if (const Value cell = piece.object.get(ids::element::kCell); cell.ok() && !reopened) {
                piece.object.get(ids::element::kParagraph)
                    .get(ids::paragraph::kNumbering)
                    .set(ids::paragraph_numbering::kList, 1)
                    .check();
            }
        }
        gather(pieces, true);
        gather(formatsOfARangeAndAStyle(), true);
        // The table of contents follows the first two characters: a fragment that begins in it. The first character
        // is a text of the sweep's, for a fragment to hold.
        gather({{*document, "document"},
                {document->get(ids::document::kSection).get(kTextColumns), "columns"},
                {fragmentOf(*document, 3, 1), "fragment 3, 1"},
                {fragmentOf(*document, 4, 1), "fragment 4, 1"},
                {fragmentOf(*document, 1, 1), "fragment 1, 1"}},
               true);

        if (!diagram.empty()) editor.editor().vChargeDepuisOctets(diagram, u"");
        const Value chart = editor.editor().piGetDiagramme().get();
        for (const ETypeModele type : {DiagRectangle, DiagOvale, DiagPolygone, DiagChemin, DiagImage, DiagLien}) {
            if (!diagram.empty()) break;
            const Value shape = library().create(type);
            shape.set(ids::shape::kWidth, 30.0).check();
            shape.set(ids::shape::kHeight, 20.0).check();
            const Value added = chart.get(ids::diagram::kElements).add(shape);
            EXPECT_TRUE(added.ok()) << static_cast<int>(type);
        }
        // An anchor point of a shape's own, which the walk does not reach: those of the link ends, made as the walk
        // reads them, belong to no element, and so take no distance from its corner.
        const Value anchors =
            chart.get(ids::diagram::kElements).at(0).get(ids::shape::kAnchors).get(ids::anchor::kItems);
        const Value anchor = diagram.empty() ? library().create(DiagPointDAttache) : anchors.at(0);
        if (diagram.empty()) anchors.add(anchor).check();
        gather({{chart, "diagram"},
                {editor.editor().piGetSelection().get(), "selection"},
                {anchor, "diagram.780[0].763.853[0]"}});

        for (size_t i = 0; i < library().types().size(); ++i)
            made_.emplace(library().types()[i], library().create(static_cast<ETypeModele>(i)));
        // A new task that a Gantt chart can take, and a link between the two tasks that the chart holds.
        const Value& newTask = made_.at(library().types()[static_cast<size_t>(TacheGantt)]);
        newTask.set(ids::task::kUid, "added").check();
        newTask.set(ids::task::kStart, kStart).check();
        newTask.set(ids::task::kDays, 1).check();
        const Value& link = made_.at(library().types()[static_cast<size_t>(LienGantt)]);
        link.set(ids::task_link::kPredecessor, "sweep").check();
        link.set(ids::task_link::kSuccessor, "zone").check();
        std::vector<Found> made;
        for (const auto& [type, object] : made_) made.push_back({object, "new " + nameOf(*type)});
        gather(made);

        // Each planning control holds something to find, change and remove: an event, which shares its record with
        // the object kept of it, and a resource named as the sweep's plainest text; the Gantt chart holds two tasks,
        // named as the sweep's two plain texts, on the resource's row.
        for (PlanningControl* control : std::initializer_list<PlanningControl*>{&scheduler, &planning, &timeline}) {
            const Value event = library().create(control == &timeline ? EvenementTimeline : RendezVous);
            control->model().nAjouteRendezVousObjet(*event.model<IEvenement>(), {}, kAjoutPartage, nullptr);
            heldEvents.push_back(event);
        }
        for (ResourceControl* control : std::initializer_list<ResourceControl*>{&planning, &timeline, &gantt})
            control->resources().nAjouteRessourceTexte(u"sweep", kALaFin);
        for (const char* uid : {"sweep", "zone"}) {
            const Value task = library().create(TacheGantt);
            task.set(ids::task::kUid, uid).check();
            task.set(ids::task::kStart, kStart).check();
            task.set(ids::task::kDays, 1).check();
            CXError error;
            EXPECT_GE(gantt.gantt().nAjouteTacheObjet(*task.model<IEvenement>(), 0, &error), 0)
                << static_cast<int>(error.eGetCode());
        }
        holdPlanning();
    }

    /// An object and the way to it: members and positions from where the walk began.
    struct Found {
        Value object;
        std::string path;
    };

    /// Bound objects first.
    std::vector<Found> of(const STDescripteurType* type) const {
        std::vector<Found> objects = bound_.contains(type) ? bound_.at(type) : std::vector<Found>{};
        const Value& made = made_.at(type);
        if (objects.empty() && made.ok() && made.object()) objects.push_back({made, "new " + nameOf(*type)});
        return objects;
    }
    Value any(const STDescripteurType* type) const {
        const std::vector<Found> objects = of(type);
        return objects.empty() ? Value() : objects.front().object;
    }
    /// Where a saved world's document is.
    std::filesystem::path file() const { return folder_ / "sweep.docx"; }
    /// The diagram as its editor saves it.
    CXBuffer diagramBytes() const {
        return Value(editor.editor().piGetDiagramme().get()).get(kDiagramBytes).scalar().EnBuffer();
    }
    /// What undo and redo give back besides the member's own reading: the document's text, the stacking order of its
    /// drawings and the diagram's bytes.
    std::string content() const {
        std::string content = textOf(*document) + " stacked";
        for (const Value& drawing : drawings_) content += " " + shown(drawing.get(kDrawingOrder)).value_or("?");
        const CXBuffer chart = diagramBytes();
        return content + " diagram " + std::string(chart.Vue().begin(), chart.Vue().end());
    }
    const STDescripteurType* typeNamed(std::string_view descriptor) const {
        for (const STDescripteurType* type : library().types()) {
            if (type->descripteur == descriptor) return type;
        }
        return nullptr;
    }

private:
    const test::TemporaryFolder folder_;

public:
    std::optional<OpenedDocument> document;
    DiagramControl editor{*library().proxy()};
    PlanningControl scheduler{*library().proxy()};
    ResourceControl planning{*library().proxy()};
    TimelineControl timeline{*library().proxy()};
    GanttControl gantt{*library().proxy()};
    // What the planning controls hold, for the functions that find or remove it.
    /// The event of each control but the Gantt chart, as an object that shares its record.
    Value::List heldEvents;
    /// A link that the Gantt chart holds, from its third task to its first, as an object that shares its record.
    Value heldLink;
    /// The word-processing control, which shows the document.
    ControlArgument writer{u"Writer"};
    /// The first character of the document, as the host designates it.
    const Ref<TextSelection> selection = Cree<TextSelection>();

    Value::List controls() {
        return {Value(scheduler.argument()), Value(planning.argument()), Value(timeline.argument()),
                Value(gantt.argument()),     Value(editor.argument()),   Value(writer)};
    }
    /// The first bound object of each type, the document first, and a picture of the host's that holds one.
    Value::List objects() const {
        const Value picture = Library::createForeign(kDescripteurImage);
        picture.model<IImageVM>()->vSetImage(
            piGetImagePeripherique(*piCreePeripheriqueDessin({96, 48}, EGenrePeripherique::Image)));
        Value::List objects{*document, picture};
        for (const auto& [type, found] : bound_) {
            if (!found.empty() && found.front().object.object() != document->object())
                objects.push_back(found.front().object);
        }
        // The link that the Gantt chart holds, besides the new one that it can take.
        objects.push_back(heldLink);
        return objects;
    }
    struct Variable final : CObjetRefCompte<IVariableVM> {
        uint32_t vnGetGenre() const override { return kGenreDocument; }
        Position vGetPosition(int32_t, int32_t) override { return {}; }
        void vSetPosition(const Position&, int32_t, int32_t) override { ++placed; }
        /// How many times the library has placed the host's variable.
        int placed = 0;
        bool vbChargeDocument(const CValeurVM&, const char16_t*, uint32_t, CXError&) override { return true; }
    };
    const Ref<Variable> variable = Cree<Variable>();
    struct Action : CObjetRefCompte<> {};
    const Ref<Action> action = Cree<Action>();

    // What the document's drawings and the diagram's editor show, and what an overload needs begun before it.

    /// Some overloads close what an earlier call opened; without it they change nothing, as they should. This opens
    /// it: a group of undoable steps in the document, a modification of the diagram in which an element has changed,
    /// and a selection of every element of the diagram for those that take elements out of it.
    void readyDocumentAndDiagramFor(uint32_t function) {
        const Value chart = editor.editor().piGetDiagramme().get();
        switch (function) {
            case ids::function::kEndGroup: library().call(ids::function::kBeginGroup, {*document}).check(); return;
            case ids::diagram_function::kEndChange:
                // The change can be undone before the close already: what the close records shows nothing new.
                editor.editor().vDebutModification();
                chart.get(ids::diagram::kElements).at(0).set(ids::shape::kWidth, 40.0).check();
                return;
            case ids::diagram_function::kDeselect: editor.editor().vSelectionneTout(); return;
            default: return;
        }
    }

    /// The stacking order of the document's drawings; the diagram's selection, by position, its scroll origin and the
    /// state of its steps to undo, as the control's buttons would show them.
    std::string drawingsAndSelection() const {
        std::string state = " stacked";
        for (const Value& drawing : drawings_) state += " " + shown(drawing.get(kDrawingOrder)).value_or("?");
        IEditeurDiagramme& chart = editor.editor();
        CFluxMemoire selection;
        chart.vbEcritAvecSelection(selection, true);
        const CPointF origin = chart.vGetOrigineDefilement();
        state += " selection " + std::string(selection.GetOctets().begin(), selection.GetOctets().end()) +
                 " scrolled " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " undo " +
                 std::to_string(chart.vbPeutAnnuler()) + std::to_string(chart.vbPeutRefaire()) +
                 std::to_string(chart.vbEstModifie());
        return state;
    }

    /// What the host can read of the models behind the controls and of the document: the document's text and steps
    /// to undo (its bytes are dated by each save), the diagram's bytes, each planning model's settings, shown period
    /// and events, and what `planningState` and `drawingsAndSelection` read of the planning controls, of the
    /// document's drawings and of the diagram's editor.
    std::string state() {
        std::string state = textOf(*document) + " steps " + std::to_string(document->steps());
        state += drawingsAndSelection();
        const CXBuffer chart = Value(editor.editor().piGetDiagramme().get()).get(kDiagramBytes).scalar().EnBuffer();
        state += " diagram " + std::string(chart.Vue().begin(), chart.Vue().end());
        for (const PlanningControl* control :
             std::initializer_list<const PlanningControl*>{&scheduler, &planning, &timeline, &gantt}) {
            CXBuffer settings;
            control->model().bSauveParametres(settings);
            STDateHeurePlanning start, end;
            control->model().GetPeriodeAffichee(start, end);
            state += " settings " + std::string(settings.Vue().begin(), settings.Vue().end()) + " shows " +
                     sVersUTF8(start.VersTexte()) + " " + sVersUTF8(end.VersTexte());
            for (int32_t i = 0; i < control->model().nGetNbRendezVous(); ++i) {
                const CEnregistrementRendezVous& event = *control->model().pclGetRendezVous(i);
                state += " event " + sVersUTF8(event.titre.Vue()) + " " + sVersUTF8(event.uid.Texte().Vue()) + " " +
                         sVersUTF8(event.debut.VersTexte()) + " " + sVersUTF8(event.fin.VersTexte()) + " " +
                         sVersUTF8(event.ressource.Vue());
            }
        }
        for (const ResourceControl* control :
             std::initializer_list<const ResourceControl*>{&planning, &timeline, &gantt}) {
            CXBuffer settings;
            control->resources().bSauveParametresRessources(settings);
            state += " resources " + std::string(settings.Vue().begin(), settings.Vue().end());
        }
        CXBuffer settings;
        gantt.gantt().bSauveParametresGantt(settings);
        state += " gantt " + std::string(settings.Vue().begin(), settings.Vue().end()) + " links " +
                 std::to_string(library().call(kGanttLinks, {gantt.argument()}).items().size());
        // The working calendar, by the hour through the sweep's first week.
        for (const PlanningControl* control :
             std::initializer_list<const PlanningControl*>{&scheduler, &planning, &timeline, &gantt}) {
            state += " works ";
            for (int hour = 0; hour < 7 * 24; ++hour) {
                STDateHeurePlanning moment;
                const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
                const std::string text = "202601" + twoDigits(5 + hour / 24) + twoDigits(hour % 24) + "30000000";
                control->model().bValeurVersDateHeure(CValeurVM::Chaine(sDepuisUTF8(text)), moment, nullptr);
                state += control->model().bEstHeureTravail(moment, 0) ? '1' : '0';
                if (hour % 24 == 12) state += control->model().bEstJourTravaille(moment) ? 'D' : 'd';
            }
        }
        return state + planningState() + " variable placed " + std::to_string(variable->placed);
    }

private:
    static constexpr uint32_t kTextColumns = 550, kDiagramBytes = 777, kGanttLinks = 40;
    static constexpr const char* kStart = "20260105093000000";
    static constexpr size_t kEnough = 8;

    // The planning controls: what they hold, and what the host reads of them besides their models' settings and events.

    /// Each control but the Gantt chart has its event selected, and the Gantt chart its first task; the chart also
    /// holds a third task, named as the sweep's last text, and a link from it to the first one.
    void holdPlanning() {
        for (PlanningControl* control :
             std::initializer_list<PlanningControl*>{&scheduler, &planning, &timeline, &gantt})
            control->select(0);
        const Value task = library().create(TacheGantt);
        task.set(ids::task::kUid, "a").check();
        task.set(ids::task::kStart, kStart).check();
        task.set(ids::task::kDays, 1).check();
        CXError error;
        EXPECT_GE(gantt.gantt().nAjouteTacheObjet(*task.model<IEvenement>(), 0, &error), 0)
            << static_cast<int>(error.eGetCode());
        EXPECT_TRUE(gantt.gantt().bAjouteLienFinDebut(u"a", u"sweep", &error)) << static_cast<int>(error.eGetCode());
        heldLink = Value(gantt.gantt().pclGetLien(u"a", u"sweep").get());
    }

    /// The colour of a cell in the sweep's first week, in the plain row and in the resource's; the setting of a day
    /// that each control keeps; the Gantt chart's working weekdays and the absences of its first resource, by the
    /// hour through that week.
    std::string planningState() const {
        static const std::vector<STDateHeurePlanning> week = [] {
            std::vector<STDateHeurePlanning> moments;
            for (int hour = 0; hour < 7 * 24; ++hour)
                moments.push_back(STDateHeure::De(2026, 1, 5 + hour / 24, hour % 24, 30));
            return moments;
        }();
        std::string state;
        for (const PlanningControl* control :
             std::initializer_list<const PlanningControl*>{&scheduler, &planning, &timeline, &gantt}) {
            state += " colours";
            for (const std::u16string_view category : {u"", u"sweep"}) {
                const Ref<IRecherchePeriodes> finder = control->model().pclRecherchePeriodes();
                if (!finder) {
                    state += " none";
                    continue;
                }
                finder->SelectionneCategorie(category);
                state += " " + std::to_string(finder->nValeur(u"20260105093000000"));
            }
            state += " day setting " + std::to_string(control->daySetting());
        }
        state += " weekdays ";
        for (int32_t day = 0; day < 7; ++day) state += gantt.gantt().bGetJourOuvre(day) ? '1' : '0';
        state += " absent ";
        for (const STDateHeurePlanning& moment : week) state += gantt.gantt().bRessourceAbsente(0, moment) ? '1' : '0';
        return state;
    }

    /// The formats of a range and of the style with properties of its own, which the walk would reach only once it
    /// has kept enough formats of runs and paragraphs. The range holds the link's text, whose run has no other format
    /// among those kept, so that what the others write does not show in it.
    std::vector<Found> formatsOfARangeAndAStyle() const {
        const Value range = fragmentOf(*document, 2, 1);
        std::vector<Found> formats{{range.get(ids::fragment::kFormat), "fragment 2, 1.473"},
                                   {range.get(ids::fragment::kLayout), "fragment 2, 1.479"}};
        const Value::List styles = document->get(ids::document::kStyles).items();
        for (size_t i = 0; i < styles.size(); ++i) {
            if (styles[i].get(ids::style::kId).utf8() != "Own") continue;
            const std::string path = "document.447[" + std::to_string(i) + "].";
            formats.push_back({styles[i].get(ids::style::kFormat), path + std::to_string(ids::style::kFormat)});
            formats.push_back({styles[i].get(ids::style::kLayout), path + std::to_string(ids::style::kLayout)});
        }
        return formats;
    }

    /// Breadth first, so that the objects nearest to the models come first: a type keeps the first few objects it
    /// meets (and every seed when `allSeeds`), and only those kept are walked further.
    void gather(const std::vector<Found>& seeds, bool allSeeds = false) {
        std::deque<Found> waiting(seeds.begin(), seeds.end());
        for (size_t seen = 0; !waiting.empty(); ++seen) {
            const Found next = std::move(waiting.front());
            waiting.pop_front();
            const STDescripteurType* type = recordOf(next.object);
            if (!type) continue;
            std::vector<Found>& kept = bound_[type];
            if (kept.size() >= kEnough && !(allSeeds && seen < seeds.size())) continue;
            kept.push_back(next);
            const Value& value = next.object;
            for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
                const auto id = static_cast<uint32_t>(property.id);
                if (property.lecture || property.lectureObjet)
                    waiting.push_back({value.get(id), next.path + "." + std::to_string(id)});
            }
            for (const STEnumerateurType& enumerator : std::span(type->enumerateurs, type->nbEnumerateurs)) {
                const auto id = static_cast<uint32_t>(enumerator.id);
                const Value collection = value.get(id);
                const auto* base = std::get_if<Ref<ICollectionBaseVM>>(&collection.content());
                if (!collection.ok() || !base || !*base) continue;
                const std::string path = next.path + "." + std::to_string(id);
                if ((*base)->veGetGenre() == EGenreCollection::Acces) {
                    waiting.push_back({collection.subscript(0, {0, 0}), path + "[0, 0]"});
                    continue;
                }
                try {
                    const Value::List items = collection.items();
                    for (size_t i = 0; i < items.size(); ++i)
                        waiting.push_back({items[i], path + "[" + std::to_string(i) + "]"});
                } catch (const Error& error) {
                    ADD_FAILURE() << next.path << " (" << nameOf(*type) << ")." << id
                                  << " cannot be walked: " << error.what();
                }
            }
        }
    }

    std::map<const STDescripteurType*, std::vector<Found>> bound_;
    std::map<const STDescripteurType*, Value> made_;
    /// The picture and the text box, as docElémentImage.
    std::vector<Value> drawings_;
    static constexpr uint32_t kDrawingHeight = 555, kDrawingOrder = 558;
};

/// Whether a word names one of the kinds of text.
bool isText(MotType word) {
    static constexpr std::array kTexts{kTexte8,       kChaine,        kTexte,       kChaineSysteme,
                                       kTexteSysteme, kChaineUnicode, kTexteUnicode};
    return std::ranges::find(kTexts, Code(word)) != kTexts.end();
}

/// Two values of the kind that a word names, that most members of the kind take and show as they stand; none for the
/// kinds that the sweep cannot compare.
Value::List plainValues(MotType word) {
    if (isText(word)) return {"sweep", "zone"};
    switch (Code(word)) {
        case kBooleen: return {true, false};
        case kEntier:
        case kEntierQualifie: return {1, 2};
        case kReel: return {12.5, 7.25};
        case kDateHeure: return {"20260105093000000", "20250203040506000"};
        case kValeur:
        case kVariant:
        case kValeurGardee: return {1, "sweep"};
        case kListeTextes: return {Value(CTableauCXString{u"a", u"b"}), Value(CTableauCXString{u"c"})};
        default: return {};
    }
}

/// Values of the kind that a word names, the first of them the plainest.
Value::List valuesFor(World& world, MotType word) {
    switch (Code(word)) {
        case kBooleen: return {true, false};
        case kEntier:
        case kEntierQualifie: return {1, 0, 2, -1, 1000};
        case kEntier64: return {int64_t{1}, int64_t{0}};
        case kReel: return {12.5, 0.0, -1.0};
        case kDateHeure: return {"20260105093000000"};
        case kBuffer: return {Value::buffer(test::pngBytes().Vue())};
        case kTexteOuBuffer: return {"sweep", Value::buffer(test::pngBytes().Vue())};
        case kImage: {
            const auto image = Cree<CImage>();
            image->SetOctets(test::pngBytes());
            return {CValeurVM::Objet(image.get(), ETypeVM::Image)};
        }
        case kValeur:
        case kVariant:
        case kValeurGardee: return {1, "sweep"};
        case kListeTextes: {
            CTableauCXString texts;
            texts.bAjoute(u"a");
            texts.bAjoute(u"b");
            return {Value(texts)};
        }
        case kPolice: return {STDescPolice{}};
        case kObjetValeur: return {Value(static_cast<IElementVM*>(world.selection.get()))};
        case kObjet: {
            const char* used = library().usedDescriptor(word);
            const STDescripteurType* type = used ? world.typeNamed(used) : nullptr;
            if (used && !type) return {Library::createForeign(sDepuisUTF8(used).c_str())};
            return {type ? world.any(type) : Value(), Value()};
        }
        case kInterface: return {*world.document};
        case kTableau: {
            const char* used = library().usedDescriptor(word);
            const STDescripteurType* type = used ? world.typeNamed(used) : nullptr;
            return {Value::array(type ? Value::List{world.any(type)} : Value::List{})};
        }
        case kProcedure: return {CValeurVM::Objet(world.action.get(), ETypeVM::Procedure)};
        case kControle: return world.controls();
        case kVariable: return {Value(*world.variable)};
        default: return {"sweep", ""};
    }
}

TEST(Sweep, ConstructsEveryTypeAndOnlyFourAnswerNull) {
    std::map<std::string, uint32_t> refused;
    for (size_t i = 0; i < library().types().size(); ++i) {
        const Value made = library().create(static_cast<ETypeModele>(i));
        if (!made.ok() || !made.object()) refused.emplace(nameOf(*library().types()[i]), made.errorCode());
    }
    const auto kNull = static_cast<uint32_t>(Fault::Refused);
    EXPECT_EQ(refused, (std::map<std::string, uint32_t>{{"CollectionDiagPointDAttache", kNull},
                                                        {"CollectionDiagPointDePassage", kNull},
                                                        {"diagExtrémité", 700116},
                                                        {"tcdEntêtePosition", kNull}}));
}

/// The library's own codes, or the system's for a file; a code of the host's client would mean that a record does not
/// suit its member.
bool isModuleCode(uint32_t code) {
    return (code >= 700001 && code <= 700119) || code < static_cast<uint32_t>(Fault::LoadFailed);
}

/// Lengths are kept in twips, or in thousandths of a millimetre: a twentieth of a point is near enough.
bool sameReading(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a == b) return true;
    if (!a || !b || a->empty() || b->empty()) return false;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a->c_str(), &endA), y = std::strtod(b->c_str(), &endB);
    return !*endA && !*endB && std::abs(x - y) < 0.018;
}

Value picture() {
    const auto image = Cree<CImage>();
    image->SetOctets(test::pngBytes());
    return CValeurVM::Objet(image.get(), ETypeVM::Image);
}

/// The value of a new document of that text.
Value documentOf(const char* text) {
    const Value document = library().create(ETypeModele::Document);
    library().call(ids::function::kAppend, {document, text}).check();
    return document.get(ids::document::kValue);
}

/// A member whose writes do not show as the plain values of its kind, and what it does instead.
struct Documented {
    std::string_view member;
    /// What it takes, in place of the plain values.
    Value::List writes{};
    /// What each of them reads as; empty: as written.
    Value::List reads{};
    /// No object of the sweep shows a write.
    bool unseen = false;
    /// Writing back what it reads does not give the same reading.
    bool noWriteBack = false;
    /// What it reads hangs on whether the document has a file: swept on a document of none too.
    bool unsavedToo = false;
    /// Some objects refuse every write with `refusal`, and leave their reading, the model and its history as they were.
    bool refusedBySome = false;
    uint32_t refusal = 700001;
    std::string_view why;
};

const std::vector<Documented>& documented() {
    static const std::vector<Documented> table{
        // Events, repetitions, resources, Gantt tasks
        {.member = "RendezVous.319", .unseen = true, .why = "always the empty text; a write is ignored"},
        {.member = "Répétition.326", .writes = {"20260105", "20250203"}, .why = "an until date as YYYYMMDD"},
        {.member = "Répétition.328", .writes = {"1", "2-4"}, .why = "hours of a pattern"},
        {.member = "Répétition.329", .writes = {"1", "2-4"}, .why = "days of the week of a pattern"},
        {.member = "Répétition.330", .writes = {"1", "2-4"}, .why = "days of the month of a pattern"},
        {.member = "Répétition.332", .writes = {"1", "2-4"}, .why = "minutes of a pattern"},
        {.member = "Répétition.333", .writes = {"1", "2-4"}, .why = "months of a pattern"},
        {.member = "Ressource.346",
         .writes = {12.5, 7.25},
         .reads = {12.0, 7.0},
         .why = "a font size is truncated to a whole number"},
        {.member = "EvénementTimeline.352",
         .writes = {1, "20260105093000000"},
         .why = "a number kept as given, or a date"},
        {.member = "EvénementTimeline.353",
         .writes = {1, "20260105093000000"},
         .why = "a number kept as given, or a date"},
        {.member = "TâcheGantt.385", .writes = {12.5, 36.0}, .why = "a duration in hours"},
        {.member = "TâcheGantt.389", .writes = {2.5, 3.0}, .why = "a duration in days"},
        // Maps and toasts: values assigned through the page gate name things of the host's page.
        {.member = "Marqueur.405", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "Marqueur.412", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "Marqueur.413", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "CartePolygone.702", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "CartePolyligne.716", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "CarteCercle.730", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "CarteImage.740", .unseen = true, .why = "assigned through the host's page gate"},
        {.member = "Toast.682", .writes = {1, 100}, .why = "a mode of 0 or 1, or a duration of 100 or more"},
        // Document
        {.member = "Document.435",
         .writes = {"sweep", "zone"},
         .reads = {documentOf("sweep"), documentOf("zone")},
         .unsavedToo = true,
         .why = "a text that names no file is the content; a read gives the document as a picture, named after its "
                "file"},
        // docParagraphe, docFragment, docElément
        {.member = "docParagraphe.459",
         .writes = {"Mine", "Other"},
         .refusedBySome = true,
         .refusal = 700073,
         .why = "a paragraph style that the document has; a table has none to take"},
        {.member = "docParagraphe.455",
         .refusedBySome = true,
         .refusal = 700073,
         .why = "no section can end before the body's first paragraph, nor beside a paragraph outside the body"},
        {.member = "docParagraphe.456",
         .refusedBySome = true,
         .refusal = 700073,
         .why = "no section can end beside a paragraph outside the body"},
        {.member = "docFragment.477", .writes = {"Strong", "Quote"}, .why = "a character style that the document has"},
        {.member = "docElémentTexte.513",
         .writes = {"Strong", "Quote"},
         .why = "a character style that the document has"},
        {.member = "docFragment.478",
         .writes = {"fr-FR", "de-DE"},
         .why = "a language tag that the host's Unicode service accepts"},
        {.member = "docStyle.580",
         .refusedBySome = true,
         .refusal = 700079,
         .why = "an identifier names one style of a document: the styles after the first to be given it refuse it"},
        // docMiseEnForme: truth values are written as 0 or 1; sizes in half points; sixteen highlight colours
        {.member = "docMiseEnForme.500",
         .writes = {3, 0},
         .reads = {1, 0},
         .why = "any non-zero truth value but 2, which leaves the value as it is, is stored as 1"},
        {.member = "docMiseEnForme.502",
         .writes = {12.5, 7.25},
         .reads = {12.5, 7.5},
         .why = "sizes are rounded to half points"},
        {.member = "docMiseEnForme.503",
         .writes = {3, 0},
         .reads = {1, 0},
         .why = "any non-zero truth value but 2, which leaves the value as it is, is stored as 1"},
        {.member = "docMiseEnForme.507",
         .writes = {0xFF0000u, -1},
         .why = "one of the sixteen highlight colours, or -1 for none"},
        {.member = "docMiseEnForme.509",
         .writes = {3, 0},
         .reads = {1, 0},
         .why = "any non-zero truth value but 2, which leaves the value as it is, is stored as 1"},
        // docTabulation, docSection, __docSectionEntete
        {.member = "docMiseEnPage.528",
         .writes = {10.5, 7.25},
         .reads = {10.229, 7.054},
         .why = "border spacing is kept in whole points, at most 31 of them"},
        {.member = "docMiseEnPage.529",
         .writes = {10.5, 7.25},
         .reads = {10.229, 7.054},
         .why = "border spacing is kept in whole points, at most 31 of them"},
        {.member = "docMiseEnPage.530",
         .writes = {10.5, 7.25},
         .reads = {10.229, 7.054},
         .why = "border spacing is kept in whole points, at most 31 of them"},
        {.member = "docMiseEnPage.531",
         .writes = {10.5, 7.25},
         .reads = {10.229, 7.054},
         .why = "border spacing is kept in whole points, at most 31 of them"},
        {.member = "docTabulation.516", .writes = {".", "_"}, .why = "a leader is one of a few characters"},
        {.member = "docNumérotation.566",
         .writes = {"0409041B", "FFFFFFFF"},
         .why = "a template code is a hexadecimal number of eight digits"},
        {.member = "docNiveauNumérotation.578",
         .writes = {"0409041B", "FFFFFFFF"},
         .why = "a template code is a hexadecimal number of eight digits"},
        {.member = "docSection.536", .writes = {1, 0}, .why = "orientation is 0 or 1"},
        {.member = "docFormatMulticolonne.665",
         .writes = {3, 4},
         .why = "a section of one column has no column settings, and reads no number of columns"},
        {.member = "__docSectionEntete.637",
         .unseen = true,
         .why = "always false for the first section, the sweep's only one"},
        {.member = "__docSectionEntete.639",
         .unseen = true,
         .why = "always false for the first section, the sweep's only one"},
        {.member = "__docSectionEntete.641",
         .unseen = true,
         .why = "always false for the first section, the sweep's only one"},
        // Drawings and links
        {.member = "docElémentImage.552", .writes = {picture()}, .why = "a picture"},
        {.member = "docElémentImage.559",
         .writes = {"C:\\pictures\\sweep.png", "C:\\pictures\\zone.png"},
         .unsavedToo = true,
         .why = "a name relative to the document's folder reads as a full path once the document has a file; a full "
                "one reads as written"},
        {.member = "docElémentImage.558", .writes = {3, 4}, .why = "a stacking order is kept at 2 or more"},
        {.member = "docElémentZoneDeTexte.659", .writes = {3, 4}, .why = "a stacking order is kept at 2 or more"},
        {.member = "docElémentLien.632", .writes = {1, 0}, .why = "a link is of kind 0 or 1"},
        // Diagrams
        {.member = "Diagramme.777",
         .unseen = true,
         .why = "a write loads the diagram from a file or its bytes; a read gives its bytes"},
        {.member = "diagSélection.802",
         .unseen = true,
         .why = "the value of the selected rectangles, -1 when others are selected too"},
        {.member = "diagSélection.803", .writes = {1, 0}, .why = "any value but 0 sets the flag, which is stored as 1"},
        {.member = "diagSélection.806",
         .unseen = true,
         .why = "the kind of the selected elements; its setter does nothing"},
        {.member = "diagLien.844", .writes = {1, 0}, .why = "a routing of 0 or 1; others are ignored"},
        {.member = "diagSélection.797",
         .writes = {12.5, 7.25},
         .reads = {32.696, 27.485},
         .why = "the sweep's selection holds a free link, whose box is its ends' span and 13 units of room for its "
                "border and arrows on each side: a width stretches the span, 30 × 12.5 / 56 + 26"},
        {.member = "diagSélection.798",
         .writes = {12.5, 7.25},
         .reads = {30.738, 27.118},
         .why = "the sweep's selection holds a free link, whose box is its ends' span and 13 units of room for its "
                "border and arrows on each side: a height stretches the span, 15.873 × 12.5 / 41.873 + 26"},
        {.member = "diagSélection.808",
         .unseen = true,
         .why = "the sweep's selection holds a link, which is never rotated: its rotation reads 0"},
    };
    return table;
}

/// The row of a table of exceptions that names the member; null when none does.
template <class Row>
const Row* rowFor(const std::vector<Row>& table, std::string_view member) {
    const auto row = std::ranges::find(table, member, &Row::member);
    return row == table.end() ? nullptr : &*row;
}

const Documented* documentedFor(std::string_view member) {
    return rowFor(documented(), member);
}

/// Types whose new object is bound to no model: their setters change nothing, or report why.
bool boundToNothing(const World::Found& found) {
    static const std::set<std::string, std::less<>> kTypes{
        "docParagraphe",      "docFragment",
        "docElément",         "docElémentTexte",
        "docElémentImage",    "docElémentFormule",
        "docElémentLien",     "docElémentZoneDeTexte",
        "docMiseEnPage",      "docParagrapheNumérotation",
        "docLigne",           "docColonne",
        "docCellule",         "docPropriété",
        "__docSectionEntete", "docFormatMulticolonne",
        "docFormatColonne",
    };
    const std::string_view path = found.path;
    return path.starts_with("new ") && kTypes.contains(path.substr(4));
}

/// What a refused write leaves as it was: the world's content, the document's main part and the steps of its history.
std::string modelOf(const World& world) {
    const test::Saved saved(world.document->get(ids::document::kValue).scalar().EnBuffer());
    return world.content() + "\n" + saved["word/document.xml"] + "\nsteps " + std::to_string(world.document->steps());
}

/// Reads each object of the property's type that the world holds, writes its own value back, then the values of its
/// kind; `where` names the property in what fails.
void sweepProperty(World& world, const STDescripteurType& type, const STProprieteType& property, const Documented* rule,
                   const std::string& where, std::set<std::string_view>& shownUnseen) {
    const std::vector<World::Found> objects = world.of(&type);
    EXPECT_FALSE(objects.empty()) << nameOf(type);
    const auto id = static_cast<uint32_t>(property.id);
    const bool readable = property.lecture || property.lectureObjet;
    const bool writable = property.ecriture || property.secondeEcriture;
    const Value::List writes = rule && !rule->writes.empty() ? rule->writes : plainValues(property.mot);
    const bool compared = readable && writable && !writes.empty();
    std::vector<bool> seen(writes.size());
    bool tried = false;
    const auto fails = [](const std::string& what) { ADD_FAILURE() << what; };
    for (const auto& found : objects) {
        const Value& object = found.object;
        const std::string at = where + " of " + found.path;
        const Value before = readable ? object.get(id) : Value();
        EXPECT_TRUE(before.ok() || isModuleCode(before.errorCode())) << at << ": " << before.errorCode();
        // A member that cannot be read on this object, such as the width of a column of no fixed width.
        if (readable && !before.ok()) continue;
        const std::optional<std::string> was = readable ? shown(before) : std::nullopt;
        if (!writable || !was) continue;
        const Value back = object.set(id, before);
        if (boundToNothing(found)) {
            EXPECT_TRUE(back.ok() ? sameReading(shown(object.get(id)), was) : isModuleCode(back.errorCode()))
                << at << ", bound to nothing, changes when given back " << *was;
        } else if (!(rule && rule->noWriteBack) && (!back.ok() || !sameReading(shown(object.get(id)), was)))
            fails(at + ": writing back " + *was + " gives " + shown(back.ok() ? object.get(id) : back).value_or("?"));
        for (size_t i = 0; compared && i < writes.size(); ++i) {
            const std::optional<std::string> prior = shown(object.get(id));
            const bool refusable = rule && rule->refusedBySome && !boundToNothing(found);
            const std::string modelBefore = refusable ? modelOf(world) : std::string();
            const Value given = object.set(id, writes[i]);
            const std::optional<std::string> now = shown(object.get(id));
            const std::string wrote = shown(writes[i]).value_or("?");
            if (boundToNothing(found)) {
                EXPECT_TRUE(given.ok() ? sameReading(now, prior) : isModuleCode(given.errorCode()))
                    << at << ", bound to nothing, changes with " << wrote << ": " << now.value_or("?");
                continue;
            }
            tried = true;
            if (!given.ok() && refusable) {
                EXPECT_EQ(given.errorCode(), rule->refusal) << at << " refuses " << wrote;
                EXPECT_TRUE(sameReading(now, prior))
                    << at << " refuses " << wrote << " and reads " << now.value_or("?");
                EXPECT_EQ(modelOf(world), modelBefore) << at << " refuses " << wrote << " and changes the model";
            } else if (!given.ok()) {
                if (!(rule && rule->unseen)) fails(at + " refuses " + wrote + ": " + given.error()->what());
            } else if (sameReading(now, shown(rule && !rule->reads.empty() ? rule->reads[i] : writes[i]))) {
                seen[i] = true;
            } else if (!sameReading(now, prior)) {
                fails(at + " reads " + now.value_or("?") + " after " + wrote + " (before: " + prior.value_or("?") +
                      ")");
            }
        }
        for (const Value& candidate : valuesFor(world, property.mot)) {
            const Value given = object.set(id, candidate);
            // A value that names something is resolved by the host, which knows no "sweep".
            const bool unknownName = given.errorCode() == static_cast<uint32_t>(Fault::UnknownName);
            EXPECT_TRUE(given.ok() || isModuleCode(given.errorCode()) || unknownName)
                << at << ": " << given.errorCode();
        }
    }
    if (!tried) return;
    const bool all = std::ranges::all_of(seen, std::identity());
    if (rule && rule->unseen && all) shownUnseen.insert(rule->member);
    for (size_t i = 0; i < writes.size(); ++i) {
        if (!seen[i] && !(rule && rule->unseen))
            fails(where + ": no object shows " + shown(writes[i]).value_or("?") + " written to it");
    }
}

/// The document of the world has a file, as a user's mostly has; the members whose values hang on that run on a
/// document of none as well.
TEST(Sweep, ReadsAndWritesEveryPropertyOfBoundObjects) {
    std::set<std::string_view> shownUnseen;
    for (const STDescripteurType* type : library().types()) {
        if (!type->nbProprietes) continue;
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const std::string where = nameOf(*type) + "." + std::to_string(property.id);
            const Documented* rule = documentedFor(where);
            World saved(true);
            sweepProperty(saved, *type, property, rule, where, shownUnseen);
            if (!(rule && rule->unsavedToo)) continue;
            World unsaved;
            sweepProperty(unsaved, *type, property, rule, where + " (no file)", shownUnseen);
        }
    }
    EXPECT_THAT(shownUnseen, testing::IsEmpty()) << "members that the table says no object shows";
}

/// Objects of the document, which its file keeps and its steps undo; and those of the diagram, whose steps the
/// editor undoes.
bool inDocument(const World::Found& found) {
    return std::ranges::any_of(std::array<std::string_view, 4>{"document", "piece ", "fragment ", "columns"},
                               [&](std::string_view start) { return found.path.starts_with(start); });
}
bool inDiagram(const World::Found& found) {
    return found.path.starts_with("diagram") || found.path.starts_with("selection");
}

/// Of the values that the sweep writes to a member, the first that reads otherwise than `before`.
std::optional<Value> changing(const STProprieteType& property, const Documented* rule,
                              const std::optional<std::string>& before) {
    const Value::List writes = rule && !rule->writes.empty() ? rule->writes : plainValues(property.mot);
    for (const Value& value : writes) {
        if (!sameReading(shown(value), before)) return value;
    }
    return std::nullopt;
}

bool readsAndWrites(const STProprieteType& property) {
    return (property.lecture || property.lectureObjet) && (property.ecriture || property.secondeEcriture);
}

/// Members whose undo, by design, gives back less than the test asks, and why.
struct Unrestored {
    std::string_view member;
    /// The object's reading stays as the write left it.
    bool reading = false;
    /// The document's text does not come back.
    bool content = false;
    std::string_view why;
};

const std::vector<Unrestored>& unrestored() {
    static const std::vector<Unrestored> table{};
    return table;
}

/// Why a document property is written outside the history: it goes to the package's own store, which no step notes.
constexpr std::string_view kPackageProperty = "a property of the package, whose store no step notes";

/// Members of the document's objects whose writes the history does not record, and why they cannot disturb the steps
/// that it holds.
const std::map<std::string, std::string_view, std::less<>>& outsideTheHistory() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"docParagraphe.461", "the index that a write gives is the object's until the next refresh"},
        {"docFragment.471", "the range is the object's"},
        {"docFragment.472", "the range is the object's"},
        {"docFragment.475", "the display flag is the range's own"},
        {"docFragment.482", "the range is the object's"},
        {"docElément.487", "the start index is the object's"},
        {"docElément.488", "the end index is the object's"},
        {"docElément.489", "the object then stands for new content of that kind, to be inserted"},
        {"docNumérotation.564", "the id is the object's"},
        {"docPropriété.618", kPackageProperty},
        {"docPropriété.619", kPackageProperty},
        {"docPropriété.620", kPackageProperty},
        {"docPropriété.621", kPackageProperty},
        {"docPropriété.622", kPackageProperty},
        {"docPropriété.623", kPackageProperty},
        {"docPropriété.624", kPackageProperty},
        {"docPropriété.625", kPackageProperty},
        {"docPropriété.626", kPackageProperty},
        {"docPropriété.627", kPackageProperty},
        {"docPropriété.628", kPackageProperty},
        {"docPropriété.629", kPackageProperty},
        {"docPropriété.630", kPackageProperty},
    };
    return table;
}

/// A write that changes a reading, the text or the drawings and records no step either drops the steps that the history
/// holds, as a load does, or is one that cannot disturb them.
void expectNoStepLeftBehind(const OpenedDocument& document, const std::string& at, std::string_view member,
                            bool unchanged) {
    if (unchanged || document.steps() == 0) return;
    EXPECT_TRUE(outsideTheHistory().contains(member))
        << at << " changes its reading or the document, records no step and keeps the " << document.steps()
        << " steps before it";
}

/// The editor's steps hold the whole state of what they change, so that undoing and redoing the last of them after a
/// write that it does not record gives back the diagram as it stood before the write, or as the write left it.
void expectDiagramStepsStillFit(World& world, const std::string& at, const std::string& before,
                                const std::string& after) {
    IEditeurDiagramme& editor = world.editor.editor();
    if (!editor.vbPeutAnnuler()) return;
    EXPECT_TRUE(editor.vbAnnule()) << at;
    EXPECT_TRUE(editor.vbRefait()) << at;
    const std::string now = world.content();
    EXPECT_TRUE(now == before || now == after) << at
                                               << ": the editor's last step, undone and redone after a write "
                                                  "that it does not record, gives a diagram that never stood";
}

/// One undo gives back the member's reading and the document's text and diagram's bytes from before a write that
/// recorded a step, and one redo those from after it; a write that records none leaves no step that it disturbs.
TEST(Sweep, UndoAndRedoGiveBackWhatAWriteChanged) {
    // What rows of the table say is not given back, seen given back on some objects, and seen not on others.
    std::set<std::string> restored, notRestored;
    for (const STDescripteurType* type : library().types()) {
        if (!type->nbProprietes) continue;
        World world(true);
        IEditeurDiagramme& editor = world.editor.editor();
        const Value chart = editor.piGetDiagramme().get();
        const std::string diagramFile = (world.file().parent_path() / "sweep.zvdiag").string();
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            if (!readsAndWrites(property)) continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string where = nameOf(*type) + "." + std::to_string(id);
            for (const World::Found& found : world.of(type)) {
                const bool diagram = inDiagram(found);
                if (boundToNothing(found) || !(diagram || inDocument(found))) continue;
                const Value& object = found.object;
                const Value read = object.get(id);
                const std::optional<std::string> before = read.ok() ? shown(read) : std::nullopt;
                const std::optional<Value> value =
                    before ? changing(property, documentedFor(where), before) : std::nullopt;
                if (!value) continue;
                // Saved, so that a step that the write records shows as a change since then.
                if (diagram) library().call(ids::diagram_function::kSave, {chart, diagramFile}).check();
                const std::string contentBefore = world.content();
                const int32_t steps = world.document->steps();
                if (!object.set(id, *value).ok()) continue;
                const std::optional<std::string> after = shown(object.get(id));
                const std::string contentAfter = world.content();
                const int32_t recorded = diagram ? editor.vbEstModifie() : world.document->steps() - steps;
                const std::string at = where + " of " + found.path;
                if (recorded <= 0) {
                    // A write may leave its own reading as it was and still change the text or the drawings.
                    if (!diagram)
                        expectNoStepLeftBehind(*world.document, at, where,
                                               sameReading(after, before) && contentAfter == contentBefore);
                    if (diagram && !sameReading(after, before))
                        expectDiagramStepsStillFit(world, at, contentBefore, contentAfter);
                    continue;
                }
                EXPECT_EQ(recorded, 1) << at << " records more than one step";
                if (diagram)
                    EXPECT_TRUE(editor.vbAnnule()) << at;
                else
                    world.document->undo();
                const Unrestored* rule = rowFor(unrestored(), where);
                // A border, fill, text or link of the selection holds the value last given to it, which it gave to
                // each selected element; an undo gives the elements back theirs.
                const bool ofSelection = found.path.starts_with("selection.");
                const bool readingBack = sameReading(shown(object.get(id)), before);
                const bool contentBack = world.content() == contentBefore;
                if (rule && rule->reading)
                    (readingBack ? restored : notRestored).insert(std::string(rule->member) + " reading");
                if (rule && rule->content)
                    (contentBack ? restored : notRestored).insert(std::string(rule->member) + " content");
                EXPECT_TRUE(readingBack || ofSelection || (rule && rule->reading))
                    << at << " reads " << shown(object.get(id)).value_or("?") << " after an undo, not " << *before;
                EXPECT_TRUE(contentBack || (rule && rule->content))
                    << at << ": an undo leaves other content than stood before";
                if (diagram)
                    EXPECT_TRUE(editor.vbRefait()) << at;
                else
                    library().call(ids::function::kRedo, {*world.document}).check();
                EXPECT_TRUE(sameReading(shown(object.get(id)), after))
                    << at << " reads " << shown(object.get(id)).value_or("?") << " after a redo, not "
                    << after.value_or("?");
                EXPECT_TRUE(world.content() == contentAfter || (rule && rule->content))
                    << at << ": a redo leaves other content than the write made";
            }
        }
    }
    for (const std::string& aspect : notRestored) restored.erase(aspect);
    EXPECT_THAT(restored, testing::IsEmpty()) << "members whose undo gives back what the table says it does not";
}

/// Members of the document's objects that its file does not keep, and why.
const std::map<std::string, std::string_view, std::less<>>& notKept() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"docParagraphe.461", "the index that a write gives is the object's until the next refresh replaces it"},
        {"docFragment.471", "the range is the object's: the file holds the text, not the range's ends"},
        {"docFragment.472", "the range is the object's: the file holds the text, not the range's ends"},
        {"docFragment.475", "the display flag is the range's own"},
        {"docFragment.482", "the range is the object's: the file holds the text, not the range's length"},
        {"docElément.487", "a write stores the start index in the object, and nothing else changes"},
        {"docElément.488", "a write stores the end index in the object, and nothing else changes"},
        {"docNumérotation.564", "a write stores the id in the object only"},
        {"docPropriété.626", "each save sets the time of the last change to its own"},
        {"docTableDesMatières.698", "read back from the field, the list has one entry for each of the nine levels"},
    };
    return table;
}

/// Members that are not written before the save, and why.
const std::map<std::string, std::string_view, std::less<>>& notWrittenBeforeSaving() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"Document.435", "a write loads other content, whose objects are not those of the world"},
        {"Document.443", "the save encrypts the file with the password, and the world opens it with none"},
        {"docFragment.474", "a write replaces the text, so that the objects at the same places in the file are others"},
        {"docElément.489", "a write replaces the element by one of another kind, and the pieces of the file by others"},
        {"docFormatMulticolonne.664",
         "a mode of equal widths leaves the section no columns of their own, which the world walks"},
    };
    return table;
}

/// Writes a member on each of the objects, then has `reopen` save the world and make another of what it saved:
/// answers a line for each object that reads otherwise there, or that is not there, as the member read once all
/// were written; nothing when no write changed a reading.
std::optional<std::vector<std::string>> lostOnReopening(const std::vector<World::Found>& objects,
                                                        const STProprieteType& property, const std::string& member,
                                                        const std::function<std::unique_ptr<const World>()>& reopen) {
    const auto id = static_cast<uint32_t>(property.id);
    std::set<std::string> changed;
    for (const World::Found& found : objects) {
        const Value read = found.object.get(id);
        const std::optional<std::string> before = read.ok() ? shown(read) : std::nullopt;
        const std::optional<Value> value = before ? changing(property, documentedFor(member), before) : std::nullopt;
        if (value && found.object.set(id, *value).ok() && !sameReading(shown(found.object.get(id)), before))
            changed.insert(found.path);
    }
    if (changed.empty()) return std::nullopt;
    // What each reads once all are written: a later write may have changed an earlier one.
    std::map<std::string, std::string> expected;
    for (const World::Found& found : objects) {
        const Value read = found.object.get(id);
        if (const std::optional<std::string> reading = read.ok() ? shown(read) : std::nullopt)
            expected[found.path] = *reading;
    }
    const std::unique_ptr<const World> again = reopen();
    std::map<std::string, Value> there;
    for (const World::Found& found : again->of(recordOf(objects.front().object)))
        there.emplace(found.path, found.object);
    std::vector<std::string> lost;
    for (const auto& [path, reading] : expected) {
        const auto object = there.find(path);
        const std::optional<std::string> now = object == there.end() ? std::nullopt : shown(object->second.get(id));
        if (object == there.end()) {
            lost.push_back(member + ": nothing at " + path);
        } else if (!sameReading(now, reading)) {
            lost.push_back(member + " of " + path + " reads " + reading + " before saving, " + now.value_or("?") +
                           (changed.contains(path) ? "" : " (not written)"));
        }
    }
    return lost;
}

/// Once a member has been written on each object of its type in the document, saving the document and opening the
/// saved file gives the same reading on the object at the same place.
TEST(Sweep, SavingAndReopeningKeepsWhatWasWritten) {
    // Each world opens the file of a first one, so that its objects are those of a file just opened: the title field
    // holds the title that the first world gave after its load, as the refresh of a reopened file gives it.
    const World origin(true);
    library().call(ids::function::kUpdateFields, {*origin.document}).check();
    library().call(ids::function::kSave, {*origin.document, origin.file().string()}).check();
    const std::filesystem::path first = origin.file();
    std::set<std::string> keptAfterAll;
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const std::string member = nameOf(*type) + "." + std::to_string(property.id);
            if (!readsAndWrites(property) || notWrittenBeforeSaving().contains(member)) continue;
            const World world(true, &first);
            std::vector<World::Found> objects;
            std::ranges::copy_if(world.of(type), std::back_inserter(objects),
                                 [](const World::Found& found) { return inDocument(found) && !boundToNothing(found); });
            if (objects.empty()) break;
            const auto lost = lostOnReopening(objects, property, member, [&] {
                library().call(ids::function::kSave, {*world.document, world.file().string()}).check();
                const std::filesystem::path file = world.file();
                return std::make_unique<const World>(false, &file);
            });
            if (!lost) continue;
            if (notKept().contains(member)) {
                if (lost->empty()) keptAfterAll.insert(member);
                continue;
            }
            for (const std::string& line : *lost) ADD_FAILURE() << line << " after reopening the document";
        }
    }
    EXPECT_THAT(keptAfterAll, testing::IsEmpty()) << "members that the table says the file does not keep";
}

/// Once a member has been written on each object of its type in the diagram, loading the diagram's bytes into
/// another editor gives the same reading on the object at the same place.
TEST(Sweep, ADiagramsBytesKeepWhatWasWritten) {
    static constexpr std::string_view kEndsAnchor = ".847";
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const std::string member = nameOf(*type) + "." + std::to_string(property.id);
            if (!readsAndWrites(property) || member == "Diagramme.777") continue;
            const World world;
            std::vector<World::Found> objects;
            // The anchor point of a link's end, made as the walk reads it, belongs to no element of the diagram.
            std::ranges::copy_if(world.of(type), std::back_inserter(objects), [](const World::Found& found) {
                return found.path.starts_with("diagram") && found.path.find(kEndsAnchor) == std::string::npos &&
                       !boundToNothing(found);
            });
            if (objects.empty()) break;
            const auto lost = lostOnReopening(objects, property, member, [&] {
                const CXBuffer bytes = world.diagramBytes();
                return std::make_unique<const World>(false, nullptr, bytes.Vue());
            });
            for (const std::string& line : lost.value_or(std::vector<std::string>{}))
                ADD_FAILURE() << line << " after loading the diagram's bytes";
        }
    }
}

constexpr const char* kPictureFile = "picture.png";

/// Each bound object of the type that the word names, as `make` gives it; nothing when the word names no type.
template <class Make>
std::optional<Value::List> boundOfType(World& world, MotType word, Make make) {
    const char* used = library().usedDescriptor(word);
    const STDescripteurType* type = used ? world.typeNamed(used) : nullptr;
    if (!type) return std::nullopt;
    Value::List values;
    for (const World::Found& found : world.of(type)) values.push_back(make(found.object));
    return values;
}

/// What the overload sweep tries for an argument, the plainest first, until the overload takes them: every control,
/// every object where the word does not name the type, texts that read as times, dates and the name of a picture,
/// and the bytes of a document.
Value::List alternativesFor(World& world, MotType word) {
    const bool anyObject = (Code(word) == kObjet && !library().usedDescriptor(word)) || Code(word) == kInterface;
    if (anyObject) return world.objects();
    if (isText(word))
        return {"sweep", "0900", "20260105", "20260105093000000", "20260106100000000", "", kPictureFile, "a"};
    const CXBuffer document = test::Docx().bytes();
    switch (Code(word)) {
        case kBuffer: return {Value::buffer(test::pngBytes().Vue()), Value::buffer(document.Vue())};
        case kTexteOuBuffer: {
            Value::List values = valuesFor(world, word);
            values.push_back(
                "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:imported\r\nDTSTART:20260105T090000\r\n"
                "DTEND:20260105T100000\r\nSUMMARY:imported\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
            return values;
        }
        case kImage: {
            const auto image = Cree<CImage>();
            image->SetOctets(document);
            return {picture(), CValeurVM::Objet(image.get(), ETypeVM::Image)};
        }
        case kEntier:
        case kEntierQualifie: {
            // The codes of a scale: a span of dates, and a number of days of one's own.
            Value::List values = valuesFor(world, word);
            values.insert(values.end(), {103, 104});
            return values;
        }
        case kTableau: {
            // An array of each bound object of the type, such as an event that a control holds.
            if (auto arrays = boundOfType(world, word, [](const Value& object) { return Value::array({object}); }))
                return *arrays;
            // One of no type of its own may hold the event of a planning control.
            Value::List values = valuesFor(world, word);
            for (const Value& event : world.heldEvents) values.push_back(Value::array({event}));
            return values;
        }
        case kObjet:
            // Every bound object of the type, such as each kind of element, and none.
            if (auto objects = boundOfType(world, word, [](const Value& object) { return object; })) {
                objects->push_back(Value());
                return *objects;
            }
            return valuesFor(world, word);
        case kValeur:
        case kVariant:
        case kValeurGardee: return {1, "sweep", "20260105093000000", "20260106100000000"};
        default: return valuesFor(world, word);
    }
}

/// Overloads that answer nothing and whose effect the sweep's world does not show, and why.
const std::map<std::string, std::string_view, std::less<>>& unseenEffects() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"function 107/0", "opens a modification of the diagram, which shows only through the changes made in it"},
        {"function 107/1", "opens a modification of the diagram, which shows only through the changes made in it"},
        {"function 108/0", "closes a modification of the diagram; what it gathered could be undone while it was open"},
        {"function 108/1", "closes a modification of the diagram; what it gathered could be undone while it was open"},
    };
    return table;
}

/// Overloads that change a document's text without recording a step and keep the steps before it, and why those
/// steps still fit.
const std::map<std::string, std::string_view, std::less<>>& outsideTheHistoryByFunction() {
    static const std::map<std::string, std::string_view, std::less<>> table{};
    return table;
}

/// The next combination, the first argument turning fastest; false after the last.
bool advance(std::vector<size_t>& at, const std::vector<Value::List>& choices) {
    for (size_t i = 0; i < at.size(); ++i) {
        if (++at[i] < choices[i].size()) return true;
        at[i] = 0;
    }
    return false;
}

TEST(Sweep, CallsEveryOverloadWithArgumentsOfItsTypes) {
    const test::TemporaryFolder folder;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const CXBuffer png = test::pngBytes();
    test::writeFile(kPictureFile, std::string(png.Vue().begin(), png.Vue().end()));
    constexpr uint32_t kNoFile = 3, kUnreadablePicture = 610001, kNoOverload = static_cast<uint32_t>(Fault::NoOverload),
                       kNotItsKind = static_cast<uint32_t>(EErreur::ParametreInvalide);
    // The working hours of one day of a named resource are the last to be taken: of the texts tried for the name and
    // the four times of day few are times, and the first range that the model takes comes after some 16,000 tries.
    // An overload that is taken early stops soon after, so the bound costs nothing elsewhere.
    constexpr int kTries = 50000, kQuiet = 150;
    std::set<std::string> shownUnseen;
    for (const STFonctionGlobale& function : library().functions()) {
        for (const auto& overload : std::span(function.surcharges, function.nbSurcharges)) {
            World world(true);
            // The world's set-up leaves steps, which a function that rewrites the text outside the history drops.
            ASSERT_GT(world.document->steps(), 0);
            world.readyDocumentAndDiagramFor(static_cast<uint32_t>(function.id));
            const std::vector<MotType> words(overload.signature + 1,
                                             overload.signature + 1 + (overload.mot & kMasqueNbArguments));
            const std::string where =
                "function " + std::to_string(function.id) + "/" + std::to_string(&overload - function.surcharges);
            std::vector<Value::List> choices;
            for (const MotType word : words) {
                choices.push_back(alternativesFor(world, word));
                ASSERT_FALSE(choices.back().empty()) << where;
            }
            // A function that works on a control or an object of another kind refuses the others, and values that
            // it cannot use; it changes nothing then. Combinations are tried in turn until one is taken whole.
            const auto refused = [&](const Value& answer) {
                return answer.errorCode() == kNoOverload || answer.errorCode() == kNotItsKind;
            };
            // A function that answers nothing must change something the host can read: combinations go on after
            // the first one taken until one does, or until enough have changed nothing.
            const bool answers = Code(overload.signature[0]) != kRien;
            std::string prior = answers ? std::string() : world.state();
            ASSERT_EQ(world.state(), world.state()) << where << " reads differently each time";
            std::vector<size_t> at(words.size());
            std::string text = textOf(*world.document);
            int32_t steps = world.document->steps();
            Value answer;
            // The answer of the last combination that got past the kind checks.
            Value closest;
            bool taken = false, accepted = false, changed = answers;
            int tries = 0, quiet = 0;
            do {
                Value::List arguments;
                for (size_t i = 0; i < words.size(); ++i) arguments.push_back(choices[i][at[i]]);
                answer = library().callExact(static_cast<uint32_t>(function.id), words, arguments);
                taken = taken || !refused(answer);
                if (!refused(answer)) closest = answer;
                if (answer.ok() && !changed) {
                    std::string now = world.state();
                    changed = now != prior;
                    quiet += changed ? 0 : 1;
                    prior = std::move(now);
                }
                if (answer.ok()) {
                    std::string now = textOf(*world.document);
                    const int32_t nowSteps = world.document->steps();
                    if (now != text && nowSteps == steps && steps > 0 && !outsideTheHistoryByFunction().contains(where))
                        ADD_FAILURE() << where << " changes the document's text, records no step and keeps the "
                                      << steps << " steps before it";
                    text = std::move(now);
                    steps = nowSteps;
                }
                accepted = accepted || answer.ok();
                // Files and pictures that the values do not name are the host's to refuse.
                const uint32_t code = answer.errorCode();
                if (!answer.ok() && !refused(answer) && !isModuleCode(code) && code != kNoFile &&
                    code != kUnreadablePicture) {
                    ADD_FAILURE() << where << ": " << answer.error()->what();
                    break;
                }
            } while (!(accepted && changed) && quiet < kQuiet && ++tries < kTries && advance(at, choices));
            const auto unseen = unseenEffects().find(where);
            if (accepted && !changed && unseen == unseenEffects().end())
                ADD_FAILURE() << where << " answers nothing and changes nothing that the host can read";
            if (changed && !answers && unseen != unseenEffects().end()) shownUnseen.insert(where);
            EXPECT_TRUE(taken) << where
                               << " takes none of the sweep's arguments of its kinds: " << answer.error()->what();
            EXPECT_TRUE(accepted) << where << " succeeds with none of the sweep's arguments: "
                                  << (closest.ok() ? "" : closest.error()->what());
        }
    }
    std::filesystem::current_path(home);
    EXPECT_THAT(shownUnseen, testing::IsEmpty()) << "overloads whose effect the table says the sweep does not see";
}

}  // namespace
}  // namespace zo::host

namespace zo::host {
namespace {

// Values outside what a member can hold.

constexpr uint32_t kInvalidValue = 700001, kInvalidCode = 700073, kNoHighlight = 700072;
/// A colour of none, which the file's colour attributes have no word for: they write it as automatic.
constexpr auto kNone = static_cast<int32_t>(0xFF000000);

/// A member that holds only some of the values of its kind, values just outside them, and the code that refuses them:
/// the module's invalid value unless the member's contract names another. Where the contract names a code only for
/// some values, the others are refused as invalid values.
struct Bounded {
    std::string_view member;
    Value::List outside;
    uint32_t code = kInvalidValue;
    Value::List pastLargest{};
};

/// One past the most micrometres that a length holds, in millimetres.
constexpr double kPastLongest = 2147483.648;
/// The first distance of a border from its text that comes to more than the 31 points that the file allows, in
/// millimetres.
constexpr double kPastBorderSpacing = 11.287;
/// The offset of a drawing that rounds to one micrometre past what the file's 32-bit EMU holds, in millimetres.
constexpr double kPastFarthest = 59652.3235;

const std::vector<Bounded>& bounded() {
    static const std::vector<Bounded> table{
        // Document
        {"docParagraphe.455", {-1, 5}, kInvalidCode},
        {"docParagraphe.456", {-1, 5}, kInvalidCode},
        {"docElément.489", {-2, 11}},
        {"docMiseEnForme.502", {0.99, 1638.5}},
        {"docMiseEnForme.507", {0x123456}, kNoHighlight},
        {"docMiseEnForme.504", {0x1000000, -1, kNone}},
        {"docMiseEnForme.506", {0x1000000, -1, kNone}},
        {"docMiseEnForme.508", {-1, 3}, kInvalidCode},
        {"docTabulation.515", {-1, 7}},
        {"docTabulation.517", {-kPastLongest, kPastLongest}},
        {"docMiseEnPage.519", {-kPastLongest, kPastLongest}},
        {"docMiseEnPage.520", {-kPastLongest, kPastLongest}},
        {"docMiseEnPage.521", {-kPastLongest, kPastLongest}},
        {"docMiseEnPage.522", {-0.01, kPastLongest}},
        {"docMiseEnPage.523", {-0.01, kPastLongest}},
        {"docMiseEnPage.524", {-1, 3}},
        {"docMiseEnPage.525", {-kPastLongest, kPastLongest}},
        {"docMiseEnPage.533", {0x1000000, -1, kNone}},
        {"docMiseEnPage.528", {-0.01, kPastBorderSpacing, kPastLongest}},
        {"docMiseEnPage.529", {-0.01, kPastBorderSpacing, kPastLongest}},
        {"docMiseEnPage.530", {-0.01, kPastBorderSpacing, kPastLongest}},
        {"docMiseEnPage.531", {-0.01, kPastBorderSpacing, kPastLongest}},
        {"docSection.536", {-1, 2}},
        {"docSection.537", {-kPastLongest, kPastLongest}},
        {"docSection.538", {-kPastLongest, kPastLongest}},
        {"docSection.539", {-0.01, kPastLongest}},
        {"docSection.540", {-0.01, kPastLongest}},
        {"docSection.541", {-0.01, kPastLongest}},
        {"docSection.542", {-0.01, kPastLongest}},
        {"docSection.543", {0, 5}},
        {"docSection.546", {-0.01, kPastLongest}},
        {"docSection.547", {-0.01, kPastLongest}},
        {"docElémentImage.553", {-1, 7}},
        {"docElémentImage.554", {-0.001, kPastLongest}},
        {"docElémentImage.555", {-0.001, kPastLongest}},
        {"docElémentImage.556", {-kPastFarthest, kPastFarthest}},
        {"docElémentImage.557", {-kPastFarthest, kPastFarthest}},
        {"docElémentImage.558", {1, -1}},
        {"docStyle.581", {-1, 4}},
        {"docLigne.599", {-0.01, kPastLongest}},
        {"docLigne.600", {0, 4}},
        {"docColonne.603", {-0.01, kPastLongest}},
        {"docColonne.604", {-1, 5}},
        {"docElémentLien.632", {-1, 2}, kInvalidCode},
        {"docElémentZoneDeTexte.647", {-1, 7}},
        {"docElémentZoneDeTexte.648", {-0.001, kPastLongest}},
        {"docElémentZoneDeTexte.649", {-0.001, kPastLongest}},
        {"docElémentZoneDeTexte.650", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.651", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.655", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.656", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.657", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.658", {-kPastFarthest, kPastFarthest}},
        {"docElémentZoneDeTexte.659", {1, -1}},
        {"docFormatColonne.661", {-0.01}, kInvalidCode, {kPastLongest}},
        {"docFormatColonne.662", {-0.01}, kInvalidCode, {kPastLongest}},
        {"docFormatMulticolonne.664", {-1, 3}, kInvalidCode},
        {"docFormatMulticolonne.665", {-1}, kInvalidCode, {46}},
        {"docFormatMulticolonne.666", {-0.01}, kInvalidCode, {kPastLongest}},
        // Appointments, whose priority a calendar's file holds from 0 to 9; a task's resource number, which reads as 0
        // below that; repetitions, toasts, diagrams
        {"RendezVous.310", {-1, 10}},
        {"EvénementTimeline.357", {-1, 10}},
        {"Répétition.324", {-1, 4}},
        {"Répétition.325", {-1, 3}},
        {"Répétition.327", {-1}},
        {"TâcheGantt.386", {-1}},
        {"Toast.682", {-1, 2, 99}},
        {"Toast.683", {-1, 3}},
        {"Toast.684", {-1, 3}},
        {"Toast.687", {-1, 101}},
        {"_TableauToastBouton.694", {-1, 3}},
        {"diagMiseEnPage.861", {-0.01, kPastLongest}},
        {"diagForme.764", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagSélection.808", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagMiseEnPage.862", {-0.01, kPastLongest}},
        {"diagBordure.815", {-0.01, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL}},
        {"diagForme.751", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagForme.752", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        // A side that is not a number is not above 0, and becomes 1 as such a side does.
        {"diagForme.753", {HUGE_VAL}},
        {"diagForme.754", {HUGE_VAL}},
        {"diagSélection.797", {HUGE_VAL}},
        {"diagSélection.798", {HUGE_VAL}},
        {"diagSélection.795", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagSélection.796", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPoint.790", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPoint.791", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPoint.792", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPoint.793", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagExtrémité.848", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagExtrémité.849", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPointDePassage.856", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagPointDePassage.857", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagRectangle.782", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagSélection.802", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagTexte.831", {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}},
        {"diagTexte.829", {-1, 3}},
        {"diagTexte.830", {-1, 3}},
    };
    return table;
}

/// The settable numbers that take every value of their kind as it stands, or whose contract says what a value outside
/// its codes becomes, and why.
const std::vector<std::pair<std::vector<std::string_view>, std::string_view>>& unbounded() {
    static const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> table{
        {{"RendezVous.302", "EvénementTimeline.351", "TâcheGantt.383", "TâcheGantt.394", "Ressource.338",
          "Ressource.339", "Diagramme.778", "diagFond.812", "diagBordure.814", "diagTexte.826", "diagTexte.827",
          "Toast.685"},
         "a colour: any 32-bit value, whose high byte may say automatic or none"},
        {{"RendezVous.321", "Ressource.340", "Ressource.341", "Ressource.346", "Calendrier.367", "Rappel.372",
          "Rappel.373", "TâcheGantt.387", "LienGantt.399", "Marqueur.406", "Marqueur.407", "Marqueur.409"},
         "a planning or marker value that the member keeps as given, or maps or clamps into its own codes"},
        {{"CartePolygone.705", "CartePolygone.706", "CartePolygone.707", "CartePolyligne.714", "CartePolyligne.715",
          "CartePolyligne.717", "CarteCercle.724", "CarteCercle.727", "CarteCercle.728", "CarteCercle.729",
          "CarteImage.735", "CarteImage.736", "CarteImage.737", "CarteImage.738", "CarteImage.741", "CarteImage.742",
          "MarqueurImage.744", "MarqueurImage.745"},
         "a value of a map's shape that the member hands to the host's page as stored"},
        {{"docMiseEnForme.500", "docMiseEnForme.503", "docMiseEnForme.509"},
         "a truth value: any value other than 0 is true, but 2, what a format whose parts differ reads"},
        {{"docMiseEnForme.505", "docMiseEnPage.526", "docNiveauNumérotation.571", "docNiveauNumérotation.573",
          "docNiveauNumérotation.574"},
         "the member's contract says what a value outside its codes is written as, or that it is ignored"},
        {{"docParagraphe.461", "docFragment.471", "docFragment.472", "docFragment.482", "docElément.487",
          "docElément.488", "docNumérotation.564"},
         "a position or an id that the object keeps for itself, or that the member brings into the story"},
        {{"docParagrapheNumérotation.561", "docParagrapheNumérotation.562"},
         "a list or a level that does not exist ends the paragraph's numbering"},
        {{"docNiveauNumérotation.569", "docNiveauNumérotation.570", "docStyle.586"},
         "a signed decimal number of the file, as the start, the restart level and the priority are"},
        {{"diagForme.757", "Diagramme.776", "diagSélection.801", "diagSélection.803", "diagSélection.805",
          "diagSélection.806", "diagBordure.816", "diagPointDAttache.837", "diagPointDAttache.838",
          "diagPointDAttache.839", "diagPointDAttache.840", "diagLien.844", "diagExtrémité.850", "diagExtrémité.851",
          "diagActionAutorisée.876"},
         "a diagram's value, kept as a double or a word in its bytes, that the member keeps, clamps or ignores"},
    };
    return table;
}

bool isNumber(MotType word) {
    return Code(word) == kEntier || Code(word) == kEntierQualifie || Code(word) == kReel;
}

/// What an object reads of a member, or the error that it answers.
std::string readingOf(const Value& object, uint32_t member) {
    return shown(object.get(member)).value_or("?");
}

/// Every settable number is ruled by one table or the other; each value just outside a member's range is refused with
/// one of the library's codes, and leaves what every object of its type reads, and the document's steps, as they were.
TEST(Sweep, RefusesValuesJustOutsideWhatAMemberHolds) {
    std::set<std::string_view> ruled;
    for (const auto& [members, why] : unbounded()) ruled.insert(members.begin(), members.end());
    World world(true);
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            if (!(property.ecriture || property.secondeEcriture) || !isNumber(property.mot)) continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            const Bounded* row = rowFor(bounded(), member);
            EXPECT_NE(!row, !ruled.contains(member)) << member << " must be ruled by exactly one of the two tables";
            if (!row) continue;
            // A row whose member the world holds no object of would pass without trying a value.
            EXPECT_FALSE(world.of(type).empty()) << member << " has no object to be tried on";
            for (const World::Found& found : world.of(type)) {
                for (const auto& [values, code] :
                     {std::pair(row->outside, row->code), std::pair(row->pastLargest, kInvalidValue)}) {
                    for (const Value& value : values) {
                        const std::string at = member + " of " + found.path + " given " + shown(value).value_or("?");
                        const std::string before = readingOf(found.object, id);
                        const int32_t steps = world.document->steps();
                        const Value given = found.object.set(id, value);
                        EXPECT_EQ(given.ok() ? 0 : given.errorCode(), code) << at << " is refused with its code";
                        EXPECT_EQ(readingOf(found.object, id), before) << at;
                        EXPECT_EQ(world.document->steps(), steps) << at;
                    }
                }
            }
        }
    }
}

/// Numbers that no 32-bit word holds, signed or unsigned, for an integer member that reads `reading`: that reading's
/// word past 32 bits on either side, whose remainder is the reading itself, a real past them, 2^40, whose remainder is
/// 0, and reals without a whole part, which convert to 0.
Value::List pastAWord(int64_t reading) {
    constexpr int64_t kWord = int64_t{1} << 32;
    return {kWord + static_cast<uint32_t>(reading),   reading - kWord, 1e10,     int64_t{1} << 40, -1e10,
            std::numeric_limits<double>::quiet_NaN(), HUGE_VAL,        -HUGE_VAL};
}

/// The client refuses for an integer member a number that the member's 32-bit word cannot hold, rather than hand the
/// member the remainder that the conversion wraps it to, which the member's range would take as if it had been given:
/// each is refused, and leaves what the object reads and the document's steps as they were.
TEST(Sweep, RefusesForAnIntegerMemberANumberPastItsWord) {
    World world(true);
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const bool integer = Code(property.mot) == kEntier || Code(property.mot) == kEntierQualifie;
            if (!(property.ecriture || property.secondeEcriture) || !integer) continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            for (const World::Found& found : world.of(type)) {
                const Value read = property.lecture ? found.object.get(id) : Value();
                const int64_t reading = read.ok() && read.scalar().EnEntier() ? read.integer() : 1;
                for (const Value& value : pastAWord(reading)) {
                    const std::string at = member + " of " + found.path + " given " + shown(value).value_or("?");
                    const std::string before = readingOf(found.object, id);
                    const int32_t steps = world.document->steps();
                    const Value given = found.object.set(id, value);
                    EXPECT_EQ(given.ok() ? 0 : given.errorCode(), static_cast<uint32_t>(Fault::WrongType)) << at;
                    EXPECT_EQ(readingOf(found.object, id), before) << at;
                    EXPECT_EQ(world.document->steps(), steps) << at;
                }
            }
        }
    }
}

/// The extremes of a number's kind.
Value::List extremesOf(MotType word) {
    if (Code(word) == kReel) return {-1e9, 1e9};
    return {INT32_MIN, INT32_MAX};
}

/// Once each of the document's objects of the type has taken `value` for the member, what reads otherwise after a
/// save and a reopening, as `lostOnReopening` tells it.
std::vector<std::string> lostWith(const World& world, const STDescripteurType& type, uint32_t id, const Value& value,
                                  const std::string& member) {
    std::map<std::string, std::string> expected;
    for (const World::Found& found : world.of(&type)) {
        if (!inDocument(found) || boundToNothing(found) || !found.object.set(id, value).ok()) continue;
        expected[found.path] = readingOf(found.object, id);
    }
    if (expected.empty()) return {};
    library().call(ids::function::kSave, {*world.document, world.file().string()}).check();
    const std::filesystem::path file = world.file();
    const World again(false, &file);
    std::map<std::string, Value> there;
    for (const World::Found& found : again.of(&type)) there.emplace(found.path, found.object);
    std::vector<std::string> lost;
    for (const auto& [path, reading] : expected) {
        const auto object = there.find(path);
        const std::string now = object == there.end() ? "nothing" : readingOf(object->second, id);
        if (!sameReading(now, reading))
            lost.push_back(member + " of " + path + " given " + shown(value).value_or("?") + " reads " + reading +
                           " before saving, " + now + " after");
    }
    return lost;
}

/// A member that takes any value of its kind takes its extremes too, and the document's file keeps them.
TEST(Sweep, KeepsTheExtremesThatAMemberTakesInTheFile) {
    // Saved once more, with the lists and styles that the world adds to its document.
    const World origin(true);
    library().call(ids::function::kSave, {*origin.document, origin.file().string()}).check();
    const std::filesystem::path first = origin.file();
    for (const auto& [members, why] : unbounded()) {
        for (const std::string_view member : members) {
            const STDescripteurType* type = nullptr;
            const STProprieteType* property = nullptr;
            for (const STDescripteurType* candidate : library().types()) {
                for (const STProprieteType& row : std::span(candidate->proprietes, candidate->nbProprietes)) {
                    if (nameOf(*candidate) + "." + std::to_string(row.id) == member) type = candidate, property = &row;
                }
            }
            ASSERT_TRUE(property) << member;
            if (!readsAndWrites(*property) || notKept().contains(std::string(member)) ||
                notWrittenBeforeSaving().contains(std::string(member)))
                continue;
            for (const Value& value : extremesOf(property->mot)) {
                const World world(true, &first);
                for (const std::string& line :
                     lostWith(world, *type, static_cast<uint32_t>(property->id), value, std::string(member)))
                    ADD_FAILURE() << line << " (" << why << ")";
            }
        }
    }
}

}  // namespace
}  // namespace zo::host

namespace zo::host {
namespace {

// Copies and resets.

/// A free-standing object that takes a copy of another keeps its own state: a later change of one leaves the other as
/// it was.
TEST(Sweep, AFreeStandingCopySharesNothingWithItsSource) {
    for (size_t i = 0; i < library().types().size(); ++i) {
        const STDescripteurType& type = *library().types()[i];
        for (const STProprieteType& property : std::span(type.proprietes, type.nbProprietes)) {
            const Value::List values = plainValues(property.mot);
            if (!readsAndWrites(property) || values.size() < 2) continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(type) + "." + std::to_string(id);
            const Documented* rule = documentedFor(member);
            const Value::List& writes = rule && !rule->writes.empty() ? rule->writes : values;
            const Value source = library().create(static_cast<ETypeModele>(i));
            if (!source.ok() || !source.set(id, writes[0]).ok()) continue;
            const std::string kept = readingOf(source, id);
            const Value copy = library().create(static_cast<ETypeModele>(i));
            if (!copy.assign(source).ok() || !copy.set(id, writes[1]).ok()) continue;
            if (readingOf(copy, id) == kept) continue;
            EXPECT_EQ(readingOf(source, id), kept) << member << ": a change of the copy changes its source";
        }
    }
}

/// Types whose reset leaves the object as it was: those whose record has none, and those whose reset keeps what a bound
/// object stands for.
const std::map<std::string, std::string_view, std::less<>>& resetKeeps() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"tcdEntêtePosition", "no reset"},
        {"docParagraphe", "no reset"},
        {"docElément", "no reset"},
        {"docElémentTexte", "no reset"},
        {"docMiseEnPage", "no reset"},
        {"docElémentImage", "no reset"},
        {"docParagrapheNumérotation", "no reset"},
        {"docNumérotation", "no reset"},
        {"docTheme", "no reset"},
        {"docTableau", "no reset"},
        {"docLigne", "no reset"},
        {"docColonne", "no reset"},
        {"docElémentFormule", "no reset"},
        {"docPropriété", "no reset"},
        {"__docSectionEntete", "no reset"},
        {"docEntêtePiedDePage", "no reset"},
        {"docTabulation", "the reset clears the object's own values, and a bound tab stop reads its document's"},
        {"docMiseEnForme", "a format of a document stays bound to it, so that its changes stay undoable"},
    };
    return table;
}

/// What an object reads of each scalar member, and how many items each of its collections walked by position holds.
std::map<uint32_t, std::string> readingsOf(const STDescripteurType& type, const Value& object) {
    std::map<uint32_t, std::string> readings;
    for (const STProprieteType& property : std::span(type.proprietes, type.nbProprietes)) {
        const auto id = static_cast<uint32_t>(property.id);
        if (!property.lecture) continue;
        if (const std::optional<std::string> reading = shown(object.get(id))) readings[id] = *reading;
    }
    for (const STEnumerateurType& enumerator : std::span(type.enumerateurs, type.nbEnumerateurs)) {
        const auto id = static_cast<uint32_t>(enumerator.id);
        const Value collection = object.get(id);
        const auto* base = std::get_if<Ref<ICollectionBaseVM>>(&collection.content());
        const bool byPosition = collection.ok() && base && *base && (*base)->veGetGenre() != EGenreCollection::Acces;
        readings[id] = byPosition ? "items " + std::to_string(collection.size()) : "none";
    }
    return readings;
}

/// A reset gives the first object of each type that the world holds the readings of a new object of its type, or
/// leaves them as they were where the table says so: none keeps the binding that its type drops, and none drops the
/// one that its type keeps.
TEST(Sweep, AResetDoesWhatItsPartSays) {
    for (size_t i = 0; i < library().types().size(); ++i) {
        const STDescripteurType& type = *library().types()[i];
        if (!type.nbProprietes && !type.nbEnumerateurs) continue;
        const World world(true);
        const std::vector<World::Found> objects = world.of(&type);
        const auto bound = std::ranges::find_if(objects, [](const World::Found& found) {
            return (inDocument(found) || inDiagram(found)) && !boundToNothing(found);
        });
        if (bound == objects.end()) continue;
        const std::map<uint32_t, std::string> before = readingsOf(type, bound->object);
        const Value fresh = library().create(static_cast<ETypeModele>(i));
        ASSERT_TRUE(bound->object.reset().ok()) << nameOf(type);
        const std::map<uint32_t, std::string> after = readingsOf(type, bound->object);
        if (resetKeeps().contains(nameOf(type))) {
            EXPECT_EQ(after, before) << nameOf(type) << " of " << bound->path << " changes on a reset";
        } else if (fresh.ok() && fresh.object()) {
            // The language cannot make one of some types to compare with.
            EXPECT_EQ(after, readingsOf(type, fresh))
                << nameOf(type) << " of " << bound->path << " does not read as a new one after a reset";
        }
    }
}

}  // namespace
}  // namespace zo::host

namespace zo::host {
namespace {

// Date-times and texts outside what a member can hold.

/// The text that the host cannot turn into a date-time: the host refuses it before any member sees it.
constexpr const char* kNoDate = "monday";

/// Date-times that no member holds, each just past what a date or a time can be. No text of the host's gives one beyond
/// its four-digit year or past its day, but the host may hand one field by field.
Value::List pastDates() {
    return {"00000101000000000",           withoutACalendar(10000, 1, 1),
            withoutACalendar(2026, 13, 1), withoutACalendar(2026, 0, 1),
            withoutACalendar(2026, 2, 29), withoutACalendar(2024, 4, 31),
            withoutACalendar(2026, 1, 0),  withoutACalendar(2026, 1, 1, kMsParJour),
            withoutACalendar(0, 0, 0, 1),  kNoDate};
}

/// Whether a write is refused as it should be: by the library, or by the host for a text that is no date.
bool refused(const Value& given, const Value& value) {
    if (given.ok()) return false;
    if (isModuleCode(given.errorCode())) return true;
    return value.ok() && value.utf8() == kNoDate && given.errorCode() == static_cast<uint32_t>(Fault::WrongType);
}

/// The values that a part of a saved document holds for an attribute or an element.
std::vector<std::string> savedValues(const std::filesystem::path& file, const char* part, const std::string& pattern) {
    const std::string xml = runProgram({"unzip", "-p", file, part}).out;
    std::vector<std::string> values;
    const std::regex value(pattern);
    for (auto match = std::sregex_iterator(xml.begin(), xml.end(), value); match != std::sregex_iterator(); ++match)
        values.push_back((*match)[1]);
    return values;
}

/// Checks the long hexadecimal numbers and the dates of a saved document against their schemas: eight digits, and the
/// date and time of a valid day. Answers how many it saw.
int expectValidFile(const std::filesystem::path& file, const std::string& at) {
    static const std::regex longHexadecimal("[0-9A-Fa-f]{8}");
    static const std::regex validDate(
        R"((?!0000)\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d+)?Z?)");
    int seen = 0;
    for (const std::string& number :
         savedValues(file, "word/numbering.xml", R"re(w:(?:tmpl w:val|tplc)="([^"]*)")re")) {
        EXPECT_TRUE(std::regex_match(number, longHexadecimal)) << at << " saves " << number;
        ++seen;
    }
    for (const std::string& date : savedValues(file, "docProps/core.xml", R"(W3CDTF">([^<]*)<)")) {
        EXPECT_TRUE(std::regex_match(date, validDate)) << at << " saves " << date;
        ++seen;
    }
    return seen;
}

/// Writes each value to each object of a member, and expects every write refused, and what the objects read and the
/// document's steps as they were.
void expectRefused(World& world, const STDescripteurType& type, uint32_t id, const std::string& member,
                   const Value::List& values) {
    EXPECT_FALSE(world.of(&type).empty()) << member << " has no object to be tried on";
    for (const World::Found& found : world.of(&type)) {
        for (const Value& value : values) {
            const std::string at = member + " of " + found.path + " given " + shown(value).value_or("?");
            const std::string before = readingOf(found.object, id);
            const int32_t steps = world.document->steps();
            const Value given = found.object.set(id, value);
            EXPECT_TRUE(refused(given, value)) << at << " is accepted";
            EXPECT_EQ(readingOf(found.object, id), before) << at;
            EXPECT_EQ(world.document->steps(), steps) << at;
        }
    }
}

/// The first and last moments that a date-time holds, and a leap day.
Value::List edgeDates() {
    return {"00010101000000000", "99991231235959000", "20240229120000000"};
}

/// Every settable date-time takes none of them, and takes the edges as they stand.
TEST(Sweep, RefusesDateTimesThatNoCalendarHolds) {
    // The last moment of 9999 is kept only where it is still 9999 in universal time, as the package writes it.
    const test::SystemZone zone("UTC");
    // Values that are kept as given when they are numbers, and read as date-times otherwise.
    static const std::set<std::string, std::less<>> kDatesAsValues{"EvénementTimeline.352", "EvénementTimeline.353"};
    World world(true);
    int walked = 0;
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            const bool asValue = kDatesAsValues.contains(member);
            if (!(property.ecriture || property.secondeEcriture) || !(Code(property.mot) == kDateHeure || asValue))
                continue;
            Value::List past = pastDates();
            // A value that is no date leaves the date as it was, as the member's Part says.
            if (asValue) std::erase_if(past, [](const Value& value) { return value.ok() && value.utf8() == kNoDate; });
            expectRefused(world, *type, id, member, past);
            // And none, which a document that has no date of its creation replaces by the save's.
            Value::List taken = edgeDates();
            taken.push_back("");
            for (const World::Found& found : world.of(type)) {
                for (const Value& value : taken) {
                    const std::string at = member + " of " + found.path + " given " + shown(value).value_or("?");
                    EXPECT_TRUE(found.object.set(id, value).ok()) << at;
                    if (!boundToNothing(found)) {
                        EXPECT_EQ(readingOf(found.object, id), value.utf8()) << at;
                    }
                }
            }
            ++walked;
        }
    }
    EXPECT_EQ(walked, 8) << "the starts and ends of events and tasks, and the document's three dates";
    library().call(ids::function::kSave, {*world.document, world.file().string()}).check();
    EXPECT_GT(expectValidFile(world.file(), "the document"), 0);
}

/// The lists of style names of a table of contents, one for each level.
template <class... Levels>
Value levelsOf(const Levels&... levels) {
    CTableauCXString list;
    (list.emplace_back(levels), ...);
    return Value(list);
}

/// The texts that hold one of a set of values or of a form, and texts just outside it.
struct Formed {
    std::string_view member;
    Value::List outside;
    /// Texts at the edges of the form, which the document's file keeps as they read.
    Value::List edges{};
};

const std::vector<Formed>& formed() {
    static const std::vector<Formed> table{
        // An until date as YYYYMMDD; a text that does not begin with eight digits leaves the date as it was.
        {"Répétition.326", {"00000101", "20261301", "20260230", "99991232", "123456789"}},
        // A pattern of hours, days of the week and of the month, minutes and months, each up to its most.
        {"Répétition.328", {"24", "-1", "1,2,99"}},
        {"Répétition.329", {"8", "1-8"}},
        {"Répétition.330", {"32", "1-32"}},
        {"Répétition.332", {"60", "5,60"}},
        {"Répétition.333", {"13", "1-13"}},
        // A language tag, as the host's Unicode service knows them.
        {"docFragment.478", {"x", "12", "en_US!"}},
        // A long hexadecimal number of the file: eight digits.
        {"docNumérotation.566", {"zz", "1234567", "123456789", "-1234567", "1234567G"}, {"00000000", "FFFFFFFF"}},
        {"docNiveauNumérotation.578", {"zz", "1234567", "123456789", "-1234567", "1234567G"}, {"0a1B2c3D", ""}},
        // A text that the file keeps as an attribute or an element's text: none of what XML cannot hold, nor half
        // of a surrogate pair, which a save would replace.
        {"docNumérotation.565", {"a\x01", "\x1F", "a\vb", u"a\xD800"}},
        {"docNiveauNumérotation.572", {"%1\x01", "\x1F", "a\vb", u"a\xD800"}},
        {"docMiseEnForme.501", {"a\x01", "\x1F", u"a\xD800"}},
        {"docPropriété.618", {"a\x01", u"a\xD800"}},
        {"docPropriété.619", {"a\x01", u"a\xD800"}},
        {"docPropriété.621", {"a\x01", u"a\xD800"}},
        {"docPropriété.622", {"a\x01", u"a\xD800"}},
        {"docPropriété.623", {"a\x01", u"a\xD800"}},
        {"docPropriété.624", {"a\x01", u"a\xD800"}},
        {"docPropriété.627", {"a\x01", u"a\xD800"}},
        {"docPropriété.628", {"a\x01", u"a\xD800"}},
        {"docPropriété.629", {"a\vb", u"a\xD800"}},
        {"docPropriété.630", {"\x1F", u"a\xD800"}},
        // A picture's linked file, a drawing's name and a link's address and tip, which the file keeps as attributes.
        {"docElémentImage.559", {"C:\\pictures\\a\x01.png", "\x1F", u"a\xD800"}},
        {"docElémentZoneDeTexte.646", {"a\x01", "\x1F", u"a\xD800"}},
        {"docElémentLien.633", {"https://example.com/a\x01", "\x1F", u"a\xD800"}},
        {"docElémentLien.634", {"a\x01", "\x1F", u"a\xD800"}},
        // A style's id, names and the ids that it gives, which the file keeps as attributes, and lists show one a line.
        {"docStyle.580", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        {"docStyle.582", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        {"docStyle.583", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        {"docStyle.584", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        {"docStyle.585", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        {"docStyle.592", {"a\x01", "a\tb", "a\nb", u"a\xD800"}},
        // A run's text and a formula, which hold no control character; a range's text, which is inserted.
        {"docElémentTexte.511", {"a\tb", "a\nb", "\x01", u"a\xD800"}},
        {"docElémentFormule.614", {"a\tb", "\x01", u"a\xD800"}},
        {"docFragment.474", {"a\x01", "\x1F", u"a\xD800"}},
        // A diagram's free texts and a library's name, which its bytes end at the first NUL and keep in UTF-8.
        {"diagForme.759", {std::u16string(u"a\0b", 3), u"a\xD800"}},
        {"diagForme.760", {std::u16string(u"a\0b", 3), u"a\xD800"}},
        {"diagForme.761", {std::u16string(u"a\0b", 3), u"a\xD800"}},
        {"diagSélection.809", {std::u16string(u"a\0b", 3), u"a\xD800"}},
        {"diagBibliothèque.819", {std::u16string(u"a\0b", 3), u"a\xD800"}},
        {"diagTexte.825", {u"a\xD800"}},
        // Style names, which the field's instruction quotes, and whose list it splits at each semicolon.
        {"docTableDesMatières.698",
         {levelsOf(u"Title;1"), levelsOf(u"heading 1", u";"), levelsOf(u"", u"a\x01"), levelsOf(u"", u"a\xD800")}},
    };
    return table;
}

/// The settable texts that take any text, and why.
const std::vector<std::pair<std::vector<std::string_view>, std::string_view>>& anyText() {
    static const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> table{
        {{"RendezVous.301",        "RendezVous.305",        "RendezVous.306",        "RendezVous.307",
          "RendezVous.308",        "RendezVous.309",        "RendezVous.311",        "RendezVous.315",
          "RendezVous.316",        "RendezVous.317",        "RendezVous.319",        "EvénementTimeline.350",
          "EvénementTimeline.354", "EvénementTimeline.355", "EvénementTimeline.356", "EvénementTimeline.358",
          "EvénementTimeline.362", "EvénementTimeline.363", "EvénementTimeline.364", "Calendrier.366",
          "Calendrier.368",        "Calendrier.369",        "Calendrier.370",        "TâcheGantt.381",
          "TâcheGantt.382",        "TâcheGantt.388",        "TâcheGantt.390",        "LienGantt.397",
          "LienGantt.398",         "Ressource.337",         "Ressource.347"},
         "a planning text of the user's: a title, a note, a name or an id, which the calendar's text escapes, leaving "
         "out "
         "the control characters that it cannot hold"},
        {{"Marqueur.401", "Marqueur.403", "CartePolygone.700", "CartePolygone.701", "CartePolyligne.711",
          "CartePolyligne.712", "CarteCercle.721", "CarteCercle.722", "CarteImage.732", "CarteImage.733",
          "MarqueurImage.746", "Jeton.670", "Jeton.671", "Jeton.672", "Jeton.675", "Toast.680", "Toast.681",
          "_BoutonToast.691"},
         "a text of a map, a token or a toast, which the host's page shows as given"},
        {{"diagTexte.832"}, "a diagram's formatted text, whose bytes it keeps as given"},
        {{"Document.443"}, "a document's password, which the file does not hold as a text"},
        {{"docParagraphe.459", "docFragment.477", "docElémentTexte.513"},
         "a style's id or name: a string of the file; applying a style that the document lacks is refused"},
        {{"docTabulation.516"}, "a leader, whose Part gives a code to every text: one that it does not know is none"},
    };
    return table;
}

/// Every settable text is ruled by one table or the other; each text just outside a member's form is refused with one
/// of the library's codes, and leaves what every object of its type reads, and the document's steps, as they were.
TEST(Sweep, RefusesTextsOutsideTheFormThatAMemberHolds) {
    std::set<std::string_view> ruled;
    for (const auto& [members, why] : anyText()) ruled.insert(members.begin(), members.end());
    World world(true);
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            if (!(property.ecriture || property.secondeEcriture) ||
                !(isText(property.mot) || Code(property.mot) == kListeTextes))
                continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            const Formed* row = rowFor(formed(), member);
            EXPECT_NE(!row, !ruled.contains(member)) << member << " must be ruled by exactly one of the two tables";
            if (row) expectRefused(world, *type, id, member, row->outside);
        }
    }
    library().call(ids::function::kSave, {*world.document, world.file().string()}).check();
    EXPECT_GT(expectValidFile(world.file(), "the document"), 0);
}

/// A document keeps the edges of a form as they read, and its file holds them as its schema writes them: a long
/// hexadecimal number as eight digits, a date-time as the date and time of a valid day.
TEST(Sweep, KeepsTheEdgesOfDatesAndFormsInTheFile) {
    // Saved once more, with the lists and styles that the world adds to its document.
    const World origin(true);
    library().call(ids::function::kSave, {*origin.document, origin.file().string()}).check();
    const std::filesystem::path first = origin.file();
    int seen = 0;
    std::vector<std::tuple<std::string, const STDescripteurType*, uint32_t, Value::List>> walked;
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            if (!readsAndWrites(property)) continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            if (Code(property.mot) == kDateHeure)
                walked.emplace_back(member, type, id, edgeDates());
            else if (const Formed* row = rowFor(formed(), member); row && !row->edges.empty())
                walked.emplace_back(member, type, id, row->edges);
        }
    }
    for (const auto& [member, type, id, edges] : walked) {
        for (const Value& value : edges) {
            const World world(true, &first);
            // The file is checked even where a save gives the member a reading of its own.
            const std::vector<std::string> lost = lostWith(world, *type, id, value, member);
            if (!notKept().contains(member)) {
                for (const std::string& line : lost) ADD_FAILURE() << line;
            }
            seen += expectValidFile(world.file(), member + " given " + shown(value).value_or("?"));
        }
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace zo::host

namespace zo::host {
namespace {

// Numbers that no measure holds.

/// A number that is none, the two infinities, and one far past every length, size, place or duration.
const std::array kPastEveryMeasure{std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, 1e300};

/// What a member that takes a number or a font is given: the number, or a font of that size.
Value givenAs(MotType word, double number) {
    if (Code(word) != kPolice) return number;
    STDescPolice font;
    font.taille = number;
    return font;
}

/// What an object reads of a member, a font by its size.
std::string sizeOrReadingOf(const Value& object, uint32_t member) {
    const Value read = object.get(member);
    if (read.ok() && read.font()) return shown(Value(read.font()->taille)).value_or("?");
    return readingOf(object, member);
}

/// Members that take any value or a font, besides those that take a real, whose rule gives numbers that no measure
/// holds a meaning of their own: they are not swept with them.
const std::map<std::string, std::string_view, std::less<>>& numbersOfTheirOwn() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"Document.435", "a value that names no file is the content of a document"},
        {"Diagramme.777", "a value that is no file nor bytes of a diagram loads nothing"},
        {"EvénementTimeline.352", "a real that no date-time converts from leaves a free event's date as it was"},
        {"EvénementTimeline.353", "a real that no date-time converts from leaves a free event's date as it was"},
        {"tcdEntêtePosition.375", "a header's value: any value of the host's, as the pivot's source holds it"},
        {"Marqueur.404", "a number names the picture's file by its text"},
        {"Marqueur.405", "assigned through the host's page gate"},
        {"Marqueur.412", "assigned through the host's page gate"},
        {"Marqueur.413", "assigned through the host's page gate"},
        {"Marqueur.414", "the free value: any value, kept as given"},
        {"CartePolygone.702", "assigned through the host's page gate"},
        {"CartePolyligne.716", "assigned through the host's page gate"},
        {"CarteCercle.730", "assigned through the host's page gate"},
        {"CarteImage.740", "assigned through the host's page gate"},
        {"CarteCercle.724", "a map's shape hands the host's page its radius as stored"},
        {"CarteImage.736", "a map's shape hands the host's page its sizes as stored"},
        {"CarteImage.737", "a map's shape hands the host's page its sizes as stored"},
    };
    return table;
}

/// Members that take some of those numbers and read them otherwise, with what they read (none: a finite number that
/// hangs on the object), and why.
struct Unmeasured {
    std::string_view member;
    double given;
    std::optional<double> reads;
    std::string_view why;
};

constexpr std::string_view kClampedToItsSide = "an anchor point's place is clamped into its element's side";
constexpr std::string_view kOfTheSelected =
    "a selection reads what its elements share: an empty one holds none, and one of a free link reads its box, which "
    "the link keeps";

constexpr std::string_view kSideOfTheSelected =
    "a side that is not above 0 becomes 1, as an element's own does; what the selection reads is its elements'";

const std::vector<Unmeasured>& unmeasured() {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    static const std::vector<Unmeasured> table{
        {"diagForme.753", kNaN, 1, "a side that is not above 0 becomes 1"},
        {"diagForme.753", -HUGE_VAL, 1, "a side that is not above 0 becomes 1"},
        {"diagForme.754", kNaN, 1, "a side that is not above 0 becomes 1"},
        {"diagForme.754", -HUGE_VAL, 1, "a side that is not above 0 becomes 1"},
        {"Diagramme.776", kNaN, std::nullopt, "a grid step below the least, or none, is ignored"},
        {"Diagramme.776", -HUGE_VAL, std::nullopt, "a grid step below the least, or none, is ignored"},
        {"diagForme.764", 1e300, 0, "an angle is brought within a turn, and this one is whole turns"},
        {"diagPointDAttache.837", HUGE_VAL, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.837", -HUGE_VAL, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.837", 1e300, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.838", HUGE_VAL, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.838", -HUGE_VAL, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.838", 1e300, std::nullopt, kClampedToItsSide},
        {"diagPointDAttache.839", HUGE_VAL, 100, kClampedToItsSide},
        {"diagPointDAttache.839", -HUGE_VAL, 0, kClampedToItsSide},
        {"diagPointDAttache.839", 1e300, 100, kClampedToItsSide},
        {"diagPointDAttache.840", HUGE_VAL, 100, kClampedToItsSide},
        {"diagPointDAttache.840", -HUGE_VAL, 0, kClampedToItsSide},
        {"diagPointDAttache.840", 1e300, 100, kClampedToItsSide},
        {"diagSélection.795", 1e300, std::nullopt, kOfTheSelected},
        {"diagSélection.796", 1e300, std::nullopt, kOfTheSelected},
        {"diagSélection.797", 1e300, std::nullopt, kOfTheSelected},
        {"diagSélection.797", kNaN, std::nullopt, kSideOfTheSelected},
        {"diagSélection.797", -HUGE_VAL, std::nullopt, kSideOfTheSelected},
        {"diagSélection.798", 1e300, std::nullopt, kOfTheSelected},
        {"diagSélection.798", kNaN, std::nullopt, kSideOfTheSelected},
        {"diagSélection.798", -HUGE_VAL, std::nullopt, kSideOfTheSelected},
        {"diagSélection.802", 1e300, std::nullopt, kOfTheSelected},
        {"diagSélection.808", 1e300, std::nullopt, kOfTheSelected},
    };
    return table;
}

/// Every settable real, font, duration or value is given a number that is none, either infinity and one far past every
/// measure: each is refused with one of the library's codes, leaving the reading, the models and the document's steps
/// as they were, or taken as it stands, or as the member's rule says. A save then writes neither "nan" nor "inf".
TEST(Sweep, RefusesNumbersThatNoMeasureHolds) {
    World world(true);
    int walked = 0;
    for (const STDescripteurType* type : library().types()) {
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            const MotType word = property.mot;
            const bool takesAny = Code(word) == kValeur || Code(word) == kVariant || Code(word) == kValeurGardee;
            if (!(property.ecriture || property.secondeEcriture) ||
                !(Code(word) == kReel || Code(word) == kPolice || takesAny))
                continue;
            const auto id = static_cast<uint32_t>(property.id);
            const std::string member = nameOf(*type) + "." + std::to_string(id);
            if (numbersOfTheirOwn().contains(member)) continue;
            EXPECT_FALSE(world.of(type).empty()) << member << " has no object to be tried on";
            ++walked;
            for (const World::Found& found : world.of(type)) {
                for (const double number : kPastEveryMeasure) {
                    const std::string at =
                        member + " of " + found.path + " given " + shown(Value(number)).value_or("?");
                    const std::string before = sizeOrReadingOf(found.object, id);
                    const int32_t steps = world.document->steps();
                    const std::string model = modelOf(world);
                    const Value given = found.object.set(id, givenAs(word, number));
                    const std::string now = sizeOrReadingOf(found.object, id);
                    const auto rule = std::ranges::find_if(unmeasured(), [&](const Unmeasured& row) {
                        return row.member == member &&
                               (row.given == number || (row.given != row.given && number != number));
                    });
                    if (!given.ok()) {
                        EXPECT_TRUE(isModuleCode(given.errorCode())) << at << ": " << given.errorCode();
                        EXPECT_EQ(now, before) << at;
                        EXPECT_EQ(world.document->steps(), steps) << at;
                        EXPECT_EQ(modelOf(world), model) << at;
                    } else if (rule != unmeasured().end()) {
                        const double read = std::strtod(now.c_str(), nullptr);
                        EXPECT_TRUE(rule->reads ? sameReading(now, shown(Value(*rule->reads))) : std::isfinite(read))
                            << at << " reads " << now << " (" << rule->why << ")";
                    } else {
                        EXPECT_TRUE(std::isfinite(number)) << at << " is taken, and reads " << now;
                        EXPECT_TRUE(sameReading(now, shown(Value(number)))) << at << " is taken, and reads " << now;
                    }
                }
            }
        }
    }
    EXPECT_GT(walked, 60);
    library().call(ids::function::kSave, {*world.document, world.file().string()}).check();
    const std::string saved = runProgram({"unzip", "-p", world.file()}).out;
    const CXBuffer bytes = world.diagramBytes();
    const std::string diagram(bytes.Vue().begin(), bytes.Vue().end());
    const std::regex noNumber("\\b(nan|inf|infinity)\\b", std::regex::icase);
    for (const std::string& written : {saved, diagram}) EXPECT_FALSE(std::regex_search(written, noNumber));
}

}  // namespace
}  // namespace zo::host
