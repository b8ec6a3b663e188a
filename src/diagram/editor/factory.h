// diagram/editor/factory.h: the proxy's factory of diagram editors and diagrams.
#pragma once

#include "diagram/editor/editor.h"
#include "module/boundary.h"

namespace zo {

class CFabriqueEditeurDiagramme final : public CObjetRefCompte<IFabriqueEditeurDiagramme> {
public:
    Ref<IEditeurDiagramme> piCreeEditeur() override { return CreeOuRien<CEditeurDiagramme>(); }
    Ref<IModeleDiagramme> piCreeDiagramme() override { return CreeOuRien<CDiagramme>(); }
};

}  // namespace zo
