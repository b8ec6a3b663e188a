// document/stories/text_holder.cpp: the services that a holder makes on demand.
#include "document/stories/text_holder.h"

#include "document/document.h"
#include "document/rich_text_interface.h"
#include "document/stories/block_index.h"
#include "document/tables/cell_grid.h"
#include "module/boundary.h"

namespace zo {

CPorteurTexte::CPorteurTexte(Ref<CCentreNotificationDocument> centre)
    : m_centre(std::move(centre)),
      m_indexBlocs(std::make_unique<CIndexBlocs>(*this)),
      m_indexGrilles(std::make_unique<CIndexGrilles>(*this)) {}

CPorteurTexte::~CPorteurTexte() = default;

void CPorteurTexte::Termine() {
    // Runs in a destructor, where no caller is left to hand a failure to. Each listener is told whatever one before it
    // throws: one left unaware would keep this holder, which goes.
    static_cast<void>(m_centre->finPorteur.DiffuseATous(*this));
    if (m_texte) m_texte->Detache();
    if (m_suivi) m_suivi->Detache();
    InvalidePoignees();
}

ITexteRiche* CPorteurTexte::piGetTexteRiche() {
    std::call_once(m_texteCree, [this] {
        if (const auto cree = ServicesDocument().creeTexteRiche) m_texte = cree(*this);
    });
    return m_texte.get();
}

CSuiviSelection* CPorteurTexte::pclGetSuiviSelection() {
    std::call_once(m_suiviCree, [this] { m_suivi = Cree<CSuiviSelection>(*this); });
    return m_suivi.get();
}

bool CPorteurTexte::bGetNombrePages(uint32_t& nombre) {
    // The host asks for its page count here. Reading the pages takes memory once more threads read them than their
    // lock has room for; a shortage then answers that no page is known, and the host is told of it.
    nombre = 0;
    return SansException([&] {
        nombre = nNombrePagesDe(*this);
        return nombre > 0;
    });
}

uint32_t nNombrePagesDe(IDocument& histoire) {
    const CDocument* document = histoire.pclGetDocument();
    const IPagesDocument* pages = document ? document->piGetPages() : nullptr;
    return pages ? pages->nGetNombrePages() : 0;
}

CPaquetDocx* CPorteurTexte::pclGetPaquet() {
    CDocument* document = pclGetDocument();
    return document ? document->pclGetPaquet() : nullptr;
}

}  // namespace zo
