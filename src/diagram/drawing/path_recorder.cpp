// diagram/drawing/path_recorder.cpp: records the outlines of a picture, and fits them to the shapes' box.
#include "diagram/drawing/path_recorder.h"

#include "diagram/geometry/boxes.h"
#include "diagram/model/group.h"
#include "graphics/images/image_style.h"
#include "graphics/painting/generic_brush.h"
#include "graphics/painting/painter_access.h"

namespace zo {

// Records the paths that a picture draws as shapes, then fits them to a common box. Each path is
// put through the current matrix as it comes, so the recorded shapes share one coordinate system
// whatever was saved, composed or restored in between. The assembly runs once the drawing is over:
// it raises any failure kept from the recording, adjusts the paths and the surface together, and
// only then gives the shapes their final box.
void CPeintreEnregistreur::SauveState() {
    m_echec([&] { m_matricesSauvees.push_back(m_matrice); });
}

void CPeintreEnregistreur::RestaureState() {
    // A restore without a save is ignored, and the current matrix stays.
    if (m_matricesSauvees.empty()) return;
    m_matrice = m_matricesSauvees.back();
    m_matricesSauvees.pop_back();
}

void CPeintreEnregistreur::vDessinePath(const CStylo& stylo, const CPath& chemin) {
    m_echec([&] { FormePour(chemin).SetBordureDepuisStylo(stylo, m_matrice); });
}

void CPeintreEnregistreur::vRemplitPath(const CBrosseGenerique& brosse, const CPath& chemin) {
    m_echec([&] { FormePour(chemin).Fond().couleur = brosse.couleur; });
}

CXRect CPeintreEnregistreur::vclCalculeRectangleEnglobant(const CPath& chemin, const CMatrice& matrice) {
    CXRect rectangle{};
    // The result stays an empty rectangle if the copy fails.
    m_echec([&] {
        CPath copie = chemin;
        copie.Transforme(matrice);
        rectangle = BordsTronques(copie.GetRectangleEnglobant());
    });
    return rectangle;
}

CDiagChemin& CPeintreEnregistreur::FormePour(const CPath& chemin) {
    CPath trace = chemin;
    trace.Transforme(m_matrice);
    // Only the last shape is compared, after transformation: filling A, filling B, then stroking A
    // makes three shapes, and the line of A stays above B.
    if (m_formes.empty() || !m_formes.back()->chemin.bMemeTrace(trace)) {
        CDiagChemin& forme = *m_formes.emplace_back(Cree<CDiagChemin>());
        forme.SetRectangle(m_surface);
        forme.chemin = std::move(trace);
        forme.Fond().couleur = forme.Bordure().trait.couleur = kCouleurTransparente;
    }
    return *m_formes.back();
}

void CPeintreEnregistreur::AjusteFormes() {
    // Every point counts, that of a dot too, whose bounds have no size.
    CLimites points;
    for (const auto& forme : m_formes) forme->chemin.Etend(points);
    const CRectF limites = points.Rectangle();

    CTransformation2D vue;
    if (limites.x < 0 || limites.y < 0 || limites.dDroite() > m_surface.largeur || limites.dBas() > m_surface.hauteur) {
        // One scale for both axes, never above 1: a drawing of 200 by 50 that sticks out is halved
        // to 100 by 25.
        const double echelle =
            std::min({1.0, m_surface.hauteur / limites.hauteur, m_surface.largeur / limites.largeur});
        vue.Translate(-limites.x, -limites.y);
        vue.MetALEchelle(echelle, echelle);
    } else {
        // The box takes the drawing's proportions. Paths are percentages of it, so they are stretched the other way.
        const double marge = std::min(limites.x, limites.y);
        const CRectF cadre = BoiteElargie(limites, marge);
        // A frame without width or height has no usable ratio: the surface stays square and the
        // paths stay as recorded.
        if (cadre.largeur <= 0 || cadre.hauteur <= 0) return;
        vue.Translate(-cadre.x, -cadre.y);
        // A frame of 80 by 40 has a ratio of 2: the surface becomes 100 by 50, and the heights in
        // the paths double, which the flatter box halves again.
        const double rapport = cadre.largeur / cadre.hauteur;
        if (cadre.hauteur > cadre.largeur) {
            m_surface.largeur = std::ceil(m_surface.hauteur * rapport);
            vue.MetALEchelle(1 / rapport, 1);
        } else if (cadre.largeur > cadre.hauteur) {
            m_surface.hauteur = std::ceil(m_surface.largeur / rapport);
            vue.MetALEchelle(1, rapport);
        }
    }
    for (const auto& forme : m_formes) forme->chemin.Transforme(vue.directe);
}

Ref<CDiagForme> CPeintreEnregistreur::pclAssembleFormes() {
    // First of all, so that a recording cut short is never assembled as if it were whole.
    m_echec.Termine();
    if (m_formes.empty()) return nullptr;
    AjusteFormes();
    // The fitting may have changed the surface since the shapes received it.
    for (const auto& forme : m_formes) forme->SetRectangle(m_surface);
    if (m_formes.size() == 1) return m_formes.front();

    auto groupe = Cree<CDiagGroupe>();
    groupe->SetRectangle(m_surface);
    for (const auto& forme : m_formes) groupe->AjouteEnfant(forme);
    return groupe;
}

Ref<CDiagForme> pclImporteImage(std::u16string_view source, CXError& erreur) {
    const Ref<IImagePNT> image = piCreeImage(nullptr, &erreur);
    if (!image || !image->vbChargeFichier(source, &erreur)) return nullptr;

    CPeintreEnregistreur enregistreur;
    // An image without a vector form leaves the recorder empty, and the assembly then answers null
    // with no error set.
    if (const Ref<IImageVectorielle> dessin = piGetImageVectorielle(*image))
        DessineImageVectorielle(*dessin, enregistreur, CStyleImage(kImageHomothetique), enregistreur.Surface());
    return enregistreur.pclAssembleFormes();
}

}  // namespace zo
