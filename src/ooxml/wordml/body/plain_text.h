// ooxml/wordml/body/plain_text.h: the text of whatever is walked, without its drawings and its deleted text.
#pragma once

#include <string>

#include "ooxml/tree/document_visitor.h"

namespace zo {

class CCollecteurTexte final : public IVisiteurDocument {
public:
    /// With `bSautsParagraphe`, "\r\n" separates the paragraphs. It always stands for a break.
    explicit CCollecteurTexte(bool bSautsParagraphe) : m_bSautsParagraphe(bSautsParagraphe) {}

    const std::u16string& sGetTexte() const { return m_sTexte; }

    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite nTexte(INoeudTexte& texte) override;
    EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }

private:
    const bool m_bSautsParagraphe;
    bool m_bPremier = true;
    std::u16string m_sTexte;
};

}  // namespace zo
