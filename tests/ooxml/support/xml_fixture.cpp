// tests/ooxml/support/xml_fixture.cpp: the part that holds a scrap of XML.
#include "tests/ooxml/support/xml_fixture.h"

#include <stdexcept>

#include "ooxml/tree/schema.h"
#include "ooxml/tree/writer.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo::test {
namespace {

// Reads a scrap of XML into a part made for it, and writes an element back as text through another
// such part. Both directions wrap the content in a `scrap` root that declares the namespaces, so
// prefixes resolve on reading and their declarations can be cut off with the root on writing.
// Reading needs `make` set, and writing needs `guest` set, before the part is used.
class ScrapPart final : public CElementDecrit<ScrapPart, ETypeElement::PartieAutre, CPartieOOXML> {
public:
    std::function<ElementPossede()> make;
    const CElementOOXML* guest = nullptr;

    std::string_view pszGetNom() const override { return "scrap"; }
    // The name read is ignored: whatever the child is called, `make` decides its class.
    ElementPossede pclCreeEnfant(const STNomLu&) override { return make(); }
    void vEcrit(CContexteEcritureXML& context) const override { context.bEcritElement(*guest); }
};

}  // namespace

std::string allDeclarations() {
    std::string declarations;
    // Index 0 is passed over here and in `xmlOf`, so it gets no declaration.
    for (size_t i = 1; i < kNombreEspacesNoms; ++i) {
        declarations += sFormate(R"( xmlns:%s="%s")", kPrefixes[i], sUriEspaceNoms(static_cast<EEspaceNoms>(i)));
    }
    return declarations;
}

std::string xmlOf(const CElementOOXML& element) {
    ScrapPart part;
    part.guest = &element;
    for (size_t i = 1; i < kNombreEspacesNoms; ++i) part.AjouteDeclarationEspaceNoms(static_cast<EEspaceNoms>(i));
    CXBuffer bytes;
    CXError error;
    EXPECT_TRUE(part.bSerialisePartie(bytes, error));
    const std::string_view text = EnTexte(bytes.Vue());
    const size_t start = text.find('>', text.find("<scrap")) + 1;
    // Keeps what lies between the root's opening tag and the last `<`, which begins its closing
    // tag. If the root was written self-closed, that last `<` lies before `start`, and `std::max`
    // makes the result empty instead of letting the length wrap round.
    return std::string(text.substr(start, std::max(start, text.rfind('<')) - start));
}

CElementOOXML* findNamed(const CElementOOXML& root, std::string_view name) {
    CElementOOXML* found = nullptr;
    // A child is compared before its descendants, and the list is searched before the schema's
    // fields, so the first match may not be the first in the written XML. Once one is found, later
    // calls do nothing.
    const auto look = [&](const CElementOOXML& child) {
        if (!found) found = child.pszGetNom() == name ? const_cast<CElementOOXML*>(&child) : findNamed(child, name);
    };
    for (const ElementPossede& child : root.Enfants()) look(*child);
    root.vSchema().PourChaqueEmplacement(root, [&](const STEnfant&, const CEmplacement& place) {
        if (place) look(*place.pclGetElement());
    });
    return found;
}

Ref<CPartieOOXML> readScrap(std::string_view xml, std::function<ElementPossede()> make,
                            std::string_view rootAttributes) {
    const auto part = Cree<ScrapPart>();
    part->make = std::move(make);
    CXError error;
    // `rootAttributes` is joined directly to the last declaration, so it must begin with a space.
    if (!part->bAnalyseTexte(
            "<scrap" + allDeclarations() + std::string(rootAttributes) + ">" + std::string(xml) + "</scrap>", error)) {
        throw std::invalid_argument(sVersUTF8(error.sGetTexteDebug()));
    }
    return part;
}

}  // namespace zo::test
