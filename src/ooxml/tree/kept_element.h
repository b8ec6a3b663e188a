// ooxml/tree/kept_element.h: an element that has a type and a place, but whose content is only kept.
#pragma once

#include "ooxml/tree/container.h"

namespace zo {

/// `Espace` is for a type whose elements come in several namespaces.
template <ETypeElement Type, EEspaceNoms Espace = EEspaceNoms::Aucun>
class TElementConserve final : public CElementDecrit<TElementConserve<Type, Espace>, Type, CConteneurOOXML> {
public:
    EEspaceNoms eGetEspaceNoms() const override {
        return Espace == EEspaceNoms::Aucun ? NomDuType(Type).espace : Espace;
    }
};

}  // namespace zo
