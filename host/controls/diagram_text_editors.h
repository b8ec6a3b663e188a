// host/controls/diagram_text_editors.h: the two in-place editors of the diagram control, without their windows.
#pragma once

#include <string>

#include "abi/diagram/text_editor.h"
#include "abi/painting/painter.h"
#include "graphics/fonts/font_descriptor.h"

namespace zo::host {

/// What both editors show, and what the user does in them.
template <class Interface, class Listener, class Text>
class InPlaceEditor : public CObjetRefCompte<Interface> {
public:
    bool isOpen = false;
    /// Answers false when asked to open, as a window that cannot be made would.
    bool refusesToOpen = false;
    Text text;
    CXRect rectangle;
    STPlageEditionTexte selection;
    CDescPolice font;
    CCouleur colour = kCouleurNoire, background = kCouleurTransparente;
    double scale = 1;

    explicit InPlaceEditor(Ref<IPeintre> measurer) : measurer_(std::move(measurer)) {}

    /// Replaces the whole text.
    void type(Text newText) {
        text = std::move(newText);
        if (listener_) listener_->vTexteModifie(text, *measurer_);
    }
    /// False when the library has consumed the key.
    bool press(uint32_t key) {
        const Ref<Interface> keptAlive(this);
        return !listener_ || listener_->vbTouche(key);
    }

    void vFerme() override { isOpen = false; }
    void vDeplace(const CXRect& to) override { rectangle = to; }
    void vSetEcouteur(Listener* listener) override { listener_ = listener; }

protected:
    const Ref<IPeintre> measurer_;
    Listener* listener_ = nullptr;
};

class PlainTextEditor final : public InPlaceEditor<IEditeurTexteBrut, IEcouteurEditionTexteBrut, std::u16string> {
public:
    EAlignementTexte horizontal = EAlignementTexte::Debut, vertical = EAlignementTexte::Debut;

    using InPlaceEditor::InPlaceEditor;

    bool vbOuvre(std::u16string_view initial, const CXRect& at, const STFormatEditionTexte& format) override;
    void vSetFormat(const STFormatEditionTexte& format) override;
    Ref<IPeintre> vpiGetMesureur() override { return measurer_; }
    STPlageEditionTexte vGetSelection() const override { return selection; }
    void vGetTexteFormate(CXStringA& html) const override;
};

/// Its text is markup, which it does not interpret: font and colours are those that were last given to the selection.
class RichTextEditor final : public InPlaceEditor<IEditeurTexteRiche, IEcouteurEditionTexteRiche, std::string> {
public:
    std::string css;

    using InPlaceEditor::InPlaceEditor;

    bool vbOuvre(std::string_view initial, const CXRect& at, const STFormatEditionTexteRiche& format) override;
    void vSetSelection(STPlageEditionTexte range) override;

    CCouleur vGetCouleurTexte() const override { return colour; }
    CCouleur vGetCouleurFond() const override { return background; }
    void vGetPolice(CDescPolice& current) const override { current = font; }
    void vSetCouleurTexte(CCouleur value) override { colour = value; }
    void vSetCouleurFond(CCouleur value) override { background = value; }
    void vSetSouligne(bool on) override { font.souligne = on; }
    void vSetBarre(bool on) override { font.barre = on; }
    void vSetItalique(bool on) override { font.italique = on; }
    void vSetGras(bool on) override { font.graisse = on ? kGraisseGrasse : kGraisseNormale; }
    void vSetTaillePolice(double points) override { font.taille = points; }
    void vSetEspacement(double points) override { font.espacement = points; }
    void vSetNomPolice(std::u16string_view name) override { font.nom = name; }
};

}  // namespace zo::host
