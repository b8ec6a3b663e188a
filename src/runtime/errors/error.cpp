// runtime/errors/error.cpp: the record of a failure.
#include "runtime/errors/error.h"

#include <algorithm>
#include <new>
#include <utility>

#include "abi/vm_types.h"
#include "platform/last_error.h"
#include "runtime/containers/room.h"
#include "runtime/errors/error_table.h"
#include "runtime/errors/messages.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

constexpr std::u16string_view kFinDeLigne = u"\r\n";

void AjouteLigne(CChaineW& texte, std::u16string_view ligne) {
    if (!ligne.empty()) texte.Concatene3(texte, texte.empty() ? u"" : kFinDeLigne, ligne);
}

void PrefixeLigne(CChaineW& texte, std::u16string_view ligne) {
    if (!ligne.empty()) texte.Concatene3(ligne, texte.empty() ? u"" : kFinDeLigne, texte);
}

/// The host calls the virtual operations, and no exception may reach it: false when memory ran out, which leaves the
/// error as it was.
template <class Travail>
bool bSansManque(Travail travail) noexcept {
    try {
        travail();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

/// Whether `valeur` is something, and held as parameters of that kind are. Kinds 34 and 35 are held in no form: no
/// value of theirs is known to be text, number, object or pointer, and so none is kept, as for kinds beyond the last.
bool bConvientAuGenre(uint32_t genre, const ValeurParametreErreur& valeur) {
    constexpr uint32_t kDernierGenre = 47;
    const auto bParmi = [genre](std::initializer_list<uint32_t> genres) {
        return std::ranges::count(genres, genre) > 0;
    };
    if (genre == 0 || genre > kDernierGenre || bParmi({34, 35})) return false;
    if (bParmi({12, 36})) return std::holds_alternative<int64_t>(valeur);
    if (bParmi({15, 16, 17, 30, 37, 41, 42, 44})) return std::holds_alternative<int32_t>(valeur);
    if (bParmi({kParametreObjetModule, 38, 43})) {
        const auto* pObjet = std::get_if<Ref<IObjetRefCompte>>(&valeur);
        return pObjet && *pObjet;
    }
    if (bParmi({29})) {
        const auto* pPointeur = std::get_if<STPointeurEmprunte>(&valeur);
        return pPointeur && pPointeur->adresse;
    }
    return std::holds_alternative<CChaineW>(valeur);
}

}  // namespace

CXError& CXError::operator=(const CXError& autre) {
    Copie(autre);
    return *this;
}

CXError& CXError::operator=(CXError&& autre) noexcept {
    Deplace(autre);
    return *this;
}

bool CXError::vDupliqueChaine(CChaineW& champ, const char16_t* texte) {
    return vAffecteChaine(champ, texte);
}

bool CXError::vRealloueChaine(CChaineW& champ, uint32_t longueur) {
    return bSansManque([&] {
        champ.Reserve(longueur);
        champ.Tronque(longueur);
    });
}

bool CXError::vAffecteChaine(CChaineW& champ, const char16_t* texte) {
    return bSansManque([&] { champ.Affecte(VueDe(texte)); });
}

bool CXError::vConcateneChaine(CChaineW& champ, const char16_t* texte) {
    return bSansManque([&] { champ.Ajoute(VueDe(texte)); });
}

void CXError::vLibereChaine(CChaineW& champ) {
    champ.clear();
}

void CXError::vAjouteErreurImbriquee(CXError& autre, bool bDeplace, bool bSilencieux) {
    bSansManque([&] { AjouteErreurImbriquee(autre, bDeplace, bSilencieux); });
}

void CXError::AjouteErreurImbriquee(CXError& autre, bool bDeplace, bool bSilencieux) {
    // The joined message and the room are made before `autre` is taken: running out of memory then changes neither
    // error, and a message never tells of a nested error that the list lacks.
    const bool bJoint = !bSilencieux && m_imbriquees.empty();
    CChaineW message = bJoint ? m_champs.message : CChaineW();
    if (bJoint) AjouteLigne(message, autre.sGetMessage());
    // `autre` may be one of the nested errors, which making room moves: it is found again by its place.
    const auto place = std::ranges::find(m_imbriquees, &autre, [](const CXError& e) { return &e; });
    const size_t indice = static_cast<size_t>(place - m_imbriquees.begin());
    PrevoitPlace(m_imbriquees);
    CXError& source = indice < m_imbriquees.size() ? m_imbriquees[indice] : autre;
    CXError imbriquee(m_nFamille);
    if (bDeplace) {
        imbriquee.Deplace(source);
    } else {
        imbriquee.Copie(source);
    }
    m_imbriquees.push_back(std::move(imbriquee));
    if (bJoint) m_champs.message = std::move(message);
}

void CXError::vVideErreursImbriquees() {
    m_imbriquees.clear();
}

void CXError::vAffecte(const CXError& autre) {
    bSansManque([&] { Copie(autre); });
}

void CXError::Reinitialise() {
    m_champs = {};
    m_parametres.clear();
    m_imbriquees.clear();
}

void CXError::Copie(const CXError& autre) {
    if (&autre == this) return;
    // Built apart, as `autre` may be one of the nested errors that it replaces, and so that running out of memory
    // leaves this error whole: a code is never given the message of another.
    STChampsErreur champs = autre.m_champs;
    std::vector<STParametreErreur> parametres = autre.m_parametres;
    std::vector<CXError> imbriquees;
    imbriquees.reserve(autre.m_imbriquees.size());
    for (const CXError& imbriquee : autre.m_imbriquees) imbriquees.emplace_back(m_nFamille).Copie(imbriquee);
    m_champs = std::move(champs);
    m_parametres = std::move(parametres);
    OublieObjetEtranger(autre.m_nFamille);
    m_imbriquees = std::move(imbriquees);
}

void CXError::Deplace(CXError& autre) {
    if (&autre == this) return;
    m_champs = std::exchange(autre.m_champs, {});
    m_parametres = std::exchange(autre.m_parametres, {});
    OublieObjetEtranger(autre.m_nFamille);
    m_imbriquees = std::exchange(autre.m_imbriquees, {});
}

/// An object of a module means nothing to an error of another family.
void CXError::OublieObjetEtranger(uint32_t familleOrigine) {
    if (familleOrigine == m_nFamille) return;
    std::erase_if(m_parametres, [](const STParametreErreur& p) { return p.genre == kParametreObjetModule; });
}

void CXError::SetErreurV(EErreur code, ArgumentsFormat inserts) {
    CXError nouvelle(m_nFamille);  // raised apart, as an insert may be one of this error's texts
    nouvelle.AjouteErreurV(code, inserts);
    Deplace(nouvelle);
}

void CXError::AjouteErreurV(EErreur code, ArgumentsFormat inserts) {
    // The code and the level follow the message, which is the step that takes memory: a shortage never leaves a code
    // with the message of another.
    SetContexteModule();
    const auto definitions = kContexteErreurModule.definitions;
    const auto definition = std::ranges::find(definitions, code, &STDefinitionErreur::code);
    if (definition == definitions.end()) {
        m_champs.niveau = ENiveauErreur::Erreur;
        AjouteTrace(u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##", code);
        return;
    }
    PrefixeMessageRessourceV(definition->message, inserts);
    m_champs.code = code;
    m_champs.niveau = definition->niveau;
}

void CXError::AjouteMessageRessourceV(EMessage id, ArgumentsFormat inserts) {
    AjouteMessage(id, inserts, false);
}

void CXError::PrefixeMessageRessourceV(EMessage id, ArgumentsFormat inserts) {
    AjouteMessage(id, inserts, true);
}

void CXError::AjouteMessage(EMessage id, ArgumentsFormat inserts, bool bEnTete) {
    // Made apart, then put in place by steps that take no memory: a shortage adds neither the message nor its id.
    CChaineW message = m_champs.message;
    (bEnTete ? PrefixeLigne : AjouteLigne)(message, sChargeMessage(id, inserts));
    PrevoitPlace(m_champs.messages);
    m_champs.messages.insert(bEnTete ? m_champs.messages.begin() : m_champs.messages.end(), id);
    m_champs.message = std::move(message);
}

/// Empty, with a trace line that says why, when the message has no text.
std::u16string CXError::sChargeMessage(EMessage id, ArgumentsFormat inserts) {
    if (m_champs.fichierModule.empty()) SetContexteModule();
    std::u16string texte;
    if (!bFormateMessage(id, inserts, texte)) {
        AjouteTrace(u"##(CXError)-Ressource <%u> non chargée##", id);
    } else if (texte.empty()) {
        AjouteTrace(u"##(CXError)-Ressource <%u> vide. LastError = <%u>##", id, nDerniereErreur());
    }
    return texte;
}

void CXError::AjouteTexteDebug(std::u16string_view ligne) {
    AjouteLigne(m_champs.texteDebug, ligne);
}

void CXError::SetContexteModule() {
    m_champs.fichierModule = kContexteErreurModule.fichier;
    m_champs.versionModule = kContexteErreurModule.version;
}

void CXError::SetErreurSysteme(uint32_t code) {
    // The text is made first: running out of memory never leaves a number with the text of another.
    CChaineW message = code ? CChaineW(sTexteErreurSysteme(code)) : CChaineW();
    m_champs.messageSysteme = std::move(message);
    m_champs.erreurSysteme = code;
}

void CXError::SetParametre(uint32_t genre, ValeurParametreErreur valeur) {
    if (!bConvientAuGenre(genre, valeur)) return;
    const auto parametre = std::ranges::find(m_parametres, genre, &STParametreErreur::genre);
    if (parametre != m_parametres.end()) {
        parametre->valeur = std::move(valeur);
    } else {
        m_parametres.push_back({genre, std::move(valeur)});
    }
}

const ValeurParametreErreur* CXError::pGetParametre(uint32_t genre) const {
    const auto parametre = std::ranges::find(m_parametres, genre, &STParametreErreur::genre);
    return parametre != m_parametres.end() ? &parametre->valeur : nullptr;
}

void SignaleCodeErreurHote(uint32_t code) {
    constexpr uint32_t kGravite = 100;
    if (IServiceTypesVM* types = ServicesHote().types) types->vSignaleCodeErreur(code, kGravite);
}

}  // namespace zo
