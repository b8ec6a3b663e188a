// officecrypt/encryption/agile_descriptor.cpp: one list of attributes for each element serves reading and writing.
#include "officecrypt/encryption/agile_descriptor.h"

#include <algorithm>
#include <map>
#include <new>

#include "module/boundary.h"
#include "module/xml_reading.h"
#include "officecrypt/encryption/encryption_info.h"
#include "runtime/base64.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

constexpr std::string_view kEspaceChiffrement = "http://schemas.microsoft.com/office/2006/encryption";
constexpr std::string_view kEspaceMotDePasse = "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
constexpr std::string_view kEspaceCertificat = "http://schemas.microsoft.com/office/2006/keyEncryptor/certificate";

constexpr uint32_t kTailleSelMax = 65536;
constexpr uint32_t kTailleBlocMax = 4096;
constexpr uint32_t kBitsCleMax = 4096;
constexpr uint32_t kToursMax = 10'000'000;

// Each calls `attribut(name, field)` in writing order.

void AttributsCle(auto& cle, auto attribut) {
    attribut("saltSize", cle.tailleSel);
    attribut("blockSize", cle.tailleBloc);
    attribut("keyBits", cle.bitsCle);
    attribut("hashSize", cle.tailleHachage);
    attribut("cipherAlgorithm", cle.algoChiffrement);
    attribut("cipherChaining", cle.chainage);
    attribut("hashAlgorithm", cle.algoHachage);
    attribut("saltValue", cle.sel);
}

void AttributsIntegrite(auto& descripteur, auto attribut) {
    attribut("encryptedHmacKey", descripteur.cleHMACChiffree);
    attribut("encryptedHmacValue", descripteur.valeurHMACChiffree);
}

void AttributsCleChiffree(auto& descripteur, auto attribut) {
    attribut("spinCount", descripteur.tours);
    AttributsCle(descripteur.motDePasse, attribut);
    attribut("encryptedVerifierHashInput", descripteur.verificateurChiffre);
    attribut("encryptedVerifierHashValue", descripteur.hachageVerificateurChiffre);
    attribut("encryptedKeyValue", descripteur.cleChiffree);
}

/// An element by its local name: namespaces are not looked at.
struct STNoeud {
    std::string nom;
    std::map<std::string, std::string, std::less<>> attributs;
    std::vector<STNoeud> enfants;
};

const STNoeud* pEnfant(const STNoeud* parent, std::string_view nom) {
    if (!parent) return nullptr;
    const auto trouve = std::ranges::find(parent->enfants, nom, &STNoeud::nom);
    return trouve == parent->enfants.end() ? nullptr : &*trouve;
}

class CConstructeurArbre final : public IRappelsXML {
public:
    STNoeud document;
    std::string message;

    void DebutElement(const STNomXML& nom) override {
        m_ouverts.push_back(&m_ouverts.back()->enfants.emplace_back(STNoeud{std::string(nom.local)}));
    }
    void FinElement() override { m_ouverts.pop_back(); }
    void DeclarationEspaceNoms(std::string_view, std::string_view) override {}
    void Attribut(const STNomXML& nom, std::string_view valeur) override {
        m_ouverts.back()->attributs.emplace(nom.local, valeur);
    }
    void Caracteres(std::string_view) override {}
    void Erreur(std::string_view texte) override { message = texte; }

private:
    std::vector<STNoeud*> m_ouverts{&document};
};

struct CLitAttribut {
    const STNoeud& noeud;

    std::string_view sValeur(std::string_view nom) const {
        const auto trouve = noeud.attributs.find(nom);
        return trouve == noeud.attributs.end() ? std::string_view() : trouve->second;
    }
    void operator()(std::string_view nom, std::string& champ) const { champ = sValeur(nom); }
    void operator()(std::string_view nom, Octets& champ) const {
        const std::vector<uint8_t> octets = DecodeBase64(sValeur(nom));
        champ.assign(octets.begin(), octets.end());
    }
    void operator()(std::string_view nom, uint32_t& champ) const {
        // A negative or huge number becomes one that the range checks refuse.
        champ = std::min<uint64_t>(nTexteVersEntier64(sValeur(nom)), UINT32_MAX);
    }
};

struct CEcritAttribut {
    IEcrivainXML& ecrivain;

    void operator()(std::string_view nom, const std::string& champ) const { ecrivain.bAttribut(nom, champ, {}); }
    void operator()(std::string_view nom, const Octets& champ) const { (*this)(nom, EncodeBase64(champ)); }
    void operator()(std::string_view nom, uint32_t champ) const { (*this)(nom, std::to_string(champ)); }
};

