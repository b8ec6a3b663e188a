// diagram/editor/factory.h: the proxy's factory of diagram editors and diagrams, which hands the host their guards.
#pragma once

#include "diagram/editor/editor.h"
#include "diagram/editor/guarded_editor.h"
#include "module/boundary.h"

namespace zo {

class CFabriqueEditeurDiagramme final : public CObjetRefCompte<IFabriqueEditeurDiagramme> {
public:
    Ref<IEditeurDiagramme> piCreeEditeur() override {
        return pclGardeEditeurDiagramme(CreeOuRien<CEditeurDiagramme>());
    }
    Ref<IModeleDiagramme> piCreeDiagramme() override { return pclGardeDiagramme(CreeOuRien<CDiagramme>()); }
};

}  // namespace zo
