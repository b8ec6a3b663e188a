// document/objects/operations/exports.cpp: lays the document out, then hands it to the exporter or to a painter.
#include "document/objects/operations/exports.h"

#include <cmath>

#include "document/document.h"
#include "document/html/html_export.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painting_visitor.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

/// Hides the formatting marks until the scope is left, and waits until every page is laid out.
class CMiseEnPageComplete {
public:
    explicit CMiseEnPageComplete(CDocument& document) : m_moteur(document.pclGetMoteurMiseEnPage()) {
        if (!m_moteur) return;
        m_bMarquesVisibles = m_moteur->vGetMarquesVisibles();
        m_moteur->vSetMarquesVisibles(false);
        m_moteur->vMetEnPageToutEtAttend();
    }
    CMiseEnPageComplete(const CMiseEnPageComplete&) = delete;
    CMiseEnPageComplete& operator=(const CMiseEnPageComplete&) = delete;
    ~CMiseEnPageComplete() {
        if (m_bMarquesVisibles) m_moteur->vSetMarquesVisibles(true);
    }

    void Dessine(IContexteDessin& contexte) const {
        if (m_moteur) m_moteur->vDessine(contexte, EModeParcours::Dessin);
    }

private:
    const Ref<IMoteurMiseEnPage> m_moteur;
    bool m_bMarquesVisibles = false;
};

/// Passes over the pages before the one that it wants, and draws that one into a bitmap of its size.
class CRenduPage final : public CVisiteurDessinPeintre {
public:
    explicit CRenduPage(int32_t page) : m_nPage(page) {}

    Ref<IImagePNT> piGetImage() const { return m_peripherique ? piGetImagePeripherique(*m_peripherique) : nullptr; }

    ESuiteVisite nDessinePage(IVueElement& page, EPhaseVisite phase) override {
        if (phase != EPhaseVisite::Entree) return ESuiteVisite::Continue;
        if (++m_nPagesVues != m_nPage) return m_nPagesVues < m_nPage ? ESuiteVisite::Passe : ESuiteVisite::Arrete;

        const CRectF cadre = page.Dessinable().GetRectangle();
        const auto nPixels = [](double longueur) { return static_cast<int32_t>(std::ceil(longueur)); };
        m_peripherique =
            piCreePeripheriqueDessin({nPixels(cadre.largeur), nPixels(cadre.hauteur)}, EGenrePeripherique::Image);
        if (!m_peripherique) return ESuiteVisite::Arrete;
        SetPeintre(piCreePeintre(*m_peripherique));
        piGetPeintre()->vComposeTransforme(CMatrice::Translation(-std::floor(cadre.x), -std::floor(cadre.y)));
        return nDessine(page.Dessinable());
    }

private:
    const int32_t m_nPage;
    int32_t m_nPagesVues = 0;
    Ref<IPeripheriqueDessin> m_peripherique;
};

}  // namespace

bool bExporteHTML(CDocument& document, std::u16string_view chemin, uint32_t options, CXError& erreur) {
    const CMiseEnPageComplete miseEnPage(document);
    const CVerrouLectureDocument verrou(document);
    const uint32_t mode = options & kHTMLStylesEnLigne ? kHTMLStylesEnLigne : kHTMLImagesEnFichiers;
    // A document without content writes no file, which is no success to report.
    return document.bAContenu() && ExporteHTMLFichier(document, chemin, mode, erreur);
}

CXBuffer ExporteHTML(CDocument& document, uint32_t options, CXError& erreur) {
    const CMiseEnPageComplete miseEnPage(document);
    const CVerrouLectureDocument verrou(document);
    if (!document.bAContenu()) return {};
    // A page that is written without one of its pictures is a failure too: the caller is told, and given none.
    CFluxMemoire flux;
    if (ExporteHTMLFlux(document, flux, options & kHTMLStylesEnLigne, erreur)) return CXBuffer(flux.GetOctets());
    if (!erreur.bEnErreur()) erreur.SetErreur(EErreur::OperationImpossible);
    return {};
}

Ref<IImagePNT> piImageDePage(CDocument& document, int32_t page) {
    if (!document.bAContenu()) return nullptr;
    CRenduPage rendu(page);
    CMiseEnPageComplete(document).Dessine(rendu);
    return rendu.piGetImage();
}

}  // namespace zo
