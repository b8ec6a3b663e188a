// ooxml/tree/kept_attributes.h: the attributes that an element does not know, kept to be written back.
#pragma once

#include <string>
#include <string_view>

#include "ooxml/tree/namespaces.h"

namespace zo {

/// One kept attribute. It views the list, and lasts until the list changes.
struct STAttributXML {
    STNomLu nom;
    std::string_view valeur;
};

/// In document order, packed in one buffer.
class CAttributsConserves {
public:
    void AjouteAttributInconnu(const STNomLu& nom, std::string_view valeur);
    void Retire(STNom nom);
    /// Gives an attribute a value, moving it last.
    void Definit(STNom nom, std::string_view valeur);
    /// Adds, in their order, the attributes of `autres` whose names it does not hold.
    void AjouteManquants(const CAttributsConserves& autres);
    void VideListeAttributs() { m_sReserve.clear(); }
    bool bEstVide() const { return m_sReserve.empty(); }

    template <class Fonction>
    void PourChaque(Fonction fonction) const {
        for (std::string_view reste = m_sReserve; !reste.empty();) {
            fonction(STAttributXML{RepriseNom(reste), RepriseTexte(reste)});
        }
    }

private:
    CAttributsConserves SansAttribut(STNom nom) const;
    bool bContient(const STNomLu& nom) const;

    std::string m_sReserve;
};

}  // namespace zo
