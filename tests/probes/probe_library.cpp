// tests/probes/probe_library.cpp: small models, bound in every way that the frame offers, in place of the real
// families.
#include <map>

#include "abi/geo_position.h"
#include "bindings/frame.h"
#include "graphics/images/image_holder.h"
#include "module/indexed_collection.h"
#include "module/keyed_collection.h"
#include "module/language_object.h"
#include "module/object_creation.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

struct Item : CObjetLangage<Item, ETypeModele::Rappel> {
    int32_t number = 0;

    static Ref<Item> make(int32_t a, std::optional<int32_t> b) {
        Ref<Item> item = Cree<Item>();
        item->number = a * b.value_or(1);
        return item;
    }
    void vCopieDepuis(const Item& source, const STAppel&) override { number = source.number; }
};

struct Sample : CObjetLangage<Sample, ETypeModele::RendezVous> {
    enum class Level : uint8_t { Low, High };

    bool flag = false;
    Level level = Level::Low;
    uint32_t colour = 0;
    double real = 0;
    std::string narrow;
    std::u16string wide;
    CXString shared;
    STDateHeure date{};
    CValeurVM any;
    CTableauCXString texts;
    CImage image;
    STDescPolice font;
    Ref<IObjetRefCompte> procedure;
    Ref<ITableauVM> array;
    Ref<Item> child = Cree<Item>();
    Ref<IGeoPosition> position;
    Ref<CCollectionObjetsVM<Item>> items = Cree<CCollectionObjetsVM<Item>>();
    int32_t percent = 0;

    int32_t getPercent() const noexcept { return percent; }
    void setPercent(int32_t value, CXError& error) {
        if (value > 100) return error.SetErreur(EErreur::ValeurInvalide, value);
        percent = value;
    }
    IGeoPosition* getPosition(IVMHote* vm) {
        if (!position) position = piCreeModele<IGeoPosition>(vm, kDescripteurGeoPosition);
        return position.get();
    }

    // Written as models often are, so that a copy onto itself would lose the text.
    void vCopieDepuis(const Sample& source, const STAppel&) override {
        wide.clear();
        wide += source.wide;
    }
    void vReinitialise(const STAppel&) override { wide.clear(); }
};

class NamedItems final : public CCollectionCleVM {
public:
    EStatutVM veExiste(const CValeurVM& key, bool& exists) override {
        exists = items_.contains(name(key));
        return EStatutVM::Succes;
    }
    EStatutVM veGet(const CValeurVM& key, IResultatVM& result, const STAppel&) override {
        if (!items_.contains(name(key))) return EStatutVM::Introuvable;
        result.vSetObjet(items_[name(key)]);
        return EStatutVM::Succes;
    }
    EStatutVM veAjoute(const CValeurVM& key, const CValeurVM& value, const STAppel& call) override {
        if (items_.emplace(name(key), value.pObjet<Item>()).second) return EStatutVM::Succes;
        call.erreur.SetErreur(EErreur::SignetExistant);
        return EStatutVM::Refuse;
    }

private:
    static std::u16string name(const CValeurVM& key) { return std::u16string(key.sEnChaine().Vue()); }

    std::vector<CValeurVM> vtabCles() override {
        std::vector<CValeurVM> keys;
        for (const auto& [key, item] : items_) keys.push_back(CValeurVM::Texte(key));
        return keys;
    }

    std::map<std::u16string, Ref<Item>> items_;
};

struct Grid final : CObjetRefCompte<IAccesVM> {
    Ref<IElementVM> vpiAccede(int32_t, std::span<const CValeurVM> at, const STAppel&) override {
        return Item::make(at[0].nEnEntier(), at[1].nEnEntier());
    }
};

struct Holder : CObjetLangage<Holder, ETypeModele::Document, IPorteurDocument> {
    Ref<NamedItems> named = Cree<NamedItems>();

    IDocument* vpiGetDocument() override { return nullptr; }
    void vCopieDepuis(const Holder&, const STAppel&) override {}
};

