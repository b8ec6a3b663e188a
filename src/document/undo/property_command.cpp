// document/undo/property_command.cpp: applying and reverting a change of property.
#include "document/undo/property_command.h"

#include "document/document.h"

namespace zo {

bool CCommandePropriete::Applique() {
    // A null record means that nothing was written, so nothing is reported and no layout is asked
    // for.
    if (!Garde(m_ecriture())) return false;
    const ENatureModification nature = m_portee.nature;
    // These two natures concern the whole document, so the range in `m_portee` is ignored.
    if (nature == ENatureModification::ToutLeDocument || nature == ENatureModification::ElementEntier) {
        SignaleTout(nature);
    } else {
        Signale(m_portee.debut, m_portee.longueur, nature);
    }
    PrevientLaMiseEnPage();
    return true;
}

void CCommandePropriete::Defait() {
    CCommandeEdition::Defait();
    // The records are restored first, so that whoever the notice reaches finds the former value in
    // place.
    PrevientLaMiseEnPage();
}

void CCommandePropriete::PrevientLaMiseEnPage() {
    CDocument* document = piGetHistoire() ? Histoire().pclGetDocument() : nullptr;
    // A command without a story, or whose story is gone, has nobody to tell.
    if (!document) return;
    if (m_portee.bChampsDeMiseEnPage)
        document->DemandeMiseAJourChamps(kChampPage | kChampNombrePages | kChampRenvoiPage);
    if (m_portee.nature == ENatureModification::ToutLeDocument) document->Centre().invocation.Diffuse();
}

}  // namespace zo
