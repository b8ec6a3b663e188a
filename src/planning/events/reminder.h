// planning/events/reminder.h: Rappel, one reminder of an event.
#pragma once

#include "abi/planning/events.h"
#include "module/language_object.h"

namespace zo {

// Holds the two integers of a reminder, both 0 until set. The setters store any value without
// checking it or telling a listener. Copying takes both values from the source and leaves the
// source unchanged, while reinitialising returns both to 0.
class CRappel final : public CObjetLangage<CRappel, ETypeModele::Rappel, IRappel> {
public:
    void CopieRappel(const CRappel& source) {
        m_nValeur1 = source.m_nValeur1;
        m_nValeur2 = source.m_nValeur2;
    }

    void vCopieDepuis(const CRappel& source, const STAppel&) override { CopieRappel(source); }
    void vReinitialise(const STAppel&) override { m_nValeur1 = m_nValeur2 = 0; }

    int32_t nGetValeur1() const override { return m_nValeur1; }
    void SetValeur1(int32_t valeur) override { m_nValeur1 = valeur; }
    int32_t nGetValeur2() const override { return m_nValeur2; }
    void SetValeur2(int32_t valeur) override { m_nValeur2 = valeur; }

private:
    int32_t m_nValeur1 = 0, m_nValeur2 = 0;
};

}  // namespace zo
