// module/keyed_collection.h: the base of the collections that the language reads and edits by key.
#pragma once

#include <vector>

#include "abi/vm_collections.h"
#include "runtime/values/value.h"

namespace zo {

/// A derived class lists its keys and implements `veExiste`, `veGet` and the changes that it offers. Enumeration then
/// walks the keys as they were when it started, so the collection may change meanwhile.
class CCollectionCleVM : public CObjetRefCompte<ICollectionCleVM, IEnumerateurVM> {
public:
    Ref<IEnumerateurVM> vpiGetEnumerateur() final { return Ref<IEnumerateurVM>(this); }

    bool vbPremier() final;
    bool vbSuivant() final;
    EStatutVM veGetCourant(IResultatVM& resultat, const STAppel& appel) override;
    EStatutVM veGetCleCourante(IResultatVM& resultat) final;
    EStatutVM veSetCourant(const CValeurVM& valeur, const STAppel& appel) final;

protected:
    /// Integers or texts, in the order of enumeration.
    virtual std::vector<CValeurVM> vtabCles() = 0;

    /// Null when the enumeration has not started, or is over.
    const CValeurVM* pCleCourante() const { return m_nCourante < m_tabCles.size() ? &m_tabCles[m_nCourante] : nullptr; }

private:
    std::vector<CValeurVM> m_tabCles;
    size_t m_nCourante = 0;
};

}  // namespace zo
