// diagram/model/elements/permissions.h: what the user may do with an element.
#pragma once

#include <cstdint>

#include "module/language_object.h"

namespace zo {

enum class EAction : uint32_t {
    Deplacer = 0x001,
    Redimensionner = 0x002,
    Deformer = 0x004,  ///< Resize without keeping the proportions.
    Pivoter = 0x008,
    EditerTexte = 0x010,
    ChangerAspect = 0x020,
    Selectionner = 0x040,
    Supprimer = 0x080,
    Copier = 0x100,
    ChangerOrdre = 0x200,
    DeplacerExtremites = 0x400,
    EditerPointsDePassage = 0x800,
    ChangerTexteLibre = 0x1000,
};

class CDiagActionAutorisee final : public CObjetLangage<CDiagActionAutorisee, ETypeModele::DiagActionAutorisee> {
public:
    static constexpr uint32_t kToutes = 0xFFFFFFFF;

    uint32_t masque = kToutes;

    bool bAutorise(EAction action) const { return (masque & static_cast<uint32_t>(action)) != 0; }
    void Autorise(EAction action, bool bOui) {
        const auto bit = static_cast<uint32_t>(action);
        masque = bOui ? masque | bit : masque & ~bit;
    }

    void vCopieDepuis(const CDiagActionAutorisee& source, const STAppel&) override { masque = source.masque; }
    void vReinitialise(const STAppel&) override { masque = kToutes; }
};

}  // namespace zo
