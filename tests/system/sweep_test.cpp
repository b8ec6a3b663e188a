// tests/system/sweep_test.cpp: every type, property and overload of the descriptor, run on objects bound to models.
#include <unistd.h>

#include <set>

#include "abi/painting/image_object.h"
#include "graphics/images/image_holder.h"
#include "host/controls/diagram_control.h"
#include "host/controls/planning_control.h"
#include "host/vm/call.h"
#include "host/vm/client/diagram_ids.h"
#include "host/vm/control.h"
#include "host/vm/types.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"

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

/// What a scalar reads as, to tell whether a change shows; nothing for objects and collections.
std::optional<std::string> shown(const Value& value) {
    if (!value.ok()) return "error " + std::to_string(value.errorCode());
    const auto* scalar = std::get_if<CValeurVM>(&value.content());
    if (!scalar || scalar->Type() == ETypeVM::Objet) return std::nullopt;
    if (scalar->Type() == ETypeVM::Buffer) return "bytes " + std::to_string(value.bytes().size());
    return value.utf8();
}

/// The objects that models hand out, a few of each type, and one made by its constructor where none is handed out.
class World {
public:
    World() {
        const std::string text = "<p><pPr><tabs><tab val='left' pos='99'/></tabs></pPr>{a}" +
                                 test::marked(1, "mark", "<hyperlink anchor='x'>{b}</hyperlink>") +
                                 test::complexField("TOC", "{c}") + "</p>";
        const std::string table =
            "<tbl><tblGrid><gridCol w='900'/></tblGrid><tr>" + test::textCell("d") + "</tr></tbl>";
        const std::string drawings = "<w:p>" + test::textBoxRun("<p>{e}</p>") + test::pictureRun("none") + "</w:p>";
        const std::string section = "<sectPr><cols num='2' equalWidth='0'><col w='900'/><col w='900'/></cols></sectPr>";
        document = OpenedDocument(test::Docx(test::fromShort(text + table) + drawings + test::fromShort(section))
                                      .with(ETypeElement::PartieStyles, ""));
        const Value list = library().create(DocNumerotation);
        list.get(ids::numbering::kLevels).at(0).set(ids::numbering_level::kStart, 1).check();
        document->get(ids::document::kLists).add(list).check();
        const Value style = library().create(DocStyle);
        style.set(ids::style::kId, "Mine").check();
        document->get(ids::document::kStyles).add(style).check();
        // The pieces first, so that each kind of element is among those kept.
        for (const Value& paragraph : document->get(ids::document::kParagraphs).items()) {
            for (const Value& piece : paragraph.get(ids::paragraph::kElements).items()) gather(piece);
        }
        gather(*document);
        gather(document->get(ids::document::kSection).get(kTextColumns));

        const Value chart = editor.editor().piGetDiagramme().get();
        for (const ETypeModele type : {DiagRectangle, DiagOvale, DiagPolygone, DiagChemin, DiagImage, DiagLien}) {
            const Value shape = library().create(type);
            shape.set(ids::shape::kWidth, 30.0).check();
            shape.set(ids::shape::kHeight, 20.0).check();
            const Value added = chart.get(ids::diagram::kElements).add(shape);
            EXPECT_TRUE(added.ok()) << static_cast<int>(type);
        }
        gather(chart);
        gather(editor.editor().piGetSelection().get());

        for (size_t i = 0; i < library().types().size(); ++i)
            made_.emplace(library().types()[i], library().create(static_cast<ETypeModele>(i)));
        for (const auto& [type, object] : made_) gather(object);
    }

    /// Bound objects first.
    std::vector<Value> of(const STDescripteurType* type) const {
        std::vector<Value> objects = bound_.contains(type) ? bound_.at(type) : std::vector<Value>{};
        if (objects.empty() && made_.at(type).ok() && made_.at(type).object()) objects.push_back(made_.at(type));
        return objects;
    }
    Value any(const STDescripteurType* type) const {
        const std::vector<Value> objects = of(type);
        return objects.empty() ? Value() : objects.front();
    }
    const STDescripteurType* typeNamed(std::string_view descriptor) const {
        for (const STDescripteurType* type : library().types()) {
            if (type->descripteur == descriptor) return type;
        }
        return nullptr;
    }

    std::optional<OpenedDocument> document;
    DiagramControl editor{*library().proxy()};
    PlanningControl scheduler{*library().proxy()};
    ResourceControl planning{*library().proxy()};
    TimelineControl timeline{*library().proxy()};
    GanttControl gantt{*library().proxy()};
    /// Each control in turn stands for a control argument.
    size_t control = 0;

    IParametreVM& controlArgument() {
        IParametreVM* controls[] = {&scheduler.argument(), &planning.argument(), &timeline.argument(),
                                    &gantt.argument(), &editor.argument()};
        return *controls[control % std::size(controls)];
    }
    struct Variable final : CObjetRefCompte<IVariableVM> {
        uint32_t vnGetGenre() const override { return kGenreDocument; }
        Position vGetPosition(int32_t, int32_t) override { return {}; }
        void vSetPosition(const Position&, int32_t, int32_t) override {}
        bool vbChargeDocument(const CValeurVM&, const char16_t*, uint32_t, CXError&) override { return true; }
    };
    const Ref<Variable> variable = Cree<Variable>();
    struct Action : CObjetRefCompte<> {};
    const Ref<Action> action = Cree<Action>();

private:
    static constexpr uint32_t kTextColumns = 550;
    static constexpr size_t kEnough = 8;

