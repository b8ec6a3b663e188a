// diagram/model/elements/permissions.h: what the user may do with an element.
#pragma once

#include <cstdint>

#include "module/language_object.h"
#include "runtime/handle.h"

namespace zo {

class CDiagForme;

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

    /// Writing it changes the value alone; the language's changes go through `ModifieMasque`.
    uint32_t masque = kToutes;

    CDiagActionAutorisee() = default;
    explicit CDiagActionAutorisee(CDiagForme& element) : m_element(&element) {}

    bool bAutorise(EAction action) const { return (masque & static_cast<uint32_t>(action)) != 0; }
    void Autorise(EAction action, bool bOui) { masque = AvecAction(masque, action, bOui); }

    /// One undo step of the element whose permissions these are, for its snapshots hold the mask.
    void ModifieMasque(uint32_t nouveau);
    void ModifieAction(EAction action, bool bOui) { ModifieMasque(AvecAction(masque, action, bOui)); }

    void vCopieDepuis(const CDiagActionAutorisee& source, const STAppel&) override { ModifieMasque(source.masque); }
    void vReinitialise(const STAppel&) override { ModifieMasque(kToutes); }

private:
    static uint32_t AvecAction(uint32_t masque, EAction action, bool bOui) {
        const auto bit = static_cast<uint32_t>(action);
        return bOui ? masque | bit : masque & ~bit;
    }

    Poignee<CDiagForme> m_element;
};

}  // namespace zo
