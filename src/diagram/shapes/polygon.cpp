// diagram/shapes/polygon.cpp: edits, draws and stores the vertices of a polygon.
#include "diagram/shapes/polygon.h"

#include <algorithm>

#include "diagram/commands/element_state.h"
#include "diagram/shapes/percent_outline.h"
#include "graphics/painting/framed_rectangle.h"

namespace zo {

void CDiagPolygone::SetSommets(std::span<const CPointF> pourcents) {
    m_sommets.clear();
    for (const CPointF pourcent : pourcents) m_sommets.push_back(Cree<CDiagPoint>(*this, pourcent));
}

void CDiagPolygone::SetOuvert(uint32_t ouvert) {
    if (ouvert == bOuvert) return;  // No step.
    ModifieAvecInstantane(*this, [=](CDiagPolygone& polygone) { polygone.bOuvert = ouvert; });
}

EStatutVM CDiagPolygone::eModifieSommets(size_t requis, const std::function<void(ListeSommets&)>& changement) {
    if (m_sommets.size() < requis) return EStatutVM::Introuvable;
    ModifieAvecInstantane(*this, [=](CDiagPolygone& polygone) {
        if (polygone.m_sommets.size() < requis) return;
        changement(polygone.m_sommets);
        // The links end on the outline that the vertices draw.
        polygone.RecalculeLiensPointsDAttache();
    });
    return EStatutVM::Succes;
}

EStatutVM CDiagPolygone::InsereSommet(size_t position, CPointF pourcent) {
    if (position > m_sommets.size()) return EStatutVM::Introuvable;
    const auto sommet = Cree<CDiagPoint>(*this, pourcent);
    // As a vertex's own setter refuses it: the outline would lie nowhere, and a file's such vertex is left out.
    if (!sommet->bPlaceFinie()) return EStatutVM::Refuse;
    return eModifieSommets(position, [=](ListeSommets& liste) { liste.insert(liste.begin() + position, sommet); });
}

// An edit of the list that leaves it as it is makes no step, as a setter given what the element holds makes none.

void CDiagPolygone::VideSommets() {
    if (m_sommets.empty()) return;
    eModifieSommets(0, [](ListeSommets& liste) { liste.clear(); });
}

EStatutVM CDiagPolygone::DeplaceSommet(size_t depuis, size_t vers) {
    if (depuis == vers && depuis < m_sommets.size()) return EStatutVM::Succes;
    return eModifieSommets(std::max(depuis, vers) + 1, [=](ListeSommets& liste) {
        Ref<CDiagPoint> sommet = std::move(liste[depuis]);
        liste.erase(liste.begin() + depuis);
        liste.insert(liste.begin() + vers, std::move(sommet));
    });
}

EStatutVM CDiagPolygone::RetirePlageSommets(size_t debut, size_t fin) {
    if (debut > fin) return EStatutVM::Introuvable;
    if (debut == fin && fin <= m_sommets.size()) return EStatutVM::Succes;
    return eModifieSommets(fin, [=](ListeSommets& liste) { liste.erase(liste.begin() + debut, liste.begin() + fin); });
}

Ref<IElementVM> CDiagPolygone::vpiGetItem(int64_t position, const STAppel&) {
    return position >= 0 && position < vnGetNombre() ? m_sommets[position] : nullptr;
}

EStatutVM CDiagPolygone::veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) {
    position = static_cast<uint32_t>(m_sommets.size());
    return veInsere(position, objet, appel);
}

EStatutVM CDiagPolygone::veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) {
    const CDiagPoint* point = pclObjetDe<CDiagPoint>(&objet);
    if (!point) return EStatutVM::Indisponible;
    const EStatutVM statut = InsereSommet(position, point->GetPourcent());
    if (statut == EStatutVM::Refuse) appel.erreur.SetErreur(EErreur::ValeurInvalide, point->GetPourcent().x);
    return statut;
}

EStatutVM CDiagPolygone::veSupprimeTout(const STAppel&) {
    VideSommets();
    return EStatutVM::Succes;
}

std::vector<CPointF> CDiagPolygone::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    CPath contour;
    for (size_t i = 0; i < m_sommets.size(); ++i)
        contour.AjouteLignePoints(m_sommets[i]->GetPourcent(), m_sommets[(i + 1) % m_sommets.size()]->GetPourcent());
    return IntersectionContourEnPourcents(*this, std::move(contour), p, q, groupe);
}

