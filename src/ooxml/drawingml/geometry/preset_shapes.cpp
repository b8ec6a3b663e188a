// ooxml/drawingml/geometry/preset_shapes.cpp: loads the preset shapes once, and finds them by name.
#include "ooxml/drawingml/geometry/preset_shapes.h"

#include "module/session.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> FormesPredefinies();
}

namespace {

/// Under `gSectionCritiqueModule`.
Ref<CBibliothequeFormesPredefinies> gBibliotheque;

Ref<CBibliothequeFormesPredefinies> ChargeDefinitionsFormesPredefinies() {
    auto bibliotheque = Cree<CBibliothequeFormesPredefinies>();
    CXError erreur;
    return bibliotheque->bAnalyseTexte(EnTexte(ressources::FormesPredefinies()), erreur) ? bibliotheque : nullptr;
}

void LibereBibliotheque() {
    const std::lock_guard verrou(gSectionCritiqueModule);
    gBibliotheque = nullptr;
}

}  // namespace

ElementPossede CBibliothequeFormesPredefinies::pclCreeEnfant(const STNomLu& nom) {
    return pclCree<CFormePredefinie>(nom.local);
}

void CBibliothequeFormesPredefinies::vEnfantAttache(CElementOOXML& enfant) {
    if (const auto* forme = enfant.pclEn<CFormePredefinie>()) m_formes[forme->pszGetNom()] = forme;
}

const CFormePredefinie* CBibliothequeFormesPredefinies::pclCherche(std::string_view nom) const {
    const auto trouvee = m_formes.find(nom);
    return trouvee == m_formes.end() ? nullptr : trouvee->second;
}

const CBibliothequeFormesPredefinies* pclGetFormesPredefinies() {
    const std::lock_guard verrou(gSectionCritiqueModule);
    if (!gBibliotheque) {
        // Its release is promised before it is kept: a shortage in between drops it, and the next call builds it again.
        auto bibliotheque = ChargeDefinitionsFormesPredefinies();
        if (bibliotheque) LibereAuDernierTerme(LibereBibliotheque);
        gBibliotheque = std::move(bibliotheque);
    }
    return gBibliotheque.get();
}

const CFormePredefinie* pclChercheFormePredefinie(std::string_view nom) {
    const CBibliothequeFormesPredefinies* bibliotheque = pclGetFormesPredefinies();
    return bibliotheque ? bibliotheque->pclCherche(nom) : nullptr;
}

}  // namespace zo
