// ooxml/tree/kept_attributes.h: the attributes that an element does not know, kept to be written back.
#pragma once

#include <memory>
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
    CAttributsConserves();
    /// A copy has the list, not the index of its names, which is made again when needed.
    CAttributsConserves(const CAttributsConserves& autre);
    CAttributsConserves(CAttributsConserves&&) noexcept;
    CAttributsConserves& operator=(const CAttributsConserves& autre);
    CAttributsConserves& operator=(CAttributsConserves&&) noexcept;
    ~CAttributsConserves();

    void AjouteAttributInconnu(const STNomLu& nom, std::string_view valeur);
    void Retire(STNom nom);
    /// Gives an attribute a value, moving it last.
    void Definit(STNom nom, std::string_view valeur);
    /// Adds, in their order, the attributes of `autres` whose names it does not hold, or none when memory runs out. It
    /// costs what `autres` holds, not what this list holds, however often it is called.
    void AjouteManquants(const CAttributsConserves& autres);
    void VideListeAttributs();
    bool bEstVide() const { return m_sReserve.empty(); }

    template <class Fonction>
    void PourChaque(Fonction fonction) const {
        for (std::string_view reste = m_sReserve; !reste.empty();) {
            fonction(STAttributXML{RepriseNom(reste), RepriseTexte(reste)});
        }
    }

private:
    struct STIndexNoms;

    CAttributsConserves SansAttribut(STNom nom) const;
    bool bContient(const STNomLu& nom) const;
    void IndexeNoms();

    std::string m_sReserve;
    /// The names of a long list that `AjouteManquants` has taken attributes into, so that taking more does not search
    /// the list again. Any other change drops it.
    std::unique_ptr<STIndexNoms> m_noms;
};

}  // namespace zo
