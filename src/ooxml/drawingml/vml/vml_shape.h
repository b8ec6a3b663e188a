// ooxml/drawingml/vml/vml_shape.h: the drawings of older documents, seen through the same interfaces as DrawingML's.
#pragma once

#include <set>
#include <string>

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/drawingml/vml/vml_children.h"
#include "runtime/restore_list.h"

namespace zo {

/// "#RRGGBB", "#RGB" or a colour's name, opaque; a palette index in brackets is ignored. Anything else is black.
STCouleurRVBA LitCouleurVML(std::string_view texte);

/// A drawing object and its one shape at once. Its place and size are in its style, its list holds all its children,
/// and it is drawn as a rectangle whose colours cannot be changed.
class CFormeVML : public CConteneurOOXML, public IObjetDessin, public IFormeTexte, public IFormeDessin {
public:
    static const STSchema kSchema;

    /// A clone keeps it: the embedded object or the control beside the shape names it by this id. A copy that its
    /// package holds beside its original is given another by `RenouvelleIdentifiant`.
    std::string id;
    CStyleCSSForme style;
    // Written back whenever they were read, even as the default: a shape's own value overrides that of its type.
    std::optional<bool> trace, rempli;
    std::string couleurFond;
    std::string couleurTrait;
    std::string epaisseurTrait;

    INoeudDocument* pclGetInterfaceModele() override { return static_cast<IObjetDessin*>(this); }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
    CElementOOXML* pclGetElement() override { return this; }
    IFormeTexte* pclEnFormeTexte() override { return this; }

    // IObjetDessin (vml_placement.cpp)

    bool bEstFormeVML() const override { return true; }
    std::string_view sGetIdentifiant() const override { return id; }
    std::string_view sGetNom() const override { return {}; }
    /// One that has an id is given a new one, which the embedded object or the control beside it names from then on;
    /// one without keeps none. A copy keeps its original's id until then (see `id`), and no two shapes of one document
    /// may share an id: the embedded object, the control, a group's rules and a text box that continues in a shape all
    /// find the shape by it, and would find the wrong one. So copying and pasting call this, as they renew the number
    /// of a DrawingML drawing, for every copy that the document holds beside its original.
    void RenouvelleIdentifiant() override;
    /// The same with a given id, such as one that its package has not handed out before (`sNouvelIdentifiant`).
    void PrendIdentifiant(std::string nouveau);
    /// An id that `paquet` has not handed out before, and that is none of `pris` (ids in small letters), to which it is
    /// added. The package knows only the numbers of its DrawingML drawings, which the ids of a file's VML shapes may
    /// hold too.
    static std::string sNouvelIdentifiant(CPaquetDocx& paquet, std::set<std::string>& pris);
    void Renomme(std::string) override {}
    void VisiteGraphique(IVisiteurGraphique& visiteur) override;
    bool bSetImage(const CValeurVM& image) override;

    int32_t nGetLargeur() const override { return nLongueur("width"); }
    int32_t nGetHauteur() const override { return nLongueur("height"); }
    void SetLargeur(int32_t largeur) override { SetLongueur("width", largeur); }
    void SetHauteur(int32_t hauteur) override { SetLongueur("height", hauteur); }

    EModeHabillage nGetModeHabillage() const override;
    void SetModeHabillage(EModeHabillage mode) override;
    ECoteHabillage nGetCoteHabillage() const override;
    /// Its negative z-index, which stands for behindDoc: a watermark's text box must not cover the text.
    bool bDerriereTexte() const override { return nGetModeHabillage() == EModeHabillage::DerriereTexte; }
    int32_t nGetDistanceHaut() const override { return nLongueur("mso-wrap-distance-top"); }
    int32_t nGetDistanceBas() const override { return nLongueur("mso-wrap-distance-bottom"); }
    int32_t nGetDistanceGauche() const override { return nLongueur("mso-wrap-distance-left"); }
    int32_t nGetDistanceDroite() const override { return nLongueur("mso-wrap-distance-right"); }

    EReferenceH nGetReferenceH() const override;
    EAlignementH nGetAlignementH() const override;
    int32_t nGetDecalageH() const override { return nLongueur("margin-left"); }
    void SetReferenceH(EReferenceH reference) override;
    void SetAlignementH(EAlignementH alignement) override;
    void SetDecalageH(int32_t decalage) override { SetLongueur("margin-left", decalage); }