    void gather(const Value& value) {
        const STDescripteurType* type = recordOf(value);
        if (!type) return;
        std::vector<Value>& kept = bound_[type];
        if (kept.size() >= kEnough) return;
        kept.push_back(value);
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            if (property.lecture || property.lectureObjet) gather(value.get(static_cast<uint32_t>(property.id)));
        }
        for (const STEnumerateurType& enumerator : std::span(type->enumerateurs, type->nbEnumerateurs)) {
            const Value collection = value.get(static_cast<uint32_t>(enumerator.id));
            const auto* base = std::get_if<Ref<ICollectionBaseVM>>(&collection.content());
            if (!collection.ok() || !base || !*base) continue;
            if ((*base)->veGetGenre() == EGenreCollection::Acces) {
                gather(collection.subscript(0, {0, 0}));
                continue;
            }
            try {
                for (const Value& item : collection.items()) gather(item);
            } catch (const Error& error) {
                ADD_FAILURE() << nameOf(*type) << "." << enumerator.id << " cannot be walked: " << error.what();
            }
        }
    }

    std::map<const STDescripteurType*, std::vector<Value>> bound_;
    std::map<const STDescripteurType*, Value> made_;
};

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
        case kObjet:
        case kObjetValeur: {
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
        case kControle: return {Value(world.controlArgument())};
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

TEST(Sweep, ReadsAndWritesEveryPropertyOfBoundObjects) {
    const test::TemporaryFolder folder;
    std::set<std::string> report;
    for (const STDescripteurType* type : library().types()) {
        if (!type->nbProprietes) continue;
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            World world;
            const std::vector<Value> objects = world.of(type);
            EXPECT_FALSE(objects.empty()) << nameOf(*type);
            const auto id = static_cast<uint32_t>(property.id);
            const std::string where = nameOf(*type) + "." + std::to_string(id);
            const bool readable = property.lecture || property.lectureObjet;
            const bool writable = property.ecriture || property.secondeEcriture;
            bool scalar = false, changed = false, accepted = false;
            for (const Value& object : objects) {
                const Value before = readable ? object.get(id) : Value();
                EXPECT_TRUE(before.ok() || isModuleCode(before.errorCode())) << where << ": " << before.errorCode();
                if (readable && !before.ok()) continue;
                const std::optional<std::string> was = readable ? shown(before) : std::nullopt;
                if (!writable || !was) continue;
                scalar = true;
                const Value written = object.set(id, before);
                const std::optional<std::string> again = shown(object.get(id));
                if (!written.ok())
                    report.insert(where + " set back: error " + std::to_string(written.errorCode()));
                else if (again != was)
                    report.insert(where + " set back: " + *was + " -> " + again.value_or("?"));
                for (const Value& candidate : valuesFor(world, property.mot)) {
                    const Value given = object.set(id, candidate);
                    // A value that names something is resolved by the host, which knows no "sweep".
                    const bool unknownName = given.errorCode() == static_cast<uint32_t>(Fault::UnknownName);
                    EXPECT_TRUE(given.ok() || isModuleCode(given.errorCode()) || unknownName)
                        << where << ": " << given.errorCode();
                    accepted |= given.ok();
                    changed |= given.ok() && shown(object.get(id)) != was;
                }
            }
            if (scalar && !changed) report.insert(where + (accepted ? " set: no effect" : " set: all refused"));
        }
    }
    // What a setter takes without a change that shows, or refuses to take back: reviewed by hand, not asserted.
    for (const auto& line : report) RecordProperty(line, "");
}

TEST(Sweep, CallsEveryOverloadWithArgumentsOfItsTypes) {
    const test::TemporaryFolder folder;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    constexpr uint32_t kNoFile = 3, kUnreadablePicture = 610001, kNoOverload = static_cast<uint32_t>(Fault::NoOverload);
    for (const STFonctionGlobale& function : library().functions()) {
        for (const auto& overload : std::span(function.surcharges, function.nbSurcharges)) {
            World world;
            Value::List arguments;
            bool possible = true;
            for (const MotType word : std::span(overload.signature + 1, overload.mot & kMasqueNbArguments)) {
                const Value::List values = valuesFor(world, word);
                if (values.empty()) possible = false;
                arguments.push_back(values.empty() ? Value() : values.front());
            }
            std::vector<MotType> words(overload.signature + 1,
                                       overload.signature + 1 + (overload.mot & kMasqueNbArguments));
            const std::string where =
                "function " + std::to_string(function.id) + "/" + std::to_string(&overload - function.surcharges);
            ASSERT_TRUE(possible) << where;
            const Value answer = library().callExact(static_cast<uint32_t>(function.id), words, arguments);
            const uint32_t code = answer.errorCode();
            // Files, pictures and arguments that the plain values do not suit are the host's to refuse.
            const bool host = code == kNoFile || code == kUnreadablePicture || code == kNoOverload;
            EXPECT_TRUE(answer.ok() || isModuleCode(code) || host) << where << ": " << answer.error()->what();
            if (code == kNoOverload) RecordProperty(where, "no overload fits the plain values");
        }
    }
    std::filesystem::current_path(home);
}

}  // namespace
}  // namespace zo::host
