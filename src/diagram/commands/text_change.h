// diagram/commands/text_change.h: the command that records a text which was edited in place.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/model/elements/element.h"
#include "diagram/text/text_content.h"

namespace zo {

/// It sets the text, plain or formatted, and its measured size. Changes of the format are steps of their own.
class CCommandeTexte final : public CCommandeDiagramme {
public:
    /// The element has its new text already.
    CCommandeTexte(CDiagForme& element, STContenuTexte avant);

    void vApplique() override { SetTexte(m_apres); }
    void vAnnule() override;

private:
    void SetTexte(const STContenuTexte& contenu) const;

    Ref<CDiagForme> m_element;
    STContenuTexte m_avant, m_apres;
    CRectF m_boite;
};

}  // namespace zo
