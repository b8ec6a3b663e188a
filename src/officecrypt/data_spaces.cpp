// officecrypt/data_spaces.cpp: the four data-space streams, field by field.
#include "officecrypt/data_spaces.h"

#include "officecrypt/encryption/agile_encryption.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

// Reads and writes the streams that say how the package is encrypted, and passes the package to
// the encryption information. Reading follows a chain: the map names the package's stream and its
// data space, that space's definition names the transform, and the transform loads the encryption
// information and keeps it for nDechiffre. Writing goes down the same chain, but bChiffre must
// come first, since it makes both the encrypted package and the information that bEcrit stores. A
// broken layout is reported as malformed, a readable one that declares something else as
// unsupported.
constexpr std::u16string_view kCheminCarte = u"\006DataSpaces\\DataSpaceMap";
constexpr std::u16string_view kDossierDefinitions = u"\006DataSpaces\\DataSpaceInfo\\";
constexpr std::u16string_view kCheminTransform =
    u"\006DataSpaces\\TransformInfo\\StrongEncryptionTransform\\\006Primary";

constexpr std::string_view kFonctionnalite = "Microsoft.Container.DataSpaces";
constexpr std::string_view kIdentifiantTransform = "{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}";
constexpr std::string_view kNomLongTransform = "Microsoft.Container.EncryptionTransform";

constexpr uint32_t kVersion = 1;
constexpr int kNombreVersions = 3;  // The reader's, the updater's and the writer's.
constexpr uint32_t kTailleEnteteListe = 8;
constexpr uint32_t kComposantFlux = 0;
constexpr uint32_t kTypeTransform = 1;
constexpr uint32_t kReserveTransform = 4;

// Returns nothing: a failed read or another text marks the stream, and the caller learns of it
// from the stream's state. The comparison is exact, so a difference in case is a mismatch.
void ExigeTexte(CLecteurChaineLP& flux, std::string_view attendu) {
    std::string texte;
    flux.bExige(flux.bLitUnicodeLP(texte) && texte == attendu);
}

void ExigeVersions(CLecteurChaineLP& flux) {
    for (int i = 0; i < kNombreVersions; ++i) flux.bExige(flux.nLitEntier() == kVersion);
}

void EcritVersions(CLecteurChaineLP& flux) {
    for (int i = 0; i < kNombreVersions; ++i) flux.EcritEntier(kVersion);
}

bool bLitCompteUnique(CLecteurChaineLP& flux, CXError& erreur) {
    // The stream's state is tested before the number, so a stream that ends early is malformed,
    // while a count of 0 or 2 that was read in full is unsupported.
    const uint32_t compte = flux.nLitEntier();
    return bExigeBienForme(flux.bOk(), erreur) && bExigeSupporte(compte == 1, erreur);
}

bool bLitEnteteListe(CLecteurChaineLP& flux, CXError& erreur) {
    flux.bExige(flux.nLitEntier() == kTailleEnteteListe);
    return bLitCompteUnique(flux, erreur);
}

void EcritEnteteListe(CLecteurChaineLP& flux) {
    flux.EcritEntier(kTailleEnteteListe);
    flux.EcritEntier(1);
}

/// The map names entries, not paths: a backslash in a name is one of its characters, which no entry's name holds,
/// and must not lead the look-up into another storage.
template <class Car>
bool bEstNomEntree(std::basic_string_view<Car> nom) {
    // In UTF-8 the byte of a backslash is never part of a longer character, so the test is as
    // sound on a name before its conversion as on UTF-16.
    return nom.find(Car('\\')) == nom.npos;
}

// The folder already ends in a backslash, so the name is simply appended:
// "StrongEncryptionDataSpace" gives "\006DataSpaces\DataSpaceInfo\StrongEncryptionDataSpace".
std::u16string sCheminDefinition(std::string_view nom) {
    return std::u16string(kDossierDefinitions) + sDepuisUTF8(nom);
}

