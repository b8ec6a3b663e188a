// tests/memory/shortage_test.cpp: when memory runs out in a factory or a collection, the host gets no exception.
#include <gtest/gtest.h>

#include "abi/business_rules.h"
#include "abi/document_factory.h"
#include "abi/painting/icons.h"
#include "abi/pivot/model.h"
#include "abi/planning/factories.h"
#include "abi/planning/model.h"
#include "abi/widgets/tokens.h"
#include "document/document_interface.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using Made = Ref<IObjetRefCompte>;

/// Lets `work` have ever more allocations, until it needs no more: it must fail until then, and then succeed.
void expectToFailUntilThereIsEnough(const char* what, const std::function<Made()>& work) {
    for (size_t allowed = 0;; ++allowed) {
        Made made;  // Released after the shortage: a destructor has no way to fail.
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            made = work();
            felt = shortage.felt();
        }
        ASSERT_NE(bool(made), felt) << what << ", with " << allowed << " allocations";
        if (!made) continue;
        EXPECT_GT(allowed, 0u) << what;
        return;
    }
}

/// What an operation of a factory makes, if the factory itself could be had.
template <class Factory, class Product>
Made makes(Factory* handedOut, Product (Factory::*create)()) {
    const auto factory = Ref<Factory>::Adopte(handedOut);
    return factory ? (factory.get()->*create)() : nullptr;
}

TEST(Shortage, MakesAFactoryAnswerNothing) {
    const Library library;
    const auto proxy = library.proxy();
    const std::pair<const char*, std::function<Made()>> cases[] = {
        {"pivot", [&] { return makes(proxy->piFabriqueTCD(), &IFabriqueElementsTCD::pclCreeDefinition); }},
        {"document", [&] { return makes(proxy->piFabriqueDocument(), &IFabriqueDocument::piCreeDocument); }},
        {"package", [&] { return makes(proxy->piFabriqueDocument(), &IFabriqueDocument::piCreePaquetDocx); }},
        {"planning", [&] { return makes(proxy->piFabriquePlanning(), &IFabriqueModelePlanning::piCreeModele); }},
        {"tokens", [&] { return makes(proxy->piFabriqueJetons(), &IFabriqueJetons::vpiCreeCollection); }},
        {"icons", [&] { return Made::Adopte(proxy->piIcones()); }},
        {"family", [&] { return Made::Adopte(proxy->piObjetFamille(machine())); }},
    };
    for (const auto& [what, work] : cases) expectToFailUntilThereIsEnough(what, work);
}

template <class Interface>
Interface& as(const Value& collection) {
    return static_cast<Interface&>(*std::get<Ref<ICollectionBaseVM>>(collection.content()));
}

TEST(Shortage, IsTheErrorOfACollectionsOperation) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(ids::function::kAppend, {document, "Some text"}).check();
    const Value paragraphs = document.get(ids::document::kParagraphs), styles = document.get(ids::document::kStyles);

    CXError error;
    expectToFailUntilThereIsEnough("a paragraph", [&] {
        return as<ICollectionVM>(paragraphs).vpiGetItem(0, {&machine(), error});
    });
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    expectToFailUntilThereIsEnough("a walk over the styles", [&] {
        const Ref<IEnumerateurVM> walk = as<ICollectionCleVM>(styles).vpiGetEnumerateur();
        return walk && !walk->vbPremier() ? walk : nullptr;
    });
}

}  // namespace
}  // namespace zo::host
