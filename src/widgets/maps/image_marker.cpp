// widgets/maps/image_marker.cpp: its check and its copy.
#include "widgets/maps/image_marker.h"

#include <algorithm>

#include "module/boundary.h"
#include "runtime/errors/error.h"

namespace zo {

// Checks the description of a picture and copies it, into an existing object or a new clone. Both
// copies go through bCopieDepuis, which takes the colours, whose host objects may refuse, before
// the plain fields. The check passes kinds 3, 4 and 6 only, so 5 raises TypeNonPermis.
bool CMarqueurImageVM::vbVerifie(CXError& erreur) const {
    constexpr uint32_t kGenresPermis[] = {3, 4, 6};
    return std::ranges::count(kGenresPermis, m_nGenre) > 0 || bEchecVerification(&erreur, EErreur::TypeNonPermis);
}

void CMarqueurImageVM::vCopieDepuis(const CMarqueurImageVM& source, const STAppel& appel) {
    static_cast<void>(bCopieDepuis(source, appel));
}

bool CMarqueurImageVM::bCopieDepuis(const CMarqueurImageVM& source, const STAppel& appel) {
    if (!bCopieEnBloc(appel, m_couleur1, source.m_couleur1, m_couleur2, source.m_couleur2)) return false;
    m_nGenre = source.m_nGenre;
    m_nNombre = source.m_nNombre;
    m_sTexte = source.m_sTexte;
    return true;
}

Ref<IMarqueurImage> CMarqueurImageVM::vpiClone(const STAppel& appel) const {
    return SansException(
        [&]() -> Ref<IMarqueurImage> {
            auto clone = Cree<CMarqueurImageVM>();
            // A refused clone is dropped here: the caller gets null, with the reason in the call's
            // error.
            if (!clone->bCopieDepuis(*this, appel)) return nullptr;
            return clone;
        },
        &appel.erreur);
}

}  // namespace zo
