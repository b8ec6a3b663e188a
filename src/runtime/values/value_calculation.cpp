// runtime/values/value_calculation.cpp: the operations on VM values that the host's callbacks carry out.
#include <new>

#include "runtime/values/value.h"
#include "runtime/values/value_callbacks.h"

namespace zo {

using namespace resultat_valeur;

namespace {

uint16_t nCode(ETypeVM type) {
    return static_cast<uint16_t>(type);
}

int32_t nCalcule(FonctionCalcul* calcul, const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat) {
    if (!calcul) return kMauvaisType;
    STChargeValeur charge;
    uint16_t type = 0;
    const int32_t code = calcul(&a.Charge(), nCode(a.Type()), &b.Charge(), nCode(b.Type()), &charge, &type, 0, nullptr);
    if (bEstEchecValeur(code)) return code;
    const uint16_t absence = (a.nMotType() | b.nMotType()) & kDrapeauValeurAbsente;
    resultat = CValeurVM::Adopte(TypeDuMot(type), charge);
    resultat.SetDrapeaux(absence);
    return code;
}

template <class Reponse>
int32_t nCompareAvec(FonctionComparaison* comparaison, const CValeurVM& a, const CValeurVM& b, Reponse& reponse) {
    reponse = {};
    if (a.bEstAbsente() || b.bEstAbsente()) return kValeurAbsente;
    if (!comparaison) return kMauvaisType;
    int32_t n = 0;
    const int32_t code = comparaison(&a.Charge(), a.nMotType(), &b.Charge(), b.nMotType(), &n, 0, nullptr);
    // No comparison is out of range: the host answers so only when it found no memory. That is thrown, since a
    // caller that takes values which do not compare for equal ones would take the shortage for an order.
    if (code == kHorsLimites) throw std::bad_alloc();
    if (!bEstEchecValeur(code)) reponse = static_cast<Reponse>(n);
    return code;
}

}  // namespace

STRappelsValeurs& RappelsValeurs() {
    static constinit STRappelsValeurs rappels;
    return rappels;
}

int32_t CValeurVM::nConvertit(ETypeVM cible, void* argument) {
    if (cible == Type()) return kOk;
    const auto& rappels = RappelsValeurs();
    if (!rappels.conversion || !rappels.finConversion) return kMauvaisType;
    STChargeValeur convertie;
    const int32_t code = rappels.conversion(&m_charge, nCode(Type()), &convertie, nCode(cible), 1, argument);
    if (bEstEchecValeur(code)) return code;
    // The host's payload goes back to it even when copying it runs out of memory.
    CValeurVM nouvelle;
    try {
        nouvelle = DepuisNatif(cible, convertie);
    } catch (...) {
        rappels.finConversion(&convertie, nCode(cible));
        throw;
    }
    rappels.finConversion(&convertie, nCode(cible));
    nouvelle.SetDrapeaux(m_nMotType);
    *this = std::move(nouvelle);
    return code;
}

int32_t CValeurVM::nAdditionne(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat) {
    return nCalcule(RappelsValeurs().addition, a, b, resultat);
}

int32_t CValeurVM::nSoustrait(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat) {
    return nCalcule(RappelsValeurs().soustraction, a, b, resultat);
}

int32_t CValeurVM::nDivise(const CValeurVM& a, const CValeurVM& b, CValeurVM& resultat) {
    return nCalcule(RappelsValeurs().division, a, b, resultat);
}

int32_t CValeurVM::nCompare(const CValeurVM& a, const CValeurVM& b, int32_t& ordre) {
    return nCompareAvec(RappelsValeurs().comparaison, a, b, ordre);
}

int32_t CValeurVM::nEgal(const CValeurVM& a, const CValeurVM& b, bool& bEgal) {
    return nCompareAvec(RappelsValeurs().egalite, a, b, bEgal);
}

int32_t CValeurVM::nSoupleEgal(const CValeurVM& a, const CValeurVM& b, bool& bEgal) {
    return nCompareAvec(RappelsValeurs().egaliteSouple, a, b, bEgal);
}

int32_t CValeurVM::nSuperieur(const CValeurVM& a, const CValeurVM& b, bool& bSuperieur) {
    return nCompareAvec(RappelsValeurs().superieur, a, b, bSuperieur);
}

bool CValeurVM::bEstEgale(const CValeurVM& autre) const {
    bool bEgal;
    nEgal(*this, autre, bEgal);
    return bEgal;
}

}  // namespace zo
