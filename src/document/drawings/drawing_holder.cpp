// document/drawings/drawing_holder.cpp: finding the object in a span, and recording the change of a property.
#include "document/drawings/drawing_holder.h"

#include "document/stories/element_span.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/base_visitor.h"

namespace zo {
namespace {

class CVisiteurPremierObjet final : public CVisiteurDocument {
public:
    explicit CVisiteurPremierObjet(STEtendue etendue) : m_etendue(etendue) {}

    IObjetDessin* piCherche(const CRacineHistoire& racine) {
        nParcourtDepuis(racine, m_etendue.debut);
        return m_piObjet;
    }

private:
    EVisite vDebutParagraphe(IParagrapheDocument&) override {
        return nGetPosition() < m_etendue.fin ? EVisite::Entre : EVisite::Arrete;
    }
    EVisite vImage(IObjetDessin& objet) override {
        if (nGetPosition() < m_etendue.debut) return EVisite::Continue;
        if (nGetPosition() < m_etendue.fin) m_piObjet = &objet;
        return EVisite::Arrete;
    }

    const STEtendue m_etendue;
    IObjetDessin* m_piObjet = nullptr;
};

}  // namespace

bool bDecalageEnVigueur(const IObjetDessin& objet, EProprieteObjet propriete) {
    if (objet.nGetModeHabillage() == EModeHabillage::EnLigne) return true;
    if (propriete == EProprieteObjet::DecalageH) return objet.nGetAlignementH() == EAlignementH::Absolu;
    if (propriete == EProprieteObjet::DecalageV) return objet.nGetAlignementV() == EAlignementV::Absolu;
    return true;
}

CProprietesObjetFlottant::CProprietesObjetFlottant(IDocument* histoire, STEtendue etendue)
    : m_piHistoire(histoire),
      m_piObjet(histoire ? CVisiteurPremierObjet(etendue).piCherche(histoire->pclGetRacine()) : nullptr) {}

uint32_t CProprietesObjetFlottant::nGetPosition() const {
    if (!m_piHistoire || !m_piObjet) return 0;
    return EtendueDe(*m_piHistoire, *m_piObjet->pclGetElement()).value_or(STEtendue()).debut;
}

CValeurVM CProprietesObjetFlottant::GetPropriete(EProprieteObjet propriete) const {
    return m_piObjet ? LitProprieteObjetFlottant(*m_piObjet, propriete) : CValeurVM();
}

bool CProprietesObjetFlottant::SetPropriete(EProprieteObjet propriete, const CValeurVM& donnee) const {
    // The written name can hold no NUL, nor what XML cannot hold.
    const CValeurVM valeur = propriete == EProprieteObjet::Nom ? ValeurTenueParFichier(donnee) : donnee;
    if (!m_piObjet) return false;
    if (bDecalageEnVigueur(*m_piObjet, propriete) && GetPropriete(propriete).bEstEgale(valeur)) return false;
    return bEnregistreEcriture(propriete, valeur);
}

// A fill reads as none unless it is a plain colour of the shape's own, and a line unless the shape has one of its own:
// the write is left to the shape, which changes nothing when none is shown.
bool CProprietesObjetFlottant::bCache(EProprieteObjet alpha) const {
    return m_piObjet && bEnregistreEcriture(alpha, CValeurVM::Entier(0));
}

bool CProprietesObjetFlottant::bEnregistreEcriture(EProprieteObjet propriete, const CValeurVM& valeur) const {
    const auto ecrit = [propriete, valeur](CElementOOXML& element) {
        return EcritProprieteObjetFlottant(*element.pclEn<IObjetDessin>(), propriete, valeur);
    };
    const STPorteePropriete portee{nGetPosition(), 1, ENatureModification::Propriete};
    return bEnregistre<CCommandePropriete>(m_piHistoire, portee, EcritureSur(*m_piObjet->pclGetElement(), ecrit));
}

void CopieProprietesObjetFlottant(const CProprietesObjetFlottant& source, const CProprietesObjetFlottant& cible) {
    // The name is the drawing's own, not one of the properties that make it look as it does.
    // Nor is the offset of an aligned source, which reads 0 without standing anywhere.
    for (int32_t numero = 0; numero <= static_cast<int32_t>(EProprieteObjet::OrdrePile); ++numero) {
        const auto propriete = static_cast<EProprieteObjet>(numero);
        if (source.piGetObjet() && !bDecalageEnVigueur(*source.piGetObjet(), propriete)) continue;
        if (const CValeurVM valeur = source.GetPropriete(propriete); !valeur.bEstVide())
            cible.SetPropriete(propriete, valeur);
    }
}

}  // namespace zo