/// The host's writer calls it: a shortage stops the writer, and is raised once the writer has returned.
struct CSortieTexte final : ISortieXML {
    std::string texte;
    CEchecDiffere echec;

    bool bAjoute(std::string_view octets) noexcept override {
        return echec([&] { texte += octets; });
    }
};

/// The salt is the size that it declares, and so within the bound: the key data's is hashed again for every segment.
bool bTaillesValides(const STParametresCle& cle) {
    return cle.tailleSel >= 1 && cle.tailleSel <= kTailleSelMax && cle.sel.size() == cle.tailleSel &&
           cle.tailleBloc >= 2 && cle.tailleBloc <= kTailleBlocMax && cle.tailleBloc % 2 == 0 &&
           cle.bitsCle <= kBitsCleMax;
}

}  // namespace

std::optional<STDescripteurAgile> LitDescripteurAgile(IGestionnaireXML& xml, std::string_view texte, CXError& erreur) {
    CConstructeurArbre arbre;
    if (!bExigeBienForme(bAnalyseXML(xml, texte, arbre), erreur)) {
        CXError cause;
        cause.SetNiveau(ENiveauErreur::Erreur);
        cause.Champs().message = sDepuisUTF8(arbre.message);
        erreur.vAjouteErreurImbriquee(cause);
        return std::nullopt;
    }
    const STNoeud* racine = pEnfant(&arbre.document, "encryption");
    const STNoeud* donnees = pEnfant(racine, "keyData");
    const STNoeud* integrite = pEnfant(racine, "dataIntegrity");
    // Only the first key encryptor is read, whatever its uri: the password's, in every file that this module writes.
    // A file that lists a certificate's first is refused as malformed, though the password's follows it.
    const STNoeud* cle = pEnfant(pEnfant(pEnfant(racine, "keyEncryptors"), "keyEncryptor"), "encryptedKey");
    if (!bExigeBienForme(donnees && integrite && cle, erreur)) return std::nullopt;

    STDescripteurAgile descripteur;
    AttributsCle(descripteur.donnees, CLitAttribut{*donnees});
    AttributsIntegrite(descripteur, CLitAttribut{*integrite});
    AttributsCleChiffree(descripteur, CLitAttribut{*cle});
    // Without a verifier no password could match, and the caller would ask for one again and again.
    const bool bValide = bTaillesValides(descripteur.donnees) && bTaillesValides(descripteur.motDePasse) &&
                         descripteur.tours <= kToursMax && !descripteur.verificateurChiffre.empty();
    return bExigeBienForme(bValide, erreur) ? std::optional(std::move(descripteur)) : std::nullopt;
}

std::optional<std::string> sEcritDescripteurAgile(IGestionnaireXML& xml, const STDescripteurAgile& descripteur) {
    CSortieTexte sortie;
    const auto ecrivain = xml.piCreeEcrivain(sortie);
    if (!ecrivain) throw std::bad_alloc();
    const CEcritAttribut attribut{*ecrivain};
    const auto element = [&](std::string_view prefixe, std::string_view nom, auto contenu) {
        ecrivain->bDebutElement(nom, prefixe);
        contenu();
        ecrivain->bFinElement();
    };

    // A writer's failure is sticky: the end of the document reports it.
    ecrivain->bDebutDocument();
    element({}, "encryption", [&] {
        ecrivain->bDeclareEspaceNoms({}, kEspaceChiffrement);
        ecrivain->bDeclareEspaceNoms("p", kEspaceMotDePasse);
        ecrivain->bDeclareEspaceNoms("c", kEspaceCertificat);
        element({}, "keyData", [&] { AttributsCle(descripteur.donnees, attribut); });
        element({}, "dataIntegrity", [&] { AttributsIntegrite(descripteur, attribut); });
        element({}, "keyEncryptors", [&] {
            element({}, "keyEncryptor", [&] {
                ecrivain->bAttribut("uri", kEspaceMotDePasse, {});
                element("p", "encryptedKey", [&] { AttributsCleChiffree(descripteur, attribut); });
            });
        });
    });
    const bool bEcrit = ecrivain->bFinDocument();
    sortie.echec.Termine();
    // The descriptor is not at fault when the writer ran out of memory.
    if (!bEcrit && ecrivain->bAManqueDeMemoire()) throw std::bad_alloc();
    return bEcrit ? std::optional(std::move(sortie.texte)) : std::nullopt;
}

}  // namespace zo
