// widgets/maps/image_marker.cpp: its check and its copy.
#include "widgets/maps/image_marker.h"

#include <algorithm>

#include "runtime/errors/error.h"

namespace zo {

bool CMarqueurImageVM::vbVerifie(CXError& erreur) const {
    constexpr uint32_t kGenresPermis[] = {3, 4, 6};
    if (std::ranges::count(kGenresPermis, m_nGenre) > 0) return true;
    erreur.SetErreur(EErreur::TypeNonPermis);
    return false;
}

void CMarqueurImageVM::vCopieDepuis(const CMarqueurImageVM& source, const STAppel& appel) {
    m_nGenre = source.m_nGenre;
    m_nNombre = source.m_nNombre;
    m_sTexte = source.m_sTexte;
    m_couleur1.Copie(source.m_couleur1, appel);
    m_couleur2.Copie(source.m_couleur2, appel);
}

Ref<IMarqueurImage> CMarqueurImageVM::vpiClone(const STAppel& appel) const {
    auto clone = Cree<CMarqueurImageVM>();
    clone->vCopieDepuis(*this, appel);
    return clone;
}

}  // namespace zo
