// diagram/drawing/path_recorder.h: a painter that turns what is drawn on it into path shapes.
#pragma once

#include <vector>

#include "diagram/shapes/path.h"
#include "graphics/painting/pass_through_painter.h"
#include "module/boundary.h"

namespace zo {

/// A fill and a stroke of the same path, one right after the other, make one shape.
///
/// The host's picture draws on it from its own code, which no exception may cross: memory that runs out there ends
/// the recording, and the assembly throws it once the host has returned.
class CPeintreEnregistreur final : public CPeintreNonImplemente {
public:
    static constexpr double kCoteSurface = 100;

    const std::vector<Ref<CDiagChemin>>& Formes() const { return m_formes; }
    const CRectF& Surface() const { return m_surface; }

    /// Fits the shapes to the surface, and answers the only one, or a group of them all; nothing without any.
    Ref<CDiagForme> pclAssembleFormes();

    void vClipRectangle(const CXRect&, EClippingMode) override {}
    /// At any depth, so that each restore finds the matrix of its own save.
    void SauveState() override;
    void RestaureState() override;
    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override { return nullptr; }
    void vDessinePath(const CStylo& stylo, const CPath& chemin) override;
    void vRemplitPath(const CBrosseGenerique& brosse, const CPath& chemin) override;
    /// Unlike on a real painter, `matrice` acts after what was composed before.
    void vComposeTransforme(const CMatrice& matrice) override { m_matrice = matrice * m_matrice; }
    double vdPixelParMM(bool) override { return 0; }
    CXRect vclCalculeRectangleEnglobant(const CPath& chemin, const CMatrice& matrice) override;
    bool vbDesactiveCache() override { return true; }
    Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError*) override { return nullptr; }

private:
    /// The last shape when it has that path, else a new one with neither line nor fill.
    CDiagChemin& FormePour(const CPath& chemin);
    void AjusteFormes();
    /// Stops at the first failure, which the assembly throws.
    CEchecDiffere m_echec;

    CRectF m_surface{0, 0, kCoteSurface, kCoteSurface};
    CMatrice m_matrice;
    std::vector<CMatrice> m_matricesSauvees;
    std::vector<Ref<CDiagChemin>> m_formes;
};

/// The outlines of a vector picture file as one shape or a group. Nothing, with the error set, when the file cannot be
/// loaded; nothing without an error when it has no outlines.
Ref<CDiagForme> pclImporteImage(std::u16string_view source, CXError& erreur);

}  // namespace zo
