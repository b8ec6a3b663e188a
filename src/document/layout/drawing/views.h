// document/layout/drawing/views.h: the laid-out boxes as the host's drawing context sees them.
//
// In a walk of a document's pages, each operation of `IContexteDessin` is given the view named after it here, and may
// cast its argument to it: `IVuePage` for `nDessinePage`, `IVueBoiteConteneur` for the three areas and for
// `nDessineConteneur`, and so on. A view is lent for that call; what must last longer is frozen.
#pragma once

#include "abi/painting/text.h"
#include "document/layout/boxes/box_codes.h"
#include "document/layout_interface.h"
#include "runtime/text/host_string.h"

namespace zo {

/// The segments and colours of a frozen run of text.
class IInstantaneTexte {
public:
    virtual uint32_t nGetVersion() const { return 1; }
    virtual size_t nGetNombreSegments() const = 0;
    /// Null for a segment that draws nothing, and past the last.
    virtual Ref<IAnalyseDessinTexte> pclGetDessinable(size_t segment) const = 0;
    virtual bool bEstSouligne() const = 0;
    virtual CCouleur GetCouleurTexte() const = 0;
    virtual CCouleur GetCouleurSoulignement() const = 0;
    virtual CCouleur GetCouleurSurlignage() const = 0;

protected:
    ~IInstantaneTexte() = default;
};

/// A copy of a box, which can be drawn after the layout has moved on, and after the document is gone.
class IDessinablePartage : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 4; }
    virtual CRectF GetRectangle() const = 0;
    /// Null unless it is a run of text.
    virtual const IInstantaneTexte* pclGetInstantane() const { return nullptr; }
    /// Opaque, in the coordinates of its container.
    virtual void Dessine(IPeintre& peintre) const = 0;

protected:
    ~IDessinablePartage() = default;
};

inline void DessineOpacite(IVueElement& vue, IPeintre& peintre, uint8_t opacite) {
    vue.Dessinable().Dessine(peintre, {.opacite = opacite});
}

/// Drawing it fills the whole page with its colour.
class IVuePage : public IVueElement {
public:
    virtual uint32_t nGetIndice() const = 0;
    virtual uint32_t nGetNumero() const = 0;
    virtual uint32_t nGetPosition() const = 0;
    virtual uint32_t nGetFinPlage() const = 0;
    virtual EGenrePage nGetVariante() const = 0;
    virtual STMargesBoitePage GetMarges() const = 0;
    virtual STInfosPage GetInfos() const = 0;
    virtual void RemplitFond(IPeintre& peintre, const CRectF& rectangle, const STParamDessin& parametres) const = 0;
    /// Walks its content once more, for another context.
    virtual ESuiteVisite vnVisite(IContexteDessin& contexte, EModeParcours mode) = 0;

protected:
    ~IVuePage() = default;
};

/// Drawing it draws nothing: its children come next.
class IVueBoiteConteneur : public IVueConteneur {
public:
    virtual ERoleConteneur nGetRole() const = 0;
    virtual uint32_t nGetPosition() const = 0;
    virtual uint32_t nGetPositionFin() const = 0;
    virtual uint32_t nGetNombreCaracteres() const = 0;
    /// The identity of the story that it shows; 0 for the main one.
    virtual uint64_t nGetProprietaire() const = 0;
    virtual CSizeF GetTaille() const = 0;
    virtual CRectF GetRectangleExterieur() const = 0;
    virtual double dGetRotation() const = 0;
    virtual ESuiteVisite nVisite(IContexteDessin& contexte, EModeParcours mode) = 0;

protected:
    ~IVueBoiteConteneur() = default;
};

/// What the views of texts, objects and labels share.
class IVueBoite : public IVueElement {
public:
    virtual uint32_t nGetPosition() const = 0;
    virtual bool bEnumereElementsAttaches(IRequeteElementsAttaches& requete) const = 0;

protected:
    ~IVueBoite() = default;
};

class IVueParagraphe : public IVueBoite {
public:
    virtual uint32_t nGetGenreElement() const { return 4; }
    virtual uint32_t nGetPositionDepuisX(double x, bool avecMarques) const = 0;
    virtual uint32_t nGetNombreCaracteres(bool avecFin) const = 0;
    uint32_t nGetNombreCaracteresAvecFin() const { return nGetNombreCaracteres(true); }
    /// Shows or hides the formatting marks for this view alone, and answers how they were.
    virtual bool bSetIndicateur(bool marquesVisibles) = 0;
    virtual Ref<IDessinablePartage> pclCreeIterateurTexte() const = 0;

protected:
    ~IVueParagraphe() = default;
};

enum class EPlanObjet : uint32_t { DerriereTexte, AvecTexte, DevantTexte };

class IVueObjet : public IVueBoite {
public:
    virtual EPlanObjet nGetPlan() const = 0;
    virtual Ref<IDessinablePartage> pclFige() const = 0;

protected:
    ~IVueObjet() = default;
};

class IVueLibelle : public IVueBoite {
public:
    virtual uint32_t nGetGenreElement() const { return 3; }
    virtual Ref<IDessinablePartage> pclFige() const = 0;

protected:
    ~IVueLibelle() = default;
};

class IVueSignet : public IVueElement {
public:
    virtual CXString sGetNom() const = 0;
    virtual CXString sGetNumero() const = 0;
    virtual uint32_t nGetIndicePage() const = 0;

protected:
    ~IVueSignet() = default;
};

/// It is drawn in the coordinates of the page, at its own opacity.
class IVueSurimpression : public IVueElement {
public:
    virtual bool bEstCurseur() const = 0;
    /// Made for a selection, not for a mark.
    virtual bool bEstActif() const = 0;
    /// The identity of the text box that it belongs to; 0 for the page's own stories.
    virtual uint64_t nGetCle() const = 0;

protected:
    ~IVueSurimpression() = default;
};

}  // namespace zo
