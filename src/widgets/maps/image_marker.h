// widgets/maps/image_marker.h: the description of a picture that the map control draws for a marker.
#pragma once

#include "module/boundary.h"
#include "module/language_object.h"
#include "runtime/text/host_string.h"
#include "widgets/maps/lazy_members.h"

namespace zo {

class CMarqueurImageVM final : public CObjetLangage<CMarqueurImageVM, ETypeModele::MarqueurImage, IMarqueurImage> {
public:
    void vCopieDepuis(const CMarqueurImageVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override { *this = CMarqueurImageVM(); }

    Ref<ICouleurVM> piGetObjetCouleur1(IVMHote* vm) { return m_couleur1.piGetObjet(vm); }
    Ref<ICouleurVM> piGetObjetCouleur2(IVMHote* vm) { return m_couleur2.piGetObjet(vm); }

    bool vbVerifie(CXError& erreur) const override;
    uint32_t vnGetGenre() const override { return m_nGenre; }
    void vSetGenre(uint32_t genre) override { m_nGenre = genre; }
    uint32_t vnGetNombre() const override { return m_nNombre; }
    void vSetNombre(uint32_t nombre) override { m_nNombre = nombre; }
    const CXString& vsGetTexte() const override { return m_sTexte; }
    // A shortage leaves the text or the colour as it was, and the host is told; the language's frame makes it the
    // call's error, so that the language is given the member that throws.
    void vSetTexte(std::u16string_view texte) override {
        SansException([&] { SetTexte(texte); });
    }
    void SetTexte(std::u16string_view texte) { m_sTexte = texte; }
    STCouleurTranslucide vGetCouleur1() const override { return m_couleur1.Get(); }
    void vSetCouleur1(IVMHote* vm, STCouleurTranslucide couleur) override {
        SansException([&] { m_couleur1.Set(vm, couleur); });
    }
    STCouleurTranslucide vGetCouleur2() const override { return m_couleur2.Get(); }
    void vSetCouleur2(IVMHote* vm, STCouleurTranslucide couleur) override {
        SansException([&] { m_couleur2.Set(vm, couleur); });
    }
    Ref<IMarqueurImage> vpiClone(const STAppel& appel) const override;

private:
    /// False, with the call's error, when a colour is refused: the description is then as it was.
    bool bCopieDepuis(const CMarqueurImageVM& source, const STAppel& appel);

    uint32_t m_nGenre = 3;
    uint32_t m_nNombre = 40;
    CXString m_sTexte;
    CCouleurDifferee m_couleur1{{0xE8731A}};
    CCouleurDifferee m_couleur2{{0x80C0FF}};
};

}  // namespace zo