Ref<IFluxOctets> pclOuvreDefinition(CContextePaquetChiffre& contexte, std::string_view nom) {
    return bEstNomEntree(nom) ? contexte.fichier.pclOuvreFlux(sCheminDefinition(nom)) : nullptr;
}

}  // namespace

// Takes a stream that is already open, because the caller answers differently when it cannot be
// opened. A wrong feature name and a wrong version end in the same error.
bool CVersionEspaces::bLit(CLecteurChaineLP& flux, CXError& erreur) {
    ExigeTexte(flux, kFonctionnalite);
    ExigeVersions(flux);
    return bExigeBienForme(flux.bOk(), erreur);
}

bool CVersionEspaces::bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclCreeFlux(kChemin));
    flux.EcritUnicodeLP(kFonctionnalite);
    EcritVersions(flux);
    return bExigeBienForme(flux.bOk(), erreur);
}

bool CTransformChiffrementFort::bLit(CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclOuvreFlux(kCheminTransform));
    flux.nLitEntier();  // the length of the next two fields
    flux.bExige(flux.nLitEntier() == kTypeTransform);
    ExigeTexte(flux, kIdentifiantTransform);
    ExigeTexte(flux, kNomLongTransform);
    ExigeVersions(flux);

    // The cipher's name, block size and mode: the encryption information says them again, and is what counts.
    std::string nomChiffre;
    flux.bLitUtf8LP(nomChiffre);
    flux.nLitEntier();
    flux.nLitEntier();
    // Nothing above stops at a mismatch. The stream is judged here, before the encryption
    // information is looked for.
    if (!bExigeBienForme(flux.bExige(flux.nLitEntier() == kReserveTransform), erreur)) return false;

    // A failure leaves the member empty, and nDechiffre dereferences it unchecked: it may be
    // called only after this method has answered true.
    m_porteur = pclLitInfoChiffrement(contexte, erreur);
    return m_porteur.has_value();
}

EResultatPaquet CTransformChiffrementFort::nDechiffre(IFluxOctets& paquet, std::u16string_view motDePasse,
                                                      CXBuffer& clair, CXError& erreur) {
    return m_porteur->info->nDechiffrePaquet(paquet, motDePasse, clair, erreur);
}

bool CTransformChiffrementFort::bChiffre(IFluxOctets& paquet, std::u16string_view motDePasse, IXStream& clair,
                                         CXError& erreur) {
    // A fresh object replaces whatever was read, so writing is agile even after a file of another
    // kind was loaded. bEcrit depends on this member and on the descriptor that the next call
    // fills.
    m_porteur = {kVersionChiffrementAgile, std::make_unique<CInfoChiffrementAgile>()};
    return m_porteur->info->bChiffrePaquet(paquet, motDePasse, clair, erreur);
}

bool CTransformChiffrementFort::bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) const {
    CLecteurChaineLP flux(contexte.fichier.pclCreeFlux(kCheminTransform));
    flux.EcritEntier(0);
    flux.EcritEntier(kTypeTransform);
    flux.EcritUnicodeLP(kIdentifiantTransform);
    // Fills in the zero written at position 0. It stands between the identifier and the long name
    // because the length ends there; moved further down, it would count the name too.
    flux.EcritLongueurDepuis(0);
    flux.EcritUnicodeLP(kNomLongTransform);
    EcritVersions(flux);
    flux.EcritUtf8LP({});  // no cipher name,
    flux.EcritEntier(0);   // block size
    flux.EcritEntier(0);   // or mode
    flux.EcritEntier(kReserveTransform);
    return bExigeBienForme(flux.bOk(), erreur) && EcritInfoChiffrement(*m_porteur, contexte, erreur);
}

