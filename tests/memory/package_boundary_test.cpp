// tests/memory/package_boundary_test.cpp: memory that runs out in an operation of a package that the host got from
// the document factory, or while the host reads a document's value as bytes, reaches the host as the operation's
// error, or as false or nothing, and never as an exception; the package is then whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "entry/document_factory.h"
#include "graphics/images/image_holder.h"
#include "host/vm/types.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/memory/host_shortages.h"
#include "tests/memory/shares.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo {
namespace {

Ref<IPaquetDocx> packageFromTheFactory() {
    return Cree<CFabriqueDocument>()->piCreePaquetDocx();
}

/// What the host sees of a package, read without a save, which would date it.
std::string contentOf(IPaquetDocx& package) {
    std::string seen;
    for (const bool held : {package.bADocument(), package.piGetStyles() != nullptr, package.piGetTheme() != nullptr,
                            package.piGetNumerotations() != nullptr, package.bEntetesPairesImpaires()})
        seen += held ? '+' : '-';
    seen += ' ' + std::to_string(package.nGetCouleurFond());
    for (const auto property : {EProprieteDocument::Titre, EProprieteDocument::Revision})
        seen += '|' + sVersUTF8(package.GetPropriete(property).sEnChaine());
    return seen + '|' + sVersUTF8(package.GetTexteBrut());
}

/// Each of the package's operations is run with every allocation failing in turn, and a save holds many: they run in
/// shares.
class PackageOperationBoundary : public test::ShareOfRows {};

TEST_P(PackageOperationBoundary, MemoryThatRunsOutInAnOperationReachesTheHostAsAnError) {
    // The host holds only what the factory hands it.
    Ref<IPaquetDocx> package;
    CXError error;
    CXBuffer bytes;
    Ref<IPaquetDocx> copy;
    // A theme of another document, made this one's.
    const Ref<IPaquetDocx> other = packageFromTheFactory();
    ASSERT_TRUE(other->bNouveau(error));
    Ref<ITheme> theme;
    const CValeurVM title = CValeurVM::Texte(u"a title of some length");
    const struct {
        const char* what;
        std::function<bool()> operation;
    } operations[] = {
        {"set a property", [&] { return package->SetPropriete(EProprieteDocument::Titre, title); }},
        {"add the lists", [&] { return package->piGetOuCreeNumerotations() != nullptr; }},
        {"colour the background",
         [&] {
             package->SetCouleurFond(0x00123456);
             return true;
         }},
        {"tell even and odd headers apart",
         [&] {
             package->SetEntetesPairesImpaires(true);
             return true;
         }},
        {"read a property", [&] { return package->GetPropriete(EProprieteDocument::Titre).VueTexte().has_value(); }},
        {"save it as bytes", [&] { return package->bEnregistreTamponSimple(bytes, error); }},
        {"save it as bytes with a password", [&] { return package->bEnregistreTampon(bytes, error, u"secret"); }},
        {"replace its theme", [&] { return package->piRemplaceTheme(theme.get()) != nullptr; }},
        {"copy it",
         [&] {
             copy = package->pclCloneSimple(error);
             return copy != nullptr;
         }},
    };
    for (size_t row = 0; row < std::size(operations); ++row) {
        if (!ofThisShare(row)) continue;
        const auto& [what, operation] = operations[row];
        const auto prepare = [&] {
            package = packageFromTheFactory();
            package->bNouveau(error);
            package->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"the title that it had"));
            package->SetPropriete(EProprieteDocument::Revision, CValeurVM::Texte(u"41"));
            copy = nullptr;
            bytes = {};
            theme = other->piGetTheme()->pclCloneVersDocument(*package);
            error = CXError();
        };
        test::expectShortageKeptFromTheHost(
            what, operation, prepare, [&] { return contentOf(*package); }, error);
    }
}

ZO_SHARES_OF_ROWS(PackageOperationBoundary);

