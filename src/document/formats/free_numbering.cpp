// document/formats/free_numbering.cpp: the levels of a list that is in no document.
#include "document/formats/free_numbering.h"

#include <algorithm>

#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {
namespace {

template <class Proprietes>
std::shared_ptr<const Proprietes> pclCopie(const Proprietes* source) {
    return source ? Transtype<Proprietes>(source->pclClone(nullptr)) : nullptr;
}

}  // namespace

void CNiveauNumerotation::PrendProprietes(const INiveauNumerotation& source) {
    if (const auto* libre = dynamic_cast<const CNiveauNumerotation*>(&source)) {
        m_proprietesParagraphe = libre->m_proprietesParagraphe;
        m_proprietesRun = libre->m_proprietesRun;
        return;
    }
    // Both copies before either changes: running out of memory leaves the level as it was.
    std::shared_ptr<const CElementW_pPr> paragraphe = pclCopie(source.pclGetProprietesParagraphe());
    std::shared_ptr<const CElementW_rPr> run = pclCopie(source.pclGetProprietesRun());
    m_proprietesParagraphe = std::move(paragraphe);
    m_proprietesRun = std::move(run);
}

CNiveauNumerotation* CTableNiveaux::pclGetNiveau(int32_t indice) {
    if (indice < 0 || indice >= kNbNiveauxMax) return nullptr;
    if (indice < nGetNbNiveaux() && m_niveaux[indice]) return m_niveaux[indice].get();
    // The level before the room for it: running out of memory leaves the list with the levels that it had.
    Ref<CNiveauNumerotation> nouveau = Cree<CNiveauNumerotation>();
    if (indice >= nGetNbNiveaux()) m_niveaux.resize(indice + 1);
    m_niveaux[indice] = std::move(nouveau);
    return m_niveaux[indice].get();
}

void CTableNiveaux::CopieDe(INumerotation& source) {
    std::u16string nom = source.GetNomNumerotation(), modele = source.GetModele();
    SetNiveaux(source);
    m_nIdentifiant = source.nGetIdentifiant();
    m_sNom = std::move(nom);
    m_sModele = std::move(modele);
}

void CTableNiveaux::SetNiveaux(INumerotation& source) {
    // Everything that wants memory comes first: the copies of the levels, then the list that will hold them.
    const int32_t nombre = std::min(source.nGetNbNiveaux(), kNbNiveauxMax);
    std::vector<Ref<CNiveauNumerotation>> copies(static_cast<size_t>(std::max(nombre, 0)));
    for (size_t indice = 0; indice < copies.size(); ++indice) {
        if (INiveauNumerotation* original = source.piGetNiveau(static_cast<int32_t>(indice))) {
            copies[indice] = Cree<CNiveauNumerotation>();
            CopieNiveau(*copies[indice], *original);
            // Levels that share a bullet there share its copy here.
            for (size_t avant = 0; original->pclGetPuce() && avant < indice; ++avant) {
                const INiveauNumerotation* autre = source.piGetNiveau(static_cast<int32_t>(avant));
                if (copies[avant] && autre && autre->pclGetPuce() == original->pclGetPuce()) {
                    copies[indice]->PartagePuce(*copies[avant]);
                    break;
                }
            }
        }
    }
    std::vector<Ref<CNiveauNumerotation>> niveaux(m_niveaux.begin(),
                                                  m_niveaux.begin() + std::min(m_niveaux.size(), copies.size()));
    niveaux.resize(copies.size());
    for (size_t indice = 0; indice < copies.size(); ++indice) {
        if (!copies[indice]) continue;
        if (niveaux[indice]) {
            niveaux[indice]->Echange(*copies[indice]);
        } else {
            niveaux[indice] = std::move(copies[indice]);
        }
    }
    m_niveaux.swap(niveaux);
}

}  // namespace zo
