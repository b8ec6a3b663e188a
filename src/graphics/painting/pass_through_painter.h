// graphics/painting/pass_through_painter.h: a painter that draws nothing, the base of those that need few operations.
#pragma once

#include <source_location>

#include "abi/painting/painter.h"

namespace zo {

/// Every operation hands its own declaration to a callback, and answers zero, false or nothing.
/// It counts no references: it lives on its user's stack, unless a derived class counts for it.
class CPeintreNonImplemente : public IPeintre {
public:
    using Rappel = std::function<void(std::string_view declaration)>;

    /// With an empty callback, the operations throw `std::bad_function_call`.
    void SetRappel(Rappel rappel) { m_rappel = std::move(rappel); }

    using IPeintre::vDessineTexteNPNT;
    using IPeintre::vDessineTextePNT;
    using IPeintre::vpiAgenceTexte;
    using IPeintre::vpiAgenceTexteN;

    // Counting does nothing and calls no callback, so a Ref to this painter neither keeps it alive
    // nor destroys it. The object must outlive each Ref that points to it.
    void vAddRef() const override {}
    void vRelease() const override {}
    // The device is not kept: piGetPeripheriqueDessin goes on answering null after this call.
    void vSetPeripheriqueDessin(IPeripheriqueDessin*) override { Signale(); }
    // Each call of Signale in these overrides is written without an argument, so that its default
    // is evaluated here and names this override. Moving the call into a shared helper would make
    // the callback receive the helper's name instead. A derived class that overrides an operation
    // replaces the call too, and the callback then hears nothing of it.
    void vDessineLigne(const CStylo&, CXPoint, CXPoint) override { Signale(); }
    void vDessineCourbe(const CStylo&, std::span<const CXPoint>) override { Signale(); }
    void vDessineRectangle(const CStylo&, const CXRect&) override { Signale(); }
    void vRemplitRectangle(const CBrosse&, const CStylo*, const CXRect&) override { Signale(); }
    void vRemplitRectangleDegrade(const CBrosseDegrade&, const CXRect&) override { Signale(); }
    void vDessinePolygone(const CStylo&, std::span<const CXPoint>) override { Signale(); }
    void vRemplitPolygone(const CBrosse&, const CStylo*, std::span<const CXPoint>) override { Signale(); }
    void vRemplitTriangleDegrade(std::span<const CXPoint>, std::span<const CCouleur>, uint8_t) override { Signale(); }
    void vDessineEllipse(const CStylo&, const CRectF&) override { Signale(); }
    void vRemplitEllipse(const CBrosse&, const CStylo*, const CRectF&) override { Signale(); }
    void vDessineArc(const CStylo&, const CXRect&, CXPoint, CXPoint) override { Signale(); }
    void vDessinePortion(const CStylo&, const CXRect&, CXPoint, CXPoint) override { Signale(); }
    void vRemplitPortion(const CBrosse&, const CStylo*, const CXRect&, CXPoint, CXPoint) override { Signale(); }
    void vRemplitPortionDegrade(const CBrosseDegrade&, const CXRect&, CXPoint, CXPoint) override { Signale(); }
    void vDessineTexte(const IPolice&, const CFormatTexte&, std::string_view, const CXRect&) override { Signale(); }
    void vDessineTexteExt(const IPolice&, std::string_view, CXPoint) override { Signale(); }
    // No clip is recorded by the clipping operations, so nothing that is asked later depends on
    // them.
    void vClipRectangle(const CXRect&, EClippingMode) override { Signale(); }
    void vClipPolygone(std::span<const CXPoint>, EClippingMode) override { Signale(); }
    void vClipEllipse(const CXRect&, EClippingMode) override { Signale(); }
    // Saving and restoring keep no stack and no count. CSauvegardeEtatPeintre and
    // CVisiteurDessinPeintre can therefore run on this painter, and the callback receives their
    // calls in the order in which they are made, even when the two are not balanced.
    void SauveState() override { Signale(); }
    void RestaureState() override { Signale(); }
    // The text is not measured, whatever the font: the answer is a value-initialised size. A
    // derived class whose user lays out text from these sizes has to override the measuring
    // operations, both the narrow and the wide ones.
    CXSize vGetTextSize(const IPolice&, std::string_view) override { return Signale<CXSize>(); }
    // Callers must test this for null before they ask the device for anything.
    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override { return Signale<Ref<IPeripheriqueDessin>>(); }
    // The null answer matters to piCreePolice, which takes it for a shortage of memory and throws
    // std::bad_alloc. Code that gets its fonts that way needs a derived class that overrides this
    // operation.
    Ref<IPolice> vpclCreePolice() override { return Signale<Ref<IPolice>>(); }
    void vDessineImage(const IImagePNT&, const CXRect*) override { Signale(); }
    void vDessinePoint(const CStylo&, CXPoint) override { Signale(); }
    void vRemplitCorde(const CBrosse&, const CStylo*, const CXRect&, CXPoint, CXPoint) override { Signale(); }
    void vDessineRectangleArrondi_OBSOLETE(const CStylo&, const CXRect&, int32_t) override { Signale(); }
    void vRemplitRectangleArrondi_OBSOLETE(const CBrosse&, const CStylo*, const CXRect&, int32_t) override {
        Signale();
    }
    // Operations with the same name are told apart by their parameter types alone. Whether the
    // text given to the callback shows those types depends on the compiler, since the standard
    // leaves the wording of function_name to it.
    void vDessineImageStyleClip(const IImagePNT&, const CStyleImage&, const CRectF&, const CRectF&) override {
        Signale();
    }
    void vDessineImageStyleClip(const IImagePNT&, const CStyleImage&, const CRectangle2D&,
                                const CRectangle2D&) override {
        Signale();
    }
    void vDessineImageStyle(const IImagePNT&, const CStyleImage&, const CRectangle2D&, const CRectF&) override {
        Signale();
    }
    void vDessineImageStyle(const IImagePNT&, const CStyleImage&, const CRectangle2D&, const CRectangle2D&) override {
        Signale();
    }
    void vDessineImageStyle(const IImagePNT&, const CStyleImage&, const CRectF&) override { Signale(); }
    void vDessineImageStyle(const IImagePNT&, const CStyleImage&, const CRectangle2D&) override { Signale(); }
    void _vSetBrosseGlobale(const CBrosse&) override { Signale(); }
    void _vSetStyloGlobal(const CStylo&) override { Signale(); }
    void vDessinePath(const CStylo&, const CPath&) override { Signale(); }
    void vRemplitPath(const CBrosseGenerique&, const CPath&) override { Signale(); }
    // The matrix is dropped, not composed. When CVisiteurDessinPeintre enters a container, the
    // items that follow are drawn with the coordinates that they already had.
    void vComposeTransforme(const CMatrice&) override { Signale(); }
    CXSize vGetTextSizeExt(const IPolice&, const CFormatTexte&, std::string_view) override { return Signale<CXSize>(); }
    bool bFontFamilleExiste(std::u16string_view) override { return Signale<bool>(); }
    void vDessineTexteW(const IPolice&, const CFormatTexte&, std::u16string_view, const CXRect&) override { Signale(); }
    void vDessineTexteExtW(const IPolice&, std::u16string_view, CXPoint) override { Signale(); }
    CXSize vGetTextSizeW(const IPolice&, std::u16string_view) override { return Signale<CXSize>(); }
    CXSize vGetTextSizeExtW(const IPolice&, const CFormatTexte&, std::u16string_view) override {
        return Signale<CXSize>();
    }
    void vDessinePolyligne(const CStylo&, std::span<const CXPoint>) override { Signale(); }
    // The colour given is not handed back: the answer is a value-initialised colour, whatever the
    // argument.
    CCouleur vcrRecupereCouleur(CCouleur) override { return Signale<CCouleur>(); }
    // The view is empty, with a null data pointer, so it must be read by its length and not as a
    // terminated string.
    std::u16string_view vcszGetFormatsImageSupportes() override { return Signale<std::u16string_view>(); }
    uint8_t vnGetOpacite(CXPoint) override { return Signale<uint8_t>(); }
    std::u16string_view vcszGetExtensionsImageSupportees() override { return Signale<std::u16string_view>(); }
    void vDessineImagePartielle(const IImagePNT&, const CXRect&, const CXRect*) override { Signale(); }
    void vRemplitCourbeFermee(const CBrosse&, std::span<const CXPoint>, const CBrosseGenerique*) override { Signale(); }
    // The scale is 0.0, so a caller that divides by it must expect that value or use a derived
    // class that overrides it.
    double vdPixelParMM(bool) override { return Signale<double>(); }
    void _vSetPoliceGlobale(const IPolice&) override { Signale(); }
    void vDessineBezier(const CStylo&, std::span<const CXPoint>) override { Signale(); }
    // False comes with the caller's pixel left as it was, so the pixel may be read only after an
    // answer of true.
    bool vbGetPixel(CXPoint, RGBQUAD&) override { return Signale<bool>(); }
    void vRemplitCourbe(const CBrosse&, CXPoint, bool, std::span<const CXPoint>) override { Signale(); }
    void vClipRectangleArrondi_OBSOLETE(const CXRect&, int32_t, EClippingMode) override { Signale(); }
    void vSetPeripheriqueRef(IPeripheriqueDessin*) override { Signale(); }
    void vClipPath(const CPath&, EClippingMode) override { Signale(); }
    void vDessineGlyphes(const IPolice&, const CDescGlyphe&, CXPoint, const CXRect*) override { Signale(); }
    void vClipRectangleArrondiEx_OBSOLETE(const CXRect&, int32_t, int32_t, EClippingMode) override { Signale(); }
    void vDessineImageEtiree(const IImagePNT&, const CRectF&) override { Signale(); }
    // The path is not examined, and the rectangle is a value-initialised one even for a path that
    // has points.
    CXRect vclCalculeRectangleEnglobant(const CPath&, const CMatrice&) override { return Signale<CXRect>(); }
    void vClip(const CClipPaths&) override { Signale(); }
    // A null analysis makes piAnalyseTexte throw std::bad_alloc, as a null layout does for
    // piAgenceTexte. Code that reaches the painter through those two functions needs both
    // operations overridden.
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice&, std::u16string_view, uint32_t) override {
        return Signale<Ref<IAnalyseDessinTexte>>();
    }
    void vDessineTexteAnalyse(const IAnalyseDessinTexte&, const CBrosse&, CPointF) override { Signale(); }
    void vAffichePeripherique(IPeripheriqueDessin&, const STParamAffichePeripherique&) override { Signale(); }
    void vAffichePeripheriqueTransparent(IPeripheriqueDessin&, const STParamAffichePeripherique&) override {
        Signale();
    }
    // No flag is set by starting or ending a drawing, so vbDessinEnCours answers false between the
    // two calls as well.
    void vDemarreDessin() override { Signale(); }
    void vTermineDessin() override { Signale(); }
    bool vbDessinEnCours() override { return Signale<bool>(); }
    void vSetTranslationCompatObj(CXPoint) override { Signale(); }
    void vRemplitRegion(const CBrosseGenerique&, const CRegionF&) override { Signale(); }
    void vDessineTexteAgence(const IAgencementTexte&, const CBrosseTexte&, CPointF, EReferencePositionTexte) override {
        Signale();
    }
    void vDessineTexteAnalyseEx(const IAnalyseDessinTexte&, const CBrosseTexte&, CPointF,
                                EReferencePositionTexte) override {
        Signale();
    }
    // The matrix given is not written to. A caller that ignores the false would go on with
    // whatever it held before.
    bool vbGetTransformationCourante(CMatrice&) override { return Signale<bool>(); }
    void vSetDessinAnalyseDessinTexteParGDIPourCodeQW314523(bool) override { Signale(); }
    void vSetQualiteDessin(uint32_t) override { Signale(); }
    void vRemplitPolygoneDegrade(const CBrosseDegrade&, std::span<const CXPoint>) override { Signale(); }
    void vSetConvertisseurCouleur(IConvertisseurCouleur*) override { Signale(); }
    bool vbDesactiveCache() override { return Signale<bool>(); }
    // The function that draws the shadowed content is not called, so the operations that it would
    // run on a painter do not reach the callback: one report stands for the whole drawing.
    void vDessineAvecOmbre(const CRectangle2D&, const STParamOmbre&, const std::function<void(IPeintre&)>&) override {
        Signale();
    }
    void vDessineTextePNT(std::u16string_view, const IPolice&, const CBrosseTexte&, const CFormatTexte*, const CRectF&,
                          uint32_t) override {
        Signale();
    }
    // The pointer and the length are not read, so neither has to be valid for this painter, though
    // they do for a derived class that overrides the operation.
    void vDessineTexteNPNT(const char16_t*, size_t, const IPolice&, const CBrosseTexte&, const CFormatTexte*,
                           const CRectF&, uint32_t) override {
        Signale();
    }
    Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view, const IPolice&, const CFormatTexte*, const CSizeF*,
                                         uint32_t) override {
        return Signale<Ref<IAgencementTexte>>();
    }
    Ref<IAgencementTexte> vpiAgenceTexteN(const char16_t*, size_t, const IPolice&, const CFormatTexte*, const CSizeF*,
                                          uint32_t) override {
        return Signale<Ref<IAgencementTexte>>();
    }
    // The error is left untouched beside the null answer. No shortage is reported through it,
    // which lets piCreeContexteTexteRiche treat this painter as one without formatted text.
    Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError*) override {
        return Signale<Ref<IContexteDessinateurHTML>>();
    }
    void vDessineTextePosition(const IPolice&, const CBrosse&, CPointF, const STDescTexte&) override { Signale(); }
    void vDessineRectangleArrondi(const CStylo&, const CRectF&, double) override { Signale(); }
    void vRemplitRectangleArrondi(const CBrosse&, const CStylo*, const CRectF&, double) override { Signale(); }
    void vClipRectangleArrondi(const CRectF&, double, double, EClippingMode) override { Signale(); }

private:
    // The default argument is evaluated where Signale is called, which is how one template can
    // name so many operations. A call with an explicit location would report that location
    // instead. The result type cannot be deduced, so an operation that answers something has to
    // name it, as in Signale<bool>().
    template <class Resultat = void>
    Resultat Signale(std::source_location operation = std::source_location::current()) const {
        // The callback runs before the answer is made, and an exception that it throws goes
        // through the operation to its caller. A user can stop a drawing in this way at the first
        // operation that it does not accept.
        m_rappel(operation.function_name());
        // Empty parentheses value-initialise: a bool becomes false, a double 0.0 and a Ref null.
        // With void the expression is still valid, so one body serves the operations that answer
        // nothing as well.
        return Resultat();
    }

    // The default does nothing, so that a painter can be used before SetRappel is called. An empty
    // std::function here would make the first operation throw.
    Rappel m_rappel = [](std::string_view) {};
};

}  // namespace zo
