// document/objects/drawings/drawing_object.h: what docElémentImage and docElémentZoneDeTexte share.
#pragma once

#include "document/drawings/drawing_holder.h"
#include "document/editing/detached_content.h"
#include "document/objects/document_object.h"

namespace zo {

/// Each operation takes the lock. Without a drawing, it reads 0 or nothing, and writes nothing. A change that the
/// history refuses, while a step is under way, says so in `erreur`.
class CDocObjetFlottant {
public:
    CValeurVM GetPropriete(EProprieteObjet propriete) const;
    void SetPropriete(EProprieteObjet propriete, const CValeurVM& valeur, CXError& erreur) const;
    int32_t nGetEntier(EProprieteObjet propriete) const { return nValeurVMEnEntier(GetPropriete(propriete)); }
    void SetEntier(EProprieteObjet propriete, int32_t valeur, CXError& erreur) const {
        SetPropriete(propriete, CValeurVM::Entier(valeur), erreur);
    }
    /// In millimetres.
    double dGetLongueur(EProprieteObjet propriete) const;
    void SetLongueur(EProprieteObjet propriete, double longueur, CXError& erreur) const;
    /// An object that starts to float is also put half its height down, in the same step.
    void SetHabillage(int32_t mode, CXError& erreur) const;

    /// Null for a drawing that is in no document.
    virtual IDocument* piGetHistoireObjet() const = 0;
    /// The caller holds that story's lock.
    virtual CProprietesObjetFlottant Proprietes() const = 0;

protected:
    ~CDocObjetFlottant() = default;
};

struct STPlaceObjet {
    Poignee<CElementOOXML> element;
    Ref<CDescriptionObjetDessin> proprietaire{};  ///< Of a drawing that is in no document.
    Ref<IElementVM> fond{};                       ///< A text box's, once it has been asked for.
};

/// What is left of a place: no object, once that is destroyed or has left the story.
CProprietesObjetFlottant ProprietesA(IDocument* histoire, const STPlaceObjet& place);

template <class Classe, ETypeModele Type>
class TDocObjetFlottant : public CObjetDocument<Classe, Type, STPlaceObjet>, public CDocObjetFlottant {
public:
    /// A drawing that is in no document has no story, and is kept alive through its owner.
    void Attache(IDocument* histoire, IObjetDessin& objet, Ref<CDescriptionObjetDessin> proprietaire = nullptr) {
        CObjetDocument<Classe, Type, STPlaceObjet>::Attache(histoire, {objet.pclGetElement(), std::move(proprietaire)});
    }

    /// A drawing that is in no document is copied, so that a change to either leaves the other as it was; a copy of a
    /// drawing of a story stands for the same drawing. A text box's background is made again on first request. When
    /// no copy can be made, this object stays as it was.
    void vCopieDepuis(const Classe& source, const STAppel&) override {
        if (&source == this) return;
        const STPlaceObjet& place = source.Cible();
        if (!place.proprietaire) {
            CObjetDocument<Classe, Type, STPlaceObjet>::Attache(source.piGetHistoire(), {place.element});
        } else if (const auto copie = pclCopieContenu(place.proprietaire)) {
            Attache(nullptr, copie->Objet(), copie);
        }
    }

    IDocument* piGetHistoireObjet() const final { return this->piGetHistoire(); }
    CProprietesObjetFlottant Proprietes() const final { return ProprietesA(this->piGetHistoire(), this->Cible()); }
};

}  // namespace zo
