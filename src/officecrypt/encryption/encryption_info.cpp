// officecrypt/encryption/encryption_info.cpp: picks the form by its version, and holds what both forms share.
#include "officecrypt/encryption/encryption_info.h"

#include <algorithm>
#include <new>

#include "officecrypt/encryption/agile_encryption.h"
#include "officecrypt/encryption/standard_encryption.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

// The minor version is the high half.
constexpr uint32_t kVersionStandard3 = 0x00020003;
constexpr uint32_t kVersionStandard4 = 0x00020004;

constexpr uint64_t kTailleBlocMax = 16;  // That of AES; every other cipher's divides it.

std::unique_ptr<CInfoChiffrement> pclCreeInfo(uint32_t version) {
    switch (version) {
        case kVersionStandard3:
        case kVersionStandard4: return std::make_unique<CInfoChiffrementStandard>();
        case kVersionChiffrementAgile: return std::make_unique<CInfoChiffrementAgile>();
        default: return nullptr;
    }
}

bool bExige(bool condition, EErreur code, CXError& erreur) {
    if (!condition) erreur.SetErreur(code);
    return condition;
}

}  // namespace

bool bExigeBienForme(bool condition, CXError& erreur) {
    return bExige(condition, EErreur::ChiffrementMalForme, erreur);
}

bool bExigeSupporte(bool condition, CXError& erreur) {
    return bExige(condition, EErreur::ChiffrementNonSupporte, erreur);
}

bool bExigeIntact(bool condition, CXError& erreur) {
    return bExige(condition, EErreur::PaquetChiffreEndommage, erreur);
}

EResultatPaquet CInfoChiffrement::nDechiffreSegments(IFluxOctets& paquet, const Dechiffreur& dechiffre, CXBuffer& clair,
                                                     CXError& erreur) {
    paquet.vRembobine();
    const auto entete = paquet.LitExactement(sizeof(uint64_t));
    const uint64_t taille = entete ? CLecteurOctets(*entete).Lit<uint64_t>() : 0;
    if (!bExigeIntact(entete && taille <= paquet.nReste(), erreur)) return EResultatPaquet::Illisible;
    // The size is that of bytes which are there: finding no room for them is a shortage, not damage, which the caller
    // would clear and go on to read the file as a plain package.
    CXBuffer resultat;
    if (resultat.nReserve(taille) != 0) throw std::bad_alloc();

    for (uint32_t indice = 0; resultat.size() < taille; ++indice) {
        // Nothing is read past the last block: some producers declare a longer stream than they store.
        const uint64_t utiles = composite::nUnites(taille - resultat.size(), kTailleBlocMax) * kTailleBlocMax;
        const auto segment = paquet.LitExactement(std::min<uint64_t>({kTailleSegment, paquet.nReste(), utiles}));
        if (!bExigeIntact(segment && !segment->empty(), erreur)) return EResultatPaquet::Illisible;
        const auto octets = dechiffre(indice, *segment);
        if (!octets) return EResultatPaquet::Illisible;
        resultat.nAjoute(VueOctets(*octets).first(std::min<size_t>(octets->size(), taille - resultat.size())));
    }
    clair = std::move(resultat);
    return EResultatPaquet::Succes;
}

EResultatPaquet CInfoChiffrement::nControleVerificateur(CHacheur& hacheur, VueOctets verificateur, VueOctets hachage,
                                                        CXError& erreur) {
    const Octets attendu = hacheur.HacheOctets({verificateur});
    if (!hacheur.bOk(erreur) || !bExigeBienForme(hachage.size() >= attendu.size(), erreur))
        return EResultatPaquet::Illisible;
    return bExige(bEgauxTempsConstant(attendu, hachage.first(attendu.size())), EErreur::MotDePasseIncorrect, erreur)
               ? EResultatPaquet::Succes
               : EResultatPaquet::MotDePasseFaux;
}

std::optional<CPorteurInfoChiffrement> pclLitInfoChiffrement(CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclOuvreFlux(kFluxInfoChiffrement));
    const uint32_t version = flux.nLitEntier();
    auto info = pclCreeInfo(version);
    if (!bExigeBienForme(flux.bOk(), erreur) || !bExigeSupporte(info != nullptr, erreur) ||
        !info->bLitInfo(contexte, flux, erreur))
        return std::nullopt;
    return CPorteurInfoChiffrement{version, std::move(info)};
}

bool EcritInfoChiffrement(const CPorteurInfoChiffrement& porteur, CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclCreeFlux(kFluxInfoChiffrement));
    flux.EcritEntier(porteur.version);
    return porteur.info->bEcritInfo(contexte, flux, erreur);
}

}  // namespace zo
