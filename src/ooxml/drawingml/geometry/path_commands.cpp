// ooxml/drawingml/geometry/path_commands.cpp: the tables of paths and commands, and what each adds to a `CPath`.
#include "ooxml/drawingml/geometry/path_commands.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

constexpr auto kModesRemplissage =
    Vocabulaire(EModeRemplissageChemin::Aucun, {"none", "norm", "lighten", "lightenLess", "darken", "darkenLess"});

constexpr STAttribut kAttributsPoint[] = {Attribut<&CElementA_pt::x>("x"), Attribut<&CElementA_pt::y>("y")};
constexpr STEnfant kEnfantsCommande[] = {Liste<CElementA_pt>("a:pt")};
constexpr STAttribut kAttributsArc[] = {
    Attribut<&CElementA_arcTo::rayonX>("wR"),
    Attribut<&CElementA_arcTo::rayonY>("hR"),
    Attribut<&CElementA_arcTo::debut>("stAng"),
    Attribut<&CElementA_arcTo::balayage>("swAng"),
};

constexpr STAttribut kAttributsChemin[] = {
    Attribut<&CElementA_path::largeur>("w").SaufSi(0),
    Attribut<&CElementA_path::hauteur>("h").SaufSi(0),
    Attribut<&CElementA_path::remplissage, kModesRemplissage>("fill").SaufSi(EModeRemplissageChemin::Normal),
    // Read as every truth value of the model is, "on" included: a producer that wrote it meant the path to be drawn.
    Attribut<&CElementA_path::bContour>("stroke").SaufSi(true),
    Attribut<&CElementA_path::bExtrusion>("extrusionOk").SaufSi(true),
};
constexpr STEnfant kEnfantsChemin[] = {
    Liste<CElementA_close>("a:close"),         Liste<CElementA_moveTo>("a:moveTo"),
    Liste<CElementA_lnTo>("a:lnTo"),           Liste<CElementA_arcTo>("a:arcTo"),
    Liste<CElementA_quadBezTo>("a:quadBezTo"), Liste<CElementA_cubicBezTo>("a:cubicBezTo"),
};
constexpr STEnfant kEnfantsChemins[] = {Liste<CElementA_path>("a:path")};

double dEchelle(double tailleBoite, uint64_t tailleChemin) {
    return tailleChemin == 0 ? 1 : tailleBoite / static_cast<double>(tailleChemin);
}

}  // namespace

const STSchema CElementA_pt::kSchema{.attributs = kAttributsPoint};
const STSchema CCommandeChemin::kSchema{
    .enfants = kEnfantsCommande, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_arcTo::kSchema{
    .attributs = kAttributsArc, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_path::kSchema{.attributs = kAttributsChemin, .enfants = kEnfantsChemin};
const STSchema CElementA_pathLst::kSchema{.enfants = kEnfantsChemins};

CPointF CElementA_pt::EvaluePointChemin(const CContexteGuides& guides) const {
    return {dEmuVersPixels(guides.dEvalueOperande(x)), dEmuVersPixels(guides.dEvalueOperande(y))};
}

void CCommandeChemin::vAjouteEnfant(ElementPossede enfant) {
    if (nGetNombreEnfants() < vnNombrePoints()) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

void CCommandeChemin::AjouteAuChemin(CPath& chemin, const CContexteGuides& guides) const {
    std::vector<CPointF> points;
    for (const ElementPossede& enfant : Enfants()) {
        if (const auto* point = enfant->pclEn<CElementA_pt>()) points.push_back(point->EvaluePointChemin(guides));
    }
    if (points.size() == vnNombrePoints()) vAjouteAuChemin(chemin, points, guides);
}

void CElementA_close::vAjouteAuChemin(CPath& chemin, std::span<const CPointF>, const CContexteGuides&) const {
    chemin.FermeFigure();
}

void CElementA_moveTo::vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const {
    chemin.DebuteFigure();
    chemin.SetPointCourant(points[0]);
}

void CElementA_lnTo::vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points, const CContexteGuides&) const {
    chemin.AjouteLignePoints(chemin.GetPointCourant(), points[0]);
    chemin.SetPointCourant(points[0]);
}

void CElementA_arcTo::vAjouteAuChemin(CPath& chemin, std::span<const CPointF>, const CContexteGuides& guides) const {
    chemin.AjouteArcDepuisPoint(
        dEmuVersPixels(guides.dEvalueOperande(rayonX)), dEmuVersPixels(guides.dEvalueOperande(rayonY)),
        guides.dEvalueOperande(debut) / kUnitesParDegre, guides.dEvalueOperande(balayage) / kUnitesParDegre);
}

void CElementA_quadBezTo::vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points,
                                          const CContexteGuides&) const {
    chemin.AjouteBezierQuadratique(points[0].x, points[0].y, points[1].x, points[1].y);
}

void CElementA_cubicBezTo::vAjouteAuChemin(CPath& chemin, std::span<const CPointF> points,
                                           const CContexteGuides&) const {
    chemin.AjouteBezierDepuisPoint(points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
}

STSousChemin CElementA_path::ConstruitSousChemin(const CContexteGuides& guides) const {
    STSousChemin resultat{remplissage, bContour};
    for (const ElementPossede& enfant : Enfants()) {
        if (const auto* commande = enfant->pclEn<CCommandeChemin>()) commande->AjouteAuChemin(resultat.chemin, guides);
    }
    resultat.chemin.SetMatrice(
        CMatrice::Echelle(dEchelle(guides.dGetLargeur(), largeur), dEchelle(guides.dGetHauteur(), hauteur)));
    return resultat;
}

void CElementA_pathLst::ConstruitSousChemins(STDescTrait& description, const CContexteGuides& guides) const {
    for (const CElementA_path* chemin : ListeEnfantsParType<CElementA_path>())
        description.sousChemins.push_back(chemin->ConstruitSousChemin(guides));
}

}  // namespace zo
