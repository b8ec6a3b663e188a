// widgets/maps/marker.h: a marker at a place on the map.
#pragma once

#include "module/boundary.h"
#include "module/language_object.h"
#include "widgets/maps/lazy_members.h"
#include "widgets/maps/marker_picture.h"
#include "widgets/maps/resolved_value.h"

namespace zo {

class CMarqueurCarte final : public CObjetLangage<CMarqueurCarte, ETypeModele::Marqueur, IMarqueurCarte> {
public:
    static constexpr uint32_t kModeMax = 4;
    static constexpr int32_t kPourcentageMax = 100;

    /// A new marker's identifier is a number that no other marker of the process has.
    CMarqueurCarte();

    void vCopieDepuis(const CMarqueurCarte& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override;

    /// Drops the picture first. A value that is none raises an error when the language is calling.
    void SetImage(const CValeurVM& valeur, const STAppel& appel);
    void AffecteValeurLibre(const CValeurVM& valeur, const STAppel& appel);

    // What takes memory, the control's texts first, leaves the marker as it was when memory runs out, and the host is
    // told. The language's frame makes a shortage the call's error, so that it is given the members that throw.

    const CXString& vsGetIdentifiant() const override { return m_champs.identifiant; }
    void vSetIdentifiant(std::u16string_view texte) override {
        SansException([&] { SetIdentifiant(texte); });
    }
    void SetIdentifiant(std::u16string_view texte) { m_champs.identifiant = texte; }
    const CXString& vsGetTexteB() const override { return m_champs.texteB; }
    void vSetTexteB(std::u16string_view texte) override {
        SansException([&] { SetTexteB(texte); });
    }
    void SetTexteB(std::u16string_view texte) { m_champs.texteB = texte; }
    const CXString& vsGetTexteC() const override { return m_sTexteC; }
    void vSetTexteC(std::u16string_view texte) override {
        SansException([&] { m_sTexteC = texte; });
    }

    Ref<IGeoPosition> vpiGetPosition(IVMHote* vm) override {
        return SansException([&] { return piGetPosition(vm); });
    }
    Ref<IGeoPosition> piGetPosition(IVMHote* vm) { return m_position.piGetObjet(vm); }
    STCoordonnees vGetCoordonnees() const override { return m_position.Get(); }

    uint32_t vnGetMode() const override { return m_champs.mode; }
    void vSetMode(uint32_t mode) override { m_champs.mode = mode; }
    uint32_t vnGetCompte() const override { return m_champs.compte; }
    void vSetCompte(uint32_t compte) override { m_champs.compte = compte; }
    uint32_t vnGetPourcentage() const override { return m_champs.pourcentage; }
    void vSetPourcentage(uint32_t pourcentage) override { m_champs.pourcentage = pourcentage; }
    bool vbGetDrapeauA() const override { return m_champs.drapeauA; }
    void vSetDrapeauA(bool b) override { m_champs.drapeauA = b; }
    bool vbGetDrapeauB() const override { return m_champs.drapeauB; }
    void vSetDrapeauB(bool b) override { m_champs.drapeauB = b; }
    bool vbGetDrapeauC() const override { return m_champs.drapeauC; }
    void vSetDrapeauC(bool b) override { m_champs.drapeauC = b; }

    IObjetRefCompte* vpiGetObjet1(CXError* erreur) const override {
        return m_champs.valeur1.pclGetObjetPourHote(erreur);
    }
    IObjetRefCompte* vpiGetObjet2(CXError* erreur) const override {
        return m_champs.valeur2.pclGetObjetPourHote(erreur);
    }
    IObjetRefCompte* vpiGetObjet3(CXError* erreur) const override {
        return m_champs.valeur3.pclGetObjetPourHote(erreur);
    }
    CValeurResolueVM& vGetValeur1() override { return m_champs.valeur1; }
    CValeurResolueVM& vGetValeur2() override { return m_champs.valeur2; }
    CValeurResolueVM& vGetValeur3() override { return m_champs.valeur3; }
    void vAffecteValeur1(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) override;
    void vAffecteValeur2(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) override;
    void vAffecteValeur3(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) override;

    // A picture image is handed over in a holder that takes memory: without it the control reads no picture.
    CValeurVM vGetValeurImage() const override {
        return SansException([&] { return ValeurImage(); });
    }
    CValeurVM ValeurImage() const { return m_champs.image.EnValeur(); }
    const CXString& vsGetCheminImage() const override { return m_champs.image.chemin; }
    IImagePNT* vpiGetImage() const override { return m_champs.image.image.get(); }
    IModeleVM* vpiGetElementImage() const override { return m_champs.image.element.get(); }
    void vSetValeurImage(const CValeurVM& valeur) override;
    void vSetCheminImage(std::u16string_view chemin) override {
        SansException([&] { m_champs.image.chemin = chemin; });
    }

    // A free value that owns its content is copied for the control: without memory for that, it reads none.
    CValeurVM vGetValeurLibre() const override {
        return SansException([&] { return ValeurLibre(); });
    }
    CValeurVM ValeurLibre() const { return m_valeurLibre; }
    void vSetValeurLibre(IVMHote* vm, const CValeurVM& valeur) override;
    Ref<IMarqueurCarte> vpiClone(const STAppel& appel) const override;

private:
    /// False, with the call's error, when the position or the free value is refused: the marker is then as it was.
    bool bCopieDepuis(const CMarqueurCarte& source, const STAppel& appel);
    bool bAffecteValeurLibre(const CValeurVM& valeur, const STAppel& appel);

    /// What a copy simply shares.
    struct STChamps {
        CXString identifiant, texteB;
        STImageMarqueur image;
        CValeurResolueVM valeur1, valeur2, valeur3;
        uint32_t mode = 0, pourcentage = kPourcentageMax, compte = 0;
        bool drapeauA = false, drapeauB = false, drapeauC = false;
    };

    STChamps m_champs;
    CPositionDifferee m_position;
    CValeurVM m_valeurLibre{ETypeVM::Chaine};
    CXString m_sTexteC;
};

}  // namespace zo
