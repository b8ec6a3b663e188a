// widgets/maps/point_list.cpp: the points live in an array of the VM, which the language edits directly.
#include "widgets/maps/point_list.h"

#include "module/boundary.h"
#include "module/object_array.h"
#include "runtime/scope_exit.h"

namespace zo {

Ref<ITableauVM> CListePointsCarte::piGetPoints(const STAppel& appel) {
    if (!m_points && appel.vm) {
        auto points = piNouveauTableau(*appel.vm, EGenreTableau::Objets);
        if (points && points->vbImposeType(TypesEtrangers().geoPosition, appel)) m_points = std::move(points);
    }
    return m_points;
}

void CListePointsCarte::SetPoints(ITableauVM& points, const STAppel& appel) {
    // In place, as the language may hold the array: a copy that the array refuses leaves its items as they were.
    if (piGetPoints(appel) && m_points != &points && !m_points->vbAffecte(points, appel)) bSignaleRefus(appel);
}

STCoordonnees CListePointsCarte::vGetPoint(uint32_t indice) const {
    if (indice >= vnGetNombrePoints()) return {};
    // The array makes the position of a place that the language has left empty as it is read: one that memory runs
    // out for cannot be had, reads as 0, 0, and the host is told. The array answers that in its error, not by throwing.
    return SansException([&] {
        CXError erreur;
        const Ref<IElementVM> objet = m_points->vpiGetObjet(indice, {nullptr, erreur});
        if (!objet && erreur.bEnErreur()) SignaleCodeErreurHote(static_cast<uint32_t>(erreur.eGetCode()));
        return CoordonneesDe(piModeleDe<IGeoPosition>(objet.get()).get());
    });
}

void CListePointsCarte::vAjoutePoint(const STAppel& appel, double latitude, double longitude) {
    SansException([&] { AjoutePoint(appel, latitude, longitude); }, &appel.erreur);
}

void CListePointsCarte::AjoutePoint(const STAppel& appel, double latitude, double longitude) {
    if (!piGetPoints(appel)) return;
    const uint32_t indice = m_points->vnGetNombre();
    m_points->vRedimensionne(indice + 1);
    // The array has no error to answer: one that memory ran out for to grow is left as it was.
    if (m_points->vnGetNombre() <= indice) throw std::bad_alloc();
    // A point that cannot be had is taken off again, or the line would pass through the default coordinates.
    bool bAjoute = false;
    const CEnSortie retire([&] {
        if (!bAjoute) m_points->vRedimensionne(indice);
    });
    if (const auto point = piModeleDe<IGeoPosition>(m_points->vpiGetObjet(indice, appel).get())) {
        point->vSetLatitude(latitude);
        point->vSetLongitude(longitude);
        bAjoute = true;
    }
}

bool CListePointsCarte::bVerifiePoints(uint32_t minimum, EErreur tropPeu, CXError* erreur) const {
    for (uint32_t indice = vnGetNombrePoints(); indice-- > 0;) {
        if (!bVerifieCoordonnees(vGetPoint(indice), erreur)) return false;
    }
    return vnGetNombrePoints() >= minimum || bEchecVerification(erreur, tropPeu);
}

bool CListePointsCarte::vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) {
    const auto& liste = static_cast<const CListePointsCarte&>(source);
    // The points are copied first, into an array of their own: a copy that runs out of memory, or that the array
    // refuses, leaves the list as it was.
    Ref<ITableauVM> points;
    if (liste.m_points && appel.vm) {
        points = piNouveauTableau(*appel.vm, EGenreTableau::Objets);
        if (points && !points->vbImposeType(TypesEtrangers().geoPosition, appel)) points = nullptr;
        if (points && !points->vbAffecte(*liste.m_points, appel)) return bSignaleRefus(appel);
    }
    if (!CFormeVectorielleCarte::vbCopieDepuis(source, appel)) return false;
    drapeau = liste.drapeau;
    m_points = std::move(points);
    return true;
}

}  // namespace zo
