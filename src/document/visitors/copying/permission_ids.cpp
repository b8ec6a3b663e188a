// document/visitors/copying/permission_ids.cpp: renews the ids of the ranges of permission that a copy brings.
#include "document/visitors/copying/permission_ids.h"

#include <vector>

#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/tree/container.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/values/forms.h"

namespace zo {
namespace {

bool bEstMarquePermission(const CElementOOXML& element) {
    const STNom nom = element.Nom();
    return nom == STNom("w:permStart") || nom == STNom("w:permEnd");
}

/// The marks of a tree, in every branch of an alternate content: the file saves them all.
template <class Visite>
void PourChaqueMarque(CElementOOXML& racine, const Visite& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            auto* marque = bEstMarquePermission(element) ? element.pclEn<CConteneurOOXML>() : nullptr;
            if (!marque) return EVisite::Entre;
            marque->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
                if (bDesigneAttribut(STNom("w:id"), attribut.nom)) visite(*marque, attribut.valeur);
            });
            return EVisite::Continue;
        },
        kToutesBranches);
}

}  // namespace

void CIdsPermissions::Ajuste(CElementOOXML& copie) {
    std::vector<CConteneurOOXML*> marques;
    PourChaqueMarque(copie, [&](CConteneurOOXML& marque, std::string_view) { marques.push_back(&marque); });
    // Most copies hold none, and cost no walk of the document.
    if (marques.empty()) return;
    if (!std::exchange(m_bLu, true)) {
        const CPaquetDocx* paquet = copie.pclGetPaquet();
        const CPartieOOXML* principale = paquet ? paquet->pclGetPartieDocument() : nullptr;
        // Those of every part: a header or a footer that no section shows is saved too.
        for (CPartieOOXML* partie : principale ? PartiesAtteignables(*principale) : std::vector<CPartieOOXML*>())
            PourChaqueMarque(*partie,
                             [&](CConteneurOOXML&, std::string_view id) { m_pris.insert(sCleIdentifiant(id)); });
    }
    for (CConteneurOOXML* marque : marques) {
        // Rebuilt in their order, the new list whole before it replaces the old.
        CAttributsConserves renouveles;
        marque->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
            renouveles.AjouteAttributInconnu(attribut.nom, bDesigneAttribut(STNom("w:id"), attribut.nom)
                                                               ? NouvelId(attribut.valeur)
                                                               : std::string(attribut.valeur));
        });
        marque->AttributsConserves() = std::move(renouveles);
    }
}

std::string CIdsPermissions::NouvelId(std::string_view id) {
    std::string cle = sCleIdentifiant(id);
    if (const auto donne = m_donnes.find(cle); donne != m_donnes.end()) return donne->second;
    std::string nouveau(id);
    while (m_pris.contains(sCleIdentifiant(nouveau))) nouveau = std::to_string(m_nCandidat++);
    m_pris.insert(sCleIdentifiant(nouveau));
    return m_donnes.emplace(std::move(cle), std::move(nouveau)).first->second;
}

}  // namespace zo
