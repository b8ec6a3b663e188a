// runtime/values/value.cpp: the life of a VM value, and the ways of reading one.
#include "runtime/values/value.h"

#include <new>
#include <utility>

#include "runtime/text/text_utils.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value_behaviour.h"

namespace zo {

using namespace resultat_valeur;

namespace {

/// Whether the host's answer "out of range" to a conversion of `valeur` into `type` stands for a refused allocation.
/// The host answers both alike. Only an integer can be out of range, and only for a number that no 64-bit integer
/// holds: a real form, which never is, tells them apart.
bool bEstPenurie(const CValeurVM& valeur, ETypeVM type) {
    if (type < ETypeVM::Naturel8 || type > ETypeVM::Entier64) return true;
    CValeurVM reel = valeur;
    const int32_t resultat = reel.nConvertit(ETypeVM::Reel64);
    if (resultat == kHorsLimites) return true;
    constexpr double kAuDelaDe64Bits = 0x1p63;
    const double d = reel.Charge().Lit<double>();
    return !bEstEchecValeur(resultat) && d > -kAuDelaDe64Bits && d < kAuDelaDe64Bits;
}

/// The payload of `valeur` as `type`, whose native form is a plain `T`. A shortage is thrown, never answered as a
/// value that cannot be converted.
template <class T>
std::optional<T> LitComme(const CValeurVM& valeur, ETypeVM type, bool bSansDepassement = false) {
    if (valeur.Type() == type) return valeur.Charge().Lit<T>();
    CValeurVM copie = valeur;
    const int32_t resultat = copie.nConvertit(type);
    if (resultat == kHorsLimites && bEstPenurie(valeur, type)) throw std::bad_alloc();
    if (bEstEchecValeur(resultat) || (bSansDepassement && resultat == kDepassement)) return std::nullopt;
    return copie.Charge().Lit<T>();
}

/// Accepts whatever it is given, and stays empty. Here, beside the value: every value is made, moved and typed from
/// it, and its address is then known without a call.
class CComportementVide final : public CComportementValeur {
public:
    constexpr CComportementVide() : CComportementValeur(0) {}

