// officecrypt/encryption/agile_encryption.h: agile encryption, with its choice of algorithms and its integrity check.
#pragma once

#include "officecrypt/encryption/agile_descriptor.h"
#include "officecrypt/encryption/encryption_info.h"

namespace zo {

// Holds the descriptor of one agile encryption, the state that reading, writing, encrypting and
// decrypting share. On the way in, bLitInfo must run before nDechiffrePaquet, which is const and
// so leaves the descriptor as it was read. On the way out, bChiffrePaquet comes first and
// bEcritInfo then writes what it chose.
class CInfoChiffrementAgile final : public CInfoChiffrement {
public:
    bool bLitInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux, CXError& erreur) override;
    /// Checks the password, then the HMAC, and only then decrypts.
    EResultatPaquet nDechiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse, CXBuffer& clair,
                                     CXError& erreur) const override;

    bool bChiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse, IXStream& clair, CXError& erreur) override;
    bool bEcritInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux, CXError& erreur) const override;

private:
    // An incomplete type is enough here, since the helpers take it by reference.
    class CAtelier;

    EResultatPaquet nDechiffreCle(CAtelier& atelier, std::u16string_view motDePasse, Octets& cle,
                                  CXError& erreur) const;
    bool bVerifieIntegrite(CAtelier& atelier, VueOctets cle, IFluxOctets& paquet, CXError& erreur) const;

    bool bChiffreCle(CAtelier& atelier, std::u16string_view motDePasse, Octets& cle);
    static bool bChiffreSegments(CAtelier& atelier, VueOctets cle, IXStream& clair, IFluxOctets& paquet,
                                 CXError& erreur);
    // Takes no error object, unlike bChiffreSegments, so a false answer is all that the caller
    // learns.
    bool bScelle(CAtelier& atelier, VueOctets cle, IFluxOctets& paquet);

    STDescripteurAgile m_descripteur;
};

}  // namespace zo
