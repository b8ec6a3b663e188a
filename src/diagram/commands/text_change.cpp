// diagram/commands/text_change.cpp: gives an element its former text, or its new one.
#include "diagram/commands/text_change.h"

#include "diagram/text/text_block.h"

namespace zo {

CCommandeTexte::CCommandeTexte(CDiagForme& element, STContenuTexte avant)
    : m_element(&element),
      m_avant(std::move(avant)),
      m_apres(element.Texte().Contenu()),
      m_boite(element.vGetRectangle()) {}

void CCommandeTexte::vAnnule() {
    SetTexte(m_avant);
    // A link's box follows its text; setting it would stretch the route. A box that is still the one kept is left
    // alone: setting it again computes anew the links that it holds or that hang on it, which the edit did not.
    if (!m_element->bEstLien() && m_element->vGetRectangle() != m_boite) m_element->SetRectangle(m_boite);
}

void CCommandeTexte::SetTexte(const STContenuTexte& contenu) const {
    const CModificationElement modification(*m_element);
    m_element->Texte().RemetTextes(contenu);
}

}  // namespace zo