/// A copy is given guarded too, and is the library's own package to the library.
TEST(PackageBoundary, ACopyIsGivenGuardedToo) {
    const Ref<IPaquetDocx> package = packageFromTheFactory();
    CXError error;
    ASSERT_TRUE(package->bNouveau(error));
    const Ref<IPaquetDocx> copy = package->pclCloneSimple(error);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->pclGetObjetPaquet(), package->pclGetObjetPaquet());
    EXPECT_NE(static_cast<IPaquetDocx*>(copy->pclGetObjetPaquet()), copy.get());
}

/// A large block of the saved archive is refused, and then the block of the size that it needs: the save reports the
/// shortage, whichever block of the archive it was, and whichever block of the encrypted file that holds the archive.
TEST(PackageBoundary, ASaveWhoseArchiveFindsNoRoomIsAShortage) {
    for (const std::u16string_view password : {u"", u"secret"}) {
        const Ref<IPaquetDocx> package = packageFromTheFactory();
        CXError error;
        ASSERT_TRUE(package->bNouveau(error));
        size_t refused = 0;
        for (size_t allowed = 0;; ++allowed) {
            CXBuffer bytes;
            error = CXError();
            test::failAllocationsLater(allowed, 2);
            const bool saved = package->bEnregistreTampon(bytes, error, password);
            if (!test::oneAllocationFailed()) break;
            ++refused;
            if (!saved) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed << ' ' << password.size();
            }
        }
        EXPECT_GT(refused, 0u);
    }
}

/// A save with a new password that fails leaves the package without it: the next plain save is not encrypted.
TEST(PackageBoundary, ASaveWithAPasswordThatFailsKeepsNoPassword) {
    Ref<IPaquetDocx> package;
    CXError error;
    CXBuffer bytes;
    bool saved = false;
    const size_t refused = test::failEachHostCallInTurn(
        [&] {
            package = packageFromTheFactory();
            package->bNouveau(error);
            bytes = {};
            error = CXError();
        },
        [&] { saved = package->bEnregistreTampon(bytes, error, u"secret"); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            if (escaped || saved) return;
            CXBuffer plain;
            ASSERT_TRUE(package->bEnregistreTamponSimple(plain, error)) << allowed;
            EXPECT_TRUE(EnTexte(plain.Vue()).starts_with("PK")) << allowed << ": saved with the refused password";
        });
    EXPECT_GT(refused, 0u);
}

