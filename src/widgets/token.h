// widgets/token.h: one entry of a token field.
#pragma once

#include <array>

#include "abi/painting/colour.h"
#include "abi/widgets/tokens.h"
#include "module/boundary.h"
#include "module/language_object.h"
#include "runtime/values/listened_value.h"
#include "runtime/values/value.h"

namespace zo {

class CJetonVM final : public CObjetLangage<CJetonVM, ETypeModele::Jeton, IJeton> {
public:
    CJetonVM();

    /// Both go through the setters, so the owner hears of them. An empty first or second text is not copied.
    void vCopieDepuis(const CJetonVM& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override;

    /// The colour as an object of the language, created on first use. The owner vets what the language makes of it.
    Ref<ICouleurVM> piGetObjetCouleur(ECouleurJeton laquelle, const STAppel& appel);

    // The host calls these past the boundary: when memory runs out, the value stays as it was, a comparison answers 0,
    // a shown text is empty, and the host is told.

    CObjetVM* vpclObjet() override { return this; }
    void vSetValeur(const CValeurVM& valeur) override;
    /// The library's setter: when memory runs out, the value stays as it was and this throws.
    void SetValeur(const CValeurVM& valeur);
    const CValeurVM& vGetValeur() const override { return m_valeur; }
    /// 0 also when they cannot be compared.
    int32_t vnCompareValeur(std::u16string_view texte) const override;

    void vSetTexte1(const CXString& texte) override;
    CXString vsGetTexte1(EModeTexteJeton mode) const override {
        return SansException([&] { return sGetTexte1(mode); });
    }
    void vSetTexte2(const CXString& texte) override;
    CXString vsGetTexte2(EModeTexteJeton mode) const override {
        return SansException([&] { return sGetTexte2(mode); });
    }
    /// The library's readers: when memory runs out for the text shown in place of an empty one, they throw, so that
    /// the language hears of the shortage rather than reading an empty text.
    CXString sGetTexte1(EModeTexteJeton mode) const;
    CXString sGetTexte2(EModeTexteJeton mode) const;
    void vSetTexte3(const CXString& texte) override { m_sTexte3 = texte; }
    const CXString& vsGetTexte3() const override { return m_sTexte3; }

    void vSetCouleur1(STCouleurTranslucide couleur) override { SetCouleurPourHote(ECouleurJeton::Premiere, couleur); }
    uint32_t vnGetCouleur1() const override { return GetCouleur(ECouleurJeton::Premiere).couleur; }
    uint8_t vnGetOpacite1() const override { return GetCouleur(ECouleurJeton::Premiere).opacite; }
    void vSetCouleur2(STCouleurTranslucide couleur) override { SetCouleurPourHote(ECouleurJeton::Seconde, couleur); }
    uint32_t vnGetCouleur2() const override { return GetCouleur(ECouleurJeton::Seconde).couleur; }
    uint8_t vnGetOpacite2() const override { return GetCouleur(ECouleurJeton::Seconde).opacite; }

    void vSetProprietaire(IEcouteurJetons* proprietaire) override;
    IEcouteurJetons* vpiGetProprietaire() const override { return m_proprietaire.get(); }

private:
    struct STCouleur {
        STCouleurTranslucide valeur{kCouleurNonDefinie};
        Ref<ICouleurVM> objet;  ///< Once it exists, it is what counts.
    };

    STCouleurTranslucide GetCouleur(ECouleurJeton laquelle) const;
    void SetCouleur(ECouleurJeton laquelle, STCouleurTranslucide couleur);
    /// The same for the host: a listener of the colour's object that runs out of memory reaches it as no exception.
    void SetCouleurPourHote(ECouleurJeton laquelle, STCouleurTranslucide couleur) noexcept;
    void SurCouleurModifiee(const ICouleurVM& objet);
    /// Pushes the kept colour into its object, if there is one, without hearing it back.
    void Montre(const STCouleur& couleur);
    /// The value's setter, for a value already copied: storing it takes no memory.
    void PrendValeur(CValeurVM&& valeur);
    void Notifie();

    CValeurVM m_valeur{ETypeVM::Texte};
    CXString m_sTexte1, m_sTexte2, m_sTexte3;
    std::array<STCouleur, 2> m_couleurs;
    Ref<IEcouteurJetons> m_proprietaire;
    CVeilleValeur<ICouleurVM> m_veille;
};

}  // namespace zo
