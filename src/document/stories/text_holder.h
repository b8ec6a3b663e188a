// document/stories/text_holder.h: what the holders of all stories share.
#pragma once

#include <memory>
#include <mutex>

#include "document/notifications.h"
#include "document/story.h"

namespace zo {

class CIndexBlocs;
class CIndexGrilles;

/// Makes the story's selection and its editing operations on first request, once, whichever threads ask.
class CPorteurTexte : public CObjetRefCompte<IDocument> {
public:
    CCentreNotificationDocument& Centre() const { return *m_centre; }
    CIndexBlocs& IndexBlocs() const { return *m_indexBlocs; }
    CIndexGrilles& IndexGrilles() const { return *m_indexGrilles; }

    CCentreNotificationDocument* pclGetCentreNotification() const final { return m_centre.get(); }
    ITexteRiche* piGetTexteRiche() final;
    CSuiviSelection* pclGetSuiviSelection() final;
    CDocument* pclGetDocumentPrincipal() final { return pclGetDocument(); }
    bool bGetNombrePages(uint32_t& nombre) final;
    CPaquetDocx* pclGetPaquet() override;
    bool bEstEntetePied() const override { return false; }
    int64_t nSetNumeroPage(int64_t) override { return -1; }
    IDocument* piGetPorteurPrincipal() override { return this; }

protected:
    explicit CPorteurTexte(Ref<CCentreNotificationDocument> centre);
    ~CPorteurTexte() override;

    /// Called by the destructor of the concrete holder, while those who are told can still question it.
    void Termine();

private:
    const Ref<CCentreNotificationDocument> m_centre;
    const std::unique_ptr<CIndexBlocs> m_indexBlocs;
    const std::unique_ptr<CIndexGrilles> m_indexGrilles;
    std::once_flag m_texteCree;
    std::once_flag m_suiviCree;
    Ref<ITexteRiche> m_texte;
    Ref<CSuiviSelection> m_suivi;
};

/// The pages of the story's document laid out so far, 0 while there is none, for the library's own callers: when memory
/// runs short to read them, this throws, where the host's `bGetNombrePages` answers that no page is known.
uint32_t nNombrePagesDe(IDocument& histoire);

}  // namespace zo
