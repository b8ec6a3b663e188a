// officecrypt/encryption/standard_encryption.h: standard encryption (SHA-1, AES in ECB mode), which is only read.
#pragma once

#include "officecrypt/encryption/encryption_info.h"

namespace zo {

class CInfoChiffrementStandard final : public CInfoChiffrement {
public:
    bool bLitInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux, CXError& erreur) override;
    EResultatPaquet nDechiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse, CXBuffer& clair,
                                     CXError& erreur) const override;

private:
    Octets DeriveCle(CHacheur& sha1, std::u16string_view motDePasse) const;

    uint32_t m_nAlgorithme = 0;
    uint32_t m_nBitsCle = 0;
    // As stored in the file: none of them is a secret.
    std::vector<uint8_t> m_sel;
    std::vector<uint8_t> m_verificateurChiffre;
    std::vector<uint8_t> m_hachageVerificateurChiffre;
};

}  // namespace zo
