// planning/events/calendar.h: Calendrier, the values that describe the calendar of an event.
#pragma once

#include "abi/planning/events.h"
#include "module/language_object.h"
#include "runtime/text/host_string.h"

namespace zo {

// Keeps four texts and a number together in one value block, so that a copy or a reset is a single
// assignment of that block. The language's calls, `vCopieDepuis` and `vReinitialise`, pass through
// the same two plain functions that an event uses on the calendar it keeps. Both work in place, so
// whoever holds the object sees the new values.
class CCalendrier final : public CObjetLangage<CCalendrier, ETypeModele::Calendrier, ICalendrier> {
public:
    /// What the number reads until it is set: the module's mark of a number never set.
    static constexpr uint32_t kNombreNonDefini = 0xFBADC0DE;

    void CopieCalendrier(const CCalendrier& source) { m_valeurs = source.m_valeurs; }
    void ReinitialiseCalendrier() { m_valeurs = {}; }

    void vCopieDepuis(const CCalendrier& source, const STAppel&) override { CopieCalendrier(source); }
    void vReinitialise(const STAppel&) override { ReinitialiseCalendrier(); }

    const char16_t* pszGetTexte1() const override { return m_valeurs.texte1.c_str(); }
    void SetTexte1(const CXString& texte) override { m_valeurs.texte1 = texte; }
    uint32_t nGetNombre() const override { return m_valeurs.nombre; }
    void SetNombre(uint32_t nombre) override { m_valeurs.nombre = nombre; }
    const char16_t* pszGetTexte2() const override { return m_valeurs.texte2.c_str(); }
    void SetTexte2(const CXString& texte) override { m_valeurs.texte2 = texte; }
    const char16_t* pszGetTexte3() const override { return m_valeurs.texte3.c_str(); }
    void SetTexte3(const CXString& texte) override { m_valeurs.texte3 = texte; }
    const char16_t* pszGetTexte4() const override { return m_valeurs.texte4.c_str(); }
    void SetTexte4(const CXString& texte) override { m_valeurs.texte4 = texte; }

private:
    // A fresh block has four default texts and `kNombreNonDefini`, so `ReinitialiseCalendrier`
    // puts the number back to that mark and not to 0.
    struct STValeurs {
        CXString texte1, texte2, texte3, texte4;
        uint32_t nombre = kNombreNonDefini;
    };

    STValeurs m_valeurs;
};

}  // namespace zo
