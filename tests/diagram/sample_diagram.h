// tests/diagram/sample_diagram.h: puts shapes and links into a diagram, for tests, benchmarks and fuzzing.
#pragma once

#include "diagram/links/link.h"
#include "diagram/model/archive.h"
#include "diagram/model/diagram.h"
#include "diagram/shapes/image.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"

namespace zo::test {

template <class Shape = CDiagRectangle>
Shape& add(CDiagGroupe& group, const CRectF& box) {
    const auto shape = Cree<Shape>();
    shape->SetRectangle(box);
    group.AjouteEnfant(shape);
    return *shape;
}

/// The element's own record, as a clone reads it.
inline std::vector<uint8_t> recordOf(CDiagForme& element) {
    CFluxMemoire stream;
    CArchiveDiagramme archive(stream, ESensArchive::Ecriture);
    element.bSerialiseElement(archive);
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

/// From the middle of the right side of `from` to that of the left side of `to`.
inline CDiagLien& join(CDiagGroupe& group, CDiagForme& from, CDiagForme& to) {
    CDiagLien& link = add<CDiagLien>(group, {0, 0, 100, 100});
    link.Debut().SetPointDAttache(&from.pclAjoutePointDAttache({100, 50}, false), EEffetAttache::PrendIdentifiant);
    link.Fin().SetPointDAttache(&to.pclAjoutePointDAttache({0, 50}, false), EEffetAttache::PrendIdentifiant);
    return link;
}

/// In order: a rectangle, an oval, a polygon, a path, an image, a group of two linked shapes, and two links.
inline void addEveryKind(CDiagramme& diagram) {
    CDiagGroupe& root = diagram.Racine();
    auto& rectangle = add(root, {10, 20, 100, 50});
    rectangle.dDiametreCoin = 8;
    rectangle.sTexteLibre3 = u"trois \u00E9";
    rectangle.Texte().SetTexteBrut(u"Start", {30, 14});
    rectangle.pclCreePermissions().Autorise(EAction::Supprimer, false);
    auto& oval = add<CDiagOvale>(root, {200, 120, 80, 60});
    oval.SetRotation(30);
    oval.Texte().SetTexte("<b>Next</b>", {});
    add<CDiagPolygone>(root, {10, 200, 60, 60}).SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    add<CDiagChemin>(root, {100, 200, 60, 60}).chemin.AjouteBezier({0, 0}, {30, 100}, {70, 100}, {100, 0});
    add<CDiagImage>(root, {200, 220, 40, 40}).RemplaceImage(std::vector<uint8_t>{1, 2, 3});
    auto& group = add<CDiagGroupe>(root, {400, 100, 300, 150});
    auto& first = add(group, {0, 0, 100, 50});
    join(group, first, add<CDiagOvale>(group, {200, 100, 100, 50}));
    join(root, rectangle, oval);
    join(root, oval, group);
}

}  // namespace zo::test
