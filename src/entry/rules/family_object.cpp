// entry/rules/family_object.cpp: creating, keeping and dropping the callers.
#include "entry/rules/family_object.h"

#include "module/boundary.h"

namespace zo {
namespace {

/// A caller is put in its `place` first, because the rules library may ask for it while it is being initialised.
bool bInitialiseOuRetire(const Ref<CReglesMetier>& regles, Ref<CReglesMetier>& place, CXError& erreur) {
    if (regles && SansException([&] { return regles->bInitialise(erreur); }, &erreur)) return true;
    if (place == regles) place = nullptr;
    return false;
}

Ref<CReglesMetier> pclCreeRegles(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration,
                                 CXError& erreur) {
    return SansException([&] { return Cree<CReglesMetier>(objetHote, configuration); }, &erreur);
}

}  // namespace

bool CObjetModuleFamille::vbInitialiseRegles(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration,
                                             CXError& erreur) {
    if (!configuration || configuration->genre == EGenreBaseRegles::Aucune) return true;
    // The current caller goes only once its replacement exists: one that cannot be made leaves the rules as they were.
    const Ref<CReglesMetier> regles = pclCreeRegles(objetHote, configuration, erreur);
    if (!regles) return false;
    m_courantes = regles;
    return bInitialiseOuRetire(regles, m_courantes, erreur);
}

bool CObjetModuleFamille::vbInitialiseEditeur(IFournisseurContexte* objetHote, CXError& erreur) {
    const Ref<CReglesMetier> regles = pclCreeRegles(objetHote, nullptr, erreur);
    if (!m_editeur) m_editeur = regles;
    return bInitialiseOuRetire(regles, m_editeur, erreur);
}

}  // namespace zo
