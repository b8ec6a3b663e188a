// ooxml/tree/kept_attributes.cpp: look-ups and changes in the packed list.
#include "ooxml/tree/kept_attributes.h"

namespace zo {

void CAttributsConserves::AjouteAttributInconnu(const STNomLu& nom, std::string_view valeur) {
    RangeNom(nom, m_sReserve);
    RangeTexte(valeur, m_sReserve);
}

void CAttributsConserves::Retire(STNom nom) {
    CAttributsConserves autres;
    PourChaque([&](const STAttributXML& attribut) {
        if (attribut.nom != nom) autres.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    *this = std::move(autres);
}

void CAttributsConserves::Definit(STNom nom, std::string_view valeur) {
    const std::string copie(valeur);  // It may view this list.
    Retire(nom);
    AjouteAttributInconnu({nom}, copie);
}

}  // namespace zo
