// ooxml/tree/kept_attributes.cpp: look-ups and changes in the packed list.
#include "ooxml/tree/kept_attributes.h"

namespace zo {

void CAttributsConserves::AjouteAttributInconnu(const STNomLu& nom, std::string_view valeur) {
    // Half a record would make the rest of the list unreadable.
    const size_t taille = m_sReserve.size();
    try {
        RangeNom(nom, m_sReserve);
        RangeTexte(valeur, m_sReserve);
    } catch (...) {
        m_sReserve.resize(taille);
        throw;
    }
}

// The new list is made whole before it replaces this one, which a value may view: running out of memory changes
// nothing.

CAttributsConserves CAttributsConserves::SansAttribut(STNom nom) const {
    CAttributsConserves autres;
    PourChaque([&](const STAttributXML& attribut) {
        if (attribut.nom != nom) autres.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    return autres;
}

void CAttributsConserves::Retire(STNom nom) {
    *this = SansAttribut(nom);
}

void CAttributsConserves::Definit(STNom nom, std::string_view valeur) {
    CAttributsConserves autres = SansAttribut(nom);
    autres.AjouteAttributInconnu({nom}, valeur);
    *this = std::move(autres);
}

// A name in a namespace that the model does not know is that namespace's, whatever prefix it was read with.
bool CAttributsConserves::bContient(const STNomLu& nom) const {
    bool bTrouve = false;
    PourChaque([&](const STAttributXML& attribut) {
        bTrouve |= attribut.nom == nom && (nom.espace != EEspaceNoms::Autre || attribut.nom.uri == nom.uri);
    });
    return bTrouve;
}

void CAttributsConserves::AjouteManquants(const CAttributsConserves& autres) {
    if (autres.bEstVide()) return;
    CAttributsConserves complete = *this;
    autres.PourChaque([&](const STAttributXML& attribut) {
        if (!bContient(attribut.nom)) complete.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    *this = std::move(complete);
}

}  // namespace zo
