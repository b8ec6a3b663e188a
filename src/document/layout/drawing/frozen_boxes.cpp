// document/layout/drawing/frozen_boxes.cpp: copies of boxes that the host may keep and draw later.
#include "document/layout/drawing/frozen_boxes.h"

#include "document/layout/boxes/run_painter.h"

namespace zo {

namespace {

// Makes drawables that own a copy of a box, so that they stay valid and unchanged when the layout
// moves on or drops the original. Each piFige overload wraps one kind of box in a
// reference-counted object, which answers its rectangle and draws from that copy alone. Drawing
// takes no parameters here, so text is painted opaque and the others with default parameters. A
// text also offers its segments and colours to a host that wants to paint it itself.
class CInstantaneTexte final : public CObjetRefCompte<IDessinablePartage>, private IInstantaneTexte {
public:
    CInstantaneTexte(const CBoiteParagraphe& boite, bool marques) : m_boite(boite), m_bMarques(marques) {}

    CRectF GetRectangle() const override { return m_boite.rectangle; }
    const IInstantaneTexte* pclGetInstantane() const override { return this; }
    void Dessine(IPeintre& peintre) const override {
        DessineBoiteTexte(peintre, m_boite, {m_boite.rectangle.x, m_boite.rectangle.y}, kOpaque, m_bMarques);
    }

private:
    size_t nGetNombreSegments() const override { return m_boite.segments.size(); }
    Ref<IAnalyseDessinTexte> pclGetDessinable(size_t segment) const override {
        // An index past the last segment gives null, so the caller must test the result.
        return segment < m_boite.segments.size() ? m_boite.segments[segment].dessin : nullptr;
    }
    bool bEstSouligne() const override { return m_boite.soulignement != ESoulignement::Aucun; }
    CCouleur GetCouleurTexte() const override { return m_boite.couleurTexte; }
    CCouleur GetCouleurSoulignement() const override { return m_boite.couleurSoulignement; }
    CCouleur GetCouleurSurlignage() const override { return m_boite.couleurSurlignage; }

    const CBoiteParagraphe m_boite;
    const bool m_bMarques;
};

class CLibelleFige final : public CObjetRefCompte<IDessinablePartage> {
public:
    // The marks are read from the live label once, here, and not asked again of the copy at each
    // drawing.
    explicit CLibelleFige(const CBoiteLibelleNumerotation& libelle)
        : m_libelle(libelle), m_bMarques(libelle.vbMarquesVisibles()) {}

    CRectF GetRectangle() const override { return m_libelle.rectangle; }
    void Dessine(IPeintre& peintre) const override { m_libelle.Dessine(peintre, {}, m_bMarques); }

private:
    const CBoiteLibelleNumerotation m_libelle;
    const bool m_bMarques;
};

class CObjetFige final : public CObjetRefCompte<IDessinablePartage> {
public:
    // Copied through the box's own virtual method: only the base type is known here, and a copy by
    // value would cut off what a derived box, such as a picture, adds.
    explicit CObjetFige(const CBoiteFlottante& objet) : m_objet(objet.vCopie()) {}

    CRectF GetRectangle() const override { return m_objet->rectangle; }
    void Dessine(IPeintre& peintre) const override { m_objet->vDessine(peintre, {}); }

private:
    const std::unique_ptr<CBoiteFlottante> m_objet;
};

}  // namespace

Ref<IDessinablePartage> piFige(const CBoiteParagraphe& boite, bool marquesVisibles) {
    return Cree<CInstantaneTexte>(boite, marquesVisibles);
}

Ref<IDessinablePartage> piFige(const CBoiteLibelleNumerotation& libelle) {
    return Cree<CLibelleFige>(libelle);
}

Ref<IDessinablePartage> piFige(const CBoiteFlottante& objet) {
    return Cree<CObjetFige>(objet);
}

}  // namespace zo
