// runtime/errors/error.h: the record of a failure: its level, code, message, trace lines, parameters and nested errors.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "abi/ref.h"
#include "runtime/errors/error_codes.h"
#include "runtime/errors/message_ids.h"
#include "runtime/text/format.h"
#include "runtime/text/wide_string.h"

namespace zo {

inline constexpr uint32_t kFamilleModule = 70;

/// Any level but `Aucune` is an error. The table also holds two levels that only the host interprets.
enum class ENiveauErreur : uint32_t { Aucune = 1, Avertissement = 2, Erreur = 3 };

/// The kinds of parameter run from 1 to 47; the kind decides how the value is held.
inline constexpr uint32_t kParametreNomFichier = 1;
inline constexpr uint32_t kParametreObjetModule = 21;
/// A pointer that the error does not own.
struct STPointeurEmprunte {
    const void* adresse;
};
using ValeurParametreErreur = std::variant<CChaineW, int64_t, int32_t, Ref<IObjetRefCompte>, STPointeurEmprunte>;

struct STParametreErreur {
    uint32_t genre;
    ValeurParametreErreur valeur;
};

/// The plain fields of an error.
struct STChampsErreur {
    ENiveauErreur niveau = ENiveauErreur::Aucune;
    EErreur code = EErreur::Aucune;
    CChaineW message;     ///< For the user; lines are joined by CR LF.
    CChaineW texteDebug;  ///< Trace lines, likewise.
    CChaineW fichierModule;
    CChaineW versionModule;
    std::vector<EMessage> messages;  ///< Those that `message` was built from, innermost last.
    uint32_t erreurSysteme = 0;
    CChaineW messageSysteme;

    /// What only the host fills; the module copies, moves and clears it.
    struct {
        CChaineW textes[3];
        uint8_t drapeau = 0;
        uint32_t valeur = 0;
        uint16_t petitesValeurs[2] = {};
        uint32_t supplement = 0;
    } hote;
};

/// Usable as a member or on the stack, and shareable by `Ref`. It belongs to its owner's thread.
///
///     if (!bLit()) { erreur.SetErreur(code, nom); return false; }
class CXError : public CObjetRefCompte<> {
public:
    CXError() = default;
    /// An error of another module's family.
    explicit CXError(uint32_t famille) : m_nFamille(famille) {}
    CXError(const CXError& autre) : CObjetRefCompte(autre), m_nFamille(autre.m_nFamille) { Copie(autre); }
    CXError(CXError&& autre) noexcept : m_nFamille(autre.m_nFamille) { Deplace(autre); }
    CXError& operator=(const CXError& autre);
    CXError& operator=(CXError&& autre) noexcept;
    ~CXError() override = default;

    // The host changes an error through these, so that its texts stay on the heap of the module that made it. None
    // throws: when memory runs out, the error stays as it was, and those that answer say false.
    virtual bool vDupliqueChaine(CChaineW& champ, const char16_t* texte);   // 3
    virtual bool vRealloueChaine(CChaineW& champ, uint32_t longueur);       // 4
    virtual bool vAffecteChaine(CChaineW& champ, const char16_t* texte);    // 5
    virtual bool vConcateneChaine(CChaineW& champ, const char16_t* texte);  // 6
    virtual void vLibereChaine(CChaineW& champ);                            // 7
    /// Keeps a copy of `autre`, or takes it over. Unless silent, the message of the first one joins this message.
    virtual void vAjouteErreurImbriquee(CXError& autre, bool bDeplace = false, bool bSilencieux = false);  // 8
    virtual void vVideErreursImbriquees();                                                                 // 9
    virtual void vAffecte(const CXError& autre);                                                           // 10

    /// `vAjouteErreurImbriquee` for the module's own code, which throws when memory runs out.
    void AjouteErreurImbriquee(CXError& autre, bool bDeplace = false, bool bSilencieux = false);

    bool bEnErreur() const { return m_champs.niveau != ENiveauErreur::Aucune; }
    ENiveauErreur eGetNiveau() const { return m_champs.niveau; }
    void SetNiveau(ENiveauErreur niveau) { m_champs.niveau = niveau; }
    EErreur eGetCode() const { return m_champs.code; }
    const CChaineW& sGetMessage() const { return m_champs.message; }
    const CChaineW& sGetTexteDebug() const { return m_champs.texteDebug; }
    uint32_t nGetErreurSysteme() const { return m_champs.erreurSysteme; }
    uint32_t nGetFamille() const { return m_nFamille; }
    const STChampsErreur& Champs() const { return m_champs; }
    STChampsErreur& Champs() { return m_champs; }
    const std::vector<CXError>& ErreursImbriquees() const { return m_imbriquees; }

    void Reinitialise();
    void Copie(const CXError& autre);
    /// Takes everything over, and leaves `autre` clear.
    void Deplace(CXError& autre);

    /// Clears the error, then raises `code`: the usual way to fail.
    template <class... Args>
    void SetErreur(EErreur code, const Args&... inserts) {
        SetErreurV(code, {inserts...});
    }
    /// Raises `code` over what lower layers have left; its message comes first.
    template <class... Args>
    void AjouteErreur(EErreur code, const Args&... inserts) {
        AjouteErreurV(code, {inserts...});
    }
    /// Adds a message after, or before, those already there. Neither changes the level.
    template <class... Args>
    void AjouteMessageRessource(EMessage id, const Args&... inserts) {
        AjouteMessageRessourceV(id, {inserts...});
    }
    template <class... Args>
    void PrefixeMessageRessource(EMessage id, const Args&... inserts) {
        PrefixeMessageRessourceV(id, {inserts...});
    }
    /// Adds a printf-style line to the debug text.
    template <class... Args>
    void AjouteTrace(std::u16string_view format, const Args&... arguments) {
        AjouteTexteDebug(sFormate(format, arguments...));
    }

    void SetErreurV(EErreur code, ArgumentsFormat inserts);
    void AjouteErreurV(EErreur code, ArgumentsFormat inserts);
    void AjouteMessageRessourceV(EMessage id, ArgumentsFormat inserts);
    void PrefixeMessageRessourceV(EMessage id, ArgumentsFormat inserts);
    void AjouteTexteDebug(std::u16string_view ligne);

    /// Names this module as the one that raised.
    void SetContexteModule();
    /// Stores a Win32 error number and its text.
    void SetErreurSysteme(uint32_t code);

    /// Ignores an unknown kind, a value that the kind does not hold, and a null object or pointer.
    void SetParametre(uint32_t genre, ValeurParametreErreur valeur);
    /// Null when there is none of that kind.
    const ValeurParametreErreur* pGetParametre(uint32_t genre) const;
    void VideParametres() { m_parametres.clear(); }

private:
    std::u16string sChargeMessage(EMessage id, ArgumentsFormat inserts);
    void AjouteMessage(EMessage id, ArgumentsFormat inserts, bool bEnTete);
    void OublieObjetEtranger(uint32_t familleOrigine);

    STChampsErreur m_champs;
    std::vector<STParametreErreur> m_parametres;
    std::vector<CXError> m_imbriquees;
    uint32_t m_nFamille = kFamilleModule;
};

/// Tells the host of a failure where there is no error object to fill.
void SignaleCodeErreurHote(uint32_t code);

}  // namespace zo
