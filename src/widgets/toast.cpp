// widgets/toast.cpp: a toast's duration, its buttons and its copy.
#include "widgets/toast.h"

#include "runtime/errors/error.h"

namespace zo {

// Keeps a toast's duration and buttons, and answers for both before any button array exists.
// GetBoutons makes the array on first use; until then the const getters report no buttons and the
// default number. Copies get button objects of their own, sharing only the actions.
Ref<IElementVM> CListeBoutonsToast::vpiGetItem(int64_t position, const STAppel&) {
    // With two buttons, 0 and 1 read, 2 appends a third, and -1 or 3 gives null, so the list never
    // has gaps.
    if (position < 0 || position > vnGetNombre()) return nullptr;
    if (position == vnGetNombre()) boutons.push_back(Cree<CBoutonToastVM>());
    return boutons[position];
}

EStatutVM CListeBoutonsToast::veSupprime(uint32_t position, const STAppel&) {
    if (position >= boutons.size()) return EStatutVM::Introuvable;
    boutons.erase(boutons.begin() + position);
    return EStatutVM::Succes;
}

// The new buttons are made before anything is replaced, so that a copy that runs out of memory changes nothing.

void CTableauBoutonToastVM::vCopieDepuis(const CTableauBoutonToastVM& source, const STAppel&) {
    auto copie = Cree<CListeBoutonsToast>();
    copie->boutons.reserve(source.liste->boutons.size());
    for (const auto& bouton : source.liste->boutons) copie->boutons.push_back(Cree<CBoutonToastVM>(*bouton));
    nombre = source.nombre;
    // The list is replaced, not edited: whoever still holds the old one keeps its buttons.
    liste = std::move(copie);
}

void CToastVM::vCopieDepuis(const CToastVM& source, const STAppel& appel) {
    Ref<CTableauBoutonToastVM> boutons;
    if (source.m_boutons) {
        boutons = Cree<CTableauBoutonToastVM>();
        boutons->vCopieDepuis(*source.m_boutons, appel);
    }
    *this = source;
    // The assignment above made both toasts share the source's array; this gives the copy its own,
    // or none if the source has none.
    m_boutons = std::move(boutons);
}

int32_t CToastVM::nGetDuree() const {
    return static_cast<int32_t>(m_eModeDuree == EDureeToast::Explicite ? m_nDuree
                                                                       : static_cast<uint32_t>(m_eModeDuree));
}

void CToastVM::SetDuree(int32_t duree, CXError& erreur) {
    constexpr int32_t kDureeExpliciteMin = 100;
    const auto mode = static_cast<EDureeToast>(duree);
    if (duree >= kDureeExpliciteMin) {
        m_eModeDuree = EDureeToast::Explicite;
        m_nDuree = duree;
    } else if (mode == EDureeToast::Predefinie0 || mode == EDureeToast::Predefinie1) {
        // m_nDuree keeps its earlier number, which nGetDuree ignores in this mode.
        m_eModeDuree = mode;
    } else {
        // Reached by 99 or -1, for example; the duration stays as it was.
        erreur.SetErreur(EErreur::ValeurInvalide, duree);
    }
}

CTableauBoutonToastVM& CToastVM::GetBoutons() {
    if (!m_boutons) m_boutons = Cree<CTableauBoutonToastVM>();
    return *m_boutons;
}

uint32_t CToastVM::vnGetNombreDuTableau() const {
    // The array's own field, not its count of buttons: without an array this is 1 while
    // vnCompteBoutons is 0.
    return m_boutons ? m_boutons->nombre : CTableauBoutonToastVM::kNombreDefaut;
}

CBoutonToastVM* CToastVM::pclBouton(uint32_t indice) const {
    // The count is 0 without an array, so this test also guards the dereference.
    return indice < vnCompteBoutons() ? m_boutons->liste->boutons[indice].get() : nullptr;
}

const char16_t* CToastVM::vpszGetTexteBouton(uint32_t indice) const {
    if (const CBoutonToastVM* bouton = pclBouton(indice)) return bouton->texte.c_str();
    // With two buttons, index 5 gives an empty text; a toast without buttons gives null.
    return vnCompteBoutons() > 0 ? u"" : nullptr;
}

IObjetRefCompte* CToastVM::vpiGetActionBouton(uint32_t indice) const {
    const CBoutonToastVM* bouton = pclBouton(indice);
    return bouton ? bouton->action.get() : nullptr;
}

}  // namespace zo