    int32_t vnSetDonnees(Charge&, Octets) const override { return kOk; }
    int32_t vnSetNatif(Charge&, const void*) const override { return kOk; }
};
constexpr CComportementVide kVide;

}  // namespace

const CComportementValeur& CComportementValeur::DuVide() {
    return kVide;
}

CValeurVM::CValeurVM() : m_pComportement(&CComportementValeur::DuVide()) {}

CValeurVM::CValeurVM(ETypeVM type) : CValeurVM() {
    SetType(type);
}

CValeurVM::CValeurVM(const CValeurVM& source) : CValeurVM() {
    // With this side's table, so that a copy that the host keeps does not point into the library.
    m_pComportement->vCopieVers(source, *this);
}

CValeurVM::CValeurVM(CValeurVM&& source) noexcept
    : m_pComportement(source.m_pComportement), m_nMotType(source.m_nMotType), m_charge(source.CedeCharge()) {}

CValeurVM& CValeurVM::operator=(CValeurVM&& source) noexcept {
    if (this == &source) return *this;
    // Released last, since `source` may live in an object that only this value holds.
    const CValeurVM ancienne(std::move(*this));
    m_pComportement = source.m_pComportement;
    m_nMotType = source.m_nMotType;
    m_charge = source.CedeCharge();
    return *this;
}

CValeurVM::~CValeurVM() {
    // Most values that end are empty, having been moved: this side's empty value owns nothing.
    if (m_pComportement != &kVide) m_pComportement->vLibere(m_charge);
}

CValeurVM& CValeurVM::Affecte(const CValeurVM& source) {
    if (this == &source) return *this;
    // The copy is made first and takes what this value held, which it releases last, as a move would.
    CValeurVM copie(source);
    Echange(copie);
    return *this;
}

void CValeurVM::Echange(CValeurVM& autre) noexcept {
    // By value: packed, the members may not be bound to references.
    const CComportementValeur* const comportement = m_pComportement;
    const uint16_t motType = m_nMotType;
    const STChargeValeur charge = m_charge;
    m_pComportement = autre.m_pComportement;
    m_nMotType = autre.m_nMotType;
    m_charge = autre.m_charge;
    autre.m_pComportement = comportement;
    autre.m_nMotType = motType;
    autre.m_charge = charge;
}

void CValeurVM::Vide() {
    const CValeurVM ancienne(std::move(*this));
}

void CValeurVM::SetType(ETypeVM type, bool bSansInitialiser) {
    if (type == ETypeVM::EntierSysteme) type = ETypeVM::Entier64;
    if (type == Type()) return;
    // The new payload is made before the old one is let go: when memory runs out for it, the value keeps what it held.
    const auto* comportement = CComportementValeur::pDuType(type);
    STChargeValeur charge{};
    if (comportement && !bSansInitialiser) comportement->vInitialise(charge);
    // The old payload is released last, when nothing more is written here: it may hold the last reference to the
    // object in which this value lives. An empty value owns nothing, and most values whose type is set are new.
    // The members are copied, never bound to a reference: the value has the VM's layout, aligned to four bytes, so its
    // behaviour pointer may lie off its natural alignment.
    const CComportementValeur& vide = CComportementValeur::DuVide();
    const CComportementValeur* const ancien = m_pComportement;
    m_pComportement = comportement ? comportement : &vide;
    m_nMotType = comportement ? static_cast<uint16_t>(type) : 0;
    if (ancien == &vide) {
        m_charge = charge;
        return;
    }
    STChargeValeur ancienne = m_charge;
    m_charge = charge;
    ancien->vLibere(ancienne);
}

void CValeurVM::SetDrapeaux(uint16_t motType, uint16_t masque) {
    m_nMotType = static_cast<uint16_t>(static_cast<uint16_t>(Type()) | (motType & masque & 0xFF00));
}

CValeurVM CValeurVM::Adopte(ETypeVM type, const STChargeValeur& charge) {
    CValeurVM valeur;
    valeur.SetType(type, true);
    valeur.m_charge = charge;
    valeur.m_pComportement->vAdopte(valeur.m_charge);
    return valeur;
}

STChargeValeur CValeurVM::CedeCharge() {
    m_pComportement = &CComportementValeur::DuVide();
    m_nMotType = 0;
    return std::exchange(m_charge, {});
}

int32_t CValeurVM::nLitNatif(void* natif) const {
    return m_pComportement->vnLitNatif(m_charge, natif);
}

int32_t CValeurVM::nSetNatif(const void* natif) {
    return m_pComportement->vnSetNatif(m_charge, natif);
}

// A text or bytes that the host's heap refuses are not answered empty, as if they had been made.
CValeurVM CValeurVM::Texte(std::u16string_view texte, ETypeVM type) {
    CValeurVM valeur(type);
    if (valeur.Comportement().vnSetTexte(valeur.m_charge, texte) != kOk && valeur.bEstTexte()) throw std::bad_alloc();
    return valeur;
}

CValeurVM CValeurVM::TexteA(std::string_view texte, ETypeVM type) {
    CValeurVM valeur(type);
    if (valeur.Comportement().vnSetTexteA(valeur.m_charge, texte) != kOk && valeur.bEstTexte()) throw std::bad_alloc();
    return valeur;
}

CValeurVM CValeurVM::Buffer(std::span<const uint8_t> octets) {
    CValeurVM valeur(ETypeVM::Buffer);
    if (valeur.Comportement().vnSetDonnees(valeur.m_charge, octets) != kOk) throw std::bad_alloc();
    return valeur;
}

CValeurVM CValeurVM::Absente(ETypeVM type) {
    CValeurVM valeur(type);
    valeur.SetDrapeaux(kDrapeauValeurAbsente);
    return valeur;
}

bool CValeurVM::bEnBooleen() const {
    return LitComme<uint32_t>(*this, ETypeVM::Booleen).value_or(0) != 0;
}

std::optional<int32_t> CValeurVM::EnEntier() const {
    return LitComme<int32_t>(*this, ETypeVM::Entier32);
}

std::optional<int32_t> CValeurVM::EnEntierTenu() const {
    return LitComme<int32_t>(*this, ETypeVM::Entier32, true);
}

std::optional<int32_t> CValeurVM::EnIndice() const {
    if (const auto indice = EnEntierTenu()) return indice;
    if (LitComme<double>(*this, ETypeVM::Reel64)) return std::nullopt;
    return 0;
}

uint32_t CValeurVM::nEnNaturel() const {
    return LitComme<uint32_t>(*this, Type() == ETypeVM::Entier32 ? Type() : ETypeVM::Naturel32).value_or(0);
}

int64_t CValeurVM::nEnEntier64() const {
    return LitComme<int64_t>(*this, ETypeVM::Entier64).value_or(0);
}

double CValeurVM::dEnReel() const {
    return LitComme<double>(*this, ETypeVM::Reel64).value_or(0);
}

std::optional<CXString> CValeurVM::EnChaine() const {
    CXString texte;
    const int32_t resultat = nGetChaine(texte);
    // A copy of the value's own text fails only when the heap refuses; the host answers that as out of range.
    if (resultat == kHorsLimites || (resultat != kOk && VueTexte())) throw std::bad_alloc();
    if (bEstEchecValeur(resultat)) return std::nullopt;
    return texte;
}

CXBuffer CValeurVM::EnBuffer() const {
    CXBuffer octets;
    CValeurVM copie = *this;
    const int32_t resultat = copie.nConvertit(ETypeVM::Buffer);
    // As for a text: the host answers a refused allocation as out of range.
    if (resultat == kHorsLimites) throw std::bad_alloc();
    if (!bEstEchecValeur(resultat)) copie.nLitNatif(&octets);
    return octets;
}

std::optional<STDateHeure> CValeurVM::EnDateHeure() const {
    return LitComme<STDateHeure>(*this, ETypeVM::DateHeure);
}

int32_t CValeurVM::nGetEntier(int32_t& n) const {
    n = 0;
    if (nDrapeaux() != 0) return kMauvaisType;
    switch (Type()) {
        case ETypeVM::Naturel8: n = m_charge.Lit<uint8_t>(); break;
        case ETypeVM::Naturel16: n = m_charge.Lit<uint16_t>(); break;
        case ETypeVM::Entier8: n = m_charge.Lit<int8_t>(); break;
        case ETypeVM::Entier16: n = m_charge.Lit<int16_t>(); break;
        case ETypeVM::Booleen:
        case ETypeVM::Entier32: n = m_charge.Lit<int32_t>(); break;
        default: return kMauvaisType;
    }
    return kOk;
}

int32_t CValeurVM::nGetReel(double& d) const {
    d = 0;
    if (nDrapeaux() != 0 || (Type() != ETypeVM::Reel32 && Type() != ETypeVM::Reel64)) return kMauvaisType;
    d = Type() == ETypeVM::Reel32 ? m_charge.Lit<float>() : m_charge.Lit<double>();
    return kOk;
}

std::optional<std::u16string_view> CValeurVM::VueTexte() const {
    const char16_t* texte;
    if (m_pComportement->vnTexte(m_charge, texte) != kOk) return std::nullopt;
    return std::u16string_view(texte, Octets().size() / sizeof(char16_t));
}

std::optional<std::string_view> CValeurVM::VueTexteA() const {
    const char* texte;
    if (m_pComportement->vnTexteA(m_charge, texte) != kOk) return std::nullopt;
    return std::string_view(texte, Octets().size());
}

std::span<const uint8_t> CValeurVM::Octets() const {
    const void* adresse;
    uint32_t taille;
    m_pComportement->vnAdresseDonnees(m_charge, adresse);
    m_pComportement->vnTailleDonnees(m_charge, taille);
    return {static_cast<const uint8_t*>(adresse), taille};
}

IObjetRefCompte* CValeurVM::piReference() const {
    return bEstTypeObjetCompte(Type()) ? m_charge.Lit<IObjetRefCompte*>() : nullptr;
}

int32_t CValeurVM::nGetChaine(CXString& texte) const {
    if (Type() == ETypeVM::Chaine || Type() == ETypeVM::Chaine148 || Type() == ETypeVM::Chaine149) {
        return nLitNatif(&texte);
    }
    if (const auto vue = VueTexte()) return texte.nAffecte(*vue);
    CValeurVM copie = *this;
    const int32_t resultat = copie.nConvertit(ETypeVM::Chaine);
    if (!bEstEchecValeur(resultat)) copie.nLitNatif(&texte);
    return resultat;
}

// A flagged value is one that stands for none: the models' answer when they have nothing to give (0x100), or the
// language's null (0x400). It reads as 0, as its readers (binding setters, link kinds, a procedure's answer) take 0 for
// none. Converting a copy would not refuse it, since a value converted to its own type is left as it is, flags and
// payload included, and would read as a number what the direct read above refuses.
int32_t nValeurVMEnEntier(const CValeurVM& valeur) {
    int32_t n;
    if (valeur.nGetEntier(n) == kOk) return n;
    return valeur.nDrapeaux() == 0 ? valeur.nEnEntier() : 0;
}

CValeurVM ValeurTenueParFichier(const CValeurVM& valeur) {
    const auto texte = valeur.VueTexte();
    return texte && !bTenuParFichier(*texte) ? CValeurVM::Texte(sTenuParFichier(*texte), valeur.Type()) : valeur;
}

const char16_t* pszTexteDeValeur(const CValeurVM& valeur, CValeurVM& brouillon) {
    if (const auto texte = valeur.VueTexte()) return texte->data();
    brouillon.Affecte(valeur).nConvertit(ETypeVM::Texte);
    return brouillon.VueTexte().value_or(u"").data();
}

int32_t TexteValeurUTF8(const CValeurVM& valeur, CXStringA& texte) {
    if (const auto octets = valeur.VueTexteA()) return texte.nDepuisUnicode(sDepuis1252(*octets));
    CXString large;
    const int32_t resultat = valeur.nGetChaine(large);
    if (!bEstEchecValeur(resultat)) texte = CXStringA::CXStringAUTF8(large);
    return resultat;
}

}  // namespace zo