TEST(PackageBoundary, ANewOrOpenedPackageIsWholeOrEmptyWhenMemoryRunsOut) {
    CXBuffer opened;
    {
        const Ref<IPaquetDocx> source = packageFromTheFactory();
        CXError error;
        ASSERT_TRUE(source->bNouveau(error));
        ASSERT_TRUE(source->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"the one opened")));
        ASSERT_TRUE(source->bEnregistreTamponSimple(opened, error));
    }
    // Pictures embedded and linked, a shape drawn in its theme's style, and a picture fill of each kind.
    test::Docx drawings(
        R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="3600" cy="3600"/><wp:docPr id="4" name="p"/><a:graphic>)"
        R"(<a:graphicData uri="u"><pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="p"/><pic:cNvPicPr/></pic:nvPicPr>)"
        R"(<pic:blipFill dpi="0"><a:blip r:embed="e" cstate="print"><a:lum/></a:blip><a:srcRect l="25%" b="-5000"/>)"
        R"(<a:tile tx="2pt" sx="50%" algn="br"/></pic:blipFill><pic:spPr><a:xfrm rot="60000"><a:ext cx="3600" )"
        R"(cy="3600"/></a:xfrm><a:prstGeom prst="rect"/></pic:spPr></pic:pic><pic:pic><pic:blipFill>)"
        R"(<a:blip r:link="l"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill></pic:pic><wps:wsp><wps:spPr>)"
        R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:schemeClr val="accent1"><a:tint val="66000"/></a:schemeClr></a:gs>)"
        R"(</a:gsLst><a:lin ang="5400000"/></a:gradFill><a:ln w="12700" cap="flat"><a:pattFill prst="pct5"><a:fgClr>)"
        R"(<a:srgbClr val="FF0000"/></a:fgClr></a:pattFill><a:custDash><a:ds d="100000" sp="50000"/></a:custDash>)"
        R"(<a:miter lim="800000"/><a:tailEnd type="oval"/></a:ln></wps:spPr><wps:style><a:lnRef idx="2">)"
        R"(<a:schemeClr val="accent1"/></a:lnRef><a:fillRef idx="1001"/><a:effectRef idx="0"/><a:fontRef idx="minor"/>)"
        R"(</wps:style><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)");
    drawings.entry("word/media/e.png", "not quite a picture", "image/png")
        .relate("word/document.xml", "image", "media/e.png", "e")
        .relate("word/document.xml", "image", "file:///pictures/a.png", "l", true);
    const CXBuffer withDrawings = drawings.bytes();
    // Both start by emptying the package, so what it had is gone in any case.
    const struct {
        const char* what;
        std::function<bool(IPaquetDocx&, CXError&)> operation;
        std::string whole;
    } operations[] = {
        {"make it new", [](IPaquetDocx& package, CXError& error) { return package.bNouveau(error); }, "+++-- "},
        {"open bytes",
         [&](IPaquetDocx& package, CXError& error) { return package.bOuvreTamponSimple(opened.Vue(), error); },
         "+++-- "},
        {"open drawings",
         [&](IPaquetDocx& package, CXError& error) { return package.bOuvreTamponSimple(withDrawings.Vue(), error); },
         "+---- "},
    };
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    for (const auto& [what, operation, whole] : operations) {
        Ref<IPaquetDocx> package;
        CXError error;
        bool done = false;
        const size_t refused = test::failEachHostCallInTurn(
            [&] {
                package = packageFromTheFactory();
                package->bNouveau(error);
                package->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"the title that it had"));
                error = CXError();
            },
            [&] { done = operation(*package, error); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception reached the host";
                if (escaped) return;
                const std::string now = contentOf(*package);
                CXBuffer saved;
                CXError refusal;
                const bool savable = package->bEnregistreTamponSimple(saved, refusal);
                if (done) {
                    EXPECT_EQ(now.substr(0, whole.size()), whole) << what << ' ' << allowed;
                    EXPECT_TRUE(savable) << what << ' ' << allowed;
                    return;
                }
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
                // Empty, as an open that fails leaves it: nothing of the former document, nor half of a new one.
                EXPECT_EQ(now, "----- " + std::to_string(package->nGetCouleurFond()) + "|||") << what << ' ' << allowed;
                EXPECT_FALSE(savable) << what << ' ' << allowed << ": a package half made was saved";
                EXPECT_TRUE(package->bNouveau(refusal)) << what << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(PackageBoundary, ADocumentsValueThatCannotBeSavedReachesTheHostAsNoBytes) {
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    CXError error;
    const Ref<CDocumentVM> document = CDocumentVM::pclCree(error);
    // The value takes the document's bytes as it is read. One allocation fails at a time: a save that memory refuses
    // leaves the picture with no bytes, and the host is told why; a value that cannot be made at all fails with the
    // shortage, which the member's caller answers.
    CValeurVM value;
    bool escaped = false;
    const size_t refused = test::failOneAllocationInTurn(
        [&] {
            value = CValeurVM();
            escaped = false;
            types.takeReportedCode();
        },
        [&] {
            try {
                value = document->GetValeur();
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
        },
        [&](size_t allowed) {
            if (escaped) return;
            const auto* held = value.pObjet<CImage>();
            ASSERT_TRUE(held) << allowed;
            if (held->GetOctets().Vue().empty()) {
                EXPECT_NE(types.takeReportedCode(), 0u) << allowed << ": a failure that the host is not told of";
            }
        });
    EXPECT_GT(refused, 0u);
    value = document->GetValeur();
    const auto* held = value.pObjet<CImage>();
    ASSERT_TRUE(held);
    EXPECT_TRUE(EnTexte(held->GetOctets().Vue()).starts_with("PK"));
}

}  // namespace
}  // namespace zo
