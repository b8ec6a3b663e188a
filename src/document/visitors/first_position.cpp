// document/visitors/first_position.cpp: the walk that stops at the first thing in a line.
#include "document/visitors/first_position.h"

#include "document/visitors/base_visitor.h"
#include "ooxml/drawingml/objects/drawing_object.h"

namespace zo {
namespace {

// Walks a story up to the first text, inline drawing or end of paragraph, and keeps the position
// at which the walk then stands. Each of these stops the walk, so nothing later can replace that
// position.
class CVisiteurPremierePosition final : public CVisiteurDocument {
public:
    uint32_t nResultat = 0;

private:
    EVisite vTexte(INoeudTexte&) override { return nRetient(); }
    EVisite vFinParagraphe(IParagrapheDocument&, bool) override { return nRetient(); }
    EVisite vImage(IObjetDessin& objet) override {
        return objet.nGetModeHabillage() == EModeHabillage::EnLigne ? nRetient() : EVisite::Continue;
    }

    EVisite nRetient() {
        nResultat = nGetPosition();
        return EVisite::Arrete;
    }
};

}  // namespace

// Gives 0 when the walk meets none of these.
uint32_t nPremierePosition(const CRacineHistoire& racine) {
    CVisiteurPremierePosition visiteur;
    visiteur.nParcourt(racine);
    return visiteur.nResultat;
}

}  // namespace zo
