// runtime/values/value_behaviour.cpp: the operations that all types share (the empty value's own lie beside the value).
#include "runtime/values/value_behaviour.h"

#include <algorithm>
#include <array>

#include "runtime/text/encoding.h"
#include "runtime/values/value.h"

namespace zo {

using namespace resultat_valeur;

namespace {

// Supplies the shared default for each operation on a payload, and the table that leads from a
// type code to its behaviour. The defaults rest on a few hooks: reads of the data form go through
// `vbDonnees`, the text setters end in `vnSetDonnees`, and both steps end in `vnAjoutePas`. A type
// that overrides one hook therefore changes several operations at once. Behaviours keep no state
// of a value, so the payload comes in with each call.
template <class Caractere>
std::basic_string_view<Caractere> JusquAuZero(const Caractere* texte) {
    return texte ? std::basic_string_view<Caractere>(texte) : std::basic_string_view<Caractere>();
}

}  // namespace

namespace {

using ComportementsParCode = std::array<const CComportementValeur*, kTypesVMParCode.size()>;

/// The genres' look-ups made once, for every code. Apart from `pDuType`, whose every call would otherwise save the
/// registers that this loop uses.
[[gnu::noinline]] ComportementsParCode ComportementsDesCodes() {
    // Starts as all nulls, so a code that the loop skips stays null and counts as empty.
    ComportementsParCode parCode{};
    for (const STTypeVM& description : kTypesVMParCode) {
        const EGenreValeurVM genre = description.genre;
        if (genre == EGenreValeurVM::Aucun) continue;
        // Each family answers null for a foreign kind, so the first one that knows the kind wins.
        const CComportementValeur* comportement = pComportementNombre(genre);
        if (!comportement) comportement = pComportementTexte(genre);
        if (!comportement) comportement = pComportementObjet(genre);
        // The slot is the code itself, not the position in the list.
        parCode[static_cast<uint8_t>(description.type)] = comportement;
    }
    return parCode;
}

}  // namespace

// The table is built on the first call and only read afterwards. The code indexes it unchecked, so
// it must be below the table's size.
const CComportementValeur* CComportementValeur::pDuType(ETypeVM type) {
    // A value takes its behaviour each time its type changes.
    static const ComportementsParCode kParCode = ComportementsDesCodes();
    return kParCode[static_cast<uint8_t>(type)];
}

void CComportementValeur::vInitialise(Charge&) const {}

void CComportementValeur::vAdopte(Charge&) const {}

// Fits only payloads that own nothing; a type that holds a block or a reference has to override
// this.
void CComportementValeur::vLibere(Charge&) const {}

void CComportementValeur::vCopieVers(const CValeurVM& source, CValeurVM& cible) const {
    const ETypeVM type = source.Type();
    const bool bVarianteDeChaine = type == ETypeVM::Chaine148 || type == ETypeVM::Chaine149;
    // These take the source's block or object itself: an initial one would be made, by the heap or the host, only to
    // be let go, and a shortage would fail a copy that needs no memory. A key whose block is not the right size is
    // refused, and the copy then holds the initial key.
    const bool bPartage = type == ETypeVM::Cle32 || type == ETypeVM::ValeurHote;
    // The copy of a `Chaine148` or `Chaine149` becomes a plain `Chaine`.
    cible.SetType(bVarianteDeChaine ? ETypeVM::Chaine : type, bPartage);
    if (cible.nSetNatif(&source.Charge()) != kOk && bPartage) {
        // Only the sharing types need this, since they were set without an initial payload. For
        // the others a refusal is passed over.
        cible.Vide();
        cible.SetType(type);
    }
    // Reached after a refusal too, so a copy that holds the initial payload still carries the
    // source's flags.
    cible.SetDrapeaux(source.nMotType());
}

int32_t CComportementValeur::vnTailleNative(uint32_t& taille) const {
    taille = m_nTailleNative;
    return taille != 0 ? kOk : kVueAbsente;
}

int32_t CComportementValeur::vnAdresseNative(const Charge& charge, const void*& adresse) const {
    // The address points into the value's own payload, so it lasts no longer than that payload.
    adresse = m_nTailleNative != 0 ? &charge : nullptr;
    return adresse ? kOk : kVueAbsente;
}

int32_t CComportementValeur::vnLitNatif(const Charge& charge, void* natif) const {
    if (m_nTailleNative == 0) return kVueAbsente;
    // A bare byte copy takes no reference, so types with shared or counted payloads need their own
    // version.
    std::memcpy(natif, &charge, m_nTailleNative);
    return kOk;
}

int32_t CComportementValeur::vnSetNatif(Charge& charge, const void* natif) const {
    // `memmove` allows `natif` to overlap the payload, as when a value is set from itself.
    std::memmove(charge.mots, natif, m_nTailleNative);
    return kOk;
}

bool CComportementValeur::vbDonnees(const Charge&, Octets&) const {
    return false;
}

// An empty data form and an absent one both give 0 here; only the result code tells them apart.
int32_t CComportementValeur::vnTailleDonnees(const Charge& charge, uint32_t& taille) const {
    Octets octets;
    const bool bExiste = vbDonnees(charge, octets);
    taille = static_cast<uint32_t>(octets.size());
    return bExiste ? kOk : kVueAbsente;
}

int32_t CComportementValeur::vnTailleAvecFin(const Charge& charge, uint32_t& taille) const {
    const int32_t resultat = vnTailleDonnees(charge, taille);
    // Six bytes of text with a two-byte terminator give 8.
    if (resultat == kOk) taille += m_nTailleFin;
    return resultat;
}

int32_t CComportementValeur::vnAdresseDonnees(const Charge& charge, const void*& adresse) const {
    Octets octets;
    const bool bExiste = vbDonnees(charge, octets);
    adresse = octets.data();
    return bExiste ? kOk : kVueAbsente;
}

// The buffer's size is not checked: it must hold what `vnTailleDonnees` reports.
int32_t CComportementValeur::vnCopieDonnees(const Charge& charge, void* tampon) const {
    Octets octets;
    if (!vbDonnees(charge, octets)) return kVueAbsente;
    std::ranges::copy(octets, static_cast<uint8_t*>(tampon));
    return kOk;
}

int32_t CComportementValeur::vnCopieAvecFin(const Charge& charge, void* tampon) const {
    Octets octets;
    if (!vbDonnees(charge, octets)) return kVueAbsente;
    // `out` is the place just after the copied bytes, where the terminator's zeros go. The buffer
    // must hold what `vnTailleAvecFin` reports.
    std::fill_n(std::ranges::copy(octets, static_cast<uint8_t*>(tampon)).out, m_nTailleFin, 0);
    return kOk;
}

int32_t CComportementValeur::vnSetDonnees(Charge&, Octets) const {
    return kMauvaisType;
}

int32_t CComportementValeur::vnSetOctetsBruts(Charge& charge, Octets octets) const {
    return vnSetDonnees(charge, octets);
}

int32_t CComportementValeur::vnSetCaracteres(Charge&, const void*, uint32_t) const {
    return kMauvaisType;
}

int32_t CComportementValeur::vnSetDepuisTexte(Charge&, const void*) const {
    return kMauvaisType;
}

int32_t CComportementValeur::vnEfface(Charge&) const {
    return kMauvaisType;
}

int32_t CComportementValeur::vnTexteA(const Charge&, const char*& texte) const {
    texte = nullptr;
    return kMauvaisType;
}

int32_t CComportementValeur::vnTexte(const Charge&, const char16_t*& texte) const {
    texte = nullptr;
    return kMauvaisType;
}

int32_t CComportementValeur::vnLongueur(const Charge& charge, uint32_t& longueur) const {
    longueur = 0;
    // Only texts have a terminator, so this refuses the other types and also keeps the division
    // below from dividing by zero.
    if (m_nTailleFin == 0) return kMauvaisType;
    vnTailleDonnees(charge, longueur);
    // A terminator is one character, so its size is the character width: 10 bytes with a two-byte
    // terminator make 5 characters.
    longueur /= m_nTailleFin;
    return kOk;
}

// A type without a sign counts as not negative.
bool CComportementValeur::vbPositifOuNul(const Charge&) const {
    return true;
}

int32_t CComportementValeur::vnAjoutePas(Charge&, int) const {
    return kMauvaisType;
}

int32_t CComportementValeur::vnIncremente(Charge& charge) const {
    return vnAjoutePas(charge, 1);
}

int32_t CComportementValeur::vnDecremente(Charge& charge) const {
    return vnAjoutePas(charge, -1);
}

int32_t CComportementValeur::vnSetTexteA(Charge& charge, std::string_view texte) const {
    return vnSetTexteAPage(charge, texte, kPageCode1252);
}

// A null pointer becomes an empty view, so it sets the empty text instead of failing.
int32_t CComportementValeur::vnSetTexteAZ(Charge& charge, const char* texte) const {
    return vnSetTexteA(charge, JusquAuZero(texte));
}

int32_t CComportementValeur::vnSetTexte(Charge& charge, std::u16string_view texte) const {
    return vnSetTextePage(charge, texte, kPageCode1252);
}

int32_t CComportementValeur::vnSetTexteZ(Charge& charge, const char16_t* texte) const {
    return vnSetTexte(charge, JusquAuZero(texte));
}

// The page is ignored here: the bytes are stored as they come, and a type that converts between
// widths must override this.
int32_t CComportementValeur::vnSetTexteAPage(Charge& charge, std::string_view texte, uint32_t) const {
    return vnSetDonnees(charge, EnOctets(texte));
}

int32_t CComportementValeur::vnSetTexteAZPage(Charge& charge, const char* texte, uint32_t page) const {
    return vnSetTexteAPage(charge, JusquAuZero(texte), page);
}

int32_t CComportementValeur::vnSetTextePage(Charge& charge, std::u16string_view texte, uint32_t) const {
    return vnSetDonnees(charge, EnOctets(texte));
}

// The text ends at its first zero, so one that contains zeros must go through `vnSetTextePage`
// with its length.
int32_t CComportementValeur::vnSetTexteZPage(Charge& charge, const char16_t* texte, uint32_t page) const {
    return vnSetTextePage(charge, JusquAuZero(texte), page);
}

}  // namespace zo
