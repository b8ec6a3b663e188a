// pivot/result/position.h: a place in a pivot as the language names it: a member for each of some fields.
#pragma once

#include <map>

#include "abi/pivot/result.h"
#include "abi/vm_collections.h"
#include "module/language_object.h"
#include "runtime/values/value.h"

namespace zo {

/// It needs nothing of its position, so the language may keep it for longer.
class CEnteteTCD final : public CObjetLangage<CEnteteTCD, ETypeModele::TcdEntetePosition> {
public:
    const std::u16string nom;
    CValeurVM membre;
    bool bTous = true;

    explicit CEnteteTCD(std::u16string_view nomChamp) : nom(nomChamp) {}

    /// "*" while it stands for all members.
    CValeurVM GetValeur() const { return bTous ? CValeurVM::Texte(u"*", ETypeVM::Texte) : membre; }
    void SetValeur(const CValeurVM& valeur);

    void vCopieDepuis(const CEnteteTCD&, const STAppel&) override {}
};

class CPositionTCD final : public CObjetLangage<CPositionTCD, ETypeModele::TcdPosition, IPositionTCD, IAccesVM> {
public:
    /// The mode of a subscript that creates no header.
    static constexpr int32_t kModeRecherche = 1;

    bool drapeau = false;

    explicit CPositionTCD(IValidateurNoms* validateur = nullptr) : m_validateur(validateur) {}

    void vCopieDepuis(const CPositionTCD& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override;
    Ref<IElementVM> vpiAccede(int32_t mode, std::span<const CValeurVM> indices, const STAppel& appel) override;

    /// The header, created when it is absent; null when the name is refused.
    CEnteteTCD* pclFixeEntete(std::u16string_view nom, const CValeurVM* valeur, bool bTous);

    // What the host calls, behind the boundary's guard; the library calls the others.
    const CValeurVM* pclValeur(std::u16string_view nom) const override;
    bool bVerifieNoms(IValidateurNoms& validateur, CXError& erreur) const override;
    Ref<IElementVM> pclElement() override;
    IElementVM* pclFixe(std::u16string_view nom, const CValeurVM* valeur, bool bTous) override;

private:
    CEnteteTCD* pclCherche(std::u16string_view nom) const;
    CEnteteTCD* pclChercheOuCree(std::u16string_view nom, CXError* erreur);

    const Ref<IValidateurNoms> m_validateur;
    std::map<std::u16string, Ref<CEnteteTCD>> m_entetes;  ///< By folded name.
};

}  // namespace zo