    EReferenceV nGetReferenceV() const override;
    EAlignementV nGetAlignementV() const override;
    int32_t nGetDecalageV() const override { return nLongueur("margin-top"); }
    void SetReferenceV(EReferenceV reference) override;
    void SetAlignementV(EAlignementV alignement) override;
    void SetDecalageV(int32_t decalage) override { SetLongueur("margin-top", decalage); }

    uint32_t nGetOrdreZ() const override { return 0; }
    void SetOrdreZ(int32_t) override {}

    // IFormeTexte

    IFormeDessin* piGetFormeDessin() override {
        return (bEstTrace() || bEstRempli()) && !bSuitCheminTexte() ? this : nullptr;
    }
    CXRect GetRectangleForme(const CXRect& cadre) const override;
    IContenuZoneTexte* piGetContenuTexte() const override;
    EVisite VisiteContenuTexte(IVisiteurDocument& visiteur) override { return vnVisiteEnfantsModele2(visiteur); }
    bool bAjusteFormeAuTexte() const override;

    // IFormeDessin (vml_drawing.cpp)

    void ConstruitDessin(STDescTrait& description, CSizeF taille) const override;
    bool bEstPredefinie() const override { return false; }
    CXString sGetFormePredefinie() const override;
    STCouleurRVBA GetCouleurFond() const override;
    STCouleurRVBA GetCouleurTrait() const override;
    int32_t nGetEpaisseurTrait() const override;
    Ref<IRestauration> SetFormePredefinie(std::u16string_view) override { return nullptr; }
    Ref<IRestauration> SetCouleurFond(STCouleurRVBA) override { return nullptr; }
    Ref<IRestauration> SupprimeFond() override { return nullptr; }
    Ref<IRestauration> SetCouleurTrait(STCouleurRVBA) override { return nullptr; }
    Ref<IRestauration> SetEpaisseurTrait(int32_t) override { return nullptr; }

    bool bEstTrace() const { return trace.value_or(true); }
    bool bEstRempli() const { return rempli.value_or(true); }

protected:
    using CConteneurOOXML::CConteneurOOXML;

    /// The letters of a text along a path, such as a watermark's word, take the fill and the line; the path itself is
    /// not drawn, and neither is the box around it.
    bool bSuitCheminTexte() const;

    /// The first child of that class, or a new last one: the children of a shape have no order to keep.
    template <class T>
    T& AssureEnfantEnFin() {
        T* enfant = pclChercheEnfant<T>();
        return enfant ? *enfant : AjouteEnFin(std::make_unique<T>());
    }

private:
    uint32_t vnCalculeLongueur() const override { return 1; }

    int32_t nLongueur(std::string_view propriete) const;
    void SetLongueur(std::string_view propriete, int32_t microns);
};

class CElementV_shape final : public CElementDecrit<CElementV_shape, ETypeElement::V_shape, CFormeVML> {
public:
    int32_t nGetMarge(EMargeTexte marge) const override;
    Ref<IRestauration> SetMarge(EMargeTexte marge, int32_t valeur) override;
};

/// Its insets are the defaults, whatever its text box says.
class CElementV_rect final : public CElementDecrit<CElementV_rect, ETypeElement::V_rect, CFormeVML> {
public:
    int32_t nGetMarge(EMargeTexte marge) const override { return nMargeTexteParDefaut(marge); }
    Ref<IRestauration> SetMarge(EMargeTexte, int32_t) override { return nullptr; }
};

/// Holds VML in a run. Other shapes than these two, such as lines and groups, are only kept, and so are its
/// attributes, which later versions add (the id of its anchor).
class CElementW_pict final : public CElementDecrit<CElementW_pict, ETypeElement::W_pict, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    /// One shape, without a size.
    void vCreeContenuParDefaut() override { AjouteEnFin(std::make_unique<CElementV_shape>()); }
    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
};

/// An embedded object, which its shape stands for.
class CElementW_object final : public CElementDecrit<CElementW_object, ETypeElement::W_object, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
};

}  // namespace zo
