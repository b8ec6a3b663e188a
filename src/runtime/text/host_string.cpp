// runtime/text/host_string.cpp: the texts and bytes that cross the boundary.
#include "runtime/text/host_string.h"

#include <algorithm>

#include "runtime/text/encoding.h"
#include "runtime/text/locale_text.h"

namespace zo {

using namespace resultat_valeur;

namespace {

// Builds the text and byte operations of the host's strings on top of the shared block. Most of
// them compute a complete result in a standard string or a view and then assign it in one step, so
// a conversion that fails leaves the old content. Methods that answer a code pass failures on,
// while the others hand it to Exige, which throws. The marker flag needs care along the way: it
// describes the last element, so joining and converting strings set it again once the new content
// is in place.
constexpr char16_t kMarqueurLarge = 0xFFFF;
constexpr char kMarqueurOctet = '\xFF';

// At most one of the two adjustments applies. With a width of 3, 7 padded in front gives "007";
// with a width of 2, 12345 gives "45" when the end is kept and "12" otherwise.
std::u16string sEntierCadre(int32_t valeur, size_t largeur, ERemplissage remplissage, ECoupe coupe) {
    std::u16string texte = sEntierVersTexte(valeur);
    if (texte.size() < largeur && remplissage != ERemplissage::Aucun) {
        texte.insert(remplissage == ERemplissage::Devant ? 0 : texte.size(), largeur - texte.size(), u'0');
    } else if (texte.size() > largeur && coupe != ECoupe::Aucune) {
        texte.erase(coupe == ECoupe::GardeFin ? 0 : largeur, texte.size() - largeur);
    }
    return texte;
}

}  // namespace

// Compares bytes as they lie in memory, not code units. On a little-endian machine U+0100 (00 01)
// therefore sorts before U+0041 (41 00).
template <class Car>
int32_t TChaineHote<Car>::nCompare(Texte autre) const {
    return nCompareOctets(std::as_bytes(std::span(*this)), std::as_bytes(std::span(autre)));
}

template <class Car>
bool TChaineHote<Car>::bFinitParCRLF() const {
    // The closing zero is needed because ends_with takes the array as a zero-terminated text.
    constexpr Car kCRLF[] = {'\r', '\n', 0};
    return Vue().ends_with(kCRLF);
}

template <class Car>
int32_t TChaineHote<Car>::nAjoute(const TChaineHote& autre) {
    // Appending nothing keeps this string's own marker flag. An empty string takes over the
    // other's block, flag included, without copying characters.
    if (autre.empty()) return kOk;
    if (this->empty()) {
        *this = autre;
        return kOk;
    }
    // Read before the append, since `autre` may be this very string and appending elements clears
    // the flag.
    const bool bMarque = autre.bEstMarque();
    if (const int32_t code = nAjouteCaracteres(autre)) return code;
    this->SetMarque(bMarque);
    return kOk;
}

// Everything from the position on gives way to the new text. nRemplace limits the position to the
// length, so one past the end appends.
template <class Car>
void TChaineHote<Car>::CopieCaracteres(Texte texte, size_t position) {
    this->Exige(this->nRemplace(position, kJusquALaFin, texte));
}

template <class Car>
int32_t TChaineHote<Car>::nSousChaine(TChaineHote& sortie, size_t position, size_t n) const {
    // The test is needed because substr throws for a position beyond the end; such a position
    // gives an empty text instead. A count that is too large is cut by substr.
    return sortie.nAffecte(position < this->size() ? Vue().substr(position, n) : Texte());
}

template <class Car>
bool TChaineHote<Car>::bExtraitChamp(size_t n, Texte separateur, TChaineHote& sortie) const {
    Texte champ;
    // When the field is not found, the assignment is not attempted and `sortie` keeps its content.
    // False can also mean that the field was found but could not be stored.
    return bChercheChamp(n, Vue(), separateur, champ) && sortie.nAffecte(champ) == kOk;
}

template <class Car>
void TChaineHote<Car>::RemplaceTout(Texte ancien, Texte nouveau) {
    // Without an occurrence nothing is assigned, so a shared block stays shared and the marker
    // flag stays as it is.
    if (nChercheDans(ancien) >= 0) this->Exige(nAffecte(sRemplaceTout(Vue(), ancien, nouveau)));
}

template <class Car>
void TChaineHote<Car>::SupprimeDebutFin(Car c) {
    SupprimeFin(c);
    // The count is the difference in length once the leading characters are skipped: "  ab" with a
    // space gives 4 - 2 = 2. A count of 0 makes no private copy.
    this->Supprime(0, this->size() - SansCaractereDebut(Vue(), c).size());
}

template class TChaineHote<char16_t>;
template class TChaineHote<char>;

int32_t CXString::nDepuisMultiOctet(std::string_view octets, uint32_t pageCode) {
    const std::u16string texte = sDepuisPageCode(octets, pageCode);
    // An empty result from non-empty bytes does not by itself prove a failure, so the code page is
    // checked only then. An unknown one is refused before the old text is touched.
    return texte.empty() && !octets.empty() && !bPageCodeConnue(pageCode) ? kMauvaisType : nAffecte(texte);
}

int32_t CXString::nDepuisCXStringA(const CXStringA& texte) {
    return nDepuisMultiOctet(texte, kPageCodeUTF8);
}

void CXString::DepuisEntier(int32_t valeur) {
    Exige(nAffecte(sEntierVersTexte(valeur)));
}

void CXString::DepuisEntierCadre(int32_t valeur, size_t largeur, ERemplissage remplissage, ECoupe coupe) {
    Exige(nAffecte(sEntierCadre(valeur, largeur, remplissage, coupe)));
}

int32_t CXString::nAjouteEntierCadre(int32_t valeur, size_t largeur, ERemplissage remplissage, ECoupe coupe) {
    return nAjouteCaracteres(sEntierCadre(valeur, largeur, remplissage, coupe));
}

void CXString::MappeCaracteres(uint32_t drapeaux) {
    Exige(nAffecte(sMappeTexte(drapeaux, Vue())));
}

int32_t CXString::nRemplaceAntislashs() {
    const auto nombre = static_cast<int32_t>(std::count(begin(), end(), u'\\'));
    // Counting first means that a shared block is made private only when there is something to
    // replace. The length does not change, and neither does the marker flag.
    if (nombre > 0) std::ranges::replace(EnEcriture(), u'\\', u'/');
    return nombre;
}

int32_t CXStringA::nDepuisUnicode(std::u16string_view texte, uint32_t pageCode) {
    const std::string octets = sVersPageCode(texte, pageCode);
    return octets.empty() && !texte.empty() && !bPageCodeConnue(pageCode) ? kMauvaisType : nAffecte(octets);
}

int32_t CXStringA::nDepuisCXString(const CXString& texte, uint32_t pageCode) {
    // The special path needs both the flag and a real U+FFFF at the end. UTF-8 can encode that
    // character, so it takes the ordinary path.
    if (pageCode == kPageCodeUTF8 || !texte.bEstMarque() || !texte.Vue().ends_with(kMarqueurLarge)) {
        return nDepuisUnicode(texte, pageCode);
    }
    // The whole bytes are made first and assigned at once, so that a shortage leaves the old ones.
    const std::u16string_view sansMarqueur = texte.Vue().substr(0, texte.size() - 1);
    std::string octets = sVersPageCode(sansMarqueur, pageCode);
    if (octets.empty() && !sansMarqueur.empty() && !bPageCodeConnue(pageCode)) return kMauvaisType;
    // The marker is left out of the conversion and its byte form added afterwards: "ab" and U+FFFF
    // become the bytes of "ab" followed by 0xFF.
    octets += kMarqueurOctet;
    if (const int32_t code = nAffecte(octets)) return code;
    // Set after the assignment, because the flag belongs to the block that now holds the new
    // bytes.
    SetMarque(true);
    return kOk;
}

int32_t CXBuffer::nCompareN(Octets a, Octets b, size_t n) {
    // Each side is limited to its own size, since span::first requires a count within the span. A
    // side shorter than `n` is compared whole and sorts first if it begins the other.
    return nCompare(a.first(std::min(n, a.size())), b.first(std::min(n, b.size())));
}

bool CTableauCXString::bAjoute(std::u16string_view texte) {
    CXString element;
    // The element is filled before it joins the array, so a failure here leaves the array
    // unchanged.
    if (element.nAffecte(texte) != kOk) return false;
    push_back(std::move(element));
    return true;
}

}  // namespace zo