bool CDefinitionEspace::bLit(CContextePaquetChiffre& contexte, std::string_view nom, CXError& erreur) {
    CLecteurChaineLP flux(pclOuvreDefinition(contexte, nom));
    std::string nomTransform;
    // The order settles the error: a name that cannot be read is malformed, a readable name of
    // another transform is unsupported, and the transform's own stream is opened only for the
    // known name.
    return bLitEnteteListe(flux, erreur) && bExigeBienForme(flux.bLitUnicodeLP(nomTransform), erreur) &&
           bExigeSupporte(nomTransform == CTransformChiffrementFort::kNom, erreur) && transform.bLit(contexte, erreur);
}

bool CDefinitionEspace::bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) const {
    CLecteurChaineLP flux(contexte.fichier.pclCreeFlux(sCheminDefinition(kNom)));
    EcritEnteteListe(flux);
    flux.EcritUnicodeLP(CTransformChiffrementFort::kNom);
    return bExigeBienForme(flux.bOk(), erreur) && transform.bEcrit(contexte, erreur);
}

bool CCarteEspaces::bLit(CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclOuvreFlux(kCheminCarte));
    if (!bLitEnteteListe(flux, erreur)) return false;
    flux.nLitEntier();  // the entry's length
    if (!bLitCompteUnique(flux, erreur)) return false;

    const uint32_t typeComposant = flux.nLitEntier();
    std::string composant, espace;
    if (!bExigeBienForme(flux.bLitUnicodeLP(composant) && flux.bLitUnicodeLP(espace), erreur)) return false;

    const std::u16string nomFlux = sDepuisUTF8(composant);
    // The name comes from the file and is opened as it stands. A name such as "a\b" gives null
    // without a look-up, and the next line reports it as malformed.
    m_paquetLu = bEstNomEntree<char16_t>(nomFlux) ? contexte.fichier.pclOuvreFlux(nomFlux) : nullptr;
    // Whether the names are the supported ones is asked last, so damage in the definition or the
    // transform is reported before an unusual but readable declaration.
    return bExigeBienForme(m_paquetLu != nullptr, erreur) && m_definition.bLit(contexte, espace, erreur) &&
           bExigeSupporte(
               typeComposant == kComposantFlux && nomFlux == kFluxPaquetChiffre && espace == CDefinitionEspace::kNom,
               erreur);
}

EResultatPaquet CCarteEspaces::nDechiffre(std::u16string_view motDePasse, CXBuffer& clair, CXError& erreur) {
    // Both the open package and the transform's information come from a bLit that answered true;
    // without it this dereferences null.
    return m_definition.transform.nDechiffre(*m_paquetLu, motDePasse, clair, erreur);
}

bool CCarteEspaces::bChiffre(IXStream& clair, std::u16string_view motDePasse, CXError& erreur) {
    // The package is encrypted into memory held by this object, and stays there until bEcrit moves
    // it into the file.
    CFluxOctetsMemoire paquet(m_paquetAEcrire);
    return m_definition.transform.bChiffre(paquet, motDePasse, clair, erreur);
}

bool CCarteEspaces::bEcrit(CContextePaquetChiffre& contexte, CXError& erreur) {
    CLecteurChaineLP flux(contexte.fichier.pclCreeFlux(kCheminCarte));
    EcritEnteteListe(flux);
    // The entry begins after the list's header. The zero written here keeps room for its length,
    // which is known once both names are written.
    const uint64_t debutEntree = flux.nPosition();
    flux.EcritEntier(0);
    flux.EcritEntier(1);  // one component
    flux.EcritEntier(kComposantFlux);
    flux.EcritUnicodeLP(sVersUTF8(kFluxPaquetChiffre));
    flux.EcritUnicodeLP(CDefinitionEspace::kNom);
    flux.EcritLongueurDepuis(debutEntree);

    // The package leaves this object here, so one bChiffre serves one bEcrit.
    contexte.fichier.pclCreeEntreeFlux(kFluxPaquetChiffre)->donnees.Deplace(m_paquetAEcrire);
    return bExigeBienForme(flux.bOk(), erreur) && m_definition.bEcrit(contexte, erreur);
}

}  // namespace zo
