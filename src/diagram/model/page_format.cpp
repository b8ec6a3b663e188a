// diagram/model/page_format.cpp: the size of the pages on which a diagram is laid out and printed.
#include "diagram/model/page_format.h"

#include "diagram/model/diagram.h"

namespace zo {

CDiagMiseEnPage::CDiagMiseEnPage(CDiagramme* diagramme) : m_diagramme(diagramme) {}

void CDiagMiseEnPage::ModifieAvecAnnulation(int32_t CXSize::*cote, double millimetres) {
    const int32_t micrometres = nMicronsArrondis(millimetres);
    if (micrometres == taille.*cote) return;
    const Ref<CDiagMiseEnPage> format(this);
    const auto applique = [=] { format->taille.*cote = micrometres; };
    if (m_diagramme)
        m_diagramme->ModifieReglage(applique, [format, ancienne = taille] { format->taille = ancienne; });
    else
        applique();
}

void CDiagMiseEnPage::Remplace(CXSize nouvelle) {
    if (nouvelle == taille) return;  // No step, as for the setters.
    const Ref<CDiagMiseEnPage> format(this);
    const auto applique = [=] { format->taille = nouvelle; };
    if (m_diagramme)
        m_diagramme->ModifieReglage(applique, [format, ancienne = taille] { format->taille = ancienne; });
    else
        applique();
}

}  // namespace zo
