// runtime/streams/file_facade.h: a file whose stream is only made when it is first opened.
#pragma once

#include "runtime/streams/file_stream.h"

namespace zo {

/// The operations of an open file are its stream's, through `->`.
class CFacadeFichier {
public:
    CFacadeFichier() = default;
    /// Over a stream that exists already, such as a buffered or a memory one.
    explicit CFacadeFichier(Ref<IXStream> flux) : m_flux(std::move(flux)) {}
    // A copy would share the open file: opening or closing one would open or close the other's.
    CFacadeFichier(const CFacadeFichier&) = delete;
    CFacadeFichier& operator=(const CFacadeFichier&) = delete;
    CFacadeFichier(CFacadeFichier&&) = default;
    CFacadeFichier& operator=(CFacadeFichier&&) = default;

    bool bOuvre(std::u16string_view chemin, EAcces acces, EPartage partage, EDisposition disposition,
                uint32_t drapeaux = 0, bool* pbCree = nullptr) {
        if (!m_flux) m_flux = Cree<CXStreamFichier>();
        return m_flux->bOuvre(chemin, acces, partage, disposition, drapeaux, pbCree);
    }

    /// Closes the stream and lets it go; when closing fails it is kept, for its error.
    bool Ferme() {
        if (m_flux && !m_flux->Ferme()) return false;
        m_flux = nullptr;
        return true;
    }

    IXStream* operator->() const { return m_flux.get(); }
    bool bCopieVers(CFacadeFichier& destination, int64_t n = -1) {
        return m_flux && destination.m_flux && m_flux->bCopieVers(*destination.m_flux, n);
    }

    // These may be asked before any open.
    bool bEstOuvert() const { return m_flux && m_flux->bEstOuvert(); }
    std::u16string_view sGetChemin() const { return m_flux ? m_flux->sGetChemin() : u""; }
    EAcces eGetAcces() const { return m_flux ? m_flux->eGetAcces() : EAcces::Aucun; }
    CXError* pclGetErreur() const { return m_flux ? &m_flux->GetErreur() : nullptr; }

private:
    Ref<IXStream> m_flux;
};

}  // namespace zo
