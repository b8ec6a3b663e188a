// fuzz/diagram.cpp: a diagram's body, and a selection as the clipboard holds it. The first byte chooses.
#include <cstdlib>

#include "diagram/drawing/diagram_drawing.h"
#include "diagram/model/lookup.h"
#include "diagram/model/selection.h"
#include "fuzz/support/target.h"
#include "graphics/painting/painter_access.h"
#include "tests/diagram/sample_diagram.h"

namespace zo::fuzz {
namespace {

// The count stays last, as it is the divisor that brings any first byte into range. The other
// values are written into the seeds, so changing their order changes what a stored input means.
enum Form : uint8_t { kBody, kSelection, kFormCount };

/// All that is done with a diagram once it is open.
void use(CDiagramme& diagram) {
    const Ref<IPeintre> painter = piCreePeripheriqueDessin({64, 64}, EGenrePeripherique::Image)->vpiCreePeintre();
    // Pages are numbered from zero, so this prints the last one.
    diagram.ImprimePage(*painter, static_cast<int32_t>(diagram.nGetNombrePagesImpression() - 1));
    nGetIndiceElementEnPosition(diagram, {50, 50});
    RechercheElements(diagram, u"a", kRechercheSansCasseNiAccents);
    for (const auto& element : diagram.Racine().Enfants()) {
        // The snapshot is taken before the element is resized and then restored, so moving is
        // exercised and the next element starts from the diagram as it was.
        CInstantaneElement before(*element);
        element->SetRectangle({5, 5, 40, 30});
        before.Restaure();
    }
    CXError error;
    // The diagram is written out and read into a new one, so a value that can be loaded but not
    // loaded again after saving fails here.
    require(Cree<CDiagramme>()->bChargeDepuisOctets(diagram.Octets(), error),
            "what was read can be saved and read again");
}

}  // namespace

std::vector<Bytes> seeds() {
    const auto diagram = Cree<CDiagramme>();
    // The sample has to end with a link, since its last child is dereferenced as one below.
    test::addEveryKind(*diagram);
    // A dashed link with a text and a bend, which is cut back to a curved outline.
    CDiagLien& link = *diagram->Racine().Enfants().back()->vpclCommeLien();
    link.Bordure().trait.style = 1;
    link.Texte().SetTexteBrut(u"yes", {});
    link.CreeCollectionPointsDePassage().Insere(0, {330, 60});
    link.Debut().ModifieModeAttache(EModeAttache::SurContour);
    link.Fin().ModifieModeAttache(EModeAttache::SurContour);

    // One seed holds the whole body; the loop then adds one for each element alone, so that every
    // kind has a short input of its own.
    std::vector<Bytes> inputs{withChoice(kBody, diagram->Octets())};
    for (const auto& element : diagram->Racine().Enfants()) {
        const auto selection = Cree<CDiagSelection>();
        selection->CopieSelection({element});
        CFluxMemoire stream;
        if (!selection->bEcritSelection(stream, EFormeSelection::Elements, diagram->Racine())) std::abort();
        inputs.push_back(withChoice(kSelection, stream.GetOctets()));
    }
    return inputs;
}

void run(Input input) {
    // The remainder accepts any byte: 6 reads a body and 7 a selection.
    const uint8_t form = takeChoice(input) % kFormCount;
    const auto diagram = Cree<CDiagramme>();
    CFluxMemoire stream(input);
    CXError error;
    if (form == kSelection) {
        const auto selection = Cree<CDiagSelection>();
        // The result is not looked at: whatever elements the selection holds afterwards go into
        // the diagram, even if the reading failed.
        selection->bLitSelection(stream, EFormeSelection::Elements, diagram->Racine(), &error);
        for (const auto& element : selection->Elements()) diagram->AjouteElementDiagramme(element);
        // Links are joined once the loop has added every element, since a link may refer to one
        // that comes after it.
        diagram->Racine().RelieLiensEnfants();
        diagram->Racine().RelieLiensLibresImbriques();
    } else if (!diagram->bLitDiagramme(stream, error)) {
        // Comparing with a new diagram shows whether a failed reading left something behind.
        require(diagram->Octets() == Cree<CDiagramme>()->Octets(), "a refused body changes nothing");
    }
    // A refused body gets here too, so use() also has to cope with an empty diagram.
    use(*diagram);
}

}  // namespace zo::fuzz
