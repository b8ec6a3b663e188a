// graphics/images/image_holder.cpp: the ways in which a held picture becomes bytes.
#include "graphics/images/image_holder.h"

#include <type_traits>

#include "graphics/painting/painter_access.h"
#include "runtime/files/file_utils.h"

namespace zo {

CImage& CImage::operator=(const CImage& autre) {
    // The move below goes member by member, so one that threw halfway would leave a mix of the old
    // and new pictures.
    static_assert(std::is_nothrow_move_assignable_v<std::u16string> &&
                  std::is_nothrow_move_assignable_v<STAnnotations> && std::is_nothrow_move_assignable_v<CXBuffer> &&
                  std::is_nothrow_move_assignable_v<RappelChargement>);
    if (this != &autre) {
        CImage copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

// Bytes held together with both sources give 1 + 16 + 128 = 145.
uint32_t CImage::nGetDrapeaux() const {
    return (m_bChargee ? kOctetsCharges : 0) | (m_sourceOctets ? kAvecSourceOctets : 0) |
           (m_sourceSecondaire ? kAvecSourceSecondaire : 0);
}

// The flag, not the size, tells that bytes are held, so an empty buffer counts as loaded too.
void CImage::SetOctets(CXBuffer octets) {
    m_octets = std::move(octets);
    m_bChargee = true;
}

// The chain stops at the first success. Once bytes are held, a name or source set later is not
// consulted.
bool CImage::bCharge(IChargeurImage* chargeur) {
    return m_bChargee || bChargeDepuisNom(chargeur) || bChargeParRappel() || bChargeDepuis(m_sourceOctets) ||
           bChargeDepuis(m_sourceSecondaire) || bChargeDepuisDessin(chargeur);
}

bool CImage::bChargeDepuisNom(IChargeurImage* chargeur) {
    CXBuffer octets;
    if (m_sNom.empty()) return false;
    // A given loader replaces the file system: when it fails, the name is not tried as a file. The
    // name then stays for a later call.
    if (!(chargeur ? chargeur->vbLitImageNommee(m_sNom, octets) : bLitFichierEntier(octets, m_sNom))) return false;
    m_sNom.clear();
    SetOctets(std::move(octets));
    return true;
}

bool CImage::bChargeParRappel() {
    // A copy, since the callback may replace itself.
    if (const RappelChargement rappel = m_rappel) rappel(*this);
    // The callback returns nothing, so the flag tells whether it set the bytes; if not, the next
    // source gets its turn.
    return m_bChargee;
}

// Taken by reference, so that clearing it drops the member itself. On failure both the source and
// the held bytes stay as they were.
bool CImage::bChargeDepuis(Ref<ISourceOctets>& source) {
    CXBuffer octets;
    if (!source || !source->vbGetOctets(octets)) return false;
    source = nullptr;
    SetOctets(std::move(octets));
    return true;
}

bool CImage::bChargeDepuisDessin(IChargeurImage* chargeur) {
    Ref<IImagePNT> dessin = m_source;
    // Without a picture, one is built from this object's own values. It stays local, so if
    // encoding fails the next call builds it again.
    if (!dessin) {
        dessin = piCreeImage();
        const auto charge = [&](CXError* erreur) { return dessin->vbChargeValeur(chargeur, *this, erreur); };
        if (!dessin || !bOperationImage(charge)) return false;
    }
    CXBuffer octets;
    if (!bOperationImage([&](CXError* erreur) { return dessin->vbEncode({}, octets, erreur); })) return false;
    m_source = nullptr;
    SetOctets(std::move(octets));
    return true;
}

}  // namespace zo