struct Shape : CObjetLangage<Shape, ETypeModele::DiagForme> {
    double width = 0;

    double area(double height, std::optional<double> scale) const { return width * height * scale.value_or(1); }
    void vCopieDepuis(const Shape& source, const STAppel&) override { width = source.width; }
};

struct Rectangle : Shape {
    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagRectangle; }
};

/// One parameter for the two ways of naming a holder.
struct AnyHolder {
    std::u16string_view how;

    static std::optional<AnyHolder> Resout(const STAppel&, IModeleVM*) { return AnyHolder{u"interface"}; }
    static std::optional<AnyHolder> Resout(const STAppelFonction& call, IParametreVM* control) {
        if (!pclGetObjetControleParametre<IObjetRefCompte>(call, *control)) return std::nullopt;
        return AnyHolder{u"control"};
    }
};

std::u16string describe(AnyHolder holder, std::optional<std::u16string_view> suffix) {
    return std::u16string(holder.how).append(suffix.value_or(u""));
}

Ref<ITableauVM> bytesAsItems(std::string_view bytes, const STAppel& call) {
    Ref<ITableauVM> array = call.vm->pclCreeTableau(EGenreTableau::Objets);
    array->vbPrepareObjets(piTypeModele(ETypeModele::Rappel), bytes.size(), call);
    for (uint32_t i = 0; i < bytes.size(); ++i) array->vbSetObjet(*Item::make(uint8_t(bytes[i]), {}), i, call);
    return array;
}

int32_t throwing(bool memory) {
    if (memory) throw std::bad_alloc();
    throw std::out_of_range("probe");
}

/// A null item stands for a fresh one.
void adopt(Sample& sample, Item* item) {
    sample.child = item ? Ref(item) : Cree<Item>();
}

Ref<Item> unboundItem(Sample&, CXError& error) {
    error.SetErreur(EErreur::DocumentSansContenu);
    return Cree<Item>();
}

// clang-format off
constexpr auto kSampleProperties = Membres(0x8049000000,
    Propriete<Objet(Rappel), &Sample::child, adopt>(300, 23),
    Champ<kBooleen, &Sample::flag>(301, 0x0E18824D),
    Champ<Qualifie(kEntierQualifie, 0x14), &Sample::level>(302, 2).Drapeaux(0x8049000010),
    Champ<kEntier, &Sample::colour>(303, 3).SecondeEcriture(),
    Champ<kReel, &Sample::real>(304, 4).ParDefaut(),
    Champ<kTexte8, &Sample::narrow>(305, 5),
    Champ<kTexte, &Sample::wide>(306, 6),
    Champ<kChaine, &Sample::wide>(307, 7),
    Champ<kTexteUnicode, &Sample::shared>(308, 8),
    Champ<kDateHeure, &Sample::date>(309, 9),
    Champ<kValeurGardee, &Sample::any>(310, 10),
    Champ<kListeTextes, &Sample::texts>(311, 11),
    Propriete<kImage, [](Sample& s) { return Cree<CImage>(s.image); }, [](Sample& s, const CImage& i) { s.image = i; }>(312, 12),
    Champ<kPolice, &Sample::font>(313, 13),
    Champ<kProcedure, &Sample::procedure>(314, 14),
    Champ<Tableau(TableauGeoPosition), &Sample::array>(315, 15),
    Propriete<Objet(Rappel), &Sample::child>(316, 16),
    Propriete<ObjetValeur(GeoPosition), &Sample::getPosition>(317, 17),
    Propriete<kEntier, &Sample::getPercent, &Sample::setPercent>(318, 18),
    Propriete<kEntier64, [](const Sample& s) { return int64_t{s.percent} << 32; }>(319, 19),
    Propriete<Objet(Rappel), unboundItem>(320, 20),
    Propriete<kChaineUnicode, nullptr, [](Sample& s, const char16_t* text) { s.wide = text; }>(321, 21));
constexpr auto kSampleCollections = Membres(0x806100649C, Enumerateur<Objet(Rappel), &Sample::items>(322, 22));