bool CDiagPolygone::vbAccepteBoite(const CRectF& boite) const {
    return CDiagForme::vbAccepteBoite(boite) &&
           std::ranges::all_of(m_sommets, [&](const Ref<CDiagPoint>& sommet) { return sommet->bPlaceFinie(boite); });
}

bool CDiagPolygone::vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const {
    // A polygon takes the source's vertices, which may lie far beyond its box: here too they must lie where a number
    // holds them. Another element keeps the vertices here.
    const auto* polygone =
        source.vnGetType() == ETypeForme::Polygone ? dynamic_cast<const CDiagPolygone*>(&source) : nullptr;
    const auto bSommetTenu = [&](const Ref<CDiagPoint>& sommet) {
        const CPointF place = PointEnPourcents(source.BoiteStockee(), sommet->GetPourcent());
        return std::isfinite(place.x) && std::isfinite(place.y) && bPlaceFinie({place.x, place.y, 0, 0});
    };
    if (polygone ? std::ranges::all_of(polygone->m_sommets, bSommetTenu) : vbAccepteBoite(source.BoiteStockee()))
        return true;
    appel.erreur.SetErreur(EErreur::ValeurInvalide, source.BoiteStockee().largeur);
    return false;
}

bool CDiagPolygone::bSerialiseElement(CArchiveDiagramme& archive) {
    if (!bSerialiseFormeSimple(archive)) return false;
    archive.Echange(bOuvert);
    const uint32_t nombre = archive.nEchangeCompte(m_sommets.size(), 2 * sizeof(double));
    // Read aside: the vertices held are let go only once all the new ones are made.
    ListeSommets lus;
    ListeSommets& sommets = archive.bLit() ? lus : m_sommets;
    if (archive.bLit()) lus.resize(nombre);
    archive.EchangeObjet(sommets);
    for (Ref<CDiagPoint>& sommet : sommets) {
        if (!sommet) sommet = Cree<CDiagPoint>(*this, CPointF{});
        archive.Echange(sommet->m_pourcent);
    }
    if (!archive.bLit()) return archive.bOk();
    // A vertex that a file puts at no place a number holds would put the polygon's outline nowhere: the language
    // refuses such a vertex, and the file's is left out. A snapshot holds only the vertices that the polygon held.
    m_sommets = std::move(lus);
    if (!archive.bInstantane()) RetireSommetsSansPlace();
    return archive.bOk();
}

void CDiagPolygone::RetireSommetsSansPlace() {
    std::erase_if(m_sommets, [](const Ref<CDiagPoint>& sommet) { return !sommet->bPlaceFinie(); });
}

void CDiagPolygone::vCopieElement(const CDiagForme& source) {
    if (source.vnGetType() != ETypeForme::Polygone) return CopieDepuis(source);
    // The copy is read aside, and its vertices made again for this polygon: memory that runs out for them leaves the
    // polygon as it was, and it then takes them with the other fields all at once.
    const auto lu = Cree<CDiagPolygone>();
    lu->CopieParSerialisation(source);
    ListeSommets sommets;
    sommets.reserve(lu->m_sommets.size());
    for (const Ref<CDiagPoint>& sommet : lu->m_sommets) sommets.push_back(Cree<CDiagPoint>(*this, sommet->m_pourcent));
    const CModificationElement modification(*this);
    PrendChamps(*lu, true);
    bOuvert = lu->bOuvert;
    m_sommets.swap(sommets);
    RecalculeLiensPointsDAttache();
}

void CDiagPolygone::vReinitialiseElement() {
    m_sommets.clear();
    bOuvert = 0;
    CreeSousObjetsElement();
}

void CDiagPolygone::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                                  const STDescCadre& cadre) {
    if (m_sommets.size() < (bOuvert ? 2u : 3u)) return;
    const CMatrice matrice = transformation.directe * MatriceDepuisPourcents(boite);
    std::vector<CXPoint> points;
    points.reserve(m_sommets.size());
    for (const Ref<CDiagPoint>& sommet : m_sommets) {
        const CPointF point = matrice.Transforme(sommet->GetPourcent());
        points.push_back({nEntierBorne(point.x), nEntierBorne(point.y)});
    }

    const CStylo stylo = StyloDepuisCadre(cadre, false);
    if (bOuvert)
        peintre.vDessinePolyligne(stylo, points);
    else
        peintre.vRemplitPolygone(BrosseDepuisCadre(cadre), &stylo, points);
}

}  // namespace zo