constexpr std::array kItemConstructors{
    Constructeur<Cree<Item>>(), Constructeur<Item::make, kEntier>(), Constructeur<Item::make, kEntier, kEntier>()};
constexpr auto kItemProperties = Membres(1, Champ<kEntier, &Item::number>(372, 1));
constexpr auto kShapeProperties = Membres(1, Champ<kReel, &Shape::width>(751, 1));
constexpr auto kHolderCollections = Membres(1,
    Enumerateur<Objet(Rappel), &Holder::named>(446, 1, 0x215),
    Enumerateur<Objet(Rappel), [](Holder&) { return Cree<Grid>(); }>(449, 2, 0x207));

constexpr std::array kTypes{
    Type<ETypeModele::RendezVous>({.constructeurs = kConstructeurDe<Sample>, .proprietes = kSampleProperties, .enumerateurs = kSampleCollections}),
    Type<ETypeModele::Rappel>({.constructeurs = kItemConstructors, .proprietes = kItemProperties}),
    Type<ETypeModele::TcdEntetePosition>({.constructeurs = kConstructeurNul}),
    Type<ETypeModele::Document>({
        .constructeurs = kConstructeurDe<Holder>,
        .interfaces = kInterfaceDe<EGenreInterface::PorteurDocument, IPorteurDocument>,
        .methodes = kLiens<LienEtranger(423, 21, 37), Lien(433, 53)>,
        .enumerateurs = kHolderCollections}),
};
constexpr std::array kShapeTypes{
    Type<ETypeModele::DiagRectangle>({.constructeurs = kConstructeurDe<Rectangle>}),
    Type<ETypeModele::DiagForme>({.constructeurs = kConstructeurDe<Shape>, .methodes = kLiens<Lien(750, 111)>, .proprietes = kShapeProperties}),
};

constexpr std::array kBytesAsItems{Surcharge<bytesAsItems, kTableau, kTexteOuBuffer>()};
constexpr std::array kDescribe{
    Surcharge<describe, kChaineUnicode, Interface(EGenreInterface::PorteurDocument)>(),
    Surcharge<describe, kChaineUnicode, kControle>(),
    Surcharge<describe, kChaineUnicode, kControle, kTexteSysteme>()};
constexpr std::array kKindOf{
    Surcharge<[] { return u"none"; }, kChaine>(),
    Surcharge<[](double) { return u"real"; }, kChaine, kReel>(),
    Surcharge<[](int32_t) { return u"integer"; }, kChaine, kEntier | kIndice>(),
    Surcharge<[](STDateHeure) { return u"date"; }, kChaine, kDateHeure | kConvertible>(),
    Surcharge<[](std::span<const uint8_t>) { return u"buffer"; }, kChaine, kBuffer>(),
    Surcharge<[](Shape*) { return u"shape"; }, kChaine, Objet(DiagForme)>()};
constexpr std::array kThrowing{Surcharge<throwing, kEntier, kBooleen>()};
constexpr std::array kNumberOf{Surcharge<[](const Item& item) { return item.number; }, kEntier, Objet(Rappel)>()};
constexpr std::array kArea{
    Methode<&Shape::area, kReel, Objet(DiagForme), kReel>(),
    Methode<&Shape::area, kReel, Objet(DiagForme), kReel, kReel>()};

constexpr std::array kFunctions{
    Fonction(111, 1, kArea),
    Fonction(46, 1, kBytesAsItems),
    Fonction(47, 1, kNumberOf),
    Fonction(53, 0x4A081C3238000, kDescribe),
    Fonction(72, 1, kKindOf),
    Fonction(95, 1, kThrowing),
};
// clang-format on

constexpr STFamille kShapes{.types = kShapeTypes};
constexpr STFamille kOthers{kTypes, kFunctions};

}  // namespace
}  // namespace zo::liaison

std::span<const zo::STFamille* const> zo::FamillesDuModule() {
    static constexpr std::array families{&liaison::kShapes, &liaison::kOthers};
    return families;
}
